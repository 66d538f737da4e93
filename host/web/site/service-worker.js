// Keeps a copy of the site so the game starts and plays offline: the common files
// and the art package of the screen that registered it. SITE_VERSION and
// SITE_FILES are written in by tools/web/site.sh: a new build is a new cache.
"use strict";

const SITE_VERSION = "@SITE_VERSION@";
const SITE_FILES = [@SITE_FILES@];
const CACHE = "glyphfury-" + SITE_VERSION;
const ART = new URL(location.href).searchParams.get("art") === "tablet" ? "tablet" : "phone";

self.addEventListener("install", (event) => {
  const files = SITE_FILES.concat([`content-${ART}.js`, `content-${ART}.data`]);
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The copy first; what is not there yet comes from the network and is kept.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((copy) => copy || fetch(event.request).then((response) => {
      if (response.ok && new URL(event.request.url).origin === location.origin) {
        cache.put(event.request, response.clone());
      }
      return response;
    }))));
});

// Starts the game on the page: picks the art package for the screen, mounts the
// saves folder on the browser's lasting storage, loads the content packages and
// the program, and keeps the browser's own gestures off the canvas.
"use strict";

(() => {
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  const frame = GlyphScreen.frame(innerWidth, innerHeight, devicePixelRatio || 1);
  const art = GlyphScreen.artPackage(frame.width, frame.height);

  // What the page knows of the run, for a person at the console and for the browser test.
  const page = (window.glyphfury = { art, frame, firstFrameMs: null, savesAsked: 0, savesPersisted: 0 });

  window.Module = {
    canvas,
    screenFrame: frame,
    preRun: [mountSaves],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized() {
      status.remove();
      // The program's frames run from the animation frame after this one's.
      requestAnimationFrame(() => requestAnimationFrame(() => {
        page.firstFrameMs = performance.now();
        console.log(`first frame ${Math.round(page.firstFrameMs)} ms after the page was opened`);
      }));
    },
    onAbort(what) {
      document.body.append(Object.assign(document.createElement("div"), {
        id: "status", textContent: "The game stopped: " + what,
      }));
    },
    // After each save of the program's store: the folder copied to the browser's database.
    persistSaves() {
      page.savesAsked += 1;
      FS.syncfs(false, (error) => {
        if (error) console.warn("STORE: cannot copy the saves to the browser's storage: " + error);
        else page.savesPersisted += 1;
      });
    },
  };

  // The saves live in the browser's database; the program starts once they are read back.
  function mountSaves() {
    FS.mkdir("/save");
    FS.mount(IDBFS, {}, "/save");
    Module.addRunDependency("saves");
    FS.syncfs(true, (error) => {
      if (error) console.warn("STORE: cannot read the saves from the browser's storage: " + error);
      Module.removeRunDependency("saves");
    });
  }

  // A stroke is the game's: no scrolling, pull to refresh, pinch zoom or long-press menu.
  const block = (event) => event.preventDefault();
  for (const type of ["touchstart", "touchmove", "touchend", "gesturestart", "dblclick", "contextmenu"]) {
    document.addEventListener(type, block, { passive: false });
  }

  // Browsers let sound start only from a finger's lift, a click or a key: wake SDL's audio then.
  const wakeSound = () => {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === "suspended") audio.resume();
  };
  for (const type of ["touchend", "mouseup", "keydown"]) document.addEventListener(type, wakeSound);

  for (const src of ["content-common.js", `content-${art}.js`, "glyphfury.js"]) {
    const script = document.createElement("script");
    script.src = src;
    script.async = false; // in this order: the packages register before the program runs
    document.body.append(script);
  }

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    // The worker keeps the art package of this screen beside the common files.
    navigator.serviceWorker.register(`service-worker.js?art=${art}`).catch((error) => {
      console.warn("no offline copy: " + error);
    });
  }
})();

// The game's site in headless Chromium, through the DevTools protocol: a phone
// plays the lesson by touch and loses a run, the saves come back after a reload
// and after a browser restart; a landscape window and a tall phone show the whole
// game inside the window.
//
// Run by run.sh, in a folder holding node_modules and symbol_paths.json; the site
// is GLYPHFURY_WEB_SITE.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { serveSite } from "./serve_site.mjs";
import { decodePng } from "./png.mjs";

const require = createRequire(path.join(process.cwd(), "package.json"));
const puppeteer = require("puppeteer-core");
const symbolPaths = JSON.parse(fs.readFileSync("symbol_paths.json", "utf8"));
const SITE = process.env.GLYPHFURY_WEB_SITE;
// Kept after the run, for a person to look at.
const SHOTS = path.join(process.cwd(), "screenshots");

const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const LANDSCAPE = { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
const TALL_PHONE = { width: 360, height: 900, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

function launch(userDataDir) {
  const args = [
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic",
  ];
  // Chromium refuses to start as root inside its sandbox; nobody else needs this.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir, args });
}

// What a browser does when its tab is put away or brought back: no animation frame
// comes while hidden, so the page's visibility event is all the game gets.
function setPageHidden(page, hidden) {
  return page.evaluate((state) => {
    Object.defineProperty(document, "hidden", { value: state, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: state ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

const nextFrame = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));

// The game as the page shows it: its state through the inspector, input as touches or the mouse.
class Game {
  constructor(page, client, screen) {
    this.page = page;
    this.client = client;
    this.screen = screen;
    this.errors = [];
    page.on("pageerror", (error) => this.errors.push(error.message));
  }

  static async open(browser, screen, address) {
    const page = await browser.newPage();
    await page.emulate({ viewport: screen, userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
    const game = new Game(page, await page.createCDPSession(), screen);
    await page.goto(address);
    await game.started();
    return game;
  }

  async started() {
    await this.page.waitForFunction(() => window.glyphfury && window.glyphfury.firstFrameMs !== null,
      { timeout: 30000, polling: 100 });
    return this.page.evaluate(() => window.glyphfury.firstFrameMs);
  }

  inspect(control = "") {
    return this.page.evaluate((name) => {
      return JSON.parse(Module.ccall("glyphfury_inspect", "string", ["string"], [name]));
    }, control);
  }

  // Polls the inspector until `ready` holds; its last answer either way.
  async until(ready, { timeout = 20000, control = "", what = "the game" } = {}) {
    const deadline = Date.now() + timeout;
    let state;
    while (Date.now() < deadline) {
      state = await this.inspect(control);
      if (ready(state)) return state;
      await nextFrame(this.page);
    }
    assert.fail(`${what} did not come within ${timeout} ms; last: ${JSON.stringify(state)}`);
  }

  // Design units (y up) to CSS pixels of the page.
  toPage(state, [x, y]) {
    const v = state.viewport, ratio = this.screen.deviceScaleFactor;
    return { x: (v.offsetX + x * v.scale) / ratio, y: (v.windowHeight - (v.offsetY + y * v.scale)) / ratio };
  }

  async press(type, at) {
    if (this.screen.hasTouch) {
      const touchType = { down: "touchStart", move: "touchMove", up: "touchEnd" }[type];
      const touchPoints = type === "up" ? [] : [{ x: at.x, y: at.y, id: 1 }];
      await this.client.send("Input.dispatchTouchEvent", { type: touchType, touchPoints });
    } else {
      const mouseType = { down: "mousePressed", move: "mouseMoved", up: "mouseReleased" }[type];
      await this.client.send("Input.dispatchMouseEvent",
        { type: mouseType, x: at.x, y: at.y, button: "left", buttons: type === "up" ? 0 : 1, clickCount: 1 });
    }
  }

  async tapControl(name) {
    const state = await this.until((s) => s.control, { control: name, what: name });
    const at = this.toPage(state, state.control);
    await this.press("down", at);
    for (let i = 0; i < 4; ++i) await nextFrame(this.page);
    await this.press("up", at);
  }

  // The symbol's depicted stroke, two points a frame; `midway` runs with the finger still down.
  async draw(symbol, centre, size, midway) {
    const state = await this.inspect();
    const points = symbolPaths[symbol].map(([x, y]) => [centre[0] + x * size, centre[1] + y * size]);
    for (let i = 0; i < points.length; ++i) {
      await this.press(i === 0 ? "down" : "move", this.toPage(state, points[i]));
      if (i % 2 === 1) await nextFrame(this.page);
      if (midway && i === Math.floor(points.length / 2)) await midway(points.slice(0, i + 1));
    }
    await this.press("up", this.toPage(state, points[points.length - 1]));
  }

  // The same stroke while a second finger comes down elsewhere, wanders and lifts.
  async drawWithSecondFinger(symbol, centre, size, elsewhere) {
    const state = await this.inspect();
    const points = symbolPaths[symbol].map(([x, y]) => [centre[0] + x * size, centre[1] + y * size]);
    const first = (i) => ({ ...this.toPage(state, points[i]), id: 1 });
    const second = (i) => ({ ...this.toPage(state, [elsewhere[0] + 3 * i, elsewhere[1] - 2 * i]), id: 2 });
    const send = (type, touchPoints) => this.client.send("Input.dispatchTouchEvent", { type, touchPoints });
    const join = 2, leave = points.length - 3;
    await send("touchStart", [first(0)]);
    for (let i = 1; i < points.length; ++i) {
      if (i === join) await send("touchStart", [first(i), second(i)]);
      else if (i === leave) await send("touchEnd", [first(i)]);
      else await send("touchMove", i > join && i < leave ? [first(i), second(i)] : [first(i)]);
      if (i % 2 === 1) await nextFrame(this.page);
    }
    await send("touchEnd", []);
  }

  async screenshot(file) {
    const png = await this.page.screenshot({ path: file });
    return decodePng(png);
  }
}

// Where a stroke goes: over the middle of the arena, the lesson's symbol showing there.
function strokePlace(state) {
  const { designWidth, designHeight } = state.viewport;
  return { centre: [designWidth * 0.47, designHeight * 0.46], size: designWidth * 0.4 };
}

// Screenshot pixels (device pixels, y down) of a design point.
function pixelOf(game, state, point) {
  const at = game.toPage(state, point), ratio = game.screen.deviceScaleFactor;
  return [Math.round(at.x * ratio), Math.round(at.y * ratio)];
}

const isTrail = ([r, g, b]) => r >= 200 && g <= 60 && b <= 60;
const isOutline = ([r, g, b]) => Math.max(r, g, b) < 70;
const isBlack = ([r, g, b]) => r < 8 && g < 8 && b < 8;

// Share of outline-dark pixels in a square of `side` design units around a point.
function outlineShare(image, game, state, point, side) {
  const [cx, cy] = pixelOf(game, state, point);
  const half = Math.round((side * state.viewport.scale) / 2);
  let dark = 0, all = 0;
  for (let y = cy - half; y <= cy + half; ++y) {
    for (let x = cx - half; x <= cx + half; ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      ++all;
      if (isOutline(image.pixel(x, y))) ++dark;
    }
  }
  return all ? dark / all : 0;
}

let server, address, work;
before(async () => {
  assert.ok(SITE && fs.existsSync(path.join(SITE, "index.html")), `no site at ${SITE}`);
  server = await serveSite(SITE);
  address = `http://127.0.0.1:${server.address().port}/`;
  work = fs.mkdtempSync(path.join(os.tmpdir(), "glyphfury-web-"));
  fs.mkdirSync(SHOTS, { recursive: true });
});
after(() => {
  server?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

test("a phone plays the lesson by touch, loses a run, and finds its saves again", async () => {
  const profile = path.join(work, "phone-profile");
  let browser = await launch(profile);
  try {
    const game = await Game.open(browser, PHONE, address + "?seed=5");
    const firstFrame = await game.page.evaluate(() => window.glyphfury.firstFrameMs);
    console.log(`first frame of the splash: ${Math.round(firstFrame)} ms after opening the page`);
    assert.equal(await game.page.evaluate(() => window.glyphfury.art), "phone");

    await game.until((s) => s.screen === "menu", { what: "the menu" });
    await game.tapControl("btnPlay");
    await game.until((s) => s.screen === "game", { what: "the game scene" });

    // The lesson: one enemy at a time, each showing the symbol to draw.
    let trailShot = null;
    for (const symbol of ["V", "W", "M"]) {
      const before = (await game.until((s) => s.enemies.length > 0, { what: `the ${symbol} enemy` })).score;
      let state;
      for (let attempt = 0; attempt < 6; ++attempt) {
        const place = strokePlace(await game.inspect());
        const midway = symbol === "W" && !trailShot ? async (drawn) => {
          const shotState = await game.inspect();
          trailShot = { image: await game.screenshot(path.join(SHOTS, "phone-stroke.png")), state: shotState, drawn };
        } : null;
        await game.draw(symbol, place.centre, place.size, midway);
        state = await game.until((s) => s.score > before || s.screen !== "game",
          { timeout: 1500, what: `the slash of ${symbol}` }).catch(() => null);
        if (state) break;
      }
      assert.ok(state && state.score === before + 1, `${symbol} drawn over the enemy slashes it`);
    }
    assert.equal(game.errors.length, 0, game.errors.join("\n"));

    // The tab put away: the game stops and saves at once; back, the run waits under its
    // pause panel until the player resumes it.
    const asked = await game.page.evaluate(() => window.glyphfury.savesAsked);
    await setPageHidden(game.page, true);
    assert.ok((await game.inspect()).paused, "stopped while hidden");
    assert.ok(await game.page.evaluate(() => window.glyphfury.savesAsked) > asked, "saved when hidden");
    await setPageHidden(game.page, false);
    await game.until((s) => !s.paused && s.runPaused, { what: "the run waiting under its pause panel" });
    await game.tapControl("btnResume");
    await game.until((s) => !s.runPaused, { what: "the run going on" });

    // The stroke shows as a red trail where the finger went.
    const drawn = trailShot.drawn.slice(0, -1);
    const red = drawn.filter((p) => {
      const [x, y] = pixelOf(game, trailShot.state, p);
      return isTrail(trailShot.image.pixel(x, y));
    }).length;
    assert.ok(drawn.length > 10 && red >= drawn.length * 0.8, `${red} of ${drawn.length} stroke points show the trail`);

    // Normal play: enemies walk in; nobody draws, so one reaches the hero.
    await game.until((s) => s.playing && s.spawned > 0 &&
      s.enemies.some(([x, y]) => x > 60 && y > 60 && x < s.viewport.designWidth - 60 && y < s.viewport.designHeight - 60),
    { timeout: 60000, what: "enemies of normal play" });
    const playing = await game.inspect();
    const shot = await game.screenshot(path.join(SHOTS, "phone-enemies.png"));
    // Those already well inside the arena show their dark outlines.
    const { designWidth, designHeight } = playing.viewport;
    const inside = playing.enemies.filter(([x, y]) => x > 60 && y > 60 && x < designWidth - 60 && y < designHeight - 60);
    const shown = inside.filter((e) => outlineShare(shot, game, playing, e, 90) > 0.04);
    assert.ok(inside.length > 0 && shown.length === inside.length,
      `enemies drawn at ${JSON.stringify(inside)} (${shown.length} seen) in ${JSON.stringify(playing)}`);
    const frameTime = await game.page.evaluate(() => new Promise((done) => {
      const times = [];
      const step = (t) => {
        times.push(t);
        if (times.length < 120) requestAnimationFrame(step);
        else done((times[times.length - 1] - times[0]) / (times.length - 1));
      };
      requestAnimationFrame(step);
    }));
    console.log(`frame time while enemies walk: ${frameTime.toFixed(1)} ms`);

    const over = await game.until((s) => s.screen === "gameover", { timeout: 120000, what: "the game-over screen" });
    assert.ok(over.stored.bestScore >= 3, `best score saved: ${JSON.stringify(over.stored)}`);

    // Sharing the score: a share sheet where the browser has one, else the picture downloaded.
    const downloads = path.join(work, "downloads");
    await game.client.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    const shared = new Promise((done) => game.page.on("console", (message) => {
      if (message.text().startsWith("SHARE: ")) done(message.text());
    }));
    await game.tapControl("btnShare");
    const how = await shared;
    console.log(`sharing: ${how}`);
    if (how.includes("download")) {
      const picture = path.join(downloads, "glyphfury.png");
      const deadline = Date.now() + 10000;
      while (!fs.existsSync(picture) && Date.now() < deadline) await nextFrame(game.page);
      fs.copyFileSync(picture, path.join(SHOTS, "shared-picture.png"));
      const image = decodePng(fs.readFileSync(picture));
      assert.deepEqual([image.width, image.height], [PHONE.width * 2, PHONE.height * 2], "the shared picture");
    } else {
      assert.match(how, /share sheet/);
    }
    // The game-over screen saved as it came up: every copy asked for since is done.
    await game.page.waitForFunction(() => window.glyphfury.savesAsked > 0 &&
      window.glyphfury.savesPersisted === window.glyphfury.savesAsked, { timeout: 10000, polling: 100 });
    const saved = (await game.inspect()).stored;

    await game.page.reload();
    await game.started();
    assert.deepEqual((await game.inspect()).stored, saved, "the saves came back after a reload");
    await browser.close();

    browser = await launch(profile);
    const again = await Game.open(browser, PHONE, address);
    assert.deepEqual((await again.inspect()).stored, saved, "the saves came back after the browser restarted");

    // A damaged store is set aside and the game starts afresh, as on the desktop.
    await again.page.evaluate(() => new Promise((done, fail) => {
      FS.writeFile("/save/settings.sqlite", "this is no database, only text ".repeat(100));
      FS.syncfs(false, (error) => (error ? fail(error) : done()));
    }));
    await again.page.reload();
    await again.started();
    const fresh = await again.until((s) => s.screen === "menu", { what: "the menu after a damaged store" });
    assert.deepEqual(fresh.stored, { bestScore: 0, coin: 100 }, "defaults after a damaged store");
    const kept = await again.page.evaluate(() => FS.readdir("/save").filter((name) => name.includes("damaged")));
    assert.equal(kept.length, 1, "the damaged store kept aside");
    assert.equal(again.errors.length, 0, again.errors.join("\n"));
  } finally {
    await browser.close();
  }
});

for (const [name, screen, art] of [["a landscape window", LANDSCAPE, "tablet"], ["a tall phone", TALL_PHONE, "phone"]]) {
  test(`${name} shows the whole game inside the window`, async () => {
    const browser = await launch(path.join(work, name.replace(/ /g, "-")));
    try {
      const game = await Game.open(browser, screen, address);
      assert.equal(await game.page.evaluate(() => window.glyphfury.art), art);
      const state = await game.until((s) => s.screen === "menu", { control: "btnPlay", what: "the menu" });
      const canvas = await game.page.evaluate(() => {
        const box = document.getElementById("canvas").getBoundingClientRect();
        return { left: box.left, top: box.top, width: box.width, height: box.height, w: innerWidth, h: innerHeight };
      });
      assert.deepEqual([canvas.left, canvas.top, canvas.width, canvas.height], [0, 0, canvas.w, canvas.h],
        "the canvas fills the window");

      // The design area lies inside the window, centred, touching two opposite sides.
      const v = state.viewport;
      const width = v.designWidth * v.scale, height = v.designHeight * v.scale;
      assert.ok(v.offsetX >= -1 && v.offsetY >= -1 && v.offsetX + width <= v.windowWidth + 1 &&
        v.offsetY + height <= v.windowHeight + 1, `design area inside the window: ${JSON.stringify(v)}`);
      assert.ok(Math.abs(width - v.windowWidth) <= 2 || Math.abs(height - v.windowHeight) <= 2,
        `the design area fills the window one way: ${JSON.stringify(v)}`);

      // The picture: the game inside the area, black bars beside it.
      const image = await game.screenshot(path.join(SHOTS, `${name.replace(/ /g, "-")}.png`));
      const play = pixelOf(game, state, state.control);
      assert.ok(play[0] > 0 && play[1] > 0 && play[0] < image.width && play[1] < image.height);
      assert.ok(!isBlack(image.pixel(play[0], play[1])), "the play button shows");
      const inside = [[v.designWidth * 0.02, v.designHeight * 0.02], [v.designWidth * 0.98, v.designHeight * 0.98]];
      for (const point of inside) {
        const [x, y] = pixelOf(game, state, point);
        assert.ok(!isBlack(image.pixel(x, y)), `the game reaches its corner ${point}`);
      }
      if (v.offsetX > 4) {
        assert.ok(isBlack(image.pixel(Math.floor(v.offsetX / 2), Math.floor(image.height / 2))), "a bar on the left");
      }
      if (v.offsetY > 4) assert.ok(isBlack(image.pixel(Math.floor(image.width / 2), 1)), "a bar at the top");

      // The mouse (landscape) or a finger plays here too; a second finger changes nothing.
      await game.tapControl("btnPlay");
      await game.until((s) => s.screen === "game", { what: "the game scene" });
      const before = (await game.until((s) => s.enemies.length > 0, { what: "the lesson's enemy" })).score;
      let slashed = false;
      for (let attempt = 0; attempt < 6 && !slashed; ++attempt) {
        const place = strokePlace(await game.inspect());
        if (screen.hasTouch) {
          await game.drawWithSecondFinger("V", place.centre, place.size, [v.designWidth * 0.8, v.designHeight * 0.2]);
        } else {
          await game.draw("V", place.centre, place.size);
        }
        slashed = Boolean(await game.until((s) => s.score > before, { timeout: 1500 }).catch(() => null));
      }
      assert.ok(slashed, "a V drawn slashes the lesson's enemy");
      assert.equal(game.errors.length, 0, game.errors.join("\n"));
    } finally {
      await browser.close();
    }
  });
}

test("the site installs and plays offline", async () => {
  const browser = await launch(path.join(work, "offline-profile"));
  try {
    const game = await Game.open(browser, PHONE, address);
    const manifest = await game.page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.orientation, "portrait");
    for (const icon of manifest.icons) {
      const png = decodePng(fs.readFileSync(path.join(SITE, icon.src)));
      assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
    }
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await game.page.waitForFunction(async () => (await caches.keys()).length > 0 &&
      (await (await caches.open((await caches.keys())[0])).keys()).length >= 12, { timeout: 20000, polling: 200 });

    await game.page.setOfflineMode(true);
    await game.page.reload();
    await game.started();
    await game.until((s) => s.screen === "menu", { what: "the menu, offline" });
    assert.equal(game.errors.length, 0, game.errors.join("\n"));
  } finally {
    await browser.close();
  }
});

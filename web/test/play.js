// Plays the browser build as a phone does: Debian's chromium (software WebGL 2), a landscape
// phone screen of 844 by 390 CSS pixels at twice the density, touch only. Each step waits on the
// game's state through the page's test calls (Module.busline), never on the clock, and leaves
// a screenshot in the output folder, also when it fails.
//
//     node play.js BUILD_DIR OUT_DIR        (tools/test-web runs it)
"use strict";

const { chromium } = require("playwright-core");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");

const [buildDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
// Generous: a busy two-core machine compiles the code and draws with a software renderer.
const kLoad = 120000;
const kStep = 180000;

// --- A static server on a free port of this machine, for the test's lifetime ---
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(root, path.normalize(name === "/" ? "/index.html" : name));
    if (!file.startsWith(root + path.sep)) return res.writeHead(403).end();
    fs.readFile(file, (err, body) => {
      if (err) return res.writeHead(404).end();
      res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function launch(profile) {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launchPersistentContext(profile, { executablePath: "/usr/bin/chromium", headless: true, args, ...phone });
}

let step = 0;
let shotPage = null;
async function shot(name) {
  if (!shotPage) return;
  const file = path.join(outDir, `${String(++step).padStart(2, "0")}-${name}.png`);
  await shotPage.screenshot({ path: file }).catch(() => {});
}

async function check(name, what) {
  const started = Date.now();
  try {
    await what();
  } catch (e) {
    await shot(name + "-FAILED");
    const log = shotPage ? await shotPage.evaluate(() => (window.Module && Module.buslineLog) || []).catch(() => []) : [];
    throw new Error(`${name}: ${e.message}\n--- the game's last lines ---\n${log.slice(-30).join("\n")}`);
  }
  await shot(name);
  console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
}

// Loads the page and waits for the game's first frame; fails loudly without WebGL 2.
async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && (Module.buslineError || Module.buslineTimings.firstFrame), null, { timeout: kLoad });
  const state = await page.evaluate(() => ({
    error: Module.buslineError,
    webgl2: typeof WebGL2RenderingContext !== "undefined" && Module.ctx instanceof WebGL2RenderingContext,
    firstFrame: Module.buslineTimings.firstFrame,
    canvas: [Module.canvas.width, Module.canvas.height],
  }));
  if (state.error) throw new Error("the page reports: " + state.error);
  if (!state.webgl2) throw new Error("the game did not get a WebGL 2 context");
  return state;
}

const game = (page, js, ...args) => page.evaluate(js, ...args);
const scene = (page) => game(page, () => Module.busline.scene());
const waitFor = (page, fn, arg) => page.waitForFunction(fn, arg, { timeout: kStep, polling: 100 });

// A finger's tap on the middle of an interface element, as a phone delivers it.
async function tap(page, object) {
  await waitFor(page, (o) => Module.busline.rect(o) !== null, object);
  const r = await game(page, (o) => Module.busline.rect(o), object);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve(buildDir);
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "busline-chromium-"));
  let context = await launch(profile);
  const figures = {};
  try {
    let page = context.pages()[0] || (await context.newPage());
    shotPage = page;
    page.on("pageerror", (e) => console.log("page error: " + e.message));

    await check("main-menu", async () => {
      const s = await open(page, base);
      figures.firstFrameMs = Math.round(s.firstFrame);
      if (s.canvas[0] !== 844 * 2 || s.canvas[1] !== 390 * 2)
        throw new Error(`the canvas is ${s.canvas.join("x")}, not the screen's 1688x780 device pixels`);
      await waitFor(page, () => Module.busline.rect("btn_play") !== null);
    });

    await check("sound-off", async () => {
      await tap(page, "btnSoundOn");
      await waitFor(page, () => Module.busline.rect("btnSoundoff") !== null && localStorage.getItem("busline.sound") === "0");
      const audio = await game(page, () => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
      if (audio !== "running") throw new Error("after a tap the sound is " + (audio || "not open"));
    });

    await check("level-selection", async () => {
      const before = await game(page, () => Module.busline.presses());
      await tap(page, "btn_play");
      await waitFor(page, () => Module.busline.scene() !== "" && Module.busline.rect("btn_1") !== null);
      // A stray mouse click would reach the game within a frame or two of the touch.
      const frames = (await game(page, () => Module.busline.time())).frames;
      await waitFor(page, (f) => Module.busline.time().frames >= f + 3, frames);
      const presses = (await game(page, () => Module.busline.presses())) - before;
      if (presses !== 1) throw new Error(`one tap reached the game as ${presses} presses`);
    });

    await check("level-1", async () => {
      await tap(page, "btn_1");
      await waitFor(page, () => Module.busline.scene() === "scene1" && Module.busline.rect("btn_taptostart") !== null);
    });

    await check("driving", async () => {
      await tap(page, "btn_taptostart");
      await waitFor(page, () => Module.busline.field("Bus 2", "CarController", "canControl") === "true");
      await waitFor(page, () => Module.busline.rect("gasPedal") !== null);
      const r = await game(page, () => Module.busline.rect("gasPedal"));
      const finger = { x: r.x + r.width / 2, y: r.y + r.height / 2, id: 1 };
      const cdp = await context.newCDPSession(page);
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [finger] });
      await waitFor(page, () => parseFloat(Module.busline.field("Bus 2", "CarController", "currentSpeed")) > 10);
      // Frames per second in the level, from the game's own frame count, the gas still held.
      const a = await game(page, () => Module.busline.time());
      const t = Date.now();
      await page.waitForTimeout(3000);
      const b = await game(page, () => Module.busline.time());
      figures.levelFramesPerSecond = +((b.frames - a.frames) / ((Date.now() - t) / 1000)).toFixed(2);
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    });

    await check("reload-keeps-sound-off", async () => {
      await open(page, base);
      await waitFor(page, () => Module.busline.rect("btnSoundoff") !== null && Module.busline.rect("btnSoundOn") === null);
    });

    await check("restart-keeps-sound-off", async () => {
      await context.close();
      context = await launch(profile);
      page = context.pages()[0] || (await context.newPage());
      shotPage = page;
      await open(page, base);
      await waitFor(page, () => Module.busline.rect("btnSoundoff") !== null && Module.busline.rect("btnSoundOn") === null);
    });

    await check("back-on-the-title-says-thanks", async () => {
      await open(page, base + "?scene=title");
      // A gesture on the empty sky: browsers keep the page's back entry only after one.
      await page.touchscreen.tap(420, 190);
      await page.goBack();
      await waitFor(page, () => !document.getElementById("thanks").hidden);
      await shot("thanks-for-playing");
      await page.tap("#again");
      await page.waitForFunction(() => window.Module && Module.buslineTimings.firstFrame, null, { timeout: kLoad });
    });

    // The script names its runner options (the car stages' title) and ends with the game
    // quitting, which in the page says thanks.
    await check("script-in-the-page", async () => {
      await page.goto(base + "?script=tests/scenarios/car_title_back_key_quits.scn");
      await page.waitForFunction(() => window.Module && (Module.buslineError || Module.buslineScriptStatus !== null), null, { timeout: kLoad });
      const status = await game(page, () => Module.buslineScriptStatus);
      if (status !== 0) throw new Error("the scenario script ended with status " + status);
      await waitFor(page, () => !document.getElementById("thanks").hidden);
    });
  } finally {
    await context.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  fs.writeFileSync(path.join(outDir, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
  console.log("figures: " + JSON.stringify(figures));
}

main().catch((e) => {
  console.error("FAILED " + e.message);
  process.exit(1);
});

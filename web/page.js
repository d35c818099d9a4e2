// The page around the game: loading bar, the game's arguments from the address, the browser's
// back action as the game's back key, the screen shown when the game quits, and a few calls
// for the browser tests (Module.busline).
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const query = new URLSearchParams(location.search);
  const canvas = $("canvas");

  function show(id) {
    for (const s of ["loading", "thanks", "failed"]) $(s).hidden = s !== id;
  }

  function fail(reason) {
    if (Module.buslineError) return; // the first reason is the real one
    Module.buslineError = reason;
    $("reason").textContent = reason;
    show("failed");
  }

  // The game needs WebGL 2; say so plainly where the browser has none.
  const probe = document.createElement("canvas").getContext("webgl2");
  if (!probe) {
    window.Module = { buslineError: null };
    fail("This browser cannot show the game: it has no WebGL 2.");
    return;
  }

  // --- Loading bar: the code (streamed and compiled as it arrives) and the data file ---
  const progress = { code: 0, codeTotal: 0, data: 0, dataTotal: 0 };
  function drawProgress() {
    const total = progress.codeTotal + progress.dataTotal;
    const done = Math.min(progress.code, progress.codeTotal) + progress.data;
    $("bar").firstElementChild.style.width = total ? (100 * done) / total + "%" : "0";
  }

  // Arguments for the game: the screen in CSS pixels (the canvas follows the viewport), the
  // first scene (?scene=title) and a scenario script (?script=tests/scenarios/NAME.scn), which
  // runs as it runs headless.
  const args = [];
  const script = query.get("script");
  if (script) args.push("--script", "/" + script.replace(/^\/+/, ""));
  else args.push("--screen", Math.max(1, innerWidth) + "x" + Math.max(1, innerHeight));
  if (query.get("scene")) args.push("--scene", query.get("scene"));

  const log = [];
  function keep(line) {
    log.push(line);
    if (log.length > 500) log.shift();
  }

  window.Module = {
    canvas,
    arguments: args,
    buslineLog: log,
    buslineError: null,
    buslineScriptStatus: null,
    buslineTimings: {},
    print(text) {
      keep(text);
      console.log(text);
    },
    printErr(text) {
      keep(text);
      console.warn(text);
    },
    setStatus(text) {
      // The data file's progress: "Downloading data... (loaded/total)".
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) {
        progress.data = +m[1];
        progress.dataTotal = +m[2];
        drawProgress();
      }
      if (text) $("status").textContent = text.replace(/\s*\(.*\)$/, "") || "Loading…";
    },
    instantiateWasm(imports, receive) {
      fetch("index.wasm")
        .then((response) => {
          if (!response.ok) throw new Error("index.wasm: HTTP " + response.status);
          progress.codeTotal = +response.headers.get("Content-Length") || 0;
          const counted = response.body.pipeThrough(
            new TransformStream({
              transform(chunk, out) {
                progress.code += chunk.byteLength;
                progress.codeTotal = Math.max(progress.codeTotal, progress.code);
                drawProgress();
                out.enqueue(chunk);
              },
            })
          );
          const wasm = new Response(counted, { headers: { "Content-Type": "application/wasm" } });
          return WebAssembly.instantiateStreaming(wasm, imports);
        })
        .then((result) => {
          Module.buslineTimings.compiled = performance.now();
          $("status").textContent = "Starting…";
          receive(result.instance, result.module);
        })
        .catch((e) => fail("The game did not load (" + e + ")."));
      return {};
    },
    onAbort(what) {
      fail("The game stopped (" + what + ").");
    },
    onExit(code) {
      if (code !== 0) fail("The game did not start (" + (log[log.length - 1] || code) + ").");
    },
    // Called by the game.
    buslineFirstFrame() {
      Module.buslineTimings.firstFrame = performance.now();
      show(null);
      canvas.focus();
    },
    buslineScriptScreen(width, height) {
      // Exactly width by height drawn pixels, whatever the screen's density.
      canvas.style.width = width / devicePixelRatio + "px";
      canvas.style.height = height / devicePixelRatio + "px";
    },
    buslineScriptEnded(status) {
      Module.buslineScriptStatus = status;
    },
    buslineQuit() {
      // The back action belongs to the browser again, and our entry leaves its history.
      removeEventListener("popstate", onBack);
      if (guarded) history.back();
      show("thanks");
    },
  };

  // --- The browser's back action is the game's back key ---
  // An entry of our own sits on top of the page's history; going back from it reaches the game,
  // which puts it back. Browsers only keep such entries when a gesture made them, so the first
  // one is added at the first touch, click or key.
  let guarded = false;
  function guard() {
    history.pushState({ busline: true }, "");
    guarded = true;
  }
  function onBack() {
    if (!guarded) return;
    guard();
    if (Module._busline_back) Module._busline_back();
  }
  addEventListener("popstate", onBack);

  function firstGesture() {
    if (!guarded) guard();
    // Sound may only start after a gesture; SDL asks for it too, this makes sure.
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === "suspended") audio.resume();
  }
  for (const type of ["pointerdown", "touchstart", "keydown"])
    addEventListener(type, firstGesture, { capture: true, passive: true });

  // A pinch or double tap must never zoom the page (iOS ignores the viewport's no-zoom).
  document.addEventListener("gesturestart", (e) => e.preventDefault());
  document.addEventListener("dblclick", (e) => e.preventDefault());

  $("again").addEventListener("click", () => location.reload());

  // --- For the browser tests ---
  Module.busline = {
    scene: () => Module.ccall("busline_scene", "string", [], []),
    field: (object, component, field) =>
      Module.ccall("busline_field", "string", ["string", "string", "string"], [object, component, field]),
    presses: () => Module.ccall("busline_presses", "number", [], []),
    // The game's clock: frames drawn, game seconds and the time scale.
    time() {
      const [frames, seconds, timeScale] = Module.ccall("busline_time", "string", [], []).split(" ").map(Number);
      return { frames, seconds, timeScale };
    },
    // An interface element's rectangle in CSS pixels from the page's top left, or null.
    rect(object) {
      const r = Module.ccall("busline_rect", "string", ["string"], [object]);
      if (!r) return null;
      const [x, y, width, height] = r.split(" ").map(Number);
      const scale = canvas.width / canvas.clientWidth;
      return { x: x / scale, y: y / scale, width: width / scale, height: height / scale };
    },
    back: () => Module._busline_back(),
  };
})();

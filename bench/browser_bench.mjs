// The browser build's frame and first frame against reference pages in the same chromium run,
// at a phone's size (390 x 844 points, 3 pixels a point unless --scale says otherwise):
// - the frame interval of a returning player's main scene and of the dodge minigame, against a
//   trivial WebGL 2 page drawing one full-screen shaded triangle each frame on a canvas of the
//   same size and density (the minigame is measured waiting for its first touch);
// - navigation to the game's first drawn frame, against a page that downloads and compiles the
//   same murkle.wasm and draws one frame.
// Prints the figures and their ratios; asserts nothing (targets: at most 1.5 each).
//
//   node bench/browser_bench.mjs [DIST] [SAVE_TOOL] [--scale N] [--shots DIR]
//
// Needs tests/browser's packages (cd tests/browser && npm ci) and chromium (scripts/setup chromium).
import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { BrowserArgs, findChromium, Phone as Screen, serve } from "../tests/browser/support.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));
const { chromium } = createRequire(join(here, "../tests/browser/package.json"))("playwright-core");

const args = process.argv.slice(2);
const scaleAt = args.indexOf("--scale");
const scale = scaleAt >= 0 ? Number(args.splice(scaleAt, 2)[1]) : 3;
const shotsAt = args.indexOf("--shots");  // a folder for the main scene at full density
const shots = shotsAt >= 0 ? resolve(args.splice(shotsAt, 2)[1]) : "";
const dist = resolve(args[0] || "build/web/dist");
const saveTool = resolve(args[1] || "build/release/app/murkle_save/murkle-save");

// As the browser test runs it (a closed network, software WebGL), at the asked density.
const Phone = { ...Screen, deviceScaleFactor: scale };
const Frames = 120;

// A full-screen canvas at the page's density, as the game's.
const CanvasPage = (script) => `<!doctype html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1, viewport-fit=cover">
<style>html, body { margin: 0; height: 100%; overflow: hidden; background: #05050a; }
canvas { position: absolute; inset: 0; width: 100%; height: 100%; display: block; }</style>
</head><body><canvas id="c"></canvas><script>
const canvas = document.getElementById("c");
canvas.width = Math.round(canvas.clientWidth * devicePixelRatio);
canvas.height = Math.round(canvas.clientHeight * devicePixelRatio);
const gl = canvas.getContext("webgl2", { antialias: false });
function Triangle() {
  const compile = (type, text) => {
    const s = gl.createShader(type); gl.shaderSource(s, text); gl.compileShader(s); return s;
  };
  const p = gl.createProgram();
  gl.attachShader(p, compile(gl.VERTEX_SHADER, \`#version 300 es
    out vec2 uv;
    void main() { vec2 q = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
                  uv = q; gl_Position = vec4(q * 2.0 - 1.0, 0.0, 1.0); }\`));
  gl.attachShader(p, compile(gl.FRAGMENT_SHADER, \`#version 300 es
    precision highp float; in vec2 uv; uniform float t; out vec4 color;
    void main() { color = vec4(uv, 0.5 + 0.5 * sin(t), 1.0); }\`));
  gl.linkProgram(p);
  const t = gl.getUniformLocation(p, "t");
  return (time) => {
    gl.viewport(0, 0, canvas.width, canvas.height);
    gl.useProgram(p); gl.uniform1f(t, time / 1000); gl.drawArrays(gl.TRIANGLES, 0, 3);
  };
}
${script}
</script></body></html>`;

// Draws every animation frame; the page's own median interval over the frames.
const TrianglePage = CanvasPage(`
const draw = Triangle();
const stamps = [];
window.intervals = new Promise((done) => {
  const tick = (t) => { draw(t); stamps.push(t);
    if (stamps.length <= ${Frames + 10}) requestAnimationFrame(tick); else done(stamps.slice(10)); };
  requestAnimationFrame(tick);
});`);

// Downloads and compiles the game's code, then draws one frame: when, from navigation start.
const CompilePage = CanvasPage(`
window.firstFrame = WebAssembly.compileStreaming(fetch("murkle.wasm")).then((module) =>
  new Promise((done) => requestAnimationFrame((t) => { Triangle()(t); done(performance.now()); })));`);

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const gaps = (stamps) => stamps.slice(1).map((t, i) => t - stamps[i]);

// The game's frame interval, measured in the page the same way.
const gameIntervals = (page) => page.evaluate(async (frames) => {
  const stamps = [];
  await new Promise((done) => {
    const tick = (t) => { stamps.push(t); if (stamps.length <= frames) requestAnimationFrame(tick); else done(); };
    requestAnimationFrame(tick);
  });
  return stamps;
}, Frames);

function returningSave() {
  const dir = mkdtempSync(join(tmpdir(), "murkle-bench-"));
  try {
    const save = join(dir, "murkleData.sav"), json = join(dir, "save.json");
    const run = (...a) => {
      const r = spawnSync(saveTool, a, { encoding: "utf8" });
      if (r.status !== 0) throw new Error(`${saveTool} ${a.join(" ")}: ${r.stderr || r.error}`);
      return r.stdout;
    };
    run("new", save);
    const record = JSON.parse(run("dump", save));
    record.tutorialStage = 6;
    record.motivationAmount = record.maxMotivation;  // energy enough to play
    writeFileSync(json, JSON.stringify(record));
    run("write", json, save);
    return readFileSync(save);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const liveState = (page) =>
  page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._murkle_live_state())));
async function waitFor(page, what, test, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const state = await liveState(page);
    if (test(state)) return state;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(100);
  }
}
async function tap(page, name) {
  const text = await page.evaluate(
    (n) => Module.ccall("murkle_point_of", "string", ["string"], [n]), name);
  if (!text) throw new Error(`${name} is not on the screen`);
  const [x, y] = text.split(" ").map(Number);
  await page.touchscreen.tap(x, y);
}
async function openGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.murkleFirstFrameAt, null,
                             { timeout: 60000 });
  return page.evaluate(() => Module.murkleFirstFrameAt);
}

const { server, url } = await serve(dist);
const browser = await chromium.launch({ executablePath: findChromium(), args: BrowserArgs });
const line = (what, value, reference, unit = "ms") =>
  console.log(`figure: ${what} ${value.toFixed(1)} ${unit}, reference ${reference.toFixed(1)} ${unit}: ` +
              `${(value / reference).toFixed(2)} x (target at most 1.5)`);
try {
  // Each page in a context of its own: its caches start empty, as a first visit's.
  const fresh = async () => {
    const context = await browser.newContext(Phone);
    const page = await context.newPage();
    for (const [name, body] of [["reference-triangle.html", TrianglePage],
                                ["reference-compile.html", CompilePage]])
      await page.route(url + name, (route) =>
        route.fulfill({ body, contentType: "text/html; charset=utf-8" }));
    return page;
  };

  // The first frame of a first run and the compile-and-draw page, taken in turn twice (the
  // browser's own start-up falls on neither side alone); the better of each.
  const firstFrames = [], compiles = [];
  for (let round = 0; round < 2; ++round) {
    const reference = await fresh();
    await reference.goto(url + "reference-compile.html");
    compiles.push(await reference.evaluate(() => window.firstFrame));
    await reference.context().close();
    const game = await fresh();
    firstFrames.push(await openGame(game, url));
    await game.context().close();
  }
  console.log(`first frames (ms): game ${firstFrames.map((t) => t.toFixed(0)).join(", ")}; ` +
              `reference ${compiles.map((t) => t.toFixed(0)).join(", ")}`);
  const firstFrame = Math.min(...firstFrames), compiled = Math.min(...compiles);
  const page = await fresh();
  await page.goto(url + "reference-triangle.html");
  const triangle = median(gaps(await page.evaluate(() => window.intervals)));

  // A returning player's main scene, then the dodge minigame.
  await openGame(page, url);
  const bytes = Array.from(returningSave());
  await page.evaluate((b) => {
    Module.FS.writeFile("/murkle/murkleData.sav", new Uint8Array(b));
    Module.murklePersist();
  }, bytes);
  await page.waitForTimeout(1000);
  await openGame(page, url);
  await waitFor(page, "the main screen", (s) => s.scene === "MainPetScene" && s.interfaceState === "MAIN");
  await page.waitForTimeout(2000);
  const main = median(gaps(await gameIntervals(page)));
  const canvasSize = () => page.evaluate(() => {
    const c = document.getElementById("canvas");
    return `${c.width} x ${c.height}`;
  });
  const mainCanvas = await canvasSize();
  if (shots) {
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, `bench-main-x${scale}.png`), scale: "device" });
  }
  await tap(page, "Head");  // the interface comes back with a touch
  await page.waitForTimeout(1500);
  await tap(page, "Reap");
  await waitFor(page, "the reap menu", (s) => s.interfaceState === "REAP", 5);
  await page.waitForTimeout(800);
  await tap(page, "Dodge");
  await page.waitForTimeout(1200);
  await tap(page, "Play");
  await waitFor(page, "the dodge minigame", (s) => s.scene === "DodgeTrackMinigame");
  await page.waitForTimeout(2000);
  const dodge = median(gaps(await gameIntervals(page)));
  const dodgeCanvas = await canvasSize();

  console.log(`browser bench: 390 x 844 points at ${scale} pixels a point; the game's canvas ` +
              `${mainCanvas} pixels (main scene), ${dodgeCanvas} (minigame)`);
  line("main-scene frame interval (median)", main, triangle);
  line("dodge minigame frame interval (median)", dodge, triangle);
  line("navigation to the first frame", firstFrame, compiled);
} finally {
  await browser.close();
  server.close();
}

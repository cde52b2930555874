// Plays the browser build on a phone-sized touch screen in Debian's chromium: the page loads and
// draws the main scene with the pet, a new player's first run is played by touch to the
// tutorial's end (buying in it), a tap on a main button opens its menu, a held finger pats the
// pet, and what was earned is still there after the page was hidden and reloaded. Any page error
// fails the run. Prints the load and frame figures.
//
//   node tests/browser/phone_test.mjs [DIST] [SAVE_TOOL] [--shots DIR]
//
// A first run opens on the skull pit and is played through; the rest plays a returning player's
// game, whose save (made by the native save tool, as of now, past the tutorial) is put in the
// page's storage.
import { chromium } from "playwright-core";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { writeFile } from "node:fs/promises";
import { join } from "node:path";
import { BrowserArgs, capture, changedShare, decodePng, findChromium, Phone, regionStats, serve,
         testArguments } from "./support.mjs";

const { dist, saveTool, shots } = testArguments();

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}

const liveState = (page) =>
  page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._murkle_live_state())));
const presses = (page) => page.evaluate(() => Module._murkle_presses());
async function pointOf(page, name) {
  const text = await page.evaluate(
    (n) => Module.ccall("murkle_point_of", "string", ["string"], [n]), name);
  if (!text) throw new Error(`${name} is not on the screen`);
  const [x, y] = text.split(" ").map(Number);
  return { x, y };
}
async function waitFor(page, what, test, seconds = 10) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const state = await liveState(page);
    if (test(state)) return state;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(100);
  }
}
async function screenshot(page, name) {
  const png = await capture(page);  // one pixel per point, as taps count
  if (shots) await writeFile(join(shots, `${name}.png`), png);
  return decodePng(png);
}
// A finger held still on the page for a while, through the browser's own touch input.
async function hold(page, point, seconds) {
  const cdp = await page.context().newCDPSession(page);
  const touch = [{ x: point.x, y: point.y, id: 7 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: touch });
  await page.waitForTimeout(seconds * 1000);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}
// A finger dragged through page points: down on the first, moving through the rest a frame or
// so apart, held still a moment at the end, then lifted; with no hold it lifts as it makes the
// last move (a flick, still moving fast when it leaves the glass).
async function drag(page, points, hold = 0.3, step = 40) {
  const cdp = await page.context().newCDPSession(page);
  const at = (p) => [{ x: p.x, y: p.y, id: 7 }];
  const send = (type, p) =>
    cdp.send("Input.dispatchTouchEvent", { type, touchPoints: p ? at(p) : [] });
  await send("touchStart", points[0]);
  for (const p of points.slice(1, -1)) {
    await page.waitForTimeout(step);
    await send("touchMove", p);
  }
  await page.waitForTimeout(step);
  if (hold > 0) {
    await send("touchMove", points[points.length - 1]);
    await page.waitForTimeout(hold * 1000);
    await send("touchEnd");
  } else {
    await Promise.all([send("touchMove", points[points.length - 1]), send("touchEnd")]);
  }
  await cdp.detach();
}
// A flick up from a point: the finger rests a moment, then moves fast (a step every few ms) and
// lifts as it makes its last step, still moving.
async function flick(page, from, toY) {
  const points = [from, from];
  for (let y = from.y - 30; y > toY; y -= 30) points.push({ x: from.x, y });
  points.push({ x: from.x, y: toY });
  await drag(page, points, 0, 10);
}
// A swipe along a row from a named control, by dx of the page's width.
async function swipe(page, name, dx) {
  const from = await pointOf(page, name);
  const width = Phone.viewport.width;
  const points = [from, { x: from.x + Math.sign(dx) * 0.02 * width, y: from.y }];
  for (let i = 1; i <= 4; ++i)
    points.push({ x: points[1].x + (dx * width * i) / 4, y: from.y });
  await drag(page, points, 0.5);
  await page.waitForTimeout(1000);
}
// Where a named control is, once it is on the screen (the page's frames may be slow).
async function pointWhenShown(page, name, seconds = 15) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    try {
      return await pointOf(page, name);
    } catch (e) {
      if (Date.now() > until) throw e;
      await page.waitForTimeout(200);
    }
  }
}
// A tap where the named control or object is drawn, then a pause for what it opens.
async function tap(page, name, seconds = 1.5) {
  const p = await pointWhenShown(page, name);
  await page.touchscreen.tap(p.x, p.y);
  await page.waitForTimeout(seconds * 1000);
}

// A new player's first run by touch: the skull flicked into the pit, the pet woken and patted,
// the offered horns bought in the dressing menu, the free ball flicked to the pet, a climb from
// the reap menu and back, and the final panel's two pages.
async function firstRun(page) {
  await waitFor(page, "the skull over the pit", (s) => s.intro && s.intro.stage >= 4, 30);
  const height = Phone.viewport.height;
  // A flick the skull takes for a drop falls back to its rest: the player flicks again.
  for (let attempt = 0; attempt < 3; ++attempt) {
    await page.waitForTimeout(1500);
    const skull = await pointOf(page, "Skull");
    await flick(page, skull, height * 0.2);
    await page.waitForTimeout(2500);
    const now = await page.evaluate(
      () => Module.ccall("murkle_point_of", "string", ["string"], ["Skull"]));
    const y = now ? Number(now.split(" ")[1]) : -1;
    if (Math.abs(y - skull.y) > 40) break;  // in flight, or gone into the fire
  }
  await waitFor(page, "the pet asleep after the pit", (s) => s.intro && s.intro.stage >= 7, 40);
  await page.waitForTimeout(2000);
  await tap(page, "Head", 3);
  for (const part of ["Head", "Belly", "Head"]) {
    await hold(page, await pointOf(page, part), 1.5);
    await page.waitForTimeout(1000);
  }
  await page.waitForTimeout(1000);
  await tap(page, "Customise", 2);
  await swipe(page, "Pins", 0.8);  // the category row to its start
  await tap(page, "Horns", 2);
  await tap(page, "011_horns_round_standard", 2);
  const offered = await liveState(page);
  check(offered.customisation && offered.customisation.purchasePopup,
        "a tap on the offered horns opens their pop-up");
  const souls = offered.state.currencySouls;
  await tap(page, "Buy", 2);
  const bought = await liveState(page);
  check(!bought.customisation.purchasePopup && bought.state.currencySouls < souls,
        `a tap on Buy buys the horns (${souls} to ${bought.state.currencySouls} souls)`);
  await screenshot(page, "phone-dressing-bought");
  await tap(page, "Back");
  await tap(page, "Back", 2);
  await tap(page, "Toys", 2);
  await tap(page, "Ball", 2);
  const buzzedBefore = await page.evaluate(() => window.murkleBuzzes.length);
  // The free ball flicked up to the pet (again if it was only let go).
  for (let attempt = 0; attempt < 3; ++attempt) {
    const ball = await pointWhenShown(page, "PlayItem");
    await flick(page, ball, height * 0.35);
    await page.waitForTimeout(300);
    const play = (await liveState(page)).play;
    if (!play || play.touchState === "THROWN_MURKLE" || play.item === null) break;
    await page.waitForTimeout(1500);
  }
  await page.waitForTimeout(4000);
  const buzzes = await page.evaluate(() => window.murkleBuzzes.length);
  check(buzzes > buzzedBefore, `the pet's catch asks the phone to vibrate (${buzzes - buzzedBefore} times)`);
  await tap(page, "Back", 2);
  await tap(page, "Reap");
  await tap(page, "Jump", 1);
  await tap(page, "Play", 0);
  await waitFor(page, "the jump climb", (s) => s.scene === "PlatformJumpMinigame", 10);
  await page.waitForTimeout(2000);
  await tap(page, "Pause", 0.5);
  await tap(page, "EndRun", 1.5);
  await tap(page, "BackToMain", 0);
  await waitFor(page, "the main scene after the climb", (s) => s.scene === "MainPetScene", 10);
  await page.waitForTimeout(4000);
  await tap(page, "Back", 2);
  await tap(page, "TutorialDone");
  await tap(page, "TutorialDone", 2);
  const done = await liveState(page);
  check(done.tutorial && done.tutorial.complete && done.state.tutorialStage === 6,
        `the first run is played to the tutorial's end by touch (${JSON.stringify(done.tutorial)})`);
  await screenshot(page, "phone-first-run-done");
}

// A returning player's save as of now, past the tutorial, made by the save tool.
function returningSave() {
  const dir = mkdtempSync(join(tmpdir(), "murkle-phone-"));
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
    writeFileSync(json, JSON.stringify(record));
    run("write", json, save);
    return readFileSync(save);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
// Waits for the game's first drawn frame; its time from navigation start, ms.
async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.murkleFirstFrameAt, null,
                             { timeout: 60000 });
  return page.evaluate(() => ({ frame: Module.murkleFirstFrameAt, start: Module.murkleStartAt }));
}

const { server, url } = await serve(dist);
const browser = await chromium.launch({ executablePath: findChromium(), args: BrowserArgs });
try {
  const context = await browser.newContext(Phone);
  // The phone's vibrator, stood in for: every vibration the page asks for is noted.
  await context.addInitScript(() => {
    window.murkleBuzzes = [];
    Object.defineProperty(Navigator.prototype, "vibrate", {
      configurable: true,
      value: function (pattern) { window.murkleBuzzes.push(pattern); return true; }
    });
  });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(`page error: ${e.message}`));
  page.on("console", (m) => {
    if (m.type() === "error" || /^\[(Error|Exception)\]/.test(m.text()))
      errors.push(`console: ${m.text()}`);
  });

  const firstFrame = await open(page, url);
  const scene = await waitFor(page, "the main scene", (s) => s.scene === "MainPetScene");
  check(scene.interfaceState === "INTRO" && scene.intro && scene.intro.active,
        `a first run opens on the skull pit (${scene.interfaceState})`);
  await page.waitForTimeout(3000);
  const pit = await screenshot(page, "phone-pit");
  const pitStats = regionStats(pit, 0, 0, pit.width, pit.height);
  check(pitStats.colours > 300, `the skull pit is drawn (${pitStats.colours} colours)`);
  await firstRun(page);

  // A returning player: the save put in the page's storage, and the page opened again.
  const bytes = Array.from(returningSave());
  const copies = await page.evaluate(() => Module.murkleSaved);
  await page.evaluate((b) => {
    Module.FS.writeFile("/murkle/murkleData.sav", new Uint8Array(b));
    Module.murklePersist();
  }, bytes);
  await page.waitForFunction((n) => Module.murkleSaved > n, copies, { timeout: 10000 });
  await open(page, url);
  const returning = await waitFor(page, "the returning player's main screen",
                                  (s) => s.scene === "MainPetScene" && s.interfaceState === "MAIN", 30);
  check(returning.tutorial && returning.tutorial.complete, "the planted save is the one played");
  await page.waitForTimeout(1500);  // the buttons grow in
  const asleep = await screenshot(page, "phone-main-start");
  const whole = regionStats(asleep, 0, 0, asleep.width, asleep.height);
  check(whole.colours > 300 && whole.lit > 0.5,
        `the scene fills the screen (${whole.colours} colours, ${(whole.lit * 100).toFixed(0)}% lit)`);
  const top = regionStats(asleep, 0, 0, asleep.width, 6);
  const bottom = regionStats(asleep, 0, asleep.height - 6, asleep.width, asleep.height);
  check(top.lit > 0.9 && bottom.lit > 0.9,
        `no bars above or below: the top and bottom rows are drawn (${(top.lit * 100).toFixed(0)}%, ` +
        `${(bottom.lit * 100).toFixed(0)}%)`);
  const head = await pointOf(page, "Head");
  const face = regionStats(asleep, head.x - 40, head.y - 40, head.x + 40, head.y + 40);
  const sky = regionStats(asleep, 0, 0, 80, 80);
  check(face.colours > 40 && face.colours > sky.colours,
        `the pet is drawn at its head (${face.colours} colours there, ${sky.colours} in the sky)`);

  // One tap on a main button: one press, no mouse press on top of the finger.
  const pressed = await presses(page);
  const awake = asleep;
  const reap = await pointOf(page, "Reap");
  await page.touchscreen.tap(reap.x, reap.y);
  await waitFor(page, "the reap menu", (s) => s.interfaceState === "REAP", 5);
  check((await presses(page)) === pressed + 1, "one tap is one press");
  await page.waitForTimeout(1000);
  const menu = await screenshot(page, "phone-reap");
  const opened = changedShare(awake, menu, 0, 0, menu.width, menu.height);
  check(opened > 0.1, `the reap menu covers the screen (${(opened * 100).toFixed(0)}% changed)`);

  // Back to the pet; a held finger on its head pats it and fills its energy.
  const back = await pointOf(page, "Back");
  await page.touchscreen.tap(back.x, back.y);
  await waitFor(page, "the main screen again", (s) => s.interfaceState === "MAIN", 5);
  const before = (await liveState(page)).state.motivationAmount;
  await hold(page, await pointOf(page, "Head"), 3);
  await page.waitForTimeout(500);
  const patted = (await liveState(page)).state.motivationAmount;
  check(patted > before, `patting raises the energy (${before} to ${patted})`);

  // The browser's back button closes the uppermost menu, as the phone's back key does.
  await tap(page, "Reap", 1.5);
  await waitFor(page, "the reap menu again", (s) => s.interfaceState === "REAP", 5);
  await page.evaluate(() => { window.murkleSamePage = true; history.back(); });
  const closed = await waitFor(page, "the main screen after the back button",
                               (s) => s.interfaceState === "MAIN", 5).catch(() => null);
  const stayed = await page.evaluate(() => window.murkleSamePage === true);
  check(closed !== null && stayed, "the browser's back button closes the reap menu, on the same page");

  // Frame figures from the browser's clock over two seconds of the main scene.
  const frames = await page.evaluate(async () => {
    const stamps = [];
    await new Promise((done) => {
      const tick = (t) => { stamps.push(t); if (stamps.length < 121) requestAnimationFrame(tick); else done(); };
      requestAnimationFrame(tick);
    });
    const gaps = stamps.slice(1).map((t, i) => t - stamps[i]).sort((a, b) => a - b);
    const [, mean, , worst] =
      Module.UTF8ToString(Module._murkle_frame_times()).split(" ").map(Number);
    return { median: gaps[gaps.length >> 1], p95: gaps[Math.floor(gaps.length * 0.95)],
             work: mean, worst };
  });

  // Hiding the page pauses and saves; the save reaches the browser's storage.
  const saved = await page.evaluate(() => Module.murkleSaved);
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await page.waitForFunction((n) => Module.murkleSaved > n, saved, { timeout: 10000 });
  check(true, "hiding the page saves to the browser's storage");

  const reloadFrame = await open(page, url);
  const reloaded = await waitFor(page, "the main scene after reloading",
                                 (s) => s.scene === "MainPetScene");
  // The energy drains a unit a minute, so a few seconds' worth may have gone.
  check(reloaded.state.motivationAmount > patted - 0.1 && reloaded.state.motivationAmount > before,
        `the energy is still there after reloading (${reloaded.state.motivationAmount})`);

  // A first start on a Spanish phone that asks for less motion: the comfort settings start
  // from what the page says, and vibration is on where the page can vibrate.
  const spanish = await browser.newContext({ ...Phone, locale: "es-ES", reducedMotion: "reduce" });
  const es = await spanish.newPage();
  es.on("pageerror", (e) => errors.push(`page error: ${e.message}`));
  // The page's own texts are Spanish from the start, before the game runs.
  const pageWords = (p) => p.evaluate(() => ({
    lang: document.documentElement.lang,
    status: document.getElementById("status").textContent,
    turn: document.querySelector("#turn div").textContent }));
  await es.goto(url, { waitUntil: "domcontentloaded" });
  const loadingWords = await pageWords(es);
  await screenshot(es, "phone-spanish-loading");
  check(loadingWords.lang === "es" && ["Cargando…", "Empezando…"].includes(loadingWords.status) &&
          loadingWords.turn === "Pon el móvil en vertical",
        `a Spanish browser's loading screen is in Spanish (${JSON.stringify(loadingWords)})`);
  await es.waitForFunction(() => window.Module && Module.murkleFirstFrameAt, null, { timeout: 60000 });
  const first = await waitFor(es, "a Spanish first start", (s) => s.scene === "MainPetScene");
  // Every text on screen with words on it (the flick hint's, once the skull is up) is shown in
  // other words than the English it comes from (the pet's name aside).
  const wordedTexts = (s) => (s.texts || []).filter(
    (t) => /[A-Za-z]/.test(t.source) && t.source !== "Murkle");
  const hinted = await waitFor(es, "the first run's hint", (s) => wordedTexts(s).length > 0, 40)
    .catch(() => liveState(es));
  await screenshot(es, "phone-spanish-first-run");
  const worded = wordedTexts(hinted);
  const english = worded.filter((t) => t.text === t.source);
  check(worded.length > 0 && english.length === 0,
        `no English on a Spanish first run's screen (${worded.length} texts; English: ` +
          `${JSON.stringify(english.map((t) => t.text))})`);
  const canVibrate = await es.evaluate(() => typeof navigator.vibrate === "function");
  check(first.settings && first.settings.language === "es" && first.settings.reducedMotion === true &&
          first.settings.haptics === canVibrate,
        `a Spanish phone asking for less motion starts so (${JSON.stringify(first.settings)})`);
  // The settings file's language is the page's own too: English chosen in the game, the page
  // loads in English on the Spanish browser.
  const copied = await es.evaluate(() => Module.murkleSaved);
  await es.evaluate(() => {
    const path = "/murkle/settings.json";
    const settings = JSON.parse(Module.FS.readFile(path, { encoding: "utf8" }));
    settings.language = "en";
    Module.FS.writeFile(path, JSON.stringify(settings));
    Module.murklePersist();
  });
  await es.waitForFunction((n) => Module.murkleSaved > n, copied, { timeout: 10000 });
  await es.goto(url, { waitUntil: "domcontentloaded" });
  const chosenWords = await pageWords(es);
  check(chosenWords.lang === "en" && ["Loading…", "Starting…"].includes(chosenWords.status),
        `the page follows the language chosen in the game (${JSON.stringify(chosenWords)})`);
  await es.waitForFunction(() => window.Module && Module.murkleFirstFrameAt, null, { timeout: 60000 });
  await spanish.close();

  await page.waitForTimeout(500);
  check(errors.length === 0, `no page errors${errors.length ? ":\n  " + errors.join("\n  ") : ""}`);

  console.log(`figure: navigation to first main-scene frame ${firstFrame.frame.toFixed(0)} ms, ` +
              `of which the game's start ${(firstFrame.frame - firstFrame.start).toFixed(0)} ms ` +
              `(after reloading ${reloadFrame.frame.toFixed(0)} ms)`);
  console.log(`figure: main-scene frame interval median ${frames.median.toFixed(1)} ms, ` +
              `95th percentile ${frames.p95.toFixed(1)} ms; game work per frame ${frames.work.toFixed(1)} ms ` +
              `(longest frame since loading ${frames.worst.toFixed(0)} ms)`);
} catch (e) {
  check(false, e.message);
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.log(`browser test: ${failures.length} check(s) failed`);
  process.exit(1);
}
console.log("browser test: passed");

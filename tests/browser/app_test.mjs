// The browser build as an app that keeps the save, on a phone-sized touch screen in Debian's
// chromium: the manifest and the service worker, a failed read of the browser's storage at
// start (the save survives), two tabs (one plays), export and import by the settings panel (a
// damaged file refused), a hidden page silent, a page shown after hours away offering the
// income, the screen kept on through a minigame run, a start with no network, a failed copy to
// the storage, a notch, a phone held sideways and the loading screen.
//
//   node tests/browser/app_test.mjs [DIST] [SAVE_TOOL] [--shots DIR]
//
// The storage faults are the browser's own: the page's first indexedDB.open fails, as it does
// when the storage is locked or broken (an init script makes that one call report an error),
// and later one copy into it has its transaction aborted.
import { chromium } from "playwright-core";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { writeFile } from "node:fs/promises";
import { join } from "node:path";
import { BrowserArgs, capture, decodePng, findChromium, Phone as Screen, regionStats, serve,
         testArguments } from "./support.mjs";

const { dist, saveTool, shots } = testArguments();
const Phone = { ...Screen, acceptDownloads: true };

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}

const work = mkdtempSync(join(tmpdir(), "murkle-app-"));
function tool(...a) {
  const r = spawnSync(saveTool, a, { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`${saveTool} ${a.join(" ")}: ${r.stderr || r.error}`);
  return r.stdout;
}
// A returning player's save past the tutorial, as of now, with these souls.
function saveWith(souls) {
  const save = join(work, `souls-${souls}.sav`), json = join(work, "save.json");
  tool("new", save);
  const record = JSON.parse(tool("dump", save));
  record.tutorialStage = 6;
  record.currencySouls = souls;
  writeFileSync(json, JSON.stringify(record));
  tool("write", json, save);
  return save;
}

const liveState = (page) =>
  page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._murkle_live_state())));
async function waitFor(page, what, test, seconds = 15) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const state = await liveState(page).catch(() => null);
    if (state && test(state)) return state;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(100);
  }
}
// A finger on a named control of the game, where it is drawn.
async function tapControl(page, name) {
  const text = await page.evaluate(
    (n) => Module.ccall("murkle_point_of", "string", ["string"], [n]), name);
  if (!text) throw new Error(`${name} is not on the screen`);
  const [x, y] = text.split(" ").map(Number);
  await page.touchscreen.tap(x, y);
}
// A finger on an element of the page itself (the storage and tab cards).
async function tapElement(page, selector) {
  const box = await page.locator(selector).boundingBox();
  if (!box) throw new Error(`${selector} is not on the page`);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}
async function pointOnPage(page, name) {
  const text = await page.evaluate(
    (n) => Module.ccall("murkle_point_of", "string", ["string"], [n]), name);
  const [x, y] = text.split(" ").map(Number);
  return { x, y };
}
const frameCount = (page) =>
  page.evaluate(() => Number(Module.UTF8ToString(Module._murkle_frame_times()).split(" ")[2]));
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true,
                                                         get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}
async function screenshot(page, name) {
  if (shots) await writeFile(join(shots, `${name}.png`), await capture(page));
}
const started = (page) => page.evaluate(() => !!(window.Module && Module.murkleFirstFrameAt));
async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.murkleFirstFrameAt, null,
                             { timeout: 60000 });
}
const savedCopies = (page) => page.evaluate(() => Module.murkleSaved);
const storedSave = (page) =>
  page.evaluate(() => Array.from(Module.FS.readFile("/murkle/murkleData.sav")));
const cardText = (page) =>
  page.evaluate(() => (document.getElementById("murkleCardText") || {}).textContent || "");

// Every page's clock can be moved on: Date.now (what the game's clock reads) plus a shift.
const ClockShift = () => {
  const realNow = Date.now.bind(Date);
  let shift = 0;
  Date.now = () => realNow() + shift;
  window.murkleShiftClock = (hours) => { shift += hours * 3600e3; };
};
// The page's first indexedDB.open reports an error.
const FailFirstStorageOpen = () => {
  const realOpen = indexedDB.open.bind(indexedDB);
  let failed = false;
  indexedDB.open = function (...a) {
    if (failed) return realOpen(...a);
    failed = true;
    const request = { error: new DOMException("injected storage fault", "UnknownError") };
    setTimeout(() => request.onerror && request.onerror.call(request, { preventDefault() {} }), 0);
    return request;
  };
};

const { server, url } = await serve(dist);
const browser = await chromium.launch({ executablePath: findChromium(), args: BrowserArgs });
try {
  const context = await browser.newContext(Phone);
  await context.addInitScript(ClockShift);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(`page error: ${e.message}`));

  // The manifest, its icons and the service worker.
  await open(page, url);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector("link[rel=manifest]");
    return (await fetch(link.href)).json();
  });
  const sizes = [];
  for (const icon of manifest.icons || []) {
    const png = decodePng(Buffer.from(await page.evaluate(async (src) =>
      Array.from(new Uint8Array(await (await fetch(src)).arrayBuffer())), icon.src)));
    if (icon.sizes === `${png.width}x${png.height}`) sizes.push(png.width);
  }
  check(sizes.includes(192) && sizes.includes(512),
        `the manifest lists 192 and 512 px icons of those sizes (${sizes.join(", ")})`);
  check(["fullscreen", "standalone"].includes(manifest.display) &&
        manifest.orientation === "portrait" && !!manifest.theme_color && !!manifest.short_name,
        `the manifest: display ${manifest.display}, ${manifest.orientation}, ${manifest.theme_color}`);
  const worker = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    return registration.active ? registration.active.scriptURL : "";
  });
  check(worker.endsWith("/sw.js"), `a service worker is registered (${worker})`);

  // A returning player's save, planted in the page's storage.
  const planted = readFileSync(saveWith(4321));
  const copies = await savedCopies(page);
  await page.evaluate((b) => {
    Module.FS.writeFile("/murkle/murkleData.sav", new Uint8Array(b));
    Module.murklePersist();
  }, Array.from(planted));
  await page.waitForFunction((n) => Module.murkleSaved > n, copies, { timeout: 10000 });
  // The first run still playing here would save itself over the plant when the page goes.
  await page.evaluate(() => { Module.murklePersist = () => {}; });
  await page.close();

  // One failed read of the storage at start: the card with Retry, nothing played or written;
  // Retry reads it and the save is the one played.
  const faulty = await context.newPage();
  await faulty.addInitScript(FailFirstStorageOpen);
  await faulty.goto(url);
  await faulty.waitForSelector("#murkleRetry", { timeout: 30000 });
  check((await cardText(faulty)) ===
        "Your saved game could not be read from this browser's storage.",
        `a failed read says so with Retry ("${await cardText(faulty)}")`);
  await faulty.waitForTimeout(2000);
  await screenshot(faulty, "app-storage-failed");
  check(!(await started(faulty)) && (await savedCopies(faulty)) === 0,
        "nothing plays and nothing is written while the save cannot be read");
  await tapElement(faulty, "#murkleRetry");
  await faulty.waitForFunction(() => Module.murkleFirstFrameAt, null, { timeout: 60000 });
  const retried = await waitFor(faulty, "the returning game", (s) => s.state && s.scene === "MainPetScene");
  check(retried.state.currencySouls === 4321, `Retry plays the save as it was (${retried.state.currencySouls} souls)`);

  // A second tab: it says so, neither plays nor saves; the first saves on hide. With the first
  // closed, reloading the second plays.
  const second = await context.newPage();
  await second.goto(url);
  await second.waitForSelector("#murkleCard", { timeout: 30000 });
  check((await cardText(second)) === "Murkle is open in another tab.",
        `a second tab says the game is open in another ("${await cardText(second)}")`);
  await screenshot(second, "app-second-tab");
  const firstCopies = await savedCopies(faulty);
  await setHidden(faulty, true);
  await setHidden(second, true);
  await faulty.waitForFunction((n) => Module.murkleSaved > n, firstCopies, { timeout: 10000 });
  await second.waitForTimeout(1000);
  check(!(await started(second)) && (await savedCopies(second)) === 0,
        "of two tabs only the one that plays saves on hide");
  await faulty.close();
  await setHidden(second, false);
  await second.waitForFunction(() => Module.murkleFirstFrameAt, null, { timeout: 60000 });
  const takenOver = await waitFor(second, "the game in the second tab", (s) => s.state && s.scene === "MainPetScene");
  check(takenOver.state.currencySouls === 4321,
        `once the first tab closed, the second plays (${takenOver.state.currencySouls} souls)`);
  await open(second, url);
  const reloadedTab = await waitFor(second, "the game reloaded", (s) => s.state && s.scene === "MainPetScene");
  check(reloadedTab.state.currencySouls === 4321, "and reloading it plays at once (its own lock is no other tab)");
  const game = second;
  await waitFor(game, "the main screen", (s) => s.interfaceState === "MAIN", 30);
  await game.waitForTimeout(1500);

  // Sound: the first touch lets it play; a hidden page is silent.
  await tapControl(game, "Head");
  await game.waitForTimeout(500);
  const playing = await game.evaluate(() => Module.SDL2 && Module.SDL2.audioContext &&
                                             Module.SDL2.audioContext.state);
  await setHidden(game, true);
  await game.waitForTimeout(300);
  const hiddenSound = await game.evaluate(() => Module.SDL2 && Module.SDL2.audioContext &&
                                                 Module.SDL2.audioContext.state);
  check(playing === "running" && hiddenSound === "suspended",
        `sound plays after the first touch (${playing}) and is silent while hidden (${hiddenSound})`);

  // Ten hours hidden: shown again, the income screen offers the time away.
  const before = (await liveState(game)).state;
  await game.evaluate(() => window.murkleShiftClock(10));
  await setHidden(game, false);
  await waitFor(game, "the income screen", (s) => s.interfaceState === "N_IDLE", 10);
  await game.waitForTimeout(2500);
  await screenshot(game, "app-time-away");
  await tapControl(game, "Collect");
  const paid = await waitFor(game, "the income paid",
                             (s) => s.interfaceState === "MAIN" && s.state.currencySouls > before.currencySouls, 10);
  check(paid.state.currencyGems === before.currencyGems + 2,
        `shown after ten hours away, the income is offered and paid (${before.currencySouls} to ` +
        `${paid.state.currencySouls} souls, ${before.currencyGems} to ${paid.state.currencyGems} gems)`);

  // Export from the settings panel: a download the save tool reads.
  await game.waitForTimeout(1500);
  await tapControl(game, "Settings");
  await game.waitForTimeout(800);
  const downloading = game.waitForEvent("download");
  await tapControl(game, "ExportSave");
  const download = await downloading;
  const exported = join(work, "exported.sav");
  await download.saveAs(exported);
  const dumped = JSON.parse(tool("dump", exported));
  check(download.suggestedFilename() === "murkleData.sav" &&
        dumped.currencySouls === paid.state.currencySouls,
        `ExportSave downloads ${download.suggestedFilename()}, which the save tool reads ` +
        `(${dumped.currencySouls} souls)`);
  await screenshot(game, "app-settings");

  // Import: a damaged file is refused and changes nothing; another save replaces the game and
  // survives a reload.
  const damaged = join(work, "damaged.sav");
  writeFileSync(damaged, readFileSync(exported).subarray(0, 900));
  await game.waitForTimeout(1500);  // the save after the collect has been written
  const stored = await storedSave(game);
  let choosing = game.waitForEvent("filechooser");
  await tapControl(game, "ImportSave");
  await (await choosing).setFiles(damaged);
  await game.waitForTimeout(1500);
  const refused = await liveState(game);
  check(refused.state.currencySouls === paid.state.currencySouls &&
        JSON.stringify(await storedSave(game)) === JSON.stringify(stored),
        "a damaged import changes neither the game nor the stored save");
  choosing = game.waitForEvent("filechooser");
  await tapControl(game, "ImportSave");
  await (await choosing).setFiles(saveWith(777));
  await waitFor(game, "the imported game", (s) => s.state && s.state.currencySouls === 777, 10);
  const importCopies = await savedCopies(game);
  await game.waitForFunction((n) => Module.murkleSaved >= n, importCopies, { timeout: 10000 });
  await open(game, url);
  const reloaded = await waitFor(game, "the game after reloading", (s) => s.state && s.scene === "MainPetScene");
  check(reloaded.state.currencySouls === 777, `the imported save survives a reload (${reloaded.state.currencySouls})`);

  // The screen stays on through a minigame run, and is let go at its pause.
  await waitFor(game, "the main screen", (s) => s.interfaceState === "MAIN", 30);
  await game.waitForTimeout(1500);
  await tapControl(game, "Reap");
  await waitFor(game, "the reap menu", (s) => s.interfaceState === "REAP", 5);
  await game.waitForTimeout(800);
  await tapControl(game, "Dodge");
  await game.waitForTimeout(1500);
  await tapControl(game, "Play");
  await waitFor(game, "the dodge", (s) => s.scene === "DodgeTrackMinigame", 20);
  await game.waitForTimeout(2500);
  const runAwake = await game.evaluate(() => Module.murkleAwake === true);
  await tapControl(game, "Pause");
  await waitFor(game, "the pause", (s) => s.minigame && s.minigame.paused, 5);
  await game.waitForTimeout(1500);
  const pausedAwake = await game.evaluate(() => Module.murkleAwake);
  check(runAwake && pausedAwake === false,
        `the screen is kept on through a run (${runAwake}) and let go at its pause (${pausedAwake})`);

  // With no network the game still starts, from the service worker's copy.
  await context.setOffline(true);
  await open(game, url);
  const offline = await waitFor(game, "the game offline", (s) => s.state && s.scene === "MainPetScene");
  check(offline.state.currencySouls === 777, "with no network the game starts and plays the save");
  await context.setOffline(false);

  // A copy to the storage that fails (its transaction is aborted, as when the storage is full):
  // the player is told, and it is tried again until it is kept.
  await game.evaluate(() => {
    const realTransaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (...a) {
      const transaction = realTransaction.apply(this, a);
      if (a[1] === "readwrite") {
        IDBDatabase.prototype.transaction = realTransaction;  // this once
        setTimeout(() => transaction.abort(), 0);
      }
      return transaction;
    };
  });
  const copiesBefore = await savedCopies(game);
  await setHidden(game, true);
  await game.waitForFunction(() => Module.murkleSaveFailures > 0, null, { timeout: 15000 });
  const toast = await game.evaluate(() => {
    const t = document.getElementById("murkleToast");
    return t && t.style.display !== "none" ? t.textContent : "";
  });
  await setHidden(game, false);
  await game.waitForFunction((n) => Module.murkleSaved > n, copiesBefore, { timeout: 20000 });
  check(toast === "Progress could not be saved. Trying again later.",
        `a failed copy to storage is told ("${toast}") and tried again until it is kept`);

  // A notch and a home bar (insets as a phone's browser reports them): the scenery is drawn
  // under them, the controls move inside.
  await waitFor(game, "the main screen", (s) => s.interfaceState === "MAIN", 30);
  await game.waitForTimeout(1500);
  const gearBefore = await pointOnPage(game, "Settings");
  await game.evaluate(() => { Module.murkleInsets = [0, 47, 0, 34]; Module.murkleApplyInsets(); });
  await game.waitForTimeout(1500);
  const gearAfter = await pointOnPage(game, "Settings");
  const notch = decodePng(await game.screenshot({ scale: "css" }));
  if (shots) writeFileSync(join(shots, "app-notch.png"), await game.screenshot({ scale: "css" }));
  const topRows = regionStats(notch, 0, 0, notch.width, 6);
  check(Math.abs(gearAfter.y - gearBefore.y - 47) < 3 && topRows.lit > 0.9,
        `with a notch the controls move inside (the gear ${gearBefore.y.toFixed(0)} to ` +
        `${gearAfter.y.toFixed(0)}) and the scenery is drawn under it (${(topRows.lit * 100).toFixed(0)}% lit)`);

  // Sideways: the card asks for the phone upright and the game waits; upright it goes on.
  await game.setViewportSize({ width: 844, height: 390 });
  await game.waitForTimeout(1000);
  const framesTurned = await frameCount(game);
  await game.waitForTimeout(1500);
  const turnedStill = (await frameCount(game)) === framesTurned;
  const cardShown = await game.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");
  await screenshot(game, "app-landscape");
  await game.setViewportSize(Phone.viewport);
  await game.waitForTimeout(1500);
  const goesOn = (await frameCount(game)) > framesTurned;
  check(cardShown && turnedStill && goesOn,
        `sideways the card shows (${cardShown}) and the game waits (${turnedStill}); upright it goes on (${goesOn})`);

  check(errors.length === 0, `no page errors${errors.length ? ":\n  " + errors.join("\n  ") : ""}`);
  // The loading screen, held while the game downloads (no service worker in this context).
  const slow = await browser.newContext({ ...Phone, serviceWorkers: "block" });
  const loading = await slow.newPage();
  await loading.route("**/murkle.wasm", async (route) => {
    await new Promise((done) => setTimeout(done, 2500));
    await route.continue();
  });
  await loading.goto(url);
  await loading.waitForTimeout(1200);
  const loadingShot = decodePng(await loading.screenshot({ scale: "css" }));
  if (shots) writeFileSync(join(shots, "app-loading.png"), await loading.screenshot({ scale: "css" }));
  const pet = regionStats(loadingShot, 120, 250, 270, 420);
  check(pet.colours > 100, `the loading screen shows the pet (${pet.colours} colours)`);
  await slow.close();
} catch (e) {
  check(false, e.message);
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
if (failures.length) {
  console.log(`app test: ${failures.length} check(s) failed`);
  process.exit(1);
}
console.log("app test: passed");

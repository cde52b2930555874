// The page's side of the game: the data folder /murkle lives in the browser's storage
// (IndexedDB). It is read in before the game starts, and every finished save is copied back.
// The save is never put at risk by the storage: nothing is copied back until a read succeeded
// (or found nothing), a failed read stops the start with Retry (starting afresh takes a second,
// explicit choice), and a failed copy is told and tried again. One tab plays at a time.
// The page's texts are in index.html's table of words, in the player's language.
var MurkleText = {};
["readFailed", "saveFailed", "otherTab", "otherTabHint", "freshAsk"].forEach(function (key) {
  Object.defineProperty(MurkleText, key, { get: function () { return murkleSay(key); } });
});

// The language of the settings file in the data folder (once storage was read) becomes the
// page's; with no file yet, the browser's stays.
function murkleFollowSettings() {
  var code = null;
  try {
    if (FS.analyzePath("/murkle/settings.json").exists)
      code = JSON.parse(FS.readFile("/murkle/settings.json", { encoding: "utf8" })).language || null;
  } catch (e) {
    code = null;  // a damaged file: the game starts from the browser's language, and so does the page
  }
  murkleUseLanguage(code);
}

// A card over the page (the loading screen's colours) with a message and buttons; replaces any
// card shown before. buttons: [[label, name, action], ...].
function murkleCard(text, hint, buttons) {
  var old = document.getElementById("murkleCard");
  if (old) old.remove();
  var card = document.createElement("div");
  card.id = "murkleCard";
  card.setAttribute("role", "alertdialog");
  card.style.cssText = "position:fixed;inset:0;z-index:20;display:flex;flex-direction:column;" +
    "align-items:center;justify-content:center;gap:22px;padding:32px;box-sizing:border-box;" +
    "background:#05050a;color:#d8d0f0;font:600 21px/1.35 system-ui,sans-serif;text-align:center";
  var line = document.createElement("div");
  line.id = "murkleCardText";
  line.textContent = text;
  card.appendChild(line);
  if (hint) {
    var small = document.createElement("div");
    small.textContent = hint;
    small.style.cssText = "font-weight:400;font-size:16px;color:#9a90b8";
    card.appendChild(small);
  }
  (buttons || []).forEach(function (b) {
    var button = document.createElement("button");
    button.textContent = b[0];
    button.id = b[1];
    button.style.cssText = "min-width:220px;min-height:56px;border:0;border-radius:28px;" +
      "font:600 19px system-ui,sans-serif;color:#fff;background:" +
      (b[1] === "murkleRetry" || b[1] === "murkleFreshYes" ? "#8f6bff" : "#2b2540");
    button.addEventListener("click", function () { b[2](); });
    card.appendChild(button);
  });
  document.body.appendChild(card);
}
function murkleCardGone() {
  var old = document.getElementById("murkleCard");
  if (old) old.remove();
}

// A short notice at the foot of the screen that goes after a few seconds.
function murkleToast(text) {
  var toast = document.getElementById("murkleToast");
  if (!toast) {
    toast = document.createElement("div");
    toast.id = "murkleToast";
    toast.setAttribute("role", "status");
    toast.style.cssText = "position:fixed;z-index:15;left:50%;transform:translateX(-50%);" +
      "bottom:calc(env(safe-area-inset-bottom) + 96px);max-width:86%;padding:14px 20px;" +
      "border-radius:18px;background:rgba(20,16,34,.92);color:#ffd99a;" +
      "font:600 16px/1.3 system-ui,sans-serif;text-align:center;pointer-events:none";
    document.body.appendChild(toast);
  }
  toast.textContent = text;
  toast.style.display = "block";
  clearTimeout(murkleToast.timer);
  murkleToast.timer = setTimeout(function () { toast.style.display = "none"; }, 5000);
}

// One tab of the game plays: the browser's lock, held for the page's life, or where there is
// none a heartbeat in localStorage. onMine runs when this tab may play, onTaken when another
// has. A lock held elsewhere may be this tab's own page on its way out (a reload), so the tab
// waits for it, says after a second that another tab has the game, and plays once it is free.
function murkleClaimTab(onMine, onTaken) {
  var forever = function () { return new Promise(function () {}); };  // kept until the page goes
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request("murkle-save", { ifAvailable: true }, function (lock) {
      if (lock) { onMine(); return forever(); }
      var told = setTimeout(onTaken, 1000);
      navigator.locks.request("murkle-save", function () {
        clearTimeout(told);
        onMine();
        return forever();
      });
    }).catch(function () { onMine(); });
    return;
  }
  var key = "murkle-tab", me = String(Math.random()).slice(2), beat = 1000;
  try {
    var held = JSON.parse(localStorage.getItem(key) || "null");
    if (held && held.id !== me && Date.now() - held.at < 4 * beat) { onTaken(); return; }
    var mark = function () { localStorage.setItem(key, JSON.stringify({ id: me, at: Date.now() })); };
    mark();
    setInterval(mark, beat);
    window.addEventListener("pagehide", function () {
      var now = JSON.parse(localStorage.getItem(key) || "null");
      if (now && now.id === me) localStorage.removeItem(key);
    });
  } catch (e) {
    // No storage to share: nothing to coordinate with.
  }
  onMine();
}

var murkleStorageRead = false;  // copies to storage wait for this

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  FS.mkdir("/murkle");
  FS.mount(IDBFS, {}, "/murkle");
  addRunDependency("murkle-data");
  var started = false;
  function start() {
    if (started) return;
    started = true;
    murkleStorageRead = true;
    murkleFollowSettings();
    murkleCardGone();
    removeRunDependency("murkle-data");
  }
  function read() {
    FS.syncfs(true, function (error) {
      if (!error) { start(); return; }
      err("Murkle: could not read the saved game from the browser's storage: " + error);
      failedCard();
    });
  }
  function failedCard() {
    murkleCard(MurkleText.readFailed, "", [
      [murkleSay("retry"), "murkleRetry", function () { murkleCard(murkleSay("loading"), "", []); read(); }],
      [murkleSay("afresh"), "murkleFresh", askFresh]]);
  }
  // The second, explicit choice: the folder in memory is emptied and the new game's first
  // save replaces what the storage holds.
  function askFresh() {
    murkleCard(MurkleText.freshAsk, "", [
      [murkleSay("newGame"), "murkleFreshYes", function () {
        FS.readdir("/murkle").forEach(function (name) {
          if (name !== "." && name !== "..") murkleRemoveTree("/murkle/" + name);
        });
        start();
      }],
      [murkleSay("back"), "murkleFreshNo", failedCard]]);
  }
  murkleClaimTab(function () {
    Module["murkleOtherTab"] = false;
    murkleCardGone();
    read();
  }, function () {
    Module["murkleOtherTab"] = true;
    murkleCard(MurkleText.otherTab, MurkleText.otherTabHint, []);
  });
});

function murkleRemoveTree(path) {
  if (FS.isDir(FS.stat(path).mode)) {
    FS.readdir(path).forEach(function (name) {
      if (name !== "." && name !== "..") murkleRemoveTree(path + "/" + name);
    });
    FS.rmdir(path);
  } else {
    FS.unlink(path);
  }
}

// Copies the data folder to storage; a save made while a copy runs is copied right after it, so
// one copy at a time. A failed copy is told and tried again a few seconds later; so is one that
// never reports back (an aborted storage transaction does not), after a time limit. murkleSaved
// counts the copies finished, for the page's tests. After the first, the page asks the browser
// to keep its storage (not to clear it when space runs short).
(function () {
  var running = false, again = false, retry = 0, asked = false, copy = 0;
  var RetrySeconds = 5, LimitSeconds = 8;
  Module["murkleSaved"] = 0;
  Module["murkleSaveFailures"] = 0;
  Module["murklePersist"] = function () {
    if (!murkleStorageRead) return;  // never over a save that could not be read
    if (running) { again = true; return; }
    running = true;
    var mine = ++copy;
    var finished = function (error) {
      if (mine !== copy || !running) return;  // an answer after the time limit
      running = false;
      clearTimeout(limit);
      if (error) {
        err("Murkle: could not keep the saved game in the browser's storage: " + error);
        Module["murkleSaveFailures"]++;
        murkleToast(MurkleText.saveFailed);
        clearTimeout(retry);
        retry = setTimeout(Module["murklePersist"], RetrySeconds * 1000);
      } else {
        Module["murkleSaved"]++;
        murkleFollowSettings();  // the player may have chosen another language
        if (!asked && navigator.storage && navigator.storage.persist) {
          asked = true;
          navigator.storage.persist().then(function (kept) {
            Module["murklePersisted"] = kept;
          }, function () {});
        }
      }
      if (again) { again = false; Module["murklePersist"](); }
    };
    var limit = setTimeout(function () {
      finished(new Error("the storage did not answer within " + LimitSeconds + " s"));
    }, LimitSeconds * 1000);
    FS.syncfs(false, finished);
  };
})();

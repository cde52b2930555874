// The page's side of the game: the data folder /murkle lives in the browser's storage
// (IndexedDB). It is read in before the game starts, and every finished save is copied back.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  FS.mkdir("/murkle");
  FS.mount(IDBFS, {}, "/murkle");
  addRunDependency("murkle-data");
  FS.syncfs(true, function (error) {
    if (error) err("Murkle: could not read the saved game from the browser's storage: " + error);
    removeRunDependency("murkle-data");
  });
});

// Copies the data folder to storage; a save made while a copy runs is copied right after it.
// murkleSaved counts the copies finished, for the page's tests.
(function () {
  var running = false, again = false;
  Module["murkleSaved"] = 0;
  Module["murklePersist"] = function () {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) err("Murkle: could not keep the saved game in the browser's storage: " + error);
      else Module["murkleSaved"]++;
      if (again) { again = false; Module["murklePersist"](); }
    });
  };
})();

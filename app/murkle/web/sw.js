// Keeps the game's files so it starts without a network. The cache is named by the bundle's
// version (a digest of its files, written in at build time), so a new bundle is a new worker:
// it fetches the new files while the game plays on the old ones and takes over at the next
// start, when no page of the old one is open.
var Version = "@MURKLE_BUNDLE_VERSION@";
var Cache = "murkle-" + Version;
var Files = ["./", "index.html", "murkle.js", "murkle.wasm", "murkle.data",
             "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(Cache).then(function (cache) {
    return cache.addAll(Files.map(function (f) { return new Request(f, { cache: "reload" }); }));
  }));
});

// The old versions' files go once this one is in charge.
self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf("murkle-") === 0 && n !== Cache;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The bundle's files from the cache, anything else from the network. A page opened at the
// folder gets the cached index.html.
self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(Cache).then(function (cache) {
    var key = request.mode === "navigate" ? "index.html" : request;
    return cache.match(key, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});

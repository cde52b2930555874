# cmake -DDIST=folder -DTEMPLATE=sw.js -P web_stamp.cmake: writes DIST/sw.js with the bundle's
# version, a digest of every file the service worker keeps, so any change makes a new worker.
set(digest "")
foreach(f index.html murkle.js murkle.wasm murkle.data manifest.webmanifest icon-192.png icon-512.png)
  file(SHA256 "${DIST}/${f}" one)
  string(APPEND digest "${one}")
endforeach()
string(SHA256 digest "${digest}")
string(SUBSTRING "${digest}" 0 16 MURKLE_BUNDLE_VERSION)
configure_file("${TEMPLATE}" "${DIST}/sw.js" @ONLY)

# The browser build (the web preset, emscripten): link settings for the game's page and for the
# unit tests that run under node.

# emscripten's JavaScript helpers that SDL2 built from source calls but does not ask for
# itself. The list goes through a file: its quotes and dollars do not survive the shell.
set(MURKLE_WEB_FUNCS "${CMAKE_BINARY_DIR}/web_library_funcs.txt")
file(WRITE "${MURKLE_WEB_FUNCS}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

set(MURKLE_WEB_FONTS /usr/share/fonts/truetype/dejavu)
# The page carries the two interface fonts cut down to the characters the game's texts use:
# printable ASCII, all of Latin-1 (the accented letters and ¡ ¿ of the translations), the
# typographer's dashes, quotes, bullet and ellipsis, a few signs and arrows, and the
# replacement character. Without pyftsubset (Debian's fonttools) the whole fonts go in.
set(MURKLE_WEB_GLYPHS
  "U+0020-007E,U+00A0-00FF,U+0152-0153,U+2013-2014,U+2018-201E,U+2022,U+2026,U+2030,U+2039-203A,U+20AC,U+2122,U+2190-2193,U+FFFD")
find_program(MURKLE_PYFTSUBSET pyftsubset)

# murkle_web_page(<target>): the game as build/web/dist/{index.html, murkle.js, murkle.wasm,
# murkle.data}. The data file holds the interface font, at the path the desktop reads it from.
function(murkle_web_page target)
  set(page "${CMAKE_CURRENT_SOURCE_DIR}/web")
  set(dist "${PROJECT_SOURCE_DIR}/build/web/dist")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${dist}")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${MURKLE_WEB_FUNCS}
    "-sEXPORTED_FUNCTIONS=_main,_murkle_live_state,_murkle_point_of,_murkle_frame_times,_murkle_presses,_murkle_file_given,_murkle_page_turned,_murkle_safe_insets,_murkle_back_key"
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS
    "SHELL:--pre-js ${page}/pre.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${page}/pre.js")
  # The fonts, at the paths the desktop reads them from.
  set(fonts "")
  foreach(font DejaVuSans DejaVuSans-Bold)
    set(from "${MURKLE_WEB_FONTS}/${font}.ttf")
    if(MURKLE_PYFTSUBSET)
      set(cut "${CMAKE_BINARY_DIR}/fonts/${font}.ttf")
      add_custom_command(OUTPUT "${cut}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/fonts"
        COMMAND "${MURKLE_PYFTSUBSET}" "${from}" "--unicodes=${MURKLE_WEB_GLYPHS}" --legacy-kern
                --layout-features=kern --no-hinting "--output-file=${cut}"
        DEPENDS "${from}" VERBATIM)
      list(APPEND fonts "${cut}")
      set(from "${cut}")
    endif()
    target_link_options(${target} PRIVATE
      "SHELL:--preload-file ${from}@${MURKLE_WEB_FONTS}/${font}.ttf")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${from}")
  endforeach()
  if(fonts)
    add_custom_target(${target}_fonts DEPENDS ${fonts})
    add_dependencies(${target} ${target}_fonts)
  endif()
  add_custom_command(OUTPUT "${dist}/index.html"
    COMMAND "${CMAKE_COMMAND}" -E copy "${page}/index.html" "${dist}/index.html"
    DEPENDS "${page}/index.html" VERBATIM)
  add_custom_target(${target}_page ALL DEPENDS "${dist}/index.html")
  add_dependencies(${target} ${target}_page)

  # An app on the home screen: its manifest, its icons painted by the game's painter (under
  # node), and the service worker stamped with the bundle's version once everything is built.
  add_custom_command(OUTPUT "${dist}/manifest.webmanifest"
    COMMAND "${CMAKE_COMMAND}" -E copy "${page}/manifest.webmanifest" "${dist}/manifest.webmanifest"
    DEPENDS "${page}/manifest.webmanifest" VERBATIM)
  add_custom_command(OUTPUT "${dist}/icon-192.png" "${dist}/icon-512.png"
    COMMAND murkle-icons "${dist}"  # under node, the cross-compiling emulator
    DEPENDS murkle-icons VERBATIM)
  add_custom_command(OUTPUT "${dist}/sw.js"
    COMMAND "${CMAKE_COMMAND}" -DDIST=${dist} -DTEMPLATE=${page}/sw.js
            -P "${PROJECT_SOURCE_DIR}/cmake/web_stamp.cmake"
    DEPENDS ${target} "${page}/sw.js" "${PROJECT_SOURCE_DIR}/cmake/web_stamp.cmake"
            "${dist}/index.html" "${dist}/manifest.webmanifest" "${dist}/icon-192.png"
            "${dist}/icon-512.png" "$<TARGET_FILE:${target}>"
    VERBATIM)
  add_custom_target(${target}_app ALL DEPENDS "${dist}/sw.js")
endfunction()

# Unit tests run under node with the real file system, so they read the fixtures in place.
function(murkle_web_test_options target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
endfunction()

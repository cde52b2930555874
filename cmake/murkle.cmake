# Shared build helpers: one static library per engine module and per game subsystem.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

set(MURKLE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
# The presets the tests build turn warnings into errors, so a new warning stops the build.
option(MURKLE_WERROR "Treat warnings as errors" OFF)
if(MURKLE_WERROR)
  list(APPEND MURKLE_WARNINGS -Werror)
endif()

# murkle_library(<target> SOURCES ... [DEPS ...])
# The include root is the repository root, so every include names its folder:
# #include "engine/core/core.h".
function(murkle_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${MURKLE_WARNINGS})
  if(ARG_DEPS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web.cmake)
endif()

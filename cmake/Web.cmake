# The web build (DELVO_TARGET=web, configured through emcmake): Emscripten's
# SDL 1.2 emulation, libmikmod built for it by scripts/web_mikmod.sh into the
# build folder, and the page in <build>/page: delvo.js, delvo.wasm, delvo.data
# (the run folder's data/ and player/), index.html and the manifest from web/,
# the touch controls and icons as PNG and the service worker (web/page_files.py).

set(DELVO_WEB_MIKMOD ${CMAKE_BINARY_DIR}/mikmod CACHE PATH
    "libmikmod built for the web (sh scripts/web_mikmod.sh BUILD_FOLDER)")
if(NOT EXISTS ${DELVO_WEB_MIKMOD}/lib/libmikmod.a)
  message(FATAL_ERROR "No libmikmod for the web in ${DELVO_WEB_MIKMOD}: run scripts/web_mikmod.sh")
endif()

# The pictures and the sound are made on the build machine and packed into the page.
if(NOT DELVO_HOST_ARTGEN OR NOT DELVO_HOST_SOUNDGEN OR NOT DELVO_HOST_REPLAYGEN)
  message(FATAL_ERROR "The web build needs DELVO_HOST_ARTGEN, DELVO_HOST_SOUNDGEN and "
                      "DELVO_HOST_REPLAYGEN (a desktop build's generators; scripts/web.sh makes them)")
endif()

# The same names the native builds get from pkg-config.
add_library(PkgConfig::SDL INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${EMSCRIPTEN_SYSROOT}/include/SDL"
  INTERFACE_COMPILE_OPTIONS "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/web/sdl_web.h>")
add_library(PkgConfig::MIKMOD STATIC IMPORTED)
set_target_properties(PkgConfig::MIKMOD PROPERTIES
  IMPORTED_LOCATION ${DELVO_WEB_MIKMOD}/lib/libmikmod.a
  INTERFACE_INCLUDE_DIRECTORIES ${DELVO_WEB_MIKMOD}/include)

# A _web.cpp file takes the place of its _desktop.cpp or _native.cpp twin;
# where there is none, the desktop form serves.
function(delvo_web_sources list)
  set(sources ${${list}})
  list(FILTER sources EXCLUDE REGEX "_gp2x\\.cpp$")
  foreach(source ${sources})
    if(source MATCHES "_web\\.cpp$")
      string(REGEX REPLACE "_web\\.cpp$" "_desktop.cpp" twin ${source})
      string(REGEX REPLACE "_web\\.cpp$" "_native.cpp" native ${source})
      list(REMOVE_ITEM sources ${twin} ${native})
    endif()
  endforeach()
  set(${list} ${sources} PARENT_SCOPE)
endfunction()

# The page: the game with its data packed beside it.
function(delvo_web_page target)
  set(page ${CMAKE_BINARY_DIR}/page)
  set(library ${CMAKE_SOURCE_DIR}/web/delvo_library.js)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${page} SUFFIX ".js"
    LINK_DEPENDS "${library};${DELVO_RUN_DIR}/data/delvo.ini;${DELVO_RUN_DIR}/data/demo.replay;${DELVO_RUN_DIR}/data/bmp/charabg.txt;${DELVO_RUN_DIR}/data/mod/mod.txt")
  target_link_options(${target} PRIVATE
    "SHELL:-s ASYNCIFY=1"
    "SHELL:-s ASYNCIFY_IMPORTS=['delvo_wait_refresh']"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s ENVIRONMENT=web"
    "SHELL:--js-library ${library}"
    -lidbfs.js
    # Pictures are decoded by the browser while the data loads.
    --use-preload-plugins
    "SHELL:--preload-file ${DELVO_RUN_DIR}/data@/data"
    "SHELL:--preload-file ${DELVO_RUN_DIR}/player@/player"
    # The rankings are the player's, kept in the browser, never shipped.
    "SHELL:--exclude-file *.scr" "SHELL:--exclude-file *.new" "SHELL:--exclude-file delvo*-*.replay"
    "SHELL:--exclude-file icon.bmp")
  # Every generated file must be in place before the data is packed (the
  # targets are defined later; CMake resolves them when it generates).
  add_dependencies(${target} run_data artgen sound_assets demo_replay)
  add_custom_command(OUTPUT ${page}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${page}/index.html
    DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html
    VERBATIM)
  add_custom_target(web_page ALL DEPENDS ${page}/index.html)
  # The pictures as PNG, the manifest and the service worker, whose cache is
  # named after every file of the page: made again after every build.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_target(web_offline ALL
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/page_files.py ${DELVO_RUN_DIR} ${CMAKE_SOURCE_DIR}/web ${page}
    VERBATIM)
  add_dependencies(web_offline ${target} web_page artgen)
endfunction()

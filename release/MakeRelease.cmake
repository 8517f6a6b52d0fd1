# Lays out the release folder OUT from the run folder RUN_DIR (the generated
# art and sound) and the shipped data DATA_DIR, with the game BINARY as
# BINARY_NAME, the files FILES beside it and the settings SETTINGS
# ("KEY=VALUE|...") changed in its settings file, then zips it into ZIP.
# Optional: LAUNCHER, a script put beside the folder and zipped with it;
# NOTICE, a text put at the top of the folder's readme.txt; COVER, a
# picture of the run folder copied in as cover.bmp.
# Run by the release targets: cmake -D... -P MakeRelease.cmake
foreach(need data/bmp/blockbg.txt data/bmp/engrave8.bmp data/mod/mod.txt data/wav/wav.txt player/player.txt
             data/demo.replay)
  if(NOT EXISTS ${RUN_DIR}/${need})
    message(FATAL_ERROR "${RUN_DIR}/${need} is missing: the generators did not run (a cross build "
      "needs DELVO_HOST_ARTGEN, DELVO_HOST_SOUNDGEN and DELVO_HOST_REPLAYGEN)")
  endif()
endforeach()

get_filename_component(parent ${OUT} DIRECTORY)
get_filename_component(folder ${OUT} NAME)
file(REMOVE_RECURSE ${OUT})
file(REMOVE ${ZIP})
file(GLOB old_launchers ${parent}/*.sh)
if(old_launchers)
  file(REMOVE ${old_launchers})
endif()
file(MAKE_DIRECTORY ${OUT}/data)
# The run folder's rankings and settings are the player's own: only what the
# generators made is taken from there, the shipped files from the source.
foreach(dir bmp mod wav)
  file(COPY ${RUN_DIR}/data/${dir} DESTINATION ${OUT}/data)
endforeach()
file(GLOB generated LIST_DIRECTORIES false ${RUN_DIR}/data/*)
list(FILTER generated EXCLUDE REGEX "/(delvo\\.ini|[^/]*\\.scr|[^/]*\\.new)$")
file(COPY ${generated} DESTINATION ${OUT}/data)
file(COPY ${RUN_DIR}/player DESTINATION ${OUT})
file(COPY ${DATA_DIR}/ DESTINATION ${OUT}/data)

get_filename_component(binary_file ${BINARY} NAME)
file(COPY ${BINARY} DESTINATION ${OUT})
if(NOT binary_file STREQUAL BINARY_NAME)
  file(RENAME ${OUT}/${binary_file} ${OUT}/${BINARY_NAME})
endif()
string(REPLACE "|" ";" FILES "${FILES}")
foreach(extra ${FILES})
  file(COPY ${extra} DESTINATION ${OUT})
endforeach()

if(NOTICE)
  file(READ ${NOTICE} notice)
  file(READ ${OUT}/readme.txt readme)
  file(WRITE ${OUT}/readme.txt "${notice}${readme}")
endif()
if(COVER)
  configure_file(${RUN_DIR}/${COVER} ${OUT}/cover.bmp COPYONLY)
endif()
set(items ${folder})
if(LAUNCHER)
  file(COPY ${LAUNCHER} DESTINATION ${parent})
  get_filename_component(launcher ${LAUNCHER} NAME)
  list(APPEND items ${launcher})
  # Libraries carried along for the device go here (none yet); the game
  # looks here first, and the launcher sets the library path to it.
  file(MAKE_DIRECTORY ${OUT}/libs)
endif()

string(REPLACE "|" ";" SETTINGS "${SETTINGS}")
if(SETTINGS)
  file(READ ${OUT}/data/delvo.ini ini)
  foreach(setting ${SETTINGS})
    string(REGEX MATCH "^([A-Z_]+)=(.*)$" pair "${setting}")
    set(key ${CMAKE_MATCH_1})
    set(value ${CMAKE_MATCH_2})
    if(NOT ini MATCHES "\n${key}[ \t][^\n]*\n")
      message(FATAL_ERROR "delvo.ini has no line for ${key}")
    endif()
    string(REGEX REPLACE "\n${key}[ \t][^\n]*\n" "\n${key} ${value}\n" ini "${ini}")
  endforeach()
  file(WRITE ${OUT}/data/delvo.ini "${ini}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${items}
                WORKING_DIRECTORY ${parent} RESULT_VARIABLE zipped)
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "could not write ${ZIP}")
endif()

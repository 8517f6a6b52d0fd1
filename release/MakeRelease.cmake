# Lays out the release folder OUT from the run folder RUN_DIR (the generated
# art and sound) and the shipped data DATA_DIR, with the game BINARY as
# BINARY_NAME, the files FILES beside it and the settings SETTINGS
# ("KEY=VALUE|...") changed in its settings file, then zips it into ZIP.
# Run by the release targets: cmake -D... -P MakeRelease.cmake
foreach(need data/bmp/blockbg.txt data/bmp/engrave8.bmp data/mod/mod.txt data/wav/wav.txt player/player.txt
             data/demo.replay)
  if(NOT EXISTS ${RUN_DIR}/${need})
    message(FATAL_ERROR "${RUN_DIR}/${need} is missing: the generators did not run (a cross build "
      "needs DELVO_HOST_ARTGEN, DELVO_HOST_SOUNDGEN and DELVO_HOST_REPLAYGEN)")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUT})
file(REMOVE ${ZIP})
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

get_filename_component(parent ${OUT} DIRECTORY)
get_filename_component(folder ${OUT} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${folder}
                WORKING_DIRECTORY ${parent} RESULT_VARIABLE zipped)
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "could not write ${ZIP}")
endif()

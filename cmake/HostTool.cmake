# delvo_host_tool(<target> <cache variable> <what is missing without it>)
#
# A generator that the build runs (the art, the sound, the demo replay). A
# native build runs the <target> it has just built; a cross build cannot run
# what it compiles and takes the one named by <cache variable>, built for the
# build machine (any desktop build of the game has one). Sets
# <target>_COMMAND, the command to run, empty when a cross build has none
# (with a warning), and <target>_TOOL, the target the outputs depend on.
function(delvo_host_tool target variable missing)
  if(CMAKE_CROSSCOMPILING)
    set(${variable} "" CACHE FILEPATH "${target} built for the build machine")
    if(NOT ${variable})
      message(WARNING "Cross-compiling without ${variable}: ${missing}")
    endif()
    set(${target}_COMMAND ${${variable}} PARENT_SCOPE)
    set(${target}_TOOL "" PARENT_SCOPE)
  else()
    set(${target}_COMMAND $<TARGET_FILE:${target}> PARENT_SCOPE)
    set(${target}_TOOL ${target} PARENT_SCOPE)
  endif()
endfunction()

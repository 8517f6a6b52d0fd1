# Copies the shipped data tree SRC into the run folder DST; STAMPS keeps a
# copy of what was shipped last time.
# A file in DST that differs from what was shipped last time has been edited
# by the player (a settings file, say) and is kept; the ranking files are
# never shipped, so they are never touched.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(rel ${files})
  set(from ${SRC}/${rel})
  set(to ${DST}/${rel})
  get_filename_component(name ${rel} NAME)
  get_filename_component(dir ${rel} DIRECTORY)
  set(stamp ${STAMPS}/${rel})
  set(copy TRUE)
  if(EXISTS ${to})
    file(SHA256 ${to} now)
    file(SHA256 ${from} new)
    if(now STREQUAL new)
      set(copy FALSE)
    elseif(EXISTS ${stamp})
      file(SHA256 ${stamp} old)
      if(NOT now STREQUAL old)
        set(copy FALSE)   # changed by the player since it was shipped
      endif()
    else()
      set(copy FALSE)     # not ours to replace
    endif()
  endif()
  if(copy)
    configure_file(${from} ${to} COPYONLY)
    configure_file(${from} ${stamp} COPYONLY)
  endif()
endforeach()

# cmake --install: the program in games/, the shipped files read-only in
# share/games/delvo, and what a desktop needs to show it: the menu entry, its
# icons in every size of the hicolor theme, the software centres' metadata
# and the manual page. Each player's own files go into their home (see
# src/platform/file_places.h).
set(DELVO_APP_ID org.delvo.Delvo)
set(DELVO_SCREENSHOT_URL "https://delvo.example.org/screenshots" CACHE STRING
    "Where the metadata says the screenshots (build/screenshots/) are put up")
set(DELVO_VERSION 1.0)

install(TARGETS delvo RUNTIME DESTINATION ${DELVO_INSTALL_GAMESDIR})
# The run folder's data, less what a player may have left there by playing.
install(DIRECTORY ${DELVO_RUN_DIR}/data ${DELVO_RUN_DIR}/player DESTINATION ${DELVO_INSTALL_DATADIR}
  PATTERN "*.scr" EXCLUDE PATTERN "delvo-*.replay" EXCLUDE PATTERN "delvotime-*.replay" EXCLUDE
  PATTERN "*.new" EXCLUDE PATTERN "delvo.ini" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/data/delvo.ini DESTINATION ${DELVO_INSTALL_DATADIR}/data)
install(FILES ${CMAKE_SOURCE_DIR}/linux/${DELVO_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/linux/delvo.6 DESTINATION share/man/man6)

configure_file(${CMAKE_SOURCE_DIR}/linux/${DELVO_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/${DELVO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${DELVO_APP_ID}.metainfo.xml DESTINATION share/metainfo)

if(TARGET delvo_artgen)
  set(delvo_artgen_COMMAND $<TARGET_FILE:delvo_artgen>)
  set(DELVO_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
  set(DELVO_ICONS)
  foreach(size 16 32 48 64 128 256)
    list(APPEND DELVO_ICONS ${DELVO_ICON_DIR}/${size}x${size}/apps/delvo.png)
  endforeach()
  add_custom_command(
    OUTPUT ${DELVO_ICONS}
    COMMAND ${delvo_artgen_COMMAND} --icons ${CMAKE_SOURCE_DIR}/tools/artgen ${DELVO_ICON_DIR}
    DEPENDS delvo_artgen
    COMMENT "Drawing the desktop's icons"
    VERBATIM)
  add_custom_target(desktop_icons ALL DEPENDS ${DELVO_ICONS})
  install(DIRECTORY ${DELVO_ICON_DIR}/ DESTINATION share/icons/hicolor)

  # Screenshots of the game's own frames, for the metadata's pages.
  if(TARGET demo_replay)
    set(DELVO_SHOTS ${CMAKE_BINARY_DIR}/screenshots/title.png ${CMAKE_BINARY_DIR}/screenshots/play.png)
    add_custom_command(
      OUTPUT ${DELVO_SHOTS}
      COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/Screenshots.sh ${DELVO_RUN_DIR} ${delvo_artgen_COMMAND}
              ${CMAKE_BINARY_DIR}/screenshots
      DEPENDS delvo artgen demo_replay ${CMAKE_SOURCE_DIR}/cmake/Screenshots.sh
      COMMENT "Taking the screenshots from the game's frames"
      VERBATIM)
    add_custom_target(screenshots ALL DEPENDS ${DELVO_SHOTS})
  endif()
endif()

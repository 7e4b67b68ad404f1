# What `cmake --install` puts where: the game, its generated data, and what a
# desktop needs to list it in menus and software centres. The game finds its
# data at ../share/gravonia2 beside bin/, so the layout is fixed and the whole
# tree can move to any prefix.

set(GV_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(GV_DATA_DESTINATION share/gravonia2)

install(TARGETS gravonia RUNTIME DESTINATION bin)

# The game folder also holds the executables, the player's file when the game
# was started there, and the build files of the rules library, so only the
# kinds of file the generator writes are taken.
install(DIRECTORY ${GV_GAME_DIR}/
        DESTINATION ${GV_DATA_DESTINATION}
        FILES_MATCHING
        PATTERN "*.clp"
        PATTERN "*.wav"
        PATTERN "*.mid"
        PATTERN "main.dat"
        PATTERN "gravonia.png"
        PATTERN "CMakeFiles" EXCLUDE)

configure_file(dist/gravonia.desktop.in ${GV_DIST_DIR}/${GV_APP_ID}.desktop @ONLY)
configure_file(dist/gravonia.metainfo.xml.in ${GV_DIST_DIR}/${GV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${GV_DIST_DIR}/${GV_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${GV_DIST_DIR}/${GV_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${GV_ICON_DIR}/ DESTINATION share/icons/hicolor)

# Manual pages are kept compressed, as man-db and Debian expect.
find_program(GV_GZIP gzip)
if(GV_GZIP)
  set(manual ${GV_DIST_DIR}/gravonia.6.gz)
  add_custom_command(
    OUTPUT ${manual}
    COMMAND sh -c "'${GV_GZIP}' -9 -n -c '${PROJECT_SOURCE_DIR}/dist/gravonia.6' > '${manual}'"
    DEPENDS ${PROJECT_SOURCE_DIR}/dist/gravonia.6
    VERBATIM)
  add_custom_target(manual_page ALL DEPENDS ${manual})
else()
  set(manual ${PROJECT_SOURCE_DIR}/dist/gravonia.6)
endif()
install(FILES ${manual} DESTINATION share/man/man6)

# The Debian package: `cpack -G DEB` in a built tree makes
# gravonia2_<version>_<arch>.deb from the installed layout.

set(CPACK_PACKAGE_NAME gravonia2)
set(CPACK_PACKAGE_VENDOR "The Gravonia 2 developers")
set(CPACK_PACKAGE_CONTACT "The Gravonia 2 developers <team@gravonia.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block and placement puzzles on three grids")
set(CPACK_PACKAGE_DESCRIPTION
    "Six puzzle games, each on a square, a hexagonal or a triangular grid at three
difficulties: steer and turn falling figures to clear lines, colour groups or
a picture of special blocks, or click where the next figure should go and
watch it glide there. A demonstration player, high scores for every game,
a kept running game, sound effects and background music come with it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so shlibdeps cannot see them: the General MIDI sound
# font for the music and the metric-compatible fonts the text asks for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fluid-soundfont-gm, fonts-liberation2 | fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

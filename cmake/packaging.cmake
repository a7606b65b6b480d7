# The Debian package of the game (cpack in a build folder, or the `package` target), built from
# the install rules: `apt install ./snake_<version>_<arch>.deb`, then `snake`. The libraries it
# links are found by dpkg-shlibdeps; what it loads at run time is named here: the interface font,
# the OpenGL and EGL dispatch libraries that SDL and libepoxy open, and Mesa's EGL and software
# renderer for headless screenshots and machines without a GPU driver.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME snake)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade game: a physics snake on a side-on 3D course")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Snake course developers <snake@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Steer a snake of jointed segments with a touch joystick, the mouse, the keyboard or a\n"
    "gamepad; fruits grow it, blades cut it, and a run through bonus zones ends each level.\n"
    "snake --headless plays it without a display, driven by a script.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, libgl1, libegl1, libegl-mesa0, libgl1-mesa-dri")
include(CPack)

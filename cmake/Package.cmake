# The Debian package of the install tree, made by CPack's DEB generator
# (scripts/package.sh): the tree under /usr, the program stripped, and the
# dependencies computed by dpkg-shlibdeps from the libraries the program
# links, so they name exactly the run-time libraries of this build, and the
# GL libraries it opens.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SHOW_COMMAND})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${SHOW_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "real-time show of pictures and 3D scenes set to music")
set(CPACK_PACKAGE_DESCRIPTION
  "A player for a 380-second audiovisual show: it plays a piece of music\n\
and, in step with it, renders an opening of logos and pictures, a zooming\n\
picture echo, metaballs, seventeen animated 3D scenes and an end picture,\n\
with OpenGL 3.3. The package holds the program and its data set.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Besides them, the OpenGL and EGL libraries, which libepoxy and SDL open at
# run time (dpkg-shlibdeps sees only linked libraries): through them Debian
# brings the system's GL drivers (Mesa's by default).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libgl1")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

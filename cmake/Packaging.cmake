# Installation and the .deb. The program goes to bin/ and its content to
# share/glyphfury/resources, where the program looks first; packaging/ adds the
# desktop entry, the icons and the AppStream metadata.
include(GNUInstallDirs)
# Packing and installing take what is built and build nothing: build first, as ./play and ./test do.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS glyphfury_exe RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${GLYPHFURY_RESOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/glyphfury/resources)
add_subdirectory(${CMAKE_SOURCE_DIR}/packaging ${CMAKE_BINARY_DIR}/packaging)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glyphfury)
set(CPACK_PACKAGE_VENDOR "Glyph Fury developers")
set(CPACK_PACKAGE_CONTACT "Glyph Fury developers <dev@glyphfury.local>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade game: slash the enemies by drawing their symbols")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the program links (SDL2 and its parts, Box2D, SQLite...) become its dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

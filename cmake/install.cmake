# Installing Zorblat and packaging it for Debian.
#
# The program and credits.txt live side by side in a private program folder,
# <libdir>/zorblat, because the program reads credits.txt from the folder of
# the executable it really runs (/proc/self/exe on Linux). <bindir>/zorblat is
# a relative link to it, so the installed tree can be moved as a whole.
# The desktop entry, the AppStream metainfo and the icon go to the places the
# desktop looks for them.

include(GNUInstallDirs)

set(ZORBLAT_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/zorblat)

install(TARGETS zorblat RUNTIME DESTINATION ${ZORBLAT_PROGRAM_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/assets/credits.txt DESTINATION ${ZORBLAT_PROGRAM_DIR})

# The link is made in the build tree and installed as a link.
if(IS_ABSOLUTE "${ZORBLAT_PROGRAM_DIR}")
  set(zorblat_link_target "${ZORBLAT_PROGRAM_DIR}/zorblat")
elseif(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  set(zorblat_link_target "${CMAKE_INSTALL_PREFIX}/${ZORBLAT_PROGRAM_DIR}/zorblat")
else()
  file(RELATIVE_PATH zorblat_link_target "/${CMAKE_INSTALL_BINDIR}" "/${ZORBLAT_PROGRAM_DIR}/zorblat")
endif()
set(zorblat_link ${CMAKE_BINARY_DIR}/install-link/zorblat)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-link)
file(CREATE_LINK "${zorblat_link_target}" ${zorblat_link} SYMBOLIC)
install(FILES ${zorblat_link} DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/assets/org.zorblat.Zorblat.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/org.zorblat.Zorblat.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/assets/pictures/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME org.zorblat.Zorblat.png)
install(FILES ${CMAKE_SOURCE_DIR}/assets/pictures/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME org.zorblat.Zorblat.svg)

# `make package` (or cpack in the build directory) builds zorblat_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorblat)
set(CPACK_PACKAGE_VENDOR "Zorblat developers")
set(CPACK_PACKAGE_CONTACT "Zorblat developers <zorblat@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fake error message generator")
set(CPACK_PACKAGE_DESCRIPTION
    "Type a message and a title, pick an icon and Zorblat shows a real-looking\nerror message box with exactly that text.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://zorblat.example.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zorblat developers <zorblat@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Faces standing in for the design fonts, the native Wayland platform, Qt's
# translations (the message boxes' buttons), and the sound server driver and
# theme for the slot machine's bell.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-liberation, qt6-wayland, qt6-translations-l10n, libcanberra-pulse, sound-theme-freedesktop")
include(CPack)

# Installing Zorblat and packaging it for Debian.
#
# The program and credits.txt live side by side in a private program folder,
# <libdir>/zorblat, because the program reads credits.txt from the folder of
# the executable it really runs (/proc/self/exe on Linux). The command is a
# relative link to it, so the installed tree can be moved as a whole.
# The desktop entry, the AppStream metainfo and the icon go to the places the
# desktop looks for them; the manual page, the copyright file and the
# changelog to the places Debian's policy gives them.
#
# Where the command goes differs between the two ways of installing:
# - `cmake --install` puts it in <bindir> (component `command`), which a user's
#   PATH has, ~/.local/bin included.
# - The Debian package is in the section `games`, and Debian's policy puts the
#   commands of games in /usr/games, which Debian's PATH has too; its own
#   component `debian` holds that link and the package's lintian overrides.
#   CPack packs `zorblat` and `debian`; `cmake --install` leaves `debian` out
#   (EXCLUDE_FROM_ALL) and CPack leaves `command` out.

include(GNUInstallDirs)

set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME zorblat)
set(ZORBLAT_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/zorblat)
set(ZORBLAT_MAINTAINER "Zorblat developers <zorblat@example.org>")
set(zorblat_doc_build_dir ${CMAKE_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${zorblat_doc_build_dir})

install(TARGETS zorblat RUNTIME DESTINATION ${ZORBLAT_PROGRAM_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/assets/credits.txt DESTINATION ${ZORBLAT_PROGRAM_DIR})
# The box modules beside the program, each where its GTK was there to build
# it: GTK 3's (src/gtkbox) and libadwaita's (src/adwbox); the program looks
# for them in its own folder.
set(zorblat_binaries zorblat)
set(zorblat_modules "")
foreach(module zorblat_gtkbox zorblat_adwbox)
  if(TARGET ${module})
    install(TARGETS ${module} LIBRARY DESTINATION ${ZORBLAT_PROGRAM_DIR})
    list(APPEND zorblat_binaries $<TARGET_FILE_NAME:${module}>)
    list(APPEND zorblat_modules $<TARGET_FILE:${module}>)
  endif()
endforeach()
# A stripped install (CPack's, or `cmake --install --strip`) drops the
# compiler's version notes too, as Debian's own packages do.
if(CMAKE_OBJCOPY)
  install(CODE "
    foreach(binary ${zorblat_binaries})
      set(file \"${ZORBLAT_PROGRAM_DIR}/\${binary}\")
      if(NOT IS_ABSOLUTE \"\${file}\")
        set(file \"\${CMAKE_INSTALL_PREFIX}/\${file}\")
      endif()
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"\$ENV{DESTDIR}\${file}\"
                        RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
          message(FATAL_ERROR \"objcopy failed on \$ENV{DESTDIR}\${file}\")
        endif()
      endif()
    endforeach()")
endif()

# The command, a link made in the build tree and installed as a link: relative
# where the command's folder and the program folder are both relative to the
# prefix.
function(zorblat_command_link dir component)
  set(link_dir ${CMAKE_BINARY_DIR}/install-link/${component})
  if(IS_ABSOLUTE "${ZORBLAT_PROGRAM_DIR}")
    set(target "${ZORBLAT_PROGRAM_DIR}/zorblat")
  elseif(IS_ABSOLUTE "${dir}")
    set(target "${CMAKE_INSTALL_PREFIX}/${ZORBLAT_PROGRAM_DIR}/zorblat")
  else()
    file(RELATIVE_PATH target "/${dir}" "/${ZORBLAT_PROGRAM_DIR}/zorblat")
  endif()
  file(MAKE_DIRECTORY ${link_dir})
  file(CREATE_LINK "${target}" ${link_dir}/zorblat SYMBOLIC)
  install(FILES ${link_dir}/zorblat DESTINATION ${dir} COMPONENT ${component} ${ARGN})
endfunction()
zorblat_command_link(${CMAKE_INSTALL_BINDIR} command)
zorblat_command_link(games debian EXCLUDE_FROM_ALL)

install(FILES ${CMAKE_SOURCE_DIR}/assets/org.zorblat.Zorblat.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/org.zorblat.Zorblat.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/assets/pictures/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME org.zorblat.Zorblat.png)
install(FILES ${CMAKE_SOURCE_DIR}/assets/pictures/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME org.zorblat.Zorblat.svg)

# The copyright file in Debian's machine-readable format, with the licence
# and the copyright line taken from LICENSE (assets/copyright.in).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE zorblat_license)
if(NOT zorblat_license MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
  message(FATAL_ERROR "LICENSE: expected \"MIT License\", a blank line, \"Copyright (c) ...\", a blank line and the text")
endif()
set(ZORBLAT_COPYRIGHT "${CMAKE_MATCH_1}")
# Each line of the licence indented by one space; a blank line is " .".
string(REGEX REPLACE "\n\n" "\n.\n" ZORBLAT_LICENSE_TEXT "${CMAKE_MATCH_2}")
string(REGEX REPLACE "\n" "\n " ZORBLAT_LICENSE_TEXT " ${ZORBLAT_LICENSE_TEXT}")
configure_file(${CMAKE_SOURCE_DIR}/assets/copyright.in ${zorblat_doc_build_dir}/copyright @ONLY)

# The changelog, made from the metainfo's releases (cmake/changelog.cmake).
# The version and the maintainer reach it through a file, so that changing
# either makes it again.
find_program(ZORBLAT_GZIP gzip REQUIRED)
file(CONFIGURE OUTPUT ${zorblat_doc_build_dir}/changelog-inputs.txt
     CONTENT "@PROJECT_VERSION@\n@ZORBLAT_MAINTAINER@\n" @ONLY)
add_custom_command(
  OUTPUT ${zorblat_doc_build_dir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DMETAINFO=${CMAKE_SOURCE_DIR}/assets/org.zorblat.Zorblat.metainfo.xml
          -DOUTPUT=${zorblat_doc_build_dir}/changelog.gz -DPACKAGE=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION}
          -DMAINTAINER=${ZORBLAT_MAINTAINER} -DGZIP=${ZORBLAT_GZIP} -P ${CMAKE_SOURCE_DIR}/cmake/changelog.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/org.zorblat.Zorblat.metainfo.xml ${CMAKE_SOURCE_DIR}/cmake/changelog.cmake
          ${zorblat_doc_build_dir}/changelog-inputs.txt
  COMMENT "Writing the Debian changelog from the metainfo's releases"
  VERBATIM)
# The manual page, written by hand in assets/, compressed as Debian's are.
add_custom_command(
  OUTPUT ${zorblat_doc_build_dir}/zorblat.6.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/zorblat.6 ${zorblat_doc_build_dir}/zorblat.6
  COMMAND ${ZORBLAT_GZIP} -9nf ${zorblat_doc_build_dir}/zorblat.6
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/zorblat.6
  VERBATIM)
add_custom_target(zorblat_docs ALL DEPENDS ${zorblat_doc_build_dir}/changelog.gz ${zorblat_doc_build_dir}/zorblat.6.gz)

install(FILES ${zorblat_doc_build_dir}/copyright ${zorblat_doc_build_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${zorblat_doc_build_dir}/zorblat.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/assets/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME zorblat COMPONENT debian EXCLUDE_FROM_ALL)

# `make package` (or cpack in the build directory) builds zorblat_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorblat)
set(CPACK_PACKAGE_VENDOR "Zorblat developers")
set(CPACK_PACKAGE_CONTACT "${ZORBLAT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fake error message generator")
set(CPACK_PACKAGE_DESCRIPTION
    "Type a message and a title, pick an icon and Zorblat shows a real-looking\nerror message box with exactly that text.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://zorblat.example.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# One package of the components above, without `command`.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL zorblat debian)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZORBLAT_MAINTAINER}")
# A joke program with a slot machine: Debian keeps such programs among the
# games, and the desktop entry's categories say Game and Amusement.
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Faces standing in for the design fonts, the native Wayland platform, Qt's
# translations (the message boxes' buttons), and the sound server driver and
# theme for the slot machine's bell.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-liberation, qt6-wayland, qt6-translations-l10n, libcanberra-pulse, sound-theme-freedesktop")
# The libraries the program links are its Depends; those that only the box
# modules link (GTK 3, GTK 4, libadwaita and what they bring) its Recommends,
# since the program shows Qt's box where GTK 3 is missing, and GTK 3's where
# libadwaita is: a KDE desktop need not install GTK, nor an older GNOME
# libadwaita. dpkg-shlibdeps finds both at packaging time
# (cmake/debiandepends.cmake), in place of CPack's own run, which would put
# everything in Depends.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/CPackDebianDepends.cmake
     CONTENT "set(ZORBLAT_SHLIBDEPS_PROGRAM \"$<TARGET_FILE:zorblat>\")
set(ZORBLAT_SHLIBDEPS_MODULE \"${zorblat_modules}\")
include(\"${CMAKE_SOURCE_DIR}/cmake/debiandepends.cmake\")
")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackDebianDepends.cmake)
include(CPack)

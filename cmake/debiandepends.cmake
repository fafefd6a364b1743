# Read by CPack when it makes the Debian package (CPACK_PROJECT_CONFIG_FILE):
# the package's Depends are the shared libraries of the program, its
# Recommends also those that only the box modules need, as dpkg-shlibdeps
# finds them (it keeps a package that both need in Depends only).
# ZORBLAT_SHLIBDEPS_PROGRAM names the program in the build tree,
# ZORBLAT_SHLIBDEPS_MODULE the list of the box modules built there (GTK 3's,
# libadwaita's), empty when none was.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(ZORBLAT_DPKG_SHLIBDEPS dpkg-shlibdeps REQUIRED)
# dpkg-shlibdeps wants a debian/control beside it, whatever it holds.
set(work "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/zorblat-shlibdeps")
file(REMOVE_RECURSE "${work}")
file(WRITE "${work}/debian/control" "")
set(arguments -O "-e${ZORBLAT_SHLIBDEPS_PROGRAM}")
if(ZORBLAT_SHLIBDEPS_MODULE)
  list(APPEND arguments -dRecommends)
  foreach(module IN LISTS ZORBLAT_SHLIBDEPS_MODULE)
    list(APPEND arguments "-e${module}")
  endforeach()
endif()
execute_process(COMMAND ${ZORBLAT_DPKG_SHLIBDEPS} ${arguments}
                WORKING_DIRECTORY "${work}"
                OUTPUT_VARIABLE found
                ERROR_VARIABLE problems
                RESULT_VARIABLE status)
file(REMOVE_RECURSE "${work}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${problems}")
endif()
if(NOT found MATCHES "shlibs:Depends=([^\n]*)")
  message(FATAL_ERROR "dpkg-shlibdeps found no dependencies: ${found}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
if(found MATCHES "shlibs:Recommends=([^\n]*)")
  string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", ${CMAKE_MATCH_1}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)

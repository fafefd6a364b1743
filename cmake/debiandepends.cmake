# Read by CPack when it makes the Debian package (CPACK_PROJECT_CONFIG_FILE):
# the package's Depends are the shared libraries of the program, its
# Recommends also those that only the GTK box module needs, as dpkg-shlibdeps
# finds them (it keeps a package that both need in Depends only).
# ZORBLAT_SHLIBDEPS_PROGRAM and ZORBLAT_SHLIBDEPS_MODULE name the two files in
# the build tree; the module's is empty when it was not built.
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
  list(APPEND arguments -dRecommends "-e${ZORBLAT_SHLIBDEPS_MODULE}")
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

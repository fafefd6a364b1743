# The program is built in layers, each a static library of one folder of src/:
#
#   pictures  <  controls  <  boxes  <  windows  <  generator, about, slot,
#                                                   platform  <  the program
#
# (gtkbox, the GTK module, links no Qt and none of these; boxes loads it.)
#
# A layer links the layers below it PRIVATE, naming each one whose headers it
# includes (also through the headers of another). A layer's headers are found
# as "<folder>/<header>.h" only by a target that links the layer: each layer
# has an include root of its own in the build tree, holding a link named after
# the folder, and no target has src/ itself on its include path. An include
# that runs up a layer, or skips a link, fails to build.

# Options every target of the project is built with: warnings (errors with
# ZORBLAT_WERROR), the sanitizers of the
# sanitizer build, and the read-only global offset table that Debian links its
# packages' programs with (relro with bindnow: every symbol is bound at load
# instead of at its first call, which at start-up costs less than the noise of
# the dynamic loader). Link it PRIVATE.
add_library(zorblat_build_options INTERFACE)
target_compile_options(zorblat_build_options INTERFACE -Wall -Wextra)
target_link_options(zorblat_build_options INTERFACE LINKER:-z,relro LINKER:-z,now)
if(ZORBLAT_SANITIZE)
  target_compile_options(zorblat_build_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                                                         -fno-omit-frame-pointer)
  target_link_options(zorblat_build_options INTERFACE -fsanitize=address,undefined)
endif()

# Gives the target an include root where the headers of the current folder
# are "<folder>/<header>.h" (PUBLIC: for the target and whoever links it).
function(zorblat_include_root target)
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# zorblat_layer(<name> SOURCES <files>... [LINKS <layers and libraries>...])
# The layer zorblat_<name> of the current folder's sources.
function(zorblat_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
  add_library(zorblat_${name} STATIC ${arg_SOURCES})
  zorblat_include_root(zorblat_${name})
  target_link_libraries(zorblat_${name} PUBLIC Qt6::Widgets PRIVATE zorblat_build_options ${arg_LINKS})
  add_dependencies(zorblat_${name} zorblat_include_check)
endfunction()

# An include of "../<folder>/<header>.h" is found from the including file's
# own folder, past the include roots: at every build, zorblat_include_check
# fails on any such include in src/, tests/ and bench/
# (cmake/relativeincludes.cmake), and every layer waits for it.
add_custom_target(zorblat_include_check ALL
                  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/relativeincludes.cmake
                  COMMENT "Looking for includes that climb out of their folder"
                  VERBATIM)

# wayland-client for the code that talks to a compositor before Qt does (who
# draws title bars, whether the compositor answers at all): the library and
# ZORBLAT_HAVE_WAYLAND_CLIENT where it was found, nothing otherwise. Link it
# PRIVATE.
add_library(zorblat_wayland_client INTERFACE)
if(TARGET PkgConfig::WAYLAND_CLIENT)
  target_link_libraries(zorblat_wayland_client INTERFACE PkgConfig::WAYLAND_CLIENT)
  target_compile_definitions(zorblat_wayland_client INTERFACE ZORBLAT_HAVE_WAYLAND_CLIENT)
endif()

# Fails, naming each file and its include, where a source includes a path that
# climbs out of its folder ("../"). Such an include is found from the file's
# own folder, past the layers' include roots, so it would reach a layer that
# is not linked, or one above. Run at every build by zorblat_include_check,
# over src/, tests/ and bench/ of the tree:
#
#   cmake -DSOURCE_DIR=<the tree> -P cmake/relativeincludes.cmake
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "relativeincludes.cmake: give the tree to look in as -DSOURCE_DIR=...")
endif()
set(found "")
foreach(folder IN ITEMS src tests bench)
  set(root ${SOURCE_DIR}/${folder})
  file(GLOB_RECURSE sources LIST_DIRECTORIES false ${root}/*.h ${root}/*.hpp ${root}/*.c ${root}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      list(APPEND found "  ${source}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" found)
  message(FATAL_ERROR "An include climbs out of its folder; include \"<layer>/<header>.h\" "
                      "and link the layer instead:\n${found}")
endif()

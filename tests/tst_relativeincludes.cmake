# The build's check of includes that climb out of their folder
# (cmake/relativeincludes.cmake), on trees made here: it fails on each way of
# writing such an include, naming the file, and passes a tree of layer
# includes, same-folder includes and "../" outside an include.
#
#   cmake -DCHECK=<relativeincludes.cmake> -DWORK=<scratch folder> -P tst_relativeincludes.cmake

function(run_check tree result_var output_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

set(clean "#include \"controls/titlebar.h\"\n#include \"gradient.h\"\n#include <QWidget>\n// see ../shell/twips.h\nconst char *path = \"../x.h\";\n")
file(REMOVE_RECURSE ${WORK})

# Each climbing include, alone in a tree of clean files, in each folder looked in.
set(cases
    "src/generator/generatorwindow.cpp|#include \"../shell/twips.h\""
    "src/about/credits.h|#include <../controls/design.h>"
    "tests/support/harness.h|  #  include \"../../src/windows/windowset.h\""
    "bench/drive/watch.hpp|#include \"controls/../../platform/application.h\""
    "src/controls/x.c|#include\"../pictures/pictures.h\"")
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 include)
  math(EXPR n "${n} + 1")
  set(tree ${WORK}/case${n})
  file(WRITE ${tree}/src/windows/windowset.cpp "${clean}")
  file(WRITE ${tree}/tests/tst_a.cpp "${clean}")
  file(WRITE ${tree}/${file} "#pragma once\n${include}\n")
  run_check(${tree} result output)
  if(result EQUAL 0)
    message(FATAL_ERROR "the check passed ${file} with: ${include}")
  endif()
  if(NOT output MATCHES "${tree}/${file}")
    message(FATAL_ERROR "the check failed on ${file} without naming it:\n${output}")
  endif()
  if(output MATCHES "windowset.cpp|tst_a.cpp")
    message(FATAL_ERROR "the check named a clean file:\n${output}")
  endif()
endforeach()

# A tree of clean files only.
set(tree ${WORK}/clean)
file(WRITE ${tree}/src/windows/windowset.cpp "${clean}")
file(WRITE ${tree}/tests/tst_a.cpp "${clean}")
file(WRITE ${tree}/bench/b.h "${clean}")
run_check(${tree} result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the check failed a clean tree:\n${output}")
endif()

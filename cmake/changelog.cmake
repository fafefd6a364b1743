# Writes the Debian changelog of the package, gzipped, from the releases of the
# AppStream metainfo: the metainfo is the one place where the release history
# is kept, and this is the form Debian's tools read it in. Run at build time:
#
#   cmake -DMETAINFO=... -DOUTPUT=.../changelog.gz -DPACKAGE=zorblat
#         -DVERSION=1.0.0 -DMAINTAINER="Name <address>" -DGZIP=/bin/gzip
#         -P changelog.cmake
#
# Each <release version="..." date="YYYY-MM-DD"> becomes one entry, newest
# first as in the metainfo, dated midnight UTC of its day; each <p> and <li>
# of its description (untranslated ones) becomes one item. The newest release
# must be the project's version, and the dates must not rise down the list, so
# that a version bumped without its release (or the other way round) stops the
# build instead of shipping a changelog that contradicts the package.

foreach(name IN ITEMS METAINFO OUTPUT PACKAGE VERSION MAINTAINER GZIP)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "changelog.cmake: ${name} is not set")
  endif()
endforeach()

file(READ "${METAINFO}" xml)
# CMake lists split on ';' and group on brackets, and the XML entities end in
# ';'. While the text is cut into lists, those characters stand as control
# characters, which XML text never holds, and each item gets them back.
string(ASCII 1 semicolon_mark)
string(ASCII 2 open_mark)
string(ASCII 3 close_mark)
string(ASCII 4 less_mark)
string(ASCII 5 greater_mark)
string(ASCII 6 ampersand_mark)
string(REPLACE "&lt;" "${less_mark}" xml "${xml}")
string(REPLACE "&gt;" "${greater_mark}" xml "${xml}")
string(REPLACE "&quot;" "\"" xml "${xml}")
string(REPLACE "&apos;" "'" xml "${xml}")
string(REPLACE "&amp;" "${ampersand_mark}" xml "${xml}")
string(REPLACE ";" "${semicolon_mark}" xml "${xml}")
string(REPLACE "[" "${open_mark}" xml "${xml}")
string(REPLACE "]" "${close_mark}" xml "${xml}")
string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" xml "${xml}")

function(plain_text out text)
  string(REPLACE "${semicolon_mark}" ";" text "${text}")
  string(REPLACE "${open_mark}" "[" text "${text}")
  string(REPLACE "${close_mark}" "]" text "${text}")
  string(REPLACE "${less_mark}" "<" text "${text}")
  string(REPLACE "${greater_mark}" ">" text "${text}")
  string(REPLACE "${ampersand_mark}" "&" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

if(NOT xml MATCHES "<releases>(.*)</releases>")
  message(FATAL_ERROR "${METAINFO}: no <releases>")
endif()
set(releases "${CMAKE_MATCH_1}")
# A release without a description may be written <release .../>.
string(REGEX REPLACE "<release([^>]*[^/>])/>" "<release\\1></release>" releases "${releases}")
string(REPLACE "</release>" ";" releases "${releases}")

# Fills `out` with `text` wrapped to 80 columns as one item of an entry.
function(changelog_item out text)
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  string(STRIP "${text}" text)
  string(REPLACE " " ";" words "${text}")
  set(lines "")
  set(line "  *")
  foreach(word IN LISTS words)
    plain_text(word "${word}")
    string(LENGTH "${line} ${word}" length)
    if(length GREATER 80 AND NOT line STREQUAL "  *" AND NOT line STREQUAL "   ")
      string(APPEND lines "${line}\n")
      set(line "   ")
    endif()
    string(APPEND line " ${word}")
  endforeach()
  string(APPEND lines "${line}\n")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
function(days_from_civil out year month day)
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  if(month GREATER 2)
    math(EXPR shifted "${month} - 3")
  else()
    math(EXPR shifted "${month} + 9")
  endif()
  math(EXPR day_of_year "(153 * ${shifted} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  set(${out} ${days} PARENT_SCOPE)
endfunction()

set(changelog "")
set(newest "")
set(previous_date "")
foreach(release IN LISTS releases)
  if(NOT release MATCHES "<release([^>]*)>(.*)$")
    continue()
  endif()
  set(attributes "${CMAKE_MATCH_1}")
  set(body "${CMAKE_MATCH_2}")
  if(NOT attributes MATCHES "version=\"([^\"]+)\"")
    message(FATAL_ERROR "${METAINFO}: a release without version=\"...\": <release${attributes}>")
  endif()
  set(version "${CMAKE_MATCH_1}")
  if(NOT attributes MATCHES "date=\"([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\"")
    message(FATAL_ERROR "${METAINFO}: release ${version} has no date=\"YYYY-MM-DD\"")
  endif()
  set(date "${CMAKE_MATCH_1}-${CMAKE_MATCH_2}-${CMAKE_MATCH_3}")
  set(year "${CMAKE_MATCH_1}")
  set(month "${CMAKE_MATCH_2}")
  set(day "${CMAKE_MATCH_3}")
  # math() gets the month and day without their leading zeros.
  string(REGEX REPLACE "^0" "" month "${month}")
  string(REGEX REPLACE "^0" "" day "${day}")
  days_from_civil(days ${year} ${month} ${day})
  if(newest STREQUAL "")
    set(newest "${version}")
  endif()
  if(NOT previous_date STREQUAL "" AND date STRGREATER previous_date)
    message(FATAL_ERROR "${METAINFO}: release ${version} (${date}) is listed after an older one (${previous_date}); newest first")
  endif()
  set(previous_date "${date}")

  string(REGEX REPLACE "</?(em|code)>" "" body "${body}")
  string(REGEX MATCHALL "<(p|li)>[^<]*</(p|li)>" items "${body}")
  set(entry "")
  foreach(item IN LISTS items)
    string(REGEX REPLACE "^<(p|li)>(.*)</(p|li)>$" "\\2" text "${item}")
    changelog_item(lines "${text}")
    string(APPEND entry "${lines}")
  endforeach()
  if(entry STREQUAL "")
    changelog_item(entry "Release ${version}.")
  endif()

  math(EXPR seconds "${days} * 86400")
  set(ENV{SOURCE_DATE_EPOCH} ${seconds})
  string(TIMESTAMP stamp "%a, %d %b %Y %H:%M:%S +0000" UTC)
  string(APPEND changelog "${PACKAGE} (${version}) unstable; urgency=medium\n\n"
         "${entry}\n -- ${MAINTAINER}  ${stamp}\n\n")
endforeach()

if(newest STREQUAL "")
  message(FATAL_ERROR "${METAINFO}: no release in <releases>")
endif()
if(NOT newest STREQUAL VERSION)
  message(FATAL_ERROR "${METAINFO}: the newest release is ${newest}, but the project's version is ${VERSION}: "
                      "add the release to the metainfo (or set the version in CMakeLists.txt)")
endif()

# The entries are separated by one blank line; the file ends after the last.
string(REGEX REPLACE "\n+$" "\n" changelog "${changelog}")
get_filename_component(directory "${OUTPUT}" DIRECTORY)
get_filename_component(name "${OUTPUT}" NAME_WLE)
file(WRITE "${directory}/${name}" "${changelog}")
# As lintian wants it: the most compression, and neither name nor time stamp.
execute_process(COMMAND "${GZIP}" -9nf "${directory}/${name}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${directory}/${name}")
endif()

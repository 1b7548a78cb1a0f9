# The project's version (project() in the top CMakeLists.txt) is the one written by hand; the
# files generated from it cannot disagree. The changelog and the AppStream data keep a history
# with a date per release, so they are written by hand as well: their newest entry must be the
# project's version, or a release was made without its entry.
#
#   cmake -DVERSION=<project version> -DCHANGELOG=<file> -DMETAINFO=<file> [-DGENERATED=<files>]
#         -P CheckReleaseVersion.cmake
# GENERATED lists built files that must each name the version, separated by |.

function(fail what)
  message(FATAL_ERROR "${what}")
endfunction()

foreach(required VERSION CHANGELOG METAINFO)
  if(NOT DEFINED ${required})
    fail("CheckReleaseVersion.cmake needs -D${required}=...")
  endif()
endforeach()

# The newest entry of a Debian changelog is its first line: "name (version) distribution; ...".
file(STRINGS "${CHANGELOG}" changelogLines LIMIT_COUNT 1)
if(NOT changelogLines MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\) ")
  fail("${CHANGELOG}: the first line is not a changelog entry's heading: ${changelogLines}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  fail("${CHANGELOG}: the newest entry is ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()

# AppStream lists releases newest first.
file(READ "${METAINFO}" metainfo LIMIT 1048576)
if(NOT metainfo MATCHES "<release [^>]*version=\"([^\"]+)\"")
  fail("${METAINFO}: no release listed")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  fail("${METAINFO}: the newest release is ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()

# The version as a word of its own: 1.0.0.1 is not found in 1.0.0.10.
string(REPLACE "." "\\." versionPattern "${VERSION}")
string(REPLACE "|" ";" generatedFiles "${GENERATED}")
foreach(generated IN LISTS generatedFiles)
  file(READ "${generated}" content LIMIT 1048576)
  if(NOT content MATCHES "(^|[^0-9.])${versionPattern}($|[^0-9.])")
    fail("${generated} does not name the project's version ${VERSION}")
  endif()
endforeach()
message(STATUS "${VERSION}: the changelog, the AppStream data and the generated files agree")

# Upstream's debian/ agrees with the sources: the copyright file states the licence LICENSE holds,
# word for word, and the changelog's version rule takes what packagers write and refuses another
# version. Run as: cmake -DSOURCE_DIR=... -DVERSION=... -P check_debian_files.cmake
include(${SOURCE_DIR}/cmake/debian_version.cmake)

# A copyright file's text is indented by one space, and an empty line in it is a lone " .".
file(READ ${SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE "^.*\n(Permission )" "\\1" license "${license}")
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license " ${license}")
string(PREPEND license "License: Expat\n")
file(READ ${SOURCE_DIR}/debian/copyright copyright)
string(FIND "${copyright}" "${license}" at)
if(at LESS 0)
    message(FATAL_ERROR "debian/copyright does not hold the licence text of LICENSE")
endif()
message(STATUS "debian/copyright holds LICENSE's text")

# Each case: the start of a changelog's first line, then the version the rule must read from it
# ("" for none).
set(cases
    "velquira (${VERSION}-1) unstable|${VERSION}"
    "velquira (${VERSION}+ds-1) unstable|${VERSION}"
    "velquira (${VERSION}+dfsg1-2) unstable|${VERSION}"
    "velquira (1:${VERSION}-1) unstable|${VERSION}"
    "velquira (${VERSION}-1~bpo12+1) bookworm-backports|${VERSION}"
    "velquira (${VERSION}-0ubuntu1) noble|${VERSION}"
    "velquira (${VERSION}) unstable|${VERSION}"
    "velquira (${VERSION}1-1) unstable|${VERSION}1"
    "velquira (9.99.9999-1) unstable|9.99.9999"
    "otherprogram (${VERSION}-1) unstable|"
    "velquira ${VERSION}-1 unstable|")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 line)
    list(LENGTH parts n)
    set(expected "")
    if(n GREATER 1)
        list(GET parts 1 expected)
    endif()
    velquira_changelog_version("${line}" read)
    if(NOT read STREQUAL expected)
        message(FATAL_ERROR "\"${line}\": read \"${read}\", expected \"${expected}\"")
    endif()
    message(STATUS "\"${line}\": ${read}")
endforeach()

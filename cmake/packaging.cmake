# What a Linux install carries besides the program: the manual page, and (unless a Debian package
# build installs them itself) the copyright file and the changelog, both kept in debian/.
if(WIN32)
    return()
endif()

# dh_installdocs and dh_installchangelogs put debian/copyright and debian/changelog in
# /usr/share/doc/velquira themselves: debian/rules turns this off so that they are not there twice.
option(VELQUIRA_INSTALL_DOC_FILES "Install the copyright file and the changelog into doc/velquira" ON)

set(velquira_debian ${PROJECT_SOURCE_DIR}/debian)
set(velquira_out ${PROJECT_BINARY_DIR}/packaging)

# A release tarball (tools/debian.sh's .orig.tar.xz) leaves debian/ out, as Debian wants of an
# upstream source: then the licence stays in LICENSE and there is no changelog to install.
if(NOT EXISTS ${velquira_debian}/changelog)
    message(STATUS "No debian/ folder: the copyright file and the changelog are not installed")
    set(VELQUIRA_INSTALL_DOC_FILES OFF)
endif()

if(EXISTS ${velquira_debian}/changelog)
    # One version: the changelog's newest entry is this version, whatever a packager adds around
    # it (an epoch, a Debian revision, a repack's or a backport's suffix).
    include(${CMAKE_CURRENT_LIST_DIR}/debian_version.cmake)
    file(STRINGS ${velquira_debian}/changelog velquira_changelog_head LIMIT_COUNT 1)
    velquira_changelog_version("${velquira_changelog_head}" velquira_changelog_version)
    if(velquira_changelog_version STREQUAL "")
        message(FATAL_ERROR "debian/changelog does not start with an entry for velquira: "
                            "${velquira_changelog_head}")
    elseif(NOT velquira_changelog_version STREQUAL VELQUIRA_DISPLAY_VERSION)
        message(FATAL_ERROR "debian/changelog is at version ${velquira_changelog_version}, "
                            "project() at ${VELQUIRA_DISPLAY_VERSION}: add a changelog entry (dch -v "
                            "${VELQUIRA_DISPLAY_VERSION}-1) or correct the version")
    endif()
endif()

# Debian wants the changelog and the manual page compressed at the highest level, and without
# a time stamp or a file name in the gzip header, so that two builds give the same bytes.
find_program(VELQUIRA_GZIP gzip REQUIRED)
configure_file(${PROJECT_SOURCE_DIR}/packaging/velquira.1.in ${velquira_out}/velquira.1 @ONLY)
set(velquira_compressed velquira.1)
if(VELQUIRA_INSTALL_DOC_FILES)
    configure_file(${velquira_debian}/changelog ${velquira_out}/changelog COPYONLY)
    list(APPEND velquira_compressed changelog)
endif()
foreach(file IN LISTS velquira_compressed)
    execute_process(COMMAND ${VELQUIRA_GZIP} -9 -n -k -f ${velquira_out}/${file}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(FILES ${velquira_out}/velquira.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(VELQUIRA_INSTALL_DOC_FILES)
    install(FILES ${velquira_debian}/copyright ${velquira_out}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velquira)
endif()

# The compiler's identification in .comment is of no use in the installed program, and Debian's
# own packages drop it. Runs after the program is installed (install rules keep their order).
if(CMAKE_OBJCOPY)
    install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velquira\"
        COMMAND_ERROR_IS_FATAL ANY)")
endif()

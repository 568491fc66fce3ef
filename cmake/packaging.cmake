# What the Debian package carries besides the program: the licence as a machine-readable
# copyright file, the changelog, the manual page, and the debug information in velquira-dbgsym.
# Included from the top CMakeLists.txt after its CPACK_ settings, before include(CPack).
if(WIN32)
    return()
endif()

set(velquira_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
set(velquira_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(velquira_out ${PROJECT_BINARY_DIR}/packaging)

# The copyright file takes its holder and its text from LICENSE, the one place they are written.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE velquira_license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${velquira_license}")
set(VELQUIRA_COPYRIGHT ${CMAKE_MATCH_1})
string(REGEX REPLACE "^.*\n(Permission )" "\\1" velquira_license "${velquira_license}")
string(STRIP "${velquira_license}" velquira_license)
# In a copyright file the text is indented by one space, and an empty line is a lone " .".
string(REPLACE "\n\n" "\n.\n" velquira_license "${velquira_license}")
string(REPLACE "\n" "\n " VELQUIRA_LICENSE_TEXT " ${velquira_license}")
configure_file(${velquira_packaging}/copyright.in ${velquira_out}/copyright @ONLY)

# Debian wants the changelog and the manual page compressed at the highest level, and without
# a time stamp or a file name in the gzip header, so that two builds give the same bytes.
find_program(VELQUIRA_GZIP gzip REQUIRED)
foreach(file changelog velquira.1)
    configure_file(${velquira_packaging}/${file}.in ${velquira_out}/${file} @ONLY)
    execute_process(COMMAND ${VELQUIRA_GZIP} -9 -n -k -f ${velquira_out}/${file}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(FILES ${velquira_out}/copyright ${velquira_out}/changelog.gz DESTINATION ${velquira_doc_dir})
install(FILES ${velquira_out}/velquira.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The compiler's identification in .comment is of no use in the installed program, and Debian's
# own packages drop it. Runs after the program is installed (install rules keep their order).
if(CMAKE_OBJCOPY)
    install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velquira\"
        COMMAND_ERROR_IS_FATAL ANY)")
endif()

# The installed program keeps its debug information; CPack moves it into velquira-dbgsym, found
# by the program's build id, and strips the program in velquira.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_STRIP_FILES OFF)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/finish_debs.cmake)

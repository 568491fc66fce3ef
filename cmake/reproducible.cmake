# What makes two builds of the same commit give the same bytes, wherever the checkout lies and
# whatever the builder's umask, time zone or locale: one time for every artefact, no build path in
# the debug information, and fixed modes for installed folders. tools/reproduce.sh checks it.

# The time every package, archive entry and Windows time stamp carries: SOURCE_DATE_EPOCH when the
# builder sets it, else the time of the last commit, else (a source tree without its history) the
# date of the changelog's entry. A new commit configures the build again, so the time follows it.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(VELQUIRA_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    set(VELQUIRA_SOURCE_DATE_EPOCH "")
    find_package(Git QUIET)
    if(GIT_FOUND)
        # Only this project's own history counts, not that of a repository it was unpacked into.
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel --git-path logs/HEAD
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE git_paths OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE git_status ERROR_QUIET)
        string(REPLACE "\n" ";" git_paths "${git_paths}")
        list(LENGTH git_paths git_lines)
        if(git_status EQUAL 0 AND git_lines EQUAL 2)
            list(GET git_paths 0 git_top)
            list(GET git_paths 1 git_log)
            file(REAL_PATH "${git_top}" git_top)
            file(REAL_PATH ${PROJECT_SOURCE_DIR} source_dir)
            if(git_top STREQUAL source_dir)
                execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                                WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                                OUTPUT_VARIABLE VELQUIRA_SOURCE_DATE_EPOCH
                                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
                get_filename_component(git_log ${git_log} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
                if(EXISTS ${git_log})
                    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${git_log})
                endif()
            endif()
        endif()
    endif()
    if(NOT VELQUIRA_SOURCE_DATE_EPOCH AND EXISTS ${PROJECT_SOURCE_DIR}/debian/changelog)
        file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog signature REGEX "^ -- " LIMIT_COUNT 1)
        string(REGEX MATCH "[A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+ [0-9:]+ [-+][0-9]+$"
               changelog_date "${signature}")
        if(changelog_date)
            execute_process(COMMAND date -d "${changelog_date}" +%s
                            OUTPUT_VARIABLE VELQUIRA_SOURCE_DATE_EPOCH
                            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        endif()
    endif()
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT VELQUIRA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970, not \"$ENV{SOURCE_DATE_EPOCH}\"")
elseif(NOT VELQUIRA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(WARNING "Neither the last commit's time nor the changelog's date could be read: "
                    "the packages will carry the time they are made")
    set(VELQUIRA_SOURCE_DATE_EPOCH "")
endif()

# Source and build folders leave the debug information (and __FILE__): a debugger finds the files
# relative to the checkout, and the program's build id no longer depends on where it was built.
# The build folder is mapped second, so that it wins when it lies inside the source folder.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-ffile-prefix-map=a=b VELQUIRA_HAS_FILE_PREFIX_MAP)
if(VELQUIRA_HAS_FILE_PREFIX_MAP)
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                        -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()

# Folders made by an install (and so in the packages) are rwxr-xr-x whatever the umask; files
# already get fixed modes from install().
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# GNU ld for Windows writes the time of the link into the program's header (and so into its
# checksum); with SOURCE_DATE_EPOCH it writes that instead. strip rewrites it the same way when
# the packages are made (cmake/cpack_project.cmake).
if(MINGW AND VELQUIRA_SOURCE_DATE_EPOCH)
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VELQUIRA_SOURCE_DATE_EPOCH})
endif()

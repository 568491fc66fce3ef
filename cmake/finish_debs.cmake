# Run by CPack once it has built the packages (CPACK_POST_BUILD_SCRIPTS): each .deb and .ddeb is
# built again with dpkg-deb from its own contents, so that it is the same, byte for byte, for
# every builder. CPack gives the ar members and the folders it makes the modes of the builder's
# umask; dpkg-deb writes fixed ar headers, the time of SOURCE_DATE_EPOCH (cmake/cpack_project.cmake)
# for the ar members and, as an upper bound, for every file, and one xz stream.
#
# CMake 3.25 also writes the debug package's md5sums with the staging directory's absolute paths,
# so dpkg --verify and debsums cannot check it, and leaves the .debug file executable. The .ddeb
# gets relative sums, plain file modes and the documentation directory Debian's debug packages
# have: a link to the program's own, which holds the copyright file.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.d?deb$")
        continue()
    endif()
    set(tree ${package}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    if(package MATCHES "-dbgsym_[^/]*\\.ddeb$")
        file(GLOB_RECURSE files RELATIVE ${tree} ${tree}/usr/*)
        set(sums "")
        foreach(file IN LISTS files)
            file(MD5 ${tree}/${file} sum)
            string(APPEND sums "${sum}  ${file}\n")
        endforeach()
        file(WRITE ${tree}/DEBIAN/md5sums "${sums}")
        execute_process(COMMAND find ${tree} -type f -exec chmod 0644 {} + COMMAND_ERROR_IS_FATAL ANY)
        file(MAKE_DIRECTORY ${tree}/usr/share/doc)
        file(CREATE_LINK ${CPACK_PACKAGE_NAME} ${tree}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym SYMBOLIC)
    endif()
    # Programs rwxr-xr-x, other files rw-r--r--, folders rwxr-xr-x.
    foreach(modes "-type;f;-perm;/111;-exec;chmod;0755" "-type;f;!;-perm;/111;-exec;chmod;0644"
                  "-type;d;-exec;chmod;0755")
        execute_process(COMMAND find ${tree} ${modes} {} + COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    # One compressor thread: xz's output differs between one thread and several.
    execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --threads-max=1 --build ${tree} ${package}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()

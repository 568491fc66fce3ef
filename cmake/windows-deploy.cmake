# Velquira for Windows: one folder holding Velquira.exe beside the DLLs and Qt plugins it loads,
# packed by cpack as Velquira-<version>-win64.zip. Included from the top CMakeLists.txt before
# the subdirectories, so that their install rules put the program at the top of that folder
# (Windows finds a program's DLLs beside it), not in bin/.
set(CMAKE_INSTALL_BINDIR .)

# Qt's own libraries, and the plugins the program loads: the platform (windows), the GIF reader
# for the banner. The style is Fusion, built into Qt6Widgets, so no style plugin is needed.
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin LIBRARY DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QGifPlugin LIBRARY DESTINATION imageformats)
set(velquira_shipped_dlls
    Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll imageformats/qgif.dll)

# The MinGW runtime that Qt and the program link against, and the stack protector's library that
# the hardened program links (cmake/build_flags.cmake). A native Windows build with Qt's own kit
# runs windeployqt instead, which copies these from the kit.
if(MINGW)
    get_filename_component(velquira_compiler_dir ${CMAKE_CXX_COMPILER} DIRECTORY)
    set(velquira_runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    if(VELQUIRA_HAS_STACK_PROTECTOR OR VELQUIRA_HAS_FORTIFY)
        list(APPEND velquira_runtime libssp-0.dll)
    endif()
    foreach(dll ${velquira_runtime})
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${found}" AND EXISTS ${velquira_compiler_dir}/${dll})
            set(found ${velquira_compiler_dir}/${dll})
        endif()
        if(NOT IS_ABSOLUTE "${found}")
            message(FATAL_ERROR "${dll}, which Velquira.exe needs, is not where ${CMAKE_CXX_COMPILER} looks")
        endif()
        install(FILES ${found} DESTINATION .)
        list(APPEND velquira_shipped_dlls ${dll})
    endforeach()
endif()

# cpack strips what it installs from targets; the DLLs come as they are (the MinGW runtime with
# its full symbol tables), so they are stripped here too.
if(CMAKE_STRIP)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            foreach(dll ${velquira_shipped_dlls})
                execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${dll}\"
                                COMMAND_ERROR_IS_FATAL ANY)
            endforeach()
        endif()")
endif()

# The MSI's custom action (packaging/windows/running_check.cpp), which tools/windows/msi.sh packs
# into the MSI's Binary table from the top of the build folder; the MSI is made with MinGW-w64's
# build only. Linked statically, and stripped: Windows Installer loads it alone, from a temporary
# file.
if(MINGW)
    add_library(velquira_running_check MODULE
                ${PROJECT_SOURCE_DIR}/packaging/windows/running_check.cpp)
    set_target_properties(velquira_running_check PROPERTIES PREFIX "" OUTPUT_NAME running_check
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_include_directories(velquira_running_check PRIVATE ${PROJECT_SOURCE_DIR}/ui/include)
    target_link_options(velquira_running_check PRIVATE -static -s)
    target_link_libraries(velquira_running_check PRIVATE msi)
    velquira_strict(velquira_running_check)
endif()

# The tests of a Windows build, included from tests/CMakeLists.txt. When cross-building they run
# under Wine through tools/wine-run.sh (the CMAKE_CROSSCOMPILING_EMULATOR tools/windows.sh sets).

# Qt's offscreen platform on Windows reads fonts from one folder only; without one it draws no
# text at all. Under Wine that is Liberation Sans (Arial's metric twin, as on Linux), through the
# Z: drive Wine maps to /.
if(CMAKE_CROSSCOMPILING)
    set(velquira_default_fontdir Z:/usr/share/fonts/truetype/liberation)
else()
    file(TO_CMAKE_PATH "$ENV{WINDIR}/Fonts" velquira_default_fontdir)
endif()
set(VELQUIRA_TEST_FONTDIR ${velquira_default_fontdir} CACHE PATH "fonts for the offscreen tests")
list(APPEND velquira_offscreen_env "QT_QPA_FONTDIR=${VELQUIRA_TEST_FONTDIR}")

# A window test once more on the native platform, with the font engine the program chooses
# (see ui/application.cpp). One at a time: they share the desktop and its keyboard focus. Every
# window there is a real one, slow to make under Wine, so the random walks through the windows
# take a tenth of the sequences the offscreen runs take.
function(velquira_native_test name)
    add_test(NAME ${name}@windows COMMAND ${name})
    set_tests_properties(${name}@windows PROPERTIES RUN_SERIAL TRUE LABELS native
        ENVIRONMENT "QT_QPA_PLATFORM=windows:fontengine=freetype;VELQUIRA_SEQUENCES=30")
endfunction()

# What Windows reads from the built Velquira.exe.
qt_add_executable(version_test version_test.cpp)
target_link_libraries(version_test PRIVATE Qt6::Test version)
velquira_strict(version_test)
add_dependencies(version_test velquira)
# The version the build gives, not typed again: a new version moves the test along.
target_compile_definitions(version_test PRIVATE
    "VELQUIRA_DISPLAY_VERSION=\"${VELQUIRA_DISPLAY_VERSION}\""
    VELQUIRA_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    VELQUIRA_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    VELQUIRA_VERSION_PATCH=${PROJECT_VERSION_PATCH})
add_test(NAME version_test COMMAND version_test)

# What the installer leaves behind and what its removal takes away, read back with the Windows API
# by tools/windows.sh --test around a silent install and removal under Wine; not a CTest test.
add_executable(installation_check installation_check.cpp)
set_target_properties(installation_check PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_compile_definitions(installation_check PRIVATE
    "VELQUIRA_MENU_NAME=\"${CPACK_VELQUIRA_MENU_NAME}\""
    "VELQUIRA_DISPLAY_VERSION=\"${VELQUIRA_DISPLAY_VERSION}\""
    "VELQUIRA_REGISTRY_KEY=\"${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\""
    "VELQUIRA_INSTALL_FOLDER=\"${CPACK_PACKAGE_INSTALL_DIRECTORY}\""
    "VELQUIRA_HELP_LINK=\"${CPACK_NSIS_URL_INFO_ABOUT}\"")
# Linked statically: it runs in a fresh prefix, with no MinGW runtime on the path.
target_link_options(installation_check PRIVATE -municode -static)
target_link_libraries(installation_check PRIVATE ole32 uuid shell32 advapi32 version gdi32 user32)
velquira_strict(installation_check)

# Holds Wine's desktop up while the window tests run one after another (tools/windows/wine.sh
# starts it before CTest); not a CTest test.
add_executable(desktop_holder desktop_holder.cpp)
set_target_properties(desktop_holder PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_link_options(desktop_holder PRIVATE -municode -static)
target_link_libraries(desktop_holder PRIVATE user32)
velquira_strict(desktop_holder)

# Walks a window's UI Automation tree as a screen reader on Windows does, for tools/windows/test.sh
# to see that every control reached there has its name; not a CTest test.
add_executable(uia_tree uia_tree.cpp)
set_target_properties(uia_tree PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_link_options(uia_tree PRIVATE -municode -static)
target_link_libraries(uia_tree PRIVATE ole32 oleaut32 uuid user32)
velquira_strict(uia_tree)

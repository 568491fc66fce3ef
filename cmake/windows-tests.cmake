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
add_test(NAME version_test COMMAND version_test)

# Every CPack setting: CPack packs the Windows program as a zip and, with NSIS, as an installer
# (cmake/nsis/NSIS.template.in is its script). Included from the top CMakeLists.txt on Windows,
# after cmake/windows-deploy.cmake and before the tests, which read the installer's names.
# Only CPACK_ variables reach cpack, hence the names of the program's own ones below.

set(CPACK_PACKAGE_NAME velquira)
set(CPACK_PACKAGE_VERSION ${VELQUIRA_DISPLAY_VERSION})
set(CPACK_PACKAGE_VENDOR "Velquira")
set(CPACK_PACKAGE_CONTACT "Equipo Velquira <contacto@velquira.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mide tu nivel de Stress: cuestionario de autoevaluación")

# The zip, and the installer beside it, carry the program and its DLLs stripped of their symbols.
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME Velquira-${VELQUIRA_DISPLAY_VERSION}-win64)

# Signing, when tools/windows.sh --sign asks for it: Velquira.exe once cpack has stripped it, the
# installer and its uninstaller as makensis writes them (!finalize, !uninstfinalize), all by
# tools/windows/sign.sh, which does nothing otherwise.
set(CPACK_VELQUIRA_SIGN_SCRIPT ${PROJECT_SOURCE_DIR}/tools/windows/sign.sh)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/sign_staged.cmake)

# CPack reads this when it makes a package, before it installs anything: one time for every
# archive entry and Windows time stamp (cmake/reproducible.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_project.cmake)
set(CPACK_VELQUIRA_SOURCE_DATE_EPOCH ${VELQUIRA_SOURCE_DATE_EPOCH})

# The installer: NSIS, 64-bit, in Spanish, for all users or for one.
set(CPACK_PACKAGE_INSTALL_DIRECTORY Velquira)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Velquira)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/velquira.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/velquira.ico)
set(CPACK_NSIS_URL_INFO_ABOUT "https://www.velquira.example/")
set(CPACK_VELQUIRA_PROGRAM Velquira.exe)
# The mutex Velquira.exe holds while it runs, as the program names it (ui/include/ui/platform.hpp),
# for the installer, the uninstaller and the MSI to see a running copy by.
file(STRINGS ${PROJECT_SOURCE_DIR}/ui/include/ui/platform.hpp velquira_mutex_line
     REGEX "runningMutexName = L\"" LIMIT_COUNT 1)
string(REGEX MATCH "L\"([^\"]*)\"" velquira_mutex "${velquira_mutex_line}")
# Its backslash stays doubled, as in C++: CPack writes each value into CPackConfig.cmake between
# quotes as it is, and reads it back from there as CMake reads a quoted argument.
set(CPACK_VELQUIRA_RUNNING_MUTEX "${CMAKE_MATCH_1}")
if(NOT CPACK_VELQUIRA_RUNNING_MUTEX MATCHES "^Global\\\\\\\\[A-Za-z.]+$")
    message(FATAL_ERROR "no runningMutexName found in ui/include/ui/platform.hpp")
endif()
# The MSI's UpgradeCode, the same for ever: how every later version finds and replaces an earlier
# one (packaging/windows/velquira.wxs), and how the installer sees that the MSI installed it.
set(CPACK_VELQUIRA_MSI_UPGRADE_CODE 7FCB9CE3-195A-421D-A92C-2F350E92EFA3)
set(CPACK_VELQUIRA_FOUR_PART_VERSION
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.${PROJECT_VERSION_PATCH}")

# The names (docs/windows-installers.md): wherever a person meets the program to find, start,
# install or remove it, it is called as its window and its desktop entry on Linux are, "Mide tu
# nivel de Stress": the Start-menu entry, the desktop shortcut, "Aplicaciones", the wizard, the
# uninstaller, the MSI. The product's own name, Velquira, is what files and records carry: the
# folder, Velquira.exe, the registry key, the publisher, the version records.
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/${VELQUIRA_APP_ID}.desktop velquira_entry_name
     REGEX "^Name=" LIMIT_COUNT 1)
string(REGEX REPLACE "^Name=" "" CPACK_VELQUIRA_MENU_NAME "${velquira_entry_name}")
set(CPACK_NSIS_PACKAGE_NAME "${CPACK_VELQUIRA_MENU_NAME}")
set(CPACK_VELQUIRA_PRODUCT Velquira)
# The welcome and finish pages' picture, drawn by tools/artwork.cpp at 100 % (wizard.bmp) and at
# the larger scales (wizard-125.bmp …), all in this folder.
set(CPACK_VELQUIRA_PICTURES ${PROJECT_SOURCE_DIR}/resources)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE velquira_copyright REGEX "^Copyright" LIMIT_COUNT 1)
set(CPACK_VELQUIRA_COPYRIGHT "${velquira_copyright}")
# The licence page shows LICENSE as Windows writes text, each line ending in CR LF.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE velquira_license_text)
string(REPLACE "\n" "\r\n" velquira_license_text "${velquira_license_text}")
set(CPACK_VELQUIRA_LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt)
file(WRITE ${CPACK_VELQUIRA_LICENSE} "${velquira_license_text}")

find_program(VELQUIRA_MAKENSIS makensis)
if(VELQUIRA_MAKENSIS)
    list(APPEND CPACK_GENERATOR NSIS)
    set(CPACK_NSIS_EXECUTABLE ${VELQUIRA_MAKENSIS})
    # cpack looks for NSIS.template.in here before its own. The same cpack run names the
    # installer ...-win64-setup.exe, beside ...-win64.zip (cmake/cpack_project.cmake).
    list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
else()
    message(STATUS "makensis not found (Debian: nsis): the zip only, no installer")
endif()

include(CPack)

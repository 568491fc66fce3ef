# The Windows installer, built by the same cpack run as the zip: NSIS, 64-bit, in Spanish, for all
# users (cmake/nsis/NSIS.template.in is the script). Included from cmake/windows-deploy.cmake.
# Only CPACK_ variables reach cpack, hence the names of the program's own ones below.
set(CPACK_NSIS_PACKAGE_NAME Velquira)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Velquira)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Velquira)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/velquira.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/velquira.ico)
set(CPACK_NSIS_URL_INFO_ABOUT "https://www.velquira.example/")
set(CPACK_VELQUIRA_PROGRAM Velquira.exe)
set(CPACK_VELQUIRA_FOUR_PART_VERSION
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.${PROJECT_VERSION_PATCH}")

# The Start-menu entry and the list of installed programs name the program as its desktop entry
# does on Linux.
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/${VELQUIRA_APP_ID}.desktop velquira_entry_name
     REGEX "^Name=" LIMIT_COUNT 1)
string(REGEX REPLACE "^Name=" "" CPACK_VELQUIRA_MENU_NAME "${velquira_entry_name}")
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE velquira_copyright REGEX "^Copyright" LIMIT_COUNT 1)
set(CPACK_VELQUIRA_COPYRIGHT "${velquira_copyright}")
# The licence page shows LICENSE as Windows writes text, each line ending in CR LF.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE velquira_license_text)
string(REPLACE "\n" "\r\n" velquira_license_text "${velquira_license_text}")
set(CPACK_VELQUIRA_LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt)
file(WRITE ${CPACK_VELQUIRA_LICENSE} "${velquira_license_text}")

find_program(VELQUIRA_MAKENSIS makensis)
if(NOT VELQUIRA_MAKENSIS)
    message(STATUS "makensis not found (Debian: nsis): the zip only, no installer")
    return()
endif()
list(APPEND CPACK_GENERATOR NSIS)
set(CPACK_NSIS_EXECUTABLE ${VELQUIRA_MAKENSIS})
# cpack looks for NSIS.template.in here before its own.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)

# The same cpack run names the installer ...-win64-setup.exe, beside ...-win64.zip
# (cmake/cpack_project.cmake).

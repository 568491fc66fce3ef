# Read by cpack once per generator (CPACK_PROJECT_CONFIG_FILE): the installer's name.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()

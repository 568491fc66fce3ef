# Read by CPack for each package it makes (CPACK_PROJECT_CONFIG_FILE), before it installs
# anything: every time that goes into a package is one time, in one time zone, and each package
# its name.

# SOURCE_DATE_EPOCH reaches CPack's archive entries and strip, which rewrites the time
# stamp of each Windows program and DLL it strips. A builder's own value wins, as at configure.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_VELQUIRA_SOURCE_DATE_EPOCH)
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_VELQUIRA_SOURCE_DATE_EPOCH}")
endif()
# A zip entry holds its time in local time: UTC makes that the same for every builder.
set(ENV{TZ} UTC0)

# The same run names the Windows installer ...-win64-setup.exe, beside ...-win64.zip.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()

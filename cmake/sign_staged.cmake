# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) once it has installed, and stripped, what it packs, before
# it packs it: signs Velquira.exe there when tools/windows.sh --sign asked for it
# (tools/windows/sign.sh does nothing otherwise), so that the zip, the installer and the MSI carry
# the signed program. A signature made before the strip would be undone by it.
file(GLOB_RECURSE velquira_programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/${CPACK_VELQUIRA_PROGRAM}"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${CPACK_VELQUIRA_PROGRAM}")
list(REMOVE_DUPLICATES velquira_programs)
foreach(program ${velquira_programs})
    execute_process(COMMAND "${CPACK_VELQUIRA_SIGN_SCRIPT}" "${program}" "${CPACK_VELQUIRA_MENU_NAME}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

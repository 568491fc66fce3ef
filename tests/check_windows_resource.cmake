# Compiles the Windows resource script with windres and checks the version record it produced,
# and that the icon and the manifest are in it.
#   cmake -DWINDRES=... -DRC=... -DVERSION=... -DOUT=... -DSTUBS=... -P check_windows_resource.cmake
# STUBS holds a winver.h for machines without the Windows SDK; the C preprocessor stands in for
# the SDK's.
execute_process(COMMAND ${WINDRES} --preprocessor=cpp --preprocessor-arg=-I${STUBS}
                        --input-format=rc --output-format=res -i ${RC} -o ${OUT}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "windres failed: ${err}")
endif()
file(READ ${OUT} hex HEX)

# Strings in a compiled version record are UTF-16LE.
function(expect_text text)
    string(HEX "${text}" ascii)
    string(REGEX REPLACE "(..)" "\\100" wide "${ascii}")
    string(FIND "${hex}" "${wide}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the version record lacks \"${text}\"")
    endif()
endfunction()

foreach(text "0C0A04B0" "${VERSION}" "Velquira.exe" "Archivo ejecutable."
             "Para PC/Windows '95/'98/Me/2000" "CompanyName" "ProductName" "InternalName")
    expect_text("${text}")
endforeach()
# The translation pair 0x0C0A, 1200 (0x04B0), little-endian.
string(FIND "${hex}" "0a0cb004" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the version record lacks the Spanish, Unicode translation")
endif()
# The version record (type 16, number 1) is filed under Spanish, 0x0C0A: after its type and name
# come a 32-bit data version and 16-bit memory flags, then the language.
string(REGEX MATCH "ffff1000ffff0100[0-9a-f]+" after "${hex}")
string(SUBSTRING "${after}" 16 16 header)
if(NOT header MATCHES "^............0a0c$")
    message(FATAL_ERROR "the version record is not filed under Spanish (header ${header})")
endif()
# The icon is in there too (an ICON resource group, type 14).
string(FIND "${hex}" "0e00ffff" group)
string(FIND "${hex}" "ffff0e00" group2)
if(group EQUAL -1 AND group2 EQUAL -1)
    message(FATAL_ERROR "the resource has no icon group")
endif()
# And the application manifest: resource 1 of type 24, RT_MANIFEST.
string(FIND "${hex}" "ffff1800ffff0100" manifest)
if(manifest EQUAL -1)
    message(FATAL_ERROR "the resource has no application manifest")
endif()
message(STATUS "version record, icon and manifest present")

# How every target is compiled and linked: the default build type, hardening as Debian builds
# its packages (dpkg-buildflags), and a run path that never points at the current directory.
include(CheckCXXSourceCompiles)
include(CheckPIESupported)

# A plain `cmake -S . -B build` gives an optimised program with debug information, which the
# package splits off into velquira-dbgsym. A packager's own CMAKE_BUILD_TYPE (even None) is kept.
get_property(velquira_multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(NOT velquira_multi_config AND NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES CXX)

# A flag is used only if a small program that needs it compiles and links without a word from the
# compiler or linker: MinGW, Clang and older compilers each lack some of these.
function(velquira_harden var compile_flags link_flags)
    set(CMAKE_REQUIRED_QUIET ON)
    set(CMAKE_REQUIRED_FLAGS "${compile_flags}")
    set(CMAKE_REQUIRED_LINK_OPTIONS ${link_flags})
    check_cxx_source_compiles([[
        #include <cstdio>
        #include <cstring>
        int main(int argc, char** argv) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%s", argv[0]);
            std::memcpy(buffer, argv[argc - 1], 1);
            return buffer[0];
        }]] ${var} FAIL_REGEX "[Ww]arning|not supported|ignored")
endfunction()

velquira_harden(VELQUIRA_HAS_STACK_PROTECTOR "-fstack-protector-strong" "-fstack-protector-strong")
if(VELQUIRA_HAS_STACK_PROTECTOR)
    add_compile_options(-fstack-protector-strong)
    add_link_options(-fstack-protector-strong)
endif()
foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "VELQUIRA_HAS${flag}" has)
    velquira_harden(${has} "${flag}" "")
    if(${has})
        add_compile_options(${flag})
    endif()
endforeach()

# _FORTIFY_SOURCE needs an optimised build, and is left alone when the compiler or the packager's
# flags already set it (redefining it is a warning).
block()
    set(CMAKE_REQUIRED_QUIET ON)
    set(CMAKE_REQUIRED_FLAGS -O2)
    check_cxx_source_compiles("#ifdef _FORTIFY_SOURCE\n#error set\n#endif\nint main() {}"
                              VELQUIRA_FORTIFY_UNSET)
endblock()
if(VELQUIRA_FORTIFY_UNSET)
    velquira_harden(VELQUIRA_HAS_FORTIFY "-O2 -D_FORTIFY_SOURCE=2" "")
    if(VELQUIRA_HAS_FORTIFY)
        add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    endif()
endif()

# Read-only relocations, resolved at start: ELF linkers only.
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    velquira_harden(VELQUIRA_HAS_RELRO_NOW "" "-Wl,-z,relro;-Wl,-z,now")
    if(VELQUIRA_HAS_RELRO_NOW)
        add_link_options(-Wl,-z,relro -Wl,-z,now)
    endif()
endif()

# Called right after qt_standard_project_setup(), which points the installed program at $ORIGIN
# and $ORIGIN/../lib. We ship no libraries there, and an install run path longer than the build
# one makes CMake pad the build one with empty entries, which mean "the current directory". Only
# link directories outside the system's (a Qt of one's own in /opt) stay, in both trees.
macro(velquira_run_path)
    set(CMAKE_INSTALL_RPATH "")
    set(CMAKE_INSTALL_RPATH_USE_LINK_PATH ON)
endmacro()

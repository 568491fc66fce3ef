# shellcheck shell=bash
# What the Windows jobs need, by job; each job script sources this and then tools/setup.sh, which
# installs whatever is missing. The chroot they run in (tools/windows/chroot.sh) is made with all
# of them, and with what tools/setup.sh always wants, so that nothing is installed there.
#   velquira_windows_packages qt|build|wine|chroot
# shellcheck disable=SC2034  # read by tools/setup.sh, sourced next
velquira_windows_packages() {
    local mingw=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
        mingw-w64-x86-64-dev)
    case "$1" in
    qt) velquira_extra_packages=(dpkg-dev xz-utils "${mingw[@]}") ;;
    build) velquira_extra_packages=("${mingw[@]}" nsis wixl msitools faketime unzip) ;;
    wine) velquira_extra_packages=("${mingw[@]}" wine wine64 fonts-liberation xvfb imagemagick unzip xdotool) ;;
    chroot)
        # Every job's, tools/setup.sh's own (the compiler, CMake, Ninja, Qt's host tools), the
        # signing tools (tools/windows.sh --sign), git (the build reads the commit's time), rev
        # (bsdextrautils) and the benchmark's (bench/run.sh --wine).
        velquira_extra_packages=(dpkg-dev xz-utils "${mingw[@]}" nsis wixl msitools faketime unzip
            wine wine64 fonts-liberation xvfb xauth imagemagick xdotool
            g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
            osslsigncode openssl ca-certificates git bsdextrautils
            libxcb-damage0-dev qt6-gtk-platformtheme)
        ;;
    esac
}

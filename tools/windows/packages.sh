# shellcheck shell=bash
# What the Windows jobs need on this machine, by job; each job script sources this and then
# tools/setup.sh, which installs whatever is missing.
#   velquira_windows_packages qt|build|wine
# shellcheck disable=SC2034  # read by tools/setup.sh, sourced next
velquira_windows_packages() {
    local mingw=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
        mingw-w64-x86-64-dev)
    case "$1" in
    qt) velquira_extra_packages=(dpkg-dev xz-utils "${mingw[@]}") ;;
    build) velquira_extra_packages=("${mingw[@]}" nsis wixl msitools faketime unzip) ;;
    wine) velquira_extra_packages=("${mingw[@]}" wine wine64 fonts-liberation xvfb imagemagick unzip xdotool) ;;
    esac
}

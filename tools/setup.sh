# shellcheck shell=bash
# Installs the Debian packages that building and running need, and with VELQUIRA_SETUP=test or
# =bench those the tests or the benchmarks need too, and any a caller lists in
# velquira_extra_packages (with VELQUIRA_SETUP=extra those alone), only when some are missing.
# Sourced by run.sh, test.sh, bench/run.sh, tools/windows.sh, tools/reproduce.sh, tools/debian.sh
# and tools/chroot.sh. It leaves its callers say, velquira_apt and velquira_sudo, and no other
# name.

say() { printf '==> %s\n' "$*"; }

# apt-get, as root or through sudo. A minimal Debian has no sudo, and root needs none; sudo
# clears the environment, so the front end is set behind it.
velquira_sudo=()
[ "$(id -u)" -eq 0 ] || velquira_sudo=(sudo)
velquira_apt() {
    "${velquira_sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

velquira_setup() {
    # (libwayland-dev: the scale of a Wayland session's outputs, read before Qt starts)
    local packages=(
        g++ cmake ninja-build pkg-config
        qt6-base-dev qt6-base-dev-tools libgl-dev libwayland-dev
        fonts-liberation
    )
    case "${VELQUIRA_SETUP:-build}" in
    # What only the tests need: a private X server, DejaVu Sans and its condensed faces (the font
    # tests offer them alone), the Windows resource compiler, the desktop and AppStream
    # validators, clang-format and the shell-script checker, what builds the Debian package and
    # checks it as a packager does, a second locale for those checks, and the desktops the program
    # is tried on: weston, GNOME's mutter, KDE's kwin and sway, each with XWayland, with Qt's
    # Wayland platform and a session bus of their own, grim, which takes sway's pictures, and two
    # X window managers (openbox on two monitors, Xfce's xfwm4 with its settings daemon), with the
    # tools that type at them and look at them; strace, which sees that the program creates no
    # file; GTK's theme plugin for Qt, which the program must not load on a GNOME session.
    test)
        packages+=(
            xvfb xauth fonts-dejavu-core binutils-mingw-w64-x86-64 desktop-file-utils appstream
            fonts-dejavu-extra clang-format shellcheck dpkg-dev build-essential debhelper file man-db
            lintian devscripts locales weston xwayland qt6-wayland xdotool x11-utils
            x11-xserver-utils openbox strace mutter kwin-wayland dbus-daemon
            qt6-gtk-platformtheme xfwm4 xfconf sway grim
        )
        ;;
    # The benchmarks: a private X server, watched through xcb's DAMAGE extension, and GTK's theme
    # plugin for Qt, which a GNOME session has.
    bench) packages+=(xvfb libxcb-damage0-dev qt6-gtk-platformtheme) ;;
    # A tool that builds nothing here (tools/chroot.sh): what the caller names, no compiler.
    extra) packages=() ;;
    esac
    packages+=("${velquira_extra_packages[@]}")

    local p missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        say "all build packages present"
        return 0
    fi
    say "installing ${missing[*]}"
    if [ ${#velquira_sudo[@]} -gt 0 ] && ! command -v sudo >/dev/null; then
        echo "setup: missing packages and no sudo; as root, run:" >&2
        echo "    apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    velquira_apt update -qq
    velquira_apt install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
velquira_setup
unset -f velquira_setup

# Installs the Debian packages that building and running need, and with VELQUIRA_SETUP=test or
# =bench those the tests or the benchmarks need too, only when some are missing. Sourced by
# run.sh, test.sh and bench/run.sh.

say() { printf '==> %s\n' "$*"; }

velquira_packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    fonts-liberation
)
case "${VELQUIRA_SETUP:-build}" in
# What only the tests need: a private X server, the Windows resource compiler, the desktop and
# AppStream validators, and what builds the Debian package and checks it as a packager does.
test)
    velquira_packages+=(
        xvfb xauth binutils-mingw-w64-x86-64 desktop-file-utils appstream clang-format
        dpkg-dev file man-db lintian devscripts
    )
    ;;
# The benchmarks: a private X server, watched through xcb's DAMAGE extension.
bench) velquira_packages+=(xvfb libxcb-damage0-dev) ;;
esac

missing=()
for p in "${velquira_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    say "installing ${missing[*]}"
    # A minimal Debian has no sudo, and root needs none; everyone else needs it for apt-get.
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "setup: missing packages and no sudo; as root, run:" >&2
            echo "    apt-get install --no-install-recommends ${missing[*]}" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    # sudo clears the environment, so the front end is set behind it.
    apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
    "${apt[@]}" update -qq
    "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
    say "all build packages present"
fi

# Installs the Debian packages the build and the tests need, only when some are missing.
# Sourced by run.sh and test.sh.

say() { printf '==> %s\n' "$*"; }

velquira_packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    fonts-liberation
    xvfb xauth
)
# What only the tests need.
[ "${VELQUIRA_SETUP:-build}" = test ] && velquira_packages+=(binutils-mingw-w64-x86-64 desktop-file-utils appstream dpkg-dev clang-format)

missing=()
for p in "${velquira_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    say "installing ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
    say "all build packages present"
fi

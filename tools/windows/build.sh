#!/usr/bin/env bash
# Cross-builds Velquira.exe in build-windows/ with a Qt for Windows (tools/windows/qt.sh prints
# where it is) and the toolchain kept here, chained through Qt's own; then one cpack run packs
# dist/Velquira-<version>-win64.zip and dist/Velquira-<version>-win64-setup.exe.
#   tools/windows/build.sh QT_PREFIX
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
if [ $# -ne 1 ] || [ ! -x "$1/bin/qt-cmake" ]; then
    echo "usage: $0 QT_PREFIX   (a Qt for Windows, as tools/windows/qt.sh prints it)" >&2
    exit 2
fi
qt=$1

source ./tools/windows/packages.sh
velquira_windows_packages build
source ./tools/setup.sh

build=$root/build-windows
# A build folder configured with another Qt for Windows (an older one, say) keeps that Qt in its
# cache: it is started afresh, so that what is packed is always the Qt named here.
if grep -q '^Qt6_DIR:' "$build/CMakeCache.txt" 2>/dev/null &&
    ! grep -q -F -x "Qt6_DIR:PATH=$qt/lib/cmake/Qt6" "$build/CMakeCache.txt"; then
    say "build-windows/ was configured with another Qt: starting it afresh"
    rm -rf "$build"
fi
say "configuring the Windows build in build-windows/"
"$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tools/wine-run.sh" >"$build.configure.log" 2>&1 || {
    cat "$build.configure.log"
    exit 1
}
rm -f "$build.configure.log"
say "building Velquira.exe"
cmake --build "$build"

say "packing the zip and the installer"
rm -f "$build"/Velquira-*-win64.zip "$build"/Velquira-*-win64-setup.exe
(cd "$build" && cpack >"$build/cpack.log" 2>&1) || {
    cat "$build/cpack.log"
    exit 1
}
mkdir -p "$root/dist"
rm -f "$root"/dist/Velquira-*-win64.zip "$root"/dist/Velquira-*-win64-setup.exe
for package in "$build"/Velquira-*-win64.zip "$build"/Velquira-*-win64-setup.exe; do
    [ -f "$package" ] || { echo "cpack made no $(basename "$package")" >&2; exit 1; }
    mv "$package" "$root/dist/"
    say "dist/$(basename "$package"): $(du -k "$root/dist/$(basename "$package")" | cut -f1) KiB"
done
./tools/windows/msi.sh

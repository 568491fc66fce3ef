#!/usr/bin/env bash
# Packs the MSI, dist/Velquira-<version>-win64.msi, with wixl from packaging/windows/velquira.wxs
# and the files of the zip tools/windows/build.sh made, so that both ship the same bytes; the
# names, publisher and link come from that build's CPack settings, as the installer's do.
#   tools/windows/msi.sh                        after tools/windows/build.sh
#   tools/windows/msi.sh --version V OUT.msi    the same files as version V (M.mm.pppp) into
#                                               OUT.msi: a later version, to try an upgrade with
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
usage() {
    echo "usage: $0 [--version M.mm.pppp OUT.msi]" >&2
    exit 2
}
version="" out=""
case "$#:${1:-}" in
0:) ;;
3:--version)
    version=$2 out=$3
    [[ $version =~ ^[0-9]+\.[0-9][0-9]\.[0-9][0-9][0-9][0-9]$ ]] || usage
    ;;
*) usage ;;
esac

source ./tools/windows/packages.sh
velquira_windows_packages build
source ./tools/setup.sh

build=$root/build-windows
zip=$(ls "$root"/dist/Velquira-*-win64.zip 2>/dev/null || true)
if [ -z "$zip" ] || [ ! -f "$build/CPackConfig.cmake" ]; then
    echo "$0: no zip in dist/ or no build-windows/: run tools/windows/build.sh first" >&2
    exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The build's own names, read as cpack reads them.
names=(PACKAGE_VERSION PACKAGE_VENDOR VELQUIRA_MENU_NAME PACKAGE_DESCRIPTION_SUMMARY
    NSIS_URL_INFO_ABOUT VELQUIRA_MSI_UPGRADE_CODE PACKAGE_INSTALL_REGISTRY_KEY
    VELQUIRA_SOURCE_DATE_EPOCH)
cat >"$tmp/values.cmake" <<'CMAKE'
include(${config})
foreach(name ${names})
    message("${name}=${CPACK_${name}}")
endforeach()
CMAKE
declare -A value
while IFS='=' read -r name text; do
    value[$name]=$text
done < <(cmake -Dconfig="$build/CPackConfig.cmake" -Dnames="$(IFS=';' && echo "${names[*]}")" \
    -P "$tmp/values.cmake" 2>&1)
for name in "${names[@]}"; do
    [ -n "${value[$name]:-}" ] || { echo "$0: the build sets no CPACK_$name" >&2; exit 1; }
done
version=${version:-${value[PACKAGE_VERSION]}}
out=${out:-$root/dist/Velquira-$version-win64.msi}

# Windows Installer compares the first three fields of ProductVersion, each a number (at most
# 255.255.65535), and ignores a fourth: 1.00.0004 is 1.0.4, its three numbers without their
# leading zeros. (The version record's 1.0.0.4, in four numbers, would make every patch the same
# version to it, and no upgrade would replace an older one.)
IFS=. read -r major minor patch <<<"$version"
product_version=$((10#$major)).$((10#$minor)).$((10#$patch))
[ $((10#$major)) -le 255 ] || { echo "$0: major version $major is above 255" >&2; exit 1; }
upgrade_below=$((10#$major)).$((10#$minor)).$((10#$patch + 1))

# The zip's files, every one but the program, which the .wxs lists itself with its Start-menu
# entry. wixl-heat names each component after its path, and wixl derives each component's GUID
# from the same, so a file keeps its component from one version to the next.
mkdir "$tmp/files"
(cd "$tmp/files" && unzip -q "$zip")
top=$(basename "$zip" .zip)
files=$tmp/files/$top
[ -f "$files/Velquira.exe" ] ||
    { echo "$0: $(basename "$zip") has no $top/Velquira.exe" >&2; exit 1; }
(cd "$tmp/files" && find "$top" -type f ! -path "$top/Velquira.exe" | LC_ALL=C sort) |
    wixl-heat --prefix "$top/" --var var.Files --directory-ref INSTALLDIR \
        --component-group Libraries --win64 |
    sed 's|^<Wix .*>$|&<?include values.wxi ?>|' |
    awk '{ while (sub(/<Directory Id="dir[0-9A-F]+"/, "<Directory Id=\"Folder" ++n "\"")) { } print }' \
        >"$tmp/Files.wxs"
# Workaround, seen with wixl-heat 0.101: it names each folder at random; numbered in the order of
# the sorted list of files, they are named the same by every build.

# Workaround, seen with wixl 0.101: it takes a -D value with a letter outside ASCII (the ó of the
# summary) for an invalid byte sequence, and stops; so the values the .wxs names are defines of an
# include file.
xml() {
    local text=${1//&/&amp;}
    text=${text//</&lt;}
    printf '%s' "${text//\"/&quot;}"
}
{
    echo '<?xml version="1.0" encoding="utf-8"?>'
    echo '<Include>'
    for define in "Files=files/$top" "Icon=velquira.ico" "Version=$version" \
        "ProductVersion=$product_version" "UpgradeBelow=$upgrade_below" \
        "Name=${value[VELQUIRA_MENU_NAME]}" "Publisher=${value[PACKAGE_VENDOR]}" \
        "Summary=${value[PACKAGE_DESCRIPTION_SUMMARY]}" "Link=${value[NSIS_URL_INFO_ABOUT]}" \
        "UpgradeCode=${value[VELQUIRA_MSI_UPGRADE_CODE]}" \
        "SetupKey=Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${value[PACKAGE_INSTALL_REGISTRY_KEY]}" \
        "Win64=yes"; do
        echo "  <?define ${define%%=*} = \"$(xml "${define#*=}")\" ?>"
    done
    echo '</Include>'
} >"$tmp/values.wxi"

# The codes Windows Installer tells packages apart by, derived rather than drawn at random, so that
# two builds of one commit give the same bytes: the ProductCode from the version alone (every
# version its own, so that each is a major upgrade of the one before), the package code from every
# byte that goes into the package (it names one exact file).
content=$(cat "$zip" "$build/running_check.dll" "$root/resources/velquira.ico" \
    "$root/packaging/windows/velquira.wxs" "$tmp/Files.wxs" "$tmp/values.wxi" | sha256sum | cut -c1-64)
uuid() {
    cat >"$tmp/uuid.cmake" <<CMAKE
string(UUID code NAMESPACE "${value[VELQUIRA_MSI_UPGRADE_CODE]}" NAME "$1" TYPE SHA1 UPPER)
message("\${code}")
CMAKE
    cmake -P "$tmp/uuid.cmake" 2>&1
}
product_code=$(uuid "ProductCode $version")
package_code=$(uuid "PackageCode $version $content")
sed -i "s|^</Include>\$|  <?define ProductCode = \"$product_code\" ?>\n  <?define PackageCode = \"$package_code\" ?>\n&|" \
    "$tmp/values.wxi"

# wixl finds sources by paths relative to where it runs, and takes no absolute one.
cp "$root/resources/velquira.ico" "$tmp/"
[ -f "$build/running_check.dll" ] ||
    { echo "$0: no build-windows/running_check.dll: run tools/windows/build.sh first" >&2; exit 1; }
cp "$build/running_check.dll" "$tmp/"
mkdir -p "$(dirname "$out")"
out=$(realpath "$out")
# Workaround, seen with wixl 0.101: it writes the time it runs as the package's creation time, and
# reads no SOURCE_DATE_EPOCH; it runs on a clock stopped at the build's time (that of the commit).
stopped_at=$(date -u -d "@${value[VELQUIRA_SOURCE_DATE_EPOCH]}" '+%Y-%m-%d %H:%M:%S')
(cd "$tmp" && TZ=UTC0 faketime -f "$stopped_at" \
    wixl --arch x64 --output "$out" "$root/packaging/windows/velquira.wxs" Files.wxs)
# Workaround, seen with wixl 0.101: it draws the package code at random, whatever the .wxs says;
# msibuild writes the derived one in its place, with the summary's other fields as wixl wrote them.
summary() { msiinfo suminfo "$out" | sed -n "s/^$1: //p"; }
TZ=UTC0 faketime -f "$stopped_at" \
    msibuild "$out" -s "$(summary Subject)" "$(summary Author)" "$(summary Template)" "{$package_code}"
[ "$(summary 'Revision number (UUID)')" = "{$package_code}" ] ||
    { echo "$0: the package code of $out is not {$package_code}" >&2; exit 1; }
./tools/windows/sign.sh "$out" "${value[VELQUIRA_MENU_NAME]}"
say "$(realpath --relative-to="$root" "$out"): $(du -k "$out" | cut -f1) KiB," \
    "ProductVersion $product_version"

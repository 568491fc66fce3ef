#!/usr/bin/env bash
# Builds Velquira.exe for 64-bit Windows on this Debian machine, packs it, and tests it under Wine.
#   ./tools/windows.sh          Qt for Windows (built once per machine and cached), the program in
#                               build-windows/, dist/Velquira-<version>-win64.zip and, from the
#                               same cpack run, dist/Velquira-<version>-win64-setup.exe; then
#                               dist/Velquira-<version>-win64.msi from the zip
#   ./tools/windows.sh --test   the same, then every test that runs on Windows, under Wine:
#                               offscreen, the window tests again on the native platform, the
#                               unpacked zip, the installer: install, start, remove, and the
#                               MSI: installed twice, upgraded, removed
#   ./tools/windows.sh --screenshots DIR
#                               the same build, then the main window, page 1, the About box and the
#                               installer's first page drawn by Wine, saved as PNG files in DIR
#   ./tools/windows.sh --qt     only Qt for Windows, to pay for its build ahead of time
#   ./tools/windows.sh --sign FILE.p12 [--timestamp URL] [--test | --screenshots DIR]
#                               the same, with Velquira.exe, the uninstaller, the installer and
#                               the MSI signed (Authenticode, SHA-256) by the certificate and key
#                               in FILE.p12, whose password is VELQUIRA_SIGN_PASSWORD (unset or
#                               empty: none), each signature checked; time-stamped by the RFC 3161
#                               server at URL when one is given, else not
# Each job is a script of its own in tools/windows/: qt.sh, build.sh (and msi.sh), test.sh (and
# msi-test.sh), screenshots.sh; all of them run in a clean Debian 13 chroot (chroot.sh), which
# needs neither root nor sudo: see docs/windows.md.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: $0 [--sign FILE.p12 [--timestamp URL]] [--qt | --test | --screenshots DIR]" >&2
    exit 2
}
arguments=("$@")
p12="" timestamp=""
if [ "${1:-}" = --sign ]; then
    if [ $# -lt 2 ] || [ -z "$2" ]; then usage; fi
    p12=$2
    shift 2
    if [ "${1:-}" = --timestamp ]; then
        if [ $# -lt 2 ] || [ -z "$2" ]; then usage; fi
        timestamp=$2
        shift 2
    fi
    [ "${1:-}" != --qt ] || usage
fi
mode=build out=""
case "${1:-}" in
"") [ $# -eq 0 ] || usage ;;
--qt | --test)
    [ $# -eq 1 ] || usage
    mode=$1
    ;;
--screenshots)
    if [ $# -ne 2 ] || [ -z "$2" ]; then usage; fi
    mode=$1
    # The folder is made now, so that a wrong one stops the run before any build.
    mkdir -p -- "$2" || { echo "$0: cannot make the folder $2" >&2; exit 2; }
    out=$(realpath -- "$2")
    ;;
*) usage ;;
esac

if [ -n "$p12" ] && { [ ! -f "$p12" ] || [ ! -r "$p12" ]; }; then
    echo "$0: cannot read $p12" >&2
    exit 2
fi

# Everything runs in a clean Debian 13 chroot (tools/windows/chroot.sh): Qt for Windows from
# Debian 13's own source, its MinGW-w64, NSIS and msitools, and the tests under its Wine. This
# script calls itself there, with the certificate and the screenshots' folder bound in.
if [ "${VELQUIRA_WINDOWS_CHROOT:-}" != trixie ]; then
    binds=()
    if [ -n "$p12" ]; then
        binds+=(--bind "$p12")
        arguments[1]=$(realpath -- "$p12")
    fi
    [ -z "$out" ] || binds+=(--bind "$out")
    [ "$mode" != --screenshots ] || arguments[${#arguments[@]} - 1]=$out
    exec ./tools/windows/chroot.sh "${binds[@]}" ./tools/windows.sh "${arguments[@]}"
fi

if [ -n "$p12" ]; then
    # makensis runs the signing command through the shell with this folder in it.
    case $PWD in *[\"\$\`\\]*) echo "$0: cannot sign from a folder whose path holds \" \$ \` or \\" >&2; exit 2 ;; esac
    # shellcheck disable=SC2034  # read by tools/setup.sh
    velquira_extra_packages=(osslsigncode openssl)
    VELQUIRA_SETUP=extra source ./tools/setup.sh
    # The password goes to osslsigncode in a file only this user can read, never on a command line;
    # the certificates in FILE.p12, with the system's, are what each signature is checked against.
    signing=$(mktemp -d)
    trap 'rm -rf "$signing"' EXIT
    printf '%s' "${VELQUIRA_SIGN_PASSWORD:-}" >"$signing/password"
    # (openssl reads no empty password from a file: none is given as none.)
    passin=pass:
    [ ! -s "$signing/password" ] || passin=file:$signing/password
    openssl pkcs12 -in "$p12" -nokeys -passin "$passin" -out "$signing/ca.pem" 2>/dev/null ||
        openssl pkcs12 -legacy -in "$p12" -nokeys -passin "$passin" -out "$signing/ca.pem" ||
        { echo "$0: cannot read the certificates in $p12 (is VELQUIRA_SIGN_PASSWORD right?)" >&2; exit 2; }
    [ ! -f /etc/ssl/certs/ca-certificates.crt ] || cat /etc/ssl/certs/ca-certificates.crt >>"$signing/ca.pem"
    VELQUIRA_SIGN_P12=$(realpath "$p12")
    export VELQUIRA_SIGN_P12 VELQUIRA_SIGN_PASSFILE=$signing/password
    export VELQUIRA_SIGN_CAFILE=$signing/ca.pem VELQUIRA_SIGN_TIMESTAMP=$timestamp
fi

qt=$(./tools/windows/qt.sh)
[ "$mode" = --qt ] && exit 0
./tools/windows/build.sh "$qt"
case "$mode" in
--test) ./tools/windows/test.sh "$qt" ;;
--screenshots) ./tools/windows/screenshots.sh "$out" ;;
esac

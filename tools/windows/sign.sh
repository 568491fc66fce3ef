#!/usr/bin/env bash
# Signs one Windows program or MSI in place with Authenticode (SHA-256) by osslsigncode, then
# checks the signature, when tools/windows.sh --sign asked for it; otherwise does nothing. Called
# on each file once nothing will strip or rewrite it any more: by cpack on Velquira.exe
# (cmake/sign_staged.cmake), by makensis on the uninstaller and the installer
# (cmake/nsis/NSIS.template.in) and by tools/windows/msi.sh on the MSI. What to sign with comes
# from the environment tools/windows.sh sets, never from a command line:
#   VELQUIRA_SIGN_P12        the certificate and its key (PKCS#12)
#   VELQUIRA_SIGN_PASSFILE   a file holding the password (empty for none), readable by this user only
#   VELQUIRA_SIGN_CAFILE     the certificates a signature is checked against
#   VELQUIRA_SIGN_TIMESTAMP  an RFC 3161 time-stamping server's URL, or empty for none
#   tools/windows/sign.sh FILE NAME     NAME: what Windows shows as the signed program's name
set -euo pipefail
if [ $# -ne 2 ] || [ ! -f "$1" ]; then echo "usage: $0 FILE NAME" >&2; exit 2; fi
[ -n "${VELQUIRA_SIGN_P12:-}" ] || exit 0
file=$1
timestamp=()
[ -z "${VELQUIRA_SIGN_TIMESTAMP:-}" ] || timestamp=(-ts "$VELQUIRA_SIGN_TIMESTAMP")
rm -f "$file.signed"
# (An empty password is given as none: there is nothing to read from the file.)
password=(-pass "")
[ ! -s "$VELQUIRA_SIGN_PASSFILE" ] || password=(-readpass "$VELQUIRA_SIGN_PASSFILE")
osslsigncode sign -pkcs12 "$VELQUIRA_SIGN_P12" "${password[@]}" -h sha256 \
    -n "$2" "${timestamp[@]}" -in "$file" -out "$file.signed" >/dev/null
mv -f "$file.signed" "$file"
osslsigncode verify -CAfile "$VELQUIRA_SIGN_CAFILE" -in "$file" >"$file.verify" 2>&1 || {
    cat "$file.verify" >&2
    rm -f "$file.verify"
    echo "$0: the signature of $file does not verify" >&2
    exit 1
}
rm -f "$file.verify"
echo "==> signed and verified: $(basename "$file")" >&2

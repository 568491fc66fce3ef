#!/usr/bin/env bash
# The project's shell scripts: shellcheck finds nothing to say, the sourced set-up script leaves
# its callers only the names it promises, and the scripts refuse an argument they do not know,
# with their usage, before doing any work.
#   check_scripts.sh SOURCE_DIR SHELLCHECK
set -euo pipefail
cd "$1"
shellcheck=$2

mapfile -t scripts < <(git ls-files '*.sh' 2>/dev/null || find . -name '*.sh' -not -path './build*')
# (and the package's autopkgtests, whose names autopkgtest fixes without .sh)
"$shellcheck" -x .ci/run debian/tests/command-line debian/tests/whole-test "${scripts[@]}"
echo "shellcheck: nothing to say on ${#scripts[@]} scripts, .ci/run and the autopkgtests"

# The names a shell has after sourcing tools/setup.sh that it did not have before.
# shellcheck disable=SC2016 # expanded by the inner shell
leaked=$(bash -c '
    set -euo pipefail
    names() { { compgen -v; compgen -A function; } | sort -u; }
    before=$(names)
    VELQUIRA_SETUP=test
    source ./tools/setup.sh >/dev/null
    comm -13 <(echo "$before") <(names) | grep -vxE "before|VELQUIRA_SETUP|_" || true')
expected=$'say\nvelquira_apt\nvelquira_sudo'
[ "$leaked" = "$expected" ] || {
    echo "tools/setup.sh leaves these names to its callers: $(tr '\n' ' ' <<<"$leaked")" >&2
    exit 1
}
echo "tools/setup.sh leaves only: $(tr '\n' ' ' <<<"$leaked")"

# A misspelt or extra argument: status 2 and the usage, at once.
while read -r script args; do
    status=0
    # shellcheck disable=SC2086 # args is a list of words
    output=$(timeout 10 "./$script" $args 2>&1) || status=$?
    if [ "$status" -ne 2 ] || ! grep -q '^usage: ' <<<"$output"; then
        echo "$script $args: status $status, printed: $output" >&2
        exit 1
    fi
    echo "$script $args: refused"
done <<'CASES'
test.sh --sanitise
test.sh --sanitize --sanitize
test.sh build
tools/reproduce.sh --zipp
tools/reproduce.sh deb
tools/windows.sh --tset
tools/windows.sh --sign
tools/windows.sh --sign x.p12 --timestamp
tools/windows.sh --sign x.p12 --qt
tools/windows/sign.sh
tools/windows/chroot.sh
tools/windows/chroot.sh --bind
tools/windows/chroot.sh --bind /no/such/folder true
tools/windows/chroot.sh --qt
tools/debian.sh --arch
tools/debian.sh --arch riscv64
tools/debian.sh --host arm64
tools/debian.sh --dist stretch
tools/debian.sh --dist trixie --arch
tools/chroot.sh
tools/chroot.sh --dist forky
tools/chroot.sh --arch arm64
tools/chroot.sh --dist sid --include xvfb;id
tools/chroot.sh --dist sid --include -oAPT::x
tools/windows.sh --screenshots
tools/windows/msi.sh --version 1.0.4 x.msi
tools/windows/msi.sh dist
tools/windows/msi-test.sh a b
bench/run.sh --bogus
tools/web.sh --tset
tools/web.sh --test --bench
tools/web.sh --serve 0
tools/web.sh --serve 80;id
CASES

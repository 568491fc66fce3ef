#!/usr/bin/env bash
# Makes the Debian packages as Debian does: the source package from the last commit, its binary
# packages built in a clean chroot of the release named, both checked by that release's lintian,
# and the built package tried by its autopkgtests. Everything goes into dist/debian/DIST/.
#   tools/debian.sh [--dist bookworm | --dist trixie | --dist sid] [--arch amd64 | --arch arm64]
#     bookworm (default) Debian 12, trixie Debian 13, sid unstable
#     amd64 (default)    built and tested natively
#     arm64              cross-built; the project's tests and the package's autopkgtests run under
#                        qemu-user in a private user namespace, which alone knows how to start an
#                        arm64 program
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

usage() {
    echo "usage: $0 [--dist bookworm | --dist trixie | --dist sid] [--arch amd64 | --arch arm64]" >&2
    exit 2
}
dist=bookworm arch=amd64
while [ $# -gt 0 ]; do
    case "$1:${2-}" in
    --dist:bookworm | --dist:trixie | --dist:sid) dist=$2 ;;
    --arch:amd64 | --arch:arm64) arch=$2 ;;
    *) usage ;;
    esac
    shift 2
done

# Only root may map ids of its choice into a namespace, which the arm64 run needs (below).
if [ "$arch" = arm64 ] && [ "$(id -u)" -ne 0 ]; then
    echo "debian: --arch arm64 runs as root: sudo $0 --dist $dist --arch arm64" >&2
    exit 1
fi

velquira_extra_packages=(git xz-utils dpkg-dev debhelper sbuild autopkgtest)
# shellcheck source=tools/setup.sh
source ./tools/setup.sh

out=$root/dist/debian/$dist
mkdir -p "$out"
# One run at a time writes there: two would mix their source packages.
exec 8>"$out/.lock"
flock -n 8 || { echo "debian: another tools/debian.sh is writing into $out" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/velquira-debian.XXXXXX")
trap 'rm -rf "$work"' EXIT
started=$SECONDS
changelog=$(git show HEAD:debian/changelog)
version=$(dpkg-parsechangelog -l- -S Version <<<"$changelog")
upstream=${version%-*}
target=$(dpkg-parsechangelog -l- -S Distribution <<<"$changelog")

# The amd64 chroot of the release (the build runs there for either architecture), made first:
# tools/chroot.sh also gives the user the subordinate ids that sbuild's namespace, and the arm64
# namespace below, need. A cross build's dependencies are chosen by apt's external solver
# (/usr/lib/apt/solvers/apt, from apt-utils), which sbuild copies in from this machine when the
# chroot has none: the solver of this machine's apt, linked against its libapt-pkg, which a newer
# release no longer has. The cross build's chroot therefore carries the release's own.
if [ "$arch" = amd64 ]; then
    amd64_chroot=$(./tools/chroot.sh --dist "$dist")
else
    amd64_chroot=$(./tools/chroot.sh --dist "$dist" --include apt-utils)
fi

# --arch arm64: an arm64 program starts under qemu-user only inside a user and mount namespace of
# this script's own, where binfmt_misc is mounted afresh and knows qemu for arm64 programs; the
# machine's own binfmt_misc is never touched. The namespace maps root and the subordinate ids
# (for sbuild's and autopkgtest's namespaces inside it) to themselves. qemu is Debian's static
# build, unpacked into the work folder: installing qemu-user-static would leave its handlers for
# the machine to register at its next boot.
emulated=()
if [ "$arch" = arm64 ]; then
    # (as root apt downloads as root: its own user may not write in the private work folder)
    (cd "$work" && apt-get -o APT::Sandbox::User=root download qemu-user-static >/dev/null)
    dpkg-deb -x "$work"/qemu-user-static_*.deb "$work/qemu"
    # The handler as Debian writes it, with this qemu, opened once at registration (F) so that it
    # serves in any chroot.
    binfmt=$(sed "s#:[^:]*:[A-Z]*\$#:$work/qemu/usr/bin/qemu-aarch64-static:F#" \
        "$work/qemu/usr/lib/binfmt.d/qemu-aarch64.conf")
    # (the end of root's subordinate ids, in each file)
    ends=()
    for file in /etc/subuid /etc/subgid; do
        ends+=("$(awk -F: '$1 == "root" { print $2 + $3; exit }' "$file")")
    done
    cat >"$work/emulated.sh" <<'INNER'
for _ in $(seq 200); do [ "$(id -u)" = 0 ] && break; sleep 0.05; done
[ "$(id -u)" = 0 ] || { echo "debian: the namespace's ids were never mapped" >&2; exit 1; }
mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
printf '%s' "$1" >/proc/sys/fs/binfmt_misc/register
shift
exec "$@"
INNER
    # emulated_run CMD...: CMD in the namespace (its ids are mapped once it has started).
    emulated_run() {
        unshare --user --mount --propagation private \
            bash "$work/emulated.sh" "$binfmt" "$@" &
        local pid=$! map
        until [ "$(readlink "/proc/$pid/ns/user" 2>/dev/null)" != "$(readlink /proc/self/ns/user)" ]; do
            sleep 0.05
        done
        for map in "uid_map ${ends[0]}" "gid_map ${ends[1]}"; do
            # (the whole map in one write, as the kernel requires)
            # shellcheck disable=SC2016 # perl's own variables
            perl -e 'open(my $f, ">", $ARGV[0]) or die "$!\n"; syswrite($f, $ARGV[1]) or die "$!\n"' \
                "/proc/$pid/${map% *}" "0 0 ${map#* }"$'\n'
        done
        wait "$pid"
    }
    emulated=(emulated_run)
fi

# The source package: the upstream tarball is the commit without debian/, which comes apart in
# the .debian.tar.xz. Both are made anew, byte for byte the same for the same commit.
say "source package velquira $version from $(git log -1 --format=%h HEAD)"
orig=velquira_$upstream.orig.tar.xz
git archive --format=tar --prefix="velquira-$upstream/" HEAD -- . ':(exclude)debian' |
    xz -6 --threads=1 >"$work/$orig"
git archive --format=tar --prefix="velquira-$upstream/" HEAD | tar -x -C "$work"
(cd "$work/velquira-$upstream" &&
    dpkg-buildpackage --build=source --no-sign --no-pre-clean --no-check-builddeps >"$work/source.log" 2>&1) ||
    { cat "$work/source.log" >&2; exit 1; }
for file in "$orig" "velquira_$version.debian.tar.xz" "velquira_$version.dsc" \
    "velquira_${version}_source.buildinfo" "velquira_${version}_source.changes"; do
    mv "$work/$file" "$out/"
done

# The binary packages: built with no network, as Debian's build machines do, and the tests run
# (but those debian/rules leaves out). A cross build runs them too, under qemu-user: without
# the "nocheck" profile sbuild gives a cross build by default, and with the build option that
# says the host's programs can run here.
cross=()
if [ "$arch" != amd64 ]; then
    cross=(--host="$arch" --profiles=cross)
    DEB_BUILD_OPTIONS="parallel=$(nproc) crossbuildcanrunhostbinaries"
    export DEB_BUILD_OPTIONS
fi
# lintian is the release's own, run by sbuild inside the chroot once the packages are built, on
# them and on the source package: pedantic, with its notes and its experimental tags. The chroot
# is the release's; the .changes names the distribution the changelog names, as an upload does.
say "building the $arch packages in a clean Debian $dist chroot (sbuild, unshare mode)"
build_started=$SECONDS
if ! "${emulated[@]}" sbuild --chroot-mode=unshare --chroot="$amd64_chroot" --dist="$target" --build=amd64 "${cross[@]}" \
    --apt-update --apt-upgrade --no-run-piuparts --no-run-autopkgtest --nolog \
    --run-lintian --lintian-opt=--pedantic --lintian-opt=-I --lintian-opt=-E --lintian-opt=--color=never \
    --build-dir="$out" "$out/velquira_$version.dsc" >"$out/build-$arch.log" 2>&1; then
    tail -n 60 "$out/build-$arch.log" >&2
    echo "debian: sbuild failed; its log is $out/build-$arch.log" >&2
    exit 1
fi
grep -E '^(Status|Build-Time|Package-Time):|tests passed' "$out/build-$arch.log" || true
say "built in $((SECONDS - build_started)) s:" "$(cd "$out" && echo velquira*_"${version}_$arch".deb)"

# What lintian said, from the build's log: nothing above a note but the warning every package
# never uploaded to Debian gets (its first changelog entry closes no "intent to package" bug),
# and on Debian 12 the one that its lintian, older than the Standards-Version, cannot check it.
grep -E '^[EWIPXNO]: velquira' "$out/build-$arch.log" | tee "$out/lintian-$arch.txt"
grep -q '^Lintian: ' "$out/build-$arch.log" ||
    { echo "debian: lintian did not run (see $out/build-$arch.log)" >&2; exit 1; }
expected=' initial-upload-closes-no-bugs '
[ "$dist" != bookworm ] || expected+='| newer-standards-version '
if grep -E '^[EW]: ' "$out/lintian-$arch.txt" | grep -qvE "$expected"; then
    echo "debian: lintian finds errors or warnings (see $out/lintian-$arch.txt)" >&2
    exit 1
fi

run_autopkgtest() {
    local tarball=$1 results=$out/autopkgtest-$arch
    rm -rf "$results"
    say "autopkgtest on the $arch package in a clean chroot"
    # mmdebstrap's chroot keeps no apt lists: autopkgtest updates them and upgrades the chroot,
    # as sbuild does, before it installs the tests' dependencies.
    "${emulated[@]}" autopkgtest --output-dir="$results" --apt-upgrade \
        "$out/velquira_${version}_$arch.deb" "$out/velquira_$version.dsc" \
        -- unshare --release="$dist" --arch="$arch" --tarball="$tarball" >"$work/autopkgtest.log" 2>&1 ||
        { tail -n 60 "$work/autopkgtest.log" >&2; echo "debian: autopkgtest failed" >&2; exit 1; }
    say "autopkgtest summary ($results/summary):"
    cat "$results/summary"
}
if [ "$arch" = amd64 ]; then
    run_autopkgtest "$amd64_chroot"
else
    arch_chroot=$("${emulated[@]}" ./tools/chroot.sh --dist "$dist" --arch "$arch")
    run_autopkgtest "$arch_chroot"
fi
say "dist/debian/$dist/ holds the $arch packages of velquira $version ($((SECONDS - started)) s)"

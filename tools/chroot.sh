#!/usr/bin/env bash
# Clean chroots of a Debian release, as mmdebstrap makes them for a build machine, made once per
# machine in ~/.cache/velquira and each under a lock of its own. Prints the tarball's path on
# standard output, and everything else on standard error.
#   tools/chroot.sh --dist bookworm|trixie|sid [--arch amd64|arm64] [--include PKG,PKG…]
#     --dist     the release; its apt sources are the archive's suites for it alone (bookworm and
#                trixie with their -updates and -security), never this machine's own lists
#     --arch     amd64 (default) or arm64; arm64 needs a binfmt handler for its programs, as
#                tools/debian.sh registers in a namespace of its own
#     --include  packages installed besides the build machine's set (buildd variant)
# sbuild and autopkgtest bring a copy up to date with apt each time they use it; delete a tarball
# to have it made afresh.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: $0 --dist bookworm|trixie|sid [--arch amd64|arm64] [--include PKG,PKG...]" >&2
    exit 2
}
dist='' arch=amd64 include=''
while [ $# -gt 0 ]; do
    case "$1:${2-}" in
    --dist:bookworm | --dist:trixie | --dist:sid) dist=$2 ;;
    --arch:amd64 | --arch:arm64) arch=$2 ;;
    --include:[a-z0-9]*)
        # (Debian's package names: lower-case letters, digits, + - and .)
        [[ $2 =~ ^[a-z0-9][a-z0-9.+-]+(,[a-z0-9][a-z0-9.+-]+)*$ ]] || usage
        include=$2
        ;;
    *) usage ;;
    esac
    shift 2
done
[ -n "$dist" ] || usage

velquira_extra_packages=(mmdebstrap uidmap)
[ "$arch" = amd64 ] || velquira_extra_packages+=(arch-test)
VELQUIRA_SETUP=extra
# (its messages too go to standard error: standard output is the tarball's path alone)
# shellcheck source=tools/setup.sh
source ./tools/setup.sh >&2

# mmdebstrap's unshare mode builds as an unprivileged user with the caller's subordinate ids, as
# sbuild's does; a user with none gets a range of 65536 ids that no other user has.
user=$(id -un)
first=$(awk -F: 'BEGIN { end = 100000 } $2 + $3 > end { end = $2 + $3 } END { print end }' \
    /etc/subuid /etc/subgid 2>/dev/null)
for file in /etc/subuid /etc/subgid; do
    if ! grep -qs "^$user:" "$file"; then
        case "$file" in
        /etc/subuid) "${velquira_sudo[@]}" usermod --add-subuids "$first-$((first + 65535))" "$user" ;;
        /etc/subgid) "${velquira_sudo[@]}" usermod --add-subgids "$first-$((first + 65535))" "$user" ;;
        esac
        say "changed this machine: $file gives $user the ids $first-$((first + 65535)) (for unshare mode's namespace)" >&2
    fi
done

# One tarball per release, architecture and set of packages (named in a sorted order, so the same
# set finds the same tarball, in any locale).
name=debian-$dist-$arch
if [ -n "$include" ]; then
    include=$(tr ',' '\n' <<<"$include" | LC_ALL=C sort -u | paste -sd, -)
    name+=-$(sha256sum <<<"$include" | cut -c1-12)
fi
cache=${XDG_CACHE_HOME:-$HOME/.cache}/velquira/chroots
mkdir -p "$cache"
tarball=$cache/$name.tar

# With no mirror named, mmdebstrap writes the archive's own entries for the release: for a stable
# one with its -updates and -security suites, for unstable the one suite. An unstable snapshot
# whose Release file is past its Valid-Until date stays usable, in that chroot alone.
options=(--mode=unshare --variant=buildd --architectures="$arch")
[ -z "$include" ] || options+=(--include="$include")
[ "$dist" != sid ] || options+=(--aptopt='Acquire::Check-Valid-Until "false"')

exec 9>"$tarball.lock"
if ! flock -n 9; then
    say "waiting for another tools/chroot.sh making $tarball" >&2
    flock 9
fi
if [ ! -s "$tarball" ]; then
    say "making a Debian $dist $arch chroot in $tarball${include:+ (with $include)}" >&2
    started=$SECONDS
    # (mmdebstrap writes a tarball where the name ends in .tar)
    partial=$cache/$name.partial.tar log=$cache/$name.log
    if ! mmdebstrap "${options[@]}" "$dist" "$partial" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        rm -f "$partial"
        echo "chroot: mmdebstrap failed; its log is $log" >&2
        exit 1
    fi
    mv "$partial" "$tarball"
    say "made in $((SECONDS - started)) s" >&2
fi
echo "$tarball"

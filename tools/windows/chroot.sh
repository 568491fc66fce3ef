#!/usr/bin/env bash
# The machine every Windows job runs on: a clean Debian 13 chroot, made once per machine by
# tools/chroot.sh with the packages the jobs use (MinGW-w64, Qt's host tools, Wine, NSIS,
# msitools, …), unpacked afresh for each run and entered in a user namespace of its own where the
# caller is root (root itself needs none), so that neither root nor sudo is needed on this
# machine. Runs COMMAND there,
# from this checkout, which is bound into the chroot at its own path; so are the per-machine cache
# (${XDG_CACHE_HOME:-~/.cache}/velquira, where Qt for Windows is built once), the repository's
# git folder when the checkout is a worktree, and every file or folder named with --bind. Whatever
# COMMAND writes there is the caller's own afterwards. Used by tools/windows.sh and
# bench/run.sh --wine, which call themselves through it.
#   tools/windows/chroot.sh [--bind PATH]... COMMAND [ARGUMENTS...]
# The chroot's environment is a clean one, with what a build may be told from outside handed on:
# SOURCE_DATE_EPOCH, TZ, LC_ALL, LANGUAGE and LOCPATH (tools/reproduce.sh's second builder),
# CMAKE_BUILD_PARALLEL_LEVEL (how many jobs the builds run at once), and
# every VELQUIRA_* variable. The umask and the nice value are inherited.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

usage() {
    echo "usage: $0 [--bind PATH]... COMMAND [ARGUMENTS...]" >&2
    exit 2
}
binds=()
while [ "${1:-}" = --bind ]; do
    if [ $# -lt 2 ] || [ ! -e "$2" ]; then usage; fi
    binds+=("$(realpath -- "$2")")
    shift 2
done
# (a command, never another option)
case "${1:-}" in "" | -*) usage ;; esac

source ./tools/windows/packages.sh
velquira_windows_packages chroot
chroot_packages=$(IFS=, && echo "${velquira_extra_packages[*]}")
velquira_extra_packages=(mmdebstrap uidmap xz-utils)
VELQUIRA_SETUP=extra source ./tools/setup.sh >&2
tarball=$(./tools/chroot.sh --dist trixie --include "$chroot_packages")

cache=${XDG_CACHE_HOME:-$HOME/.cache}/velquira
mkdir -p "$cache"
cache=$(realpath "$cache")
work=$(mktemp -d "${TMPDIR:-/tmp}/velquira-windows.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The repository's own folder, where a worktree's .git file points (git reads the commit's time
# there for the build).
common=$(realpath "$(git rev-parse --git-common-dir 2>/dev/null || echo .git)")
case $common in "$root"/*) ;; *) [ ! -d "$common" ] || binds+=("$common") ;; esac
if [ -n "${LOCPATH:-}" ] && [ -d "$LOCPATH" ]; then binds+=("$(realpath "$LOCPATH")"); fi

# The chroot, unpacked as files of this user's own, so that a user without root can write in it.
say "unpacking the Debian 13 chroot for the Windows job" >&2
unpacked=$SECONDS
chroot=$work/root
mkdir "$chroot"
tar -C "$chroot" --no-same-owner --no-same-permissions --exclude='./dev/*' -xf "$tarball"
chmod 1777 "$chroot/tmp"
# apt's own user is not mapped in the namespace: apt runs as root there (tools/windows/qt.sh
# fetches Qt's source with it).
echo 'APT::Sandbox::User "root";' >"$chroot/etc/apt/apt.conf.d/99velquira-sandbox"
cp /etc/resolv.conf "$chroot/etc/resolv.conf"
say "unpacked in $((SECONDS - unpacked)) s" >&2

environment=(PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8
    XDG_CACHE_HOME="$(dirname "$cache")" VELQUIRA_WINDOWS_CHROOT=trixie)
for name in SOURCE_DATE_EPOCH TZ LC_ALL LANGUAGE LOCPATH CMAKE_BUILD_PARALLEL_LEVEL; do
    [ -z "${!name+set}" ] || environment+=("$name=${!name}")
done
while IFS= read -r name; do
    environment+=("$name=${!name}")
done < <(compgen -e | grep '^VELQUIRA_' | grep -v '^VELQUIRA_WINDOWS_CHROOT$' || true)

# In the namespace: /proc, a few devices and a /dev/shm of its own, /sys read from the machine, the
# bound paths; then COMMAND in the checkout, with the environment above.
cat >"$work/enter.sh" <<'INNER'
set -e
chroot=$1 root=$2 cache=$3 count=$4
shift 4
mount -t proc proc "$chroot/proc"
for device in null zero full random urandom tty; do
    touch "$chroot/dev/$device"
    mount --bind "/dev/$device" "$chroot/dev/$device"
done
ln -sfn /proc/self/fd "$chroot/dev/fd"
ln -sfn /proc/self/fd/0 "$chroot/dev/stdin"
ln -sfn /proc/self/fd/1 "$chroot/dev/stdout"
ln -sfn /proc/self/fd/2 "$chroot/dev/stderr"
mkdir -p "$chroot/dev/shm" "$chroot/dev/pts"
mount -t tmpfs -o mode=1777 tmpfs "$chroot/dev/shm"
mount --rbind /sys "$chroot/sys"
for path in "$root" "$cache" "${@:1:count}"; do
    if [ -d "$path" ]; then mkdir -p "$chroot$path"; else
        mkdir -p "$(dirname "$chroot$path")"
        touch "$chroot$path"
    fi
    mount --bind "$path" "$chroot$path"
done
shift "$count"
exec chroot "$chroot" /usr/bin/env -i "$@"
INNER
# (root needs no user namespace: one less thing a container may refuse)
namespaces=(--mount --pid --fork --kill-child)
[ "$(id -u)" -eq 0 ] || namespaces=(--user --map-root-user "${namespaces[@]}")
set +e
# shellcheck disable=SC2016 # expanded by the shell in the chroot, from its arguments
unshare "${namespaces[@]}" \
    bash "$work/enter.sh" "$chroot" "$root" "$cache" "${#binds[@]}" "${binds[@]}" \
    "${environment[@]}" /bin/sh -c 'cd "$1" && shift && exec "$@"' sh "$root" "$@"
status=$?
set -e
exit "$status"

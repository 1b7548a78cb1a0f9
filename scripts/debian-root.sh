#!/usr/bin/env bash
# debian-root.sh SUITE COMMAND...: runs COMMAND (such as `make test`) on a clean copy of this
# tree inside a fresh root file system of Debian SUITE (bookworm, trixie, forky), as a new user of that
# Debian would: nothing of this machine's own packages is seen there.
#
# The root is made with mmdebstrap from Debian's packages, with the packages of
# scripts/install-deps.sh (and its --desktops list) installed by that script itself, and is kept
# in DEBIAN_ROOTS (default /var/cache/dazuvuz/roots, outside the clone); it is made anew when it
# is older than a week. COMMAND runs in pid, mount and network namespaces of its own, with /proc,
# /dev, /tmp and /run of its own, as root, from the tree's files (tracked and untracked, not
# ignored) copied to /work/dazuvuz inside. With DEBIAN_ROOT_REUSE=1 it runs in the copy (and its
# build) that the last run left there, to look into what that run found. Needs root; installs
# mmdebstrap where it is missing.
set -euo pipefail
suite=${1:?usage: debian-root.sh SUITE COMMAND...}
shift
(($#)) || { echo "usage: debian-root.sh SUITE COMMAND..." >&2; exit 2; }
tree=$(cd "$(dirname "$0")/.." && pwd)
[[ $(id -u) -eq 0 ]] || { echo "error: a Debian root is made and entered as root" >&2; exit 1; }
"$tree/scripts/install-deps.sh" --roots
for tool in mmdebstrap unshare chroot; do
  command -v "$tool" >/dev/null || { echo "error: $tool is not installed (apt-get install mmdebstrap util-linux)" >&2; exit 1; }
done

# The suite that is still being made (testing, the next release) comes from a mirror whose Release
# file may be a snapshot past its Valid-Until date; apt is told to take it all the same, for that
# suite only (mmdebstrap keeps the option in the root's apt configuration).
suite_options=()
case $suite in
  forky | testing | sid | unstable) suite_options=(--aptopt='Acquire::Check-Valid-Until "false"') ;;
esac

cache=${DEBIAN_ROOTS:-/var/cache/dazuvuz/roots}
root=$cache/$suite
mkdir -p "$cache"
chmod 700 "$cache"

# Runs $2... in the root $1 with the given unshare options (before --), /dev, /tmp and /run of
# its own, and the compiler cache kept beside the root.
enter() {
  local into=$1
  shift
  local options=()
  while [[ $1 != -- ]]; do options+=("$1"); shift; done
  shift
  mkdir -p "$cache/$suite-ccache"
  unshare --pid --mount --fork --mount-proc="$into/proc" "${options[@]}" \
    bash -c 'into=$1; cache=$2; shift 2
      mount --make-rprivate /
      mount --rbind /dev "$into/dev"
      mount -t tmpfs -o mode=1777 tmpfs "$into/tmp"
      mount -t tmpfs -o mode=755 tmpfs "$into/run"
      mkdir -p "$into/root/.ccache"
      mount --bind "$cache" "$into/root/.ccache"
      exec chroot "$into" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 TERM=dumb CI="${CI:-}" CCACHE_DIR=/root/.ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache "$@"' \
    enter "$into" "$cache/$suite-ccache" "$@"
}

# The tree's files into $1/work/dazuvuz, afresh.
copy_tree() {
  rm -rf "$1/work/dazuvuz"
  mkdir -p "$1/work/dazuvuz"
  (cd "$tree" && git ls-files -co --exclude-standard -z | tar --null -T - -cf -) | tar -xf - -C "$1/work/dazuvuz"
}

if [[ ! -f "$root/.made" || -n "$(find "$root/.made" -mtime +7)" ]]; then
  echo "Making a Debian $suite root in $root (a few minutes)"
  rm -rf "$root.new"
  mmdebstrap --variant=minbase --include=ca-certificates,ccache "${suite_options[@]}" "$suite" "$root.new"
  copy_tree "$root.new"
  enter "$root.new" -- bash -c 'cd /work/dazuvuz && scripts/install-deps.sh && scripts/install-deps.sh --desktops && apt-get clean'
  touch "$root.new/.made"
  rm -rf "$root"
  mv "$root.new" "$root"
fi

if [[ -z "${DEBIAN_ROOT_REUSE:-}" ]]; then
  copy_tree "$root"
  # Packages the tree names since the root was made are installed first, with the network.
  enter "$root" -- bash -c 'cd /work/dazuvuz && scripts/install-deps.sh && scripts/install-deps.sh --desktops'
fi
echo "In Debian $suite ($(cat "$root/etc/debian_version")): $*"
enter "$root" --net -- bash -c 'cd /work/dazuvuz && exec "$@"' run "$@"

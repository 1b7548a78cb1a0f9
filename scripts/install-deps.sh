#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test both programs, by names that exist
# on Debian 12 and 13 (and on Ubuntu where the same names exist): no versions in them.
# Only packages that are missing are installed; apt-get update runs first then.
# With --desktops, the packages of every desktop session of `make desktops` instead
# (SESSION_PACKAGES of tests/desktop/sessions/*.sh); with --roots, those that make and enter a
# fresh Debian root (scripts/debian-root.sh).
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-apps x11-utils x11-xserver-utils xdotool openbox strace imagemagick fonts-dejavu-core fonts-cantarell fontconfig
  dbus at-spi2-core python3-dbus
  clang libclang-rt-dev clang-format clang-tidy
  libcanberra-dev sound-theme-freedesktop libxcb1-dev qt6-wayland libwayland-dev wayland-protocols
  appstream desktop-file-utils libglib2.0-bin lintian dpkg-dev fakeroot shellcheck
)
if [[ "${1:-}" == "--desktops" ]]; then
  packages=(xvfb x11-utils xdotool xauth imagemagick x11-apps dbus util-linux)
  for session in "$(dirname "$0")"/../tests/desktop/sessions/*.sh; do
    line=$(grep '^SESSION_PACKAGES=' "$session") || continue
    eval "${line/SESSION_PACKAGES=/session_packages=}"
    packages+=("${session_packages[@]}")
  done
elif [[ "${1:-}" == "--roots" ]]; then
  packages=(mmdebstrap util-linux debian-archive-keyring)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "error: packages are missing (${missing[*]}) and this user cannot install them; run this script as root." >&2
    exit 1
  fi
else
  SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt (an unattended upgrade, a second build) may hold the package system's locks: wait
# for it rather than fail at once.
apt_wait=(-o DPkg::Lock::Timeout=600)
if ! $SUDO apt-get "${apt_wait[@]}" update -qq; then
  echo "error: apt-get update failed; cannot install ${missing[*]}." >&2
  exit 1
fi
if ! $SUDO apt-get "${apt_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "error: could not install ${missing[*]}." >&2
  exit 1
fi

#!/usr/bin/env bash
# Installs the Debian packages Vistrel builds and tests with, when any is missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-image-formats-plugins qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools qt6-translations-l10n
  libjpeg62-turbo-dev libgif-dev libimagequant-dev libpng-dev libtiff-dev libexiv2-dev
  libwebp-dev libavif-dev libheif-dev libjxl-dev libraw-dev liblcms2-dev libxcb1-dev libgs-common colord-data webp libavif-bin libheif-examples libjxl-tools libraw-bin
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation libjpeg-turbo-progs imagemagick netpbm desktop-file-utils appstream libtiff-tools python3
  clang libclang-rt-14-dev clang-format xvfb xauth
  dpkg-dev file lintian man-db groff-base bash-completion dbus-daemon
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]} (run this script as root to install them)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that Vellora needs and that this
# machine does not have yet: with "program", what building and running it
# needs (with "program headless" also a virtual display to run it on);
# otherwise also what the tests need.
set -euo pipefail

packages=(
  build-essential cmake
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n qt6-l10n-tools file libgl-dev libcups2-dev zlib1g-dev libjpeg62-turbo-dev libpng-dev libgif-dev
  libheif-dev libwebp-dev libtiff-dev liblcms2-dev libdlib-dev pkg-config
  fonts-liberation fonts-comic-neue
)
if [ "${1:-}" = program ] && [ "${2:-}" = headless ]; then
  packages+=(xvfb xauth)
elif [ "${1:-}" != program ]; then
  packages+=(xvfb xauth cups-daemon cups-client printer-driver-cups-pdf poppler-utils
    desktop-file-utils appstream shared-mime-info libjpeg-turbo-progs webp libtiff-tools libheif-examples qpdf clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

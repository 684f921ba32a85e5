#!/usr/bin/env bash
# Installs everything the program, its tests and benchmarks need on Debian 12.
# Safe to run again: apt-get skips what is there, locale-gen keeps what is generated.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

PACKAGES=(
  # build
  cmake ninja-build g++ pkg-config git
  # application
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  # Qt's own texts (buttons, column titles) in the system's language
  qt6-translations-l10n
  libx11-dev libxcb1-dev libjpeg-dev libfreetype-dev
  fonts-wine fonts-liberation2
  # tests
  xvfb xauth x11-utils xdotool locales libsm-dev
  # a window manager for checking windows as a desktop shows them
  openbox
  cups cups-client cups-bsd poppler-utils tesseract-ocr
  libgtest-dev libgmock-dev googletest
  pxlib-dev
  imagemagick libjpeg-turbo-progs python3
  # robustness and benchmarks
  clang libclang-rt-14-dev libbenchmark-dev hyperfine time
)

export DEBIAN_FRONTEND=noninteractive
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The tests switch between these two locales.
for loc in en_US.UTF-8 pt_BR.UTF-8; do
  if ! locale -a 2>/dev/null | grep -qi "^${loc%.UTF-8}.utf8$"; then
    $SUDO sed -i "s/^# *${loc} UTF-8/${loc} UTF-8/" /etc/locale.gen
    grep -q "^${loc} UTF-8" /etc/locale.gen || echo "${loc} UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen
  fi
done

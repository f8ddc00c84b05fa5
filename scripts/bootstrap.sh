#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing;
# arguments name further packages a script needs beyond the build.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libx11-dev libxext-dev libffi-dev
  zlib1g-dev libbz2-dev libpng-dev libjpeg-dev libgif-dev
  libegl-dev libgl-dev libgl1-mesa-dri libegl-mesa0
  liblua5.4-dev libluajit-5.1-dev
  libbox2d-dev
  libfreetype-dev fonts-dejavu-core
  libjson-c-dev
  libzip-dev libvorbisidec-dev libogg-dev
  clang libclang-rt-14-dev lld
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libcurl4-openssl-dev libssl-dev
  libimgui-dev
)
PACKAGES+=("$@")

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg -s "$pkg" >/dev/null 2>&1; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} > 0)); then
  echo "bootstrap: installing ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

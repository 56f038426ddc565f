#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs every Debian 12 package that the build, the tests and the demo need. Idempotent.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-declarative-dev qt6-declarative-dev-tools
  qt6-declarative-private-dev qt6-httpserver-dev
  qt6-websockets-dev qt6-tools-dev qt6-l10n-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-shapes
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtqml-workerscript qml6-module-qttest
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtquick-dialogs
  qt6-qpa-plugins libgl-dev libxkbcommon-dev libxkbcommon-x11-0 libxcb-cursor0
  libboost1.81-dev libboost-json1.81-dev
  qtkeychain-qt6-dev
  libbenchmark-dev clang-14 libclang-rt-14-dev clang-format-14 openssl
  fonts-inter fonts-material-design-icons-iconfont
  xvfb xauth
  dpkg-dev file appstream desktop-file-utils
  dbus-daemon gnome-keyring
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && { echo "bootstrap: all packages present"; exit 0; }

SUDO=
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"

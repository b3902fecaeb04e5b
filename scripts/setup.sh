#!/usr/bin/env bash
# Installs every Debian package the three programs, their tests, benchmarks and fuzzers need.
# Idempotent: quiet and quick when everything is already installed.
set -euo pipefail

PACKAGES=(
  cmake g++ make git pkg-config
  qtbase5-dev qtbase5-dev-tools qtdeclarative5-dev qtmultimedia5-dev libqt5multimedia5-plugins
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-alsa gstreamer1.0-pulseaudio
  libqt5texttospeech5-dev qtspeech5-flite-plugin qtspeech5-speechd-plugin
  libqt5webview5-dev qml-module-qtwebview qttools5-dev qttools5-dev-tools libqt5opengl5-dev
  qml-module-qtquick2 qml-module-qtquick-controls qml-module-qtquick-layouts qml-module-qtquick-window2
  qml-module-qtgraphicaleffects qml-module-qtmultimedia
  libcurl4-openssl-dev rapidjson-dev libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev openssl unzip
  xvfb xauth x11-utils x11-apps imagemagick libgl1-mesa-dri libqt5svg5 xdotool fonts-wine
  festival festvox-kallpc16k festvox-ru pulseaudio pulseaudio-utils sox
  python3 python3-numpy python3-scipy python3-mne libedf-dev
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${#missing[@]} packages: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: done"

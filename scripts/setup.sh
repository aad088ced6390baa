#!/bin/sh
# Installs the Debian packages the build needs; does nothing when all are there.
# The build rasterizes the art with rsvg-convert (librsvg) in the house fonts
# (Comfortaa, DejaVu); content/sound/make_sounds.py needs SoX; the window tests run the game
# under Xvfb; the main menu's screenshots click it with xdotool and grab it with xwd.
set -eu
packages="build-essential cmake ninja-build ccache pkg-config clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libcurl4-openssl-dev fonts-dejavu-core nlohmann-json3-dev rapidjson-dev
  libicu-dev libssl-dev clang-format-14 python3
  librsvg2-bin fonts-comfortaa sox libsox-fmt-base xvfb xauth xdotool x11-apps"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
$sudo_cmd apt-get update
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends $missing

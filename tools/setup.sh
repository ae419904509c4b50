#!/usr/bin/env bash
# Installs the Debian packages the game builds and tests with, only those that are missing.
# Runs apt-get update once before installing; as root directly, otherwise through sudo.
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev libopenal-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libfreetype-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0 libegl-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

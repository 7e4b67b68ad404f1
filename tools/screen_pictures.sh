#!/usr/bin/env bash
# Writes a PNG picture of every screen the player can reach into
# <build>/pictures/, taken from the application on the fake platform with the
# generated game data, for review without playing.
# Usage: tools/screen_pictures.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
program="$build/tools/screen_pictures/screen_pictures"
if [ ! -x "$program" ]; then
  echo "screen_pictures: $program is missing; build first" >&2
  exit 1
fi
# The program keeps the player's file in a temporary folder of its own.
"$program" "$build/game" "$build/pictures" >/dev/null

#!/usr/bin/env bash
# Writes a contact sheet of every generated clp file, and mock-ups of the main
# game screen on each grid, into <build>/sheets/ for review.
# Usage: tools/contact_sheets.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
game="$build/game"
sheets="$build/sheets"
gvtool="$game/gvtool"
assetgen="$build/tools/assetgen/assetgen"

for tool in "$gvtool" "$assetgen"; do
  if [ ! -x "$tool" ]; then
    echo "contact_sheets: $tool is missing; build first" >&2
    exit 1
  fi
done

mkdir -p "$sheets"
count=0
for clp in "$game"/clp/*.clp; do
  "$gvtool" clp-sheet "$clp" "$sheets/$(basename "$clp" .clp).png"
  count=$((count + 1))
done
for grid in -1 0 1 2 3 4 5; do
  "$assetgen" --mockup "$sheets/mockup_grid$grid.png" "$grid"
done
echo "contact_sheets: $count sheets and 6 review pictures in $sheets"

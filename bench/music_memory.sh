#!/usr/bin/env bash
# Resident memory and CPU of playing one of the game's tunes on SDL's dummy
# output: through the game's sound device (FluidSynth, samples loaded on
# demand, synthesis on the "gv-synth" thread) and, for comparison, through
# SDL_mixer's own MIDI decoder with the same soundfont (synthesis on SDL's
# audio thread). CPU shares are of one core over the playing time.
#
#   bench/music_memory.sh [build folder] [tune] [seconds]
#
# Defaults: build, the first generated tune, 20 s.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
tune=${2:-$build/game/music/01_aurora.mid}
seconds=${3:-20}

cmake --build "$build" --target music_play game_data >/dev/null
for mode in device sdl-mixer; do
  echo "== $mode: $(basename "$tune"), ${seconds} s"
  SDL_AUDIODRIVER=dummy "$build/bench/music_play" "--$mode" "$tune" "$seconds"
done

#!/usr/bin/env bash
# Runs the whole program on the fake platform for MINUTES real minutes
# (default 30): demonstration play through every game, dialogs, pause, window
# modes, saves and restarts, random input in between. It fails on a crash, a
# sanitizer report, a broken rule, a player's file that does not decode, or
# memory at the end more than 5 % above the figure after the first minute (the
# live heap on the sanitizer build, the resident size on any other).
#
#   scripts/soak.sh [MINUTES] [BUILD_DIR]
#
# BUILD_DIR defaults to build-asan, the sanitizer build of ./test.sh, which is
# configured here when it does not exist. GV_SOAK_SEED=<n> replays a run.
set -euo pipefail
cd "$(dirname "$0")/.."

MINUTES=${1:-30}
BUILD=${2:-build-asan}
JOBS=${JOBS:-$(nproc)}

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DGV_SANITIZE=ON -DGV_UNIT_TESTS_ONLY=ON -DGV_BENCH=OFF -DGV_WERROR=ON >/dev/null
fi
cmake --build "$BUILD" -j "$JOBS" --target soak_tests game_data

# The player's file goes to a folder of its own, never the user's.
data_home=$(mktemp -d)
trap 'rm -rf "$data_home"' EXIT

# AddressSanitizer holds freed memory in a quarantine (256 MiB by default)
# that fills over many minutes and would read as growth; 32 MiB still catches
# a use of memory freed shortly before, and the resident size settles early.
asan_options=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:quarantine_size_mb=32}

log="$BUILD/soak.log"
echo "soak: $MINUTES minutes on $BUILD, log in $log"
cd "$BUILD/tests"
XDG_DATA_HOME="$data_home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  GV_GAME_DIR="$(cd ../game && pwd)" GV_SOAK_MINUTES="$MINUTES" \
  ASAN_OPTIONS="$asan_options" \
  UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
  ./soak_tests 2>&1 | tee "../soak.log"

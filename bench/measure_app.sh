#!/usr/bin/env bash
# Measures the real game as a player meets it, under a virtual X server:
# milliseconds from process start to the first frame shown, resident memory
# after it has run a while, CPU use of the whole process and of its main
# thread, whether a graphics driver got loaded, and whether the window's
# corner is cut by its shape. The player's folder is a fresh temporary one.
#
# Usage: bench/measure_app.sh [BUILD_DIR]          (default: build)
# Environment:
#   SETTLE_SECONDS  run time before memory is read (default 30)
#   CPU_SECONDS     length of the CPU window that follows (default 10)
#   FIRST_FRAME_RUNS  starts timed to the first frame (default 5)
#   SCREEN          virtual display size (default 1280x1024)
# Figures are only as steady as the machine: run it while nothing else builds.
set -euo pipefail

build_dir=${1:-build}
game="$build_dir/game/gravonia"
settle=${SETTLE_SECONDS:-30}
cpu_window=${CPU_SECONDS:-10}
first_frame_runs=${FIRST_FRAME_RUNS:-5}
screen=${SCREEN:-1280x1024}

if [[ ! -x "$game" ]]; then
    echo "No game at $game: build it first (cmake --build $build_dir --target gravonia)." >&2
    exit 1
fi
game_dir=$(cd "$(dirname "$game")" && pwd)
source "$(dirname "$0")/game_session.sh"

# Starts the game with a fresh player folder and waits for its first frame:
# sets game_pid, since_start and since_launch.
launch() {
    rm -rf "$work/data" && mkdir -p "$work/data"
    local launched=$EPOCHREALTIME
    start_game
    local trace=$first_frame_trace
    since_start=$(sed -E 's/^first frame: (-?[0-9]+) ms.*/\1/' <<<"$trace")
    cpu_to_frame=$(sed -E 's/.*, ([0-9]+) ms of CPU.*/\1/' <<<"$trace")
    local shown_at
    shown_at=$(sed -E 's/.*\(at ([0-9.]+)\)$/\1/' <<<"$trace")
    since_launch=$(awk -v a="$shown_at" -v b="$launched" 'BEGIN { printf "%.0f", (a - b) * 1000 }')
}

# (a) The first frame, over several starts: start-up time is noisy.
starts=()
cpus=()
for _ in $(seq $((first_frame_runs - 1))); do
    launch
    starts+=("$since_start")
    cpus+=("$cpu_to_frame")
    kill -9 "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
done
launch
starts+=("$since_start")
cpus+=("$cpu_to_frame")
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
first_frame_min=$(printf '%s\n' "${starts[@]}" | sort -n | head -n1)
first_frame_median=$(median "${starts[@]}")
first_frame_cpu=$(median "${cpus[@]}")

# Graphics drivers mapped into the process.
drivers=$(grep -oE '[^/ ]*(libGL|libEGL|libLLVM|swrast|_dri)[^ ]*\.so[^ ]*' \
    "/proc/$game_pid/maps" | sort -u | tr '\n' ' ' || true)

# (b) Resident memory after the settling time.
sleep "$settle"
kill -0 "$game_pid" 2>/dev/null || { echo "The game ended early:" >&2; cat "$work/stderr" >&2; exit 1; }
rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status")
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status")
threads=$(awk '/^Threads:/ { print $2 }' "/proc/$game_pid/status")

# (c) CPU over a window: user + system clock ticks of the process and of
# its main thread (whose id is the process id).
ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "$1"; }
process_before=$(ticks "/proc/$game_pid/stat")
main_before=$(ticks "/proc/$game_pid/task/$game_pid/stat")
window_start=$EPOCHREALTIME
sleep "$cpu_window"
process_after=$(ticks "/proc/$game_pid/stat")
main_after=$(ticks "/proc/$game_pid/task/$game_pid/stat")
window_end=$EPOCHREALTIME
hz=$(getconf CLK_TCK)
percent() {
    awk -v d="$1" -v hz="$hz" -v a="$window_start" -v b="$window_end" \
        'BEGIN { printf "%.2f", d * 100 / hz / (b - a) }'
}
process_cpu=$(percent $((process_after - process_before)))
main_cpu=$(percent $((main_after - main_before)))

# The window and its shape: is the pixel 3,3 inside the window ours?
window_id=$(xdotool search --pid "$game_pid" 2>/dev/null | head -n1 || true)
geometry="not found"
corner="unknown"
if [[ -n "$window_id" ]]; then
    info=$(xwininfo -id "$window_id")
    left=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
    top=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
    width=$(awk '/Width:/ { print $2 }' <<<"$info")
    height=$(awk '/Height:/ { print $2 }' <<<"$info")
    geometry="${width}x${height} at ${left},${top}"
    xdotool mousemove $((left + 3)) $((top + 3))
    sleep 0.2
    under=$(xdotool getmouselocation --shell | awk -F= '/^WINDOW=/ { print $2 }')
    if [[ "$under" == "$window_id" ]]; then corner="no (rectangular)"; else corner="yes (shaped)"; fi
fi

# The game ends on SIGTERM as on a close request.
kill -TERM "$game_pid"
exit_code="still running after 5 s"
for _ in $(seq 100); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
        set +e
        wait "$game_pid"
        exit_code=$?
        set -e
        break
    fi
    sleep 0.05
done
game_pid=""

echo "gravonia under Xvfb $screen ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
row() { printf '%-18s %s\n' "$1" "$2"; }
row "first frame:" "median ${first_frame_median} ms, best ${first_frame_min} ms after process start over ${#starts[@]} starts (kernel start time, 10 ms steps); median ${first_frame_cpu} ms of CPU; last start ${since_launch} ms after launch"
row "graphics drivers:" "${drivers:-none}"
row "resident memory:" "$((rss_kb / 1024)) MB after ${settle} s (peak $((peak_kb / 1024)) MB, ${threads} threads)"
row "CPU over ${cpu_window} s:" "process ${process_cpu} %, main thread ${main_cpu} % of one core"
row "window:" "${geometry}; corner cut by the shape: ${corner}"
row "exit on SIGTERM:" "${exit_code}"

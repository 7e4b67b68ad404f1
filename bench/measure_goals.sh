#!/usr/bin/env bash
# The game's performance and memory goals, measured on the real program under
# a virtual X server and printed as one table against the goals:
#   - process start to the intro's first presented frame;
#   - resident memory on the main game screen after 30 s of demo play, with
#     the music playing and with the music option off;
#   - CPU while the main game screen shows a paused game, and during demo
#     play (whole process, main thread, synthesiser thread).
# Each run starts from a fresh player folder. For "music off" the option is
# switched off in the player's file before the start, as a player who turned
# it off in the options dialog would find it. The pointer clicks the real
# window's buttons with xdotool; Pause is a key press.
#
# Usage: bench/measure_goals.sh [BUILD_DIR]          (default: build)
# Environment:
#   SDL_AUDIODRIVER   SDL's audio output (default dummy: a machine without a
#                     sound card; it pulls the mix in real time)
#   DEMO_SECONDS      demo play before memory is read (default 30)
#   CPU_SECONDS       length of each CPU window (default 20)
#   FIRST_FRAME_RUNS  starts timed to the first frame (default 5)
#   SCREEN            virtual display size (default 1280x1024)
# Figures are only as steady as the machine: run it while nothing else builds.
set -euo pipefail

build_dir=${1:-build}
game="$build_dir/game/gravonia"
gvtool="$build_dir/game/gvtool"
demo_seconds=${DEMO_SECONDS:-30}
cpu_window=${CPU_SECONDS:-20}
first_frame_runs=${FIRST_FRAME_RUNS:-5}
screen=${SCREEN:-1280x1024}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# The main game screen's width and the centre of its demo button, in client
# pixels (screens/ArtCatalog.h: kDemoPos plus half of the 68 by 40 button).
readonly kScreenWidth=643
readonly kDemoButton="520 336"
readonly kPlayerFileKey=MiNoTaUrS

for program in "$game" "$gvtool"; do
    if [[ ! -x "$program" ]]; then
        echo "No $program: build it first (cmake --build $build_dir --target gravonia gvtool)." >&2
        exit 1
    fi
done
game_dir=$(cd "$(dirname "$game")" && pwd)
source "$(dirname "$0")/game_session.sh"
gvtool=$(cd "$(dirname "$gvtool")" && pwd)/gvtool

fail() {
    echo "$1 Standard error of the game:" >&2
    cat "$work/stderr" >&2
    exit 1
}

# Starts the game on the player folder $work/data and waits for its first
# frame: sets game_pid and since_start (ms after process start).
launch() {
    start_game
    local trace=$first_frame_trace
    since_start=$(sed -E 's/^first frame: (-?[0-9]+) ms.*/\1/' <<<"$trace")
}

# Ends the game as a close request does (it saves the player's file).
finish() {
    kill -TERM "$game_pid"
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.05
    done
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}

# Waits until the intro has closed itself and the window holds the main game
# screen: sets window_left, window_top and scale.
await_main_screen() {
    local window="" info="" found=""
    for _ in $(seq 300); do
        kill -0 "$game_pid" 2>/dev/null || fail "The game ended early."
        window=$(xdotool search --pid "$game_pid" 2>/dev/null | head -n1 || true)
        if [[ -n "$window" ]]; then
            info=$(xwininfo -id "$window")
            window_left=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
            window_top=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
            width=$(awk '/Width:/ { print $2 }' <<<"$info")
            # A shaped window is placed off the screen while it is cut.
            if ((width > 0 && width % kScreenWidth == 0 && window_left >= 0 && window_top >= 0)); then
                found=yes
                break
            fi
        fi
        sleep 0.05
    done
    [[ -n "$found" ]] || fail "The main game screen did not appear within 15 s."
    scale=$((width / kScreenWidth))
    # The doors of the main screen open before its buttons and keys act.
    sleep 3
}

click() {
    xdotool mousemove $((window_left + $1 * scale)) $((window_top + $2 * scale)) click 1
}

# user + system clock ticks of a process or one of its threads.
ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "$1"; }

# The thread whose name is $1, or nothing.
thread_named() {
    local task
    for task in /proc/"$game_pid"/task/*; do
        [[ "$(cat "$task/comm" 2>/dev/null)" == "$1" ]] && { echo "$task"; return; }
    done
}

# CPU shares over one window, in % of a core: sets cpu_process, cpu_main,
# cpu_synth ("-" without a synthesiser thread).
measure_cpu() {
    local synth hz start end p0 m0 s0=0 p1 m1 s1=0
    synth=$(thread_named gv-synth)
    hz=$(getconf CLK_TCK)
    p0=$(ticks "/proc/$game_pid/stat")
    m0=$(ticks "/proc/$game_pid/task/$game_pid/stat")
    [[ -n "$synth" ]] && s0=$(ticks "$synth/stat")
    start=$EPOCHREALTIME
    sleep "$cpu_window"
    p1=$(ticks "/proc/$game_pid/stat")
    m1=$(ticks "/proc/$game_pid/task/$game_pid/stat")
    [[ -n "$synth" ]] && s1=$(ticks "$synth/stat")
    end=$EPOCHREALTIME
    share() { awk -v d="$1" -v hz="$hz" -v a="$start" -v b="$end" \
        'BEGIN { printf "%.2f", d * 100 / hz / (b - a) }'; }
    cpu_process=$(share $((p1 - p0)))
    cpu_main=$(share $((m1 - m0)))
    cpu_synth="-"
    [[ -n "$synth" ]] && cpu_synth=$(share $((s1 - s0)))
    return 0
}

rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$game_pid/status"; }

# One run on the main game screen: a paused game, then demo play. Sets
# paused_* and demo_* figures and audio_threads.
play_session() {
    launch
    await_main_screen
    # A first start begins a game at once: Pause holds it.
    xdotool key Pause
    sleep 1
    measure_cpu
    paused_process=$cpu_process paused_main=$cpu_main paused_synth=$cpu_synth
    click $kDemoButton
    sleep "$demo_seconds"
    kill -0 "$game_pid" 2>/dev/null || fail "The game ended during demo play."
    demo_rss=$(rss_mb)
    measure_cpu
    demo_process=$cpu_process demo_main=$cpu_main demo_synth=$cpu_synth
    audio_threads=$(cat /proc/"$game_pid"/task/*/comm | grep -cE '^(SDLAudio|gv-synth)' || true)
    finish
}

# (a) The first frame, over several fresh starts: start-up time is noisy.
starts=()
for _ in $(seq "$first_frame_runs"); do
    rm -rf "$work/data" && mkdir -p "$work/data"
    launch
    starts+=("$since_start")
    kill -9 "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
first_frame=$(median "${starts[@]}")
first_frame_best=$(printf '%s\n' "${starts[@]}" | sort -n | head -n1)

# (b) Music on: a fresh player folder, every option at its first-start value.
rm -rf "$work/data" && mkdir -p "$work/data"
play_session
on_paused=("$paused_process" "$paused_main" "$paused_synth")
on_demo=("$demo_process" "$demo_main" "$demo_synth")
on_rss=$demo_rss
on_audio_threads=$audio_threads

# (c) Music off: the file the last run saved, with the option switched off.
player_file=$(find "$work/data" -name gravonia.dat | head -n1)
[[ -n "$player_file" ]] || fail "The game saved no player's file."
"$gvtool" dat-decode "$player_file" "$kPlayerFileKey" >"$work/options.txt"
grep -qE '^[[:space:]]*Music=' "$work/options.txt" ||
    fail "The player's file has no music option: $(head -c 400 "$work/options.txt")"
sed -i -E 's/^([[:space:]]*Music=).*/\10/' "$work/options.txt"
"$gvtool" dat-encode "$work/options.txt" "$player_file" "$kPlayerFileKey"
play_session
off_paused=("$paused_process" "$paused_main" "$paused_synth")
off_demo=("$demo_process" "$demo_main" "$demo_synth")
off_rss=$demo_rss

verdict() { awk -v v="$1" -v g="$2" 'BEGIN { print (v + 0 <= g + 0) ? "ok" : "MISSED" }'; }
row() { printf '%-44s %12s %10s  %s\n' "$1" "$2" "$3" "$4"; }

echo "gravonia under Xvfb $screen, SDL audio driver '$SDL_AUDIODRIVER' ($on_audio_threads audio" \
    "threads with music on), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
row "figure" "measured" "goal" ""
row "first frame after process start (median of ${#starts[@]})" "$first_frame ms" "150 ms" \
    "$(verdict "$first_frame" 150) (best $first_frame_best ms; 10 ms steps)"
row "resident, ${demo_seconds} s of demo play, music on" "$on_rss MB" "80 MB" "$(verdict "$on_rss" 80)"
row "resident, ${demo_seconds} s of demo play, music off" "$off_rss MB" "40 MB" "$(verdict "$off_rss" 40)"
row "CPU paused, music off: process" "${off_paused[0]} %" "1 %" "$(verdict "${off_paused[0]}" 1)"
row "CPU paused, music on: main thread" "${on_paused[1]} %" "1 %" \
    "$(verdict "${on_paused[1]}" 1) (process ${on_paused[0]} %, synthesiser ${on_paused[2]} %)"
row "CPU demo play, music on: process" "${on_demo[0]} %" "5 %" "$(verdict "${on_demo[0]}" 5)"
without_synth=$(awk -v p="${on_demo[0]}" -v s="${on_demo[2]/-/0}" 'BEGIN { printf "%.2f", p - s }')
row "CPU demo play, music on: all but synthesiser" "$without_synth %" "2 %" \
    "$(verdict "$without_synth" 2) (main thread ${on_demo[1]} %, synthesiser ${on_demo[2]} %)"
row "CPU demo play, music off: process" "${off_demo[0]} %" "" "main thread ${off_demo[1]} %"
echo "CPU in % of one core over ${cpu_window} s windows; goals met when at or below the goal."

# Sourced by the bench scripts that run the real game under a virtual X
# server: checks the tools, makes the temporary folder $work, starts Xvfb on
# the first free display and exports DISPLAY, and gives start_game. The game
# started last ($game_pid) and the server end with the script.
# Needs $screen (WIDTHxHEIGHT) and $game_dir (the game's folder).

for tool in Xvfb xdotool xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: run scripts/deps.sh." >&2
        exit 1
    fi
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [[ -n "$game_pid" ]] && kill -9 "$game_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.05
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start." >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# Starts the game on the player folder $work/data, its standard error in
# $work/stderr, and waits for its first frame: sets game_pid and
# first_frame_trace (the game's "first frame:" line).
start_game() {
    : >"$work/stderr"
    (cd "$game_dir" && XDG_DATA_HOME="$work/data" GV_TRACE_FIRST_FRAME=1 exec ./gravonia) \
        2>"$work/stderr" >/dev/null &
    game_pid=$!
    first_frame_trace=""
    for _ in $(seq 200); do
        first_frame_trace=$(grep -m1 '^first frame:' "$work/stderr" || true)
        [[ -n "$first_frame_trace" ]] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.05
    done
    if [[ -z "$first_frame_trace" ]]; then
        echo "The game showed no frame within 10 s. Its standard error:" >&2
        cat "$work/stderr" >&2
        exit 1
    fi
}

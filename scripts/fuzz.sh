#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/*.cpp) with clang into build-fuzz and
# runs each for the given number of seconds (default 60), starting from its
# seed corpus in fuzz/corpus/<target>/. Inputs that crash are kept in
# build-fuzz/fuzz-artifacts/<target>/; the script fails if any target fails.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-60}
JOBS=${JOBS:-$(nproc)}

# libFuzzer caps the input length at a guess from the seeds; the targets here
# get more room: clp files with several large JPEG streams run to hundreds of KB.
declare -A MAX_LEN=([fuzz_clp_load]=1048576)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DGV_FUZZ=ON -DGV_UNIT_TESTS_ONLY=ON -DGV_BENCH=OFF -DGV_WERROR=ON >/dev/null

targets=()
for source in fuzz/*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake --build build-fuzz -j "$JOBS" --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
  # New inputs go to a working corpus so the seeds in the tree stay small.
  work=build-fuzz/fuzz-corpus/$target
  artifacts=build-fuzz/fuzz-artifacts/$target
  mkdir -p "$work" "$artifacts" "fuzz/corpus/$target"
  echo "fuzz: $target for ${SECONDS_EACH}s"
  limits=()
  if [ -n "${MAX_LEN[$target]:-}" ]; then limits+=(-max_len="${MAX_LEN[$target]}"); fi
  if ! build-fuzz/fuzz/"$target" -max_total_time="$SECONDS_EACH" -timeout=10 "${limits[@]}" \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$work" "fuzz/corpus/$target" 2>"build-fuzz/$target.log"; then
    tail -n 40 "build-fuzz/$target.log" >&2
    echo "fuzz: $target failed; see $artifacts/" >&2
    status=1
  else
    grep -E '^stat::(number_of_executed_units|new_units_added)' "build-fuzz/$target.log" || true
  fi
done
exit $status

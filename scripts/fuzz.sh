#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for
# SECONDS (default 60), one after the other, starting from its seed corpus
# fuzz/corpus/TARGET/ and its dictionary fuzz/TARGET.dict, if any. New inputs
# go to build-fuzz/corpus/TARGET/, so the committed corpus only changes by
# hand. A crash, hang, leak or failed check is kept in
# build-fuzz/findings/TARGET/ and makes the script exit non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DENGINE_FUZZ=ON > /dev/null
cmake --build build-fuzz -j2

status=0
for target in TrackLoadFuzz TrackSheetFuzz; do
  scratch=build-fuzz/corpus/$target
  findings=build-fuzz/findings/$target
  mkdir -p "$scratch" "$findings"
  dictionary=()
  [[ -f fuzz/$target.dict ]] && dictionary=(-dict="fuzz/$target.dict")
  echo "== $target, ${seconds} s =="
  build-fuzz/bin/$target -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "${dictionary[@]}" \
    -artifact_prefix="$findings/" "$scratch" "fuzz/corpus/$target" || status=1
done
exit $status

#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs the six of them at once, each for
# SECONDS, over a fresh copy of its seeds from fuzz/corpus, so that the seeds
# in the repository stay as they are. Exits non-zero when a target finds a
# crash, a hang or a broken invariant; the input that caused it is kept.
#   fuzz/run.sh 600
# BUILD_DIR chooses the build directory (default: build-fuzz). In it,
# fuzz-logs/ holds each target's output, fuzz-corpus/ the grown corpora and
# fuzz-artifacts/ the inputs that failed. Replay one with
#   build-fuzz/fuzz/line_rules_fuzzer build-fuzz/fuzz-artifacts/line_rules/crash-...
# Needs clang++ and its libFuzzer runtime; on Debian or Ubuntu:
#   sudo apt-get install clang libclang-rt-dev
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: fuzz/run.sh SECONDS" >&2
  exit 2
fi
# clang++ alone is not enough: libFuzzer's runtime comes in a package of its own.
probe="$(mktemp -d)"
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
  >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  rm -rf "$probe"
  echo "fuzz/run.sh needs clang++ with libFuzzer." >&2
  echo "On Debian or Ubuntu: sudo apt-get install clang libclang-rt-dev" >&2
  exit 1
fi
rm -rf "$probe"

targets=(route_line line_rules catalogue sound check plot)
build="${BUILD_DIR:-build-fuzz}"
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRAKMER_FUZZ=ON >/dev/null
# The fuzz targets' includes held to their links, as the other builds' tests hold the rest.
cmake -DGRAPH="$build/layers/targets.cmake" -DSOURCE="$PWD" -P cmake/include_links.cmake
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/%/_fuzzer}"

logs="$build/fuzz-logs"
corpora="$build/fuzz-corpus"
artifacts="$build/fuzz-artifacts"
rm -rf "$logs" "$corpora"
mkdir -p "$logs" "$corpora"

pids=()
for target in "${targets[@]}"; do
  cp -r "fuzz/corpus/$target" "$corpora/$target"
  mkdir -p "$artifacts/$target"
  # A hang of 10 s counts as a failure; inputs up to 8 KiB hold lines well
  # beyond 255 characters and catalogue lists beyond their limits.
  "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -max_len=8192 \
    -dict=fuzz/modules.dict -print_final_stats=1 -artifact_prefix="$artifacts/$target/" \
    "$corpora/$target" >"$logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  status=0
  wait "${pids[$i]}" || status=$?
  done_line="$(grep -E '^#[0-9]+[[:space:]]+DONE' "$logs/$target.log" | tail -n 1 || true)"
  files="$(find "$corpora/$target" -type f | wc -l)"
  seeds="$(find "fuzz/corpus/$target" -type f | wc -l)"
  if [ "$status" -eq 0 ]; then
    echo "$target: ${done_line:-(no DONE line)}; corpus $files files (from $seeds seeds)"
  else
    failed=1
    echo "$target: FAILED (exit $status); see $logs/$target.log"
    grep -E 'ERROR|invariant broken|Test unit written' "$logs/$target.log" | head -n 5 || true
  fi
done
exit "$failed"

#!/usr/bin/env bash
# Builds Trakmer and runs every test. Extra arguments go to cmake, for example
#   ./run-tests.sh -DTRAKMER_WERROR=ON
# BUILD_DIR chooses the build directory (default: build).
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts/need-tools.sh
need_tools
build="${BUILD_DIR:-build}"
cmake -S . -B "$build" "$@"
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

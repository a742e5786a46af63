#!/usr/bin/env bash
# Builds everything and runs every test: once as a plain debug build, once
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz target
# over its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install_dependencies.sh
jobs=$(nproc)

cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build/debug -j "$jobs"
ctest --test-dir build/debug --output-on-failure -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRO_SANITIZE=ON
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

if [[ -d fuzz ]]; then
    cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
    cmake --build build/fuzz -j "$jobs"
    ctest --test-dir build/fuzz --output-on-failure
fi

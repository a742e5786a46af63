#!/usr/bin/env bash
# The main job: the dump benchmark on its generated default input.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install_dependencies.sh

input=files/jeopardy/jeopardy.json
if [[ ! -f "$input" ]]; then
    mkdir -p "$(dirname "$input")"
    python3 scripts/generate_jeopardy.py "$input"
fi

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)" --target dump_benchmark
build/release/benchmarks/dump_benchmark "$@"
rm -f output.tmp

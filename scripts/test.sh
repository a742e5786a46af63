#!/usr/bin/env bash
# Builds everything and runs every test: a plain debug build, the same under
# AddressSanitizer and UndefinedBehaviorSanitizer, a C++20 build, a small
# consumer project that takes tavro through add_subdirectory and through
# find_package of an installed copy, and the fuzz target over its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install_dependencies.sh
jobs=$(nproc)

# Warnings are errors in tavro's own programs (-Wall -Wextra -Wpedantic
# -Wshadow).
strict=(-DTAVRO_WERROR=ON)

cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug "${strict[@]}"
cmake --build build/debug -j "$jobs"
ctest --test-dir build/debug --output-on-failure -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRO_SANITIZE=ON "${strict[@]}"
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

# The samples, the benchmark and the runner as C++20 (the runner keeps u8
# literals of type char, as in C++17).
cmake -S . -B build/cxx20 -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRO_CXX_STANDARD=20 "${strict[@]}"
cmake --build build/cxx20 -j "$jobs"
ctest --test-dir build/cxx20 --output-on-failure -j "$jobs"

# The consumer: once through add_subdirectory of this repository, then through
# find_package of a copy installed from the debug build, as C++20 with g++
# and with clang.
consumer() {
    local dir=build/consumer_$1
    shift
    cmake --fresh -S test/consumer -B "$dir" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@"
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure
}
consumer subdirectory -DTAVRO_CONSUMER_MODE=subdirectory
rm -rf build/install
cmake --install build/debug --prefix build/install
consumer package_gcc -DTAVRO_CONSUMER_MODE=package -DCMAKE_PREFIX_PATH="$PWD/build/install" \
    -DCMAKE_CXX_COMPILER=g++ -DCMAKE_CXX_STANDARD=20
consumer package_clang -DTAVRO_CONSUMER_MODE=package -DCMAKE_PREFIX_PATH="$PWD/build/install" \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_STANDARD=20

if [[ -d fuzz ]]; then
    cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ "${strict[@]}"
    cmake --build build/fuzz -j "$jobs"
    ctest --test-dir build/fuzz --output-on-failure
fi

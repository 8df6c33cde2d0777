#!/usr/bin/env bash
# Builds Voidgate and starts it. The optimised build has a folder of its own,
# build-release/, so that it and the test command's build/ never rebuild each
# other's work; the benchmarks are built and run there too.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
install_missing_packages
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j"$(nproc)" --target voidgate assets
exec build-release/bin/voidgate

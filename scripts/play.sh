#!/usr/bin/env bash
# Builds Voidgate and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
install_missing_packages
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target voidgate assets
exec build/bin/voidgate

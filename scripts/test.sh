#!/usr/bin/env bash
# Builds Voidgate with its tests and runs every test. Needs no display and no
# sound card: tests that need a screen start their own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
install_missing_packages
jobs=$(nproc)

# The house style first: every C++ file as .clang-format formats it.
git ls-files -z '*.cpp' '*.h' 2>/dev/null | xargs -0 -r clang-format --dry-run --Werror \
  || { echo "Files above are not in the house style: run clang-format -i on them." >&2; exit 1; }

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# The hour-long soak, the damaged-asset runs, the loader fuzzing and the
# script engine's tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of their own.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOIDGATE_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs" --target soak app_tests assets platform_tests luascript_tests
ctest --test-dir build-asan --output-on-failure -j"$jobs" \
  -R '^(soak|EveryFile/BadAssetsTest\.|WholeAssetsTest\.|Platform(LoaderFuzz|LoaderLimits|Images|LoadFailure)Test\.|(LuaModule|LuaQueue|EngineTest|CallTest|HostTest|HostileTest|ReentryTest|ScriptTest|ScriptFileTest)\.)'

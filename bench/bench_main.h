// The main routine of the game benchmarks: the programs load the generated
// assets by paths relative to the folder they lie in.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/platform.h"

namespace bench_main {

inline int Run(int argc, char** argv) {
  ChangeToProgramFolder(argv[0]);  // the assets lie beside the program
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_main

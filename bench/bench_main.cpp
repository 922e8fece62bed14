// The one main of orvanel_bench; benchmark files only register their cases.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();

#pragma once
// The brief run the test suite makes of every benchmark program, with
// CRISPORA_BENCH_BRIEF set: each case's set-up and one iteration, to show that
// it runs, not how fast. Without the variable a case runs in full.
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench {

inline bool briefRun() {
  const char* brief = std::getenv("CRISPORA_BENCH_BRIEF");
  return brief && *brief;
}

// A case's fixed count of iterations, `brief` of them (one unless told) in a brief run.
inline benchmark::IterationCount iterations(benchmark::IterationCount n, benchmark::IterationCount brief = 1) {
  return briefRun() ? brief : n;
}

}  // namespace bench

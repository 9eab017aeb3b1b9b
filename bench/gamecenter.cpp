// Opening the Game Center stand-in's records: the cost of reading the file
// grows in line with its size, up to the 4 MiB the store reads at all, whether
// the file holds history entries it keeps or a long list of objects it skips.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "gamecenter/GameCenterStore.hpp"

namespace {

namespace fs = std::filesystem;

// Sound history entries up to `bytes`, short ones so that they are many.
std::string historyRecords(std::size_t bytes) {
  const std::string entry = R"({"category":"b","score":5,"time":1})";
  std::string text = R"({"bestScores":{"b":5},"achievements":{},"history":[)" + entry;
  const std::string end = "]}";
  while (text.size() + 1 + entry.size() + end.size() <= bytes) text += "," + entry;
  return text + end;
}

// Whole records beside a member the store does not know: a list of empty
// objects up to `bytes`.
std::string emptyObjects(std::size_t bytes) {
  std::string text = R"({"bestScores":{},"achievements":{},"history":[],"x":[{})";
  while (text.size() + 3 + 2 <= bytes) text += ",{}";
  return text + "]}";
}

void openRecords(benchmark::State& state, std::string (*records)(std::size_t)) {
  std::string dir = (fs::temp_directory_path() / "crispora-bench-gc-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const std::string text = records(static_cast<std::size_t>(state.range(0)));
  std::ofstream(fs::path(dir) / "gamecenter.json", std::ios::binary) << text;
  for (auto _ : state) {
    gamecenter::LocalGameCenterStore store(dir);
    benchmark::DoNotOptimize(store.history.data());
  }
  fs::remove_all(dir);
  state.SetComplexityN(static_cast<std::int64_t>(text.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Files of 1, 2 and 4 MiB, the most the store reads; the fitted line shows the cost per byte.
void upTo4MiB(benchmark::internal::Benchmark* b) {
  b->Arg(1 << 20)->Arg(2 << 20)->Arg(4 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(openRecords, HistoryEntries, historyRecords)->Apply(upTo4MiB);
BENCHMARK_CAPTURE(openRecords, ListOfEmptyObjects, emptyObjects)->Apply(upTo4MiB);

}  // namespace

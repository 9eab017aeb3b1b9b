// Opening the Game Center stand-in's records: the cost of reading the file
// grows in line with its size, up to the 4 MiB the store reads at all, whether
// the file holds history entries it keeps, a long list of objects it skips or
// lists nested as deep as the file is long. Writing them: the time, and the
// memory a write takes at its peak, grow in line with the file too.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "gamecenter/GameCenterStore.hpp"
#include "support/AllocationMeter.hpp"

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

// Whole records beside a member the store does not know: lists nested inside
// each other up to `bytes`.
std::string nestedLists(std::size_t bytes) {
  const std::string start = R"({"bestScores":{},"achievements":{},"history":[],"x":)", end = "}";
  const std::size_t depth = (bytes - start.size() - end.size()) / 2;
  return start + std::string(depth, '[') + std::string(depth, ']') + end;
}

// Records as the game may come to keep them: a full history, its badges, and
// best scores under names the game never had, many enough to make `bytes`.
std::string fullRecords(std::size_t bytes) {
  std::string history;
  for (std::size_t i = 0; i < gamecenter::GameCenterStore::kMaxHistory; ++i)
    history += (i ? "," : "") + std::string(R"({"category":"CrisporaHDLeaderboard","score":)") + std::to_string(i) +
               R"(,"time":1700000000000})";
  std::string badges;
  for (int i = 1; i <= 90; ++i)
    badges += (i > 1 ? "," : "") + std::string(R"("CrisporaHDBadge)") + std::to_string(i) + R"(":100)";
  const std::string end = R"(},"achievements":{)" + badges + R"(},"history":[)" + history + "]}";
  std::string text = R"({"bestScores":{"CrisporaHDLeaderboard":999)";
  for (int i = 0;; ++i) {
    const std::string score = R"(,"another board )" + std::to_string(i) + R"(":)" + std::to_string(i);
    if (text.size() + score.size() + end.size() > bytes) break;
    text += score;
  }
  return text + end;
}

std::string freshFolder(const fs::path& base) {
  std::string dir = (base / "crispora-bench-gc-XXXXXX").string();
  return mkdtemp(dir.data()) ? dir : std::string();
}

void openRecords(benchmark::State& state, std::string (*records)(std::size_t)) {
  const std::string dir = freshFolder(fs::temp_directory_path());
  if (dir.empty()) {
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
BENCHMARK_CAPTURE(openRecords, NestedLists, nestedLists)->Apply(upTo4MiB);

// A store of records read from a file, written after each new best. Beside the
// time, in bytes for each byte of the file: the most that opening the file
// takes, what the store then holds of its records, and the most a write takes
// on top of that; the last two together are what the game holds over a start
// without the file while it writes.
void writeRecords(benchmark::State& state) {
  // Memory-backed where there is one: every write syncs, and the disk is not what is measured.
  const std::string dir = freshFolder(fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path());
  if (dir.empty()) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const fs::path file = fs::path(dir) / "gamecenter.json";
  std::ofstream(file, std::ios::binary) << fullRecords(static_cast<std::size_t>(state.range(0)));
  // The meter counts what operator new gives, which yajl's memory in the store comes from too.
  std::size_t openPeak = 0, storeBytes = 0, writePeak = 0;
  {
    std::optional<gamecenter::LocalGameCenterStore> store;
    {
      testing_support::AllocationMeter opening;
      store.emplace(dir);
      openPeak = opening.peakBytes();
      storeBytes = static_cast<std::size_t>(opening.heldBytes());
    }
    std::int32_t score = 1000;
    for (auto _ : state) {
      store->recordScore("CrisporaHDLeaderboard", ++score);
      testing_support::AllocationMeter writing;
      store->flush();
      writePeak = std::max(writePeak, writing.peakBytes());
    }
  }
  const auto fileBytes = static_cast<double>(fs::file_size(file));
  fs::remove_all(dir);
  state.counters["open_peak_per_file_byte"] = static_cast<double>(openPeak) / fileBytes;
  state.counters["store_per_file_byte"] = static_cast<double>(storeBytes) / fileBytes;
  state.counters["write_peak_per_file_byte"] = static_cast<double>(writePeak) / fileBytes;
  state.SetComplexityN(static_cast<std::int64_t>(fileBytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(static_cast<double>(state.iterations()) * fileBytes));
}
BENCHMARK(writeRecords)->Apply(upTo4MiB);

}  // namespace

// Checks the asset library data: every file loads cleanly, every child symbol
// exists, labels and child spans fit the frames, no symbol contains itself, and
// every registered symbol class fits its symbol (scripted frames, labels).
// Exit status 1 lists every problem; runs as a CTest case.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "assets/AssetSearch.hpp"
#include "assets/Check.hpp"
#include "assets/DataLoader.hpp"
#include "rt/core/Errors.hpp"
#include "timelines/TimelineClasses.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto flags = assets::takeAssetArgs(args);
  if (!args.empty()) {
    fmt::print(stderr, "usage: assetcheck [--assets DIR]\n");
    return 2;
  }
  auto dir = assets::findAssetDir(flags.dir);
  if (!dir) {
    fmt::print(stderr, "assetcheck: no asset data folder found\n");
    return 2;
  }
  try {
    auto data = assets::loadDataDirectory(*dir);
    auto problems = data.errors;
    for (auto& p : assets::checkData(data)) problems.push_back(std::move(p));
    assets::SymbolClassRegistry classes;
    registerTimelineClasses(classes);
    for (auto& p : assets::checkClasses(data, classes)) problems.push_back(std::move(p));
    for (const auto& p : problems) fmt::print("{}\n", p);
    fmt::print("assetcheck: {} symbols, {} lists, {} symbol classes in {}: {} problem{}\n", data.symbols.size(),
               data.lists.size(), classes.size(), dir->string(), problems.size(), problems.size() == 1 ? "" : "s");
    return problems.empty() ? 0 : 1;
  } catch (const rt::Error& e) {
    fmt::print(stderr, "assetcheck: {}\n", e.what());
    return 2;
  }
}

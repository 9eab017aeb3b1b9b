// The Game Center stand-in's records file from outside: whatever its bytes, the
// store opens without a crash, a hang or an escaping error, and the records it
// kept and writes back open again without a word of damage.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gamecenter/GameCenterStore.hpp"
#include "rt/core/Log.hpp"

namespace {

namespace fs = std::filesystem;

fs::path folder;
int errors = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rt::log::setStderrFallback(false);
  rt::log::addSink([](rt::log::Level level, std::string_view) {
    if (level == rt::log::Level::Error) ++errors;
  });
  // Memory-backed where there is one: every flush syncs.
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "crispora-fuzz-gc-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  folder = pattern;
  std::atexit([] { fs::remove_all(folder); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
  std::ofstream(folder / "gamecenter.json", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                      static_cast<std::streamsize>(size));
  {
    gamecenter::LocalGameCenterStore store(folder);
    store.recordScore("fuzz", 1);
  }
  if (errors > 1) std::abort();  // damage is logged once, and what was kept is written
  errors = 0;
  gamecenter::LocalGameCenterStore again(folder);
  if (errors != 0 || !again.bestScores.contains("fuzz")) std::abort();
  return 0;
}

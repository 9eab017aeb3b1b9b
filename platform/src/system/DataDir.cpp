#include "rt/system/DataDir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "rt/core/Errors.hpp"

namespace rt {

namespace {
const char* env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

std::filesystem::path homeDir() {
  if (const char* home = env("HOME")) return home;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir && *found->pw_dir)
    return found->pw_dir;
  throw Error("No data folder: set --data-dir or CRISPORA_DATA_DIR (there is no home folder).");
}
}  // namespace

std::filesystem::path resolveDataDir(const std::filesystem::path& flag) {
  if (!flag.empty()) return flag;
  if (const char* dir = env("CRISPORA_DATA_DIR")) return dir;
  // The XDG base directory rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = env("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "crispora";
  return homeDir() / ".local" / "share" / "crispora";
}

}  // namespace rt

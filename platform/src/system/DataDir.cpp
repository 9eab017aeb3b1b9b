/*
 * Chooses the folder for the program's data and shortens paths for display. The folder comes from
 * the first source that is set: the flag, CRISPORA_DATA_DIR, an absolute XDG_DATA_HOME, then the
 * home folder. Nothing here creates it.
 */
#include "rt/system/DataDir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "rt/core/Errors.hpp"

namespace rt {

namespace {
// An empty variable counts as unset, so callers test only for null.
const char* env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

// The password database is asked only when HOME gives nothing.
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

std::string pathForPlayer(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path whole = std::filesystem::absolute(path, ec).lexically_normal();
  const std::string text = ec ? path.string() : whole.string();
  const char* home = env("HOME");
  if (!home || ec) return text;
  std::string prefix = std::filesystem::path(home).lexically_normal().string();
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  if (prefix == "/" || text.compare(0, prefix.size(), prefix) != 0) return text;
  if (text.size() == prefix.size()) return "~";
  // With HOME=/home/me, /home/me/x becomes ~/x, but /home/melon stays whole because no slash
  // follows the prefix.
  if (text[prefix.size()] != '/') return text;
  return "~" + text.substr(prefix.size());
}

}  // namespace rt

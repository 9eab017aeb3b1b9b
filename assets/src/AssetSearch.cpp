/*
 * Takes the asset options out of the command line and picks the asset folder. takeAssetArgs()
 * keeps the other arguments in their order. The folder is the first candidate that exists: the
 * argument, the environment, the share folder near the executable, then the built-in path.
 */
#include "assets/AssetSearch.hpp"

#include <cstdlib>

#include "rt/core/Log.hpp"

#ifndef CRISPORA_SOURCE_ASSET_DIR
#define CRISPORA_SOURCE_ASSET_DIR ""
#endif

namespace assets {

namespace fs = std::filesystem;

AssetArgs takeAssetArgs(std::vector<std::string>& args) {
  AssetArgs out;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--asset-autocreate") {
      out.autocreate = true;
    } else if (args[i] == "--assets") {
      if (i + 1 < args.size())
        out.dir = args[++i];
      else
        rt::log::error("--assets needs a folder; ignored");
    } else if (args[i].starts_with("--assets=")) {
      out.dir = args[i].substr(9);
    } else {
      rest.push_back(args[i]);
    }
  }
  args = std::move(rest);
  return out;
}

std::optional<fs::path> findAssetDir(const AssetDirCandidates& c) {
  std::error_code ec;
  // A folder that was asked for but does not exist is logged and passed over; the installed and
  // built-in candidates below are tried without a message.
  auto given = [&](const std::optional<fs::path>& p, const char* source) -> std::optional<fs::path> {
    if (!p) return std::nullopt;
    if (fs::is_directory(*p, ec)) return *p;
    rt::log::error("asset folder {} from {} does not exist; looking further", p->string(), source);
    return std::nullopt;
  };
  if (auto p = given(c.fromArgs, "--assets")) return p;
  if (auto p = given(c.fromEnv, "$CRISPORA_ASSETS")) return p;
  if (c.exeDir) {
    fs::path installed = *c.exeDir / ".." / "share" / "crispora" / "assets";
    if (fs::is_directory(installed, ec)) return installed.lexically_normal();
  }
  if (!c.builtIn.empty() && fs::is_directory(c.builtIn, ec)) return c.builtIn;
  return std::nullopt;
}

std::optional<fs::path> findAssetDir(const std::optional<fs::path>& fromArgs) {
  AssetDirCandidates c;
  c.fromArgs = fromArgs;
  if (const char* env = std::getenv("CRISPORA_ASSETS"); env && *env) c.fromEnv = fs::path(env);
  std::error_code ec;
  // This link is a Linux feature; where it cannot be read, exeDir stays unset and the installed
  // folder is not tried.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) c.exeDir = exe.parent_path();
  c.builtIn = CRISPORA_SOURCE_ASSET_DIR;
  return findAssetDir(c);
}

}  // namespace assets

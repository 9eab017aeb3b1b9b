#pragma once
// Where the library data lives, and the command-line flags that choose it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assets {

struct AssetArgs {
  std::optional<std::filesystem::path> dir;  // --assets DIR
  bool autocreate = false;                   // --asset-autocreate (development only)
};

// Takes the asset flags out of `args` and leaves the others in order.
// A trailing --assets without a folder is logged and ignored.
AssetArgs takeAssetArgs(std::vector<std::string>& args);

struct AssetDirCandidates {
  std::optional<std::filesystem::path> fromArgs;  // --assets
  std::optional<std::filesystem::path> fromEnv;   // $CRISPORA_ASSETS
  std::optional<std::filesystem::path> exeDir;    // folder of the running program
  std::filesystem::path builtIn;                  // the source tree's data folder
};

// The first candidate that is a folder, in the order above; <exeDir>/../share/crispora/assets
// stands for the installed copy. A folder named by the flag or the variable that
// does not exist is logged and skipped. Empty when none exists.
std::optional<std::filesystem::path> findAssetDir(const AssetDirCandidates& c);
// The same, filled from the environment, /proc/self/exe and the compiled-in path.
std::optional<std::filesystem::path> findAssetDir(const std::optional<std::filesystem::path>& fromArgs);

}  // namespace assets

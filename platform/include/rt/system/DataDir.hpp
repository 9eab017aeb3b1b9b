#pragma once
// Where the player's own files live: saves, backups, snapshots, the Game Center
// store. The first that is set wins: the --data-dir flag, $CRISPORA_DATA_DIR,
// $XDG_DATA_HOME/crispora (an absolute XDG_DATA_HOME only), ~/.local/share/crispora.
#include <filesystem>
#include <string>

namespace rt {

// Error when no home folder can be found either.
std::filesystem::path resolveDataDir(const std::filesystem::path& flag = {});
// resolveDataDir of the current runtime's dataDir option (none without a runtime).
std::filesystem::path currentDataDir();
// A path as a message shows it to the player: absolute, the home folder as "~".
std::string pathForPlayer(const std::filesystem::path& path);

}  // namespace rt

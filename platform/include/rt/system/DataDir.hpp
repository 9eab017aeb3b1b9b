#pragma once
// Where the player's own files live: saves, backups, snapshots, the Game Center
// store. The first that is set wins: the --data-dir flag, $CRISPORA_DATA_DIR,
// $XDG_DATA_HOME/crispora (an absolute XDG_DATA_HOME only), ~/.local/share/crispora.
#include <filesystem>

namespace rt {

// Error when no home folder can be found either.
std::filesystem::path resolveDataDir(const std::filesystem::path& flag = {});
// resolveDataDir of the current runtime's dataDir option (none without a runtime).
std::filesystem::path currentDataDir();

}  // namespace rt

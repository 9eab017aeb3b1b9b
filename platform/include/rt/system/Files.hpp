#pragma once
// Whole-file reads and writes for the player's files (saves, backups, snapshots).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Who may read a written file: saves are the player's alone (0600); pictures
// the player takes away get the user's usual mode (0666 less the umask).
enum class FileAccess { OwnerOnly, Usual };

// Replaces (or creates) path as one step: the bytes go to "<name>.tmp-<pid>"
// beside it, which is synced and renamed over the target, then the folder is
// synced. Missing folders are created. IOError on failure, and then the old
// file is untouched and no temporary file is left. faultHook, for tests, is
// called with "written" between the synced temporary file and the rename; a
// hook that throws stands for a crash there.
void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         const std::function<void(std::string_view step)>& faultHook = {},
                         FileAccess access = FileAccess::OwnerOnly);

// The whole file. IOError when it cannot be read, is not a regular file or is
// larger than maxBytes.
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// Removes the temporary files "<name>.tmp-<pid>" that writeFileAtomically left
// in dir (not its subfolders) when its process was killed before the rename,
// once that process is gone; each removal, or failure to remove, is logged.
// Answers how many were removed.
int removeLeftoverWrites(const std::filesystem::path& dir);

// Syncs a folder, so that a rename or unlink in it survives a power cut.
void syncFolder(const std::filesystem::path& dir);

// "<stem><suffix><ext>" with suffix "", " (2)", " (3)"… : the first name not yet
// taken in dir ("backup.tullo", "backup (2).tullo").
std::filesystem::path firstFreeName(const std::filesystem::path& dir, std::string_view fileName);

// The local time now in an strftime layout ("%Y%m%d-%H%M%S"), for file names.
std::string localTimeText(const char* layout);

}  // namespace rt

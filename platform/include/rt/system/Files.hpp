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

// The same for bytes made as they are written: `produce` hands them to the
// sink it is given, in pieces, so that a large file is never held whole. An
// exception from `produce` leaves the old file untouched, as a failed write does.
using ByteSink = std::function<void(std::span<const std::uint8_t>)>;
void writeFileAtomicallyAsMade(const std::filesystem::path& path, const std::function<void(const ByteSink&)>& produce,
                               const std::function<void(std::string_view step)>& faultHook = {},
                               FileAccess access = FileAccess::OwnerOnly);

// The whole file. IOError when it cannot be read, is not a regular file or is
// larger than maxBytes. Anything else than a regular file (a FIFO) is refused
// without waiting for a writer.
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes);
// The file's bytes from offset `from` to its end, as readWholeFile, with at
// most maxBytes of them.
std::vector<std::uint8_t> readFileFrom(const std::filesystem::path& path, std::uint64_t from, std::size_t maxBytes);

// Adds bytes at the end of a regular file, created when missing, without a
// sync. IOError when it is not a regular file (a FIFO is refused, not waited on)
// or cannot be written.
void appendToFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                  FileAccess access = FileAccess::OwnerOnly);

// Removes the temporary files "<name>.tmp-<pid>" that writeFileAtomically left
// in dir (not its subfolders) when its process was killed before the rename,
// once that process is gone; each removal, or failure to remove, is logged.
// With targetEnd, only those whose <name> ends with it ("x.tullo.tmp-<pid>" for
// ".tullo"): in a folder the player shares with other programs. Answers how
// many were removed.
int removeLeftoverWrites(const std::filesystem::path& dir, std::string_view targetEnd = {});

// Syncs a folder, so that a rename or unlink in it survives a power cut.
void syncFolder(const std::filesystem::path& dir);

// "<stem><suffix><ext>" with suffix "", " (2)", " (3)"… : the first name not yet
// taken in dir ("backup.tullo", "backup (2).tullo").
std::filesystem::path firstFreeName(const std::filesystem::path& dir, std::string_view fileName);

// The local time now in an strftime layout ("%Y%m%d-%H%M%S"), for file names.
std::string localTimeText(const char* layout);

// "<name>.<label>-YYYYMMDD-HHMMSS" beside path, with "-2", "-3"… after it when
// an earlier copy of the same second has the name: a copy set aside never
// replaces another.
std::filesystem::path datedNameBeside(const std::filesystem::path& path, std::string_view label);

}  // namespace rt

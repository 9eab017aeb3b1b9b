#pragma once
// A data folder so deep that a FileStore's file for a key has the longest path
// the system takes: the file is written and read as any other, but a name made
// by adding to its own, as the store's set-aside name is, is too long, and the
// system refuses that rename (ENAMETOOLONG) to root as to anyone. Tests run as
// root, which a read-only folder does not stop.
#include <limits.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "rt/net/SharedObjectStore.hpp"

namespace testing_support {

// Makes the folder under `base` and answers it.
inline std::filesystem::path dataFolderAtPathLimit(const std::filesystem::path& base, const rt::SharedObjectKey& key) {
  // The file's path inside its data folder, as the store lays it out.
  const std::string inside = rt::FileStore(base).pathOf(key).lexically_relative(base).string();
  // The folder's length that makes "<folder>/<inside>" and its end byte PATH_MAX.
  const std::size_t length = PATH_MAX - 2 - inside.size();
  std::string folder = base.string();
  if (folder.size() + 2 > length)
    throw std::runtime_error("no room below " + folder + " for a folder at the path limit");
  // Each name well under the 255 bytes one name may have.
  while (length - folder.size() > 202) folder += "/" + std::string(200, 'd');
  folder += "/" + std::string(length - folder.size() - 1, 'e');
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace testing_support

#pragma once
// The save-slot backup panels: saving a slot's record to a backup file, loading a
// file back into a slot, and the help panel. Only the interface the library
// forwards to lives here so far; the panels come with the backup-file work.
#include <functional>
#include <string>

#include "rt/core/Value.hpp"

namespace marrowby::api {
class MarrowbyAPI;
}

namespace marrowby::api::utils {

class BackupUtility {
 public:
  using Callback = std::function<void()>;

  explicit BackupUtility(MarrowbyAPI* api);
  virtual ~BackupUtility();
  BackupUtility(const BackupUtility&) = delete;
  BackupUtility& operator=(const BackupUtility&) = delete;

  void saveBackup(rt::Value record, const std::string& gameSKU, const std::string& defaultName = "backup",
                  Callback closeCallback = nullptr);
  void loadBackup(double slot, const std::string& prefix, const std::string& directory,
                  Callback closeCallback = nullptr);
  void helpBackup(bool show = true);

  MarrowbyAPI* api;
};

}  // namespace marrowby::api::utils

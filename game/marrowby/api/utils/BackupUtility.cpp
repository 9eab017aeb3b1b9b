#include "marrowby/api/utils/BackupUtility.hpp"

#include "marrowby/api/utils/Tracer.hpp"

namespace marrowby::api::utils {

namespace {

void notAvailable(const BackupUtility::Callback& closeCallback) {
  Tracer::error("[Marrowby API]: Backup files are not available in this build.");
  if (closeCallback) closeCallback();
}

}  // namespace

BackupUtility::BackupUtility(MarrowbyAPI* api) : api(api) {}
BackupUtility::~BackupUtility() = default;

void BackupUtility::saveBackup(rt::Value, const std::string&, const std::string&, Callback closeCallback) {
  notAvailable(closeCallback);
}

void BackupUtility::loadBackup(double, const std::string&, const std::string&, Callback closeCallback) {
  notAvailable(closeCallback);
}

void BackupUtility::helpBackup(bool) { notAvailable(nullptr); }

}  // namespace marrowby::api::utils

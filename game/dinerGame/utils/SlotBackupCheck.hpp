#pragma once
// What a save slot's record must hold before a backup may be restored into it:
// the keys the profile reads without a default, each of the kind it expects.
// Anything else falls back to its default when the slot is loaded.
#include <vector>

#include "marrowby/api/utils/BackupFile.hpp"

namespace dinerGame::utils {

inline const std::vector<marrowby::api::utils::RequiredMember>& slotBackupRequiredMembers() {
  using K = rt::ValueKind;
  static const std::vector<marrowby::api::utils::RequiredMember> members = {
      {"rank", K::Number, true},   {"score", K::Number},   {"tips", K::Number},   {"day", K::Number},
      {"playername", K::String},   {"unlocked", K::Array}, {"stars", K::Array},   {"seals", K::Array},
      {"visits", K::Array},        {"first", K::Array},
  };
  return members;
}

}  // namespace dinerGame::utils

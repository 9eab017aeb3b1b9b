#pragma once
// What a save slot's record must hold before a backup may be restored into it:
// the keys the profile reads without a default, each of the kind it expects.
// Anything else falls back to its default when the slot is loaded.
#include <cmath>
#include <vector>

#include "dinerGame/data/UserData.hpp"
#include "marrowby/api/utils/BackupFile.hpp"

namespace dinerGame::utils {

inline const std::vector<marrowby::api::utils::RequiredMember>& slotBackupRequiredMembers() {
  using K = rt::ValueKind;
  // A file is refused for a rank the game cannot reach and for infinite or NaN
  // numbers, which only a damaged or crafted file holds.
  constexpr auto playableRank = [](const rt::Value& v) { return data::UserData::isPlayableRank(v.asNumber()); };
  constexpr auto finite = [](const rt::Value& v) { return std::isfinite(v.asNumber()); };
  static const std::vector<marrowby::api::utils::RequiredMember> members = {
      {"rank", K::Number, true, playableRank},
      {"score", K::Number, false, finite},
      {"tips", K::Number, false, finite},
      {"day", K::Number, false, finite},
      {"playername", K::String},   {"unlocked", K::Array}, {"stars", K::Array},   {"seals", K::Array},
      {"visits", K::Array},        {"first", K::Array},
  };
  return members;
}

}  // namespace dinerGame::utils

#pragma once
// What a save slot's record must hold before a backup may be restored into it:
// the keys the profile reads without a default, each of the kind it expects.
// Anything else falls back to its default when the slot is loaded.
#include <vector>

#include "dinerGame/data/UserData.hpp"
#include "marrowby/api/utils/BackupFile.hpp"

namespace dinerGame::utils {

inline const std::vector<marrowby::api::utils::RequiredMember>& slotBackupRequiredMembers() {
  using K = rt::ValueKind;
  // A file is refused for a rank the game cannot reach and for points, tips or
  // days that are infinite, NaN or past any game: only a damaged or crafted file holds them.
  constexpr auto playableRank = [](const rt::Value& v) { return data::UserData::isPlayableRank(v.asNumber()); };
  constexpr auto count = [](const rt::Value& v) { return data::UserData::isPlausibleCount(v.asNumber()); };
  static const std::vector<marrowby::api::utils::RequiredMember> members = {
      {"rank", K::Number, true, playableRank},
      {"score", K::Number, false, count},
      {"tips", K::Number, false, count},
      {"day", K::Number, false, count},
      {"playername", K::String},   {"unlocked", K::Array}, {"stars", K::Array},   {"seals", K::Array},
      {"visits", K::Array},        {"first", K::Array},
  };
  return members;
}

}  // namespace dinerGame::utils

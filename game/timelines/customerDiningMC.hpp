#pragma once
// The seated customer of the dining room: the figure at the table on both dining
// screens, and the buddy across the table. Like the counter rig it only carries
// frame scripts: each sends the part clips in six holders (mouth, eyes, both
// hands, both shoes) to pose frames inside one guard, then stops or loops. Its
// timeline holds the seated loop, the talking loop, seven one-shot looks and the
// buddy's loop and three reactions. Art, frames and labels come from the library
// ("customerDiningMC" in assets/data/dining.json).
#include <array>
#include <span>
#include <string>
#include <vector>

#include "rt/display/FrameScripts.hpp"

namespace assets {
class SymbolClassRegistry;
}

class customerDiningMC : public rt::ScriptedClip {
 public:
  static constexpr const char* SYMBOL = "customerDiningMC";

  // The part holders, in the order the class declares them; `chickenholder`
  // takes the served piece, the others one body part each.
  static constexpr std::array<const char*, 16> kHolders = {
      "back_forearm",   "back_hair", "back_shoe", "back_upperarm", "backhand", "body",  "chickenholder", "eyes",
      "front_forearm", "front_shoe", "front_upperarm", "fronthand", "hair",     "head", "mouth",         "neck"};

  explicit customerDiningMC(const rt::MakeKey& key);

  // One row per scripted frame, ascending.
  static std::span<const rt::frames::ScriptRow> scripts();
  // Every label the screens play on the rig or its scripts loop to.
  static const std::vector<std::string>& labelsPlayed();
  // The labels the scripts loop back to, in timeline order.
  static std::vector<std::string> loopLabels();
};

void registerDiningRigTimelineClasses(assets::SymbolClassRegistry& registry);

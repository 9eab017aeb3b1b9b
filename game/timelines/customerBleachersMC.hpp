#pragma once
// The bleacher customer rig: a spectator that cheers or reads the paper. It rests
// on frame 1 until something outside moves its playhead; then its scripts pose the
// part clips in six holders (front hand, mouth, eyes, both shoes, back hand) in one
// guard per script and loop each segment back to its label. The keyframes are kept
// in the animator's notation, read with the counter rig's reader. Art and labels
// come from the library ("customerBleachersMC" in assets/data/parade.json).
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "timelines/customerMC.hpp"

class customerBleachersMC : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "customerBleachersMC";

  static constexpr std::array<const char*, 16> kHolders = {
      "back_forearm", "back_hair", "back_shoe", "back_upperarm", "backhand", "body", "eyes",  "front_forearm",
      "front_shoe",   "front_upperarm", "fronthand", "hair",      "head",     "mouth", "mug", "neck"};

  explicit customerBleachersMC(const rt::MakeKey& key);

  static std::string_view keyframeTable();
  static const customerMC::Table& table();
  static std::span<const rt::frames::ScriptRow> scripts() { return table().scripts; }
  // The ten labels the segments loop to, in timeline order.
  static std::vector<std::string> loopLabels();
};

void registerBleacherRigTimelineClasses(assets::SymbolClassRegistry& registry);

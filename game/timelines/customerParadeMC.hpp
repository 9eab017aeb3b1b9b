#pragma once
// The parade customer rig: a walker of the parade or a rider on a float. Its frame
// scripts pose the part clips in six holders (mouth, eyes, both shoes, both hands)
// in one guard per script and loop each walking or standing segment back to its
// label; nothing stops it but the parade screen. The keyframes are kept in the
// animator's notation, read with the counter rig's reader. Art, labels and the
// holders (and the banner under `flag`) come from the library ("customerParadeMC"
// in assets/data/parade.json).
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "timelines/customerMC.hpp"

class customerParadeMC : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "customerParadeMC";

  // The declared children, in declaration order; all but `flag` are part holders.
  static constexpr std::array<const char*, 16> kHolders = {
      "back_forearm", "back_hair", "back_shoe",  "back_upperarm",  "backhand",  "body", "eyes",  "flag",
      "front_forearm", "front_shoe", "front_upperarm", "fronthand", "hair", "head", "mouth", "neck"};

  explicit customerParadeMC(const rt::MakeKey& key);

  static std::string_view keyframeTable();
  // Every script, frame 1's empty one first.
  static std::span<const rt::frames::ScriptRow> scripts();
  static const std::vector<customerMC::Segment>& segments();
  // The loop labels, then the entry labels the parade screen plays.
  static const std::vector<std::string>& labelsPlayed();
};

void registerParadeRigTimelineClasses(assets::SymbolClassRegistry& registry);

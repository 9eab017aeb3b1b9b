#pragma once
// Steps of a walk through the game's screens by pointer, shared by the checks
// that look at each screen a player reaches.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "dinerGame/data/UserData.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "support/DayPlayer.hpp"
#include "support/ProfileGame.hpp"
#include "support/ShopperSlot.hpp"

namespace layout_test {

// Slot 1 between days 2 and 3 with tips to spend and lobby pieces to place.
inline void shopperSlot(const std::filesystem::path& dir) { testing_support::writeShopperSlot(dir); }

inline bool titleReady(testing_support::DayPlayer& p) {
  return p.runUntil([&] { return p.pressable("play_btn"); }, 300, "the title");
}

// The between-days panel of slot 1's saved game, come to rest.
inline bool openBetweenDays(testing_support::DayPlayer& p) {
  if (!titleReady(p) || !p.press("play_btn") || !p.press("slots.slot1MC.select_btn")) return false;
  return p.runUntil([&] { return p.panel("StartDayPanel") && !p.panel("StartDayPanel")->isAnimating(); }, 600,
                    "the between-days panel");
}

// A button of the open panel's strip by its label.
inline marrowby::api::assets::SmartButton* stripButton(testing_support::DayPlayer& p, const std::string& panel,
                                                        const std::string& label) {
  auto* open = p.panel(panel);
  if (!open || !open->buttonStrip) return nullptr;
  for (const auto& child : open->buttonStrip->children())
    if (auto* b = dynamic_cast<marrowby::api::assets::SmartButton*>(child.get()); b && b->getLabel() == label)
      return b;
  return nullptr;
}

inline bool pressStrip(testing_support::DayPlayer& p, const std::string& panel, const std::string& label) {
  auto* b = stripButton(p, panel, label);
  if (!b) {
    p.failure = "no " + label + " on " + panel;
    return false;
  }
  return p.pressObject(*b);
}

}  // namespace layout_test

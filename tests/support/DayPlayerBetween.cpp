// The screens between two days, walked by pointer as a player would.
#include <string>

#include "DayPlayer.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/screens/HireWaiterScreen.hpp"
#include "dinerGame/screens/MiniGameScreen.hpp"
#include "dinerGame/screens/UnlockScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/geom/Rectangle.hpp"

namespace testing_support {

namespace {
// Frames given to one wait. Slower steps take multiples of it: 1200 frames for the mini-game
// offer, 1800 for the results' Continue.
constexpr int kStep = 600;
}  // namespace

// The pointer does not keep the panel alive, so look the panel up again after running frames
// instead of holding on to it.
marrowby::api::assets::MenuScreen* DayPlayer::panel(const std::string& label) const {
  if (!game.apiHelper || !game.apiHelper->api) return nullptr;
  for (const auto& open : game.apiHelper->api->screenSet)
    if (open->getLabel() == label) return open.get();
  return nullptr;
}

// Tries the middle of the bounds first, then a grid of points, since something may cover the
// middle or the shape may have a hole there.
std::optional<rt::Point> DayPlayer::reachablePoint(const rt::DisplayObject& target) {
  if (!target.stage()) return std::nullopt;
  const rt::Rectangle box = target.getBounds(nullptr);
  const rt::Point middle{box.x + box.width / 2, box.y + box.height / 2};
  if (reaches(middle, target)) return middle;
  constexpr int kGrid = 7;
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i) {
      // The half step puts each point at the centre of its cell, never on the edge: a box 70 wide
      // at x = 100 is tried at 105, 115 and so on to 165.
      const rt::Point p{box.x + box.width * (i + 0.5) / kGrid, box.y + box.height * (j + 0.5) / kGrid};
      if (reaches(p, target)) return p;
    }
  return std::nullopt;
}

bool DayPlayer::pressObject(const rt::DisplayObject& target, int limit) {
  const auto* button = dynamic_cast<const marrowby::api::assets::SmartButton*>(&target);
  std::optional<rt::Point> p;
  // Runs again after each frame, so the press uses the point found in the frame that succeeded,
  // even if the target was moving. The target must outlive the wait.
  auto ready = [&] {
    // A target that is not a SmartButton leaves `button` null and only has to be reachable.
    if (button && !button->isEnabled) return false;
    p = reachablePoint(target);
    return p.has_value();
  };
  const std::string what = "pressable " + (target.name().empty() ? std::string("button") : target.name());
  if (!runUntil(ready, limit, what.c_str())) return false;
  down(*p);
  up(*p);
  return true;
}

// Needs the hire screen to be up, as it is read without a check.
bool DayPlayer::hireFirstOffer() {
  auto* hire = game.hireWaiterScreen.get();
  if (!pressObject(*hire->clip->child("continue_btn"))) return false;
  // The first panel holds the first waiter offered, whichever chef the player has.
  if (!pressObject(*hire->clip->mc("character")->mc("zovid_panel")->child("select_btn"), kStep)) return false;
  // Reads the game's own member each time, as `hire` may dangle once the screen is gone.
  if (!runUntil([&] { return game.hireWaiterScreen == nullptr; }, kStep, "the hire screen closed")) return false;
  between.hired = true;
  return true;
}

bool DayPlayer::playBetweenDays(int frameLimit) {
  between = {};
  auto* results = panel("EndOfDay");
  if (!game.dayIsOver || !results) {
    failure = "the end-of-day results are not showing";
    return false;
  }
  // Continue answers once the results have been counted up.
  if (!pressObject(*results->largeButton, 3 * kStep)) return false;
  if (!runUntil([&] { return game.miniGameScreen != nullptr; }, 2 * kStep, "the mini-game offer")) return false;
  {
    auto& offer = *game.miniGameScreen;
    if (!runUntil([&] { return offer.clip->currentLabel() == "waiting"; }, kStep, "the mini-game offer waiting"))
      return false;
    if (!pressObject(*offer.clip->child("skip_btn"))) return false;
  }
  // The limit covers only this last stretch; the steps above have their own.
  return startNextDay(frameLimit);
}

bool DayPlayer::continueSavedGame(int slot) {
  // startNextDay only appends to this record, so each walk clears it first.
  between = {};
  if (!press("play_btn")) return false;
  if (!press("slots.slot" + std::to_string(slot) + "MC.select_btn")) return false;
  return startNextDay();
}

bool DayPlayer::startNewGame(int slot) {
  between = {};
  if (!press("play_btn")) return false;
  if (!press("slots.slot" + std::to_string(slot) + "MC.new_btn")) return false;
  if (!press("character.zovid_panel.select_btn")) return false;
  if (!press("skip_btn")) return false;
  return runUntil([&] { return game.controls && game.controls->gameplayTimer > 5; }, 2 * kStep, "the first day");
}

bool DayPlayer::startNextDay(int frameLimit) {
  const int start = framesRun;
  if (!runUntil([&] { return panel("StartDayPanel") != nullptr; }, 2 * kStep, "the between-days panel")) return false;
  if (!pressObject(*panel("StartDayPanel")->largeButton, kStep)) return false;

  // Unlock cards, the hire screen and the start-of-day scene follow one another
  // on their own; only the hire screen asks for the pointer.
  const dinerGame::screens::UnlockScreen* cardsSeen = nullptr;
  // A gap between two screens is not enough: a customer must also have been counted today.
  auto dayHasBegun = [&] {
    return game.controls && !game.startDayScreen && !game.unlockScreen && game.userData->todayCustomers > 0;
  };
  while (!dayHasBegun()) {
    // Tested once per pass, so the waits inside hireFirstOffer can overrun it.
    if (framesRun - start > frameLimit) {
      failure = "the next day did not begin within " + std::to_string(frameLimit) + " frames";
      return false;
    }
    auto* cards = game.unlockScreen.get();
    // The same screen is met on many passes, but its cards are recorded only on the first.
    if (cards && cards != cardsSeen)
      for (const auto& kind : cards->lineupTypes)
        if (kind != "fadein" && kind != "fadeout") between.unlockCards.push_back(kind);
    // Falls back to null when no cards are up, so a later screen at the same address still counts
    // as new.
    cardsSeen = cards;
    // A screen already closing is left to the frames below, so no second hire is tried on it.
    if (game.hireWaiterScreen && !game.hireWaiterScreen->isClosing) {
      if (!hireFirstOffer()) return false;
      continue;
    }
    frame();
  }
  return true;
}

}  // namespace testing_support

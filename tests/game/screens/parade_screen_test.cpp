#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/CustomerDataFile.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/screens/ParadeScreen.hpp"
#include "dinerGame/screens/UnlockScreen.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/MouseEvent.hpp"
#include "ScreenFixture.hpp"

namespace {

using dinerGame::screens::ParadeScreen;

void setAt(std::vector<double>& list, double n, double value) {
  const auto i = static_cast<std::size_t>(n);
  if (list.size() <= i) list.resize(i + 1, 0);
  list[i] = value;
}

struct Parade : screens_test::ScreenFixture<> {
  dinerGame::data::UserData& user() { return *game.userData; }
  double number(const std::string& name) { return game.customerData->getCustomerIndex(name); }
  void serve(const std::string& name) {
    if (number(name) > 0) setAt(user().customerVisits, number(name), 1);
  }
  void seal(double customer, double level) { setAt(user().customerSeals, customer, level); }

  // Opens the parade with a random source that answers `draws` in turn, then 0.9.
  ParadeScreen& open(bool fromButton, std::vector<double> draws = {}) {
    game.paradeScreen = rt::makeOwned<ParadeScreen>(&game, fromButton, [d = std::move(draws), i = std::size_t{0}]() mutable {
      return i < d.size() ? d[i++] : 0.9;
    });
    return *game.paradeScreen;
  }
  void frame(ParadeScreen& p) {
    rt::Event e(rt::Event::ENTER_FRAME);
    p.updateScreen(e);
    testing_support::runClipFrames(1);
  }
};

bool hasBanner(const rt::Ref<rt::MovieClip>& rig) { return bool(rig->getChildByName("flag")); }

TEST(ParadeScreen, AFreshSlotHasTheLeaderAndThePlayersFloat) {
  for (bool tulloUnlocked : {false, true}) {
    SCOPED_TRACE(tulloUnlocked);
    Parade t;
    if (tulloUnlocked) setAt(t.user().customersUnlocked, 89, 1);
    ParadeScreen& p = t.open(false);
    std::vector<std::string> order = {"dirirar", "crispora"};
    if (tulloUnlocked) order.emplace_back("tullobenvo");
    EXPECT_EQ(p.paradeOrder, order);
    EXPECT_EQ(p.clip->child("message")->visible(), !tulloUnlocked);
    EXPECT_EQ(t.user().seenFloatsInParade, 0);
    EXPECT_TRUE(t.user().didShowParade);
    ASSERT_EQ(p.movingParts.size(), 1u);
    EXPECT_EQ(p.movingPartsType[0], "customermain");
    EXPECT_EQ(p.movingParts[0]->currentLabel().value_or(""), "walkbaton");
    EXPECT_EQ(p.movingParts[0]->x(), t.game.OFFSCREEN_LEFT - 20);
    EXPECT_EQ(t.music(), "title");
  }
}

// The foreground's ends and the floats' starting point follow the visible edges
// when the window is widened under the parade.
TEST(ParadeScreen, AWidenedWindowTakesTheForegroundsEndsAndTheStartToItsEdges) {
  Parade t;
  ParadeScreen& p = t.open(false);
  t.wideWindow();
  ASSERT_LT(t.game.OFFSCREEN_LEFT, 0);
  EXPECT_EQ(p.clip->child("fg_left")->x(), t.game.OFFSCREEN_LEFT);
  EXPECT_EQ(p.clip->child("fg_right")->x(), t.game.OFFSCREEN_RIGHT);
  EXPECT_EQ(p.startX, t.game.OFFSCREEN_LEFT - 20);
}

// Sealed customers walk in sets of seven, the banner only at the head of each set;
// a sealed customer who rides a float does not walk.
TEST(ParadeScreen, AwardSetsOfSevenWithOneBannerEach) {
  Parade t;
  std::vector<double> gold;
  std::vector<double> grouped = {t.number("Dirirar")};  // leads or rides, served or not
  for (const auto& [group, names] : ParadeScreen::groupRiders())
    for (const auto& name : names) grouped.push_back(t.number(name));
  for (double n = 8; gold.size() < 15; ++n)
    if (std::find(grouped.begin(), grouped.end(), n) == grouped.end()) gold.push_back(n);
  for (double n : gold) t.seal(n, 3);
  t.serve("Dod");
  t.seal(t.number("Dod"), 3);

  ParadeScreen& p = t.open(true);
  ASSERT_EQ(p.goldCustomerIDs.size(), 3u);
  EXPECT_EQ(p.goldCustomerIDs[0].size(), 7u);
  EXPECT_EQ(p.goldCustomerIDs[1].size(), 7u);
  EXPECT_EQ(p.goldCustomerIDs[2], std::vector<double>{gold.back()});
  for (const auto& set : p.goldCustomerIDs)
    EXPECT_EQ(std::count(set.begin(), set.end(), t.number("Dod")), 0);
  EXPECT_EQ(p.paradeOrder, (std::vector<std::string>{"dirirar", "dovetto", "gold", "crispora"}));
  EXPECT_EQ(t.user().seenFloatsInParade, 1);
  EXPECT_FALSE(t.user().didShowParade);  // opened from the panel

  p.releaseNextGroup();  // dovetto
  for (std::size_t set = 0; set < 3; ++set) {
    const std::size_t before = p.movingParts.size();
    p.releaseNextGroup();
    EXPECT_EQ(p.paradeOrder[static_cast<std::size_t>(p.whichOrder)], "gold");
    const std::size_t walkers = p.movingParts.size() - before;
    EXPECT_EQ(walkers, p.goldCustomerIDs[set].size());
    for (std::size_t i = before; i < p.movingParts.size(); ++i) {
      EXPECT_EQ(hasBanner(p.movingParts[i]), i == before) << set << " " << i;
      EXPECT_EQ(p.movingPartsType[i], i + 1 == p.movingParts.size() ? "customermain" : "customer");
    }
    EXPECT_EQ(p.movingParts[before]->mc("flag")->mc("inside")->currentLabel().value_or(""), "gold");
  }
  p.releaseNextGroup();
  EXPECT_EQ(p.paradeOrder[static_cast<std::size_t>(p.whichOrder)], "crispora");
  p.releaseNextGroup();
  EXPECT_EQ(p.whichOrder, 4);  // nothing left
}

// Every walker of a set is placed from the group's start: the head at 270, the
// others in a row 20 in front or 20 behind it, each shaken by at most 6. The
// shake does not add up along the set, with draws that all push one way.
TEST(ParadeScreen, WalkersKeepTwoRowsAroundTheStartHowEverLongTheSet) {
  for (double draw : {0.0, 0.9, 0.999}) {
    SCOPED_TRACE(draw);
    Parade t;
    std::vector<double> grouped = {t.number("Dirirar")};
    for (const auto& [group, names] : ParadeScreen::groupRiders())
      for (const auto& name : names) grouped.push_back(t.number(name));
    int sealed = 0;
    for (double n = 8; sealed < 21; ++n)
      if (std::find(grouped.begin(), grouped.end(), n) == grouped.end()) t.seal(n, 3), ++sealed;
    ParadeScreen& p = t.open(true, std::vector<double>(1000, draw));
    ASSERT_EQ(p.goldCustomerIDs.size(), 3u);
    for (std::size_t set = 0; set < 3; ++set) {
      const std::size_t before = p.movingParts.size();
      p.releaseNextGroup();
      ASSERT_EQ(p.movingParts.size() - before, 7u);
      for (std::size_t i = 0; i < 7; ++i) {
        const double y = p.movingParts[before + i]->y();
        SCOPED_TRACE("walker " + std::to_string(i));
        if (i == 0) {
          EXPECT_EQ(y, p.customerStartY);
        } else {
          const double row = p.customerStartY + (i % 2 == 0 ? 20 : -20);
          EXPECT_GE(y, row - 6);
          EXPECT_LE(y, row + 6);
        }
      }
    }
  }
}

// With the draws always above one half, the first rider stands and the second must wave.
TEST(ParadeScreen, EveryFloatWithTwoRidersHasAWaver) {
  Parade t;
  for (const auto& [group, names] : ParadeScreen::groupRiders())
    for (const auto& name : names) t.serve(name);
  ParadeScreen& p = t.open(true);
  EXPECT_EQ(t.user().seenFloatsInParade, 10);
  while (p.whichOrder < static_cast<double>(p.paradeOrder.size())) p.releaseNextGroup();
  int floats = 0;
  for (std::size_t i = 0; i < p.movingParts.size(); ++i) {
    if (p.movingPartsType[i] != "carmain") continue;
    const std::string symbol = p.movingParts[i]->symbolName();
    if (symbol == "parade_car_crispora" || symbol == "parade_car_dovetto" || symbol == "parade_car_tullobenvo") continue;
    ++floats;
    int wavers = 0;
    for (int r = 0; r < 4; ++r)
      if (auto rider = p.movingParts[i]->getChildByName("customer" + std::to_string(r)).tryAs<rt::MovieClip>())
        if (rider->currentLabel().value_or("").starts_with("standwave")) ++wavers;
    EXPECT_GE(wavers, 1) << symbol;
  }
  EXPECT_EQ(floats, 9);
  // A save holds the floats a player has seen, which a load keeps to the parade's own.
  EXPECT_EQ(static_cast<double>(ParadeScreen::customerFloats().size()), dinerGame::data::UserData::paradeFloats);
}

TEST(ParadeScreen, WalkLabelsByTheTwoDraws) {
  const std::vector<std::tuple<double, double, const char*>> draws = {
      {0.9, 0.9, "walkwave2"}, {0.9, 0.5, "walkwave2_2"}, {0.71, 0.4, "walkwave2_3"},
      {0.7, 0.81, "walkwave"}, {0.5, 0.6, "walkwave_2"},  {0.41, 0.5, "walkwave_3"},
      {0.4, 0.8, "walk"},      {0.1, 0.7, "walk_2"},      {0.0, 0.4, "walk_3"}};
  for (const auto& [r1, r2, label] : draws) EXPECT_EQ(ParadeScreen::walkLabel(r1, r2), label) << r1 << " " << r2;

  Parade t;
  ParadeScreen& p = t.open(true);
  EXPECT_EQ(p.getCustomerClipName(t.number("Dod")), "Dod");
  EXPECT_FALSE(p.didZadud);
}

// The chef's friend takes the other preset's look; in a parade the first such
// walker is Zadud and every later one Vovez, whichever look the catalogue gives.
TEST(ParadeScreen, TheChefsFriendWalksAsZadudFirstThenVovez) {
  struct Row {
    const char* gender;
    const char* catalogue;
  };
  for (const Row& row : {Row{"male", "Vovez"}, Row{"female", "Zadud"}}) {
    SCOPED_TRACE(row.gender);
    Parade t;
    auto friendDefinition = std::make_unique<dinerGame::data::CustomerDataFile>();
    friendDefinition->customerName = "ZadudOrVovez";
    t.game.customerData->customerDataFiles.push_back(std::move(friendDefinition));
    const double n = t.game.customerData->getCustomerTotal();
    t.game.workerData->gender = row.gender;
    EXPECT_EQ(t.game.customerData->getCustomerClipName(n), row.catalogue);

    ParadeScreen& p = t.open(true);
    std::vector<std::string> names;
    for (double c : {n, t.number("Dod"), n, n}) names.push_back(p.getCustomerClipName(c));
    EXPECT_EQ(names, (std::vector<std::string>{"Zadud", "Dod", "Vovez", "Vovez"}));
  }
}

// The whole parade to its end: groups leave in order, the last float's exit fades
// out, and the game goes back to the panel or on to the unlock cards.
TEST(ParadeScreen, PlaysToTheEndAndRoutesByWhereItWasOpened) {
  for (bool fromButton : {true, false}) {
    SCOPED_TRACE(fromButton);
    Parade t;
    t.serve("Viva");
    t.serve("Lumasto");
    ParadeScreen& p = t.open(fromButton);
    const auto clip = p.clip;
    EXPECT_EQ(p.paradeOrder, (std::vector<std::string>{"dirirar", "closer", "chillunda", "crispora"}));
    std::vector<std::string> released = {"dirirar"};
    double last = 0;
    int frames = 0;
    while (t.game.paradeScreen && frames < 3000) {
      t.frame(*t.game.paradeScreen);
      ++frames;
      if (t.game.paradeScreen && p.whichOrder != last && p.whichOrder < static_cast<double>(p.paradeOrder.size())) {
        last = p.whichOrder;
        released.push_back(p.paradeOrder[static_cast<std::size_t>(last)]);
      }
    }
    EXPECT_FALSE(t.game.paradeScreen);
    EXPECT_LT(frames, 3000);
    EXPECT_EQ(released, (std::vector<std::string>{"dirirar", "closer", "chillunda", "crispora"}));
    EXPECT_EQ(bool(t.game.unlockScreen), !fromButton);
    EXPECT_FALSE(clip->parent());
  }
}

TEST(ParadeScreen, TheBackButtonFadesOutOnce) {
  Parade t;
  ParadeScreen& p = t.open(true);
  auto button = p.clip->child("backtogame_btn");
  rt::MouseEvent down(rt::MouseEvent::MOUSE_DOWN);
  button->dispatchEvent(down);
  EXPECT_FALSE(button->visible());
  EXPECT_EQ(p.clip->mc("fader")->currentLabel().value_or(""), "fadeout");
  const auto clip = p.clip;
  for (int i = 0; i < 40 && t.game.paradeScreen; ++i) t.frame(*t.game.paradeScreen);
  EXPECT_FALSE(t.game.paradeScreen);
  EXPECT_FALSE(clip->parent());
}

}  // namespace

/*
 * Checks the hallway guessing game from its level table to the closing screen. The rule tests
 * build the game directly on an open screen through Hallway and step updateScreen themselves, so a
 * frame number in a test is a count of those calls. The door tests use PointerPlay instead, which
 * enters through the screen, lets the host run the frames and presses real door buttons. In both,
 * the profile must be filled in before the game is made, because level and customers are drawn
 * from it. Door arrays mix two bases: doorX and the clip names count from 1, the customer vectors
 * from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/AssetLibrary.hpp"
#include "assets/Current.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/screens/minigames/MiniGameHallway.hpp"
#include "MiniGameFixture.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/text/TextField.hpp"

namespace {

using dinerGame::screens::MiniGameHallway;
using minigames_test::MiniGame;
using minigames_test::MiniGameFixture;

constexpr int kIndex = 5;  // the game's place in the rotation and the profile's counts

// Unlocks eight regular customers, as a slot a few days old has.
void unlockRegulars(dinerGame::data::UserData& user) {
  // The list is indexed by customer number, and the numbers up to closerCustomers are passed over.
  // With closerCustomers at 7, first is 8, the list grows to 16 entries and 8 to 15 are unlocked.
  auto& unlocked = user.customersUnlocked;
  const auto first = static_cast<std::size_t>(user.closerCustomers) + 1;
  // Grows the list only when it is too short; an unconditional resize would cut off entries of a
  // longer one.
  if (unlocked.size() < first + 8) unlocked.resize(first + 8, 0);
  for (std::size_t n = first; n < first + 8; ++n) unlocked[n] = 1;
}

// One game made straight on an open screen, on a profile with regulars unlocked.
struct Hallway : MiniGameFixture {
  // Prizes and unlocked customers go into the profile before create, since the tests read the
  // level and the line-up right after construction with no further call.
  explicit Hallway(double prizesWon = 0, double day = 5) : MiniGameFixture(1, day) {
    game.userData->minigamePrizes[kIndex] = prizesWon;
    unlockRegulars(*game.userData);
    auto& screen = open("hallway");
    made = MiniGame::create<MiniGameHallway>(&screen, screen.clip->mc("holder"), "hallway");
    h = static_cast<MiniGameHallway*>(made.get());
  }
  // Runs before the members and the base fixture are torn down, so the game is taken apart while
  // its screen and profile still exist.
  ~Hallway() { made->destroy(); }
  std::unique_ptr<MiniGame> made;
  MiniGameHallway* h;
  // Gives the clip placed in one of the figure's holders, or a null reference if the holder is
  // empty. Callers that use the result directly rely on the holder being filled.
  rt::Ref<rt::MovieClip> part(const rt::Ref<rt::MovieClip>& figure, const char* holder) {
    auto holderClip = figure->mc(holder);
    return holderClip->numChildren() ? holderClip->getChildAt(0).as<rt::MovieClip>() : rt::Ref<rt::MovieClip>{};
  }
  // Runs the game's own frames until `done`, at most `limit`.
  template <class Done>
  bool runUntil(Done done, int limit = 2000) {
    // The condition is tested before each step, so one that already holds uses no frames. The last
    // call tells success from running out of frames.
    for (int i = 0; i < limit && !done(); ++i) h->updateScreen();
    return done();
  }
};

TEST(MiniGameHallway, LevelsFollowPrizesWon) {
  // The first column is the input and the rest is what the game must derive from it. Level is
  // prizes plus one up to 13 prizes; 14 prizes give level 16, and 40 prizes stay there.
  struct Row {
    double prizes, level, shown, dark;
    std::vector<double> speeds, ySpeeds;
    double decoys;
  };
  const std::vector<Row> rows = {
      {0, 1, 2, 120, {4, 3, 4, 3}, {2, 2, 2, 2}, 0},  {1, 2, 4, 150, {6, 5, 6, 5}, {3, 3, 3, 3}, 0},
      {2, 3, 4, 180, {7, 6, 7, 6}, {3, 3, 3, 3}, 0},  {3, 4, 4, 180, {9, 8, 9, 8}, {4, 3, 4, 3}, 0},
      {4, 5, 4, 180, {9, 8, 9, 8}, {4, 3, 4, 3}, 1},  {5, 6, 4, 180, {9, 8, 9, 8}, {4, 3, 4, 3}, 2},
      {6, 7, 4, 180, {9, 8, 9, 8}, {4, 3, 4, 3}, 3},  {7, 8, 4, 180, {9, 8, 9, 8}, {4, 3, 4, 3}, 4},
      {13, 14, 4, 180, {9, 8, 9, 8}, {4, 3, 4, 3}, 4}, {14, 16, 4, 180, {9, 8, 9, 8}, {4, 3, 4, 3}, 4},
      {40, 16, 4, 180, {9, 8, 9, 8}, {4, 3, 4, 3}, 4},
  };
  for (const Row& r : rows) {
    Hallway f(r.prizes);
    const auto& h = *f.h;
    EXPECT_EQ(h.whichDifficulty, r.level) << r.prizes;
    EXPECT_EQ(h.amountToUse, r.shown) << r.prizes;
    EXPECT_EQ(h.timeBlack, r.dark) << r.prizes;
    EXPECT_EQ(h.eyeballSpeeds, r.speeds) << r.prizes;
    EXPECT_EQ(h.eyeballYspeeds, r.ySpeeds) << r.prizes;
    EXPECT_EQ(h.extraEyesToUse, r.decoys) << r.prizes;
    // Always four customers, in two independent orders; the wanted one is shown.
    ASSERT_EQ(h.outsideCustomerNumbers.size(), 4u);
    // Sorted copies are compared, so the two orders may differ but must hold the same customers.
    // The sort also brings equal numbers together, which std::unique needs to find a duplicate.
    std::vector<double> a = h.outsideCustomerNumbers, b = h.insideCustomerNumbers;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::unique(a.begin(), a.end()), a.end());
    const auto wanted = std::find(h.outsideCustomerNumbers.begin(), h.outsideCustomerNumbers.end(), h.lookForWhichCustomer);
    // At level 1 two doors are shown, so the wanted customer must be at index 0 or 1. A customer
    // missing from the list gives index 4 and fails at each level.
    EXPECT_LT(wanted - h.outsideCustomerNumbers.begin(), static_cast<long>(r.shown));
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(h.clip->child("front_" + std::to_string(k))->visible(), k <= r.shown);
      EXPECT_FALSE(h.clip->child("btn_" + std::to_string(k))->visible());
    }
    // The position found counts from 0 and doorX from 1, so a customer at index 0 puts the arrow
    // at doorX[1].
    EXPECT_EQ(h.clip->child("arrow")->x(), h.doorX[static_cast<std::size_t>(wanted - h.outsideCustomerNumbers.begin()) + 1]);
    EXPECT_EQ(h.clip->tf("customername_txt")->text(),
              f.game.customerData->getCustomerName(h.lookForWhichCustomer) + "?");
    EXPECT_EQ(h.clip->mc("darkcover")->alpha(), 0);
  }
}

TEST(MiniGameHallway, ClosersAndTheCriticJoinThePoolByDay) {
  Hallway f;
  const std::vector<double> regulars = f.game.userData->getCustomerPool(4, true);
  // The pool is expected to start with the regulars, so skipping as many entries as there are
  // regulars leaves just the day's additions. Day 3 adds customer 2, day 8 has 2 to 7, and
  // customer 1 comes last on day 9.
  const auto extras = [&](double day) {
    f.game.userData->currentDay = day;
    const std::vector<double> pool = f.h->customerPool();
    return std::vector<double>(pool.begin() + static_cast<long>(regulars.size()), pool.end());
  };
  EXPECT_EQ(extras(1), std::vector<double>{});
  EXPECT_EQ(extras(2), std::vector<double>{});
  EXPECT_EQ(extras(3), std::vector<double>{2});
  EXPECT_EQ(extras(8), (std::vector<double>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(extras(9), (std::vector<double>{2, 3, 4, 5, 6, 7, 1}));
}

TEST(MiniGameHallway, FiguresPortraitsAndHolidayOutfits) {
  Hallway f;
  auto& h = *f.h;
  auto& customers = *f.game.customerData;
  auto& library = assets::library();
  // Picks the first customer of each kind from the data instead of fixing numbers here. Zero can
  // mean "none found yet" because the scan starts at 1, and customers without body art are passed
  // over.
  double plain = 0, holiday = 0, noBackHair = 0;
  for (double n = 1; n < 200; ++n) {
    const std::string clip = customers.getCustomerClipName(n);
    if (clip.empty() || !library.has("customer_" + clip + "_body")) continue;
    const double month = customers.getCustomerHolidayOutfitMonth(n);
    if (!plain && month == 0) plain = n;
    if (!holiday && month > 0) holiday = n;
    if (!noBackHair && !library.has("customer_" + clip + "_back_hair")) noBackHair = n;
  }
  ASSERT_TRUE(plain && holiday && noBackHair);

  // The holiday frame only when the month is the customer's, and only on the outfit parts.
  const double month = customers.getCustomerHolidayOutfitMonth(holiday);
  // Tries the customer's own month and the one after it. December is followed by 1, so the second
  // value stays a real month.
  for (const double now : {month, month == 12 ? 1.0 : month + 1}) {
    h.monthForOutfits = now;
    auto figure = h.buildCustomer(holiday);
    const int expected = now == month ? 2 : 1;
    for (const char* holder : {"body", "head", "neck", "front_upperarm", "back_forearm"})
      EXPECT_EQ(f.part(figure, holder)->currentFrame(), expected) << holder << " in month " << now;
    EXPECT_EQ(f.part(figure, "front_shoe")->currentFrame(), 1);
    h.clearCustomer(figure);
  }
  // Here the current month and the plain customer's month are both 0. Equal zeros must not count
  // as a holiday match, so the body stays on frame 1.
  h.monthForOutfits = 0;
  EXPECT_EQ(f.part(h.buildCustomer(plain), "body")->currentFrame(), 1);

  // Two instances of each paired part; a full figure plays from "stand".
  auto full = h.buildCustomer(plain);
  // One clip cannot sit in two holders at once, so front and back must each get an instance of
  // their own.
  EXPECT_NE(f.part(full, "front_shoe").get(), f.part(full, "back_shoe").get());
  EXPECT_NE(f.part(full, "front_forearm").get(), f.part(full, "back_forearm").get());
  EXPECT_EQ(f.part(full, "front_shoe")->name(), "clip");
  EXPECT_TRUE(full->isPlaying());
  EXPECT_EQ(full->currentLabel(), "stand");

  // A portrait: head, eyes, mouth and hair only, held on "stand".
  auto portrait = h.buildCustomer(plain, true);
  EXPECT_FALSE(portrait->isPlaying());
  EXPECT_EQ(portrait->currentLabel(), "stand");
  // The parts a portrait leaves out are still in their holders and merely hidden, which is why
  // they can be fetched and asked for visibility.
  for (const char* holder : {"body", "neck", "front_shoe", "backhand", "back_upperarm"})
    EXPECT_FALSE(f.part(portrait, holder)->visible()) << holder;
  for (const char* holder : {"head", "eyes", "mouth"}) EXPECT_TRUE(f.part(portrait, holder)->visible()) << holder;

  // No back hair: an empty holder, and taking the figure apart still completes.
  auto bald = h.buildCustomer(noBackHair);
  EXPECT_EQ(bald->mc("back_hair")->numChildren(), 0);
  h.clearCustomer(bald);
  for (const char* holder : {"head", "body", "front_shoe", "back_forearm", "hair", "back_hair"})
    EXPECT_EQ(bald->mc(holder)->numChildren(), 0) << holder;
}

TEST(MiniGameHallway, DarkEyesGoHomeAndDecoysLeaveBeforeTheReveal) {
  // No prizes gives level 1, with two customers, no decoys and 120 dark frames. Seven prizes give
  // level 8, with four customers, four decoys and 180 dark frames.
  for (const double prizes : {0.0, 7.0}) {
    Hallway f(prizes);
    auto& h = *f.h;
    for (int frame = 1; frame < 100; ++frame) h.updateScreen();
    EXPECT_FALSE(h.isHiding);
    if (prizes > 0) f.snapshot("hallway_lineup");
    h.updateScreen();  // frame 100: lights out
    EXPECT_TRUE(h.isHiding);
    EXPECT_EQ(h.clip->mc("darkcover")->alpha(), 1);
    EXPECT_FALSE(h.clip->child("arrow")->visible());
    EXPECT_EQ(f.count("minigame_noammo.wav"), 1);
    for (int k = 1; k <= 4; ++k) {
      auto eye = h.clip->child("eyes_" + std::to_string(k));
      EXPECT_EQ(eye->visible(), k <= h.amountToUse) << k;
      EXPECT_EQ(eye->x(), h.doorX[static_cast<std::size_t>(k)]);
      EXPECT_EQ(h.clip->child("extraeyes_" + std::to_string(k))->visible(), k <= h.extraEyesToUse);
    }
    if (h.whichDifficulty == 8) {
      EXPECT_EQ(h.eyeballDirections, (std::vector<double>{-1, 1, 1, -1}));
    }
    // The last dark frame: nobody turns home yet; all turn on the next.
    while (h.gameTimer < 200) h.updateScreen();
    if (prizes > 0) f.snapshot("hallway_dark");
    while (h.gameTimer < h.timeBeforeBlack + h.timeBlack) h.updateScreen();
    // The timer now stands exactly on the end of the dark time, and turning home needs one frame
    // more.
    EXPECT_EQ(std::count(h.eyeballReturning.begin(), h.eyeballReturning.end(), true), 0);
    h.updateScreen();
    // All four entries turn, even at level 1 where only two pairs of eyes are visible. The door
    // sounds below are counted for the visible ones alone.
    EXPECT_EQ(std::count(h.eyeballReturning.begin(), h.eyeballReturning.end(), true), 4);
    ASSERT_TRUE(f.runUntil([&] { return h.isDoneHiding; }));
    EXPECT_EQ(f.count("closedoor.wav"), static_cast<int>(h.amountToUse)) << prizes;
    for (int k = 1; k <= 4; ++k) {
      auto decoy = h.clip->child("extraeyes_" + std::to_string(k));
      if (k <= h.extraEyesToUse) {
        EXPECT_TRUE(decoy->x() < 0 || decoy->x() > 640) << k;
      }
    }
    // The reveal: the customers behind the doors, the lights up over 20 frames.
    h.updateScreen();
    for (int k = 1; k <= 4; ++k) {
      EXPECT_TRUE(h.clip->child("btn_" + std::to_string(k))->visible());
      EXPECT_EQ(h.insideCustomers[static_cast<std::size_t>(k) - 1]->parent(),
                h.clip->path<rt::MovieClip>("behind.back_" + std::to_string(k)).get());
    }
    // The reveal frame above was the first of the 20, so 19 remain. The tolerance allows for
    // rounding in the fading steps.
    for (int i = 0; i < 19; ++i) h.updateScreen();
    EXPECT_NEAR(h.clip->mc("darkcover")->alpha(), 0, 1e-9);
  }
}

// Plays a first game through the screen to the reveal, then taps a door by pointer.
struct PointerPlay {
  // The second argument is the day, which selects this game from the rotation; the cast in
  // toTheDoors confirms that the screen made it.
  MiniGameFixture f{1, kIndex};
  MiniGameHallway* h = nullptr;
  // A failed ASSERT leaves only this function and requires it to return void. Call it before tap,
  // which uses h.
  void toTheDoors() {
    unlockRegulars(*f.game.userData);
    auto& screen = f.open();
    ASSERT_TRUE(f.play());
    h = dynamic_cast<MiniGameHallway*>(screen.miniGame.get());
    ASSERT_TRUE(h);
    for (int i = 0; i < 2000 && !h->isDoneHiding; ++i) f.host.runFrames(1);
    ASSERT_TRUE(h->isDoneHiding);
    // Covers the reveal frame and the 20 frames of rising light, so the doors are lit and their
    // buttons are up before a tap.
    f.host.runFrames(25);
  }
  void tap(int door) {
    testing_support::pressAtMiddle(f.host, *h->clip->child("btn_" + std::to_string(door)));
  }
};

TEST(MiniGameHallway, TheRightDoorByPointerWinsThePrize) {
  PointerPlay p;
  p.toTheDoors();
  auto& h = *p.h;
  p.f.snapshot("hallway_doors");
  const int wanted = h.wantedDoor();
  // Drops the sounds made on the way here, so the exact list below holds only those of the tap, in
  // order.
  p.f.sounds.clear();
  p.tap(wanted);
  EXPECT_EQ(h.choseWhichDoor, wanted);
  EXPECT_EQ(p.f.sounds.names(), (std::vector<std::string>{"customer_overjoyed.wav", "opendoor.wav"}));
  EXPECT_EQ(h.insideCustomers[static_cast<std::size_t>(wanted) - 1]->currentLabel(), "outsideoverjoyed");
  ASSERT_TRUE(h.skuToWin);
  // The buttons are gone: a second press on another door does nothing.
  const double otherX = h.doorX[wanted == 1 ? 2 : 1];
  p.f.host.pointerDown(otherX, 200);
  p.f.host.pointerUp(otherX, 200);
  EXPECT_EQ(h.choseWhichDoor, wanted);
  p.f.host.runFrames(30);
  p.f.snapshot("hallway_won");
  // With the 30 above, 78 frames have passed and the game is still showing. The finish must then
  // come within four more.
  p.f.host.runFrames(48);
  EXPECT_EQ(p.f.label(), "showgame");
  ASSERT_TRUE(p.f.runUntil("finishgame", 4));
  ASSERT_TRUE(p.f.runUntil("showprize"));
  EXPECT_TRUE(p.f.screen()->wonPrizeSKU);
  ASSERT_TRUE(p.f.runUntil("(closed)"));
}

TEST(MiniGameHallway, AWrongDoorOpensTheRightOneAfterFortyFrames) {
  PointerPlay p;
  p.toTheDoors();
  auto& h = *p.h;
  const int wanted = h.wantedDoor();
  // Door 4 is the wrong choice unless it is the wanted one; then door 3 is.
  const int wrong = wanted == 4 ? 3 : 4;
  p.f.sounds.clear();
  p.tap(wrong);
  EXPECT_EQ(p.f.sounds.names(), (std::vector<std::string>{"customer_decent.wav", "opendoor.wav"}));
  EXPECT_FALSE(h.skuToWin);
  EXPECT_EQ(h.amountToWin, 0);
  auto right = h.clip->mc("door_" + std::to_string(wanted));
  // Two frames short of forty the right door is still closed, which pins the delay from both
  // sides.
  p.f.host.runFrames(38);
  EXPECT_EQ(right->currentFrame(), 1);
  p.f.host.runFrames(2);
  EXPECT_EQ(right->currentLabel(), "open");
  EXPECT_EQ(h.insideCustomers[static_cast<std::size_t>(wanted) - 1]->currentLabel(), "decent3");
  p.f.host.runFrames(12);
  p.f.snapshot("hallway_wrong");
  ASSERT_TRUE(p.f.runUntil("finishgame", 40));
  EXPECT_EQ(h.openedTimer, 81);
  ASSERT_TRUE(p.f.runUntil("(closed)", 900));
}

}  // namespace

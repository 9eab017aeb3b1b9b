/*
 * Checks the customers' body-part art and the code that dresses a customer rig with it. The census
 * tests compare the list in customerParts with the art library, in both directions. The dressing
 * tests take a clip name from the customer catalogue, let CustomerDressing fill the rig's holders,
 * and read back through partIn which symbol landed in each. The held-prop tests replace chance
 * with a fixed list of draws and check both the result and the number of draws used. The Dressing
 * fixture makes the shared library current and builds a new game and catalogue for each test, so
 * customer records can be changed freely.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/Current.hpp"
#include "assets/DataLoader.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/CustomerDressing.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/display/MovieClip.hpp"
#include "support/ArtLibrary.hpp"
#include "timelines/customerMC.hpp"
#include "timelines/customerParts.hpp"

namespace {

using dinerGame::data::CustomerData;
using dinerGame::data::CustomerDressing;
using marrowby::api::utils::Tracer;

const assets::AssetLibrary& library() { return testing_support::gameArt().library; }

// --- the census ---

TEST(CustomerParts, CensusOfTheBodyPartSymbols) {
  // These totals are exact on purpose: adding or dropping a single symbol or clip name has to be
  // followed by a change here.
  const auto& symbols = customerParts::bodyPartSymbols();
  EXPECT_EQ(symbols.size(), 1075u);
  EXPECT_EQ(customerParts::clipNames().size(), 92u);
  EXPECT_EQ(customerParts::clipsWithoutBackHair().size(), 33u);
  std::map<std::string, int> stopsByPart;
  int stops = 0;
  for (const auto& s : symbols) {
    // Only the symbols that stop on frame 1 are counted. The per-part figures below add up to the
    // total: 17 + 3 + 6 + 18 + 4 + 10 + 6 + 62 + 62 + 41 + 1 + 1 = 231.
    if (!s.stopsOnFrameOne) continue;
    ++stops;
    // "customer_<Clip>_<part>": the clip has no underscore.
    const auto rest = s.name.substr(std::string("customer_").size());
    // The split is at the first underscore because a part may contain one itself.
    // "Tenpo_back_hair" gives "back_hair"; splitting at the last underscore would count it under
    // "hair".
    ++stopsByPart[rest.substr(rest.find('_') + 1)];
  }
  EXPECT_EQ(stops, 231);
  // The whole maps are compared, so a part that is not listed, such as "eyes" or "mouth", must
  // have no symbol with the stop.
  const std::map<std::string, int> expected = {
      {"body", 17},   {"head", 3},  {"neck", 6},   {"hair", 18}, {"back_hair", 4},    {"upperarm", 10},
      {"forearm", 6}, {"hand", 62}, {"hand2", 62}, {"foot", 41}, {"hand_holiday", 1}, {"hand2_holiday", 1}};
  EXPECT_EQ(stopsByPart, expected);
  // The count of 4 for back hair does not say whose it is, so the four clips are also checked by
  // name.
  for (const char* clip : {"Dirur", "Tenpo", "Dorezad", "Vaviv"})
    EXPECT_TRUE(std::any_of(symbols.begin(), symbols.end(), [&](const auto& s) {
      return s.name == customerParts::symbolName(clip, "back_hair") && s.stopsOnFrameOne;
    })) << clip;
}

// The library holds exactly the census, each with the pose and outfit frames asked of it,
// and each made through its own class.
TEST(CustomerParts, TheLibraryHoldsEveryPartWithItsFrames) {
  std::set<std::string> census;
  for (const auto& s : customerParts::bodyPartSymbols()) census.insert(s.name);
  // Any symbol that starts with a known clip's prefix counts as that customer's part. Art that was
  // drawn but never listed therefore shows up as a difference, just as a listed part without art
  // does.
  std::set<std::string> inLibrary;
  for (const auto& name : library().names())
    for (const char* clip : customerParts::clipNames())
      if (name.starts_with(customerParts::symbolName(clip, ""))) inLibrary.insert(name);
  EXPECT_EQ(inLibrary, census);

  // The fewest frames each part may have, so that every pose asked of it exists: a mouth is sent
  // as far as 22, a hand to 11, a shoe to 3. A part not named here needs only one frame.
  const std::map<std::string, int> framesNeeded = {{"eyes", 10},          {"eye", 10},          {"mouth", 22},
                                                   {"hand", 11},          {"hand2", 11},        {"foot", 3},
                                                   {"mouth_holiday", 22}, {"hand_holiday", 11}, {"hand2_holiday", 11}};
  for (const auto& s : customerParts::bodyPartSymbols()) {
    ASSERT_TRUE(library().classes().has(s.name)) << s.name;
    const auto rest = s.name.substr(std::string("customer_").size());
    const auto part = rest.substr(rest.find('_') + 1);
    const auto it = framesNeeded.find(part);
    EXPECT_GE(library().def(s.name).totalFrames, it == framesNeeded.end() ? 1 : it->second) << s.name;
  }
  for (const auto& prop : customerParts::propSymbols()) EXPECT_TRUE(library().classes().has(prop)) << prop;
}

// A part with the frame-1 stop holds frame 1 until posed; one without plays on.
TEST(CustomerParts, StoppedPartsHoldFrameOne) {
  struct Case {
    const char* symbol;
    bool holds;
  };
  const Case cases[] = {
      {"customer_Pemlin_hand", true},  {"customer_Pemlin_eyes", false}, {"customer_Tenpo_back_hair", true},
      {"customer_Pemlin_foot", false}, {"foamfinger_7", true},          {"handextra_piratehook", true},
      {"worker_shoes16", true},        {"worker_shoes2", false}};
  for (const auto& c : cases) {
    auto clip = library().newMovieClip(c.symbol);
    // A clip with a single frame would stay on frame 1 with or without a stop and prove nothing.
    ASSERT_GT(clip->totalFrames(), 1) << c.symbol;
    // Two frames take a free-running clip from 1 to 3. A clip of just two frames would be back on
    // 1 by then and look stopped, so a row marked false needs a symbol with at least three.
    testing_support::runClipFrames(2);
    EXPECT_EQ(clip->currentFrame() == 1, c.holds) << c.symbol;
    // Once posed, both kinds must stay put, so the jump's own stop has to hold where the symbol
    // has no script.
    clip->gotoAndStop(2);
    testing_support::runClipFrames(2);
    EXPECT_EQ(clip->currentFrame(), 2) << c.symbol;
  }
}

// --- dressing ---

class Dressing : public ::testing::Test {
 protected:
  // The catalogue is given a pointer to the game, so it is built after the game member exists, and
  // anew for each test.
  void SetUp() override { game.customerData = rt::makeOwned<CustomerData>(&game); }
  CustomerData& catalogue() { return *game.customerData; }
  std::shared_ptr<customerMC> newRig() { return library().newMovieClip(customerMC::SYMBOL).tryAs<customerMC>().ptr(); }

  // CustomerDressing is handed no library and works with the current one. Declared before the
  // game, the scope is set up first and ended last, so the library stays current for as long as
  // the game lives.
  assets::LibraryScope scope{library()};
  dinerGame::core::GameModule game;
};

// Gives the symbol name of the holder's first child. A missing holder and an empty one both give
// "", so a caller that expects "" cannot tell them apart. It also checks on the way that the part
// is named "clip".
std::string partIn(rt::MovieClip& rig, const char* holder) {
  auto h = rig.slot(holder);
  if (!h || h->numChildren() == 0) return "";
  auto part = h->getChildAt(0);
  EXPECT_EQ(part->name(), "clip") << holder;
  return part->symbolName();
}

TEST_F(Dressing, EveryCustomerHasEveryPart) {
  // Customer numbers start at 1 and the total is itself a valid number, so the loop includes it.
  for (double n = 1; n <= catalogue().getCustomerTotal(); ++n) {
    const std::string clip = catalogue().getCustomerClipName(n);
    auto rig = newRig();
    ASSERT_NO_THROW(CustomerDressing::dress(*rig, clip)) << clip;
    // Pairs each holder with the part it should receive. Both shoes share one symbol, as do both
    // upper arms and both forearms, while the back hand has its own, "hand2". The keys are
    // compared as pointers, not as text, so this map is fit for walking through but not for
    // looking up a name.
    const std::map<const char*, const char*> expected = {{"body", "body"},
                                                         {"head", "head"},
                                                         {"eyes", "eyes"},
                                                         {"mouth", "mouth"},
                                                         {"neck", "neck"},
                                                         {"hair", "hair"},
                                                         {"front_shoe", "foot"},
                                                         {"back_shoe", "foot"},
                                                         {"fronthand", "hand"},
                                                         {"backhand", "hand2"},
                                                         {"front_upperarm", "upperarm"},
                                                         {"back_upperarm", "upperarm"},
                                                         {"front_forearm", "forearm"},
                                                         {"back_forearm", "forearm"}};
    for (const auto& [holder, part] : expected)
      EXPECT_EQ(partIn(*rig, holder), customerParts::symbolName(clip, part)) << holder;
    // Back hair is the one part here that a customer may lack. The holder must then be empty, not
    // filled with something else.
    EXPECT_EQ(partIn(*rig, "back_hair"),
              customerParts::hasBackHair(clip) ? customerParts::symbolName(clip, "back_hair") : "")
        << clip;
    for (const char* holder : {"handextra", "chickenholder"}) EXPECT_EQ(partIn(*rig, holder), "") << holder;
  }
}

// A look without hair: those holders stay empty. Any other missing part reaches the caller.
TEST(DressingGuards, OnlyTheHairIsOptional) {
  // A small library made from text holds a single customer with ten parts and neither "hair" nor
  // "back_hair", a case the full art is not relied on to provide.
  assets::DataLoader loader;
  loader.addText(R"({ "families": [ { "pattern": "customer_Bald_{part}",
      "part": ["body", "head", "eyes", "mouth", "neck", "foot", "hand", "hand2", "upperarm", "forearm"] } ] })",
                 "bald.json");
  assets::AssetLibrary lib(loader.finish(), {});
  // The scope refers to the library, so it is declared after it and ends before it.
  assets::LibraryScope scope(lib);
  // The small library has no rig symbol, so a plain clip is given one empty child for each holder
  // name. Dressing finds holders by name and accepts this in place of a customerMC.
  auto rigWithHolders = [] {
    auto rig = rt::make<rt::MovieClip>();
    for (const char* name : customerMC::kHolders) {
      auto holder = rt::make<rt::MovieClip>();
      holder->setName(name);
      rig->addChild(holder);
    }
    return rig;
  };
  auto rig = rigWithHolders();
  CustomerDressing::dress(*rig, "Bald");
  EXPECT_EQ(partIn(*rig, "hair"), "");
  EXPECT_EQ(partIn(*rig, "back_hair"), "");
  EXPECT_EQ(partIn(*rig, "neck"), "customer_Bald_neck");
  CustomerDressing::setOutfitFrame(*rig, 1);  // skips the empty hair holders
  // "Nobody" has no part at all in this library, so a required part is missing and the error must
  // come through to the caller.
  EXPECT_THROW(CustomerDressing::dress(*rigWithHolders(), "Nobody"), rt::ReferenceError);
}

TEST_F(Dressing, OutfitFrameFollowsTheHolidayMonth) {
  struct Case {
    double holidayMonth, month;
    int frame;
  };
  // Frame 2 is for a customer whose holiday month is the current one; otherwise it is frame 1. The
  // row {0, 0, 1} matters most: 0 means no holiday month, so two equal zeros must still give the
  // everyday frame.
  const Case cases[] = {{0, 1, 1}, {0, 0, 1}, {10, 10, 2}, {10, 9, 1}, {3, 3, 2}};
  for (const auto& c : cases) EXPECT_EQ(CustomerDressing::outfitFrame(c.holidayMonth, c.month), c.frame);

  // Whoever dresses up has a holiday frame on every outfit part.
  int dressingUp = 0;
  for (double n = 1; n <= catalogue().getCustomerTotal(); ++n) {
    if (catalogue().getCustomerHolidayOutfitMonth(n) <= 0) continue;
    ++dressingUp;
    const std::string clip = catalogue().getCustomerClipName(n);
    // Hair and back hair may be absent, so each symbol is looked up before its frames are counted.
    // Exactly two are wanted, the everyday look and the holiday one.
    for (const char* part : {"body", "head", "neck", "hair", "upperarm", "forearm", "back_hair"})
      if (library().has(customerParts::symbolName(clip, part))) {
        EXPECT_EQ(library().def(customerParts::symbolName(clip, part)).totalFrames, 2) << clip << " " << part;
      }
  }
  EXPECT_EQ(dressingUp, 13);

  auto rig = newRig();
  CustomerDressing::dress(*rig, "Vizor");  // Vizor dresses up in October
  // Customer 3 is Vizor. His month is read from the catalogue and compared with 10, which gives
  // frame 2 for the outfit parts checked below.
  CustomerDressing::setOutfitFrame(*rig,
                                   CustomerDressing::outfitFrame(catalogue().getCustomerHolidayOutfitMonth(3), 10));
  for (const char* holder : {"body", "head", "neck", "hair", "back_hair", "front_upperarm", "back_upperarm",
                             "front_forearm", "back_forearm"})
    EXPECT_EQ(rig->slot(holder)->getChildAt(0).as<rt::MovieClip>()->currentFrame(), 2) << holder;
  // The rig's own scripts pose the face, hands and shoes.
  EXPECT_EQ(rig->slot("eyes")->getChildAt(0).as<rt::MovieClip>()->currentFrame(), 1);
}

// Three things must agree before holiday hands appear: an outfit month, the flag for holiday hands
// and the month being dressed for. Each step below changes one of them.
TEST_F(Dressing, HolidayVariantsOnlyWhereTheCustomerWearsThem) {
  CustomerDressing::Options dining;
  dining.holidayParts = &catalogue();
  dining.holidayMonth = 10;
  // The record is taken by reference and edited in place. Dressing sees the edits because the
  // options point at this same catalogue.
  auto& klempo = *catalogue().customerDataFiles[static_cast<std::size_t>(catalogue().getCustomerIndex("Klempo"))];
  klempo.holidayOutfit = 10;  // dressed up this month, but with no holiday hands
  auto plain = newRig();
  CustomerDressing::dress(*plain, "Klempo", dining);
  EXPECT_EQ(partIn(*plain, "fronthand"), "customer_Klempo_hand");

  klempo.hasHolidayHands = true;
  auto dressedUp = newRig();
  CustomerDressing::dress(*dressedUp, "Klempo", dining);
  EXPECT_EQ(partIn(*dressedUp, "fronthand"), "customer_Klempo_hand_holiday");
  EXPECT_EQ(partIn(*dressedUp, "backhand"), "customer_Klempo_hand2_holiday");
  // Only the hands are swapped for another symbol. The body shows its holiday look through its
  // frame, so its symbol stays the everyday one.
  EXPECT_EQ(partIn(*dressedUp, "body"), "customer_Klempo_body");
  EXPECT_EQ(partIn(*dressedUp, "eyes"), "customer_Klempo_eyes");

  // The customer's record is unchanged; only the month differs, 11 against an outfit month of 10,
  // and that alone brings back the plain hand.
  dining.holidayMonth = 11;
  auto otherMonth = newRig();
  CustomerDressing::dress(*otherMonth, "Klempo", dining);
  EXPECT_EQ(partIn(*otherMonth, "fronthand"), "customer_Klempo_hand");
}

TEST_F(Dressing, TheChefsFriendTakesTheOtherLook) {
  // A name in this form stands for either of two looks, picked by the worker's gender. No worker
  // data exists yet at the first check, and that must give "Vovez" without failing.
  catalogue().customerDataFiles[8]->customerName = "ZadudOrVovez";
  EXPECT_EQ(catalogue().getCustomerClipName(8), "Vovez");
  game.workerData = rt::makeOwned<dinerGame::data::WorkerData>();
  game.workerData->gender = "female";
  EXPECT_EQ(catalogue().getCustomerClipName(8), "Zadud");
  game.workerData->gender = "male";
  EXPECT_EQ(catalogue().getCustomerClipName(8), "Vovez");
  // The neighbouring customer has an ordinary name, which the worker's gender must not affect.
  EXPECT_EQ(catalogue().getCustomerClipName(9), "Tobek");
}

// A held prop in the front hand takes the rig's hand poses.
TEST_F(Dressing, AFoamFingerFollowsTheFrontHandPoses) {
  auto rig = newRig();
  CustomerDressing::Options options;
  // The named symbol takes the place of the customer's own hand in the front holder.
  options.frontHandSymbol = "foamfinger_12";
  CustomerDressing::dress(*rig, "Pemlin", options);
  auto finger = rig->slot("fronthand")->getChildAt(0).as<rt::MovieClip>();
  testing_support::runClipFrames(2);
  EXPECT_EQ(finger->currentFrame(), 1);
  for (const auto& [label, pose] :
       std::vector<std::pair<const char*, int>>{{"standds1_1", 10}, {"standphone1_1", 7}, {"dance2_1", 6}}) {
    // The rig's scripts pose whatever clip the holder contains, so the finger needs no handling of
    // its own. It must have at least as many frames as the highest hand pose it is sent to.
    rig->gotoAndStop(label);
    EXPECT_EQ(finger->currentFrame(), pose) << label;
  }
}

// --- held props ---

// Replays a fixed list of draws and counts them.
struct ScriptedRandom {
  explicit ScriptedRandom(std::vector<double> values) : values(values.begin(), values.end()) {}
  // An exhausted list gives 0 instead of failing, yet the call is still counted, so one draw too
  // many shows up in the count.
  double operator()() {
    ++draws;
    if (values.empty()) return 0;
    const double v = values.front();
    values.pop_front();
    return v;
  }
  std::deque<double> values;
  int draws = 0;
};

TEST(HeldProps, ChosenByMonthAndDraws) {
  // One choice of props: the month, the New Year flag and the draws go in; the two symbols, the
  // three flags and the number of draws used come out.
  struct Case {
    double month;
    bool newYear;
    std::vector<double> draws;
    const char* frontHand;
    const char* handExtra;
    bool foamFinger, glove, basket;
    int drawn;
  };
  // In month 8 the first draw must exceed 0.7 for anything in the front hand. The second picks the
  // kind: 0.39 a foam finger, 0.4 the first glove, 0.7 the second glove. For a finger, a third
  // picks the team: 0.49 gives team 4 and 0.5 gives team 11. In month 9 the hook takes the hand,
  // but the finger draws are still made and the finger flag stays true. The last draw decides the
  // extra prop: in month 12, 0.8 gives none and 0.9 a candy cane.
  const Case cases[] = {
      {8, false, {0.71, 0.39, 0.49, 0}, "foamfinger_4", "", true, false, false, 4},
      {8, false, {0.71, 0.39, 0.5, 0}, "foamfinger_11", "", true, false, false, 4},
      {8, false, {0.71, 0.4, 0}, "baseballglove_1", "", false, true, false, 3},
      {8, false, {0.71, 0.7, 0}, "baseballglove_2", "", false, true, false, 3},
      {8, false, {0.7, 0.99}, "", "", false, false, false, 2},
      {9, false, {0.9, 0.1, 0.1, 0}, "handextra_piratehook", "", true, true, false, 4},
      {9, false, {0.9, 0.5, 0.99}, "handextra_piratehook", "", false, true, false, 3},
      {1, false, {0, 0.99}, "", "", false, false, false, 2},
      {1, true, {0, 0.81}, "", "handextra_jubizela", false, false, false, 2},
      {4, false, {0.99, 0.81}, "", "handextra_easterbasket", false, false, true, 2},
      {10, false, {0, 0.81}, "", "handextra_candypail", false, false, true, 2},
      {12, false, {0, 0.8}, "", "", false, false, false, 2},
      {12, false, {0, 0.9}, "", "handextra_candycane", false, false, false, 2},
  };
  for (const auto& c : cases) {
    ScriptedRandom random(c.draws);
    // The generator is passed by std::ref because a copy would keep its own count and leave this
    // one at 0. The 4 and 11 are the two team numbers the foam finger is named after.
    const auto props = CustomerDressing::chooseHeldProps({c.month, c.newYear, 4, 11}, std::ref(random));
    const std::string where = "month " + std::to_string(c.month) + " draws " + std::to_string(c.draws[0]);
    EXPECT_EQ(props.frontHand, c.frontHand) << where;
    EXPECT_EQ(props.handExtra, c.handExtra) << where;
    EXPECT_EQ(props.wearingFoamFinger, c.foamFinger) << where;
    EXPECT_EQ(props.wearingGlove, c.glove) << where;
    EXPECT_EQ(props.extraIsBasket, c.basket) << where;
    EXPECT_EQ(random.draws, c.drawn) << where;
    // Every prop the draw can name is in the library.
    for (const auto& symbol : {props.frontHand, props.handExtra})
      if (!symbol.empty()) {
        EXPECT_TRUE(library().has(symbol)) << symbol;
      }
  }
}

// A team number from a damaged save names no foam finger: the customer holds nothing, and the log says why.
TEST(HeldProps, ATeamWithoutAFoamFingerLeavesTheHandEmpty) {
  std::vector<std::string> lines;
  // The sink writes to the local vector, so it must be replaced before the vector goes out of
  // scope, which is done right after the loop.
  Tracer::setOutputSink([&](const std::string& line) { lines.push_back(line); });
  // These lie below, above and between the numbers that have a finger. Both teams get the same
  // value, so the draw that picks between them cannot avoid it.
  for (double team : {0.0, 13.0, 2.5}) {
    ScriptedRandom random({0.9, 0.1, 0.1, 0});
    const auto props = CustomerDressing::chooseHeldProps({8, false, team, team}, std::ref(random));
    EXPECT_EQ(props.frontHand, "") << team;
    EXPECT_FALSE(props.wearingFoamFinger) << team;
  }
  Tracer::setOutputSink({});
  // One line for each of the three teams: the log neither skips one nor repeats itself.
  EXPECT_EQ(lines.size(), 3u);
}

}  // namespace

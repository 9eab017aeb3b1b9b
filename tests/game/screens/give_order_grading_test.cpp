// The serving counter's grades on plates built in code: waiting, grilling,
// saucing, building with its arrangement and dip scores, and the order's
// reward, against the real profile and catalogue.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "dinerGame/data/GameData.hpp"
#include "dinerGame/models/PlateContents.hpp"
#include "dinerGame/screens/GiveOrderGrading.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"
#include "support/ProfileGame.hpp"

using dinerGame::data::CustomerOrder;
using dinerGame::models::PlateContents;
using dinerGame::models::PlateDip;
using dinerGame::models::PlateItem;
using dinerGame::screens::GiveOrderGrading;
using testing_support::ProfileGame;
using testing_support::TraceCapture;

namespace {

// One plate item described for the tables. The defaults describe a piece that loses no marks if it
// matches its row: fried for 1800, dial at position 6 for a bowl of 6, both presses full. Tests
// initialise it by position, as in {"wing", "bbq", 0, 1650}, so reordering or inserting fields
// silently changes what the tables mean.
struct Piece {
  std::string type;
  std::string sauce;
  double angle = 0;
  double cook = 1800;
  double dial = 180;  // dial position 6
  double bowl = 6;
  double spin = 1;
  double tumble = 1;
};

// Shared setup: a real profile with a fresh slot, a plate, and a grader pointing at both. The
// grader keeps the plate's address, so tests empty it by assigning a new PlateContents into the
// same object rather than swapping objects.
struct Grading : ::testing::Test {
  ProfileGame g;
  PlateContents plate;
  // Takes the address of g's user while the fixture is being constructed, so g has to stay
  // declared above it.
  GiveOrderGrading grader{&g.user()};
  std::deque<double> draws;  // scripted random numbers; 0.5 once they run out
  TraceCapture trace;

  Grading() {
    g.user().createNewSlot(1, "Pat", "zovid");
    grader.gradedPlate = &plate;
    grader.random = [this] {
      // The fallback of 0.5 keeps grades repeatable where a test scripts no draws, and avoids
      // calling front() on an empty deque.
      if (draws.empty()) return 0.5;
      double r = draws.front();
      draws.pop_front();
      return r;
    };
  }

  // Puts the item on the plate and returns the same shared object, so a caller can still mark it
  // as a substitute or alter it after it has been added.
  std::shared_ptr<PlateItem> add(const Piece& p) {
    auto item = std::make_shared<PlateItem>();
    item->type = p.type;
    item->sauceType = p.sauce;
    item->rotationOnPlate = p.angle;
    item->cookAmount = p.cook;
    item->sauceAmountValue = p.dial;
    item->orderMeatAmount = p.bowl;
    item->sauceSpinValue = p.spin;
    item->sauceTumbleValue = p.tumble;
    plate.foodItems.push_back(item);
    return item;
  }
  // `count` pieces evenly around the plate, starting at `from`.
  void ring(const std::string& type, const std::string& sauce, int count, double from = 0) {
    for (int i = 0; i < count; ++i) add({type, sauce, from + 360.0 / count * i});
  }
  void cup(const std::string& type, double x, double y) {
    auto dip = std::make_shared<PlateDip>();
    dip->type = type;
    dip->x = x;
    dip->y = y;
    plate.dipItems.push_back(dip);
  }
  // A cup at `angle` degrees (the plate's atan2 angle) and `distance` from the centre.
  void cupAt(const std::string& type, double angle, double distance) {
    double rad = angle * 3.141592653589793 / 180;
    // The plate's centre is (133, 133). Angle 0 at distance 60 gives (193, 133), and angle 180
    // gives (73, 133).
    cup(type, 133 + distance * std::cos(rad), 133 + distance * std::sin(rad));
  }
  void placeFurniture(const std::string& tag) { g.user().lobbyPlacement.push_back({tag, 0, 0}); }
  // Copies the fixture's order into the grader first, so a test only has to edit `order` and the
  // plate before each call. Tests that call the grader's other methods directly must set
  // gradedOrder themselves.
  double distro() {
    grader.gradedOrder = order;
    return grader.getDistributionScore(1.0);
  }

  CustomerOrder order;
};

using DistroGrading = Grading;

// --- plate queries ---

TEST_F(Grading, PlateListsItemsByArrangementAndHalfInAngleOrder) {
  order.addWings("wing", "bbq", 6, "distroleft");
  order.addSide("celery", 4, "distroright");
  // Added out of angle order, so the ascending lists expected below prove the sorting. 179.9 and
  // 180 sit on either side of the boundary between the halves: 180 already belongs to the right.
  for (double a : {150.0, 10.0, 30.0, 50.0, 90.0, 179.9}) add({"wing", "bbq", a});
  for (double a : {180.0, 200.0, 300.0, 359.9}) add({"celery", "", a});
  // This wing and the carrot lie on the left half but match no ordered row, so they must not
  // appear in either half's list. The wing still counts as meat, which makes seven with the six
  // bbq wings.
  add({"wing", "buffalo", 100});
  add({"carrot", "", 20});

  auto angles = [](const std::vector<std::shared_ptr<PlateItem>>& items) {
    std::vector<double> out;
    for (const auto& i : items) out.push_back(i->getRotationOnPlate());
    return out;
  };
  EXPECT_EQ(angles(plate.getItemsOfDistro(order, "distroleft")), (std::vector<double>{10, 30, 50, 90, 150, 179.9}));
  EXPECT_EQ(angles(plate.getItemsOfDistro(order, "distroright")), (std::vector<double>{180, 200, 300, 359.9}));
  EXPECT_EQ(angles(plate.getItemsOnHalf(order, "distroleft")), (std::vector<double>{10, 30, 50, 90, 150, 179.9}));
  EXPECT_EQ(angles(plate.getItemsOnHalf(order, "distroright")), (std::vector<double>{180, 200, 300, 359.9}));
  EXPECT_TRUE(plate.getItemsOnHalf(order, "distroall").empty());
  EXPECT_EQ(plate.getMeatItems().size(), 7u);

  // Two identical rows list each piece twice; a substitute pair joins its row.
  CustomerOrder twice;
  twice.addWings("wing", "bbq", 3);
  twice.addWings("wing", "bbq", 3);
  EXPECT_EQ(plate.getItemsOfDistro(twice, "distroall").size(), 12u);
  // Index 10 is the buffalo wing: six bbq wings take 0 to 5 and four celery 6 to 9. Once marked,
  // it reports the type it stands in for instead of its own.
  plate.foodItems[10]->setMeatSubstitute("tofu", "atomic");
  CustomerOrder tofu;
  tofu.addWings("tofu", "atomic", 1);
  EXPECT_EQ(plate.getItemsOfDistro(tofu, "distroall").size(), 1u);
  EXPECT_EQ(plate.foodItems[10]->getTypeString(), "tofu_atomic");
  EXPECT_EQ(plate.foodItems[11]->getTypeString(), "carrot");
}

// --- waiting ---

TEST_F(Grading, WaitingAllowsQueueBuildAndCookTime) {
  order.addWings("wing", "bbq", 4);
  order.addSide("celery", 4);
  order.addDip("ranch");  // B = 90 x 9 + 900 = 1710
  // Times are absolute, so `now` is written as `taken` plus the time spent after ordering. Two
  // waiting customers shift both limits by 600: 750 becomes 1350 and 3510 becomes 4110. Being 100
  // over both limits gives 98 with or without that queue. A hopelessly late order stops at 0, and
  // a NaN time scores 0 as well.
  struct Case {
    double entered, taken, now, waiting, expected;
  };
  // Before ordering: 750 allowed; after: 1800 cooking + 1710 building; the queue adds to both.
  const Case cases[] = {
      {0, 750, 750 + 3510, 0, 100},         {0, 850, 850 + 3610, 0, 98},
      {0, 850, 850 + 3510, 1, 100},         {0, 1350, 1350 + 4110, 2, 100},
      {0, 1450, 1450 + 4210, 2, 98},        {0, 750, 750 + 3510 + 100000, 0, 0},
      {0, rt::num::nan(), 100, 0, 0},
  };
  for (const auto& c : cases) {
    grader.gradedOrder = order;
    // The closing 1800 is the cooking time, which together with the 1710 for building makes the
    // 3510 allowed after ordering.
    grader.gradedCustomer = {9, "Someone", false, c.entered, c.taken, c.waiting, 1800};
    grader.gradedTime = c.now;
    grader.gradeWaiting();
    EXPECT_EQ(grader.waitScore, c.expected) << c.taken << " / " << c.now << " / " << c.waiting;
  }
  EXPECT_TRUE(trace.has("  >>  (Customer would wait 1710 for build/topping)\n"));
}

// --- grilling ---

TEST_F(Grading, GrillingScoresEachPieceAgainstItsRow) {
  // Frying is free of loss within 150 of 1800, and beyond that each 30 costs a point. So 2400 is
  // 450 past 1950 and loses 15, raw meat is 1650 short of 1650 and loses 55, and 4950 is 3000 past
  // the limit and loses all 100. A missing piece counts as zero: three perfect wings out of four
  // give 75.
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    double ordered;
    double expected;
  };
  const Case cases[] = {
      {"on time", {{"wing", "bbq", 0, 1650}}, 1, 100},
      {"at the far tolerance", {{"wing", "bbq", 0, 1950}}, 1, 100},
      {"over-fried", {{"wing", "bbq", 0, 2400}}, 1, 85},
      {"raw", {{"wing", "bbq", 0, 0}}, 1, 45},
      {"burnt", {{"wing", "bbq", 0, 4950}}, 1, 0},
      {"one short", {{"wing", "bbq"}, {"wing", "bbq"}, {"wing", "bbq"}}, 4, 75},
      {"one over", {{"wing", "bbq"}, {"wing", "bbq"}, {"wing", "bbq"}, {"wing", "bbq"}, {"wing", "bbq"}}, 4, 83},
      {"nothing that matches", {{"tofu", "bbq"}}, 1, 0},
  };
  for (const auto& c : cases) {
    plate.foodItems.clear();
    for (const auto& p : c.pieces) add(p);
    // A new order for each case, because addWings adds a row to those already there.
    grader.gradedOrder = CustomerOrder();
    grader.gradedOrder.addWings("wing", "bbq", c.ordered);
    grader.gradeGrilling();
    EXPECT_EQ(grader.grillScore, c.expected) << c.what;
  }
}

TEST_F(Grading, GrillingSubstitutesAndFurniture) {
  order.addWings("wing", "bbq", 1);
  grader.gradedOrder = order;
  // Another meat standing in loses half; its own meat in another sauce keeps its frying marks.
  add({"tofu", "atomic"})->setMeatSubstitute("wing", "bbq");
  grader.gradeGrilling();
  EXPECT_EQ(grader.grillScore, 50);
  plate.foodItems.clear();
  add({"wing", "atomic"})->setMeatSubstitute("wing", "bbq");
  grader.gradeGrilling();
  EXPECT_EQ(grader.grillScore, 100);

  // The wing sign adds 3 (a draw below the lobby share) or 1, never past 100.
  placeFurniture("furni_crispora_fencewings");
  plate.foodItems.clear();
  // The extra 90 beyond the tolerance costs 3 points, which leaves room to tell the two bonuses
  // apart: 97 + 3 reaches 100, while 97 + 1 gives 98.
  add({"wing", "bbq", 0, 1800 + 150 + 90});  // 97
  draws = {0.0};
  grader.gradeGrilling();
  EXPECT_EQ(grader.grillScore, 100);
  // The draw has to be scripted again, since the previous grading consumed the first one and an
  // empty queue would answer 0.5.
  draws = {0.99};
  grader.gradeGrilling();
  EXPECT_EQ(grader.grillScore, 98);
  EXPECT_TRUE(trace.has("Grilling Score: 98% " + std::string(52, '-') + "\n"));
}

// --- saucing ---

TEST_F(Grading, SaucingAmountSpinAndTumble) {
  // A piece's score is the mean of three parts: amount, spin and tumble. Each dial position of
  // error takes a sixth off the amount part, which can go negative: ten apart gives 1 - 10/6 =
  // -0.67, and (2 - 0.67) / 3 is 44%. Only the gap of eleven wraps round to one. In the 62.5 case,
  // nine apart gives 50, and the tofu counts 0, so the mean is (100 + 100 + 50 + 0) / 4.
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    double expected;
  };
  // The dial stores 30 units per position, hence the multiplication. The amount is judged against
  // the piece's own bowl size, not the row's count, so the order of 2 below does not affect these
  // scores.
  auto at = [](double position, double bowl, double spin = 1, double tumble = 1) {
    return Piece{"wing", "bbq", 0, 1800, position * 30, bowl, spin, tumble};
  };
  const Case cases[] = {
      {"right amount, perfect presses", {at(6, 6), at(6, 6)}, 100},
      {"one position over", {at(7, 6)}, 94},
      {"eleven apart counts as one", {at(12, 1)}, 94},
      {"the other way round", {at(1, 12)}, 94},
      {"ten apart", {at(12, 2)}, 44},
      {"near-perfect presses score full", {at(6, 6, 0.98, 0.98)}, 100},
      {"half-way presses score nothing", {at(6, 6, 0.48, 0.48)}, 33},
      {"a mean of 62.5 rounds up", {at(6, 6), at(6, 6), at(12, 3), {"tofu", "bbq"}}, 63},
      {"no meat at all", {}, 0},
      {"only wrong pieces", {{"tofu", "bbq"}}, 0},
  };
  for (const auto& c : cases) {
    plate.foodItems.clear();
    for (const auto& p : c.pieces) add(p);
    grader.gradedOrder = CustomerOrder();
    grader.gradedOrder.addWings("wing", "bbq", 2);
    grader.gradeSaucing();
    EXPECT_EQ(grader.sauceScore, c.expected) << c.what;
  }
}

TEST_F(Grading, SaucingSubstitutesLoseHalf) {
  order.addWings("wing", "bbq", 1);
  grader.gradedOrder = order;
  add({"tofu", "atomic"})->setMeatSubstitute("wing", "bbq");
  grader.gradeSaucing();
  EXPECT_EQ(grader.sauceScore, 50);
  // The item is changed in place and keeps its substitute mark, so the loss of 50 still applies.
  // What is left after a zero spin is about 33, and the result must stop at 0 instead of going
  // negative.
  plate.foodItems[0]->sauceSpinValue = 0;  // 100/3 (1 - 1 + 1) - 50 < 0
  grader.gradeSaucing();
  EXPECT_EQ(grader.sauceScore, 0);
  EXPECT_TRUE(trace.has("Found 1 meats. 1 were substitutes, 0 were wrong."));
}

// --- building ---

TEST_F(Grading, BuildingCountsRowsExtrasAndSubstitutes) {
  // Above a type score of 20, the grade is the mean of the type and arrangement scores, less the
  // splats. The empty plate has seven things missing for a type score of 30 and an arrangement of
  // 45, so 37.5 rounds to 38. With a sauce substitute, 40 and 100 average 70. Three splats cost 2
  // points and nine cost 6, which also takes the wrecked plate from 10 to 4.
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    std::vector<std::string> cups;
    double splats;
    double expected;
  };
  // Six pieces 60 degrees apart form an even ring, so for a single row of six the arrangement
  // loses nothing and differences come from types, cups and splats.
  auto six = [](const std::string& meat, const std::string& sauce) {
    std::vector<Piece> p;
    for (int i = 0; i < 6; ++i) p.push_back({meat, sauce, 60.0 * i});
    return p;
  };
  auto eight = six("wing", "buffalo");
  eight.push_back({"wing", "buffalo", 30});
  eight.push_back({"wing", "buffalo", 90});
  // Cups listed here land at the plate's centre.
  const Case cases[] = {
      {"exact", six("wing", "buffalo"), {"ranch"}, 0, 100},
      {"empty plate", {}, {}, 0, 38},
      {"another sauce stands in", six("wing", "atomic"), {"ranch"}, 0, 70},
      {"another meat and sauce", six("tofu", "atomic"), {"ranch"}, 0, 10},
      {"an extra dip", six("wing", "buffalo"), {"ranch", "ranch"}, 0, 92},
      {"three splats", six("wing", "buffalo"), {"ranch"}, 3, 98},
      {"nine splats", six("wing", "buffalo"), {"ranch"}, 9, 94},
      {"splats on a wrecked plate", six("tofu", "atomic"), {"ranch"}, 9, 4},
  };
  for (const auto& c : cases) {
    // Replacing the whole plate also drops the previous case's cups, splats and any substitute
    // marks that grading wrote on its items.
    plate = PlateContents();
    for (const auto& p : c.pieces) add(p);
    for (const auto& t : c.cups) cup(t, 133, 133);
    plate.splatsAdded = c.splats;
    grader.gradedOrder = CustomerOrder();
    grader.gradedOrder.addWings("wing", "buffalo", 6);
    grader.gradedOrder.addDip("ranch");
    grader.gradeBuilding();
    EXPECT_EQ(grader.buildScore, c.expected) << c.what;
  }
  // Amount and type scores the mix hides are checked through the log.
  auto typeScore = [&](const std::vector<Piece>& pieces, std::vector<std::string> cups) {
    // Grades against the order left in the grader by the last case above: six buffalo wings and
    // one ranch.
    plate = PlateContents();
    for (const auto& p : pieces) add(p);
    for (const auto& t : cups) cup(t, 133, 133);
    // Without clearing, the search below would return the score line logged by an earlier grading.
    trace.lines.clear();
    grader.gradeBuilding();
    for (const auto& l : trace.lines)
      if (l.rfind("---- Amount/Type Score: ", 0) == 0) return l.substr(24);
    // Returned when no score line was logged, so the comparison fails with a readable value.
    return std::string("none");
  };
  EXPECT_EQ(typeScore(six("wing", "atomic"), {"ranch"}), "40%");
  // Each missing piece costs 10 and each unrelated extra 5: 100 - 60 - 30 = 10. The atomic wings
  // above share their meat with the row, so as substitutes they escape the 30 and keep 40. Surplus
  // pieces of an ordered row cost 10 each, so eight wings for six give 80, whereas a surplus cup
  // costs 5.
  EXPECT_EQ(typeScore(six("tofu", "atomic"), {"ranch"}), "10%");
  EXPECT_EQ(typeScore(eight, {"ranch"}), "80%");
  EXPECT_EQ(typeScore({{"wing", "buffalo"}, {"wing", "buffalo"}, {"wing", "buffalo"}, {"wing", "buffalo"}}, {"ranch"}),
            "80%");
  EXPECT_EQ(typeScore(six("wing", "buffalo"), {"ranch", "ranch"}), "95%");
  EXPECT_EQ(typeScore(six("wing", "buffalo"), {}), "90%");
  // Pieces that match an ordered row are left unmarked. The plate checked here is the one from the
  // last typeScore call.
  EXPECT_EQ(plate.foodItems[0]->subMeatType, std::nullopt);
}

TEST_F(Grading, SubstitutesGoToTheFirstWhollyMissingRowOnce) {
  order.addWings("wing", "bbq", 2);
  order.addWings("tofu", "bbq", 2);
  order.addWings("boneless", "bbq", 1);
  grader.gradedOrder = order;
  add({"wing", "bbq"});             // the first row has a piece: never substituted
  add({"shrimp", "bbq"});           // an extra group sharing the sauce
  add({"shrimp", "bbq"});
  add({"strips", "atomic"});        // shares nothing
  // Grading the build also writes the substitute marks onto the plate's items. Grilling and
  // saucing take those marks into account, which is why their own tests set them by hand.
  grader.gradeBuilding();
  EXPECT_EQ(plate.foodItems[1]->subMeatType, "tofu");
  EXPECT_EQ(plate.foodItems[2]->subSauceType, "bbq");
  EXPECT_EQ(plate.foodItems[3]->subMeatType, std::nullopt);
  // The tofu row took the group; the boneless row finds none left.
  EXPECT_TRUE(trace.has("...Substituting bbq shrimp for this."));
  EXPECT_TRUE(trace.has("Add partial credit for substituted meats (2)"));
}

TEST_F(Grading, TypeScoreAtTwentyIsTheWholeGrade) {
  order.addWings("wing", "buffalo", 6);
  order.addSide("celery", 1);
  order.addDip("ranch");
  grader.gradedOrder = order;
  // A cup of a dip nobody ordered is the single extra: six wings, one celery and one ranch are
  // missing, so 100 - 80 - 5 = 15. At 20 or below, the arrangement is not averaged in, so an empty
  // or nearly empty plate cannot gain from it.
  cup("kungpao", 133, 133);
  grader.gradeBuilding();  // missing 8, extras 1: T = 15
  EXPECT_EQ(grader.buildScore, 15);
  plate = PlateContents();
  order = CustomerOrder();
  order.addWings("wing", "buffalo", 8);
  grader.gradedOrder = order;
  grader.gradeBuilding();  // missing 8: T = 20, alone
  EXPECT_EQ(grader.buildScore, 20);
  order = CustomerOrder();
  order.addWings("wing", "buffalo", 7);
  order.addDip("ranch");
  grader.gradedOrder = order;
  add({"tofu", "atomic"});
  grader.gradeBuilding();  // missing 8, one extra sharing nothing with the row: 15
  EXPECT_EQ(grader.buildScore, 15);
}

// --- distribution ---

TEST_F(DistroGrading, SpacingAndPatternsAllOver) {
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    double expected;
  };
  std::vector<Piece> evenSix, movedOne, single;
  for (int i = 0; i < 6; ++i) evenSix.push_back({"wing", "bbq", 60.0 * i});
  movedOne = evenSix;
  // Moves the piece at 60 degrees, which turns two neighbouring gaps of 60 into 70 and 50. Both
  // are 10 off the ideal, and together they cost 2 points.
  movedOne[1].angle = 70;
  single.push_back({"wing", "bbq", 0});
  const Case cases[] = {
      {"even ring", evenSix, 100},
      {"one piece 10 degrees off", movedOne, 98},
      {"one of six", single, 72},  // 100 - 28.5 = 71.5
  };
  for (const auto& c : cases) {
    plate = PlateContents();
    for (const auto& p : c.pieces) add(p);
    order = CustomerOrder();
    order.addWings("wing", "bbq", 6);
    EXPECT_EQ(distro(), c.expected) << c.what;
  }
}

TEST_F(DistroGrading, AlternationOfKinds) {
  // The last two rings are the same circle turned: in both, the Bs are separated by three As on
  // one side and two on the other. Only the first scores 100, so the pattern is judged from angle
  // 0 onwards and turning a ring can cost the 40 points of a bad pattern.
  struct Case {
    const char* what;
    std::string ringOf;  // kinds in angle order from 0, evenly spread
    int a, b;
    double expected;
  };
  const Case cases[] = {
      {"two kinds alternating", "ABABABAB", 4, 4, 100},
      {"two kinds in pairs", "AABBAABB", 4, 4, 60},
      {"five and two, spread", "ABAAABA", 5, 2, 100},
      {"five and two, turned", "ABAABAA", 5, 2, 60},
  };
  for (const auto& c : cases) {
    plate = PlateContents();
    // Even spacing keeps the gaps free of deductions, so the kinds' order alone decides the score.
    for (std::size_t i = 0; i < c.ringOf.size(); ++i)
      add({c.ringOf[i] == 'A' ? "wing" : "tofu", "bbq", 360.0 / static_cast<double>(c.ringOf.size()) * static_cast<double>(i)});
    order = CustomerOrder();
    order.addWings("wing", "bbq", c.a);
    order.addWings("tofu", "bbq", c.b);
    EXPECT_EQ(distro(), c.expected) << c.what;
  }
}

TEST_F(DistroGrading, HalvesAndMissingKinds) {
  // An ordered all-over row with nothing on the plate.
  order.addWings("wing", "bbq", 6);
  // A row with nothing on the plate costs 40, the same as a broken pattern all over. On a half,
  // the corresponding loss is 30.
  EXPECT_EQ(distro(), 60);
  // A half with rows ordered and none of its own items: all its kinds missing.
  order = CustomerOrder();
  order.addSide("celery", 4, "distroleft");
  EXPECT_EQ(distro(), 70);
  // Nothing ordered on the halves deducts nothing, whatever lies there.
  order = CustomerOrder();
  order.addWings("wing", "bbq", 2);
  add({"wing", "bbq", 90});
  add({"wing", "bbq", 270});
  // Unordered and lying on the left half, between wings that are exactly opposite. It must affect
  // neither their spacing nor their pattern.
  add({"carrot", "", 45});
  EXPECT_EQ(distro(), 100);
  // Four celery on the left with six wings all over: H = 7, celery pattern [1].
  plate = PlateContents();
  order = CustomerOrder();
  order.addWings("wing", "bbq", 6);
  order.addSide("celery", 4, "distroleft");
  // Six wings all over put three on each half, and with the four celery that makes seven items on
  // the left, so the ideal angle there is 180 / 7.
  for (int i = 0; i < 6; ++i) add({"wing", "bbq", 15.0 + 60 * i});
  for (double a : {0.0, 45.0, 90.0, 135.0}) add({"celery", "", a});
  // The check for an absent message below needs an empty log, because the earlier gradings in this
  // test wrote to it too.
  trace.lines.clear();
  distro();
  EXPECT_TRUE(trace.has("distroleft >>> Looking for Side Angle: " + rt::numberToText(180.0 / 7) + "*"));
  EXPECT_TRUE(trace.has("distroleft >> celery, 0 between each, extra every 1: 1"));
  EXPECT_FALSE(trace.has("SIDE BAD PATTERN"));
  // A kind with a single item on a half is always wrong, however well spaced.
  plate = PlateContents();
  order = CustomerOrder();
  order.addSide("celery", 1, "distroleft");
  order.addSide("carrot", 1, "distroleft");
  // At 45 and 135 degrees the two are 90 apart, an even split of the half, so the loss of 30 comes
  // from the pattern rule rather than from spacing.
  add({"celery", "", 45});
  add({"carrot", "", 135});
  EXPECT_EQ(distro(), 70);
  EXPECT_TRUE(trace.has(">> SIDE MISSING PATTERN -- COULD NOT FIND celery."));
}

TEST_F(DistroGrading, DipCups) {
  // A lone cup belongs in the centre: the rim is 133 away, and the score is 103 less the
  // percentage of that distance, capped at 100, so halfway gives 53 and the rim 3. Several cups
  // are judged by the angles between them, and standing 60 from the centre costs them nothing. A
  // missing or unordered single cup scores 0.
  struct Case {
    const char* what;
    int ordered;
    std::vector<std::pair<double, double>> cups;  // angle, distance
    double expected;
  };
  const Case cases[] = {
      {"none and none", 0, {}, 100},
      {"two opposite", 2, {{0, 60}, {180, 60}}, 100},
      {"two 150 apart", 2, {{0, 60}, {150, 60}}, 93},
      {"one in the middle", 1, {{0, 0}}, 100},
      {"one half way out", 1, {{0, 66.5}}, 53},
      {"one on the rim", 1, {{0, 133}}, 3},
      {"one missing", 1, {}, 0},
      {"one unordered", 0, {{0, 0}}, 0},
      {"three for two", 2, {{0, 60}, {120, 60}, {-120, 60}}, 67},
      {"three spread", 3, {{0, 60}, {120, 60}, {-120, 60}}, 100},
  };
  for (const auto& c : cases) {
    plate = PlateContents();
    for (const auto& [angle, distance] : c.cups) cupAt("ranch", angle, distance);
    grader.gradedOrder = CustomerOrder();
    // The order is filled in directly because this calls the dip score itself and bypasses
    // distro().
    for (int i = 0; i < c.ordered; ++i) grader.gradedOrder.addDip("ranch");
    EXPECT_EQ(grader.getDipDistroScore(), c.expected) << c.what;
  }
  // 150 degrees apart costs 15 x 7% of the arrangement score.
  plate = PlateContents();
  order = CustomerOrder();
  order.addDip("ranch");
  order.addDip("ranch");
  cupAt("ranch", 0, 60);
  cupAt("ranch", 150, 60);
  trace.lines.clear();
  EXPECT_EQ(distro(), 99);
  EXPECT_TRUE(trace.has(">> Dip Distro Score: 93. Distro Score = 98.95%"));
}

TEST_F(DistroGrading, EmptyPlateForOneRowAndOneDip) {
  order.addWings("wing", "bbq", 6);
  order.addDip("ranch");
  // The missing row takes 40 and the dip score of 0 takes its full 15 points, leaving 45.
  EXPECT_EQ(distro(), 45);
}

// --- the order's result ---

struct Result : Grading {
  // Grades an order whose four scores come out as given, by building the plate for them.
  void gradeWith(double customer, const std::string& name, bool closer) {
    // Entered and taken at time 0 with nobody waiting; with perfectPlate's gradedTime of 0, the
    // waiting score is 100. Any tables below that expect full waiting marks depend on this.
    grader.gradedCustomer = {customer, name, closer, 0, 0, 0, 1800};
    grader.gradedOrder = order;
    grader.customersInLineup = 5;
    grader.determineAccuracy();
  }
  // A perfect order: two wings on opposite sides, cooked, sauced and served on time.
  void perfectPlate() {
    order = CustomerOrder();
    order.addWings("wing", "bbq", 2);
    plate = PlateContents();
    // Dial 60 is position 2 for a bowl of 2, so the amount is right. Two wings at 0 and 180 form
    // an even ring, and with no dip ordered nothing else can cost marks.
    add({"wing", "bbq", 0, 1800, 60, 2});
    add({"wing", "bbq", 180, 1800, 60, 2});
    grader.gradedTime = 0;
  }
  // The same fried for a grilling score of g.
  void plateWithGrill(double g) {
    perfectPlate();
    // Reverses the grilling rule of 30 per point beyond the tolerance: for g = 20 the meat is
    // fried to 1950 + 80 x 30 = 4350.
    for (auto& item : plate.foodItems) item->cookAmount = 1800 + 150 + (100 - g) * 30;
  }
};

TEST_F(Result, PerfectOrder) {
  perfectPlate();
  auto scene = rt::make<rt::MovieClip>();
  auto bubbles = rt::make<rt::MovieClip>();
  bubbles->setName("bubbles");
  // The grader finds these clips by name, so the names and nesting must match its lookups: a
  // score_txt inside each bubble, and money inside burst inside starburst.
  for (const char* name : {"order_score", "sauce_score", "build_score", "grill_score", "total_score"}) {
    auto bubble = rt::make<rt::MovieClip>();
    bubble->setName(name);
    auto text = rt::make<rt::TextField>();
    text->setName("score_txt");
    bubble->addChild(text);
    bubbles->addChild(bubble);
  }
  auto perfect = rt::make<rt::MovieClip>();
  perfect->setName("perfect");
  bubbles->addChild(perfect);
  scene->addChild(bubbles);
  auto starburst = rt::make<rt::MovieClip>();
  starburst->setName("starburst");
  auto burst = rt::make<rt::MovieClip>();
  burst->setName("burst");
  auto money = rt::make<rt::TextField>();
  money->setName("money");
  burst->addChild(money);
  starburst->addChild(burst);
  scene->addChild(starburst);
  // Must be set before grading, as the texts are written during it. The other tests here leave it
  // unset and check only the numbers.
  grader.sceneClip = scene;

  gradeWith(9, "Someone", false);
  EXPECT_EQ(grader.buildScore, 100);
  EXPECT_EQ(grader.waitScore, 100);
  EXPECT_EQ(grader.grillScore, 100);
  EXPECT_EQ(grader.sauceScore, 100);
  EXPECT_EQ(grader.customerReaction, "overjoyed");
  EXPECT_EQ(grader.coinFrame, 6);
  EXPECT_EQ(grader.earnStarNumber, 1);
  EXPECT_EQ(grader.totalScore, 100);
  EXPECT_EQ(grader.tipText, "$3.00");
  EXPECT_EQ(g.user().todayScore, 100);
  EXPECT_EQ(g.user().todayTips, 300);
  EXPECT_EQ(g.user().todayTickets, 0);
  EXPECT_EQ(grader.targetMeterPercent, 20);  // 100 over five customers
  EXPECT_EQ(bubbles->path<rt::TextField>("total_score.score_txt")->text(), "100 POINTS");
  EXPECT_EQ(bubbles->path<rt::TextField>("order_score.score_txt")->text(), "100%");
  EXPECT_TRUE(perfect->visible());
  EXPECT_EQ(money->text(), "$3.00");

  // One point less for grilling makes the grade floor(399 / 4) = 99, enough to hide the perfect
  // clip again on the same scene.
  plateWithGrill(99);
  gradeWith(9, "Someone", false);
  EXPECT_FALSE(perfect->visible());
}

TEST_F(Result, GradeBandsStarsAndClosers) {
  // Earned stars are given as the number of the new star, so a customer with 2 reports 3. A
  // closer's grade is rescaled from 60 to 100 onto 0 to 100: (80 - 60) / 40 gives 50, and that
  // lower value also picks the reaction and coin.
  struct Case {
    double grill;  // with the other three at 100, the grade is floor((300 + grill) / 4)
    double stars;
    bool closer;
    double grade, earn, lose;
    const char* reaction;
    double coin;
  };
  const Case cases[] = {
      {100, 0, false, 100, 1, 0, "overjoyed", 6},
      {20, 2, false, 80, 3, 0, "happy", 5},  // exactly 80 earns a star
      {0, 2, false, 75, 0, 0, "decent", 4},
      {100, 0, true, 100, 1, 0, "overjoyed", 6},
      {20, 0, true, 50, 0, 0, "upset", 2},  // a closer's 80 is worth 50
  };
  for (const auto& c : cases) {
    g.user().customerStars.assign(100, c.stars);
    plateWithGrill(c.grill);
    // Cleared by hand so that a case expecting 0 is not judged on the number left by the case
    // before it.
    grader.earnStarNumber = grader.loseStarNumber = 0;
    gradeWith(9, "Someone", c.closer);
    EXPECT_EQ(grader.totalScore, c.grade) << c.grill << (c.closer ? " closer" : "");
    EXPECT_EQ(grader.earnStarNumber, c.earn) << c.grill;
    EXPECT_EQ(grader.loseStarNumber, c.lose) << c.grill;
    EXPECT_EQ(grader.customerReaction, c.reaction) << c.grill;
    EXPECT_EQ(grader.coinFrame, c.coin) << c.grill;
  }
}

TEST_F(Result, ClosersCriticAndLosingStars) {
  // A closer at 60 or below earns nothing and loses every star.
  g.user().customerStars.assign(100, 3);
  plateWithGrill(0);
  // Sauce falls to 67 and grilling to 0 while waiting and building stay at 100, so the grade is
  // floor(267 / 4) = 66, just inside the range where a closer still scores.
  for (auto& item : plate.foodItems) {
    item->sauceSpinValue = 0.48;
    item->sauceTumbleValue = 0.98;  // sauce (1 + 0 + 1) / 3 = 67; the grade is 66
  }
  gradeWith(3, "Closer", true);
  EXPECT_EQ(grader.totalScore, 15);  // floor((66 - 60) / 40 x 100)
  // The critic's poster lifts the critic's rescaled grade by 5.
  placeFurniture("poster_viva");
  // With both presses at 0 the sauce score is 0 too, so the grade is 200 / 4 = 50. That is below a
  // closer's 60 and rescales to 0; the poster's 5 is added afterwards, yet all three stars are
  // still lost.
  for (auto& item : plate.foodItems) item->sauceSpinValue = item->sauceTumbleValue = 0;
  grader.loseStarNumber = 0;
  gradeWith(1, "Viva", true);
  EXPECT_EQ(grader.totalScore, 5);
  EXPECT_EQ(grader.customerReaction, "pissed");
  EXPECT_EQ(grader.loseStarNumber, 3);
  EXPECT_EQ(grader.tipText, " $0.00 ");
  EXPECT_TRUE(trace.has(">> Boost Score +5% for Viva because you have the Food Critic poster."));
}

TEST_F(Result, PointsAndTipsBySealRibbonAndFifthStar) {
  // Seals 1 to 3 raise both points and tip by a third each: 100 becomes 133, 167 and 200. Earning
  // the fifth star triples both and replaces the other bonuses instead of stacking, as the row
  // with seal, ribbon and painting shows. On their own, the ribbon and the painting raise only the
  // tip, from 300 to 500 and 600. Customers already at 5 stars have none left to earn, which keeps
  // the tripling out of the other rows.
  struct Case {
    double seal, stars;
    bool ribbon, dedazuPainting;
    const char* name;
    double grill;
    double points, tip;
    const char* text;
  };
  const Case cases[] = {
      {1, 5, false, false, "Someone", 100, 133, 400, "$4.00"},
      {2, 5, false, false, "Someone", 100, 167, 500, "$5.00"},
      {3, 5, false, false, "Someone", 100, 200, 600, "$6.00"},
      {0, 4, false, false, "Someone", 100, 300, 900, "$9.00"},  // the fifth star
      {3, 4, true, true, "Ponna Dedazu", 100, 300, 900, "$9.00"},
      {0, 5, true, false, "Someone", 100, 100, 500, "$5.00"},
      {0, 5, false, true, "Ponna Dedazu", 100, 100, 600, "$6.00"},
      {0, 5, false, false, "Someone", 0, 75, 150, "$1.50"},  // grade 75
  };
  for (const auto& c : cases) {
    g.user().customerSeals.assign(100, c.seal);
    g.user().customerStars.assign(100, c.stars);
    // The ribbon counts when its day equals the current one.
    g.user().lastRibbon = c.ribbon ? g.user().currentDay : 0;
    g.user().lobbyPlacement.clear();
    if (c.dedazuPainting) placeFurniture("furni_dedazu_painting");
    plateWithGrill(c.grill);
    grader.earnStarNumber = 0;
    gradeWith(9, c.name, false);
    EXPECT_EQ(grader.totalScore, c.points) << c.name << " seal " << c.seal;
    EXPECT_EQ(grader.tipAmount, c.tip) << c.name << " seal " << c.seal;
    EXPECT_EQ(grader.tipText, c.text) << c.name << " seal " << c.seal;
  }
  // Amounts are in cents, and the cents are padded to two digits. Zero has its own form with a
  // space on both sides.
  EXPECT_EQ(GiveOrderGrading::tipToText(305), "$3.05");
  EXPECT_EQ(GiveOrderGrading::tipToText(0), " $0.00 ");
}

TEST_F(Result, ReactionAnimationsPlayOnceBeforeRepeating) {
  std::set<double> firstFive;
  for (int i = 0; i < 5; ++i) {
    // The same high draw each time would pick 5 on every call if plays were not remembered, and
    // the set would hold a single number. Five different results show that each call chooses among
    // the animations not yet played.
    draws = {0.99};
    firstFive.insert(grader.getCustomerReactionNumber("happy"));
  }
  EXPECT_EQ(firstFive, (std::set<double>{1, 2, 3, 4, 5}));
  draws = {0.3};
  EXPECT_EQ(grader.getCustomerReactionNumber("happy"), 2);  // ceil(0.3 x 5)
  EXPECT_EQ(grader.getCustomerReactionNumber("worried"), 1);
  EXPECT_EQ(grader.getCustomerReactionNumber("worried"), 1);
  // ceil(0 x 5) is 0, which is below the first animation, so a draw of zero must still yield at
  // least 1.
  draws = {0.0};
  EXPECT_GE(grader.getCustomerReactionNumber("happy"), 1);
}

}  // namespace

// Grading one served order: eight pieces in two kinds all over the plate, a
// side on one half, two dip cups, with every grade, the arrangement score and
// the reward, as the serving counter does once per plate.
#include <benchmark/benchmark.h>

#include <memory>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/models/PlateContents.hpp"
#include "dinerGame/screens/GiveOrderGrading.hpp"

namespace {

using dinerGame::models::PlateDip;
using dinerGame::models::PlateItem;

// The order, customer and plate are built once, outside the timed loop; each iteration then grades
// that same plate again, after putting back the per-item and reaction state so that passes start
// alike.
void BM_GradeFullOrder(benchmark::State& state) {
  dinerGame::core::GameModule game;
  game.gameData = rt::makeOwned<dinerGame::data::GameData>(&game);
  game.userData = rt::makeOwned<dinerGame::data::UserData>(&game);
  dinerGame::screens::GiveOrderGrading grader(game.userData.get());
  dinerGame::models::PlateContents plate;
  // The grader keeps a pointer, so the pieces and cups added to the plate further down are still
  // graded.
  grader.gradedPlate = &plate;
  // A constant draw keeps chance from varying the work between iterations.
  grader.random = [] { return 0.5; };
  grader.gradedOrder.addWings("wing", "bbq", 4);
  grader.gradedOrder.addWings("tofu", "atomic", 4);
  grader.gradedOrder.addSide("celery", 2, "distroleft");
  grader.gradedOrder.addDip("ranch");
  grader.gradedOrder.addDip("bluecheese");
  grader.gradedCustomer = {9, "Someone", false, 0, 600, 1, 1800};
  grader.gradedTime = 4000;
  grader.customersInLineup = 6;
  for (int i = 0; i < 8; ++i) {
    auto item = std::make_shared<PlateItem>();
    // Odd indexes give tofu and even ones wings, four of each, matching the two amounts ordered
    // above.
    item->type = i % 2 ? "tofu" : "wing";
    item->sauceType = i % 2 ? "atomic" : "bbq";
    // Pieces sit 45 degrees apart, except the fourth: 45 * 3 + 7 = 142 instead of 135, so the
    // spacing is slightly uneven.
    item->rotationOnPlate = 45.0 * i + (i == 3 ? 7 : 0);
    item->cookAmount = 1700 + 40.0 * i;
    item->sauceAmountValue = 120;
    item->orderMeatAmount = 4;
    item->sauceSpinValue = 0.9;
    item->sauceTumbleValue = 1;
    plate.foodItems.push_back(item);
  }
  for (double angle : {60.0, 120.0}) {
    auto celery = std::make_shared<PlateItem>();
    celery->type = "celery";
    celery->rotationOnPlate = angle;
    plate.foodItems.push_back(celery);
  }
  for (int i = 0; i < 2; ++i) {
    auto cup = std::make_shared<PlateDip>();
    cup->type = i ? "bluecheese" : "ranch";
    cup->x = i ? 73 : 193;
    cup->y = 133;
    plate.dipItems.push_back(cup);
  }

  for (auto _ : state) {
    // The comma joins both resets into the loop's single statement; they run inside the timed
    // part, on the celery too.
    for (auto& item : plate.foodItems) item->subMeatType.reset(), item->subSauceType.reset();
    grader.reactionLists["reactions_happy"] = {1, 2, 3, 4, 5};
    grader.determineAccuracy();
    benchmark::DoNotOptimize(grader.totalScore);
  }
}
BENCHMARK(BM_GradeFullOrder)->Unit(benchmark::kMicrosecond);

}  // namespace

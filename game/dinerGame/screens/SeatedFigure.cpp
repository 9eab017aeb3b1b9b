/*
 * Builds and tears down the dressed customer figures a dining screen seats at its table. A figure
 * starts as a fresh rig, is dressed by name, and gets its outfit frame from the customer's holiday
 * month and the user's month; the caller holds it in a Ref that release empties again. The buddy
 * path runs through seatBuddy, which turns a customer number into a clip name, has replace swap
 * the figure, and only then adds it to the holder and poses it. Failures while dressing or
 * dismantling are caught here, so a null model is a normal result that callers of replace must
 * check for.
 */
#include "dinerGame/screens/SeatedFigure.hpp"

#include <cmath>
#include <exception>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/CustomerDressing.hpp"
#include "dinerGame/data/UserData.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/display/MovieClip.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::Tracer;

rt::Ref<rt::MovieClip> SeatedFigure::dress(core::GameModule& game, const std::string& clipName) {
  auto model = marrowby::api::utils::ClipUtility::getNewMovieClip("customerDiningMC");
  data::CustomerDressing::Options options;
  options.holidayParts = game.customerData.get();
  options.holidayMonth = game.userData->getHolidayMonth();
  data::CustomerDressing::dress(*model, clipName, options);
  // The outfit month belongs to the customer, looked up by index from the clip name, while the
  // month it is weighed against comes from the user data.
  const double outfitMonth =
      game.customerData->getCustomerHolidayOutfitMonth(game.customerData->getCustomerIndex(clipName));
  data::CustomerDressing::setOutfitFrame(
      *model, data::CustomerDressing::outfitFrame(outfitMonth, game.userData->getMonth(-1)));
  return model;
}

// The first loop shares one try block: the first holder that is missing or empty ends it, and the
// holders listed after it keep their parts.
void SeatedFigure::takeApart(rt::MovieClip& model) {
  try {
    model.stop();
    for (const char* holder : {"body", "head", "eyes", "mouth", "neck", "front_shoe", "back_shoe", "fronthand",
                               "backhand", "front_upperarm", "back_upperarm", "front_forearm", "back_forearm"})
      model.mc(holder)->removeChildAt(0);
  } catch (const std::exception& e) {
    Tracer::error("Error removing parts of customer", e);
  }
  // Each hair holder has a try block of its own, so a look without front hair still loses its back
  // hair. Nothing is logged here, unlike for the body parts.
  for (const char* hair : {"hair", "back_hair"}) {
    try {
      model.mc(hair)->removeChildAt(0);
    } catch (const std::exception&) {
    }
  }
}

void SeatedFigure::release(rt::Ref<rt::MovieClip>& model, rt::DisplayObjectContainer& holder) {
  if (!model) return;
  takeApart(*model);
  // replace hands back a figure that is not in the holder yet, so membership is checked before
  // removal.
  if (holder.contains(model)) holder.removeChild(model);
  model = nullptr;
}

void SeatedFigure::replace(core::GameModule& game, rt::Ref<rt::MovieClip>& model, rt::DisplayObjectContainer& holder,
                           const std::string& clipName) {
  // The old figure goes first, so when dressing fails the seat is empty rather than showing the
  // previous customer.
  release(model, holder);
  try {
    model = dress(game, clipName);
  } catch (const std::exception& e) {
    // A look without its art: the party sits without that figure and the order goes on.
    Tracer::error("Error building the seated customer '" + clipName + "': ", e);
    model = nullptr;
  }
}

void SeatedFigure::seatBuddy(core::GameModule& game, rt::MovieClip& scene, rt::Ref<rt::MovieClip>& buddyModel,
                             double buddy) {
  // Turning the number into -1 sends a small screen down the same path as a table without a buddy.
  if (game.isSmallScreen) buddy = -1;
  auto cup = scene.mc("coffeebuddy");
  if (buddy > -1) {
    auto holder = scene.mc("customer2_holder");
    replace(game, buddyModel, *holder, game.customerData->getCustomerClipName(buddy));
    if (!buddyModel) {
      cup->setVisible(false);
      return;
    }
    holder->addChild(buddyModel);
    buddyModel->setVisible(true);
    buddyModel->setScaleX(-1);
    buddyModel->setX(139);
    buddyModel->setY(140);
    buddyModel->gotoAndPlay("sitbuddy");
    showCup(*cup, buddy);
  } else {
    // The old buddy is only hidden and stopped here. It stays in its holder until the next replace
    // takes it apart.
    if (buddyModel) {
      buddyModel->setVisible(false);
      buddyModel->stop();
    }
    cup->setVisible(false);
  }
}

void SeatedFigure::showCup(rt::MovieClip& cup, double customerNumber) {
  // Customer 4 is even and gets frame 4 mod 3 + 1 = 2, customer 6 gets frame 1, and customer 5 has
  // no cup.
  const bool even = std::fmod(customerNumber, 2) == 0;
  cup.setVisible(even);
  if (even) cup.gotoAndStop(std::fmod(customerNumber, 3) + 1);
}

}  // namespace dinerGame::screens

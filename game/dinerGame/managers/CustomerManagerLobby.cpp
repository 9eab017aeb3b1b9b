// What the waiting customers do in the lobby: play an arcade cabinet, chew gum,
// dance, read or drink at the furniture near their place, or else stand in one
// of the idle poses. Purely visual; nothing here changes a score.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/FurniData.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/models/FurnitureItem.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/MovieClip.hpp"

namespace dinerGame::managers {

using data::FurniData;
using marrowby::api::utils::Tracer;
using models::Customer;
using models::FurnitureItem;

namespace {

// Grid columns that count for each place in a line, front first.
constexpr std::array<std::array<double, 3>, 6> kPlaceColumns = {{
    {0, 1, 2},
    {3, 4, 5},
    {5, 6, 7},
    {8, 9, 10},
    {10, 11, 12},
    {13, 14, 15},
}};

// Each stand pose twice as likely as each device pose.
const std::vector<std::string> kIdlePoses = {"stand1", "stand2",      "stand3",      "stand1",  "stand2",
                                             "stand3", "standphone1", "standphone2", "standds1"};
// For huge figures and those with a hand extra, who get no phone or handheld poses.
const std::vector<std::string> kShortIdlePoses = {"stand1", "stand2", "stand3"};

// Takes pointers so that the strings are compared without being copied into the list.
bool isOneOf(const std::string& kind, std::initializer_list<const std::string*> kinds) {
  return std::any_of(kinds.begin(), kinds.end(), [&](const std::string* k) { return *k == kind; });
}

// Reading and drinking: the activity, then its prop shows the item's kind.
void playWithProp(Customer& c, const std::string& activity, const char* prop, const char* what,
                  const std::string& kind) {
  // A missing prop is only logged and the activity plays on, but an error from playAnimation
  // itself goes up to the caller's handler.
  c.playAnimation(activity);
  try {
    c.clip->mc(prop)->gotoAndStop(kind);
  } catch (const std::exception&) {
    Tracer::log(std::string("Error setting correct ") + what + " for Customer.. (Trying to go to " + activity +
                ", trying to set " + what + " to " + kind + ")");
  }
}

}  // namespace

// Returns pointers to items the order screen still owns, so use them only while furniItems stays
// unchanged. An unknown line name, a place without columns or a missing order screen gives an
// empty list.
std::vector<FurnitureItem*> CustomerManager::getBonusesWithinRange(const std::string& lineName, double spot) const {
  std::vector<FurnitureItem*> found;
  std::array<double, 2> rows{};
  if (lineName == "waitline")
    rows = {0, 1};
  else if (lineName == "orderline")
    rows = {1, 2};
  else
    return found;
  // Only whole places from 0 to 5 have columns; 6, -1, 2.5 and NaN all end here. Raising
  // maxPerLine alone therefore gives nobody else an activity.
  if (!(spot >= 0 && spot < static_cast<double>(kPlaceColumns.size())) || spot != std::floor(spot)) return found;
  const auto& columns = kPlaceColumns[static_cast<std::size_t>(spot)];
  // The front of the order line is the counter: nobody games or reads there.
  const bool atCounter = lineName == "orderline" && spot == 0;

  if (!gameObj->orderScreen) return found;
  for (const auto& item : gameObj->orderScreen->furniItems) {
    const std::string& kind = item->data.special;
    if (kind == "none" || kind == FurniData::SPECIAL_SCORE || item->isOccupied) continue;
    if (atCounter && isOneOf(kind, {&FurniData::SPECIAL_ARCADE, &FurniData::SPECIAL_BOOK, &FurniData::SPECIAL_COMICS,
                                    &FurniData::SPECIAL_NEWSPAPER}))
      continue;
    bool near = false;
    // An item counts with its full width: at column 4 with width 3 it covers 4 to 6, which is near
    // places 1 and 2 but not place 0. For the row, only ytile is compared.
    for (double c = item->xtile; c <= item->xtile + item->data.width - 1 && !near; ++c)
      near = std::find(columns.begin(), columns.end(), c) != columns.end();
    if (!near || std::find(rows.begin(), rows.end(), item->ytile) == rows.end()) continue;
    found.push_back(item.get());
  }
  return found;
}

void CustomerManager::updateCustomersForBonuses() {
  if (!gameObj->orderScreen) return;
  // Undoes the last draw before making a new one: cabinets become free again, and figures that
  // were hung on a cabinet's clip get their container reset.
  for (const auto& item : gameObj->orderScreen->furniItems) item->isOccupied = false;
  resetAllCustomerContainers();
  try {
    for (const auto& c : Line(leaveline))
      if (c->isWaiter) c->playAnimation("walk");
  } catch (const std::exception&) {
  }

  // A variation from 1 to 4 (a draw of exactly 0 counts as 1).
  const auto variation = [this] { return rt::numberToText(std::max(1.0, std::ceil(random() * 4))); };

  // The wait line chooses first. Both lines reach row 1, so a cabinet taken there is no longer on
  // offer to the order line.
  for (const char* lineName : {"waitline", "orderline"}) {
    const Line line = std::string(lineName) == "waitline" ? waitline : orderline;
    for (std::size_t i = 0; i < line.size(); ++i) {
      Customer& c = *line[i];
      // A missing pose in the figure's art leaves it as it was.
      try {
        // Stays false with no item near, past the sixth place, or for an item kind without a
        // branch below; the figure then gets an idle pose.
        bool applied = false;
        if (static_cast<double>(i) < maxPerLine && !c.isWalking && !c.isWaiter) {
          // A draw of 0.3 gives 1.2, rounded up to "2", so at a cabinet the figure would play
          // "playgame2".
          const std::string v = variation();
          const auto near = getBonusesWithinRange(lineName, static_cast<double>(i));
          if (!near.empty()) {
            FurnitureItem& item = *near[randomIndex(near.size())];
            const std::string& kind = item.data.special;
            if (kind == FurniData::SPECIAL_ARCADE) {
              c.playAnimation("playgame" + v);
              // The figure becomes a child of the cabinet's clip, so the position set next is
              // relative to the cabinet.
              item.clip->addChild(c.clip);
              c.clip->setX(84);
              c.clip->setY(-190);
              // Only cabinets are marked as taken. Several figures can share the same music, book
              // or drink item.
              item.isOccupied = true;
              applied = true;
            } else if (isOneOf(kind, {&FurniData::SPECIAL_BUBBLEGUM, &FurniData::SPECIAL_SCOREBUBBLEGUM})) {
              c.playAnimation("chewgum" + v);
              applied = true;
            } else if (kind == FurniData::SPECIAL_MUSIC) {
              // A basket forces dance 1, even with a hand extra, and a hand extra alone forces
              // dance 3. Everyone else draws from 1 to 3: 0.5 gives 1 + floor(1.5) = 2.
              const double d = c.extraIsBasket ? 1 : c.hasHandExtra ? 3 : 1 + std::floor(random() * 3);
              c.playAnimation("dance" + rt::numberToText(d) + "_" + v);
              applied = true;
            } else if (isOneOf(kind,
                               {&FurniData::SPECIAL_BOOK, &FurniData::SPECIAL_NEWSPAPER, &FurniData::SPECIAL_COMICS})) {
              playWithProp(c, "readpaper" + v, "book", "book", kind);
              applied = true;
            } else if (isOneOf(kind,
                               {&FurniData::SPECIAL_COFFEE, &FurniData::SPECIAL_SODA, &FurniData::SPECIAL_PUNCH})) {
              playWithProp(c, "drinkcoffee" + v, "mug", "drink", kind);
              applied = true;
            }
          }
        }

        if (!applied && !c.isWalking && !c.isWaiter) {
          const auto& poses = c.isHuge || c.hasHandExtra ? kShortIdlePoses : kIdlePoses;
          const std::string& pose = poses[randomIndex(poses.size())];
          // The variation is drawn anew here, giving names such as "stand2_3".
          c.playAnimation(pose + "_" + variation());
          try {
            // The frame follows from the customer number, so the same customer always carries the
            // same device: 13 gives 3 + 1 = 4, and 10 gives 1.
            const int prop = static_cast<int>(rt::num::mod(c.customerType, 5)) + 1;
            if (pose == "standphone1" || pose == "standphone2")
              c.clip->mc("phone")->gotoAndStop(prop);
            else if (pose == "standds1")
              c.clip->mc("handheld")->gotoAndStop(prop);
          } catch (const std::exception&) {
            Tracer::log("Error skinning phone/handheld.");
          }
          // Neighbours should not sway in step.
          try {
            // Skips 0 to 11 frames ahead; a draw of 0.5 skips 6.
            c.clip->gotoAndPlay(c.clip->currentFrame() + static_cast<int>(std::floor(random() * 12)));
          } catch (const std::exception&) {
            Tracer::log("Error advancing frames");
          }
        }
      } catch (const std::exception& e) {
        Tracer::error(std::string("Error choosing a lobby pose: ") + e.what());
      }

      // Waiters are passed over by the activities and idle poses above. Their worker figure is set
      // here, outside the try block, so an error with the pose does not prevent it.
      if (c.isWaiter && c.waiterObj) {
        try {
          c.waiterObj->playAnimation(c.isWalking ? "walk" : "standpad");
        } catch (const std::exception&) {
          Tracer::error("Error syncing waiterObj");
        }
      }
    }
  }
}

}  // namespace dinerGame::managers

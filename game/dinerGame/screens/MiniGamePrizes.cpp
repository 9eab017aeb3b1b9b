// The prize side of the mini-game screen: paying the prize a game reported,
// showing it on the prize panel, and the HUD's stars for the offered game.
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/ClothingItem.hpp"
#include "dinerGame/data/FurniData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/screens/MiniGameScreen.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/StringUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/Shape.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::StringUtility;
using marrowby::api::utils::Tracer;

namespace {

// Wallpaper swatches are cut to the height of the lobby's wall.
constexpr double WALL_SWATCH_HEIGHT = 245;
// The scale is applied to the finished pair of swatches, so the offsets and mask inside it are
// worked out at full size.
constexpr double FLOOR_THUMB_SCALE = 0.47;
constexpr double WALL_THUMB_SCALE = 0.43;
// Side of the square a lobby picture is shrunk to fit and then placed in; the clothing thumbnail
// is asked for at the same size.
constexpr double THUMB_BOX = 100;

// The number after the tag's stem ("floor7" gives 7); 1 when there is none.
int swatchFrame(const std::string& tag, const std::string& stem) {
  // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
  // test.
  if (tag.rfind(stem, 0) != 0) return 1;
  try {
    // A bare stem, letters after it or a number too large for an int make stoi throw, which also
    // ends at 1. Zero and negative numbers are raised to 1, because timeline frames count from 1.
    return std::max(1, std::stoi(tag.substr(stem.size())));
  } catch (const std::exception&) {
    return 1;
  }
}

}  // namespace

// Splits the amount into whole dollars and the cents left over, padding a single digit. 120305
// gives 1203 dollars and 5 cents, so the text is "$1,203.05"; 5 gives "$0.05".
std::string MiniGameScreen::formatTips(double cents) {
  const double dollars = std::floor(cents / 100);
  std::string centsText = rt::numberToText(cents - 100 * dollars);
  if (centsText.size() <= 1) centsText = "0" + centsText;
  return "$" + StringUtility::addCommasToNumber(dollars) + "." + centsText;
}

// The order matters. The award comes first because it may rewrite the SKU that showPrize looks up,
// and so that a display error cannot cost the player the prize. The stars come last, so that they
// are read from the profile after the award.
void MiniGameScreen::startShowingPrize() {
  awardPrize();
  try {
    // A missing item or clip is logged here and the stars are still refreshed. awardPrize stands
    // outside the try, so its errors go on to the caller.
    showPrize();
  } catch (const std::exception& e) {
    Tracer::error("Error showing the prize " + wonPrizeSKU.value_or("null") + ": " + std::string(e.what()));
  }
  updateStars();
}

// The SKUs "tips" and "tickets" are tested before the clothing flag, so that flag has no effect on
// them. updateScreen comes here with a SKU set, which the clothing branch relies on when it
// dereferences the optional.
void MiniGameScreen::awardPrize() {
  auto& user = *gameObj->userData;
  const std::string sku = wonPrizeSKU.value_or("");
  if (sku == "tips") {
    user.earnMinigameTips(wonPrizeAmount);
  } else if (sku == "tickets") {
    user.earnMinigameTickets(wonPrizeAmount);
  } else if (wonPrizeIsClothing) {
    // The member is changed, not just the local copy, so showPrize finds the gendered item too:
    // "cap" for a worker of gender "male" becomes "cap_male".
    if (wonPrizeClothingMode == "gender") wonPrizeSKU = sku + "_" + gameObj->workerData->gender;
    user.earnMinigameClothing(*wonPrizeSKU, whichGameIndex());
  } else {
    user.earnMinigameFurniture(sku, whichGameIndex());
  }
}

// Fills one of three sub-panels according to the SKU. It throws when the item is unknown and
// leaves the logging to startShowingPrize.
void MiniGameScreen::showPrize() {
  const std::string sku = wonPrizeSKU.value_or("");
  const bool rare = gameObj->gameData->isRarePrize(sku);
  auto panel = clip->mc("prizepanel");
  panel->child("rarelabel")->setVisible(rare);
  auto furni = panel->mc("furnipanel");
  auto tickets = panel->mc("ticketpanel");
  auto tips = panel->mc("tipspanel");
  // Compares the handles themselves, so the panel passed in is shown and the other two are hidden
  // in one step.
  const auto showOnly = [&](const rt::Ref<rt::MovieClip>& shown) {
    for (const auto& p : {furni, tickets, tips}) p->setVisible(p == shown);
  };

  if (sku == "tips") {
    showOnly(tips);
    tips->tf("tips_txt")->setText(formatTips(wonPrizeAmount));
    return;
  }
  if (sku == "tickets") {
    showOnly(tickets);
    tickets->tf("tickets_txt")->setText(rt::numberToText(wonPrizeAmount));
    return;
  }
  showOnly(furni);
  // The panel is reused from prize to prize, so texts this prize does not set are emptied.
  furni->tf("info_txt")->setText("");
  furni->tf("effect_txt")->setText("");
  if (wonPrizeIsClothing) {
    const data::ClothingItem* item = gameObj->clothingData->getItemFromSKU(sku);
    if (!item) throw std::runtime_error("no clothing item " + sku);
    furni->tf("title_txt")->setText(item->title);
    // The owned count is filled in for lobby items, so clothing hides both the number and its
    // label.
    furni->child("own_txt")->setVisible(false);
    furni->child("own_label")->setVisible(false);
    const data::WorkerData& chef = *gameObj->workerData;
    replaceThumbnail(gameObj->clothingData->generateClothingThumb(item->tag, chef.gender, 50, 50, THUMB_BOX, THUMB_BOX,
                                                                  chef.hairColor));
    return;
  }
  const data::FurniData* item = gameObj->gameData->getFurniFromTag(sku);
  if (!item) throw std::runtime_error("no lobby item " + sku);
  furni->tf("title_txt")->setText(item->title);
  // Read after awardPrize has run. The number is set for rare items as well, but the lines below
  // hide it for them.
  furni->tf("own_txt")->setText(rt::numberToText(gameObj->userData->getFurniAmount(item->tag, true)));
  furni->child("own_txt")->setVisible(!rare);
  furni->child("own_label")->setVisible(!rare);
  replaceThumbnail(createFurniThumbnail(*item));
}

// The holder carries one picture at a time: the old one at index 0 goes before the new one is
// added. A failed removal is logged and the new picture is still added.
void MiniGameScreen::replaceThumbnail(const rt::Ref<rt::DisplayObject>& thumb) {
  auto holder = clip->path<rt::MovieClip>("prizepanel.furnipanel.thumb");
  if (holder->numChildren() > 0) {
    try {
      holder->removeChildAt(0);
    } catch (const std::exception&) {
      Tracer::error("Error removing thumb.");
    }
  }
  holder->addChild(thumb);
}

// Floors and wallpapers have no picture of their own size, so a sample of two swatches is built
// for them. Other items use the clip named by their tag, shrunk to fit the box.
rt::Ref<rt::MovieClip> MiniGameScreen::createFurniThumbnail(const data::FurniData& furni) {
  const bool floor = furni.type == data::FurniData::TYPE_FLOORING;
  if (floor || furni.type == data::FurniData::TYPE_WALLPAPER) {
    const int n = swatchFrame(furni.tag, floor ? "floor" : "wall");
    auto box = rt::make<rt::MovieClip>();
    double x = 0;
    // Two copies stand side by side to show how the pattern joins. The first is at 0 and the
    // second at the first one's width, so a swatch 120 wide puts the second at x 120.
    for (int i = 0; i < 2; ++i) {
      auto swatch = ClipUtility::getNewMovieClip(floor ? "flooring_chunk" : "wallpaper_holder");
      swatch->gotoAndStop(n);
      swatch->setX(x);
      box->addChild(swatch);
      // The mask sits in the same container as its swatch and takes the same x, so it covers
      // exactly that copy.
      if (!floor) {
        auto mask = rt::make<rt::Shape>();
        mask->graphics().beginFill(0x000000, 1);
        mask->graphics().drawRect(0, 0, swatch->width(), WALL_SWATCH_HEIGHT);
        mask->graphics().endFill();
        mask->setX(swatch->x());
        box->addChild(mask);
        swatch->setMask(mask);
      }
      if (i == 0) x = swatch->width();
    }
    const double scale = floor ? FLOOR_THUMB_SCALE : WALL_THUMB_SCALE;
    box->setScaleX(scale);
    box->setScaleY(scale);
    return box;
  }

  auto item = ClipUtility::getNewMovieClip(furni.tag);
  const double w0 = item->width(), h0 = item->height();
  // Items that already fit keep their size. Otherwise the longer side becomes 100 and the other
  // follows the original ratio: 200 by 150 becomes 100 by 75.
  if (h0 > THUMB_BOX || w0 > THUMB_BOX) {
    if (h0 > w0) {
      item->setHeight(THUMB_BOX);
      item->setWidth(w0 / h0 * item->height());
    } else {
      item->setWidth(THUMB_BOX);
      item->setHeight(h0 / w0 * item->width());
    }
  }
  // Measured again, because the centring below needs the size after any shrinking.
  const double w = item->width(), h = item->height();
  if (furni.type == data::FurniData::TYPE_FURNI) {
    item->setX((THUMB_BOX - w) / 2);
    // Puts the item's origin at the lower edge of the centred picture, where the poster branch
    // uses the upper edge. With a height of 60, y is 80 here and 20 for a poster.
    item->setY(THUMB_BOX - (THUMB_BOX - h) / 2);
  } else if (furni.type == data::FurniData::TYPE_POSTER) {
    item->setX((THUMB_BOX - w) / 2);
    item->setY((THUMB_BOX - h) / 2);
  }
  return item;
}

// Turns the prize count of the offered game into a set (0 bronze, 1 silver, 2 gold) and the number
// of stars lit in it, then dresses the HUD to match.
void MiniGameScreen::updateStars() {
  const int i = whichGameIndex();
  const auto& counts = gameObj->userData->minigamePrizes;
  double won = 0;
  // A game outside the list has index -1, and a profile's list may be short or hold a value that
  // is not finite; in each case the count stays 0.
  if (i >= 0 && static_cast<std::size_t>(i) < counts.size() && std::isfinite(counts[static_cast<std::size_t>(i)]))
    won = counts[static_cast<std::size_t>(i)];
  const double n = std::clamp(std::floor(won), 0.0, static_cast<double>(MAX_STAR_PRIZES));
  double set = 0, stars = 0;
  if (n > 0) {
    // One is subtracted so that a full set stays in its own colour: 14 prizes give set 0 with 14
    // stars, 15 give set 1 with 1 star, and 42 give set 2 with 14.
    set = std::floor((n - 1) / STARS_PER_SET);
    Tracer::log("Num Prizes: " + rt::numberToText(n) + ", Set = " + rt::numberToText(set));
    stars = n - STARS_PER_SET * set;
    Tracer::log("Stars to show: " + rt::numberToText(stars));
  }
  if (set > 2) {
    stars = STARS_PER_SET;
    set = 2;
  }
  stars = std::min(stars, static_cast<double>(STARS_PER_SET));

  auto display = clip->path<rt::MovieClip>("hud.stars");
  display->setVisible(true);
  const std::string colour = set == 1 ? "silver" : set == 2 ? "gold" : "bronze";
  Tracer::log("Earned " + rt::numberToText(won) + " prizes.  Show " + rt::numberToText(stars) + " " + colour +
              " Stars.");
  for (int k = 0; k < STARS_PER_SET; ++k)
    display->mc("star" + std::to_string(k))->gotoAndStop(k < stars ? colour : std::string("unearned"));
  const bool full = stars == STARS_PER_SET;
  // A badge lights when its set is complete, and reaching a higher set proves the lower ones
  // complete. With 28 prizes the set is 1 and full, so bronze and silver light and gold does not.
  display->mc("bonus0")->gotoAndStop(set > 0 || full ? "bronze" : "unearned");
  display->mc("bonus1")->gotoAndStop(set > 1 || (set == 1 && full) ? "silver" : "unearned");
  display->mc("bonus2")->gotoAndStop(set == 2 && full ? "gold" : "unearned");
}

}  // namespace dinerGame::screens

// The shop's six item panels and the pictures of lobby items.
#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/ClothingItem.hpp"
#include "dinerGame/data/FurniData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/screens/LobbyThumbnails.hpp"
#include "dinerGame/screens/ShopScreen.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/StringUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using data::ClothingItem;
using data::FurniData;
using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::StringUtility;
using marrowby::api::utils::Tracer;

namespace {

// The bonus line of a clothing panel by the item's type. Facial hair and bangs
// have no line of their own and show none rather than a stale one.
std::string clothingTypeText(const std::string& type) {
  // Built on the first call and kept for later ones.
  static const std::map<std::string, std::string> texts = {
      {ClothingItem::TYPE_SHIRT, "Shirt"},           {ClothingItem::TYPE_JACKET, "Jacket"},
      {ClothingItem::TYPE_SHOES, "Shoes"},           {ClothingItem::TYPE_PANTS, "Pants"},
      {ClothingItem::TYPE_HAIR, "Hairstyle"},        {ClothingItem::TYPE_ACC_ARMS, "Arm Accessory"},
      {ClothingItem::TYPE_ACC_BELT, "Belt Accessory"}, {ClothingItem::TYPE_ACC_BODY, "Accessory"},
      {ClothingItem::TYPE_ACC_FACE, "Face Accessory"}, {ClothingItem::TYPE_HAT, "Hat"},
  };
  const auto it = texts.find(type);
  return it == texts.end() ? "" : it->second;
}

// The buy button when the bank's tips cover the price, else the sign that more are needed.
void applyBuyRule(rt::MovieClip& mypanel, double price, double tips) {
  // An exact match is enough: 500 in tips buys an item priced 500.
  const bool affordable = price <= tips;
  mypanel.child("purchase_btn")->setVisible(affordable);
  mypanel.child("needmoretips_btn")->setVisible(!affordable);
}

// For items that tips alone cannot unlock: neither the buy button nor the sign asking for more
// tips would fit. It overrides applyBuyRule, so it has to run after it or in its place.
void hideBuyButtons(rt::MovieClip& mypanel) {
  mypanel.child("purchase_btn")->setVisible(false);
  mypanel.child("needmoretips_btn")->setVisible(false);
}

// Panels are reused across tabs, so the count is written and all parts are set even when nothing
// is to be shown. A count of 0 still shows its number but not the purchased background.
void showOwned(rt::MovieClip& mypanel, bool show, double count) {
  mypanel.tf("own_txt")->setText(rt::numberToText(count));
  mypanel.child("own_txt")->setVisible(show);
  mypanel.child("own_label")->setVisible(show);
  mypanel.child("purchasedbg")->setVisible(show && count != 0);
}

}  // namespace

// The thumb holder keeps one picture at index 0, and the old one is removed before the new one
// goes in. A null picture leaves the holder empty, so a panel whose art failed does not show the
// previous item's picture.
void ShopScreen::setThumb(rt::MovieClip& mypanel, const rt::Ref<rt::MovieClip>& picture) {
  auto thumb = mypanel.mc("thumb");
  try {
    if (thumb->numChildren() > 0) thumb->removeChildAt(0);
  } catch (const std::exception&) {
    Tracer::error("Error removing thumb.");
  }
  if (picture) thumb->addChild(picture);
}

// Paints the page whichSet from workingArray, and works out whether there are pages on either
// side. It is called when a slide reaches its swap frame, on first opening, and after a purchase,
// so each painter must set every part it depends on rather than count on a fresh panel.
void ShopScreen::populatePanels() {
  // whichSet counts from 1. With six panels per set, page 2 has offset 6 and its first panel shows
  // entry 6.
  const int offset = panelsPerSet * (whichSet - 1);
  const double tips = gameObj->userData->getTipsTotal(false);
  const auto count = static_cast<int>(workingArray.size());
  for (int i = 0; i < panelsPerSet; ++i) {
    const int index = i + offset;
    auto mypanel = panel(i + 1);
    // Panels past the end of the list on a partly filled last page are hidden; so are all of them
    // when the list is empty.
    if (index >= count || index < 0) {
      mypanel->setVisible(false);
      continue;
    }
    const std::string& whichTag = workingArray[static_cast<std::size_t>(index)];
    // purchasedToday runs parallel to workingArray, so the same index serves both.
    const int alreadyPurchased = purchasedToday[static_cast<std::size_t>(index)];
    if (mode == "furniture" || mode == "poster" || mode == "wallfloor")
      paintLobbyItem(*mypanel, whichTag, alreadyPurchased, tips);
    else if (mode == "upgrades")
      paintUpgrade(*mypanel, whichTag, alreadyPurchased, tips);
    else if (mode == "clothing")
      paintClothing(*mypanel, whichTag, alreadyPurchased, tips);
  }
  // Only stored here. updateScreen applies the two flags to the buttons once the panels have come
  // to rest. With 13 items, page 2 has offset 6 and 13 > 12 gives a next page; with 12 items it
  // does not.
  shouldShowNext = count > offset + panelsPerSet;
  shouldShowPrev = whichSet > 1;
  // Division rounded up: 13 items give (13 + 5) / 6 = 3 pages and 12 give 17 / 6 = 2. An empty
  // list gives 0, which the label raises to "Page 1 of 1".
  const int totalPages = (count + panelsPerSet - 1) / panelsPerSet;
  clip->tf("page_txt")->setText("Page " + std::to_string(whichSet) + " of " + std::to_string(std::max(1, totalPages)));
  if (totalPages == 0) {
    auto noitems = clip->mc("noitems");
    noitems->setVisible(true);
    noitems->gotoAndPlay(1);
  }
}

// Serves furniture, posters, wallpaper and flooring alike. An unknown tag hides the panel and
// leaves a gap on the page; the remaining items keep their places, which confirmPurchase needs to
// map a panel back to its entry.
void ShopScreen::paintLobbyItem(rt::MovieClip& mypanel, const std::string& whichTag, int alreadyPurchased,
                                double tips) {
  const FurniData* furniData = gameObj->gameData->getFurniFromTag(whichTag);
  if (!furniData) {
    Tracer::error("No lobby item " + whichTag + " to show in the shop");
    mypanel.setVisible(false);
    return;
  }
  mypanel.setVisible(true);
  mypanel.tf("title_txt")->setText("  " + furniData->title);
  mypanel.child("infopanel")->setVisible(false);
  auto pointpanel = mypanel.mc("pointpanel");
  pointpanel->setVisible(true);
  pointpanel->tf("effect_txt")->setText(furniData->effect + " Bonus");
  pointpanel->tf("points_txt")->setText(std::to_string(furniData->getMaxPoints("")) + " Points");
  auto theme = pointpanel->mc("theme");
  theme->gotoAndStop(furniData->theme);
  theme->setVisible(true);

  const double owned = gameObj->userData->getFurniAmount(whichTag, true);
  showOwned(mypanel, true, owned);
  mypanel.tf("price_txt")->setText(StringUtility::convertCentsToDollarString(furniData->price));
  applyBuyRule(mypanel, furniData->price, tips);
  setThumb(mypanel, createFurniThumbnail(*furniData));
  // The fireworks play once for a purchase. The tag is cleared at once, or each later repaint of
  // the item would set them off again.
  if (lastPurchaseTag == furniData->tag) {
    mypanel.mc("fireworks")->gotoAndPlay(2);
    lastPurchaseTag = "none";
  }
  // One copy of a wallpaper or flooring is enough, so an owned one cannot be bought. This comes
  // after applyBuyRule because that call would show a button again.
  if (owned > 0 && (furniData->type == FurniData::TYPE_WALLPAPER || furniData->type == FurniData::TYPE_FLOORING))
    hideBuyButtons(mypanel);
  // A repaint also closes the confirm box, which is how it goes away after a successful purchase.
  mypanel.child("confirm")->setVisible(false);
  // Furniture and posters stay uncovered after a purchase, so several copies can be bought in one
  // visit.
  mypanel.child("cover")->setVisible(mode == "wallfloor" && alreadyPurchased != 0);
}

void ShopScreen::paintUpgrade(rt::MovieClip& mypanel, const std::string& whichTag, int alreadyPurchased,
                              double tips) {
  const data::Upgrade* upgrade = gameObj->gameData->getUpgradeFromTag(whichTag);
  if (!upgrade) {
    Tracer::error("No upgrade " + whichTag + " to show in the shop");
    mypanel.setVisible(false);
    return;
  }
  auto& user = *gameObj->userData;
  mypanel.setVisible(true);
  mypanel.tf("title_txt")->setText(upgrade->title);
  mypanel.child("pointpanel")->setVisible(false);
  mypanel.child("infopanel")->setVisible(true);
  mypanel.path<rt::TextField>("infopanel.info_txt")->setText(upgrade->description);
  // Napkins are the one upgrade held in a quantity, so only they show an owned count.
  if (whichTag == "napkin")
    showOwned(mypanel, true, user.numNapkins);
  else
    showOwned(mypanel, false, 0);
  mypanel.tf("price_txt")->setText(StringUtility::convertCentsToDollarString(upgrade->price));
  // Two upgrades build on another one: plateguide2 needs plateguide1, and napkins need the
  // napkinholder. Until that is owned no buy button appears, whatever the tips.
  if (whichTag == "plateguide2" && !user.hasBonus("plateguide1"))
    hideBuyButtons(mypanel);
  else if (whichTag == "napkin" && !user.hasBonus("napkinholder"))
    hideBuyButtons(mypanel);
  else
    applyBuyRule(mypanel, upgrade->price, tips);
  // Stays null when the symbol cannot be created; the panel then keeps its text and buttons with
  // an empty thumb.
  rt::Ref<rt::MovieClip> upgradeThumb;
  try {
    upgradeThumb = ClipUtility::getNewMovieClip(UPGRADE_THUMB_SYMBOL);
    upgradeThumb->gotoAndStop(upgrade->tag);
  } catch (const std::exception& e) {
    Tracer::error("No picture for the upgrade " + whichTag + ": " + e.what());
  }
  setThumb(mypanel, upgradeThumb);
  mypanel.child("confirm")->setVisible(false);
  // An upgrade bought since the list was fetched is covered at once, except napkins, which can be
  // bought again and again.
  mypanel.child("cover")->setVisible(alreadyPurchased != 0 && whichTag != "napkin");
}

void ShopScreen::paintClothing(rt::MovieClip& mypanel, const std::string& whichTag, int alreadyPurchased,
                               double tips) {
  const ClothingItem* clothing = gameObj->clothingData->getItemFromSKU(whichTag);
  if (!clothing) {
    Tracer::error("No clothing item " + whichTag + " to show in the shop");
    mypanel.setVisible(false);
    return;
  }
  mypanel.setVisible(true);
  mypanel.tf("title_txt")->setText(clothing->title);
  mypanel.child("infopanel")->setVisible(false);
  auto pointpanel = mypanel.mc("pointpanel");
  pointpanel->setVisible(true);
  // Clothing gives no points figure, and the panel may still hold the one of a lobby item from
  // another tab, so the text is blanked and the theme icon hidden.
  pointpanel->tf("points_txt")->setText("");
  pointpanel->child("theme")->setVisible(false);
  pointpanel->tf("effect_txt")->setText(clothingTypeText(clothing->type));
  showOwned(mypanel, false, 0);
  mypanel.tf("price_txt")->setText(StringUtility::convertCentsToDollarString(clothing->price));
  applyBuyRule(mypanel, clothing->price, tips);
  // The worker's gender goes into the drawing, so the same item can look different. If it throws,
  // the picture stays null and the item is still offered for sale.
  rt::Ref<rt::MovieClip> picture;
  try {
    picture = gameObj->clothingData->generateClothingThumb(clothing->tag, gameObj->workerData->gender, THUMB_BOX / 2,
                                                           THUMB_BOX / 2, THUMB_BOX, THUMB_BOX, 0xFF0000);
  } catch (const std::exception& e) {
    Tracer::error("No picture for the clothing item " + whichTag + ": " + e.what());
  }
  setThumb(mypanel, picture);
  mypanel.child("confirm")->setVisible(false);
  mypanel.child("cover")->setVisible(alreadyPurchased != 0);
}

// Flooring and wallpaper are drawn as surfaces, each with a factor of its own; other items are
// fitted into a square of THUMB_BOX.
rt::Ref<rt::MovieClip> ShopScreen::createFurniThumbnail(const FurniData& furniData) {
  if (furniData.type == FurniData::TYPE_FLOORING) return makeSurfaceThumbnail(furniData, 0.285);
  if (furniData.type == FurniData::TYPE_WALLPAPER) return makeSurfaceThumbnail(furniData, 0.26);
  return fitItemThumbnail(furniData, THUMB_BOX, THUMB_BOX);
}

}  // namespace dinerGame::screens

/*
 * Runs the shop: tabs, paging, filters and buying, all over one list of item tags. selectMode
 * fetches workingArray for the tab and filters, resets purchasedToday to match it and starts the
 * slide; updateScreen watches the panels' timeline each frame, has populatePanels repaint them at
 * the swap frame and brings the page buttons back at rest. A purchase runs from the buy button
 * through a confirm box to the user data, and the panel number plus whichSet lead back to the list
 * entry. Because the tips panel and an open drop-down live outside the shop's clip, destroy must
 * be called to take them down.
 */
#include "dinerGame/screens/ShopScreen.hpp"

#include <exception>
#include <utility>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingItem.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using data::ClothingItem;
using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

// The part before the underscore is the mode name that clickChangeMode cuts out, so a new tab's
// button must be named after its mode.
const char* const kTabButtons[] = {"upgrades_btn", "furniture_btn", "poster_btn", "wallfloor_btn", "clothing_btn"};

std::string joined(const std::vector<std::string>& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + list[i];
  return out;
}

}  // namespace

// filterShowTypes and filterShowTypeLabels are read by the same index in getDropdownLabel, so an
// entry added to one needs its partner at the same place in the other.
ShopScreen::ShopScreen(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value)
    : gameObj(gameObj),
      container(std::move(container)),
      filterShowTypes{"all",
                      "owned",
                      "notowned",
                      ClothingItem::TYPE_SHIRT,
                      ClothingItem::TYPE_JACKET,
                      ClothingItem::TYPE_SHOES,
                      ClothingItem::TYPE_PANTS,
                      ClothingItem::TYPE_HAT,
                      ClothingItem::TYPE_ACC_ARMS,
                      ClothingItem::TYPE_ACC_BELT,
                      ClothingItem::TYPE_ACC_BODY,
                      ClothingItem::TYPE_ACC_FACE},
      filterShowTypeLabels{"All",   "Already Owned", "Not Owned", "Shirts",      "Jackets", "Shoes",
                           "Pants", "Hats",          "Arm Extras", "Belts",      "Accessories", "Glasses"} {
  auto& api = *gameObj->apiHelper->api;
  api.trackCustomMetric("ShopScreen", "Screens", false);
  // The flag on the user data makes this metric count the first visit only, while the one above
  // counts each opening.
  if (!gameObj->userData->hasVisitedUpgradeShop) {
    api.trackCustomMetric("NoticedShop", "Screens", true);
    gameObj->userData->hasVisitedUpgradeShop = true;
  }
  setupScreen();
}

// Handlers are bound to this object, so they are dropped before its members go. Taking the clips
// off the stage is left to destroy.
ShopScreen::~ShopScreen() {
  listeners.clear();
  dropdownListeners.clear();
}

// Panels are numbered from 1, as in their clip names; list indices start at 0.
rt::Ref<rt::MovieClip> ShopScreen::panel(int n) const {
  return clip->mc("panels")->mc("panel" + std::to_string(n));
}

// The clip and the tips panel must exist before listeners and texts are attached to them, and
// selectMode comes last because it paints into all of that.
void ShopScreen::setupScreen() {
  Tracer::log("Setup Shop Screen!");
  clip = ClipUtility::getNewMovieClip(CLIP_SYMBOL);
  container->addChild(clip);

  // The tips sit above the panel's own art, in the resizing container.
  tipsPanel = clip->mc("tipspanel");
  // This moves the tips panel out of the shop's clip, so detaching the clip later does not take it
  // along and destroy removes it separately.
  gameObj->resizerClip->addChild(tipsPanel);
  showTips();
  clip->child("noitems")->setVisible(false);

  listeners.listen(*clip->child("next_btn"), rt::MouseEvent::MOUSE_DOWN, this, &ShopScreen::clickNext);
  listeners.listen(*clip->child("prev_btn"), rt::MouseEvent::MOUSE_DOWN, this, &ShopScreen::clickPrevious);
  for (const char* tab : kTabButtons)
    listeners.listen(*clip->child(tab), rt::MouseEvent::MOUSE_DOWN, this, &ShopScreen::clickChangeMode);
  for (int n = 1; n <= panelsPerSet; ++n) {
    auto p = panel(n);
    listeners.listen(*p->child("purchase_btn"), rt::MouseEvent::MOUSE_DOWN, this, &ShopScreen::clickPurchase);
    listeners.listen(*p->path("confirm.yes_btn"), rt::MouseEvent::MOUSE_DOWN, this, &ShopScreen::confirmPurchase);
    listeners.listen(*p->path("confirm.no_btn"), rt::MouseEvent::MOUSE_DOWN, this, &ShopScreen::cancelPurchase);
  }
  setPageButtons(false, false);
  clip->tf("page_txt")->setText("");
  listeners.listen(*container, "clickBackToGame", this, &ShopScreen::clickBackToGame);
  listeners.listen(*clip, rt::Event::ENTER_FRAME, this, &ShopScreen::updateScreen);
  switchScreenMusic(*gameObj, "grill");
  listeners.listen(*clip->path("show_dropdown.btn"), rt::MouseEvent::MOUSE_DOWN, this,
                   &ShopScreen::clickOpenShowDropdown);
  listeners.listen(*clip->path("theme_dropdown.btn"), rt::MouseEvent::MOUSE_DOWN, this,
                   &ShopScreen::clickOpenThemeDropdown);
  // Nothing is on show yet that could slide out, so the first page is painted right away instead
  // of at a swap frame.
  selectMode("upgrades", true, true);
}

void ShopScreen::showTips() {
  tipsPanel->tf("tips_txt")->setText(gameObj->userData->getTipsTotalText(false));
}

void ShopScreen::setPageButtons(bool next, bool prev) {
  clip->child("next_btn")->setVisible(next);
  clip->child("prev_btn")->setVisible(prev);
}

// A box left open while a page or tab slides out would buy whatever the
// incoming page holds at its place, so every slide closes them first.
void ShopScreen::hideConfirmBoxes() {
  for (int n = 1; n <= panelsPerSet; ++n) panel(n)->child("confirm")->setVisible(false);
}

// With populateNow the panels are painted and slide in from frame 1. Otherwise the old items stay
// visible while "nextset" slides them out, and updateScreen paints the new list at the swap frame.
// In that stretch workingArray already holds the new tab while the panels show the old one.
void ShopScreen::selectMode(const std::string& newMode, bool populateNow, bool resetFilters) {
  mode = newMode;
  clip->mc("tabbg")->gotoAndStop(mode);
  auto noitems = clip->mc("noitems");
  noitems->gotoAndStop(1);
  noitems->setVisible(false);
  // Wallfloor starts at "notowned" and clothing at any theme because their drop-downs offer
  // nothing else. A month theme otherwise carries over when the player moves between the other
  // tabs.
  if (resetFilters) {
    filterShowType = "all";
    if (mode == "wallfloor")
      filterShowType = "notowned";
    else if (mode == "clothing")
      filterThemeMonth = -1;
  }
  workingArray = gameObj->gameData->getStoreTags(mode, filterShowType, filterThemeMonth);
  // One mark per entry of the new list. Marks from before the refetch are forgotten, even if the
  // same item is listed again.
  purchasedToday.assign(workingArray.size(), 0);
  Tracer::log("MODE: " + mode);
  Tracer::log("Working Array: " + joined(workingArray));
  whichSet = 1;
  hideConfirmBoxes();
  if (populateNow) {
    populatePanels();
    clip->mc("panels")->gotoAndPlay(1);
  } else {
    clip->mc("panels")->gotoAndPlay("nextset");
  }
  setPageButtons(false, false);
  updateDropdowns();
}

// The mode is read from the button's name: "wallfloor_btn" gives "wallfloor".
void ShopScreen::clickChangeMode(rt::MouseEvent& e) {
  const auto* button = dynamic_cast<const rt::DisplayObject*>(e.currentTarget());
  if (!button) return;
  const std::string& name = button->name();
  const std::string newMode = name.substr(0, name.find('_'));
  playScreenSound(*gameObj, "buttonclick.wav");
  // Clicking the current tab makes the sound but keeps page and filters.
  if (newMode != mode) selectMode(newMode, false, true);
}

// Runs each frame and steers the panels by their current frame. A slide out ends at a swap frame,
// where the items are exchanged out of sight and the slide in begins; it ends at a resting frame,
// where the clip is stopped. The page buttons show only at rest.
void ShopScreen::updateScreen(rt::Event&) {
  auto panels = clip->mc("panels");
  const int frame = panels->currentFrame();
  if (frame == RESTING_FRAME_NEXT || frame == RESTING_FRAME_PREV) {
    panels->stop();
    setPageButtons(shouldShowNext, shouldShowPrev);
  } else {
    setPageButtons(false, false);
  }
  // The way in depends on the way out: the next page comes in from frame 1, the previous one from
  // the frame right after SWAP_FRAME_NEXT. populatePanels goes first, so the flags for the page
  // buttons are ready when the slide comes to rest.
  if (panels->currentFrame() == SWAP_FRAME_NEXT) {
    populatePanels();
    panels->gotoAndPlay(1);
  } else if (panels->currentFrame() == SWAP_FRAME_PREV) {
    populatePanels();
    panels->gotoAndPlay(SWAP_FRAME_NEXT + 1);
  }
}

// whichSet moves at once, though the old page stays on show until the swap frame. Hiding the
// buttons right here keeps a second click in the same slide from moving it twice, and since the
// button appears only when shouldShowNext is set, the number stays within the pages.
void ShopScreen::clickNext(rt::MouseEvent&) {
  playScreenSound(*gameObj, "buttonclick.wav");
  clip->child("noitems")->setVisible(false);
  ++whichSet;
  hideConfirmBoxes();
  clip->mc("panels")->gotoAndPlay("nextset");
  setPageButtons(false, false);
}

// The mirror of clickNext: the button is shown only when whichSet is above 1, so the page number
// does not drop below 1.
void ShopScreen::clickPrevious(rt::MouseEvent&) {
  playScreenSound(*gameObj, "buttonclick.wav");
  clip->child("noitems")->setVisible(false);
  --whichSet;
  hideConfirmBoxes();
  clip->mc("panels")->gotoAndPlay("prevset");
  setPageButtons(false, false);
}

// Finds the panel whose object at that path is the very one the listener was attached to. 0 means
// none, which is why the callers can test the result directly.
int ShopScreen::findPanel(const rt::Event& e, const std::string& path) const {
  for (int n = 1; n <= panelsPerSet; ++n)
    if (panel(n)->pathObject(path).get() == e.currentTarget()) return n;
  return 0;
}

// Nothing is spent yet; this only opens the panel's confirm box, and confirmPurchase does the
// buying.
void ShopScreen::clickPurchase(rt::MouseEvent& e) {
  if (const int n = findPanel(e, "purchase_btn")) panel(n)->child("confirm")->setVisible(true);
}

void ShopScreen::cancelPurchase(rt::MouseEvent& e) {
  if (const int n = findPanel(e, "confirm.no_btn")) panel(n)->child("confirm")->setVisible(false);
}

void ShopScreen::confirmPurchase(rt::MouseEvent& e) {
  const int n = findPanel(e, "confirm.yes_btn");
  if (n == 0) return;
  // The reverse of the mapping in populatePanels: panel 3 on page 2 gives 2 + 6 * 1 = entry 8.
  const int index = (n - 1) + panelsPerSet * (whichSet - 1);
  // A stale box must never reach past the list.
  if (index < 0 || static_cast<std::size_t>(index) >= workingArray.size()) {
    Tracer::error("(Error Purchasing) no entry " + std::to_string(index) + " in the list");
    return;
  }
  const std::string tag = workingArray[static_cast<std::size_t>(index)];
  auto& user = *gameObj->userData;
  bool bought = false;
  // Furniture, poster and wallfloor share the last branch, as all three sell lobby items.
  if (mode == "clothing")
    bought = user.purchaseClothing(tag, false);
  else if (mode == "upgrades")
    bought = user.purchaseBonus(tag, false);
  else
    bought = user.purchaseFurniture(tag, false);
  // A refused purchase leaves marks, tips text and the confirm box as they were.
  if (!bought) {
    Tracer::error("(Error Purchasing)");
    return;
  }
  // The tag, the purchase mark and the tips text are all set before the repaint, since
  // populatePanels reads the first two for the fireworks and the cover.
  lastPurchaseTag = tag;
  playScreenSound(*gameObj, "multicoin.wav");
  purchasedToday[static_cast<std::size_t>(index)] = 1;
  showTips();
  populatePanels();
}

void ShopScreen::clickBackToGame(rt::Event&) {
  playScreenSound(*gameObj, "buttonclick.wav");
  gameObj->showStartDayPanel();
  // Comes last, as no member is used once the game has been told to remove this screen.
  gameObj->removeShopScreen();
}

void ShopScreen::destroy() {
  // An open drop-down lives outside the shop clip; it goes first so nothing
  // can call into a closed shop.
  removeDropdown();
  // Looking up a child may throw when the art lacks it. Each group has its own try block so that
  // the rest of the teardown still runs, and listeners.clear() below drops whatever was not
  // unlistened one by one.
  try {
    listeners.unlisten(*clip->path("show_dropdown.btn"), rt::MouseEvent::MOUSE_DOWN, this,
                       &ShopScreen::clickOpenShowDropdown);
    listeners.unlisten(*clip->path("theme_dropdown.btn"), rt::MouseEvent::MOUSE_DOWN, this,
                       &ShopScreen::clickOpenThemeDropdown);
    listeners.unlisten(*clip, rt::Event::ENTER_FRAME, this, &ShopScreen::updateScreen);
  } catch (const std::exception&) {
  }
  try {
    for (int n = 1; n <= panelsPerSet; ++n) {
      auto p = panel(n);
      listeners.unlisten(*p->child("purchase_btn"), rt::MouseEvent::MOUSE_DOWN, this, &ShopScreen::clickPurchase);
      listeners.unlisten(*p->path("confirm.yes_btn"), rt::MouseEvent::MOUSE_DOWN, this,
                         &ShopScreen::confirmPurchase);
      listeners.unlisten(*p->path("confirm.no_btn"), rt::MouseEvent::MOUSE_DOWN, this, &ShopScreen::cancelPurchase);
    }
    if (tipsPanel && tipsPanel->parent()) tipsPanel->parent()->removeChild(tipsPanel);
    tipsPanel = nullptr;
  } catch (const std::exception&) {
  }
  listeners.clear();
  // Reached with the panel still set when the block above threw before getting to it; otherwise
  // tipsPanel is already null.
  if (tipsPanel) rt::detach(tipsPanel);
  tipsPanel = nullptr;
  rt::detach(clip);
  // From here on panel() and the handlers have no clip to work on, so the listeners had to be
  // cleared before this.
  clip = nullptr;
}

}  // namespace dinerGame::screens

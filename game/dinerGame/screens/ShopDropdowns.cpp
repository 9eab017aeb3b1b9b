// The shop's two filter drop-downs: ownership or clothing type ("show"), and
// month theme ("theme"). The open popup lives in the resizing container, above
// the panel; its cover takes the releases outside the list.
#include <algorithm>
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingItem.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/screens/ShopScreen.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using data::ClothingItem;
using marrowby::api::utils::ClipUtility;

namespace {

// The icon frame for the two theme values that are no month, -1 and 0.
constexpr int kNoIconFrame = 13;
// Row i sits at kFirstRowY + kRowStep * i inside the popup, so the third row (i = 2) is at 27.5 +
// 50 = 77.5.
constexpr double kFirstRowY = 27.5;
constexpr double kRowStep = 25;
const char* const kIconGap = "   ";

// Keeps the special values -1 (any theme) and 0 (no theme) apart from the months, which have a
// holiday name and an icon frame.
bool isMonthTheme(double v) { return v >= 1 && v <= 12; }

}  // namespace

// Show options are strings and theme options are numbers, and getDropdownLabel relies on that
// difference. The current mode narrows both lists: wallfloor offers only "notowned" and clothing
// only the theme -1, matching what selectMode resets those filters to.
std::vector<rt::Value> ShopScreen::dropdownOptions(const std::string& type) const {
  std::vector<rt::Value> options;
  if (type == "show") {
    if (mode == "clothing") {
      for (const auto& v :
           {std::string("all"), ClothingItem::TYPE_SHIRT, ClothingItem::TYPE_PANTS, ClothingItem::TYPE_JACKET,
            ClothingItem::TYPE_SHOES, ClothingItem::TYPE_HAT, ClothingItem::TYPE_ACC_BODY, ClothingItem::TYPE_ACC_BELT,
            ClothingItem::TYPE_ACC_ARMS, ClothingItem::TYPE_ACC_FACE})
        options.emplace_back(v);
    } else if (mode == "wallfloor") {
      options.emplace_back("notowned");
    } else {
      for (const char* v : {"all", "notowned", "owned"}) options.emplace_back(v);
    }
  } else if (mode == "clothing") {
    options.emplace_back(-1);
  } else {
    options.emplace_back(-1);
    for (int month = 1; month <= 12; ++month) options.emplace_back(month);
    options.emplace_back(0);
  }
  return options;
}

std::string ShopScreen::getDropdownLabel(const rt::Value& value) const {
  if (value.isNumber()) {
    const double v = value.toNumber();
    if (v == -1) return "Any Theme";
    if (v == 0) return "No Theme";
    if (isMonthTheme(v)) return gameObj->gameData->getHolidayName(static_cast<int>(v));
  }
  const std::string text = value.toText();
  const auto it = std::find(filterShowTypes.begin(), filterShowTypes.end(), text);
  if (it == filterShowTypes.end()) return "???";
  return filterShowTypeLabels[static_cast<std::size_t>(it - filterShowTypes.begin())];
}

// A header or popup row: the value's label, and for a month theme its icon with
// room made for it in the text.
void ShopScreen::setHeaderLabel(rt::MovieClip& header, const rt::Value& value, bool isTheme) {
  auto label = header.tf("label_txt");
  auto icon = header.mc("theme");
  label->setText(getDropdownLabel(value));
  // Only the hiding is done here. For a theme the icon's visibility is left as it was, so callers
  // that reuse a header must show it themselves.
  if (!isTheme) {
    icon->setVisible(false);
    return;
  }
  const double v = value.toNumber();
  if (isMonthTheme(v)) {
    icon->gotoAndStop(static_cast<int>(v));
    label->setText(kIconGap + label->text());
  } else {
    icon->gotoAndStop(kNoIconFrame);
  }
}

// A click on the header of the list that is already open does nothing; without the test the popup
// would be torn down and rebuilt.
void ShopScreen::clickOpenShowDropdown(rt::MouseEvent&) {
  if (dropdownClipType != "show") showDropdown("show");
}

void ShopScreen::clickOpenThemeDropdown(rt::MouseEvent&) {
  if (dropdownClipType != "theme") showDropdown("theme");
}

// Builds the popup from scratch at each opening: a head with the current filter, one row per
// option, the bottom cap, and the cover behind outside clicks. The rows go into dropdownParts and
// their listeners into dropdownListeners, which is what removeDropdown needs to undo it all.
void ShopScreen::showDropdown(const std::string& type) {
  // Both lists share dropdownClip, dropdownParts and dropdownListeners, so the other list must be
  // gone before this one fills them.
  removeDropdown();
  const bool isTheme = type == "theme";
  dropdownClip = ClipUtility::getNewMovieClip(DROPDOWN_SYMBOL);
  setHeaderLabel(*dropdownClip, isTheme ? rt::Value(filterThemeMonth) : rt::Value(filterShowType), isTheme);
  if (isTheme) dropdownClip->child("theme")->setVisible(true);

  const auto options = dropdownOptions(type);
  for (std::size_t i = 0; i < options.size(); ++i) {
    const rt::Value& v = options[i];
    auto row = ClipUtility::getNewMovieClip(DROPDOWN_ROW_SYMBOL);
    row->buttonMode = true;
    row->useHandCursor = true;
    row->setMouseEnabled(true);
    row->setMouseChildren(false);
    // Row backgrounds alternate between frames 2 and 1, starting with 2.
    row->gotoAndStop(i % 2 == 0 ? 2 : 1);
    row->setY(kFirstRowY + kRowStep * static_cast<double>(i));
    setHeaderLabel(*row, v, isTheme);
    // The row carries its own option value. The choose and rollover handlers read it back from the
    // event's current target instead of keeping an index.
    row->prop("whichType") = v;
    // The arrow marks the option in force. Themes compare as numbers and show filters as text,
    // following the type of the stored filter.
    const bool current = isTheme ? v.toNumber() == filterThemeMonth : v.toText() == filterShowType;
    row->child("arrow")->setVisible(current);
    auto hiliter = row->mc("hiliter");
    hiliter->setVisible(false);
    hiliter->gotoAndStop(1);
    dropdownListeners.listen(*row, rt::MouseEvent::MOUSE_UP, this, &ShopScreen::chooseDropdownOption);
    dropdownListeners.listen(*row, rt::MouseEvent::ROLL_OVER, this, &ShopScreen::rolloverDropdownOption);
    dropdownListeners.listen(*row, rt::MouseEvent::ROLL_OUT, this, &ShopScreen::rolloutDropdownOption);
    dropdownClip->addChild(row);
    dropdownParts.push_back(row);
  }
  auto bottomcap = dropdownClip->mc("bottomcap");
  if (!dropdownParts.empty()) {
    const auto& last = dropdownParts.back();
    // Placed from the last row's real height rather than kRowStep, so the cap touches the list
    // whatever the row art measures.
    bottomcap->setY(last->y() + last->height());
  }
  // The cap takes the frame of the row above it: with 3 options the rows run 2, 1, 2 and the cap
  // gets 2; with 2 options the last row and the cap are both on 1.
  bottomcap->gotoAndStop(options.size() % 2 == 1 ? 2 : 1);

  auto header = clip->child(isTheme ? "theme_dropdown" : "show_dropdown");
  dropdownClip->setX(header->x());
  dropdownClip->setY(header->y());
  gameObj->resizerClip->addChild(dropdownClip);
  auto cover = dropdownClip->child("cover");
  // The cover is a child of the popup, so the popup's own offset is taken back: with the popup at
  // x = 300 the cover sits at -300, which is 0 in the container.
  cover->setX(-dropdownClip->x());
  cover->setY(-dropdownClip->y());
  dropdownListeners.listen(*cover, rt::MouseEvent::MOUSE_UP, [this](rt::Event&) { removeDropdown(); });
  isShowingDropdown = true;
  dropdownClipType = type;
}

// Works with no list open too, as showDropdown and destroy call it without asking. Listeners are
// dropped before the rows are detached, and the type goes back to "none" so that either header can
// open its list again.
void ShopScreen::removeDropdown() {
  isShowingDropdown = false;
  dropdownClipType = "none";
  dropdownListeners.clear();
  for (auto it = dropdownParts.rbegin(); it != dropdownParts.rend(); ++it) rt::detach(*it);
  dropdownParts.clear();
  if (dropdownClip) rt::detach(dropdownClip);
  dropdownClip = nullptr;
}

// The value pointer refers to a property held by the row, so it is compared and copied into the
// filter before removeDropdown lets the rows go.
void ShopScreen::chooseDropdownOption(rt::MouseEvent& e) {
  const auto* row = dynamic_cast<const rt::DisplayObject*>(e.currentTarget());
  const rt::Value* v = row ? row->findProp("whichType") : nullptr;
  if (!v) {
    removeDropdown();
    return;
  }
  bool changed = false;
  if (dropdownClipType == "show") {
    changed = v->toText() != filterShowType;
    filterShowType = v->toText();
  } else if (dropdownClipType == "theme") {
    changed = v->toNumber() != filterThemeMonth;
    filterThemeMonth = static_cast<int>(v->toNumber());
  }
  // Closing first: the refetch below plays the slide, and a row must not outlive its list.
  removeDropdown();
  // The filters must survive, hence no reset; the new list starts at page 1 and appears through
  // the slide. Choosing the option already in force just closes the popup.
  if (changed) selectMode(mode, false, false);
}

// Walks all rows instead of lighting just the hovered one, so a row whose roll-out was missed is
// cleared as well. Comparing as text serves both string and number options.
void ShopScreen::rolloverDropdownOption(rt::MouseEvent& e) {
  const auto* hovered = dynamic_cast<const rt::DisplayObject*>(e.currentTarget());
  const rt::Value* v = hovered ? hovered->findProp("whichType") : nullptr;
  const std::string which = v ? v->toText() : "";
  for (const auto& row : dropdownParts) {
    const rt::Value* mine = row->findProp("whichType");
    auto hiliter = row->mc("hiliter");
    if (mine && mine->toText() == which) {
      hiliter->setVisible(true);
      hiliter->gotoAndPlay(1);
    } else {
      hiliter->setVisible(false);
      hiliter->gotoAndStop(1);
    }
  }
}

void ShopScreen::rolloutDropdownOption(rt::MouseEvent& e) {
  auto* row = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  if (!row) return;
  auto hiliter = row->mc("hiliter");
  hiliter->setVisible(false);
  hiliter->gotoAndStop(1);
}

// Called at the end of selectMode, once mode and filters are settled, so the headers show the
// filters that produced the list. Upgrades are not filtered by the player, and their headers are
// hidden with the labels.
void ShopScreen::updateDropdowns() {
  const bool shown = mode != "upgrades";
  clip->child("dropdownlabels")->setVisible(shown);
  clip->child("show_dropdown")->setVisible(shown);
  clip->child("theme_dropdown")->setVisible(shown);
  if (!shown) return;
  setHeaderLabel(*clip->mc("show_dropdown"), rt::Value(filterShowType), false);
  auto themeHeader = clip->mc("theme_dropdown");
  // setHeaderLabel does not turn the icon on, so it is shown here first.
  themeHeader->child("theme")->setVisible(true);
  setHeaderLabel(*themeHeader, rt::Value(filterThemeMonth), true);
}

}  // namespace dinerGame::screens

#pragma once
// The shop, content of the "ShopScreen" panel: five tabs (upgrades, furniture,
// posters, wallpaper and flooring, clothing) listed six to a page, bought with
// the bank's tips after a Yes/No confirmation, and two filter drop-downs. The
// page slide is the `panels` timeline: frames 6 and 17 rest, frames 11 and 22
// swap in the next page's contents.
#include <string>
#include <vector>

#include "marrowby/api/utils/PanelContent.hpp"
#include "rt/core/Value.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace dinerGame::core {
class GameModule;
}
namespace dinerGame::data {
class FurniData;
}
namespace rt {
class Event;
class MouseEvent;
}  // namespace rt

namespace dinerGame::screens {

class ShopScreen : public marrowby::api::utils::PanelContent {
 public:
  static constexpr const char* CLIP_SYMBOL = "shopScreenMC";
  static constexpr const char* DROPDOWN_SYMBOL = "shop_dropdown_popup";
  static constexpr const char* DROPDOWN_ROW_SYMBOL = "shop_dropdown_panel";
  static constexpr const char* UPGRADE_THUMB_SYMBOL = "shop_panel_thumb";
  static constexpr int RESTING_FRAME_NEXT = 6;
  static constexpr int SWAP_FRAME_NEXT = 11;
  static constexpr int RESTING_FRAME_PREV = 17;
  static constexpr int SWAP_FRAME_PREV = 22;
  // The item picture's box inside a panel's `thumb`.
  static constexpr double THUMB_BOX = 64;

  ShopScreen(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value params);
  ~ShopScreen() override;
  ShopScreen(const ShopScreen&) = delete;
  ShopScreen& operator=(const ShopScreen&) = delete;

  void setupScreen();
  void selectMode(const std::string& newMode, bool populateNow, bool resetFilters);
  void clickChangeMode(rt::MouseEvent& e);
  void updateScreen(rt::Event& e);
  void clickNext(rt::MouseEvent& e);
  void clickPrevious(rt::MouseEvent& e);
  void clickPurchase(rt::MouseEvent& e);
  void confirmPurchase(rt::MouseEvent& e);
  void cancelPurchase(rt::MouseEvent& e);
  void clickBackToGame(rt::Event& e);
  void destroy() override;

  // The item panels.
  void populatePanels();
  rt::Ref<rt::MovieClip> createFurniThumbnail(const data::FurniData& furniData);

  // The filter drop-downs.
  void clickOpenShowDropdown(rt::MouseEvent& e);
  void clickOpenThemeDropdown(rt::MouseEvent& e);
  void showDropdown(const std::string& type);
  void removeDropdown();
  void chooseDropdownOption(rt::MouseEvent& e);
  void rolloverDropdownOption(rt::MouseEvent& e);
  void rolloutDropdownOption(rt::MouseEvent& e);
  std::string getDropdownLabel(const rt::Value& value) const;
  void updateDropdowns();
  // The values a drop-down of that kind offers on the current tab, top to bottom.
  std::vector<rt::Value> dropdownOptions(const std::string& type) const;

  // The panel ("panel1" ... "panel6") of the page.
  rt::Ref<rt::MovieClip> panel(int n) const;

  bool shouldShowNext = false;
  bool shouldShowPrev = false;
  bool isShowingDropdown = false;
  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  rt::Ref<rt::MovieClip> container;
  std::vector<std::string> workingArray;
  std::vector<int> purchasedToday;
  std::string lastPurchaseTag = "none";
  std::string mode = "upgrades";
  std::string filterShowType = "all";
  std::vector<std::string> filterShowTypes;
  std::vector<std::string> filterShowTypeLabels;
  rt::Ref<rt::MovieClip> dropdownClip;
  std::string dropdownClipType = "none";
  std::vector<rt::Ref<rt::MovieClip>> dropdownParts;
  rt::Ref<rt::MovieClip> tipsPanel;
  int whichSet = 1;
  int panelsPerSet = 6;
  int filterThemeMonth = -1;

 private:
  // The panel number (1 to 6) whose child at `path` is the event's current target; 0 when none.
  int findPanel(const rt::Event& e, const std::string& path) const;
  void hideConfirmBoxes();
  void showTips();
  void setPageButtons(bool next, bool prev);
  void paintLobbyItem(rt::MovieClip& mypanel, const std::string& whichTag, int alreadyPurchased, double tips);
  void paintUpgrade(rt::MovieClip& mypanel, const std::string& whichTag, int alreadyPurchased, double tips);
  void paintClothing(rt::MovieClip& mypanel, const std::string& whichTag, int alreadyPurchased, double tips);
  void setThumb(rt::MovieClip& mypanel, const rt::Ref<rt::MovieClip>& picture);
  void setHeaderLabel(rt::MovieClip& header, const rt::Value& value, bool isTheme);

  rt::ListenerScope listeners;
  rt::ListenerScope dropdownListeners;
};

}  // namespace dinerGame::screens

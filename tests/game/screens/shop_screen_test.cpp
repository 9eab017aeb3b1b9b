// The shop over a started game with a new slot: tabs and filters, the page
// slide, buying with a confirmation by pointer, the buy rule and covers, the
// filter drop-downs, and leaving back to the between-days panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "TitleSlotsGame.hpp"
#include "dinerGame/data/FurniData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/screens/ShopScreen.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "rt/events/MouseEvent.hpp"

namespace title_slots_test {
namespace {

using dinerGame::data::FurniData;
using dinerGame::screens::ShopScreen;

class Shop : public TitleSlotsGame {
 protected:
  // A new slot with `tips` cents in the bank and the shop open and at rest.
  void openShop(double tips = 100000) {
    game.removeSplashScreen();
    game.userData->createNewSlot(1, "Sam", "zovid");
    game.userData->totalTips = tips;
    game.showShopScreen();
    frames(30);
  }
  marrowby::api::assets::MenuScreen* panel(const std::string& label) {
    for (auto& open : api().screenSet)
      if (open->getLabel() == label) return open.get();
    return nullptr;
  }
  ShopScreen& shop() {
    auto* p = panel("ShopScreen");
    if (!p) throw std::runtime_error("no shop");
    return dynamic_cast<ShopScreen&>(*p->gameClass);
  }
  rt::MovieClip& item(int n) { return *shop().panel(n); }
  bool shown(rt::MovieClip& clip, const std::string& path) { return clip.pathObject(path)->visible(); }
  std::string text(rt::MovieClip& clip, const std::string& path) {
    return clip.path<rt::TextField>(path)->text();
  }
  // The panel showing that tag on the current page; 0 when none does.
  int panelOf(const std::string& tag) {
    const int offset = shop().panelsPerSet * (shop().whichSet - 1);
    for (int n = 1; n <= shop().panelsPerSet; ++n) {
      const auto index = static_cast<std::size_t>(offset + n - 1);
      if (index < shop().workingArray.size() && shop().workingArray[index] == tag) return n;
    }
    return 0;
  }
  bool played(const std::string& name) const {
    const auto all = sounds.names();
    return std::find(all.begin(), all.end(), name) != all.end();
  }
  void pressTab(const std::string& mode) {
    press(*shop().clip, mode + "_btn");
    frames(20);
  }
  void showList(std::vector<std::string> tags, int page) {
    shop().workingArray = std::move(tags);
    shop().purchasedToday.assign(shop().workingArray.size(), 0);
    shop().whichSet = page;
    shop().populatePanels();
  }
};

TEST_F(Shop, OpensOnTheUpgradesWithTheBankTipsAndNoFilters) {
  openShop(123456);
  EXPECT_EQ(shop().mode, "upgrades");
  EXPECT_EQ(text(*shop().tipsPanel, "tips_txt"), "$1,234.56");
  EXPECT_EQ(shop().tipsPanel->parent(), game.resizerClip.get());
  EXPECT_FALSE(shown(*shop().clip, "show_dropdown"));
  EXPECT_FALSE(shown(*shop().clip, "theme_dropdown"));
  EXPECT_EQ(text(*shop().clip, "page_txt"), "Page 1 of 3");
  EXPECT_TRUE(shown(*shop().clip, "next_btn"));
  EXPECT_FALSE(shown(*shop().clip, "prev_btn"));
  EXPECT_TRUE(game.userData->hasVisitedUpgradeShop);
}

// The buy button shows when the bank covers the price, to the cent; plate guide 2
// waits for plate guide 1 and napkins for the holder.
TEST_F(Shop, BuyButtonFollowsTheBankAndTheRequirements) {
  openShop();
  struct Case {
    const char* tag;
    double tips;
    std::vector<rt::Value> owned;
    bool buy;
    bool needMore;
  };
  const Case cases[] = {
      {"doorbell", 3000, {}, true, false},
      {"doorbell", 2999, {}, false, true},
      {"plateguide2", 100000, {}, false, false},
      {"plateguide2", 100000, {"plateguide1"}, true, false},
      {"napkin", 100000, {}, false, false},
      {"napkin", 1499, {"napkinholder"}, false, true},
      {"napkin", 1500, {"napkinholder"}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " with " + std::to_string(c.tips));
    game.userData->totalTips = c.tips;
    game.userData->bonusUpgrades = c.owned;
    showList({c.tag}, 1);
    EXPECT_EQ(shown(item(1), "purchase_btn"), c.buy);
    EXPECT_EQ(shown(item(1), "needmoretips_btn"), c.needMore);
  }
}

// Pieces that boost a topping are offered only once the player has that topping.
TEST_F(Shop, ToppingPiecesWaitForTheirTopping) {
  openShop();
  const auto listed = game.gameData->getStoreTags("furniture", "all", -1);
  int checked = 0;
  for (const auto& f : game.gameData->furniItems) {
    if (f.type != FurniData::TYPE_FURNI || !f.inStore || f.special != "score" || f.scoreType != "build") continue;
    SCOPED_TRACE(f.tag);
    const bool shown = std::find(listed.begin(), listed.end(), f.tag) != listed.end();
    EXPECT_EQ(shown, game.userData->hasTopping(f.toppingType, false));
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// Buy, Yes: the tips go down, the sound plays, the panel is covered; an upgrade
// bought stays listed until the list is fetched again.
TEST_F(Shop, BuyingAnUpgradeByPointerTakesTheTipsAndCoversIt) {
  openShop(10000);
  const int n = panelOf("doorbell");
  ASSERT_NE(n, 0);
  press(item(n), "purchase_btn");
  EXPECT_TRUE(shown(item(n), "confirm"));
  sounds.clear();
  press(item(n), "confirm.yes_btn");
  EXPECT_TRUE(game.userData->hasBonus("doorbell"));
  EXPECT_EQ(game.userData->totalTips, 7000);
  EXPECT_EQ(text(*shop().tipsPanel, "tips_txt"), "$70.00");
  EXPECT_TRUE(played("multicoin.wav"));
  EXPECT_FALSE(shown(item(n), "confirm"));
  EXPECT_TRUE(shown(item(n), "cover"));
  EXPECT_EQ(panelOf("doorbell"), n);
  EXPECT_TRUE(record(1).find("tips") != nullptr);
}

// Furniture can be bought again at once; wallpaper is covered and loses its buttons.
TEST_F(Shop, AfterAPurchaseEachKindShowsItsOwnState) {
  openShop(1000000);
  pressTab("furniture");
  const std::string tag = shop().workingArray.front();
  for (int i = 1; i <= 2; ++i) {
    press(item(1), "purchase_btn");
    press(item(1), "confirm.yes_btn");
    EXPECT_EQ(text(item(1), "own_txt"), std::to_string(i));
    EXPECT_TRUE(shown(item(1), "purchasedbg"));
    EXPECT_FALSE(shown(item(1), "cover"));
    EXPECT_TRUE(shown(item(1), "purchase_btn"));
    EXPECT_EQ(item(1).mc("fireworks")->currentFrame(), 2);
    frames(20);
  }
  EXPECT_EQ(game.userData->getFurniAmount(tag, true), 2);

  pressTab("wallfloor");
  press(item(1), "purchase_btn");
  press(item(1), "confirm.yes_btn");
  EXPECT_TRUE(shown(item(1), "cover"));
  EXPECT_FALSE(shown(item(1), "purchase_btn"));
  EXPECT_FALSE(shown(item(1), "needmoretips_btn"));
}

// A refusal (the tips fell after the page was painted) changes nothing and keeps the box.
TEST_F(Shop, ARefusedPurchaseKeepsTipsAndTheBox) {
  openShop(10000);
  const int n = panelOf("doorbell");
  press(item(n), "purchase_btn");
  game.userData->totalTips = 100;
  sounds.clear();
  press(item(n), "confirm.yes_btn");
  EXPECT_FALSE(game.userData->hasBonus("doorbell"));
  EXPECT_EQ(game.userData->totalTips, 100);
  EXPECT_TRUE(shown(item(n), "confirm"));
  EXPECT_FALSE(played("multicoin.wav"));
  EXPECT_TRUE(std::any_of(trace.lines.begin(), trace.lines.end(),
                          [](const std::string& l) { return l.find("(Error Purchasing)") != std::string::npos; }));
}

// A box left open when a slide starts would buy the incoming page's entry: every
// slide closes them, and a Yes past the end of the list buys nothing.
TEST_F(Shop, ASlideClosesOpenBoxesAndAStaleYesBuysNothing) {
  openShop(1000000);
  press(item(1), "purchase_btn");
  press(item(2), "purchase_btn");
  press(*shop().clip, "next_btn");
  for (int n = 1; n <= 6; ++n) EXPECT_FALSE(shown(item(n), "confirm")) << n;

  frames(20);
  press(item(1), "purchase_btn");
  press(*shop().clip, "furniture_btn");
  EXPECT_FALSE(shown(item(1), "confirm"));

  showList({"doorbell"}, 1);
  shop().whichSet = 2;
  const auto upgrades = game.userData->bonusUpgrades;
  const double tips = game.userData->totalTips;
  rt::MouseEvent yes(rt::MouseEvent::MOUSE_DOWN);
  item(1).path("confirm.yes_btn")->dispatchEvent(yes);
  EXPECT_EQ(game.userData->bonusUpgrades, upgrades);
  EXPECT_EQ(game.userData->totalTips, tips);
}

TEST_F(Shop, NewTabsResetTheFiltersByTheirRules) {
  openShop();
  struct Case {
    const char* mode;
    int themeBefore;
    const char* show;
    int theme;
  };
  const Case cases[] = {
      {"wallfloor", 3, "notowned", 3}, {"clothing", 3, "all", -1},   {"furniture", 5, "all", 5},
      {"poster", 0, "all", 0},         {"upgrades", 2, "all", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    shop().filterShowType = "owned";
    shop().filterThemeMonth = c.themeBefore;
    shop().selectMode(c.mode, false, true);
    EXPECT_EQ(shop().filterShowType, c.show);
    EXPECT_EQ(shop().filterThemeMonth, c.theme);
    EXPECT_EQ(shop().whichSet, 1);
    EXPECT_EQ(shop().purchasedToday.size(), shop().workingArray.size());
  }
}

// Pages of six: the last page of 13 shows one panel, the previous button and
// "Page 3 of 3"; an empty list names page 1 of 1 and shows the notice.
TEST_F(Shop, PagesShowSixEntriesAndTheNoticeWhenEmpty) {
  openShop();
  std::vector<std::string> thirteen;
  for (int i = 0; i < 13; ++i) thirteen.push_back(i % 2 ? "doorbell" : "napkin");
  showList(thirteen, 3);
  EXPECT_EQ(text(*shop().clip, "page_txt"), "Page 3 of 3");
  EXPECT_TRUE(item(1).visible());
  for (int n = 2; n <= 6; ++n) EXPECT_FALSE(item(n).visible()) << n;
  EXPECT_FALSE(shop().shouldShowNext);
  EXPECT_TRUE(shop().shouldShowPrev);
  showList(thirteen, 2);
  EXPECT_TRUE(shop().shouldShowNext);

  showList({}, 1);
  EXPECT_EQ(text(*shop().clip, "page_txt"), "Page 1 of 1");
  EXPECT_TRUE(shown(*shop().clip, "noitems"));
  for (int n = 1; n <= 6; ++n) EXPECT_FALSE(item(n).visible()) << n;
}

// The picture of a lobby item fits the 64 box keeping its proportions; floor
// pieces stand on the box's middle, posters hang centred.
TEST_F(Shop, ItemPicturesFitTheirBox) {
  openShop();
  struct Case {
    const char* tag;
    double w, h, x, y;
  };
  const Case cases[] = {
      {"poster_thaichili", 28, 60, 18, 2},                                      // fits as it is
      {"poster_atomic", 64, 64, 0, 0},                                          // 92 x 92: a square goes by its width
      {"furni_freezietreats", 64, 70 * 64.0 / 156, 0, 64 - (64 - 70 * 64.0 / 156) / 2},  // 156 x 70
      {"furni_flag1", 60 * 64.0 / 90, 64, (64 - 60 * 64.0 / 90) / 2, 64},      // 60 x 90: by its height
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    const FurniData* data = game.gameData->getFurniFromTag(c.tag);
    ASSERT_NE(data, nullptr);
    auto pic = shop().createFurniThumbnail(*data);
    EXPECT_NEAR(pic->width(), c.w, 1e-9);
    EXPECT_NEAR(pic->height(), c.h, 1e-9);
    EXPECT_NEAR(pic->x(), c.x, 1e-9);
    EXPECT_NEAR(pic->y(), c.y, 1e-9);
  }
  const FurniData* floor = game.gameData->getFurniFromTag("floor8");
  auto strips = shop().createFurniThumbnail(*floor);
  EXPECT_EQ(strips->numChildren(), 2);
  EXPECT_DOUBLE_EQ(strips->scaleX(), 0.285);
  EXPECT_EQ(strips->getChildAt(1).as<rt::MovieClip>()->currentFrame(), 8);
}

TEST_F(Shop, DropdownsOfferTheTabsOptions) {
  openShop();
  struct Case {
    const char* mode;
    const char* type;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"furniture", "show", {"All", "Not Owned", "Already Owned"}},
      {"wallfloor", "show", {"Not Owned"}},
      {"clothing", "theme", {"Any Theme"}},
      {"clothing", "show",
       {"All", "Shirts", "Pants", "Jackets", "Shoes", "Hats", "Accessories", "Belts", "Arm Extras", "Glasses"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.type);
    shop().selectMode(c.mode, true, true);
    shop().showDropdown(c.type);
    std::vector<std::string> labels;
    for (const auto& row : shop().dropdownParts) labels.push_back(row->tf("label_txt")->text());
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(shop().dropdownClip->mc("bottomcap")->currentFrame(), labels.size() % 2 ? 2 : 1);
    shop().removeDropdown();
  }
  shop().selectMode("poster", true, true);
  shop().showDropdown("theme");
  const auto& rows = shop().dropdownParts;
  ASSERT_EQ(rows.size(), 14u);
  EXPECT_EQ(rows.front()->tf("label_txt")->text(), "Any Theme");
  EXPECT_EQ(rows[1]->tf("label_txt")->text(), "   " + game.gameData->getHolidayName(1));
  EXPECT_EQ(rows.back()->tf("label_txt")->text(), "No Theme");
  EXPECT_DOUBLE_EQ(rows[0]->y(), 27.5);
  EXPECT_DOUBLE_EQ(rows[1]->y(), 52.5);
  EXPECT_EQ(rows[0]->currentFrame(), 2);
  EXPECT_EQ(shop().getDropdownLabel(rt::Value("sparkly")), "???");
}

// Choosing the current value only closes; a new value fetches the list again and
// slides to its first page. Both go through the pointer.
TEST_F(Shop, ChoosingAFilterRefetchesOnlyWhenItChanged) {
  openShop();
  pressTab("furniture");
  press(*shop().clip, "show_dropdown.btn");
  ASSERT_TRUE(shop().isShowingDropdown);
  const auto before = shop().workingArray;
  pressObject(*shop().dropdownParts[0]);  // "All", the current value
  EXPECT_FALSE(shop().isShowingDropdown);
  EXPECT_EQ(shop().dropdownClip, nullptr);
  EXPECT_EQ(shop().clip->mc("panels")->currentFrame(), 6);

  press(*shop().clip, "show_dropdown.btn");
  pressObject(*shop().dropdownParts[2]);  // "Already Owned": nothing owned yet
  EXPECT_FALSE(shop().isShowingDropdown);
  EXPECT_EQ(shop().filterShowType, "owned");
  EXPECT_TRUE(shop().workingArray.empty());
  EXPECT_EQ(text(*shop().clip->mc("show_dropdown"), "label_txt"), "Already Owned");
  frames(20);
  EXPECT_TRUE(shown(*shop().clip, "noitems"));
}

// Leave Shop opens the between-days panel and closes the shop; a drop-down left
// open goes with it.
TEST_F(Shop, LeavingReturnsToThePanelAndTakesAnOpenDropdownAlong) {
  openShop();
  pressTab("furniture");
  press(*shop().clip, "theme_dropdown.btn");
  auto popup = shop().dropdownClip;
  ASSERT_TRUE(popup);
  ASSERT_EQ(popup->parent(), game.resizerClip.get());
  auto tips = shop().tipsPanel;
  shop().removeDropdown();
  press(*shop().clip, "theme_dropdown.btn");
  popup = shop().dropdownClip;
  rt::Event leave("clickBackToGame");
  shop().container->dispatchEvent(leave);
  EXPECT_EQ(popup->parent(), nullptr);
  EXPECT_EQ(tips->parent(), nullptr);
  EXPECT_EQ(panel("ShopScreen"), nullptr);
  EXPECT_EQ(openPanels("StartDayPanel"), 1);
}

}  // namespace
}  // namespace title_slots_test

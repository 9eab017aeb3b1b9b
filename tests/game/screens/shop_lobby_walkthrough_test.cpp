// A player's way through the shop and the lobby editor, by pointer only: from
// the between-days panel into the shop, filter, page, buy with a confirmation,
// back to the panel, into the lobby editor, place and colour, and out again.
// Each screen is also drawn to a PNG in the working folder for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TitleSlotsGame.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/models/FurnitureItem.hpp"
#include "dinerGame/screens/LobbyEditorScreen.hpp"
#include "dinerGame/screens/ShopScreen.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/render/PngOut.hpp"
#include "rt/render/Renderer.hpp"

namespace title_slots_test {
namespace {

using dinerGame::screens::ShopScreen;
using marrowby::api::assets::MenuScreen;
using marrowby::api::assets::SmartButton;

class Walkthrough : public TitleSlotsGame {
 protected:
  MenuScreen* panel(const std::string& label) {
    for (auto& open : api().screenSet)
      if (open->getLabel() == label) return open.get();
    return nullptr;
  }
  // Presses the panel's button with that label.
  void pressPanelButton(const std::string& label, const std::string& text) {
    MenuScreen* p = panel(label);
    ASSERT_NE(p, nullptr) << label;
    std::vector<SmartButton*> buttons{p->largeButton.get(), p->topButton.get()};
    for (int i = 0; p->buttonStrip && i < p->buttonStrip->numChildren(); ++i)
      buttons.push_back(p->buttonStrip->getChildAt(i).tryAs<SmartButton>().get());
    for (SmartButton* b : buttons)
      if (b && b->getLabel() == text) {
        pressObject(*b);
        return;
      }
    FAIL() << "no button " << text << " on " << label;
  }
  void snapshot(const std::string& file) {
    auto picture = rt::renderStage(host.stage());
    rt::writePngFile(picture->surface(), file);
  }
  ShopScreen& shop() { return dynamic_cast<ShopScreen&>(*panel("ShopScreen")->gameClass); }
  // A press, a few moves and a release between two points of the 640 x 480 stage.
  void drag(rt::Point from, rt::Point to) {
    const double scale = host.stage().stageWidth() / 640.0;
    host.pointerMove(from.x * scale, from.y * scale);
    host.pointerDown(from.x * scale, from.y * scale);
    frames(1);
    for (int i = 1; i <= 4; ++i) {
      host.pointerMove((from.x + (to.x - from.x) * i / 4) * scale, (from.y + (to.y - from.y) * i / 4) * scale);
      frames(1);
    }
    host.pointerUp(to.x * scale, to.y * scale);
    frames(1);
  }
};

TEST_F(Walkthrough, FromThePanelThroughTheShopAndTheLobbyEditor) {
  game.removeSplashScreen();
  game.userData->createNewSlot(1, "Sam", "zovid");
  game.userData->currentDay = 2;
  game.userData->totalTips = 250000;
  game.setupGame();
  frames(30);
  ASSERT_EQ(openPanels("StartDayPanel"), 1);

  pressPanelButton("StartDayPanel", "Visit Shop");
  frames(40);
  ASSERT_NE(panel("ShopScreen"), nullptr);
  EXPECT_EQ(openPanels("StartDayPanel"), 0);
  snapshot("shop_upgrades.png");

  // Filter the furniture to one theme, page on, and buy the first piece.
  press(*shop().clip, "furniture_btn");
  frames(20);
  press(*shop().clip, "theme_dropdown.btn");
  pressObject(*shop().dropdownParts[1]);
  frames(20);
  ASSERT_EQ(shop().filterThemeMonth, 1);
  ASSERT_FALSE(shop().workingArray.empty());
  const double before = game.userData->totalTips;
  if (shop().shouldShowNext) {
    press(*shop().clip, "next_btn");
    frames(20);
    EXPECT_EQ(shop().whichSet, 2);
  }
  press(*shop().panel(1), "purchase_btn");
  snapshot("shop_confirm.png");
  press(*shop().panel(1), "confirm.yes_btn");
  EXPECT_LT(game.userData->totalTips, before);
  frames(5);
  snapshot("shop_furniture.png");

  // An upgrade and a clothing item as well.
  press(*shop().clip, "upgrades_btn");
  frames(20);
  press(*shop().panel(1), "purchase_btn");
  press(*shop().panel(1), "confirm.yes_btn");
  EXPECT_TRUE(shop().panel(1)->child("cover")->visible());
  press(*shop().clip, "clothing_btn");
  frames(20);
  const std::string shirt = shop().workingArray.front();
  press(*shop().panel(1), "purchase_btn");
  press(*shop().panel(1), "confirm.yes_btn");
  frames(5);
  snapshot("shop_clothing.png");
  const auto& clothes = game.userData->clothingInventory;
  EXPECT_NE(std::find(clothes.begin(), clothes.end(), shirt), clothes.end());

  pressPanelButton("ShopScreen", "Leave Shop \u25BA");
  frames(30);
  EXPECT_EQ(panel("ShopScreen"), nullptr);
  EXPECT_EQ(openPanels("StartDayPanel"), 1);

  // The lobby editor: take the new piece out, move it, colour the trim, leave.
  game.realLobbyEditor = true;
  pressPanelButton("StartDayPanel", "Decorate Lobby");
  for (int i = 0; i < 120 && !game.lobbyEditorScreen; ++i) frames(1);  // the panel plays out first
  ASSERT_NE(game.lobbyEditorScreen, nullptr);
  auto& lobby = *game.lobbyEditorScreen;
  const double pointsBefore = game.userData->getLobbyMaxPoints();
  press(*lobby.clip, "inventory_open_btn");
  frames(40);
  ASSERT_TRUE(lobby.inventoryIsOpen);
  snapshot("lobby_inventory.png");
  press(*lobby.clip, "inventory.panels.panel1");
  frames(40);
  ASSERT_EQ(lobby.furniItems.size(), 1u);
  auto* piece = lobby.furniItems.front().get();
  EXPECT_EQ(game.userData->lobbyPlacement.size(), 1u);
  EXPECT_GT(game.userData->getLobbyMaxPoints(), pointsBefore);
  const auto box = piece->clip->getBounds(lobby.clip.get());
  drag({box.x + box.width / 2, box.y + box.height / 2}, {140 + 32 * 8 + 16, 358 - 8});
  frames(20);
  ASSERT_EQ(game.userData->lobbyPlacement.size(), 1u);
  EXPECT_EQ(game.userData->lobbyPlacement[0].y, 1);
  EXPECT_EQ(piece->ytile, 1);

  press(*lobby.clip, "trim_btn");
  frames(3);
  ASSERT_TRUE(lobby.clip->child("colorpanel")->visible());
  snapshot("lobby_colours.png");
  const uint32_t trim = game.userData->lobbyTrim;
  // The fifth swatch of the popup's picture.
  const rt::Point cell = lobby.clip->mc("colorpanel")->localToGlobal(rt::Point(4 * 40 + 20, 20));
  host.pointerDown(cell.x, cell.y);
  host.pointerUp(cell.x, cell.y);
  EXPECT_NE(game.userData->lobbyTrim, trim);
  frames(20);
  snapshot("lobby_editor.png");

  press(*lobby.clip, "backtogame_btn");
  frames(30);
  EXPECT_EQ(game.lobbyEditorScreen, nullptr);
  EXPECT_EQ(openPanels("StartDayPanel"), 1);
  game.userData->loadData(1);
  ASSERT_EQ(game.userData->lobbyPlacement.size(), 1u);
  EXPECT_EQ(game.userData->lobbyPlacement[0].y, 1);
}

}  // namespace
}  // namespace title_slots_test

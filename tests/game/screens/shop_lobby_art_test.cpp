// The shop's and the lobby editor's art holds every child, label and frame the
// screens look up: a census of the names against the library and the catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/GameData.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "support/ArtLibrary.hpp"

namespace {

using marrowby::api::utils::ClipUtility;

// Checks the art library against the names, frame counts, colours and positions that the shop and
// the lobby editor depend on. The fixture's scope makes the test library the current one, and the
// tests then take fresh clips from it by name, so none sees a frame or position set by another.
// Missing paths and labels are gathered through the two static helpers, while pictures are
// compared by drawing them into a bitmap and reducing them to their main colours.
struct ShopLobbyArt : ::testing::Test {
  rt::HeadlessHost host;
  assets::LibraryScope scope{testing_support::gameArt().library, testing_support::gameArt().sounds};

  static bool hasLabel(const rt::MovieClip& clip, const std::string& label) {
    const auto& labels = clip.currentLabels();
    return std::any_of(labels.begin(), labels.end(), [&](const auto& l) { return l.name == label; });
  }
  // A path is walked child by child, so "tipspanel.tips_txt" needs tipspanel and, inside it,
  // tips_txt. A failed EXPECT does not stop the loop, so one run names every path that is missing.
  static void expectPaths(const rt::MovieClip& clip, const std::vector<std::string>& paths) {
    for (const auto& p : paths) EXPECT_NO_THROW(clip.pathObject(p)) << p;
  }
};

TEST_F(ShopLobbyArt, TheShopClipHoldsWhatTheShopUses) {
  auto shop = ClipUtility::getNewMovieClip("shopScreenMC");
  std::vector<std::string> paths = {"tipspanel.tips_txt", "noitems", "next_btn", "prev_btn", "page_txt", "tabbg",
                                    "dropdownlabels", "show_dropdown.btn", "show_dropdown.label_txt",
                                    "show_dropdown.theme", "theme_dropdown.btn", "theme_dropdown.label_txt",
                                    "theme_dropdown.theme"};
  // Each tab name is used twice: "poster" asks for the child poster_btn and for the label poster
  // on tabbg.
  for (const char* tab : {"upgrades", "furniture", "poster", "wallfloor", "clothing"}) {
    paths.push_back(std::string(tab) + "_btn");
    EXPECT_TRUE(hasLabel(*shop->mc("tabbg"), tab)) << tab;
  }
  // Panels count from 1, so six panels with 16 children each add 96 paths, from
  // panels.panel1.thumb to panels.panel6.fireworks.
  for (int n = 1; n <= 6; ++n)
    for (const char* child :
         {"thumb", "title_txt", "price_txt", "own_txt", "own_label", "purchasedbg", "infopanel.info_txt",
          "pointpanel.effect_txt", "pointpanel.points_txt", "pointpanel.theme", "purchase_btn", "needmoretips_btn",
          "confirm.yes_btn", "confirm.no_btn", "cover", "fireworks"})
      paths.push_back("panels.panel" + std::to_string(n) + "." + child);
  expectPaths(*shop, paths);
  auto panels = shop->mc("panels");
  // A lower bound, so the panels clip may grow longer, whereas the popup's theme and the dropdown
  // row below must have exactly 13 and 2 frames.
  EXPECT_GE(panels->totalFrames(), 22);
  EXPECT_TRUE(hasLabel(*panels, "nextset"));
  EXPECT_TRUE(hasLabel(*panels, "prevset"));

  auto popup = ClipUtility::getNewMovieClip("shop_dropdown_popup");
  expectPaths(*popup, {"label_txt", "theme", "bottomcap", "cover", "covertop"});
  EXPECT_EQ(popup->mc("theme")->totalFrames(), 13);
  auto row = ClipUtility::getNewMovieClip("shop_dropdown_panel");
  expectPaths(*row, {"label_txt", "theme", "arrow", "hiliter"});
  EXPECT_EQ(row->totalFrames(), 2);
}

// Every theme of the catalogue has its icon frame, every upgrade its picture, and
// the wallpaper and flooring strips reach the highest number.
TEST_F(ShopLobbyArt, FramesCoverTheCatalogue) {
  // Declared before the data, which is given its address, and so destroyed after it.
  dinerGame::core::GameModule game;
  dinerGame::data::GameData data(&game);
  auto themeIcon = ClipUtility::getNewMovieClip("shop_lobby_theme");
  auto wallpaper = ClipUtility::getNewMovieClip("wallpaper_holder");
  auto flooring = ClipUtility::getNewMovieClip("flooring_chunk");
  for (const auto& f : data.furniItems) {
    EXPECT_TRUE(hasLabel(*themeIcon, f.theme)) << f.theme;
    // The frame number is the part of the tag after the prefix, four characters for wallpaper and
    // five for flooring. A wallpaper tag ending in 12 after its prefix needs a strip of at least
    // 12 frames. Tags must be at least as long as their prefix.
    if (f.type == "wallpaper") {
      EXPECT_GE(wallpaper->totalFrames(), std::atoi(f.tag.c_str() + 4)) << f.tag;
    } else if (f.type == "flooring") {
      EXPECT_GE(flooring->totalFrames(), std::atoi(f.tag.c_str() + 5)) << f.tag;
    } else {
      // Other items have no strip: their tag is itself the name of a library entry.
      EXPECT_TRUE(assets::library().has(f.tag)) << f.tag;
    }
  }
  auto upgradeThumb = ClipUtility::getNewMovieClip("shop_panel_thumb");
  // An upgrade's tag is a frame label on the one shared thumbnail clip, not a library name.
  for (const auto& u : data.shopItems) EXPECT_TRUE(hasLabel(*upgradeThumb, u.tag)) << u.tag;
}

// The colours that make up a picture: every opaque colour that covers at least 2 % of it, so
// that the scaled edges of a stripe or a tile do not count.
std::set<uint32_t> mainColours(const rt::DisplayObject& picture) {
  // Rounded up so that a fractional width or height does not cut off the last column or row.
  const int w = static_cast<int>(std::ceil(picture.width()));
  const int h = static_cast<int>(std::ceil(picture.height()));
  // The bitmap starts wholly transparent, so pixels the picture leaves bare have alpha 0 and are
  // not counted as a colour.
  rt::BitmapData pixels(w, h, true, 0);
  pixels.draw(picture);
  // Keyed by the colour without its alpha: 0xFF336699 counts under 0x336699, while a pixel that is
  // even slightly transparent is left out.
  std::map<uint32_t, int> counts;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (const uint32_t argb = pixels.getPixel32(x, y); argb >> 24 == 0xFF) ++counts[argb & 0xFFFFFF];
  std::set<uint32_t> colours;
  // The share is taken of the whole bitmap, bare pixels included, and in whole numbers. In a 100
  // by 40 picture a colour needs 80 pixels: 80 * 50 reaches 4000, 79 * 50 gives only 3950.
  for (const auto& [rgb, n] : counts)
    if (n * 50 >= w * h) colours.insert(rgb);
  return colours;
}

// Wallpaper n and flooring n are one design wherever they are drawn: the shop's and the
// drawer's thumbnail, the room's wall and floor pieces, and the editor's picture of the lobby.
TEST_F(ShopLobbyArt, FrameNIsOneDesignInTheShopTheRoomAndTheEditor) {
  // One thumbnail strip and the clips that must show the same design on the same frame number.
  struct Surface {
    const char* thumbnail;
    std::vector<const char*> pieces;
  };
  const Surface surfaces[] = {{"wallpaper_holder", {"lobby_wall_piece", "editor_lobby_wall"}},
                              {"flooring_chunk", {"lobby_floor_piece", "editor_lobby_floor"}}};
  for (const auto& s : surfaces) {
    auto thumbnail = ClipUtility::getNewMovieClip(s.thumbnail);
    // Frames count from 1, and the clip must stand on frame n before its colours are read.
    for (int n = 1; n <= thumbnail->totalFrames(); ++n) {
      thumbnail->gotoAndStop(n);
      const auto shown = mainColours(*thumbnail);
      // Two blank frames would compare as equal below, so a thumbnail without any main colour has
      // to fail here.
      EXPECT_FALSE(shown.empty()) << s.thumbnail << " frame " << n;
      for (const char* name : s.pieces) {
        auto piece = ClipUtility::getNewMovieClip(name);
        // An ASSERT, since a piece with fewer frames has no frame n to compare for the later
        // designs; it ends the whole test.
        ASSERT_GE(piece->totalFrames(), thumbnail->totalFrames()) << name;
        piece->gotoAndStop(n);
        // Compares sets of exact colours, so the pieces may differ from the thumbnail in size and
        // layout, but a single shade that is off fails.
        EXPECT_EQ(mainColours(*piece), shown) << name << " and " << s.thumbnail << " frame " << n;
      }
    }
  }
}

// The lobby editor's own controls leave the wall grid free, so that no poster (a new one
// lands in the top-left cell) lies under them; and the remove panel hides wholly behind the
// bottom bar at y 436 and shows its buttons wholly above it at y 400 and at y 331.
TEST_F(ShopLobbyArt, TheLobbyEditorsControlsClearTheWallGridAndTheBottomBar) {
  auto lobby = ClipUtility::getNewMovieClip("lobbyEditorMC");
  // The grid is 16 by 7 cells of 32, so it spans x 117 to 629 and y 13 to 237 in the lobby clip's
  // coordinates.
  const rt::Rectangle wallGrid{117, 13, 16 * 32, 7 * 32};
  for (const char* name : {"mute_btn", "unmute_btn", "help_btn", "top_btn", "trim_btn", "top_swatch", "trim_swatch",
                           "backtogame_btn"}) {
    // Bounds are asked for in the lobby's space, the one the grid is given in. A control may end
    // exactly on the grid's edge, but must be wholly above it, left of it or right of it; lying
    // below does not count.
    const auto r = lobby->child(name)->getBounds(lobby.get());
    EXPECT_TRUE(r.bottom() <= wallGrid.y || r.right() <= wallGrid.x || r.x >= wallGrid.right())
        << name << " covers the wall grid";
  }
  // Read from the art, so the check follows the bar if it is moved; the panel's three heights
  // below are fixed.
  const double barTop = lobby->child("hudbar")->getBounds(lobby.get()).y;
  auto panel = lobby->mc("removepanel");
  // Lists for each height the buttons that must be clear of the bar; an empty list means that all
  // three must be hidden.
  struct Case {
    double y;
    std::vector<const char*> shown;
  } cases[] = {{436, {}}, {400, {"removeall_btn"}}, {331, {"removefurni_btn", "removeposters_btn"}}};
  for (const auto& c : cases) {
    panel->setY(c.y);
    for (const char* name : {"removeall_btn", "removefurni_btn", "removeposters_btn"}) {
      const auto r = panel->child(name)->getBounds(lobby.get());
      // The name is made a std::string so that the search compares text; two const char pointers
      // would be compared by address.
      const bool shown = std::find(c.shown.begin(), c.shown.end(), std::string(name)) != c.shown.end();
      // A button that is not listed is checked only when the list is empty. At y 400 only
      // removeall_btn is tested, and the other two may be partly behind the bar.
      if (shown) {
        EXPECT_LE(r.bottom(), barTop) << name << " at y " << c.y;
      } else if (c.shown.empty()) {
        EXPECT_GE(r.y, barTop) << name << " peeks out at y " << c.y;
      }
    }
  }
}

TEST_F(ShopLobbyArt, TheLobbyEditorClipHoldsWhatTheEditorUses) {
  auto lobby = ClipUtility::getNewMovieClip("lobbyEditorMC");
  std::vector<std::string> paths = {
      "backdrop_holder", "wall_layer", "floor0_layer", "floor1_layer", "floor2_layer", "moving_layer", "grid", "fader",
      "inventory", "inventory_open_btn", "inventory_close_btn", "invshadow", "hudbar", "points_txt", "point_plate",
      "fresh_plate", "fresh_label", "pointbar", "pointmask", "pointbg", "freshbar", "freshmask", "freshbg",
      "matchstar.theme", "matchstar.inside.num_txt", "furnihud.name_txt", "furnihud.effect_txt", "furnihud.points_txt",
      "furnihud.theme", "furnihud.freshbar.bar", "furnihud.freshbar.masker", "trim_btn", "top_btn", "trim_swatch",
      "top_swatch", "colorpanel.pointer", "trainingtips.close_btn", "trainingtips.next_btn", "trainingtips.prev_btn",
      "help_btn", "mute_btn", "unmute_btn", "backtogame_btn", "putaway_btn", "putaway_tray",
      "removepanel.removeall_btn", "removepanel.removefurni_btn", "removepanel.removeposters_btn",
      "inventory.tabbg", "inventory.next_btn", "inventory.prev_btn", "inventory.effect_txt"};
  // Here the button and the label differ in form: "furni" asks for inventory.furni_btn and for the
  // label inv_furni on the inventory's tabbg.
  for (const char* tab : {"furni", "poster", "wallpaper", "flooring"}) {
    paths.push_back(std::string("inventory.") + tab + "_btn");
    EXPECT_TRUE(hasLabel(*lobby->path<rt::MovieClip>("inventory.tabbg"), std::string("inv_") + tab)) << tab;
  }
  // Twelve panels with ten children each add 120 paths.
  for (int n = 1; n <= 12; ++n)
    for (const char* child : {"thumb", "title_txt", "theme", "tally.amount_txt", "freshbar.bar", "freshbar.masker",
                              "points_txt", "checkmark", "warning", "hilite"})
      paths.push_back("inventory.panels.panel" + std::to_string(n) + "." + child);
  expectPaths(*lobby, paths);
  EXPECT_TRUE(hasLabel(*lobby->mc("matchstar"), "show"));
  // Each training context is a frame label on this one clip, so a hint is found by its exact name.
  auto training = ClipUtility::getNewMovieClip("trainingMC");
  for (const char* context : {"inventory", "toptrim", "poster", "furni", "lobbypoints"})
    EXPECT_TRUE(hasLabel(*training, context)) << context;
  // And the hints the HUD shows at the stations, a poor squirt's among them.
  for (const char* context : {"ribbon", "ticket", "critic", "closer", "server", "saucetraining", "saucetraining2",
                              "saucegood", "saucebad", "pattern2", "pattern3", "pattern4", "pattern5", "pattern6",
                              "pattern7", "pattern8"})
    EXPECT_TRUE(hasLabel(*training, context)) << context;
  // The swatches are a bitmap in the library, not a clip, so they are fetched as pixel data and
  // only need a width.
  auto swatches = assets::library().newBitmapData("colorswatches");
  EXPECT_GT(swatches->width(), 0);
  auto backdrop = ClipUtility::getNewMovieClip("lobbyBackdropMC");
  // Wall parts run from wall1 to wall12 and floor parts from floor1 to floor9, without a gap.
  for (int k = 1; k <= 12; ++k) EXPECT_NO_THROW(backdrop->pathObject("holder.wallparts.wall" + std::to_string(k)));
  for (int k = 1; k <= 9; ++k) EXPECT_NO_THROW(backdrop->pathObject("holder.floorparts.floor" + std::to_string(k)));
  expectPaths(*backdrop, {"holder.trim", "holder.countertop", "holder.wallmask", "holder.floormask"});
}

}  // namespace

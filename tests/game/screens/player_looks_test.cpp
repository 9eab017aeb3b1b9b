// What the placeholder art of the screens built so far shows a player: no
// caption that only names the art, texts that fit their boxes, and a title
// whose subtitle stands clear of the stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/Current.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"
#include "support/ArtLibrary.hpp"

namespace {

// The art files of the screens a player meets so far.
bool ownedByBuiltScreens(const std::string& origin) {
  static const std::set<std::string> files = {"buttonskins.json", "closing.json", "hud.json",     "intro.json",
                                              "mainmenu.json",    "menu2.json",   "menus.json",   "shell.json",
                                              "slots.json",       "title.json",   "inday.json",   "dining.json",
                                              "serving.json",     "kitchen.json", "sauce.json",   "build.json",
                                              "counter.json",     "orderscreen.json", "customers.json"};
  for (const auto& f : files)
    if (origin.find(f) != std::string::npos) return true;
  return false;
}

struct PlayerLooks : ::testing::Test {
  rt::HeadlessHost host;
  const assets::AssetLibrary& library = testing_support::gameArt().library;
  assets::LibraryScope scope{library, testing_support::gameArt().sounds};
};

TEST_F(PlayerLooks, NoCaptionOnlyNamesTheArt) {
  for (const std::string& name : library.names()) {
    const assets::SymbolDef& d = library.def(name);
    if (!d.look || !ownedByBuiltScreens(d.origin)) continue;
    const std::string shortName = name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
    const std::string caption = d.look->caption.value_or(std::string());
    if (caption.empty()) continue;
    SCOPED_TRACE(name);
    EXPECT_NE(caption, shortName);
    EXPECT_EQ(caption.find('_'), std::string::npos) << caption;
    // A frame counter tells a player nothing.
    EXPECT_TRUE(d.totalFrames == 1 || !d.look->showFrame);
  }
}

// Every text the art itself carries fits its field, on each frame of a short
// clip: one line across, several down.
TEST_F(PlayerLooks, TextsFitTheirBoxes) {
  int checked = 0;
  for (const std::string& name : library.names()) {
    const assets::SymbolDef& d = library.def(name);
    if (d.kind != assets::Kind::MovieClip || !ownedByBuiltScreens(d.origin)) continue;
    auto clip = library.newMovieClip(name);
    const int frames = d.totalFrames <= 30 ? d.totalFrames : 1;
    for (int frame = 1; frame <= frames; ++frame) {
      clip->gotoAndStop(frame);
      for (int i = 0; i < clip->numChildren(); ++i) {
        auto field = clip->getChildAt(i).tryAs<rt::TextField>();
        if (!field || field->text().empty()) continue;
        SCOPED_TRACE(name + "." + field->name() + ": " + field->text());
        if (field->multiline())
          EXPECT_LE(field->textHeight() + 4, field->height());
        else
          EXPECT_LE(field->textWidth() + 4, field->width());
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 40);
}

TEST_F(PlayerLooks, TheTitlesSubtitleStandsBelowTheStars) {
  auto title = library.newMovieClip("tabletSplashScreenMC");
  const rt::Rectangle stars = title->child("stars")->getBounds(title.get());
  auto subtitle = title->tf("subtitle_txt");
  EXPECT_GE(subtitle->y(), stars.y + stars.height);
}

// The order ticket hangs full size at the right of a 4:3 screen, over every
// station: no control of a station (a button, a bin, the sauce dial, a meter)
// may lie under it, or a player can only reach it by moving the ticket away.
TEST_F(PlayerLooks, NoStationControlLiesUnderTheHangingTicket) {
  constexpr double hangerX = 558, hangerY = 58;  // where it hangs, full size, 640 wide
  auto ticket = library.newMovieClip("ticketMC");
  const rt::Rectangle art = ticket->getBounds(ticket.get());
  const rt::Rectangle hanger{hangerX + art.x, hangerY + art.y, art.width, art.height};
  const std::vector<std::string> meters = {"sauce_meter", "num_txt", "spin_meter", "tumble_meter_1", "tumble_meter_2"};
  int checked = 0;
  for (const char* station : {"grillScreenMC", "sauceScreenMC", "buildScreenMC"}) {
    auto clip = library.newMovieClip(station);
    for (int i = 0; i < clip->numChildren(); ++i) {
      const auto& child = *clip->getChildAt(i);
      const std::string& name = child.name();
      const bool control = name.ends_with("_btn") || name.starts_with("bin_") ||
                           std::find(meters.begin(), meters.end(), name) != meters.end();
      if (!control) continue;
      SCOPED_TRACE(std::string(station) + "." + name);
      const rt::Rectangle box = child.getBounds(clip.get());
      EXPECT_FALSE(box.x < hanger.x + hanger.width && hanger.x < box.x + box.width && box.y < hanger.y + hanger.height &&
                   hanger.y < box.y + box.height)
          << box.x << "," << box.y << " " << box.width << "x" << box.height;
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
}

// The fry meter stands upright: its fill travels the whole column as the
// basket's cook time runs, and the done line sits inside that column.
TEST_F(PlayerLooks, TheFryMeterShowsTheWholeCookOnItsColumn) {
  auto meter = library.newMovieClip("crisporahd_gameassets_fla_fla::frymeter");
  const rt::Rectangle column = meter->child("masker")->getBounds(meter.get());
  const rt::Rectangle fill = meter->child("greenbar")->getBounds(meter.get());
  constexpr double travel = 58;  // how far the basket moves the fill from raw to burnt
  EXPECT_EQ(column.height, travel);
  EXPECT_GE(fill.height, travel);
  EXPECT_LE(fill.width, column.width);
  // Done is half the cook: the line is drawn across the column at its middle.
  const rt::Rectangle line = meter->child("whitebar")->getBounds(meter.get());
  EXPECT_LT(line.x, column.x);
  EXPECT_GT(line.x + line.width, column.x + column.width);
}

}  // namespace

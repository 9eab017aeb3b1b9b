// What the placeholder art of the screens built so far shows a player: no
// caption that only names the art, texts that fit their boxes, and a title
// whose subtitle stands clear of the stars.
#include <gtest/gtest.h>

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
                                              "serving.json"};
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

}  // namespace

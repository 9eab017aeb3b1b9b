// The layout check itself, on a small stage that shows each fault it looks for
// next to the same things laid out well.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LayoutCheck.hpp"
#include "assets/AssetLibrary.hpp"
#include "assets/PrintedText.hpp"
#include "dinerGame/data/GameData.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"
#include "support/ArtLibrary.hpp"
#include "support/ShopperSlot.hpp"

namespace {

struct Stage {
  rt::HeadlessHost host{[] {
    rt::RuntimeOptions o;
    o.headless = true;
    o.stageWidth = 400;
    o.stageHeight = 300;
    return o;
  }()};
  // One screen's art: what covers a control inside it is a fault, not another screen over it.
  rt::Ref<rt::Sprite> screen = [this] {
    auto clip = rt::make<rt::Sprite>();
    clip->setSymbolName("testScreenMC");
    host.stage().addChild(clip);
    return clip;
  }();

  static rt::Ref<rt::TextField> newText(const std::string& words, double w, double h) {
    auto field = rt::make<rt::TextField>();
    rt::TextFormat format;
    format.size = 16;
    field->setDefaultTextFormat(format);
    field->setWidth(w);
    field->setHeight(h);
    field->setText(words);
    return field;
  }
  static rt::Ref<rt::Sprite> newBox(rt::Rectangle bounds, const std::string& caption = "") {
    auto sprite = rt::make<rt::Sprite>();
    rt::PlaceholderLook look;
    look.bounds = bounds;
    look.fill = 0xFF808080;
    look.caption = caption;
    look.showFrame = false;
    sprite->setPlaceholderLook(look);
    return sprite;
  }
  rt::TextField& text(const std::string& name, const std::string& words, double x, double y, double w, double h,
                      rt::Sprite* in = nullptr) {
    auto field = newText(words, w, h);
    field->setName(name);
    field->setX(x);
    field->setY(y);
    (in ? in : screen.get())->addChild(field);
    return *field;
  }
  rt::Sprite& box(const std::string& name, rt::Rectangle bounds, const std::string& caption = "",
                  bool pressable = false, rt::Sprite* in = nullptr) {
    auto sprite = newBox(bounds, caption);
    sprite->setName(name);
    if (pressable) sprite->addEventListener(rt::MouseEvent::MOUSE_DOWN, [](rt::Event&) {});
    (in ? in : screen.get())->addChild(sprite);
    return *sprite;
  }
  // A holder with no art of its own.
  rt::Sprite& holder(const std::string& name) {
    auto sprite = rt::make<rt::Sprite>();
    sprite->setName(name);
    screen->addChild(sprite);
    return *sprite;
  }
  // Another screen laid over this one, as the menu-screen library lays its bars over a panel's content.
  rt::Sprite& otherScreen() {
    auto clip = rt::make<rt::Sprite>();
    clip->setSymbolName("barScreenMC");
    host.stage().addChild(clip);
    return *clip;
  }
  std::vector<std::string> faults(const std::vector<layout_test::Cover>& covers = {},
                                  const std::vector<std::string>& typed = {}) {
    std::vector<std::string> out;
    for (const auto& f : layout_test::findLayoutFaults(host, covers, typed)) out.push_back(f.text);
    return out;
  }
};

bool has(const std::vector<std::string>& faults, const std::string& part) {
  return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(part) != std::string::npos; });
}

// The faults are the one finding `fault` begins, or none when it is null.
void expectOnly(const std::vector<std::string>& faults, const char* fault, const std::string& what) {
  if (!fault) {
    EXPECT_TRUE(faults.empty()) << what << ": " << testing::PrintToString(faults);
    return;
  }
  EXPECT_TRUE(has(faults, fault)) << what << ": " << testing::PrintToString(faults);
  EXPECT_EQ(faults.size(), 1u) << what << ": " << testing::PrintToString(faults);
}

TEST(LayoutCheck, FindsEachKindOfFault) {
  Stage s;
  s.text("cramped", "A sentence far too long for its box", 10, 10, 80, 24);
  s.text("first", "Left words", 10, 60, 150, 24);
  s.text("second", "Right words", 60, 64, 150, 24);
  s.box("button", {0, 0, 60, 30}, "", true).setX(300);
  s.box("cover", {0, 0, 80, 50}).setX(290);
  s.box("debug", {0, 200, 120, 40}, "wing_bin f1/55");
  s.box("bin", {0, 250, 80, 40}, "curlyfry");
  s.text("lid", "spicygarlic", 200, 100, 150, 24);
  s.box("bottle", {0, 0, 48, 90}, "spicy garlic").setX(150);
  const auto faults = s.faults();
  EXPECT_TRUE(has(faults, "clipped-text (testScreenMC).cramped")) << testing::PrintToString(faults);
  EXPECT_TRUE(has(faults, "overlapping-text (testScreenMC).first \"Left words\" and (testScreenMC).second")) << testing::PrintToString(faults);
  EXPECT_TRUE(has(faults, "covered-control (testScreenMC).button at [300,0 60x30] is under (testScreenMC).cover"))
      << testing::PrintToString(faults);
  EXPECT_TRUE(has(faults, "symbol-caption (testScreenMC).debug")) << testing::PrintToString(faults);
  EXPECT_TRUE(has(faults, "frame-counter (testScreenMC).debug")) << testing::PrintToString(faults);
  EXPECT_TRUE(has(faults, "food-tag (testScreenMC).bin caption \"curlyfry\" is the tag of \"Curly Fries\""))
      << testing::PrintToString(faults);
  EXPECT_TRUE(has(faults, "food-tag (testScreenMC).lid \"spicygarlic\" is the tag of \"Spicy Garlic Sauce\""))
      << testing::PrintToString(faults);
  EXPECT_TRUE(has(faults, "cut-caption (testScreenMC).bottle caption \"spicy garlic\"")) << testing::PrintToString(faults);
}

TEST(LayoutCheck, PassesTheSameThingsLaidOutWell) {
  Stage s;
  s.text("roomy", "A sentence with room", 10, 10, 300, 30);
  s.text("first", "Left words", 10, 60, 150, 24);
  s.text("second", "Right words", 10, 90, 150, 24);
  // The button drawn over the box beside it.
  s.box("cover", {0, 0, 80, 50}).setX(290);
  s.box("button", {0, 0, 60, 30}, "", true).setX(300);
  s.box("bin", {0, 200, 120, 40}, "BBQ sauce");
  // Food words as a player reads them, a tag that is itself a word of its name, and a name set on two lines.
  s.box("sides", {0, 250, 80, 40}, "curly fries");
  s.text("meat", "STRIPS", 10, 150, 150, 24);
  auto& bottle = s.box("bottle", {0, 0, 48, 90}, "spicy\ngarlic");
  bottle.setX(150), bottle.setY(120);
  // A turned look's centred caption, a word too wide for its middle taking its whole width.
  auto& cup = s.box("cup", {0, 0, 60, 48}, "awesome\nsauce");
  cup.setRotation(90), cup.setX(250), cup.setY(120);
  // A panel drawn over a text hides it: what is under it is not on the screen.
  s.text("hidden", "Under the panel", 200, 210, 150, 24);
  s.box("panel", {190, 200, 180, 50});
  const auto faults = s.faults();
  EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

// A control wholly hidden under a panel waits there out of sight when the
// panel is one the player works in meanwhile (it holds controls of its own: a
// dialog, a pop-up, a drawer), when a lid shuts its whole small panel (a bought
// item under its stamp), or when the control's own panel is put away whole
// behind a bar. Hidden alone under bare art, or with the rest of its panel
// showing, it is lost.
TEST(LayoutCheck, AControlHiddenUnderAPanelWaitsOnlyUnderAWorkingPanelOrWithItsOwnPanelPutAway) {
  struct Case {
    const char* scene;
    const char* fault;  // the finding, or null
  };
  const Case cases[] = {
      {"dialog", nullptr},
      {"bare art", "covered-control (testScreenMC).play at [300,20 60x30] is under (testScreenMC).dialog"},
      {"panel behind the bar", nullptr},
      {"half of a panel behind the bar",
       "covered-control (testScreenMC).tray.remove at [10,260 60x30] is under (testScreenMC).bar"},
      {"item under a lid", nullptr},
      {"item with a band over its button", "covered-control (testScreenMC).item.buy at [100,160 60x30] is under "
                                           "(testScreenMC).item.band"},
  };
  for (const auto& c : cases) {
    Stage s;
    const std::string scene = c.scene;
    if (scene == "dialog" || scene == "bare art") {
      s.box("logo", {20, 160, 200, 60});
      auto& play = s.box("play", {0, 0, 60, 30}, "PLAY", true);
      play.setX(300), play.setY(20);
      auto& dialog = s.box("dialog", {250, 0, 150, 120});
      if (scene == "dialog") s.box("back", {270, 80, 60, 30}, "BACK", true, &dialog);
    } else if (scene == "item under a lid" || scene == "item with a band over its button") {
      // A shop item: the whole panel shut under its stamp, or a band laid over its button alone.
      auto& item = s.holder("item");
      item.setSymbolName("shopItemMC");
      s.box("card", {90, 100, 160, 100}, "ITEM", false, &item);
      s.box("buy", {100, 160, 60, 30}, "BUY", true, &item);
      if (scene == "item under a lid")
        s.box("lid", {90, 100, 160, 100}, "PURCHASED", false, &item);
      else
        s.box("band", {90, 155, 160, 40}, "", false, &item);
    } else {
      auto& tray = s.holder("tray");
      s.box("remove", {10, 260, 60, 30}, "REMOVE", true, &tray);
      if (scene != "panel behind the bar") s.box("keep", {10, 200, 60, 30}, "KEEP", true, &tray);
      s.box("bar", {0, 250, 400, 50});
    }
    expectOnly(s.faults(), c.fault, c.scene);
  }
}

// Tickets parked along the top and a hint: whatever they overlap is a fault,
// though the pointer still reaches the button beside a ticket.
TEST(LayoutCheck, WhatLiesAcrossTheScreenCoversNoControlAndNoText) {
  for (const bool laidOutWell : {false, true}) {
    Stage s;
    const double y = laidOutWell ? 80 : 20;  // under the tickets, or below them
    auto& stop = s.box("stop", {0, 0, 60, 30}, "STOP", true);
    stop.setX(100), stop.setY(y);
    s.text("count", "12", 200, y, 40, 24);
    // Two tickets that overlap each other, both pressable, and a hint off to the side.
    auto& left = s.box("ticketA", {0, 0, 120, 40}, "", true);
    left.setX(80);
    auto& right = s.box("ticketB", {0, 0, 120, 40}, "", true);
    right.setX(150);
    auto& hint = s.box("hint", {0, 0, 100, 40}, "Good!");
    hint.setX(laidOutWell ? 280 : 110), hint.setY(laidOutWell ? 200 : 40);
    hint.setMouseEnabled(false);
    const auto faults = s.faults({{"rail ticket", &left}, {"rail ticket", &right}, {"hint", &hint}});
    if (laidOutWell) {
      EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
      continue;
    }
    EXPECT_TRUE(has(faults, "under-rail-ticket control (testScreenMC).stop at [100,20 60x30] meets the rail ticket "
                            "(testScreenMC).ticketA"))
        << testing::PrintToString(faults);
    EXPECT_TRUE(has(faults, "under-rail-ticket text (testScreenMC).count \"12\"")) << testing::PrintToString(faults);
    EXPECT_TRUE(has(faults, "under-hint control (testScreenMC).stop")) << testing::PrintToString(faults);
    EXPECT_FALSE(has(faults, "control (testScreenMC).ticket")) << testing::PrintToString(faults);
  }
}

// Every caption and text of the game's art, as "<symbol>[.<child>] \"<words>\"" and the words.
std::vector<std::pair<std::string, std::string>> artWords() {
  const assets::AssetLibrary& library = testing_support::gameArt().library;
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& name : library.names()) {
    const assets::SymbolDef& def = library.def(name);
    if (def.look && def.look->caption)
      out.emplace_back(name + " caption \"" + *def.look->caption + "\"", *def.look->caption);
    for (const auto& child : def.children)
      if (child.text) out.emplace_back(name + "." + child.name + " \"" + child.text->text + "\"", child.text->text);
  }
  return out;
}

// Nowhere in the game's art, on a screen a walk reaches or not, does a food's
// tag stand for its name: the bins, bottles, cups and bowl lids read as a player reads them.
TEST(LayoutCheck, TheArtNamesNoFoodByItsTag) {
  std::vector<std::string> tags;
  for (const auto& [where, words] : artWords())
    if (layout_test::foodTagTitle(words)) tags.push_back(where);
  EXPECT_TRUE(tags.empty()) << testing::PrintToString(tags);
}

// Nor does any of it name a food by the first part of its name, or break a
// word over two lines: the order ticket's dips, drawn once and kept as a
// picture, are read here where no walk can read them.
TEST(LayoutCheck, TheArtNamesNoFoodInPartAndBreaksNoWord) {
  std::vector<std::string> faults;
  for (const auto& [where, words] : artWords()) {
    if (const auto title = layout_test::cutFoodName(words)) faults.push_back(where + " cuts " + *title);
    if (layout_test::hasSplitWord(words)) faults.push_back(where + " breaks a word");
  }
  EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

// A symbol of the game's art laid out alone at each of its frames, in the
// middle of the stage: its words at every frame hold whole.
void expectArtWordsWhole(const std::string& name) {
  const assets::AssetLibrary& library = testing_support::gameArt().library;
  for (int frame = 1; frame <= library.def(name).totalFrames; ++frame) {
    Stage s;
    auto art = library.newMovieClip(name);
    art->gotoAndStop(frame);
    const rt::Rectangle own = art->getBounds(art.get());
    art->setX(200 - own.x - own.width / 2), art->setY(150 - own.y - own.height / 2);
    s.screen->addChild(art);
    const auto faults = s.faults();
    EXPECT_TRUE(faults.empty()) << name << " at frame " << frame << ": " << testing::PrintToString(faults);
  }
}

// The order ticket's panels, kept only as a picture once the ticket is drawn
// (no walk reads their words): each laid out at every frame, as the take-order
// screen reveals it, holds its words whole.
TEST(LayoutCheck, TheTicketPanelsHoldTheirWordsWhole) {
  for (const char* name : {"ticket_panel_wings", "ticket_panel_side", "ticket_panel_dip", "counter_ticket_sauce"})
    expectArtWordsWhole(name);
}

// The words a symbol's art writes on it, its caption's or else its texts', each
// line break a blank.
std::string wordsOnArt(const std::string& name) {
  const assets::SymbolDef& def = testing_support::gameArt().library.def(name);
  std::string words = def.look && def.look->caption ? *def.look->caption : "";
  for (const auto& child : def.children)
    if (words.empty() && child.text) words = child.text->text;
  std::replace(words.begin(), words.end(), '\n', ' ');
  return words;
}

// Every piece and poster the lobby's catalogue sells names itself whole on its
// art, by its title (a window shows the sky instead): placed, a floor piece is
// drawn once into a picture, and the dining room shows the whole lobby as one,
// where no walk reads the words. So does every kind of target of the shooting
// game, in each of its looks.
TEST(LayoutCheck, TheLobbysPiecesAndTheShootingTargetsNameThemselvesWhole) {
  dinerGame::data::GameData data(nullptr);
  std::vector<std::string> names = testing_support::lobbyPiecesAndPosters(data);
  for (const std::string& tag : names)
    EXPECT_EQ(wordsOnArt(tag), testing_support::namesNothing(tag) ? "" : data.getFurniFromTag(tag)->title) << tag;
  for (const char* kind : {"habandito", "guacamonster", "pinto", "chilifeather"})
    names.push_back(std::string("minigame_hotshot_") + kind);
  for (const auto& name : names) expectArtWordsWhole(name);
}

}  // namespace

// Words a player cannot read: a food's name cut after its first word (or a
// word of it broken over two lines), a word broken over two lines with a
// hyphen, and a lone letter that is not the face of a key.
TEST(LayoutCheck, FindsCutFoodNamesSplitWordsAndLoneLetters) {
  struct Case {
    const char* words;
    bool onAKey;      // the only words on a control of their own
    const char* fault;  // the finding's start, or "" for none
  };
  const Case cases[] = {
      {"KUNG", false, "cut-name"},
      {"blue", false, "cut-name"},
      {"Spicy", false, "cut-name"},
      {"AWE-\nSOME", false, "cut-name"},
      {"parme-\nsan", false, "split-word"},
      {"awe-\nsome\nsauce", false, "split-word"},
      {"SCORCHBERRYSCORCHBERRY", false, "split-word"},  // wrapped by the field inside the word
      {"KUNG\nPAO", false, ""},
      {"RANCH", false, ""},
      {"curly fries", false, ""},
      {"AWESOME\nSAUCE", false, ""},
      {"T-BONE", false, ""},
      {"wraps between words", false, ""},
      {"W", false, "one-letter"},
      {"g", false, "one-letter"},
      {"q", true, ""},
      {"\u2715", false, ""},
      {"12", false, ""},
  };
  for (const auto& c : cases) {
    Stage s;
    if (c.onAKey) s.box("key", {0, 0, 40, 40}, "", true).setX(100);
    else s.text("title", "A card's title", 200, 100, 150, 24);
    s.text("mark", c.words, 104, 4, 120, 60).setWordWrap(true);
    const auto faults = s.faults();
    const bool found = has(faults, std::string(c.fault) + " (testScreenMC).mark");
    if (*c.fault) EXPECT_TRUE(found) << c.words << ": " << testing::PrintToString(faults);
    else EXPECT_TRUE(faults.empty()) << c.words << ": " << testing::PrintToString(faults);
  }
}

// A name the player typed with no blank may go on over two lines of its box,
// in the field it is typed into and wherever the game shows it: those are not
// the art's words. It must still fit its box, and the art's words still may not
// break inside a word.
TEST(LayoutCheck, ATypedNameMayGoOnOverTwoLines) {
  const std::string name = "WWWWWWWWWWWWWWWW";
  struct Case {
    const char* what;
    bool input;        // a field typed into
    bool told;         // the check is told the name was typed
    double height;     // of the box
    const char* fault;  // the finding's start, or null
  };
  const Case cases[] = {
      {"typed into its field", true, false, 60, nullptr},
      {"shown, as typed", false, true, 60, nullptr},
      {"shown, not known as typed", false, false, 60, "split-word (testScreenMC).name"},
      {"typed, in a box one line high", true, false, 22, "clipped-text (testScreenMC).name"},
  };
  for (const auto& c : cases) {
    Stage s;
    auto& field = s.text("name", name, 10, 10, 120, c.height);
    field.setWordWrap(true);
    field.setMultiline(true);
    if (c.input) field.setType("input");
    const auto faults = s.faults({}, c.told ? std::vector<std::string>{name} : std::vector<std::string>{});
    expectOnly(faults, c.fault, c.what);
  }
}

// A box of words that takes no presses (a hint) drawn over a corner of a
// button bites a piece out of it, though the pointer reaches the rest. A pop-up
// with buttons of its own, or a piece the player holds, may lie over it.
TEST(LayoutCheck, FindsABoxOfWordsOverPartOfAButton) {
  struct Case {
    const char* over;   // what is drawn over the button's corner
    const char* fault;  // the finding, or null
  };
  const Case cases[] = {
      {"hint",
       "part-covered-control (testScreenMC).skip at [100,100 80x40] lies partly under (testScreenMC).over at "
       "[170,100 10x10]"},
      {"hint beside it", nullptr},
      {"pop-up", nullptr},
      {"held piece", nullptr},
  };
  for (const auto& c : cases) {
    Stage s;
    auto& skip = s.box("skip", {0, 0, 80, 40}, "SKIP", true);
    skip.setX(100), skip.setY(100);
    const std::string over = c.over;
    auto& box = s.box("over", {0, 0, 120, 50}, "", over == "held piece");
    box.setX(over == "hint beside it" ? 190 : 170), box.setY(60);
    s.text("words", "One ticket", 2, 2, 116, 24, &box);
    if (over == "pop-up") s.box("ok", {60, 26, 50, 20}, "OK", true, &box);
    expectOnly(s.faults(), c.fault, c.over);
  }
}

// A box drawn over part of a text bites a piece out of the words. A pop-up
// with controls of its own laid over the text's panel (a keyboard, a palette,
// a dropdown list) is worked in and closed, and a piece put down on its spot
// covers the label the spot's art marks it with: both lie there by design. A
// panel beside a text of its own panel, a notice that is itself one control, a
// button of another screen's bar, or the spot's own art over its label do not.
// A box that leaves only a sliver of the words showing hides them.
TEST(LayoutCheck, FindsATextPartlyUnderABoxDrawnAfterIt) {
  struct Case {
    const char* over;   // what is drawn over the end of the words
    const char* text;   // the text found partly covered, or null
    const char* under;  // what covers it
  };
  const Case cases[] = {
      {"bare art", "(testScreenMC).panel.words", "(testScreenMC).over"},
      {"bare art beside it", nullptr, nullptr},
      {"bare art over all but a sliver of it", nullptr, nullptr},
      {"pop-up with a button of its own", nullptr, nullptr},
      {"panel with a button beside a text of its own panel", "(testScreenMC).panel.words", "(testScreenMC).panel.over"},
      {"notice that is one control", "(testScreenMC).panel.words", "(barScreenMC).over"},
      {"button of another screen's bar", "(testScreenMC).panel.words", "(hudMC).over"},
      {"piece put down on its spot", nullptr, nullptr},
      {"the spot's own art", "(testScreenMC).spot.words", "(testScreenMC).spot.over"},
  };
  for (const auto& c : cases) {
    Stage s;
    const std::string over = c.over;
    const rt::Rectangle place{170, 90, 120, 50};
    if (over == "piece put down on its spot" || over == "the spot's own art") {
      // A holder as the game's art builds one: its timeline places the label, and the box too when it is art.
      auto def = std::make_shared<rt::TimelineDef>();
      rt::TimelineChildDef label;
      label.name = "words";
      label.matrix = rt::Matrix(1, 0, 0, 1, 104, 104);
      label.create = [] { return rt::Ref<rt::DisplayObject>(Stage::newText("One ticket", 150, 24)); };
      def->children.push_back(label);
      if (over == "the spot's own art") {
        rt::TimelineChildDef tray;
        tray.name = "over";
        tray.create = [&] { return rt::Ref<rt::DisplayObject>(Stage::newBox(place)); };
        def->children.push_back(tray);
      }
      auto spot = rt::make<rt::MovieClip>();
      spot->setName("spot");
      spot->attachTimeline(def);
      s.screen->addChild(spot);
      if (over == "piece put down on its spot") spot->addChild(Stage::newBox(place));
    } else {
      auto& panel = s.holder("panel");
      s.text("words", "One ticket", 104, 104, 150, 24, &panel);
      rt::Sprite* in = nullptr;
      if (over == "panel with a button beside a text of its own panel") in = &panel;
      if (over == "notice that is one control") in = &s.otherScreen();
      if (over == "button of another screen's bar") {
        // The code's layer of screens over this one, holding a bar of buttons (the day's HUD).
        auto layer = rt::make<rt::Sprite>();
        auto bar = rt::make<rt::Sprite>();
        bar->setSymbolName("hudMC");
        layer->addChild(bar);
        s.host.stage().addChild(layer);
        s.box("order", {300, 200, 60, 30}, "ORDER", true, bar.get());
        in = bar.get();
      }
      const bool pressed = over == "notice that is one control" || over == "button of another screen's bar";
      rt::Rectangle where = place;
      if (over == "bare art beside it") where = {200, 90, 120, 50};
      if (over == "bare art over all but a sliver of it") where = {100, 90, 200, 31};  // the ink ends at 122
      auto& box = s.box("over", where, "", pressed, in);
      if (over == "pop-up with a button of its own" || over == "panel with a button beside a text of its own panel") {
        box.setSymbolName("panelMC");
        s.box("ok", {240, 110, 40, 20}, "OK", true, &box);
      }
    }
    const auto faults = s.faults();
    if (!c.text) {
      EXPECT_TRUE(faults.empty()) << c.over << ": " << testing::PrintToString(faults);
      continue;
    }
    // The words' ink is the font's; the piece bitten out starts where the box does.
    expectOnly(faults, (std::string("covered-text ") + c.text + " \"One ticket\" at [").c_str(), c.over);
    EXPECT_TRUE(has(faults, std::string(" lies partly under ") + c.under + " at [170,")) << c.over << ": "
                                                                                          << testing::PrintToString(faults);
  }
}

// Words wholly inside an oval drawn after them are not on the screen (a piece's
// printed name under its sauce's coat), while words the oval leaves partly
// showing are read as before; and words printed to show only upright, on a
// piece turned at an angle, are not drawn at all. Each case lays a box over the
// words' end, which a player would see biting into words that show.
TEST(LayoutCheck, AnOvalHidesWhatLiesWhollyInsideItAndTurnedUprightPrintIsNotRead) {
  struct Case {
    const char* what;
    rt::Rectangle oval;  // none when empty
    bool printed;        // the words are printed to show only upright
    double turn;         // degrees the words' holder is turned
    bool covered;        // the words are found partly covered
  };
  const Case cases[] = {
      {"no oval", {}, false, 0, true},
      {"an oval holding the words", {60, 60, 240, 110}, false, 0, false},
      {"an oval over their start only", {90, 98, 70, 36}, false, 0, true},
      {"printed upright, standing", {}, true, 0, true},
      {"printed upright, turned", {}, true, 30, false},
      {"plain words turned", {}, false, 30, true},
  };
  for (const auto& c : cases) {
    Stage s;
    auto& panel = s.holder("panel");
    rt::Ref<rt::TextField> words;
    if (c.printed)
      words = rt::make<assets::PrintedText>(std::nullopt, true);
    else
      words = rt::make<rt::TextField>();
    rt::TextFormat format;
    format.size = 16;
    words->setDefaultTextFormat(format);
    words->setWidth(150);
    words->setHeight(24);
    words->setText("One ticket");
    words->setName("words");
    words->setX(104);
    words->setY(104);
    words->setRotation(c.turn);
    panel.addChild(words);
    s.box("over", {170, 90, 120, 50});
    if (!c.oval.isEmpty()) {
      auto& coat = s.box("coat", c.oval);
      auto look = *coat.placeholderLook();
      look.shape = "ellipse";
      coat.setPlaceholderLook(look);
    }
    const auto faults = s.faults();
    if (c.covered)
      expectOnly(faults, "covered-text (testScreenMC).panel.words \"One ticket\"", c.what);
    else
      expectOnly(faults, nullptr, c.what);
  }
}

// A card of words running under another screen's bar (one along the window's
// edge from end to end) has its frame cut there. Above the bar, under a bar of
// its own screen's art, or under a notice that spans no edge, it is whole or
// laid so on purpose; a box with no words under the bar is backdrop.
TEST(LayoutCheck, FindsAPanelOfWordsRunningUnderAnotherScreensBar) {
  struct Case {
    const char* scene;
    const char* fault;  // the finding, or null
  };
  const Case cases[] = {
      {"card under the bar",
       "cut-panel (testScreenMC).card at [20,150 200x130]: its bottom edge lies under "
       "(barScreenMC).bar at [0,250 400x50]"},
      {"card above the bar", nullptr},
      {"card under its own screen's bar", nullptr},
      {"card under a notice", nullptr},
      {"backdrop under the bar", nullptr},
  };
  for (const auto& c : cases) {
    Stage s;
    const std::string scene = c.scene;
    auto& card = s.box("card", {20, 150, 200, scene == "card above the bar" ? 90.0 : 130.0});
    if (scene != "backdrop under the bar") s.text("rank", "RANK", 30, 160, 100, 24, &card);
    if (scene == "card under its own screen's bar")
      s.box("bar", {0, 250, 400, 50});
    else if (scene == "card under a notice")
      s.box("notice", {60, 250, 200, 50}, "", false, &s.otherScreen());
    else
      s.box("bar", {0, 250, 400, 50}, "", false, &s.otherScreen());
    expectOnly(s.faults(), c.fault, c.scene);
  }
}

// Art the window's edge cuts to a thin strip (an emptied bowl dropped nearly
// out of the window) shows as a stray line. Art gone past the edge, art that
// shows well inside, a thin line along the edge, or a strip under a bar drawn
// over it is not one.
TEST(LayoutCheck, FindsArtCutToAStripAtTheWindowEdge) {
  struct Case {
    const char* scene;
    double x, y, w, h;  // the bowl's box
    bool barOver;       // a bar drawn over the window's bottom edge after it
    const char* fault;  // the finding, or null
  };
  const Case cases[] = {
      {"bowl nearly out at the bottom", 50, 297, 110, 72, false,
       "sliver (testScreenMC).bowl at [50,297 110x72] shows only [50,297 110x3] inside the window"},
      {"cup nearly out at the right", 397, 100, 60, 48, false,
       "sliver (testScreenMC).bowl at [397,100 60x48] shows only [397,100 3x48] inside the window"},
      {"bowl gone past the edge", 50, 301, 110, 72, false, nullptr},
      {"bowl half out", 50, 264, 110, 72, false, nullptr},
      {"line along the edge", 0, 297, 400, 4, false, nullptr},
      {"strip under a bar", 50, 297, 110, 72, true, nullptr},
  };
  for (const auto& c : cases) {
    Stage s;
    auto& bowl = s.box("bowl", {0, 0, c.w, c.h});
    bowl.setX(c.x), bowl.setY(c.y);
    if (c.barOver) s.box("bar", {0, 280, 400, 20});
    expectOnly(s.faults(), c.fault, c.scene);
  }
}

/*
 * Runs assets::AssetLibrary on small symbol sets written as JSON text. A DataLoader parses the
 * text, the library takes over the resulting data together with a registry of symbol classes, and
 * its new... calls turn symbols into display objects that the tests inspect. Several tests share
 * kFixture through fixtureLibrary(); those for printed words and masks bring their own JSON and
 * count pixels in a drawn picture. Where a log line is expected, a LogCapture is created before
 * the step that should cause it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "assets/AssetLibrary.hpp"
#include "assets/Check.hpp"
#include "assets/Look.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/SimpleButton.hpp"
#include "rt/text/TextField.hpp"

namespace {

// Frames count from 1. A child's "frames" is a span such as [3, 4] or a single frame such as 6,
// and a child without it is there on every frame. Some entries are wrong on purpose: "missing_art"
// is not defined, and loop_a and loop_b contain each other. Tests rely on the exact names, spans
// and sizes, so a change here can break several of them.
const char* kFixture = R"({ "symbols": {
  "pkg::walker_12": { "frames": 6, "labels": { "idle": 1, "walk": 3 }, "bounds": [-10, -20, 20, 40],
    "children": [
      { "name": "body", "symbol": "part", "x": 5, "y": 6, "alpha": 0.5 },
      { "name": "legs", "symbol": "part", "frames": [3, 4], "visible": false },
      { "name": "holder", "symbol": "@empty", "depth": 9 },
      { "name": "say_txt", "text": { "w": 50, "h": 16, "size": 14, "color": "#ff0000", "text": "hi" }, "mouseEnabled": false },
      { "name": "hit", "symbol": "@shape", "bounds": [0, 0, 4, 4], "frames": 6 },
      { "name": "digits", "symbol": "sheet" },
      { "name": "go_btn", "symbol": "btn" },
      { "name": "ghost", "symbol": "missing_art", "frames": 5 } ] },
  "part": { "look": { "shape": "ellipse", "fill": "#112233", "caption": "P" } },
  "btn": { "kind": "button", "bounds": [0, 0, 30, 10] },
  "sheet": { "kind": "bitmap", "w": 4, "h": 2, "gen": { "type": "solid", "color": "#00ff00" } },
  "loop_a": { "children": [ { "name": "b", "symbol": "loop_b" } ] },
  "loop_b": { "children": [ { "name": "a", "symbol": "loop_a" } ] },
  "scripted": { "frames": 3 } } })";

// Collects the text of log lines of every level for as long as it lives. The sink keeps a pointer
// to this object, so the destructor has to remove it, or later log calls would write to a dead
// vector.
class LogCapture {
 public:
  LogCapture() : id_(rt::log::addSink([this](rt::log::Level, std::string_view m) { lines.emplace_back(m); })) {}
  ~LogCapture() { rt::log::removeSink(id_); }
  bool has(std::string_view part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.find(part) != std::string::npos; });
  }
  std::vector<std::string> lines;

 private:
  // Declared after lines, so the vector already exists when the sink that fills it is registered.
  int id_;
};

// Each call parses the fixture afresh, so no test sees another's changes. The check is an EXPECT
// because gtest's ASSERT macros return without a value and cannot be used in a function that
// returns one.
assets::AssetLibrary fixtureLibrary(assets::SymbolClassRegistry classes = {}) {
  assets::DataLoader loader;
  loader.addText(kFixture, "fixture.json");
  auto data = loader.finish();
  EXPECT_TRUE(data.errors.empty());
  return assets::AssetLibrary(std::move(data), std::move(classes));
}

TEST(LibraryClips, CarryTheirTimelineLookAndChildren) {
  auto lib = fixtureLibrary();
  LogCapture log;
  auto clip = lib.newMovieClip("pkg::walker_12");
  EXPECT_EQ(clip->symbolName(), "pkg::walker_12");
  EXPECT_EQ(clip->totalFrames(), 6);
  ASSERT_TRUE(clip->placeholderLook().has_value());
  const auto& look = *clip->placeholderLook();
  EXPECT_EQ(look.caption, "") << "no caption unless the art gives one";
  // The symbol gives no fill, so the colour is derived from its name and made opaque by setting
  // the top byte.
  EXPECT_EQ(look.fill, 0xFF000000u | assets::colourForName("pkg::walker_12"));
  EXPECT_EQ(look.bounds, (rt::Rectangle{-10, -20, 20, 40}));

  // Frame 1: the children whose span holds it, in depth order (the holder's depth 9 puts it on top).
  std::vector<std::string> names;
  // Of the eight children, legs, hit and ghost have spans that begin after frame 1, which leaves
  // five.
  for (int i = 0; i < clip->numChildren(); ++i) names.push_back(clip->getChildAt(i)->name());
  EXPECT_EQ(names, (std::vector<std::string>{"body", "say_txt", "digits", "go_btn", "holder"}));

  auto body = clip->getChildByName("body").as<rt::MovieClip>();
  EXPECT_EQ(body->symbolName(), "part");
  EXPECT_EQ(body->x(), 5);
  EXPECT_EQ(body->y(), 6);
  EXPECT_EQ(body->alpha(), 0.5);
  EXPECT_EQ(body->placeholderLook()->shape, "ellipse");
  EXPECT_EQ(body->placeholderLook()->fill, 0xFF112233u);
  EXPECT_EQ(body->placeholderLook()->caption, "P");

  auto holder = clip->getChildByName("holder").as<rt::MovieClip>();
  EXPECT_EQ(holder->numChildren(), 0);
  EXPECT_FALSE(holder->placeholderLook().has_value()) << "a holder shows nothing of its own";

  auto text = clip->getChildByName("say_txt").as<rt::TextField>();
  EXPECT_EQ(text->text(), "hi");
  EXPECT_EQ(text->width(), 50);
  // Text colours carry no alpha byte, unlike the look's fill above, which has 0xFF on top.
  EXPECT_EQ(text->defaultTextFormat().color, std::optional<uint32_t>(0xff0000));
  EXPECT_EQ(text->defaultTextFormat().size, std::optional<double>(14));
  EXPECT_FALSE(text->mouseEnabled());

  auto digits = clip->getChildByName("digits").as<rt::Bitmap>();
  ASSERT_TRUE(digits->bitmapData());
  // (3, 1) is the last pixel of the 4 by 2 sheet, so the fill has to reach the far corner.
  EXPECT_EQ(digits->bitmapData()->getPixel32(3, 1), 0xFF00FF00u);
  auto button = clip->getChildByName("go_btn").as<rt::SimpleButton>();
  EXPECT_EQ(button->symbolName(), "btn");

  // Children come and go with their spans; one that stays keeps its instance.
  clip->gotoAndStop("walk");
  // The label "walk" is frame 3, where the span of the legs begins; frame 5, visited next, is the
  // first one past its end.
  auto legs = clip->getChildByName("legs");
  ASSERT_TRUE(legs);
  EXPECT_FALSE(legs->visible());
  EXPECT_EQ(clip->getChildByName("body").get(), body.get());
  clip->gotoAndStop(5);
  EXPECT_FALSE(clip->getChildByName("legs"));
  // Frame 5 is the only one that holds ghost, so an absent child here comes from its unknown
  // symbol and not from its span.
  EXPECT_FALSE(clip->getChildByName("ghost")) << "unknown art is left out";
  EXPECT_TRUE(log.has("missing_art")) << "and logged";
  clip->gotoAndStop(6);
  EXPECT_TRUE(clip->getChildByName("hit").tryAs<rt::Shape>());
  EXPECT_EQ(clip->getChildByName("body").get(), body.get());
}

class ScriptedClip : public rt::MovieClip {
 public:
  explicit ScriptedClip(const rt::MakeKey& key) : rt::MovieClip(key) {
    // addFrameScript counts frames from 0, while hasFrameScript and the labels count from 1: index
    // 1 is frame 2.
    addFrameScript(1, [this] { stop(); });
  }
};

TEST(LibraryClips, UseTheRegisteredSymbolClass) {
  assets::SymbolClassRegistry classes;
  classes.add<ScriptedClip>("scripted");
  auto lib = fixtureLibrary(std::move(classes));
  auto clip = lib.newMovieClip("scripted");
  ASSERT_TRUE(clip.tryAs<ScriptedClip>());
  EXPECT_EQ(clip->totalFrames(), 3) << "the class gets the symbol's timeline";
  EXPECT_TRUE(clip->hasFrameScript(2));
  // A symbol without a registered class still becomes a clip, but not a ScriptedClip.
  EXPECT_FALSE(lib.newMovieClip("part").tryAs<ScriptedClip>());
}

// Fits only a symbol with at least five frames and a label "walk": index 4 is frame 5, and its
// script jumps to that label. The script at index 0 fits any clip.
class LateScript : public rt::MovieClip {
 public:
  explicit LateScript(const rt::MakeKey& key) : rt::MovieClip(key) {
    addFrameScript(0, [] {});
    addFrameScript(4, [this] { gotoAndPlay("walk"); });
  }
};

TEST(LibraryCheck, ClassesMustFitTheirSymbols) {
  assets::DataLoader loader;
  loader.addText(kFixture, "fixture.json");
  auto data = loader.finish();
  assets::SymbolClassRegistry classes;
  classes.add<ScriptedClip>("scripted", {"intro"});     // frame 2 of 3: fits; no label "intro"
  classes.add<LateScript>("part", {"walk"});            // frame 5 of 1; no label "walk"
  classes.add<LateScript>("pkg::walker_12", {"walk"});  // fits: 6 frames, "walk" exists
  // A clip class on a bitmap symbol, then one for a name the fixture does not have; each must give
  // its own message.
  classes.add<ScriptedClip>("sheet");
  classes.add<ScriptedClip>("gone_MC");
  auto problems = assets::checkClasses(data, classes);
  // The comparison is exact, order included. The messages stand in order of symbol name, not of
  // registration, and "part" gives two, the frame before the label. The well-fitting
  // "pkg::walker_12" gives none.
  const std::vector<std::string> expected{
      "symbol class 'gone_MC' has no symbol in the data",
      "fixture.json: symbol 'part' has 1 frames but its class scripts frame 5",
      "fixture.json: symbol 'part' lacks the label 'walk' its class jumps to",
      "fixture.json: symbol 'scripted' lacks the label 'intro' its class jumps to",
      "fixture.json: symbol class 'sheet' belongs to a bitmap",
  };
  EXPECT_EQ(problems, expected);
}

// An unknown name throws a ReferenceError, and a known symbol of the wrong kind a TypeError.
// newDisplayObject takes a bitmap symbol too and wraps it in an rt::Bitmap.
TEST(LibraryClips, WrongNamesAndKindsFail) {
  auto lib = fixtureLibrary();
  EXPECT_THROW(lib.newMovieClip("customer_Zod_back_hair"), rt::ReferenceError);
  EXPECT_THROW(lib.newMovieClip("btn"), rt::TypeError);
  EXPECT_THROW(lib.newSimpleButton("part"), rt::TypeError);
  EXPECT_THROW(lib.newBitmapData("part"), rt::TypeError);
  EXPECT_THROW(lib.newDisplayObject("nothing"), rt::ReferenceError);
  EXPECT_TRUE(lib.newDisplayObject("sheet").tryAs<rt::Bitmap>());

  // A symbol that contains itself stops at the nesting limit instead of exhausting the stack.
  LogCapture log;
  auto loop = lib.newMovieClip("loop_a");
  EXPECT_TRUE(log.has("nests more than 64 levels deep"));
}

// Words printed on art stand on a box of their own colour, and those printed
// upright show only while they stand so: turned or mirrored they draw nothing,
// while plain words turn with their clip.
TEST(LibraryClips, PrintedWordsStandOnTheirBoxAndUprightOnesOnlyUpright) {
  assets::DataLoader loader;
  loader.addText(R"({ "symbols": { "piece": { "bounds": [0, 0, 60, 60], "children": [
      { "name": "print", "text": { "w": 60, "h": 24, "size": 16, "color": "#000000", "background": "#ffffff",
        "upright": true, "text": "HI" }, "mouseEnabled": false },
      { "name": "plain", "text": { "w": 60, "h": 24, "size": 16, "color": "#ff0000", "text": "HI" }, "y": 30 } ] } } })",
                 "printed.json");
  auto data = loader.finish();
  ASSERT_TRUE(data.errors.empty());
  assets::AssetLibrary lib(std::move(data), {});
  // The parent is what gets drawn, so the piece's own position and turn count in the picture. At
  // (60, 60) in a picture of 180 by 180 there is room on every side: turned by 180 degrees, the
  // piece covers 0 to 60 both ways.
  auto stand = rt::make<rt::MovieClip>();
  auto piece = lib.newMovieClip("piece");
  piece->setX(60);
  piece->setY(60);
  stand->addChild(piece);
  // What the piece draws: the print's white box and black words, and the plain red words.
  struct Drawn {
    int white = 0, black = 0, plain = 0;
  };
  auto draw = [&] {
    rt::BitmapData picture(180, 180, true, 0);
    picture.draw(*stand);
    Drawn d;
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 180; ++x) {
        const uint32_t p = picture.getPixel32(x, y);
        // Untouched pixels are 0, whose colour bits equal black, so without this test the whole
        // empty background would count as black words.
        if (p >> 24 == 0) continue;
        // White and black must match exactly, so blended edge pixels are not counted. The test for
        // red is loose and takes in darker edge pixels, while white fails it by its high green.
        d.white += (p & 0xFFFFFF) == 0xFFFFFF;
        d.black += (p & 0xFFFFFF) == 0;
        d.plain += (p >> 16 & 0xFF) > 0x80 && (p >> 8 & 0xFF) < 0x60;
      }
    return d;
  };
  const Drawn upright = draw();
  // The box has 60 * 24 = 1440 pixels, and more than half must stay white around the words.
  EXPECT_GT(upright.white, 60 * 24 / 2) << "the box is drawn in its colour";
  EXPECT_GT(upright.black, 20) << "and the words on it";
  EXPECT_GT(upright.plain, 20);
  // The turns act on the same piece one after another, so the mirrored case first sets the
  // rotation back to 0.
  for (const auto& [what, turn] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"turned", [&] { piece->setRotation(25); }},
           {"upside down", [&] { piece->setRotation(180); }},
           {"mirrored", [&] { piece->setRotation(0), piece->setScaleY(-1); }}}) {
    turn();
    const Drawn d = draw();
    EXPECT_EQ(d.white + d.black, 0) << what << ": the print is drawn";
    EXPECT_GT(d.plain, 20) << what << ": the plain words are not";
  }
}

// A child that masks its sibling does so from the clip's making, through every
// frame: the sibling shows only where the mask lies, and the mask is not drawn.
TEST(LibraryClips, AMaskShowsItsSiblingOnlyWhereItLiesOnEveryFrame) {
  assets::DataLoader loader;
  loader.addText(R"({ "symbols": {
    "bowl": { "frames": 2, "look": false, "children": [
      { "name": "lid", "symbol": "@shape", "bounds": [0, 0, 40, 20], "fill": "#ff0000" },
      { "name": "slot", "symbol": "@shape", "bounds": [0, 0, 40, 20], "fill": "#00ff00", "masks": "lid" } ] } } })",
                 "masked.json");
  auto data = loader.finish();
  ASSERT_TRUE(data.errors.empty());
  assets::AssetLibrary lib(std::move(data), {});
  auto bowl = lib.newMovieClip("bowl");
  auto lid = bowl->child("lid");
  // "masks" is written on the slot but takes effect on the lid, whose mask() must be the slot
  // itself.
  ASSERT_EQ(lid->mask().get(), bowl->child("slot").get());
  // The red pixels a drawing of the bowl shows, and whether any is green.
  auto red = [&](bool& green) {
    rt::BitmapData picture(40, 40, true, 0);
    picture.draw(*bowl);
    int n = 0;
    green = false;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        // With alpha dropped an undrawn pixel reads as 0, which is neither the red nor the green
        // looked for.
        const uint32_t p = picture.getPixel32(x, y) & 0xFFFFFF;
        n += p == 0xFF0000;
        green = green || p == 0x00FF00;
      }
    return n;
  };
  bool green = false;
  // Lid and slot cover the same 40 by 20 box, so the whole lid shows.
  EXPECT_EQ(red(green), 40 * 20);
  EXPECT_FALSE(green) << "the mask is drawn";
  bowl->gotoAndStop(2);
  // The lid must be the same instance on frame 2, or the move below would shift a clip that is no
  // longer shown.
  EXPECT_EQ(bowl->child("lid").get(), lid.get());
  lid->setY(15);  // slid half out of its slot
  // The lid now covers rows 15 to 34 and the slot rows 0 to 19, so only rows 15 to 19 show: 5 rows
  // of 40 pixels.
  EXPECT_EQ(red(green), 40 * 5);
  EXPECT_FALSE(green);
}

TEST(LibraryClips, EachBitmapDataIsItsOwnCopy) {
  auto lib = fixtureLibrary();
  auto a = lib.newBitmapData("sheet");
  EXPECT_EQ(a->width(), 4);
  EXPECT_EQ(a->height(), 2);
  a->setPixel32(0, 0, 0xFFFF0000);
  // If both calls shared one bitmap, the red just written at (0, 0) would show here in place of
  // the sheet's green.
  EXPECT_EQ(lib.newBitmapData("sheet")->getPixel32(0, 0), 0xFF00FF00u);
}

TEST(LibraryClips, AClipOutlivingItsLibraryFailsCleanly) {
  std::shared_ptr<rt::MovieClip> clip;
  {
    auto lib = fixtureLibrary();
    // The shared pointer keeps the clip alive after the library is destroyed at the end of this
    // block.
    clip = lib.newMovieClip("pkg::walker_12").ptr();
  }
  LogCapture log;
  // The legs begin on frame 3, so this jump needs a child that was not there on frame 1. With no
  // library to make it, the child is left out and a line is logged, and the jump itself must not
  // crash or throw.
  clip->gotoAndStop(3);
  EXPECT_FALSE(clip->getChildByName("legs"));
  EXPECT_TRUE(log.has("the asset library is gone"));
}

}  // namespace

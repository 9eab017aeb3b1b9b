// The frame loop draws only frames in which something drawn changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rt/app/HeadlessHost.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/SimpleButton.hpp"
#include "rt/filters/GlowFilter.hpp"
#include "rt/text/TextField.hpp"
#include "rt/utils/Timer.hpp"

namespace {

using rt::Ref;

// A stage holding one object of each drawn kind, and a render hook that counts.
struct Scene {
  rt::HeadlessHost host;
  // Grows by one with each hook call and is never reset; drawsIn() works with differences, so a
  // test that installs its own renderHook must raise this count itself.
  int draws = 0;
  Ref<rt::Sprite> box = rt::make<rt::Sprite>();
  Ref<rt::Sprite> other = rt::make<rt::Sprite>();
  Ref<rt::MovieClip> clip = rt::make<rt::MovieClip>();        // captions its frame
  Ref<rt::MovieClip> plainClip = rt::make<rt::MovieClip>();   // a child on frames 2 and 3, no caption
  Ref<rt::Shape> shape = rt::make<rt::Shape>();
  Ref<rt::TextField> text = rt::make<rt::TextField>();
  // Shared with the bitmap below, so tests can change pixels through this handle and expect the
  // stage to notice a change that touches no display object.
  std::shared_ptr<rt::BitmapData> pixels = std::make_shared<rt::BitmapData>(8, 8, true, 0xFF336699);
  Ref<rt::Bitmap> bitmap = rt::make<rt::Bitmap>(pixels);
  Ref<rt::Sprite> up = rt::make<rt::Sprite>();
  Ref<rt::Sprite> over = rt::make<rt::Sprite>();
  // The up look doubles as the hit area, and the down look is a fresh empty sprite. over is empty
  // as well, so changing state swaps the red square of up for nothing.
  Ref<rt::SimpleButton> button = rt::make<rt::SimpleButton>(up, over, rt::make<rt::Sprite>(), up);
  // Out of sight: an invisible page with a label, a screen off the list, a mask's shape.
  Ref<rt::Sprite> hiddenPage = rt::make<rt::Sprite>();
  Ref<rt::TextField> hiddenLabel = rt::make<rt::TextField>();
  Ref<rt::Sprite> offList = rt::make<rt::Sprite>();
  Ref<rt::MovieClip> offListClip = rt::make<rt::MovieClip>();
  Ref<rt::Shape> maskShape = rt::make<rt::Shape>();

  Scene() {
    // The hook holds this, so a Scene must stay where it was built: a copy or a move would keep
    // counting into the old object.
    host.runtime().renderHook = [this](rt::Stage&) { ++draws; };
    box->setPlaceholderLook(rt::PlaceholderLook{"rect", rt::Rectangle(0, 0, 40, 30), 0xFF808080, "box", true});
    auto def = std::make_shared<rt::TimelineDef>();
    def->totalFrames = 3;
    clip->attachTimeline(def);
    clip->setPlaceholderLook(rt::PlaceholderLook{"rect", rt::Rectangle(0, 0, 60, 30), 0xFF808080, "clip", true});
    clip->stop();
    // A copy, because the child added next must not appear in the definition that was given to
    // clip.
    auto withChild = std::make_shared<rt::TimelineDef>(*def);
    // The child spans frames 2 to 3, so a clip going 1, 2, 3, 1 gains it, keeps it and then loses
    // it.
    withChild->children.push_back({"part", 2, 3, 0, {}, 1, true, {}, [] { return Ref<rt::DisplayObject>(rt::make<rt::Shape>()); }});
    plainClip->attachTimeline(withChild);
    plainClip->stop();
    shape->graphics().beginFill(0x00FF00);
    shape->graphics().drawRect(0, 0, 10, 10);
    text->setText("12 POINTS");
    up->graphics().beginFill(0xFF0000);
    up->graphics().drawRect(0, 0, 20, 20);
    for (const Ref<rt::DisplayObject>& o : std::vector<Ref<rt::DisplayObject>>{box, other, clip, plainClip, shape, text, bitmap, button})
      host.stage().addChild(o);
    hiddenLabel->setText("3 STARS");
    hiddenPage->addChild(hiddenLabel);
    hiddenPage->setVisible(false);
    host.stage().addChild(hiddenPage);
    auto loop = std::make_shared<rt::TimelineDef>(*withChild);
    offListClip->attachTimeline(loop);
    offListClip->stop();
    offList->addChild(offListClip);
    maskShape->graphics().beginFill(0xFFFFFF);
    maskShape->graphics().drawRect(0, 0, 30, 30);
    // The mask has no parent on the stage and is reached through other alone, which is what the
    // moveAMaskOffTheList case relies on to have its move drawn.
    other->setMask(maskShape);
    // Two frames get the draws caused by building the tree out of the way before a test starts
    // counting.
    host.runFrames(2);
  }

  // Draws made by the next n frames.
  int drawsIn(int frames) {
    const int before = draws;
    host.runFrames(frames);
    return draws - before;
  }
};

struct Change {
  const char* what;
  std::function<void(Scene&)> apply;
};

// gtest builds the test name from this, so what must be unique within its table and hold letters,
// digits or underscores alone, with no spaces.
std::string caseName(const testing::TestParamInfo<Change>& info) { return info.param.what; }

class EachDrawnChange : public testing::TestWithParam<Change> {};

// Three spans of frames are counted: 3 still ones give 0, the one after the change gives 1, and 2
// more give 0. The last span catches a change mark that isn't cleared by drawing.
TEST_P(EachDrawnChange, IsDrawnOnceOnTheNextFrame) {
  Scene scene;
  // Stops here on failure, since a stage that already draws by itself would make the counts below
  // meaningless.
  ASSERT_EQ(scene.drawsIn(3), 0) << "a still stage draws nothing";
  GetParam().apply(scene);
  EXPECT_EQ(scene.drawsIn(1), 1);
  EXPECT_EQ(scene.drawsIn(2), 0) << "and then stays still";
}

// An entry must differ from what Scene set up, or nothing changes and the expected draw never
// comes. raiseChild, for example, works because box is the first child added, so adding it again
// moves it to the top.
const Change kChanges[] = {
    {"x", [](Scene& s) { s.box->setX(5); }},
    {"y", [](Scene& s) { s.box->setY(5); }},
    {"scaleX", [](Scene& s) { s.box->setScaleX(2); }},
    {"scaleY", [](Scene& s) { s.box->setScaleY(2); }},
    {"width", [](Scene& s) { s.box->setWidth(80); }},
    {"rotation", [](Scene& s) { s.box->setRotation(30); }},
    {"alpha", [](Scene& s) { s.box->setAlpha(0.5); }},
    {"visible", [](Scene& s) { s.box->setVisible(false); }},
    {"matrix", [](Scene& s) { s.box->transform().setMatrix(rt::Matrix(1, 0, 0, 1, 3, 4)); }},
    {"colorTransform", [](Scene& s) { s.box->transform().setColorTransform(rt::ColorTransform(0.5, 1, 1, 1, 10)); }},
    {"mask", [](Scene& s) { s.box->setMask(s.shape); }},
    {"filters", [](Scene& s) { s.box->setFilters({std::make_shared<rt::GlowFilter>()}); }},
    {"placeholderLook", [](Scene& s) { s.box->setPlaceholderLook(std::nullopt); }},
    {"addChild", [](Scene& s) { s.host.stage().addChild(rt::make<rt::Sprite>()); }},
    {"addChildInside", [](Scene& s) { s.box->addChild(rt::make<rt::Sprite>()); }},
    {"removeChild", [](Scene& s) { s.host.stage().removeChild(s.other); }},
    {"raiseChild", [](Scene& s) { s.host.stage().addChild(s.box); }},
    {"setChildIndex", [](Scene& s) { s.host.stage().setChildIndex(s.box, 1); }},
    {"swapChildren", [](Scene& s) { s.host.stage().swapChildren(s.box, s.other); }},
    {"gotoAndStop", [](Scene& s) { s.clip->gotoAndStop(2); }},
    {"nextFrame", [](Scene& s) { s.clip->nextFrame(); }},
    {"timelineChildEnters", [](Scene& s) { s.plainClip->gotoAndStop(2); }},
    {"graphicsDrawing", [](Scene& s) { s.shape->graphics().lineTo(20, 20); }},
    {"graphicsClear", [](Scene& s) { s.shape->graphics().clear(); }},
    {"text", [](Scene& s) { s.text->setText("13 POINTS"); }},
    {"htmlText", [](Scene& s) { s.text->setHtmlText("<b>12</b> POINTS"); }},
    {"appendText", [](Scene& s) { s.text->appendText("!"); }},
    {"textFormat", [](Scene& s) {
       rt::TextFormat f;
       f.size = 30;
       s.text->setTextFormat(f);
     }},
    {"textColor", [](Scene& s) { s.text->setTextColor(0xFF0000); }},
    {"textBox", [](Scene& s) { s.text->setWidth(300); }},
    {"focus", [](Scene& s) { s.host.stage().setFocus(s.text); }},
    {"setPixel32", [](Scene& s) { s.pixels->setPixel32(1, 1, 0xFFFFFFFF); }},
    {"fillRect", [](Scene& s) { s.pixels->fillRect(rt::Rectangle(0, 0, 4, 4), 0xFF000000); }},
    {"copyPixels", [](Scene& s) {
       // A 2 by 2 white square over pixels filled with 0xFF336699, so the copy does alter the
       // target.
       rt::BitmapData white(2, 2, true, 0xFFFFFFFF);
       s.pixels->copyPixels(white, white.rect(), rt::Point(0, 0));
     }},
    {"bitmapDraw", [](Scene& s) { s.pixels->draw(*s.shape); }},
    {"bitmapData", [](Scene& s) { s.bitmap->setBitmapData(std::make_shared<rt::BitmapData>(4, 4)); }},
    {"smoothing", [](Scene& s) { s.bitmap->smoothing = true; }},
    {"buttonState", [](Scene& s) { s.button->setState(rt::SimpleButton::State::Down); }},
    {"buttonLook", [](Scene& s) { s.button->upState = rt::make<rt::Sprite>(); }},
    {"changeInsideButtonLook", [](Scene& s) { s.up->setX(3); }},
    {"stageSize", [](Scene& s) { s.host.runtime().resize(800, 600); }},
    {"stageQuality", [](Scene& s) { s.host.stage().setQuality("low"); }},
    {"showAHiddenPage", [](Scene& s) { s.hiddenPage->setVisible(true); }},
    {"addAScreenMadeOffTheList", [](Scene& s) { s.host.stage().addChild(s.offList); }},
    {"moveAMaskOffTheList", [](Scene& s) { s.maskShape->setX(4); }},
};
INSTANTIATE_TEST_SUITE_P(Redraw, EachDrawnChange, testing::ValuesIn(kChanges), caseName);

// Changes that no player can see draw nothing: under an invisible ancestor, off
// the display list, in a button state not shown, in an invisible object itself.
class EachUnseenChange : public testing::TestWithParam<Change> {};

TEST_P(EachUnseenChange, DrawsNothing) {
  Scene scene;
  // The three frames take this clip through 2, 3 and back to 1, so its child comes and goes during
  // the count below and still nothing is drawn.
  scene.offListClip->play();
  ASSERT_EQ(scene.drawsIn(3), 0) << "a clip playing off the list draws nothing";
  GetParam().apply(scene);
  EXPECT_EQ(scene.drawsIn(2), 0);
}

// These calls really alter a value, unlike those in ValuesSetAgainUnchangedDrawNothing, so no draw
// here means the place of the object was taken into account. timelineOffTheList brings in the
// child of frame 2, for instance.
const Change kUnseenChanges[] = {
    {"textOnAHiddenPage", [](Scene& s) { s.hiddenLabel->setText("4 STARS"); }},
    {"moveOnAHiddenPage", [](Scene& s) { s.hiddenLabel->setX(30); }},
    {"addToAHiddenPage", [](Scene& s) { s.hiddenPage->addChild(rt::make<rt::Shape>()); }},
    {"moveAHiddenPage", [](Scene& s) { s.hiddenPage->setY(12); }},
    {"changeOffTheList", [](Scene& s) { s.offList->setAlpha(0.5); }},
    {"drawOffTheList", [](Scene& s) { s.offList->graphics().lineTo(5, 5); }},
    {"timelineOffTheList", [](Scene& s) { s.offListClip->gotoAndStop(2); }},
    {"aStateNotShown", [](Scene& s) { s.over->setX(8); }},
    {"aButtonsHitArea", [](Scene& s) { s.button->hitTestState = rt::make<rt::Sprite>(); }},
    {"removeFromARemovedScreen", [](Scene& s) { s.offList->removeChild(s.offListClip); }},
};
INSTANTIATE_TEST_SUITE_P(Redraw, EachUnseenChange, testing::ValuesIn(kUnseenChanges), caseName);

// All the setters run before a single frame, so one that wrongly marks a change turns the count
// into 1 without telling which it was.
TEST(Redraw, ValuesSetAgainUnchangedDrawNothing) {
  Scene s;
  s.box->setX(s.box->x());
  // A full turn ends at the same angle: 0 and 360 degrees must count as equal, though the number
  // passed differs.
  s.box->setRotation(s.box->rotation() + 360);
  s.box->setAlpha(s.box->alpha());
  s.box->setVisible(true);
  s.box->setMatrix(s.box->matrix());
  s.box->setColorTransform(s.box->colorTransform());
  s.clip->gotoAndStop(s.clip->currentFrame());
  s.clip->play();  // played, but it stands on its first frame until the next advance
  s.clip->stop();
  s.button->setState(rt::SimpleButton::State::Up);
  s.button->enabled = true;
  s.host.stage().setQuality("HIGH");
  s.host.runtime().resize(s.host.stage().stageWidth(), s.host.stage().stageHeight());
  EXPECT_EQ(s.drawsIn(1), 0);
}

TEST(Redraw, AClipCaptioningItsFrameIsDrawnEveryFrameItPlays) {
  Scene s;
  s.clip->play();
  // With three frames the clip shows 2, 3, 1 and 2, so the caption differs from the one before on
  // all four frames.
  EXPECT_EQ(s.drawsIn(4), 4);
  s.clip->stop();
  EXPECT_EQ(s.drawsIn(3), 0);
}

// The playhead alone draws nothing: only what comes, goes or changes with it.
TEST(Redraw, AClipDrawsOnlyFramesThatChangeWhatItShows) {
  Scene s;
  s.plainClip->gotoAndStop(2);
  EXPECT_EQ(s.drawsIn(1), 1) << "its child appears";
  s.plainClip->gotoAndStop(3);
  EXPECT_EQ(s.drawsIn(1), 0) << "the same child stays";
  s.plainClip->gotoAndStop(1);
  EXPECT_EQ(s.drawsIn(1), 1) << "its child leaves";
  s.plainClip->play();
  EXPECT_EQ(s.drawsIn(3), 2) << "frames 2 and 1 change it, frame 3 does not";
}

TEST(Redraw, ADisabledButtonShowsItsUpLookAtOnce) {
  Scene s;
  s.button->setState(rt::SimpleButton::State::Over);
  // Draws the change to the over look first, so the count below belongs to enabled alone.
  s.host.runFrames(1);
  s.button->enabled = false;
  EXPECT_EQ(s.drawsIn(1), 1);
}

TEST(Redraw, TimersAndListenersThatChangeNothingDrawNothing) {
  Scene s;
  int ticks = 0;
  rt::Timer timer(10);
  timer.addEventListener(rt::TimerEvent::TIMER, [&](rt::Event&) { ++ticks; });
  timer.start();
  s.box->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) { s.box->setX(s.box->x()); });
  EXPECT_EQ(s.drawsIn(5), 0);
  // Proves the timer ran; without this the zero above would also hold if no listener had been
  // called.
  EXPECT_GT(ticks, 0);
}

TEST(Redraw, AskedForRedrawDrawsOnceEvenWhenStill) {
  Scene s;
  s.host.runtime().requestRedraw();
  EXPECT_EQ(s.drawsIn(3), 1);
  // Both counters start at zero and the hook is in place before the first frame, so they agree for
  // the whole life of the scene.
  EXPECT_EQ(s.host.runtime().framesDrawn(), static_cast<std::uint64_t>(s.draws));
}

TEST(Redraw, AFailedDrawingIsTriedAgain) {
  Scene s;
  bool fail = true;
  // Counts before throwing, so that a failed attempt is seen in draws. The exception must not
  // leave runFrames(), as nothing here catches it.
  s.host.runtime().renderHook = [&](rt::Stage&) {
    ++s.draws;
    if (fail) throw std::runtime_error("no surface");
  };
  s.box->setX(9);
  EXPECT_EQ(s.drawsIn(1), 1);
  fail = false;
  EXPECT_EQ(s.drawsIn(2), 1) << "the half-drawn picture is drawn again, once";
}

TEST(Redraw, ChangesMadeWhileDrawingAreDrawnNextFrame) {
  Scene s;
  bool once = true;
  s.host.runtime().renderHook = [&](rt::Stage&) {
    ++s.draws;
    // The flag limits this to the first drawing. A move on every call would ask for another frame
    // each time, giving 3 instead of 2.
    if (once) s.box->setX(s.box->x() + 1);
    once = false;
  };
  s.box->setY(4);
  EXPECT_EQ(s.drawsIn(3), 2);
}

}  // namespace

// A window redraws only where what changed was painted and paints now: after
// each kind of change, the partly redrawn picture equals a whole new drawing
// pixel for pixel, and a small change redraws a small part.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/Log.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/SimpleButton.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/filters/GlowFilter.hpp"
#include "rt/render/Handles.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/text/TextField.hpp"
#include "LookSprite.hpp"

namespace {

using rt::Ref;
using rt::Sprite;

constexpr int kW = 240, kH = 160;

// cairo clips a path to the area it draws in before filling it, so the
// antialiased edge of a line or shape that crosses the border of a partial
// redraw may come out a few levels apart from a whole drawing's; a stale
// picture differs by far more.
constexpr int kEdgeLevels = 24;

bool sameColour(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > kEdgeLevels) return false;
  return true;
}

using render_tests::look;

// A small stage of every drawn kind, drawn once whole into a surface that then
// only gets partial redraws.
struct Scene {
  Ref<rt::Stage> stage = rt::make<rt::Stage>();
  Ref<Sprite> box = look(10, 10, 30, 20, 0xFFCC3333, "rect", "box");
  Ref<Sprite> ring = look(60, 10, 40, 30, 0xFF33CC33, "ellipse", "ring");
  Ref<Sprite> group = rt::make<Sprite>();
  Ref<Sprite> inner = look(0, 0, 20, 20, 0xFF3333CC, "rect", "");
  Ref<rt::Shape> lines = rt::make<rt::Shape>();
  Ref<rt::TextField> text = rt::make<rt::TextField>();
  Ref<Sprite> glowing = look(150, 100, 20, 20, 0xFFFFCC00, "rect", "");
  Ref<Sprite> masked = look(10, 100, 60, 40, 0xFF9999FF, "rect", "masked");
  Ref<rt::Shape> mask = rt::make<rt::Shape>();
  Ref<Sprite> hidden = look(200, 10, 30, 30, 0xFFFFFFFF, "rect", "");
  Ref<Sprite> up = look(0, 0, 30, 16, 0xFF808080, "rect", "up");
  Ref<Sprite> over = look(0, 0, 34, 18, 0xFFC0C0C0, "rect", "over");
  Ref<rt::SimpleButton> button = rt::make<rt::SimpleButton>(up, over, over, up);
  rt::SurfacePtr surface{cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH)};
  rt::DamageArea last;

  Scene() {
    stage->setStageSize(kW, kH);
    stage->changes().watch();
    group->setX(120);
    group->setY(20);
    group->addChild(inner);
    lines->graphics().lineStyle(3, 0x00FFFF);
    lines->graphics().moveTo(20, 60);
    lines->graphics().lineTo(100, 90);
    text->setText("12 POINTS");
    text->setX(120);
    text->setY(60);
    glowing->setFilters({std::make_shared<rt::GlowFilter>(0xFF00FF, 1, 12, 12, 2, 2)});
    mask->graphics().beginFill(0xFFFFFF);
    mask->graphics().drawRect(0, 0, 30, 30);
    mask->setX(20);
    mask->setY(105);
    masked->setMask(mask);
    hidden->setVisible(false);
    button->setX(180);
    button->setY(60);
    for (const Ref<rt::DisplayObject>& o : {Ref<rt::DisplayObject>(box), Ref<rt::DisplayObject>(ring),
                                            Ref<rt::DisplayObject>(group), Ref<rt::DisplayObject>(lines),
                                            Ref<rt::DisplayObject>(text), Ref<rt::DisplayObject>(glowing),
                                            Ref<rt::DisplayObject>(masked), Ref<rt::DisplayObject>(hidden),
                                            Ref<rt::DisplayObject>(button)})
      stage->addChild(o);
    redraw(true);
  }

  void redraw(bool whole = false) {
    last = rt::takeStageDamage(*stage, kW, kH, whole);
    rt::renderStageArea(*stage, surface.get(), last);
    cairo_surface_flush(surface.get());
  }

  // Pixels that differ from a whole new drawing (see kEdgeLevels).
  int stalePixels() const {
    rt::SurfacePtr fresh(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH));
    rt::renderStageTo(*stage, fresh.get());
    cairo_surface_flush(fresh.get());
    const int stride = cairo_image_surface_get_stride(fresh.get());
    const unsigned char* a = cairo_image_surface_get_data(fresh.get());
    const unsigned char* b = cairo_image_surface_get_data(surface.get());
    int differ = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        uint32_t pa, pb;
        std::memcpy(&pa, a + y * stride + 4 * x, 4);
        std::memcpy(&pb, b + y * stride + 4 * x, 4);
        differ += !sameColour(pa, pb);
      }
    return differ;
  }
};

struct Change {
  const char* what;
  std::function<void(Scene&)> apply;
};

std::string caseName(const testing::TestParamInfo<Change>& info) { return info.param.what; }

class EachChangeRedrawnInPart : public testing::TestWithParam<Change> {};

TEST_P(EachChangeRedrawnInPart, MatchesAWholeDrawing) {
  Scene s;
  ASSERT_EQ(s.stalePixels(), 0);
  // Twice: a change, then the same kind again from where the first left it.
  for (int round = 0; round < 2; ++round) {
    GetParam().apply(s);
    s.redraw();
    EXPECT_FALSE(s.last.whole) << "a small change redraws a part";
    EXPECT_EQ(s.stalePixels(), 0) << "round " << round;
  }
}

const Change kChanges[] = {
    {"move", [](Scene& s) { s.box->setX(s.box->x() + 7.5); }},
    {"flipACaptionedLook", [](Scene& s) {  // its caption then hangs below it
       s.box->setScaleY(-s.box->scaleY());
       s.box->setY(s.box->y() + 30);
     }},
    {"turnEllipse", [](Scene& s) { s.ring->setRotation(s.ring->rotation() + 25); }},
    {"scale", [](Scene& s) { s.box->setScaleX(s.box->scaleX() * 0.6); }},
    {"alpha", [](Scene& s) { s.box->setAlpha(s.box->alpha() * 0.5); }},
    {"hide", [](Scene& s) { s.ring->setVisible(!s.ring->visible()); }},
    {"show", [](Scene& s) { s.hidden->setVisible(!s.hidden->visible()); }},
    {"moveInsideAGroup", [](Scene& s) { s.inner->setY(s.inner->y() + 9); }},
    {"moveTheGroup", [](Scene& s) { s.group->setX(s.group->x() - 11); }},
    {"removeChild", [](Scene& s) {
       if (s.inner->parent()) s.group->removeChild(s.inner);
       else s.group->addChild(s.inner);
     }},
    {"reparent", [](Scene& s) {
       if (s.inner->parent() == s.group.get()) s.stage->addChild(s.inner);
       else s.group->addChild(s.inner);
     }},
    {"raise", [](Scene& s) { s.stage->setChildIndex(s.box, s.stage->getChildIndex(s.box) == 0 ? 1 : 0); }},
    {"drawLines", [](Scene& s) { s.lines->graphics().lineTo(60 + static_cast<double>(s.lines->graphics().commands().size()), 40); }},
    {"clearLines", [](Scene& s) {
       s.lines->graphics().clear();
       s.lines->graphics().beginFill(0x00FF00);
       s.lines->graphics().drawRect(30, 50, 5, 5);
     }},
    {"shorterText", [](Scene& s) { s.text->setText(s.text->text().substr(0, s.text->text().size() - 3)); }},
    {"moveTheGlow", [](Scene& s) { s.glowing->setY(s.glowing->y() - 13); }},
    {"moveTheMask", [](Scene& s) { s.mask->setX(s.mask->x() + 6); }},
    {"changeInsideTheMasked", [](Scene& s) { s.masked->setAlpha(s.masked->alpha() * 0.7); }},
    {"buttonState", [](Scene& s) {
       s.button->setState(s.button->state() == rt::SimpleButton::State::Up ? rt::SimpleButton::State::Over
                                                                          : rt::SimpleButton::State::Up);
     }},
    {"changeInsideTheShownState", [](Scene& s) { s.up->setX(s.up->x() + 3); }},
    {"giveTheShownStateAnotherLook", [](Scene& s) {
       if (s.button->upState.get() == s.up.get()) s.button->upState = look(2, 2, 40, 40, 0xFF00FF00, "rect", "");
       else s.button->upState = s.up;
     }},
    {"changeALookJustGiven", [](Scene& s) {  // before anything is drawn again
       auto given = look(0, 0, 24, 24, 0xFF00FFFF, "rect", "");
       s.button->upState = given;
       given->setX(given->x() + 9);
     }},
    {"coverACaptionOnTop", [](Scene& s) {  // the box's caption drawn over the look moved across it
       s.group->setCaptionsOnTop(true);
       if (s.box->parent() != s.group.get()) s.group->addChildAt(s.box, 0);
       s.inner->setX(s.inner->x() + 6);
     }},
    {"freeACaptionMovedClearOfAnother", [](Scene& s) {
       // The ring's caption lies clear of the box's while the box is under it,
       // and goes back to the ring's middle once the box moves on.
       if (s.box->parent() != s.group.get()) {
         s.group->setCaptionsOnTop(true);
         s.box->setX(0);
         s.box->setY(40);
         s.group->addChild(s.box);
         s.ring->setX(-5);
         s.ring->setY(35);
         s.group->addChild(s.ring);
         s.redraw();
       }
       s.box->setX(s.box->x() + 20);
     }},
    {"colorTransform", [](Scene& s) { s.ring->setColorTransform(rt::ColorTransform(0.5, 1, 1, 1, 40, 0, 0, 0)); }},
};
INSTANTIATE_TEST_SUITE_P(Damage, EachChangeRedrawnInPart, testing::ValuesIn(kChanges), caseName);

// Changes of which object masks which, each made on a whole drawing of the
// scene as `before` leaves it: a step that left stale pixels could otherwise
// hide those of the next (a mask let go is drawn just where it was drawn before
// it became one).
struct MaskChange {
  const char* what;
  std::function<void(Scene&)> before, change;
};

std::string maskCaseName(const testing::TestParamInfo<MaskChange>& info) { return info.param.what; }

class EachMaskChangeRedrawnInPart : public testing::TestWithParam<MaskChange> {};

TEST_P(EachMaskChangeRedrawnInPart, MatchesAWholeDrawing) {
  Scene s;
  GetParam().before(s);
  s.redraw(true);
  GetParam().change(s);
  s.redraw();
  EXPECT_FALSE(s.last.whole) << "a small change redraws a part";
  EXPECT_EQ(s.stalePixels(), 0);
}

const MaskChange kMaskChanges[] = {
    {"aDrawnObjectBecomesAMask", [](Scene&) {}, [](Scene& s) { s.ring->setMask(s.box); }},
    {"aMaskIsLetGo", [](Scene& s) { s.ring->setMask(s.box); }, [](Scene& s) { s.ring->setMask(nullptr); }},
    {"aMaskIsReplaced", [](Scene& s) { s.ring->setMask(s.box); },
     [](Scene& s) { s.ring->setMask(s.hidden); }},  // not drawn either way
    {"aMaskMasksAnotherObject", [](Scene&) {},       // what it masked loses it
     [](Scene& s) { s.ring->setMask(s.mask); }},
};
INSTANTIATE_TEST_SUITE_P(Damage, EachMaskChangeRedrawnInPart, testing::ValuesIn(kMaskChanges), maskCaseName);

TEST(Damage, AMaskOutlivingWhatItMaskedIsDrawnAgain) {
  Scene s;
  auto owner = look(150, 130, 20, 20, 0xFF00FF00, "rect", "");
  s.stage->addChild(owner);
  owner->setMask(s.box);
  s.redraw(true);
  s.stage->removeChild(owner);
  owner = nullptr;
  ASSERT_EQ(s.box->maskedObject(), nullptr);
  s.redraw();
  EXPECT_EQ(s.stalePixels(), 0);
}

TEST(Damage, AButtonStateOutlivingItsButtonIsNoPartOfIt) {
  Scene s;
  auto state = look(0, 0, 10, 10, 0xFF00FF00, "rect", "");
  auto button = rt::make<rt::SimpleButton>(state);
  s.stage->addChild(button);
  s.redraw(true);
  s.stage->removeChild(button);
  button = nullptr;
  EXPECT_EQ(state->paintRecord.partOf, nullptr);
  state->setX(3);  // noted without reaching for the button that is gone
  s.redraw();
  EXPECT_EQ(s.stalePixels(), 0);
}

// Where a look given to the shown state comes from. The drawing matches a whole
// one after the look is given, after it changes, and after it is let go and
// changes again.
struct GivenLook {
  const char* what;
  std::function<Ref<rt::DisplayObject>(Scene&)> make;
};

std::string givenLookName(const testing::TestParamInfo<GivenLook>& info) { return info.param.what; }

class EachGivenLookRedrawnInPart : public testing::TestWithParam<GivenLook> {};

TEST_P(EachGivenLookRedrawnInPart, MatchesAWholeDrawing) {
  Scene s;
  const Ref<rt::DisplayObject> given = GetParam().make(s);
  s.redraw(true);
  s.button->upState = given;
  s.redraw();
  EXPECT_FALSE(s.last.whole) << "a small change redraws a part";
  EXPECT_EQ(s.stalePixels(), 0) << "given";
  if (!given) return;
  EXPECT_EQ(given->paintRecord.partOf, s.button.get());
  given->setX(given->x() + 5);
  s.redraw();
  EXPECT_EQ(s.stalePixels(), 0) << "changed";
  s.button->upState = look(0, 0, 8, 8, 0xFF0000FF, "rect", "");
  given->setY(given->y() + 4);
  s.redraw();
  EXPECT_EQ(s.stalePixels(), 0) << "let go, then changed";
  EXPECT_EQ(given->paintRecord.partOf, given == s.over ? s.button.get() : nullptr) << "still its over look";
}

const GivenLook kGivenLooks[] = {
    {"aNewObject", [](Scene&) { return Ref<rt::DisplayObject>(look(2, 2, 40, 40, 0xFF00FF00, "rect", "")); }},
    {"nothing", [](Scene&) { return Ref<rt::DisplayObject>(); }},
    {"theSameLookAgain", [](Scene& s) { return Ref<rt::DisplayObject>(s.up); }},
    {"itsOwnOverLook", [](Scene& s) { return Ref<rt::DisplayObject>(s.over); }},
    {"anotherButtonsLook", [](Scene& s) {  // which that button then shows no more
       auto taken = look(0, 0, 20, 20, 0xFF00FF00, "rect", "");
       auto other = rt::make<rt::SimpleButton>(taken, taken, taken);
       other->setX(200);
       other->setY(120);
       s.stage->addChild(other);
       return Ref<rt::DisplayObject>(taken);
     }},
    {"aChildOnTheStage", [](Scene& s) {  // shown in both places
       auto child = look(5, 70, 20, 20, 0xFF00FF00, "rect", "");
       s.stage->addChild(child);
       return Ref<rt::DisplayObject>(child);
     }},
};
INSTANTIATE_TEST_SUITE_P(Damage, EachGivenLookRedrawnInPart, testing::ValuesIn(kGivenLooks), givenLookName);

TEST(Damage, ALookTakenByAnotherButtonLeavesTheFirst) {
  auto taken = look(0, 0, 10, 10, 0xFF00FF00, "rect", "");
  auto first = rt::make<rt::SimpleButton>(taken, taken, nullptr, taken);
  auto second = rt::make<rt::SimpleButton>();
  second->overState = taken;
  EXPECT_EQ(first->upState.get(), nullptr);
  EXPECT_EQ(first->overState.get(), nullptr);
  EXPECT_EQ(first->hitTestState.get(), taken.get()) << "a hit area draws nothing and may be shared";
  EXPECT_EQ(taken->paintRecord.partOf, second.get());
}

TEST(Damage, ALookTheButtonIsDrawnWithinIsRefused) {
  std::vector<std::string> logged;
  const int sink = rt::log::addSink([&](rt::log::Level, std::string_view m) { logged.emplace_back(m); });
  Scene s;
  s.button->upState = s.stage;
  s.button->overState = s.button;
  s.button->hitTestState = s.stage;
  rt::log::removeSink(sink);
  EXPECT_EQ(s.button->upState.get(), s.up.get());
  EXPECT_EQ(s.button->overState.get(), s.over.get());
  EXPECT_EQ(s.button->hitTestState.get(), s.up.get());
  EXPECT_EQ(logged.size(), 3u);
  EXPECT_TRUE(s.button->hitTestPoint(185, 65, true));
  s.button->setState(rt::SimpleButton::State::Over);
  s.redraw();
  EXPECT_EQ(s.stalePixels(), 0);
}

// How a look leaves a button that then goes: changing the look afterwards
// reaches for no button that is gone.
struct LookLeaving {
  const char* what;
  bool takenByAnother;
  std::function<void(rt::SimpleButton&)> leave;
};

std::string leavingName(const testing::TestParamInfo<LookLeaving>& info) { return info.param.what; }

class EachLookLeavingAButton : public testing::TestWithParam<LookLeaving> {};

TEST_P(EachLookLeavingAButton, IsNoPartOfItOnceItIsGone) {
  Scene s;
  auto state = look(0, 0, 10, 10, 0xFF00FF00, "rect", "");
  auto button = rt::make<rt::SimpleButton>(state);
  auto taker = rt::make<rt::SimpleButton>();
  s.stage->addChild(button);
  s.stage->addChild(taker);
  s.redraw(true);
  GetParam().leave(*button);
  if (GetParam().takenByAnother) taker->upState = state;
  s.redraw();
  s.stage->removeChild(button);
  button = nullptr;
  EXPECT_EQ(state->paintRecord.partOf, GetParam().takenByAnother ? taker.get() : nullptr);
  state->setX(3);
  s.redraw();
  EXPECT_EQ(s.stalePixels(), 0);
}

const LookLeaving kLookLeavings[] = {
    {"swappedOut", false, [](rt::SimpleButton& b) { b.upState = look(0, 0, 12, 12, 0xFFFF0000, "rect", ""); }},
    {"setToNothing", false, [](rt::SimpleButton& b) { b.upState = nullptr; }},
    {"takenByAnotherButton", true, [](rt::SimpleButton&) {}},
};
INSTANTIATE_TEST_SUITE_P(Damage, EachLookLeavingAButton, testing::ValuesIn(kLookLeavings), leavingName);

TEST(Damage, NothingSeenChangedRedrawsNothing) {
  Scene s;
  auto offStage = look(0, 0, 10, 10, 0xFFFFFFFF, "rect", "");
  offStage->setX(40);
  s.hidden->setX(5);
  s.over->setX(2);  // a button state not shown
  EXPECT_TRUE(rt::takeStageDamage(*s.stage, kW, kH, false).empty());
}

TEST(Damage, AMoveRedrawsWhereTheObjectWasAndIs) {
  Scene s;
  s.box->setX(20);  // 10..40 wide 30 -> 20..50
  const rt::DamageArea d = rt::takeStageDamage(*s.stage, kW, kH, false);
  EXPECT_FALSE(d.whole);
  EXPECT_LE(d.x, 10);
  EXPECT_GE(d.x + d.width, 50);
  EXPECT_LT(d.width, 60) << "not much more";
  EXPECT_LT(d.height, 48) << "its caption's reach and a margin";
}

TEST(Damage, MostOfTheSurfaceRedrawsAllOfIt) {
  Scene s;
  s.stage->addChild(look(0, 0, kW, kH - 10, 0xFF202020, "rect", ""));
  EXPECT_TRUE(rt::takeStageDamage(*s.stage, kW, kH, false).whole);
}

TEST(Damage, AWholeRedrawMayBeAskedFor) {
  Scene s;
  EXPECT_TRUE(rt::takeStageDamage(*s.stage, kW, kH, true).whole);
}

}  // namespace

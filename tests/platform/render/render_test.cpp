#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Shape.hpp"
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

constexpr uint32_t kBlack = 0xFF000000;

using render_tests::look;

struct Scene {
  Scene(int w = 200, int h = 100) { stage->setStageSize(w, h); }
  uint32_t at(const rt::BitmapData& b, int x, int y) const { return b.getPixel32(x, y); }
  std::shared_ptr<rt::BitmapData> render() const { return rt::renderStage(*stage); }
  Ref<rt::Stage> stage = rt::make<rt::Stage>();
};

uint32_t mix(uint32_t argb, double alpha) {  // over black
  auto ch = [&](int s) { return static_cast<uint32_t>(std::floor(((argb >> s) & 0xFF) * alpha + 0.5)) << s; };
  return kBlack | ch(16) | ch(8) | ch(0);
}

bool near(uint32_t a, uint32_t b, int tolerance = 2) {
  for (int s = 0; s < 32; s += 8)
    if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) > tolerance) return false;
  return true;
}

TEST(Renderer, ProbesOfAPlaceholderScene) {
  Scene scene;
  auto group = rt::make<Sprite>();
  scene.stage->addChild(group);
  group->addChild(look(10, 10, 60, 40, 0xFFCC3333, "rect", "counter_bg"));
  group->addChild(look(100, 10, 40, 40, 0xFF33CC33, "ellipse"));
  auto turned = look(190, 10, 40, 20, 0xFF3333CC);  // turned a quarter: covers x 170..190, y 10..50
  turned->setRotation(90);
  group->addChild(turned);
  auto faded = look(10, 60, 30, 30, 0xFFFFFFFF);
  faded->setAlpha(0.5);
  auto halfGroup = rt::make<Sprite>();
  halfGroup->setAlpha(0.5);  // alpha multiplies down the tree: 0.25 on the leaf
  halfGroup->addChild(faded);
  scene.stage->addChild(halfGroup);
  auto hidden = look(60, 60, 30, 30, 0xFFFFFFFF);
  hidden->setVisible(false);
  scene.stage->addChild(hidden);
  auto tinted = look(100, 60, 30, 30, 0xFFFFFFFF);
  tinted->setColorTransform(rt::ColorTransform(0, 0, 0, 1, 0x12, 0x34, 0x56, 0));
  scene.stage->addChild(tinted);

  const auto b = scene.render();
  struct Probe {
    int x, y;
    uint32_t argb;
  } probes[] = {
      {60, 45, 0xFFCC3333},           // inside the rectangle, clear of its caption
      {10, 30, 0xFF7A1E1E},           // its outline: the fill darkened
      {5, 5, kBlack},                 // the stage's black
      {120, 30, 0xFF33CC33},          // the ellipse's middle
      {101, 11, kBlack},              // its bounding box corner lies outside it
      {180, 45, 0xFF3333CC},          // the turned rectangle
      {150, 15, kBlack},
      {25, 75, mix(0xFFFFFFFF, 0.25)},  // alpha concatenated
      {75, 75, kBlack},               // invisible
      {115, 75, 0xFF123456},          // colour transform offsets
  };
  for (const auto& p : probes) EXPECT_TRUE(near(b->getPixel32(p.x, p.y), p.argb)) << p.x << "," << p.y << " " << std::hex << b->getPixel32(p.x, p.y);

  // The caption is drawn in the rectangle's top-left corner in a contrasting colour.
  int light = 0;
  for (int y = 11; y < 22; ++y)
    for (int x = 12; x < 60; ++x) light += ((b->getPixel32(x, y) >> 8) & 0xFF) > 0x80;
  EXPECT_GT(light, 20);
}

TEST(Renderer, LooksKeptAcrossFramesFollowEveryChange) {
  Scene scene;
  auto turned = look(50, 50, 40, 20, 0xFF3333CC, "ellipse", "wheel");
  turned->setRotation(30);
  scene.stage->addChild(turned);
  for (int frame = 0; frame < 3; ++frame) {  // the look is kept from its second frame on
    const auto b = scene.render();
    EXPECT_TRUE(near(b->getPixel32(60, 62), 0xFF3333CC)) << frame;
  }
  turned->setX(120);  // moving reuses the kept image
  auto b = scene.render();
  EXPECT_EQ(b->getPixel32(60, 62), kBlack);
  EXPECT_TRUE(near(b->getPixel32(130, 62), 0xFF3333CC));
  turned->setColorTransform(rt::ColorTransform(0, 0, 0, 1, 0x20, 0xC0, 0x20, 0));
  b = scene.render();
  EXPECT_TRUE(near(b->getPixel32(130, 62), 0xFF20C020));
  turned->setRotation(-60);  // now it leans the other way
  b = scene.render();
  EXPECT_TRUE(near(b->getPixel32(128, 46), 0xFF20C020));
  EXPECT_EQ(b->getPixel32(132, 62), kBlack);
}

TEST(Renderer, CaptionsNameTheFrameAndLabelOfLongerClips) {
  const rt::PlaceholderLook look{"rect", rt::Rectangle(0, 0, 50, 30), 0xFF808080, "grill_fryer", true};
  auto still = rt::make<Sprite>();
  EXPECT_EQ(rt::placeholderCaption(look, *still), "grill_fryer");
  auto clip = rt::make<rt::MovieClip>();
  auto timeline = std::make_shared<rt::TimelineDef>();
  timeline->totalFrames = 12;
  timeline->labels = {{"idle", 1}, {"cook", 5}};
  clip->attachTimeline(timeline);
  clip->gotoAndStop(7);
  EXPECT_EQ(rt::placeholderCaption(look, *clip), "grill_fryer\nf7/12 cook");
  rt::PlaceholderLook quiet = look;
  quiet.showFrame = false;
  EXPECT_EQ(rt::placeholderCaption(quiet, *clip), "grill_fryer");
}

// The rows a look's caption paints on a stage of black: the caption's lines
// lie wherever the picture with captions differs from the one without.
struct CaptionRows {
  int top = -1, bottom = -1;  // first and last row painted, -1 when none
  int height() const { return top < 0 ? 0 : bottom - top + 1; }
};

CaptionRows captionRows(const rt::Stage& stage) {
  const auto with = rt::renderStage(stage);
  rt::SurfacePtr bare(cairo_image_surface_create(CAIRO_FORMAT_RGB24, stage.stageWidth(), stage.stageHeight()));
  rt::RenderOptions noCaptions;
  noCaptions.captions = false;
  rt::renderStageTo(stage, bare.get(), noCaptions);
  cairo_surface_flush(bare.get());
  const int stride = cairo_image_surface_get_stride(bare.get());
  CaptionRows rows;
  for (int y = 0; y < stage.stageHeight(); ++y)
    for (int x = 0; x < stage.stageWidth(); ++x) {
      const auto* row = cairo_image_surface_get_data(bare.get()) + y * stride;
      if ((with->getPixel32(x, y) & 0xFFFFFF) == (reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF)) continue;
      if (rows.top < 0) rows.top = y;
      rows.bottom = y;
    }
  return rows;
}

// A look names itself only where it has room: none on a look too narrow or too
// low for a line, one line on a look too low for two, both lines from there up.
// Each size sits at an edge, so a room moved by a pixel either way shows.
TEST(Renderer, ACaptionTakesTheLinesItsLookHasRoomFor) {
  struct Case {
    double w, h;
    int lines;
  } cases[] = {
      {60, 9, 0},  {60, 10, 1}, {60, 20, 1}, {60, 21, 2}, {60, 40, 2},
      {11, 15, 0}, {12, 15, 1},
  };
  for (const auto& c : cases) {
    Scene scene(100, 80);
    // A clip of two frames: its caption is two lines long.
    auto clip = rt::make<rt::MovieClip>();
    auto timeline = std::make_shared<rt::TimelineDef>();
    timeline->totalFrames = 2;
    clip->attachTimeline(timeline);
    clip->setPlaceholderLook(rt::PlaceholderLook{"rect", rt::Rectangle(0, 0, c.w, c.h), 0xFF2266AA, "grill", true});
    clip->setX(10);
    clip->setY(10);
    scene.stage->addChild(clip);
    const CaptionRows rows = captionRows(*scene.stage);
    const std::string size = std::to_string(static_cast<int>(c.w)) + "x" + std::to_string(static_cast<int>(c.h));
    if (c.lines == 0) {
      EXPECT_EQ(rows.height(), 0) << size << " has no room for a caption";
      continue;
    }
    ASSERT_GT(rows.height(), 0) << size << " shows no caption";
    // 9 px text: a line's letters stand under 12 px; two lines reach past 16.
    if (c.lines == 1) EXPECT_LT(rows.height(), 12) << size << " shows a second line";
    else EXPECT_GT(rows.height(), 16) << size << " shows one line only";
  }
}

// A centred caption (an ellipse's, a turned look's) keeps to the middle of its
// look while its words fit there; a word too long for that takes the look's
// whole width before it is cut, and only a word longer than the look is cut.
TEST(Renderer, ACentredCaptionTakesTheWholeWidthBeforeAWordIsCut) {
  struct Case {
    const char* shape;
    double rotation;
    const char* caption;
    bool cut;
    bool wide;  // its lines reach past the look's middle 70 %
  } cases[] = {
      {"ellipse", 0, "mango\nchili", false, false},   // fits the middle
      {"ellipse", 0, "awesome\nsauce", false, true},  // a word wider than the middle
      {"ellipse", 0, "awesomesauce", true, true},     // wider than the look
      {"rect", 90, "awesome", false, true},           // a turned look's caption is centred too
      {"ellipse", 30, "awesome\nsauce", false, true},
  };
  for (const auto& c : cases) {
    Scene scene(200, 160);
    auto cup = look(0, 0, 60, 48, 0xFF8E44AD, c.shape, c.caption);
    cup->setX(100);
    cup->setY(80);
    cup->setRotation(c.rotation);
    scene.stage->addChild(cup);
    std::vector<rt::ShownCaption> shown;
    rt::RenderOptions options;
    options.shownCaptions = &shown;
    rt::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 160));
    rt::renderStageTo(*scene.stage, surface.get(), options);
    const std::string what = "\"" + std::string(c.caption) + "\" in a " + c.shape + " turned " +
                             std::to_string(static_cast<int>(c.rotation));
    ASSERT_EQ(shown.size(), 1u) << what;
    EXPECT_EQ(shown[0].cut, c.cut) << what;
    EXPECT_LE(shown[0].box.width, 60 + 0.5) << what << " reaches past its look";
    EXPECT_EQ(shown[0].box.width > 0.7 * 60, c.wide) << what << ": " << shown[0].box.width << " wide";
  }
}

// A sprite that puts its captions on top draws every caption it holds over
// every look it holds, each rimmed to stand out from what lies beneath; without
// it the look laid later covers the earlier look's caption.
TEST(Renderer, CaptionsOnTopReadOverTheLooksLaidLater) {
  for (const bool onTop : {false, true}) {
    Scene scene(360, 180);
    auto plate = rt::make<Sprite>();
    plate->setScaleX(3);  // letters wide enough to show their colour whole
    plate->setScaleY(3);
    plate->setCaptionsOnTop(onTop);
    plate->addChild(look(10, 10, 80, 30, 0xFF2266AA, "rect", "below"));
    plate->addChild(look(5, 5, 110, 50, 0xFFC0C0C0));  // over all of the first, caption and all
    scene.stage->addChild(plate);
    const CaptionRows rows = captionRows(*scene.stage);
    if (!onTop) {
      EXPECT_EQ(rows.height(), 0) << "the caption shows through the look over it";
      continue;
    }
    EXPECT_GT(rows.height(), 4) << "the covered caption is not drawn on top";
    // White letters over a light look read through their dark rim.
    const auto b = scene.render();
    int white = 0, dark = 0;
    for (int y = rows.top; y <= rows.bottom; ++y)
      for (int x = 30; x < 270; ++x) {
        const uint32_t g = (b->getPixel32(x, y) >> 8) & 0xFF;
        white += g > 0xE0;
        dark += g < 0x50;
      }
    EXPECT_GT(white, 20);
    EXPECT_GT(dark, white) << "the letters have no rim";
  }
}

TEST(Renderer, TheStageScalesToTheSurface) {
  Scene scene(100, 50);
  scene.stage->addChild(look(10, 10, 20, 10, 0xFF2266AA));
  rt::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 160, 80));
  rt::renderStageTo(*scene.stage, surface.get());
  cairo_surface_flush(surface.get());
  auto pixel = [&](int x, int y) {
    const auto* row = cairo_image_surface_get_data(surface.get()) + y * cairo_image_surface_get_stride(surface.get());
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  };
  EXPECT_EQ(pixel(40, 27), 0x2266AAu);  // (25, 17) in stage space
  EXPECT_EQ(pixel(52, 8), 0u);
  EXPECT_EQ(pixel(60, 34), 0u);  // beyond (30, 20) once scaled
}

TEST(Renderer, AMaskClipsAndIsNotDrawnItself) {
  Scene scene;
  auto content = look(0, 0, 100, 100, 0xFFFF0000);
  auto mask = rt::make<rt::Shape>();
  mask->graphics().beginFill(0x00FF00, 0.1);  // a mask's colour and alpha do not matter
  mask->graphics().drawRect(20, 20, 10, 10);
  scene.stage->addChild(content);
  scene.stage->addChild(mask);
  content->setMask(mask);
  const auto b = scene.render();
  EXPECT_EQ(b->getPixel32(25, 25), 0xFFFF0000u);
  EXPECT_EQ(b->getPixel32(15, 25), kBlack);
  EXPECT_EQ(b->getPixel32(35, 35), kBlack);
  EXPECT_EQ(b->getPixel32(60, 60), kBlack);
}

TEST(Renderer, GraphicsFillEvenOddAndLines) {
  Scene scene;
  auto shape = rt::make<rt::Shape>();
  auto& g = shape->graphics();
  g.beginFill(0x00FF00);
  g.drawRect(10, 10, 40, 40);
  g.drawRect(20, 20, 20, 20);  // a hole
  g.endFill();
  g.lineStyle(4, 0x0000FF);
  g.moveTo(70, 10);
  g.curveTo(90, 30, 70, 50);
  g.lineStyle();
  g.beginFill(0xFF0000, 0.5);
  g.drawCircle(150, 30, 20);
  scene.stage->addChild(shape);
  const auto b = scene.render();
  EXPECT_EQ(b->getPixel32(15, 15), 0xFF00FF00u);
  EXPECT_EQ(b->getPixel32(30, 30), kBlack);
  EXPECT_EQ(b->getPixel32(80, 30), 0xFF0000FFu);  // the curve's apex: (70 + 90) / 2
  EXPECT_TRUE(near(b->getPixel32(150, 30), mix(0xFFFF0000, 0.5)));
  EXPECT_EQ(b->getPixel32(150, 5), kBlack);
}

TEST(Renderer, BitmapsUnderColourTransformsAndGlow) {
  Scene scene;
  auto data = std::make_shared<rt::BitmapData>(4, 4, true, 0xFF808080);
  auto plain = rt::make<rt::Bitmap>(data);
  plain->setScaleX(5);
  plain->setScaleY(5);
  auto tinted = rt::make<rt::Bitmap>(data);
  tinted->setX(30);
  tinted->setColorTransform(rt::ColorTransform(2, 0, 1, 1, 0, 0x40, 0, 0));
  auto faded = rt::make<rt::Bitmap>(data);
  faded->setX(40);
  faded->setAlpha(0.5);
  auto glowing = look(100, 40, 20, 20, 0xFF0000FF);
  glowing->setFilters({std::make_shared<rt::GlowFilter>(0xFFFF00, 1, 8, 8, 2, 1)});
  for (auto o : {Ref<rt::DisplayObject>(plain), Ref<rt::DisplayObject>(tinted), Ref<rt::DisplayObject>(faded),
                 Ref<rt::DisplayObject>(glowing)})
    scene.stage->addChild(o);
  const auto b = scene.render();
  EXPECT_EQ(b->getPixel32(19, 19), 0xFF808080u);
  EXPECT_EQ(b->getPixel32(21, 21), kBlack);
  EXPECT_EQ(b->getPixel32(31, 1), 0xFFFF4080u);
  EXPECT_TRUE(near(b->getPixel32(41, 1), mix(0xFF808080, 0.5)));
  EXPECT_EQ(b->getPixel32(110, 50), 0xFF0000FFu);  // the object over its glow
  const uint32_t halo = b->getPixel32(98, 50);
  EXPECT_GT((halo >> 16) & 0xFF, 0x40u);  // yellow just outside
  EXPECT_EQ(halo & 0xFF, 0u);
  EXPECT_EQ(b->getPixel32(80, 50), kBlack);  // beyond the blur
}

TEST(BitmapDraw, WithoutSmoothingOrAntialiasEveryPixelIsAKeyColour) {
  const std::set<uint32_t> keys = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456};
  auto source = rt::make<Sprite>();
  auto shape = rt::make<rt::Shape>();
  shape->graphics().beginFill(0xFF0000);
  shape->graphics().drawCircle(20, 20, 13.3);
  shape->graphics().beginFill(0x00FF00);
  shape->graphics().drawEllipse(30, 5, 17.5, 9.25);
  shape->setRotation(17);
  auto pixels = std::make_shared<rt::BitmapData>(3, 3, false, 0xFF0000FF);
  pixels->setPixel32(1, 1, 0xFF123456);
  auto bitmap = rt::make<rt::Bitmap>(pixels);
  bitmap->setX(5);
  bitmap->setY(30);
  bitmap->setScaleX(3.7);
  bitmap->setScaleY(2.3);
  source->addChild(shape);
  source->addChild(bitmap);

  auto countStrays = [&](bool quality) {
    auto stage = rt::make<rt::Stage>();
    stage->setQuality(quality ? "high" : "low");
    stage->addChild(source);
    rt::BitmapData target(64, 48, false, 0xFF0000FF);
    rt::Matrix m(1.3, 0, 0, 1.3, 0.4, 0.2);
    target.draw(*source, &m, nullptr, nullptr, false);
    int strays = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) strays += !keys.count(target.getPixel32(x, y));
    stage->removeChild(source);
    return strays;
  };
  EXPECT_EQ(countStrays(false), 0);
  EXPECT_GT(countStrays(true), 0);  // antialiased edges blend
}

TEST(BitmapDraw, IgnoresTheSourcesOwnTransformAndHonoursTheClip) {
  auto source = look(50, 50, 10, 10, 0xFFFF00FF);
  source->setAlpha(0.2);
  source->setVisible(false);
  rt::BitmapData target(20, 20, true, 0);
  const rt::Rectangle clip(0, 0, 5, 20);
  target.draw(*source, nullptr, nullptr, &clip);
  EXPECT_EQ(target.getPixel32(3, 5), 0xFFFF00FFu);
  EXPECT_EQ(target.getPixel32(7, 5), 0u);
  const rt::ColorTransform half(1, 1, 1, 0.5);
  rt::BitmapData faded(20, 20, true, 0);
  faded.draw(*source, nullptr, &half);
  EXPECT_TRUE(near(faded.getPixel32(5, 5), 0x80FF00FF));
}

}  // namespace

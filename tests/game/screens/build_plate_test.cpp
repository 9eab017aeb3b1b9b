// The plate and what lies on it, on the headless runtime: pieces and sides
// dragged by the pointer land turned towards the centre or fly back, carry their
// batch's looks and measures, leave sauce splats that the napkin wipes, the cups
// push each other, and the plate finishes, takes its ticket, slides out, serves
// and grades.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BuildFixture.hpp"
#include "dinerGame/data/CustomerOrder.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/models/DipItem.hpp"
#include "dinerGame/models/Napkin.hpp"
#include "dinerGame/models/Ticket.hpp"
#include "dinerGame/screens/GiveOrderGrading.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/geom/Rectangle.hpp"
#include "rt/render/Handles.hpp"
#include "rt/render/PngOut.hpp"
#include "rt/render/Renderer.hpp"
#include "support/Contrast.hpp"
#include "support/ProfileGame.hpp"

namespace {

using dinerGame::data::CustomerOrder;
using dinerGame::data::FoodData;
using dinerGame::models::DipItem;
using dinerGame::models::FoodItem;
using dinerGame::models::PlateItem;
using marrowby::api::utils::ClipUtility;
using screens_test::blanksLeftOut;
using screens_test::BuildFixture;
using screens_test::captionedLooks;

struct Plate : ::testing::Test, BuildFixture {
  Plate() { show(); }

  // A side dropped at the plate's angle, `r` from its centre.
  std::shared_ptr<FoodItem> sideAt(const std::string& tag, double angle, double r = 100) {
    auto item = side(tag);
    auto [x, y] = onPlate(angle, r);
    dropAt(x, y);
    return item;
  }
  std::shared_ptr<FoodItem> pieceAt(const dinerGame::models::WingOrder& b, double angle, double r = 100) {
    auto item = piece(b);
    auto [x, y] = onPlate(angle, r);
    dropAt(x, y);
    return item;
  }
  // A held piece of a well sauced batch of six of the meat in the sauce.
  std::shared_ptr<FoodItem> pieceOf(const std::string& meat, const std::string& sauce) {
    return piece(*batch(meat, sauce));
  }
  std::shared_ptr<DipItem> cupAt(const std::string& tag, double x, double y) {
    pointTo(x + plate().clip->x(), y + plate().clip->y());
    auto dip = std::make_shared<DipItem>(&game, tag, 560, 300);
    plate().addDipToPlate(dip);
    return dip;
  }
  long sounded(const std::string& name) {
    const auto names = fx.sounds.names();
    return std::count(names.begin(), names.end(), name);
  }
  double angleOf(const std::shared_ptr<PlateItem>& item) { return std::round(item->getRotationOnPlate() * 100) / 100; }
};

// The plate as several pictures show it, in a row, for a person to look at.
struct PlateSheet {
  PlateSheet(const rt::Rectangle& plate, std::size_t count)
      : box(plate),
        tile(static_cast<int>(std::ceil(std::max(plate.width, plate.height)))),
        surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, tile * static_cast<int>(count), tile)),
        cr(cairo_create(surface.get())) {}
  void put(std::size_t n, cairo_surface_t* picture) {
    const double left = static_cast<double>(tile) * static_cast<double>(n);
    cairo_set_source_surface(cr.get(), picture, left - box.x, -box.y);
    cairo_rectangle(cr.get(), left, 0, tile, tile);
    cairo_fill(cr.get());
  }
  void write(const std::string& name) const {
    std::filesystem::create_directories("build_station");
    rt::writePngFile(surface.get(), std::filesystem::path("build_station") / (name + ".png"));
  }
  rt::Rectangle box;
  int tile;
  rt::SurfacePtr surface;
  rt::CairoPtr cr;
};

// The stage drawn at its own size, with the stand-in art's captions or without.
rt::SurfacePtr drawn(const rt::Stage& stage, bool captions) {
  rt::SurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, stage.stageWidth(), stage.stageHeight()));
  rt::RenderOptions options;
  options.captions = captions;
  rt::renderStageTo(stage, picture.get(), options);
  cairo_surface_flush(picture.get());
  return picture;
}

// The box of the pixels inside `area` where two pictures of one size differ.
rt::Rectangle differing(cairo_surface_t* a, cairo_surface_t* b, const rt::Rectangle& area) {
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  const int stride = cairo_image_surface_get_stride(a);
  const unsigned char *pa = cairo_image_surface_get_data(a), *pb = cairo_image_surface_get_data(b);
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = std::max(0, static_cast<int>(area.y)); y < std::min(h, static_cast<int>(area.bottom())); ++y)
    for (int x = std::max(0, static_cast<int>(area.x)); x < std::min(w, static_cast<int>(area.right())); ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4;
      if ((*reinterpret_cast<const uint32_t*>(pa + at) & 0xFFFFFF) ==
          (*reinterpret_cast<const uint32_t*>(pb + at) & 0xFFFFFF))
        continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  return x1 < 0 ? rt::Rectangle() : rt::Rectangle(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// The stage drawn with captions, and where each caption was drawn.
struct Captioned {
  rt::SurfacePtr picture;
  std::vector<rt::ShownCaption> shown;
};

Captioned drawnWithCaptions(const rt::Stage& stage) {
  Captioned out;
  out.picture.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, stage.stageWidth(), stage.stageHeight()));
  rt::RenderOptions options;
  options.shownCaptions = &out.shown;
  rt::renderStageTo(stage, out.picture.get(), options);
  cairo_surface_flush(out.picture.get());
  return out;
}

// The plate's box of the stage drawn again and again, with captions (listing
// where each was drawn) and without, into the same two pictures of the stage's size.
struct PlatePictures {
  PlatePictures(const rt::Stage& stage, const rt::Rectangle& plate)
      : stage(stage),
        with(cairo_image_surface_create(CAIRO_FORMAT_RGB24, stage.stageWidth(), stage.stageHeight())),
        without(cairo_image_surface_create(CAIRO_FORMAT_RGB24, stage.stageWidth(), stage.stageHeight())) {
    area.x = static_cast<int>(std::floor(plate.x)), area.y = static_cast<int>(std::floor(plate.y));
    area.width = static_cast<int>(std::ceil(plate.right())) - area.x;
    area.height = static_cast<int>(std::ceil(plate.bottom())) - area.y;
  }
  void draw() {
    shown.clear();
    rt::RenderOptions options;
    options.shownCaptions = &shown;
    rt::renderStageArea(stage, with.get(), area, options);
    options = {};
    options.captions = false;
    rt::renderStageArea(stage, without.get(), area, options);
    cairo_surface_flush(with.get());
    cairo_surface_flush(without.get());
  }
  const rt::Stage& stage;
  rt::DamageArea area;
  rt::SurfacePtr with, without;
  std::vector<rt::ShownCaption> shown;
};

uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
  const auto* row = cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

// The pixels of a caption: those inside its box (and its rim) that captions change.
struct Pixel {
  int x, y;
};
std::vector<Pixel> captionPixels(cairo_surface_t* with, cairo_surface_t* without, rt::Rectangle box) {
  box.inflate(4, 4);
  const int w = cairo_image_surface_get_width(with), h = cairo_image_surface_get_height(with);
  std::vector<Pixel> out;
  for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(h, static_cast<int>(std::ceil(box.bottom()))); ++y)
    for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(w, static_cast<int>(std::ceil(box.right()))); ++x)
      if (pixelAt(with, x, y) != pixelAt(without, x, y)) out.push_back({x, y});
  return out;
}

// A caption drawn alone, seen again in a fuller picture `rows` lower: how many
// of its pixels the fuller picture's captions leave as they would be without them.
std::size_t coveredPixels(const std::vector<Pixel>& alone, int rows, cairo_surface_t* with, cairo_surface_t* without) {
  const int h = cairo_image_surface_get_height(with);
  std::size_t covered = 0;
  for (const Pixel& p : alone)
    covered += p.y + rows < 0 || p.y + rows >= h || pixelAt(with, p.x, p.y + rows) == pixelAt(without, p.x, p.y + rows);
  return covered;
}

// The letters that stand out from a look's fill: white or black, whichever
// contrasts with it more.
uint32_t lettersFor(uint32_t fill) {
  using testing_support::contrast;
  return contrast(fill & 0xFFFFFF, 0xFFFFFF) > contrast(fill & 0xFFFFFF, 0) ? 0xFFFFFF : 0;
}

// Whether a caption reads against what lies round it: its letters are white or
// black (as given, else whichever of the two it shows more of, which a
// near-white rim round black letters misleads), and no pixel beside a letter
// that the captions leave as they were is near the letters' own colour. A
// letter drawn straight onto something as light (or as dark) as itself melts
// into it.
struct LetterEdge {
  int letters = 0;
  double worst = 21;  // the lowest contrast between a letter and an untouched pixel beside it
};

LetterEdge letterEdge(cairo_surface_t* with, cairo_surface_t* without, const std::vector<Pixel>& caption,
                      std::optional<uint32_t> letters = std::nullopt) {
  using testing_support::contrast;
  int white = 0, black = 0;
  for (const Pixel& p : caption)
    white += contrast(pixelAt(with, p.x, p.y), 0xFFFFFF) < 1.25, black += contrast(pixelAt(with, p.x, p.y), 0) < 1.25;
  const uint32_t letter = letters ? *letters : white >= black ? 0xFFFFFF : 0;
  const int w = cairo_image_surface_get_width(with), h = cairo_image_surface_get_height(with);
  LetterEdge out;
  for (const Pixel& p : caption) {
    // A letter's pixel lies near the letters' colour, and nearer it than what
    // is drawn beneath: the rim's faint outer edge does not count.
    const double off = contrast(pixelAt(with, p.x, p.y), letter);
    if (off >= 1.25 || off >= contrast(pixelAt(without, p.x, p.y), letter)) continue;
    ++out.letters;
    for (int y = std::max(0, p.y - 1); y <= std::min(h - 1, p.y + 1); ++y)
      for (int x = std::max(0, p.x - 1); x <= std::min(w - 1, p.x + 1); ++x)
        if (pixelAt(with, x, y) == pixelAt(without, x, y))
          out.worst = std::min(out.worst, contrast(letter, pixelAt(with, x, y)));
  }
  return out;
}

const rt::ShownCaption* shownAs(const std::vector<rt::ShownCaption>& shown, const std::string& text) {
  auto it = std::find_if(shown.begin(), shown.end(), [&](const rt::ShownCaption& c) { return c.text == text; });
  return it == shown.end() ? nullptr : &*it;
}

// --- plate items ---

TEST_F(Plate, PieceLooksAndSauceMeasuresFollowTheBatch) {
  struct Look {
    double cook;
    double expectedFrame;
  };
  for (const Look c : {Look{0, 1}, {449, 1}, {450, 2}, {1800, 5}, {3599, 8}, {3600, 9}, {9000, 9}}) {
    auto b = std::make_shared<dinerGame::models::WingOrder>(&game, "wing", 6, c.cook);
    b->sauceType = "bbq";
    b->sauceAmountValue = 180;
    auto item = piece(*b);
    EXPECT_EQ(item->clip->mc("meat")->currentFrame(), c.expectedFrame) << c.cook;
    item->destroy();
  }
  struct Sauce {
    const char* sauce;
    double units, pieces, spin, tumble;
    double quality;  // and the "sauce" frame of that quality
    double frame;
  };
  const Sauce sauces[] = {
      {"bbq", 6, 6, 1, 1, 5, 15},       // exact: 100
      {"bbq", 3, 6, 1, 1, 5, 15},       // 3 short: 91.7
      {"bbq", 2, 12, 1, 1, 3, 13},      // gap 10: 72.2
      {"bbq", 12, 12, 1, 1, 5, 15},     // 12 on the dial for 12 pieces
      {"parmesan", 1, 12, 1, 1, 5, 5},  // gap 11 counts as 11/12: 97.2
      {"bbq", 8, 6, 1, 0.7, 5, 15},     // more than enough counts as 1: exactly 90
      {"bbq", 8, 6, 1, 0.6997, 4, 14},  // 89.99
      {"parmesan", 8, 6, 0, 0, 1, 1},   // under 60
      {"scorchberry", 6, 6, 1, 1, 5, 70},
      // The piece adds the fractions first: (1 + 0.2 + 0.6) x 100 / 3 falls just
      // under 60, where the bowl's sum of percentages lands just over it.
      {"bbq", 12, 1, 0.2, 0.6, 1, 11},
      {"bbq", 12, 1, 0.4, 0.4, 1, 11},
      {"bbq", 12, 1, 0.1, 0.7, 2, 12},   // exactly 60
      {"bbq", 12, 1, 0.2, 0.61, 2, 12},  // 60.3
      {"bbq", 12, 1, 0.2, 0.59, 1, 11},  // 59.7
      {"bbq", 1, 1, 0.4, 0.7, 2, 12},    // just under 70 the same way
      {"bbq", 1, 1, 0.4, 0.71, 3, 13},   // 70.3
  };
  for (const auto& s : sauces) {
    dinerGame::models::WingOrder b(&game, "wing", s.pieces, 1800);
    b.sauceType = s.sauce;
    b.sauceAmountValue = std::fmod(30 * s.units, 360);
    b.sauceSpinValue = s.spin;
    b.sauceTumbleValue = s.tumble;
    auto item = piece(b);
    EXPECT_EQ(item->getSauceQualityFrame(), s.quality) << s.sauce << " " << s.units << "/" << s.pieces;
    EXPECT_EQ(item->clip->mc("sauce")->currentFrame(), s.frame) << s.sauce << " " << s.units << "/" << s.pieces;
    item->destroy();
  }
  dinerGame::models::WingOrder eight(&game, "wing", 8, 1800);
  eight.sauceType = "bbq";
  eight.sauceAmountValue = 300;  // 10 units
  EXPECT_TRUE(piece(eight)->isOversauced());
  eight.sauceAmountValue = 270;  // 9 units
  EXPECT_FALSE(piece(eight)->isOversauced());
  auto carrot = side("carrot");
  EXPECT_FALSE(carrot->isOversauced());
  EXPECT_EQ(carrot->getTypeString(), "carrot");
  auto wing = piece(eight);
  EXPECT_EQ(wing->getTypeString(), "wing_bbq");
  wing->setMeatSubstitute("boneless", "teriyaki");
  EXPECT_EQ(wing->getTypeString(), "boneless_teriyaki");
}

TEST_F(Plate, DropsLandTurnedToTheCentreInsideTheRimAndFlyBackOutside) {
  struct Drop {
    double angle;
    double r;
    bool lands;
  };
  for (const Drop d : {Drop{0, 133, true}, {0, 133.01, false}, {90, 100, true}, {180, 120, true}, {270, 60 + 20, true}}) {
    for (const bool meat : {false, true}) {
      auto b = bowl();
      auto item = meat ? piece(*b) : side("celery");
      auto [x, y] = onPlate(d.angle, d.r);
      dropAt(x, y);
      EXPECT_EQ(item->isOnPlate, d.lands) << d.angle << " " << d.r << (meat ? " meat" : " side");
      EXPECT_EQ(item->isReturning, !d.lands);
      if (d.lands) {
        EXPECT_NEAR(item->getRotationOnPlate(), d.angle, 1e-9);
        EXPECT_NEAR(std::fmod(item->clip->rotation() + 360, 360), std::fmod(d.angle + (meat ? 180 : 0), 360), 1e-9);
        EXPECT_EQ(build().getMovingItemIndex(item.get()), -1);
      }
    }
  }
  // Depth by the plate-space line through the centre: 133 behind, 133.5 in front.
  auto back = side("fry");
  dropAt(cx + 100, cy);
  EXPECT_EQ(back->clip->parent()->name(), "backholder");
  auto front = side("fry");
  dropAt(cx + 100, cy + 0.5);
  EXPECT_EQ(front->clip->parent()->name(), "frontholder");
  EXPECT_EQ(front->clip->y(), 133.5);
}

TEST_F(Plate, ReturningItemsFlyHomeAndArePutAway) {
  auto carrot = side("carrot", 430, 78, 90);
  dropAt(600, 440);
  frames(20);
  EXPECT_EQ(carrot->clip, nullptr) << "destroyed at its bin";
  EXPECT_TRUE(build().movingItems.empty());

  // A piece turned to 350 turns back to 90 the long way, through 180.
  auto b = bowl(4);
  auto wing = piece(*b);
  wing->clip->setRotation(350);
  dropAt(600, 440);
  EXPECT_EQ(b->currentMeatAmount, 5) << "the bowl counts it back at once";
  const double before = std::fmod(wing->clip->rotation() + 360, 360);
  frames(1);
  EXPECT_NEAR(std::fmod(wing->clip->rotation() + 360, 360), before + (90 - before) / 2, 1e-9);

  // The bowl was emptied and has gone: a new one-piece bowl takes the old id.
  auto gone = bowl(1);
  const double id = gone->id;
  auto last = piece(*gone);
  build().removeWingOrderBowl(id);
  const double count = dinerGame::models::WingOrder::wingOrderCount;
  testing_support::TraceCapture trace;
  dropAt(600, 440);
  EXPECT_TRUE(trace.has("Bowl is gone, create a new one."));
  auto rebuilt = build().getWingOrderBowl(id);
  ASSERT_TRUE(rebuilt);
  EXPECT_NE(rebuilt, gone);
  EXPECT_EQ(rebuilt->currentMeatAmount, 1);
  EXPECT_EQ(rebuilt->sauceType, "bbq");
  EXPECT_EQ(dinerGame::models::WingOrder::wingOrderCount, count + 1);
  EXPECT_EQ(last->targetX, rebuilt->getReturnPoint().x);
}

TEST_F(Plate, LettuceStopsDraggedItemsAndBumps) {
  auto item = side("carrot");
  const double reach = item->lettuceRadius + item->itemRadius;
  pointTo(cx + reach - 1, cy);  // between the leaf and the circle, near the leaf's edge
  frames(1);
  EXPECT_NEAR(item->clip->x(), cx + reach, 1e-9);
  EXPECT_TRUE(item->didBumpLettuce);
  EXPECT_EQ(plate().clip->mc("lettuce")->currentFrameLabel().value_or(""), "bump");
  pointTo(cx + 10, cy + 5);  // onto the leaf: stays where it met it
  frames(1);
  EXPECT_NEAR(std::hypot(item->clip->x() - cx, item->clip->y() - cy), reach, 1e-9);
  pointTo(cx + reach + 5, cy);
  frames(1);
  EXPECT_EQ(item->clip->x(), cx + reach + 5);
  EXPECT_FALSE(item->didBumpLettuce);
  EXPECT_EQ(plate().clip->mc("lettuce")->currentFrame(), 1);
  fx.host.pointerUp(cx + reach + 5, cy);
}

TEST_F(Plate, ServingViewMovesItemsDown) {
  struct Row {
    double y, expected;
  };
  auto item = side("carrot");
  for (const Row r : {Row{0, 50}, {100, 112.4}, {133, 133}, {133.5, 158.4}, {200, 212.4}, {266, 266}}) {
    item->clip->setY(r.y);
    item->adjustForGiveOrder();
    EXPECT_NEAR(item->clip->y(), r.expected, 0.05) << r.y;
  }
}

// --- splats and the napkin ---

TEST_F(Plate, SplatsPaintInsideTheRimAndCountFromPiecesLiftedAndOversauced) {
  plate().addSauceSplat("wing", "bbq", 10, 10, 0, 4, 4);
  EXPECT_EQ(plate().splatsAdded, 1);
  EXPECT_EQ(plate().splatsX, std::vector<double>{10});
  EXPECT_EQ(plate().splatsY, std::vector<double>{10});
  EXPECT_EQ(plate().splatBMP->getPixel32(3, 3) >> 24, 0u) << "outside the rim";
  EXPECT_GT(plate().splatBMP->getPixel32(45, 45) >> 24, 0u) << "inside the rim";

  auto b = bowl(8, "bbq", 300);  // 10 units on 8 pieces
  auto wing = pieceAt(*b, 45);
  EXPECT_EQ(plate().splatsAdded, 3) << "two where the oversauced piece landed";
  {
    rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
    wing->clip->dispatchEvent(press);
  }
  EXPECT_EQ(plate().splatsAdded, 4) << "one where it was lifted";
  {
    auto [x, y] = onPlate(300, 90);
    dropAt(x, y);
  }
  EXPECT_EQ(plate().splatsAdded, 6);
  auto celery = sideAt("celery", 120);
  {
    rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
    celery->clip->dispatchEvent(press);
  }
  {
    auto [x, y] = onPlate(150, 90);
    dropAt(x, y);
  }
  EXPECT_EQ(plate().splatsAdded, 6) << "sides leave none";
}

TEST_F(Plate, EraseCircleClearsTheMidpointDisc) {
  auto& bmp = *plate().splatBMP;
  bmp.fillRect({0, 0, static_cast<double>(bmp.width()), static_cast<double>(bmp.height())}, 0xFF00FF00);
  plate().eraseCircle(100, 100);
  int cleared = 0;
  int rowMin = 1000, rowMax = -1;
  for (int y = 0; y < bmp.height(); ++y)
    for (int x = 0; x < bmp.width(); ++x) {
      const bool clear = bmp.getPixel32(x, y) == 0;
      const double d = std::hypot(x - 100, y - 100);
      if (d <= 33) {
        EXPECT_TRUE(clear) << x << "," << y;
      }
      if (d > 35.5) {
        EXPECT_FALSE(clear) << x << "," << y;
      }
      if (clear) {
        ++cleared;
        rowMin = std::min(rowMin, y);
        rowMax = std::max(rowMax, y);
      }
    }
  EXPECT_EQ(cleared, 3870);
  EXPECT_EQ(rowMin, 65);
  EXPECT_EQ(rowMax, 135);
  auto span = [&](int y) {
    int first = -1, last = -1;
    for (int x = 0; x < bmp.width(); ++x)
      if (bmp.getPixel32(x, y) == 0) {
        if (first < 0) first = x;
        last = x;
      }
    return std::pair{first, last};
  };
  EXPECT_EQ(span(100), std::pair(65, 134));
  EXPECT_EQ(span(65), std::pair(95, 104));
  EXPECT_EQ(span(135), std::pair(95, 104));
  EXPECT_EQ(bmp.getPixel32(100, 100), 0u);
}

TEST_F(Plate, WipingCountsOutSplatsWhoseAnchorIsCloserThan35) {
  plate().addSauceSplat("wing", "bbq", 100, 100, 0, 1, 1);
  plate().addSauceSplat("wing", "bbq", 110, 100, 0, 1, 1);
  plate().addSauceSplat("wing", "bbq", 200, 100, 0, 1, 1);
  const double px = plate().clip->x();
  const double py = plate().clip->y();
  plate().eraseSplats(px + 235, py + 100);  // 35 from the third
  EXPECT_EQ(plate().splatsAdded, 3);
  plate().eraseSplats(px + 234.99, py + 100);
  EXPECT_EQ(plate().splatsAdded, 2);
  plate().eraseSplats(px + 105, py + 130);  // both of the first two at once
  EXPECT_EQ(plate().splatsAdded, 0);
  EXPECT_TRUE(plate().splatsX.empty());
}

TEST_F(Plate, NapkinWipesWhileMovingNearThePlateThenSlidesOff) {
  const double spot = 133 + 168;  // plate space of the point 168 right of the centre
  pointTo(54, 90);
  build().createNapkin(54, 90);
  auto napkin = build().napkin;
  plate().addSauceSplat("wing", "bbq", spot, 133, 0, 1, 1);
  pointTo(cx + 168, cy);
  frames(1);
  EXPECT_EQ(plate().splatsX.size(), 1u) << "168 from the centre wipes nothing";
  pointTo(cx + 167, cy);
  frames(1);
  EXPECT_TRUE(plate().splatsX.empty()) << "167 wipes";
  plate().addSauceSplat("wing", "bbq", spot - 1, 133, 0, 1, 1);
  frames(2);
  EXPECT_EQ(plate().splatsX.size(), 1u) << "held still, it wipes nothing";
  const double rotation = napkin->clip->rotation();
  fx.host.pointerUp(cx + 167, cy);
  EXPECT_TRUE(napkin->isReturning);
  EXPECT_EQ(napkin->targetX, game.OFFSCREEN_LEFT - 400);
  EXPECT_EQ(napkin->targetY, cy);
  EXPECT_NEAR(napkin->targetRotation, std::fmod(rotation + 360, 360), 1e-9);
  napkin->clickItem();
  EXPECT_FALSE(napkin->isDragging) << "a sliding napkin cannot be taken up again";
  frames(40);
  EXPECT_EQ(build().napkin, nullptr);

  // Its first frame counts as moved: made at the holder, the pointer already on a splat.
  plate().addSauceSplat("wing", "bbq", 133, 133 + 40, 0, 1, 1);
  pointTo(cx, cy + 40);
  build().createNapkin(54, 90);
  frames(1);
  EXPECT_EQ(plate().splatsX.size(), 1u);
  fx.host.pointerUp(cx, cy + 40);
}

// --- dip cups ---

TEST_F(Plate, CupsStayOnTheLettuceAndPushEachOther) {
  auto a = cupAt("ranch", 133 + 36, 133);
  fx.host.pointerUp(0, 0);
  EXPECT_EQ(plate().dipItems.size(), 1u) << "36 from the centre stays";
  auto b = cupAt("kungpao", 133, 133 + 36.01);
  fx.host.pointerUp(0, 0);
  EXPECT_EQ(plate().dipItems.size(), 1u) << "36.01 flies back";
  EXPECT_EQ(build().movingDips.size(), 1u);
  EXPECT_EQ(b->targetX, 560 + 23.25);
  EXPECT_EQ(b->targetY, 300 + 33);

  // 47.9 apart: the cup at rest is pushed to exactly 48, held within 36 of the centre.
  a->clip->setX(133);
  a->clip->setY(133 + 20);
  auto c = cupAt("ranch", 133, 133 - 27.9);
  c->moveDip(133, 133 - 27.9, 0);
  EXPECT_NEAR(a->getCenterY() - c->getCenterY(), 48, 1e-9);
  EXPECT_LE(std::hypot(a->getCenterX() - 133, a->getCenterY() - 133), 36 + 1e-9);
  fx.host.pointerUp(0, 0);

  // Dips are stacked top to bottom by their y.
  auto d = cupAt("mangochili", 133, 140);
  fx.host.pointerUp(0, 0);
  ASSERT_EQ(plate().dipItems.size(), 3u);
  a->clip->setY(200);
  c->clip->setY(150);
  d->clip->setY(250);
  plate().sortDips();
  std::vector<double> ys;
  for (const auto& dip : plate().dipItems) ys.push_back(dip->getY());
  EXPECT_EQ(ys, (std::vector<double>{150, 200, 250}));
  auto holder = plate().clip->mc("dipholder");
  EXPECT_EQ(holder->getChildIndex(d->clip), holder->numChildren() - 1);
}

TEST_F(Plate, HeldCupSoundsOnceAndTrailsThePointer) {
  auto still = cupAt("ranch", 133, 133);
  fx.host.pointerUp(0, 0);
  const double px = plate().clip->x();
  const double py = plate().clip->y();
  auto held = cupAt("bluecheese", 133 + 30, 133);
  fx.sounds.clear();
  pointTo(px + 133 + 30, py + 133);
  frames(1);
  EXPECT_EQ(sounded("dip_hit.wav"), 1);
  frames(5);
  EXPECT_EQ(sounded("dip_hit.wav"), 1) << "still touching";
  EXPECT_LE(std::hypot(held->clip->x() - (133 + 30), held->clip->y() - 133), 24 + 1e-9);
  pointTo(px + 260, py + 20);  // away from the other cup for more than 20 frames
  frames(22);
  pointTo(px + 140, py + 133);
  frames(2);
  EXPECT_EQ(sounded("dip_hit.wav"), 2);
  fx.host.pointerUp(0, 0);
}

TEST_F(Plate, PushChainsStopAtTheTenthLevel) {
  auto cup = cupAt("ranch", 133, 133);
  fx.host.pointerUp(0, 0);
  cup->moveDip(150, 140, 10);
  EXPECT_EQ(cup->getCenterX(), 133);
  cup->moveDip(150, 140, 9);
  EXPECT_EQ(cup->getCenterX(), 150);
}

TEST_F(Plate, GuidesButtonsAndTheLastPieceOfTraining) {
  struct Guide {
    std::vector<const char*> bought;
    int frame;
  };
  const Guide guides[] = {{{}, 1}, {{"plateguide1"}, 2}, {{"plateguide2"}, 3}, {{"plateguide1", "plateguide2"}, 3}};
  for (const auto& g : guides) {
    user.bonusUpgrades.clear();
    for (const char* tag : g.bought) user.bonusUpgrades.push_back(rt::Value(tag));
    build().restoreAfterServing();
    EXPECT_EQ(plate().clip->mc("plateinside")->currentFrame(), g.frame);
    EXPECT_EQ(plate().clip->x(), 111);
    EXPECT_EQ(plate().clip->y(), 87);
  }
  auto done = build().clip->child("done_btn");
  EXPECT_FALSE(done->visible());
  auto carrot = sideAt("carrot", 90);
  EXPECT_TRUE(done->visible());
  plate().removeItemFromPlate(carrot.get());
  EXPECT_FALSE(done->visible());
  EXPECT_FALSE(build().clip->child("trash_btn")->visible());

  game.training = true;
  game.trainingStep = 17;
  auto b = bowl(2);
  frames(12);
  auto takePiece = [&](double angle) {
    const rt::Rectangle box = b->clip->getBounds(nullptr);
    fx.host.pointerDown(box.x + box.width / 2, box.y + box.height / 2);
    auto [x, y] = onPlate(angle, 100);
    dropAt(x, y);
  };
  takePiece(45);
  EXPECT_EQ(game.trainingStep, 17) << "bowls still wait";
  // The last piece laid at once, while its emptied bowl still drops away.
  takePiece(135);
  EXPECT_EQ(plate().foodItems.size(), 2u);
  EXPECT_TRUE(b->isFinishing);
  EXPECT_EQ(build().wingQueue.size(), 1u);
  EXPECT_EQ(game.trainingStep, 18);
}

// --- finishing, delivery and serving ---

TEST_F(Plate, FinishedPlateTakesItsTicketAndSlidesOut) {
  auto b = bowl(2);
  pieceAt(*b, 90);
  plate().finishPlate();
  plate().finishPlate();
  ASSERT_TRUE(plate().ticketHolderClip);
  EXPECT_EQ(plate().clip->numChildren(), 7) << "one holder";
  EXPECT_EQ(plate().ticketHolderClip->x(), -210);
  EXPECT_EQ(plate().ticketHolderClip->y(), 67);
  int runs = 0;
  while (plate().ticketHolderClip->x() != -99 && runs < 20) {
    fx.host.runFrames(1);
    ++runs;
  }
  EXPECT_EQ(runs, 8);

  auto ticket = game.ticketManager->addTicket(12);
  plate().attachTicket(ticket);
  EXPECT_EQ(hud->disabled, 1);
  plate().startDeliveringOrder();
  fx.host.runFrames(1);
  EXPECT_EQ(plate().clip->x(), 445.5);
  runs = 1;
  while (hud->transitions.empty() && runs < 30) {
    fx.host.runFrames(1);
    ++runs;
  }
  EXPECT_EQ(runs, 11);
  EXPECT_EQ(hud->transitions, std::vector<std::string>{"giveOrder"});
  EXPECT_NEAR(plate().clip->x(), 779.67, 0.01);

  build().restoreAfterServing();
  EXPECT_TRUE(game.ticketManager->tickets.empty()) << "the served plate gives its ticket back";
  EXPECT_FALSE(build().currentPlate->isFinished);
}

TEST_F(Plate, ServingQueriesAndTheCustomersHand) {
  auto bbq = bowl(6, "bbq");
  auto buffalo = bowl(6, "buffalo", 300);
  pieceAt(*bbq, 30);
  pieceAt(*buffalo, 60);
  sideAt("carrot", 200);
  cupAt("ranch", 133, 133);
  fx.host.pointerUp(0, 0);
  EXPECT_EQ(plate().getToppingNames({{"wing"}, {"bbq"}, {"celery"}, {"ranch"}}),
            (std::vector<std::string>{"bbq", "wing", "ranch"}));
  EXPECT_EQ(plate().getSauceForCustomer(), "bbq");
  EXPECT_FALSE(plate().getIsOversaucedForCustomer());

  game.giveOrderScreen = rt::makeOwned<dinerGame::screens::GiveOrderScreen>(&game);
  game.giveOrderScreen->clip = rt::make<rt::MovieClip>();
  auto holder = rt::make<rt::MovieClip>();
  holder->setName("plate_holder");
  game.giveOrderScreen->clip->addChild(holder);
  plate().finishPlate();
  const double splatsY = plate().clip->child("frontholder")->y();
  plate().moveToGiveOrder();
  EXPECT_EQ(plate().clip->parent(), holder.get());
  EXPECT_EQ(plate().clip->scaleX(), 0.6);
  EXPECT_EQ(plate().clip->child("splatholder")->y(), 60);
  EXPECT_EQ(plate().clip->child("frontholder")->y(), splatsY - 15);
  EXPECT_TRUE(plate().ticketHolderClip->visible());
  for (std::size_t i = 1; i < plate().foodItems.size(); ++i)
    EXPECT_LE(static_cast<FoodItem&>(*plate().foodItems[i - 1]).clip->y(),
              static_cast<FoodItem&>(*plate().foodItems[i]).clip->y());
  auto first = std::static_pointer_cast<FoodItem>(plate().getMeatItems().front());
  auto hand = plate().getFoodForCustomer();
  EXPECT_FALSE(first->clip->visible());
  EXPECT_EQ(hand->scaleX(), 0.6 * 0.6);
  // The piece in the customer's hand names its meat and its sauce as it did on the plate.
  const auto held = captionedLooks(*hand);
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(blanksLeftOut(held[0]->caption), first->type + first->sauceType);
}

TEST_F(Plate, CupInTheHandAndTheEmptyPlate) {
  EXPECT_EQ(plate().getSauceForCustomer(), "");
  EXPECT_TRUE(plate().getToppingNames({{"wing"}}).empty());
  EXPECT_EQ(plate().getFoodForCustomer()->scaleX(), 0.6);
  cupAt("ranch", 133, 133);
  fx.host.pointerUp(0, 0);
  auto hand = plate().getFoodForCustomer();
  EXPECT_EQ(hand->currentFrame(), 3);
  EXPECT_NEAR(hand->scaleX(), 0.6, 1e-12);
  EXPECT_NEAR(hand->scaleY(), 0.36, 1e-12);
  EXPECT_EQ(hand->y(), 8);
}

TEST_F(Plate, ArrangementQueriesFeedTheBuildingGrade) {
  auto bbq = bowl(6, "bbq");
  auto buffalo = bowl(6, "buffalo");
  for (double a : {10.0, 40.0, 70.0, 100.0, 130.0, 160.0}) pieceAt(*bbq, a, 95);
  for (double a : {200.0, 240.0, 290.0, 330.0}) sideAt("celery", a, 95);
  pieceAt(*buffalo, 120, 60 + 40);
  sideAt("carrot", 250, 60 + 40);
  CustomerOrder order;
  order.addWings("wing", "bbq", 6, "distroleft");
  order.addSide("celery", 4, "distroright");

  auto angles = [&](const std::vector<std::shared_ptr<PlateItem>>& items) {
    std::vector<double> out;
    for (const auto& i : items) out.push_back(angleOf(i));
    return out;
  };
  const std::vector<double> left = {10, 40, 70, 100, 130, 160};
  const std::vector<double> right = {200, 240, 290, 330};
  EXPECT_EQ(angles(plate().getItemsOfDistro(order, "distroleft")), left);
  EXPECT_EQ(angles(plate().getItemsOfDistro(order, "distroright")), right);
  EXPECT_EQ(angles(plate().getItemsOnHalf(order, "distroleft")), left);
  EXPECT_EQ(angles(plate().getItemsOnHalf(order, "distroright")), right);
  EXPECT_TRUE(plate().getItemsOnHalf(order, "distroall").empty());

  // The same plate graded by the counter: every piece was fried and sauced right.
  dinerGame::screens::GiveOrderGrading grader(&user);
  grader.gradedPlate = &plate();
  grader.gradedOrder = order;
  grader.random = [] { return 0.5; };
  grader.gradeBuilding();
  dinerGame::screens::GiveOrderGrading exact(&user);
  dinerGame::models::PlateContents model;
  for (const auto& item : plate().foodItems) {
    auto copy = std::make_shared<PlateItem>(static_cast<const PlateItem&>(*item));
    copy->rotationOnPlate = item->getRotationOnPlate();
    model.foodItems.push_back(copy);
  }
  exact.gradedPlate = &model;
  exact.gradedOrder = order;
  exact.random = [] { return 0.5; };
  exact.gradeBuilding();
  EXPECT_EQ(grader.buildScore, exact.buildScore) << "the drawn plate grades as its model";
  EXPECT_LT(grader.buildScore, 100) << "the buffalo wing and the carrot are extras";
}

TEST_F(Plate, ARingLaidByThePointerGradesAsTheCountersExamples) {
  struct Case {
    const char* what;
    std::vector<double> angles;
    double expected;
  };
  const Case cases[] = {
      {"even ring", {0, 60, 120, 180, 240, 300}, 100},
      {"one piece 10 degrees off", {0, 70, 120, 180, 240, 300}, 98},
  };
  for (const auto& c : cases) {
    build().restoreAfterServing();
    auto b = bowl(6);
    for (double a : c.angles) pieceAt(*b, a, 100);
    CustomerOrder order;
    order.addWings("wing", "bbq", 6);
    dinerGame::screens::GiveOrderGrading grader(&user);
    grader.gradedPlate = &plate();
    grader.gradedOrder = order;
    grader.random = [] { return 0.5; };
    EXPECT_EQ(grader.getDistributionScore(1.0), c.expected) << c.what;
  }
}

// --- the stand-in art on the plate ---

// What a player lays on the plate names itself: a side as its bin gives it, a
// piece of meat as the batch it came from, its meat and its sauce, for every
// meat in every sauce. Its one caption spells its tag (a piece's: meat, then
// sauce) with blanks where a player reads them, at every frame it may be served
// at (a piece's five of its sauce, from the poorest saucing to the best). It
// names itself whole however it lies: standing upright left and right of the
// lettuce, a narrow piece's caption reads across the piece at least as wide and
// as tall as on the flat piece below the lettuce, as it does on the tilted one
// above it, and no line is cut short, in a 4:3 window and in wide ones. What a
// caption draws is what the picture gains when captions are shown; a piece that
// shows none fails. A side is drawn at each of its frames, a piece at the
// poorest and the best of its sauce's.
TEST_F(Plate, SidesAndEveryMeatInEverySauceNameThemselvesWholeUprightTiltedAndFlatAtEveryWindowSize) {
  game.resizerClip = game.clip;
  const double flat = 0, tilted = 135, angles[] = {flat, tilted, 90, 270};
  struct Laid {
    std::string side, meat, sauce;
    std::string what() const { return side.empty() ? meat + " in " + sauce : side; }
    std::string spelt() const { return side.empty() ? meat + sauce : side; }
  };
  // One sheet of pictures for the sides, one for each meat in every sauce.
  std::vector<std::pair<std::string, std::vector<Laid>>> sheets{{"side", {}}};
  for (const auto& tag : build().sides) sheets.back().second.push_back({tag, "", ""});
  for (const auto& meat : screens_test::meats()) {
    sheets.push_back({meat, {}});
    for (const auto& sauce : FoodData::getSauces()) sheets.back().second.push_back({"", meat, sauce});
  }
  auto take = [&](const Laid& row) { return row.side.empty() ? pieceOf(row.meat, row.sauce) : side(row.side); };
  auto looksOf = [](const Laid& row) {
    return row.side.empty() ? 5 : ClipUtility::getNewMovieClip("build_side_" + row.side)->totalFrames();
  };
  auto show = [](const Laid& row, FoodItem& item, int look) {
    if (row.side.empty())
      item.clip->mc("sauce")->gotoAndStop(look + (FoodData::getSauceFrame(row.sauce) - 1) * 5);
    else
      item.clip->gotoAndStop(look);
  };
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1600, 900}, std::pair{1920, 1080}}) {
    const std::string size = windowAt(w, h);
    const rt::Rectangle plateBox = plate().clip->getBounds(nullptr);
    PlatePictures drawings(fx.host.stage(), plateBox);
    for (const auto& [name, rows] : sheets) {
      // The plate with a side on it at each of its frames, one picture a frame,
      // and with a piece of meat in each sauce at its best; the meats' sheets
      // (big ones) for the 4:3 window only, where their letters are smallest.
      std::optional<PlateSheet> sheet;
      std::size_t pictures = 0, n = 0;
      for (const Laid& row : rows) pictures += row.side.empty() ? 1 : static_cast<std::size_t>(looksOf(row));
      if (name == "side" || w == 1024) sheet.emplace(plateBox, pictures);
      for (const Laid& row : rows) {
        std::vector<std::shared_ptr<FoodItem>> laid;
        for (const double angle : angles) {
          laid.push_back(take(row));
          const auto [x, y] = onPlate(angle, 100);
          const rt::Point at = build().clip->localToGlobal(rt::Point(x, y));
          dropAt(at.x, at.y);
        }
        for (const auto& item : laid) ASSERT_TRUE(item->isOnPlate) << row.what() << " at " << item->getRotationOnPlate();
        const int last = looksOf(row);
        for (int look = 1; look <= last; ++look) {
          for (const auto& item : laid) show(row, *item, look);
          const std::string what = size + ": the " + row.what() + " at look " + std::to_string(look);
          for (const auto& item : laid) {
            const auto named = captionedLooks(*item->clip);
            ASSERT_EQ(named.size(), 1u) << what << " shows " << named.size() << " captions";
            EXPECT_EQ(blanksLeftOut(named[0]->caption), row.spelt()) << what << " reads \"" << named[0]->caption << "\"";
          }
          if (row.side.empty() && look != 1 && look != last) continue;
          frames(1);
          drawings.draw();
          if (sheet && (!row.side.empty() || look == last)) sheet->put(n++, drawings.with.get());
          std::vector<rt::Rectangle> caption;
          for (const auto& item : laid) {
            // Captions stand upright: they reach sideways past a piece, never above or below it.
            rt::Rectangle area = item->clip->getBounds(nullptr);
            area.inflate(std::max(area.width, area.height) / 2, 2);
            caption.push_back(differing(drawings.with.get(), drawings.without.get(), area));
          }
          ASSERT_GT(caption[0].width, 0) << what << " shows no caption flat";
          for (std::size_t i = 1; i < laid.size(); ++i) {
            EXPECT_GE(caption[i].width, caption[0].width - 2) << what << ", " << angles[i] << " degrees, cuts its caption";
            EXPECT_GE(caption[i].height, caption[0].height - 2) << what << ", " << angles[i] << " degrees, cuts its caption";
          }
          for (const auto& shown : drawings.shown)
            EXPECT_FALSE(shown.cut) << what << ": \"" << shown.text << "\" is cut short";
        }
        for (const auto& item : laid) {
          plate().removeItemFromPlate(item.get());
          item->destroy();
        }
      }
      if (sheet) sheet->write(name + "-captions-" + size);
    }
  }
}

// A piece's name takes no pointer of its own: a piece standing on the plate
// takes the pointer on its picture of the meat and nowhere past its rectangle,
// not where its coat and the upright caption on it reach, for every meat.
TEST_F(Plate, APiecesNameTakesNoPointerOfItsOwn) {
  for (const auto& meat : screens_test::meats()) {
    auto item = pieceOf(meat, "honeymustard");
    const auto [x, y] = onPlate(90, 100);
    dropAt(x, y);
    ASSERT_TRUE(item->isOnPlate) << meat;
    frames(1);
    const auto cook = item->clip->child("meat");
    // The meat's own picture: the rectangle it fills in the piece.
    const rt::Rectangle drawn = cook->getBounds(item->clip.get());
    rt::Rectangle around = item->clip->getBounds(nullptr);
    around.inflate(around.width, 10);
    int inside = 0;
    for (double py = around.y; py <= around.bottom(); py += 2)
      for (double px = around.x; px <= around.right(); px += 2) {
        const rt::Point local = item->clip->globalToLocal(rt::Point(px, py));
        // Points on the rectangle's very edge may fall either way.
        if (std::min({std::abs(local.x - drawn.x), std::abs(local.x - drawn.right()), std::abs(local.y - drawn.y),
                      std::abs(local.y - drawn.bottom())}) < 2)
          continue;
        const bool onPiece = drawn.contains(local.x, local.y);
        const rt::DisplayObject* hit = fx.host.runtime().hitTarget(px, py);
        bool onItsMeat = false, inPiece = false;
        for (const rt::DisplayObject* o = hit; o; o = o->parent()) {
          onItsMeat = onItsMeat || o == cook.get();
          inPiece = inPiece || o == item->clip.get();
        }
        inside += onPiece;
        EXPECT_EQ(inPiece, onPiece) << meat << " at " << px << "," << py;
        EXPECT_EQ(onItsMeat, onPiece) << meat << " at " << px << "," << py << ": the pointer meets " << hit->name();
      }
    EXPECT_GT(inside, 50) << meat;
    plate().removeItemFromPlate(item.get());
    item->destroy();
  }
}

// Sides and pieces of meat laid over one another as play lays them, the later
// one across the earlier one's caption, right of the lettuce and left of it:
// every caption still draws whole and on top, no caption over another, each
// reading against the piece and the plate round it. A caption's pixels are
// those it changes on the plate with its piece alone; with both pieces down,
// each of them still shows, where the caption is drawn then.
TEST_F(Plate, CaptionsDrawAbovePiecesLaidOverThemOnBothSidesAtEveryWindowSize) {
  game.resizerClip = game.clip;
  struct Laid {
    const char* tag;
    double angle;
    const char* sauce = nullptr;  // a piece of meat in it, when given
  };
  const std::pair<Laid, Laid> overlaps[] = {
      {{"fry", 270}, {"carrot", 258}},  // right of the lettuce
      {{"curlyfry", 250}, {"potatoskin", 258}},
      {{"fry", 250}, {"wing", 262, "smokybacon"}},
      {{"fry", 90}, {"carrot", 102}},  // left of it
      {{"curlyfry", 110}, {"potatoskin", 102}},
      {{"hogwing", 98, "honeymustard"}, {"celery", 110}},
      {{"boneless", 95, "parmesan"}, {"tofu", 107, "bbq"}},
  };
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1600, 900}, std::pair{1920, 1080}}) {
    const std::string size = windowAt(w, h);
    PlateSheet sheet(plate().clip->getBounds(nullptr), std::size(overlaps));
    auto lay = [&](const Laid& laid) {
      auto item = laid.sauce ? pieceOf(laid.tag, laid.sauce) : side(laid.tag);
      const auto [x, y] = onPlate(laid.angle, 100);
      const rt::Point at = build().clip->localToGlobal(rt::Point(x, y));
      dropAt(at.x, at.y);
      frames(1);
      return item;
    };
    auto takeOff = [&](const std::shared_ptr<FoodItem>& item) {
      plate().removeItemFromPlate(item.get());
      item->destroy();
      frames(1);
    };
    for (std::size_t n = 0; n < std::size(overlaps); ++n) {
      const auto& [lower, upper] = overlaps[n];
      const std::string pair = std::string(upper.tag) + " over " + lower.tag + " at " + size;
      auto under = lay(lower);
      ASSERT_EQ(captionedLooks(*under->clip).size(), 1u) << pair << ": the " << lower.tag << " shows no one caption";
      const rt::PlaceholderLook underLook = *captionedLooks(*under->clip)[0];
      const auto underWith = drawnWithCaptions(fx.host.stage());
      const auto underWithout = drawn(fx.host.stage(), false);
      auto over = lay(upper);
      ASSERT_TRUE(under->isOnPlate && over->isOnPlate) << pair;
      ASSERT_EQ(captionedLooks(*over->clip).size(), 1u) << pair << ": the " << upper.tag << " shows no one caption";
      const rt::PlaceholderLook overLook = *captionedLooks(*over->clip)[0];
      const auto both = drawnWithCaptions(fx.host.stage());
      const auto bothWithout = drawn(fx.host.stage(), false);
      sheet.put(n, both.picture.get());
      takeOff(under);
      const auto overWith = drawnWithCaptions(fx.host.stage());
      const auto overWithout = drawn(fx.host.stage(), false);
      takeOff(over);

      for (std::size_t a = 0; a < both.shown.size(); ++a)
        for (std::size_t b = a + 1; b < both.shown.size(); ++b) {
          const rt::Rectangle common = both.shown[a].box.intersection(both.shown[b].box);
          EXPECT_TRUE(common.width < 1 || common.height < 1)
              << pair << ": \"" << both.shown[b].text << "\" is drawn over \"" << both.shown[a].text << "\"";
        }
      for (const bool below : {true, false}) {
        const rt::PlaceholderLook& look = below ? underLook : overLook;
        const std::string& text = look.caption;
        const char* tag = below ? lower.tag : upper.tag;
        const auto& alone = below ? underWith : overWith;
        const auto* aloneAt = shownAs(alone.shown, text);
        const auto* bothAt = shownAs(both.shown, text);
        ASSERT_TRUE(aloneAt && bothAt) << pair << ": the " << tag << " shows no caption";
        const auto pixels = captionPixels(alone.picture.get(), (below ? underWithout : overWithout).get(), aloneAt->box);
        ASSERT_GT(pixels.size(), 40u) << pair << ": the " << tag << " shows no caption";
        // Moved clear of another caption, a caption moves by whole rows give or take one.
        const double moved = bothAt->box.y - aloneAt->box.y;
        std::size_t covered = pixels.size();
        for (const int rows : {static_cast<int>(std::floor(moved)), static_cast<int>(std::ceil(moved))})
          covered = std::min(covered, coveredPixels(pixels, rows, both.picture.get(), bothWithout.get()));
        EXPECT_LE(static_cast<double>(covered), 0.05 * static_cast<double>(pixels.size()))
            << pair << ": " << covered << " of the " << pixels.size() << " pixels of the " << tag << "'s caption are covered";
        const LetterEdge edge =
            letterEdge(both.picture.get(), bothWithout.get(),
                       captionPixels(both.picture.get(), bothWithout.get(), bothAt->box), lettersFor(look.fill));
        EXPECT_GT(edge.letters, 10) << pair << ": the " << tag << "'s caption shows no letters";
        EXPECT_GE(edge.worst, 3.0) << pair << ": the " << tag << "'s letters run into what lies beside them";
      }
    }
    sheet.write("overlapping-captions-" + size);
  }
}

// Dip cups set on the lettuce, and meat laid against it and over the cups'
// edges, as play lays them: the lettuce and every cup name themselves whole
// (no line cut short, the longest word among the dips included), no caption
// over another, each reading against what lies round it, in a 4:3 window and
// in wide ones.
TEST_F(Plate, DipAndLettuceCaptionsReadWholeAndApartWithMeatAtEveryWindowSize) {
  game.resizerClip = game.clip;
  struct Cup {
    const char* tag;
    double x, y;  // plate space; the lettuce's centre is (133, 133)
  };
  struct Arrangement {
    const char* what;
    std::vector<Cup> cups;
    std::vector<double> meat;  // plate angles of pieces laid against the lettuce
  };
  const Arrangement arrangements[] = {
      {"awesome sauce a line above the lettuce's name", {{"awesomesauce", 133, 127}}, {0, 180}},
      {"awesome sauce beside mango chili", {{"awesomesauce", 109, 137}, {"mangochili", 157, 129}}, {80, 280}},
      {"three cups round the middle",
       {{"bluecheese", 107, 117}, {"kungpao", 159, 117}, {"awesomesauce", 133, 161}},
       {30, 100, 260, 330}},
  };
  auto onStage = [&](double stationX, double stationY) {
    return build().clip->localToGlobal(rt::Point(stationX, stationY));
  };
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1600, 900}, std::pair{1920, 1080}}) {
    const std::string size = windowAt(w, h);
    PlateSheet sheet(plate().clip->getBounds(nullptr), std::size(arrangements));
    for (std::size_t n = 0; n < std::size(arrangements); ++n) {
      const Arrangement& a = arrangements[n];
      const std::string where = std::string(a.what) + " at " + size;
      build().restoreAfterServing();
      std::vector<std::shared_ptr<DipItem>> cups;
      for (const Cup& c : a.cups) {
        const rt::Point at = onStage(c.x + plate().clip->x(), c.y + plate().clip->y());
        pointTo(at.x, at.y);
        cups.push_back(std::make_shared<DipItem>(&game, c.tag, 560, 300));
        plate().addDipToPlate(cups.back());
        dropAt(at.x, at.y);
      }
      auto b = bowl(6);
      for (const double angle : a.meat) {
        piece(*b);
        const auto [x, y] = onPlate(angle, 80);
        const rt::Point at = onStage(x, y);
        dropAt(at.x, at.y);
      }
      frames(1);
      ASSERT_EQ(plate().dipItems.size(), a.cups.size()) << where;
      ASSERT_EQ(plate().foodItems.size(), a.meat.size()) << where;

      const auto with = drawnWithCaptions(fx.host.stage());
      const auto without = drawn(fx.host.stage(), false);
      sheet.put(n, with.picture.get());
      std::vector<std::pair<std::string, rt::PlaceholderLook>> named{
          {"lettuce", *plate().clip->mc("lettuce")->placeholderLook()}};
      for (std::size_t c = 0; c < cups.size(); ++c)
        named.emplace_back(a.cups[c].tag, *cups[c]->clip->placeholderLook());
      for (const auto& [what, look] : named) {
        const auto* shown = look.caption.empty() ? nullptr : shownAs(with.shown, look.caption);
        if (!shown) {
          ADD_FAILURE() << where << ": the " << what << " shows no caption";
          continue;
        }
        EXPECT_FALSE(shown->cut) << where << ": the " << what << "'s caption is cut short";
        const LetterEdge edge =
            letterEdge(with.picture.get(), without.get(), captionPixels(with.picture.get(), without.get(), shown->box),
                       lettersFor(look.fill));
        EXPECT_GT(edge.letters, 10) << where << ": the " << what << "'s caption shows no letters";
        EXPECT_GE(edge.worst, 3.0) << where << ": the " << what << "'s letters run into what lies beside them";
      }
      for (std::size_t i = 0; i < with.shown.size(); ++i)
        for (std::size_t j = i + 1; j < with.shown.size(); ++j) {
          const rt::Rectangle common = with.shown[i].box.intersection(with.shown[j].box);
          EXPECT_TRUE(common.width < 1 || common.height < 1)
              << where << ": \"" << with.shown[j].text << "\" is drawn over \"" << with.shown[i].text << "\"";
        }
    }
    sheet.write("dip-captions-" + size);
  }
}

}  // namespace

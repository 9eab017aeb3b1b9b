/*
 * Checks the small clothing pictures that ClothingData makes: the mannequin a piece is hung on,
 * the stacking of hair and hats, the fitting into a box, and the result when art is missing. A
 * test asks for a thumbnail by tag and gender, then reads the returned clip's children, colours,
 * scale and position. Where exact measurements matter, it puts a one-symbol library in place
 * through Picture and asks for a tag outside the catalogue, so the result has known bounds. That
 * Picture must stay alive while the thumbnail is made.
 */
#include <gtest/gtest.h>

#include <string>

#include "WorkerFixture.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"

namespace {

using dinerGame::data::ClothingData;
using rt::MovieClip;
using namespace worker_test;

TEST(ClothingThumbnail, MannequinByTypeAndSkins) {
  struct Case {
    const char* sku;
    const char* gender;
    const char* mannequin;
    const char* piece;  // the holder path and the piece's symbol
    const char* symbol;
  } cases[] = {
      {"shirt_00", "female", "worker_mannequin_torso", "body", "worker_shirt_00_female_body"},
      {"jacket_01", "male", "worker_mannequin_torso", "neck", "worker_jacket_01_male_neck"},
      {"pants_01", "male", "worker_mannequin_pants", "body", "worker_pants_01_male"},
      {"belt_02", "female", "worker_mannequin_pants", "body", "worker_belt_02_female"},
      {"bodyacc_07", "male", "worker_mannequin_bust", "neck", "worker_bodyacc_07_neck"},
      {"body_backpack01", "male", "worker_mannequin_torso", "back_acca", "worker_body_backpack01_back"},
      {"wristband1", "male", "worker_mannequin_forearm", "front_forearm", "worker_wristband1"},
      {"spookyarmwarmers", "male", "worker_mannequin_forearm", "front_forearm", "worker_spookyarmwarmers_forearm"},
      {"hair_ponytailM", "male", "worker_mannequin_head", "back_hair", "worker_hair_ponytailM_bg"},
      {"glasses01", "male", "worker_mannequin_head", "head.inside", "worker_glasses01"},
      {"shoes1", "male", "worker_mannequin_foot", "front_foot", "worker_shoes1"},
      {"no_such_item", "male", "clothesthumb_none", nullptr, nullptr},
  };
  Game g;
  ClothingData& clothing = *g.game.clothingData;
  // A colour becomes one multiplier per channel, its byte over 255: 0xDD is 221, so the skin is
  // drawn at about 0.867 of its brightness.
  const auto grey = ClothingData::createColorTransform(0xDDDDDD);
  EXPECT_DOUBLE_EQ(grey.redMultiplier, 221 / 255.0);
  for (const auto& c : cases) {
    auto pic = clothing.generateClothingThumb(c.sku, c.gender);
    EXPECT_EQ(pic->symbolName(), c.mannequin) << c.sku;
    EXPECT_FALSE(pic->mouseEnabled());
    EXPECT_FALSE(pic->mouseChildren());
    EXPECT_FALSE(pic->isPlaying());
    // The unknown tag's row has null here; building a path from it would be invalid, so the row
    // ends after the checks on the clip itself.
    if (!c.piece) continue;
    auto holder = pic->path<rt::DisplayObjectContainer>(c.piece);
    // Children are drawn in index order, so the last one lies on top: the piece must cover the
    // mannequin's skin in the same holder.
    EXPECT_EQ(holder->getChildAt(holder->numChildren() - 1)->symbolName(), c.symbol) << c.sku;
    // The torso carries both body skins and shows one. These paths are looked up on torso rows
    // alone.
    if (std::string(c.mannequin) == "worker_mannequin_torso") {
      EXPECT_EQ(pic->path("body.female_skin")->visible(), std::string(c.gender) == "female") << c.sku;
      EXPECT_EQ(pic->path("body.male_skin")->visible(), std::string(c.gender) != "female") << c.sku;
      EXPECT_EQ(pic->path("front_bicep.skin")->colorTransform(), grey) << c.sku;
    }
  }
}

TEST(ClothingThumbnail, HeadPiecesAndTheBackHairHolder) {
  Game g;
  ClothingData& clothing = *g.game.clothingData;
  struct Case {
    const char* sku;
    // True where the thumbnail still has its back hair holder: the ponytail, the bangs and the
    // beard keep it, while short hair, hats and glasses lose it. The lookup by name then finds
    // nothing, which casts to false.
    bool keepsBackHair;
  } cases[] = {{"hair_short01", false}, {"hair_ponytailM", true}, {"hairparts_b_arc", true},
               {"hat01", false},        {"glasses01", false},      {"goatee2", true}};
  for (const auto& c : cases) {
    auto pic = clothing.generateClothingThumb(c.sku, "male");
    EXPECT_EQ(static_cast<bool>(pic->getChildByName("back_hair")), c.keepsBackHair) << c.sku;
    EXPECT_EQ(pic->path("head.inside.skin")->colorTransform(), ClothingData::createColorTransform(0xDDDDDD));
  }
  // A hat that is neither cap, helmet, clip nor mask goes behind the head; a cap on top.
  auto brim = clothing.generateClothingThumb("hat15", "male")->path<MovieClip>("head.inside");
  EXPECT_EQ(brim->getChildAt(0)->symbolName(), "worker_hat15");
  // The same holder gets its hat at the other end of the stack: hat15 sits at index 0, hat01 at
  // the last index.
  auto cap = clothing.generateClothingThumb("hat01", "male")->path<MovieClip>("head.inside");
  EXPECT_EQ(cap->getChildAt(cap->numChildren() - 1)->symbolName(), "worker_hat01");
  // Bangs come with the bun under them.
  auto bangs = clothing.generateClothingThumb("hairparts_b_arc", "female")->path<MovieClip>("head.inside");
  EXPECT_EQ(bangs->getChildAt(1)->symbolName(), "worker_hair_bun_fg");
  EXPECT_EQ(bangs->getChildAt(2)->symbolName(), "worker_hairparts_b_arc_fg");
}

TEST(ClothingThumbnail, HairColourSentinel) {
  Game g;
  ClothingData& clothing = *g.game.clothingData;
  // The worker's own colour differs from the colours passed in below, so the result tells which
  // source was used.
  g.game.workerData->hairColor = 0x123456;
  struct Case {
    // Exactly 0xFF0000 stands for "use the worker's own hair colour", so that red cannot be asked
    // for. 0xFE0000, one step away, is taken as given.
    uint32_t given, used;
  } cases[] = {{0xFF0000, 0x123456}, {0xFE0000, 0xFE0000}, {0x00FF00, 0x00FF00}};
  for (const auto& c : cases) {
    auto pic = clothing.generateClothingThumb("hair_ponytailM", "male", 32, 32, 64, 64, c.given);
    auto front = pic->path<MovieClip>("head.inside")->getChildAt(1).as<MovieClip>();
    EXPECT_EQ(front->child("hair")->colorTransform(), ClothingData::createColorTransform(c.used)) << c.given;
    auto beard = clothing.generateClothingThumb("goatee2", "male", 32, 32, 64, 64, c.given);
    // The beard is one piece with the colour on the whole clip, whereas the hair above takes it on
    // its "hair" child and leaves the rest untinted.
    auto mouth = beard->path<MovieClip>("head.inside")->getChildAt(2);
    EXPECT_EQ(mouth->colorTransform(), ClothingData::createColorTransform(c.used));
    EXPECT_EQ(mouth->x(), -26);
  }
}

// The thumbnail of an unknown tag is "clothesthumb_none" alone: a library where it has
// the given bounds shows the fitting by itself.
struct Picture {
  // The scope is built from the library, so the library must be declared first: members are
  // initialised in declaration order and destroyed in reverse.
  assets::AssetLibrary lib;
  assets::LibraryScope scope;
  // The text is pasted into the JSON as the symbol's value, so it has to be a complete JSON
  // object, braces included.
  explicit Picture(const std::string& symbol)
      : lib([&] {
          assets::DataLoader loader;
          loader.addText(R"({ "symbols": { "clothesthumb_none": )" + symbol + " } }", "case");
          return assets::AssetLibrary(loader.finish(), {});
        }()),
        scope(lib) {}
};

TEST(ClothingThumbnail, FittingIntoTheBox) {
  struct Case {
    const char* what;
    // Left, top, width and height around the registration point, before scaling.
    const char* bounds;
    // The box is centred on the point passed in: 64 by 64 around (32, 32) reaches from 0 to 64
    // both ways.
    double maxW, maxH;
    // First row: 64 / 40 gives scale 1.6. The left edge lands at 32 - 10 * 1.6 = 16 and the right
    // edge at 80, which is 16 past the box, so x drops to 16. Fifth row: at scale 2 the art is 80
    // high in a box from 22 to 42. Its bottom is brought to 42, giving y = 2, and the top is left
    // sticking out.
    double scale, x, y;
  } cases[] = {
      {"wider than tall fills the width", "[-10, -5, 40, 20]", 64, 64, 1.6, 32 - 16, 32},
      {"square fits by height", "[0, 0, 10, 10]", 64, 64, 6.4, 32 - 32, 32 - 32},
      {"inside the box stays on the registration point", "[-5, -10, 10, 20]", 64, 64, 3.2, 32, 32},
      {"above the top moves down", "[-5, -40, 10, 20]", 64, 64, 3.2, 32, 32 + 96},
      {"the bottom is tested before the top", "[-25, -20, 50, 40]", 100, 20, 2, 32, 32 + 10 - 40},
      {"the right is tested before the left", "[-20, -25, 40, 50]", 20, 100, 2, 32 + 10 - 40, 32},
  };
  for (const auto& c : cases) {
    Game g;
    Picture p(std::string(R"({ "bounds": )") + c.bounds + "}");
    auto pic = g.game.clothingData->generateClothingThumb("no_such_item", "male", 32, 32, c.maxW, c.maxH);
    EXPECT_DOUBLE_EQ(pic->scaleX(), c.scale) << c.what;
    EXPECT_DOUBLE_EQ(pic->scaleY(), c.scale) << c.what;
    EXPECT_DOUBLE_EQ(pic->x(), c.x) << c.what;
    EXPECT_DOUBLE_EQ(pic->y(), c.y) << c.what;
  }
}

TEST(ClothingThumbnail, BitmapAtTheUpscaleCentredOnThePoint) {
  Game g;
  Picture p(R"({ "bounds": [-26, -20, 52, 40], "look": { "fill": "#ff0000", "caption": "" } })");
  // Set before the call because the pixel size depends on it: 52 * 1.6 = 83.2 becomes 83 whole
  // pixels, and 40 * 1.6 is 64.
  g.game.upscaleAmount = 1.6;
  auto bitmap = g.game.clothingData->generateClothingThumbBitmap("no_such_item", "male", 28, 28, 52, 52);
  ASSERT_TRUE(bitmap->bitmapData());
  EXPECT_EQ(bitmap->bitmapData()->width(), 83);
  EXPECT_EQ(bitmap->bitmapData()->height(), 64);
  EXPECT_EQ(bitmap->scaleX(), 0.625);
  EXPECT_EQ(bitmap->scaleY(), 0.625);
  // Centring uses the whole-pixel width, not the art's 52: 83 * 0.625 is 51.875, so x is 2.0625
  // rather than 2.
  EXPECT_DOUBLE_EQ(bitmap->x(), 28 - 83 * 0.625 / 2);
  EXPECT_DOUBLE_EQ(bitmap->y(), 28 - 64 * 0.625 / 2);
  EXPECT_TRUE(bitmap->smoothing);
  // The shift leaves the alpha byte: the middle of the picture must be opaque.
  EXPECT_EQ(bitmap->bitmapData()->getPixel32(41, 32) >> 24, 0xFFu);
}

TEST(ClothingThumbnail, ArtWithoutExtentGivesAnEmptyPicture) {
  Game g;
  // With no width or height there is nothing to divide the box by, so the scale stays 1 and the
  // clip stays on the given point. The bitmap version still returns an object there, but without
  // pixel data.
  Picture p(R"({ "look": false })");
  auto pic = g.game.clothingData->generateClothingThumb("no_such_item", "male", 20, 30);
  EXPECT_EQ(pic->x(), 20);
  EXPECT_EQ(pic->y(), 30);
  EXPECT_EQ(pic->scaleX(), 1);
  auto bitmap = g.game.clothingData->generateClothingThumbBitmap("no_such_item", "male", 20, 30);
  EXPECT_FALSE(bitmap->bitmapData());
  EXPECT_EQ(bitmap->x(), 20);
}

TEST(ClothingThumbnail, MissingArtIsLoggedAndDrawnAsNoPicture) {
  Game g;
  // Capturing starts once the game is built, so the count below concerns the thumbnail alone.
  LogCapture log;
  auto pic = g.game.clothingData->generateClothingThumb("missing_fixture", "male");  // a cap without art
  EXPECT_EQ(pic->symbolName(), "clothesthumb_none");
  EXPECT_EQ(pic->x(), 32);
  ASSERT_EQ(log.lines.size(), 1u);
  // Finding the text at position 0 means "starts with"; the rest of the message is left free.
  EXPECT_EQ(log.lines[0].rfind("3:Error drawing clothing thumbnail missing_fixture: ", 0), 0u);
  // The stand-by picture has an extent, so it does get pixel data, unlike art without one.
  EXPECT_TRUE(g.game.clothingData->generateClothingThumbBitmap("missing_fixture", "male")->bitmapData());
}

TEST(ClothingThumbnail, TintingLookup) {
  Game g;
  ClothingData& clothing = *g.game.clothingData;
  EXPECT_TRUE(clothing.clothingIsTinting("tint_fixture"));
  EXPECT_FALSE(clothing.clothingIsTinting("shirt_00"));
  EXPECT_FALSE(clothing.clothingIsTinting("no_such_item"));
  // Goes through the whole catalogue: tint_fixture is the one item there that may report tinting.
  for (const auto& item : clothing.clothing)
    EXPECT_EQ(item.isTinting(), item.tag == "tint_fixture") << item.tag;
}

}  // namespace

/*
 * Checks the rules that turn a worker's record into a look, without building a figure. faceSetFor
 * picks the face symbols and eye tint, hatRuleFor decides how a hat sits and what it does to the
 * hair, and planBodyClothing lists the clothing pieces in order with the holder each one goes
 * into. Values that fit no art fall back to a default; for mouth and eye styles this is also
 * logged, and for pants and shirt the record itself is rewritten.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/models/WorkerLook.hpp"
#include "marrowby/api/utils/Tracer.hpp"

namespace {

using dinerGame::data::ClothingData;
using dinerGame::data::ClothingItem;
using dinerGame::data::WorkerData;
using namespace dinerGame::models;
using marrowby::api::utils::Tracer;

// The sink is shared by the whole program and holds this capture's address, so a capture must not
// be copied or moved, and the destructor clears the sink before lines is gone.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    Tracer::setOutputSink([this](const std::string& l) { lines.push_back(l); });
  }
  ~LogCapture() { Tracer::setOutputSink({}); }
};

TEST(WorkerFaceSet, SymbolsAndEyeTintBySkinGenderAndStyle) {
  // The drawing number is (eyeStyle - 1) % 10 + 1, so 23 gives 3, 40 gives 10 and 11 gives 1. The
  // tint depends on both style and skin tone. In these rows the female mouth ignores the tone,
  // while men with medium eyes share the light mouth.
  struct Case {
    const char* gender;
    uint32_t skin;
    double eyeStyle;
    const char* leftEye;
    uint32_t eyeColor;
    const char* mouth;
  } cases[] = {
      {"male", 0x926041, 23, "worker_eyes_dark_L_3", 0x96862F, "worker_mouth_dark_1"},
      {"female", 0x926041, 23, "worker_eyes_dark_L_3", 0x96862F, "worker_mouth_female_1"},
      {"male", 0xCE9255, 1, "worker_eyes_med_L_1", 0xA76C38, "worker_mouth_light_1"},
      {"male", 0xDD9C71, 14, "worker_eyes_med_L_4", 0x92A997, "worker_mouth_light_1"},
      {"male", 0xF3CDAB, 40, "worker_eyes_light_L_10", 0xF493A6, "worker_mouth_light_1"},
      {"male", 0xEFC7AB, 10, "worker_eyes_light_L_10", 0xDB9C64, "worker_mouth_light_1"},  // not a palette tone
      {"female", 0x123456, 11, "worker_eyes_light_L_1", 0xB3DDE1, "worker_mouth_female_1"},
  };
  LogCapture log;
  for (const auto& c : cases) {
    WorkerData d;
    d.gender = c.gender;
    d.skinTone = c.skin;
    d.eyeStyle = c.eyeStyle;
    FaceSet f = faceSetFor(d);
    EXPECT_EQ(f.leftEye(), c.leftEye) << c.eyeStyle;
    EXPECT_EQ(f.eyeColor, c.eyeColor) << c.leftEye;
    EXPECT_EQ(f.mouth(), c.mouth) << c.leftEye;
  }
  // A skin tone outside the palette counts as light without a log line, unlike a bad eye or mouth
  // style.
  EXPECT_TRUE(log.lines.empty());
  WorkerData d;
  d.eyeStyle = 23;
  EXPECT_EQ(faceSetFor(d).rightEye(), "worker_eyes_light_R_3");
}

TEST(WorkerFaceSet, MouthStyleWithoutArtIsLoggedAndDrawnAsTheFirst) {
  // 2 is a whole number and still has no drawing, and NaN compares false with everything, so a
  // plain range check could let it through.
  for (double style : {0.0, 2.0, 1.5, std::numeric_limits<double>::quiet_NaN()}) {
    LogCapture log;
    WorkerData d;
    d.mouthStyle = style;
    EXPECT_EQ(faceSetFor(d).mouth(), "worker_mouth_light_1") << style;
    EXPECT_EQ(log.lines.size(), 1u) << style;
  }
}

TEST(WorkerFaceSet, EyeStyleOutsideThePalettesIsLoggedAndDrawnAsTheFirst) {
  // Valid styles are the whole numbers 1 to 40; 0 and 41 sit just outside the two ends.
  for (double style : {0.0, -3.0, 41.0, 2.5, std::numeric_limits<double>::quiet_NaN()}) {
    LogCapture log;
    WorkerData d;
    d.skinTone = 0x926041;
    d.eyeStyle = style;
    FaceSet f = faceSetFor(d);
    EXPECT_EQ(f.leftEye(), "worker_eyes_dark_L_1") << style;
    // This is style 1's tint for the dark tone; 0xCE9255 gets 0xA76C38 for the same style, so the
    // fallback replaces the style and keeps the skin.
    EXPECT_EQ(f.eyeColor, 0x7C5136u) << style;
    ASSERT_EQ(log.lines.size(), 1u) << style;
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // "3:".
    EXPECT_EQ(log.lines[0].rfind("3:", 0), 0u);
  }
}

// The catalogue plus fixture hats for the rows no catalogue hat has.
struct Catalogue {
  ClothingData clothing{nullptr};
  Catalogue() {
    using C = ClothingItem;
    clothing.clothing.emplace_back("mask_fixture", "Mask", "", "hat", 0, "all", C::OPTIONS_HAT_FULLMASK);
    // This hat carries two flags at once, so it shows which row is tried first: as a wide hat it
    // would give onHead false and hair frame 2, as a hair clip true and 1.
    clothing.clothing.emplace_back("clipbrim_fixture", "Clip", "", "hat", 0, "all",
                                   C::OPTIONS_HAT_HAIRCLIP | C::OPTIONS_HAT_SOMBRERO);
  }
};

TEST(WorkerHatRule, FirstMatchingRowDecides) {
  Catalogue cat;
  struct Case {
    const char* hat;
    bool onHead;
    int hairFrame;
    bool hideHair;
  } cases[] = {
      {"hat01", true, 2, false},              // cap
      {"hat02", true, 3, false},              // helmet
      {"mask_fixture", true, 3, true},        // full mask
      {"headphones_01", true, 1, false},      // hair clip
      {"clipbrim_fixture", true, 1, false},   // a hair clip beats a wide brim
      {"hat15", false, 2, false},             // wide hat: placed like a plain hat, hair squashed
      {"hat06", false, 1, false},             // plain
      {"no_such_hat", false, 1, false},
  };
  for (const auto& c : cases) {
    HatRule r = hatRuleFor(cat.clothing, c.hat);
    EXPECT_EQ(r.onHead, c.onHead) << c.hat;
    EXPECT_EQ(r.hairFrame, c.hairFrame) << c.hat;
    EXPECT_EQ(r.hideHair, c.hideHair) << c.hat;
  }
}

// "holder part" for each placement; "!" marks a piece that is never rasterised, "~" one without an item tag.
std::vector<std::string> describe(const std::vector<ClothingPlacement>& plan) {
  std::vector<std::string> out;
  for (const auto& p : plan) {
    // Checked here because the text below leaves the frame out; every placement the plan tests
    // describe passes through this line.
    EXPECT_EQ(p.frame, -1);
    out.push_back(p.holder + " " + p.part + (p.useBitmap ? "" : " !") + (p.sku.empty() ? " ~" : ""));
  }
  return out;
}

TEST(WorkerBodyPlan, LayerOrderOfThePremadeMale) {
  Catalogue cat;
  WorkerData d;
  d.setupPremadeMale();
  const std::vector<std::string> expected = {
      "body pants_01_male",
      "body belt_01_male",
      "neck body_puka_neck",  // a necklace worn behind the collar
      "body shirt_00_male_body",
      "neck shirt_00_male_neck",
      "front_bicep shirt_00_male_upperarm",
      "back_bicep shirt_00_male_upperarm",
      "front_forearm pukawrist ! ~",  // over the sleeves: the front piece is neither tagged nor rasterised
      "back_forearm pukawrist",
  };
  EXPECT_EQ(describe(planBodyClothing(d, cat.clothing, false)), expected);
}

TEST(WorkerBodyPlan, JacketAndArmAccessoryBehindTheSleeves) {
  Catalogue cat;
  WorkerData d;
  d.setGender("female");
  d.shirt = "thanksgiving_shirt_1";  // long sleeves with a collar
  d.jacket = "jacket_02";            // covers the arms, no collar
  d.accc = "spookyarmwarmers";       // long, with cuffs, stays behind the sleeves
  // Read from the inside out: pants, arm accessory, shirt, jacket. Within one holder a later piece
  // lies over an earlier one, so front_bicep ends with the jacket.
  const std::vector<std::string> expected = {
      "body pants_01_female",
      "front_forearm spookyarmwarmers_forearm",
      "front_bicep spookyarmwarmers_upperarm",
      "front_hand.cuffholder spookyarmwarmers_cuff !",
      "back_forearm spookyarmwarmers_forearm",
      "back_bicep spookyarmwarmers_upperarm",
      "back_hand.cuffholder spookyarmwarmers_cuff !",
      "body thanksgiving_shirt_1_female_body",
      "neck thanksgiving_shirt_1_female_neck",
      // the jacket hides the lower sleeves; the upper ones stay because the shirt has lower ones
      "front_bicep thanksgiving_shirt_1_female_upperarm",
      "back_bicep thanksgiving_shirt_1_female_upperarm",
      "body jacket_02_female_body",
      "front_bicep jacket_02_female_upperarm",
      "back_bicep jacket_02_female_upperarm",
      "front_forearm jacket_02_female_forearm",
      "back_forearm jacket_02_female_forearm",
  };
  EXPECT_EQ(describe(planBodyClothing(d, cat.clothing, false)), expected);
}

TEST(WorkerBodyPlan, HideAndFacingRules) {
  Catalogue cat;
  // The match is on the full text, so a row with present true also states that the piece has an
  // item tag and may be rasterised, as neither mark is in its line.
  auto has = [](const std::vector<std::string>& plan, const std::string& line) {
    return std::find(plan.begin(), plan.end(), line) != plan.end();
  };
  struct Case {
    const char* what;
    const char* shirt;
    const char* jacket;
    const char* acca;
    const char* accc;
    bool backwards;
    const char* line;
    bool present;
  } cases[] = {
      {"short sleeves lose their upper sleeves under a covering jacket", "shirt_00", "jacket_02", "", "", false,
       "front_bicep shirt_00_male_upperarm", false},
      {"long sleeves keep them", "christmas_shirt_2", "jacket_02", "", "", false,
       "front_bicep christmas_shirt_2_male_upperarm", true},
      {"a jacket with a collar over the shirt's", "shirt_00", "jacket_01", "", "", false, "neck jacket_01_male_neck",
       true},
      {"a backpack seen from behind comes forward", "shirt_00", "", "body_backpack01", "", true,
       "front_acca body_backpack01_back", true},
      {"a backpack seen from the front stays back", "shirt_00", "", "body_backpack01", "", false,
       "back_acca body_backpack01_back", true},
      {"a bag that stays back stays back from behind too", "shirt_00", "", "body_backbag01", "", true,
       "back_acca body_backbag01_back", true},
      {"a necklace in front of the collar", "shirt_00", "", "bodyacc_07", "", false, "neck bodyacc_07_neck", true},
      {"one-arm accessories dress the front arm only", "shirt_00", "", "", "wristwatch", false,
       "back_forearm wristwatch", false},
      {"two-arm accessories dress both", "shirt_00", "", "", "wristband1", false, "back_forearm wristband1", true},
  };
  for (const auto& c : cases) {
    WorkerData d;
    d.shirt = c.shirt;
    d.jacket = c.jacket;
    d.acca = c.acca;
    d.accc = c.accc;
    EXPECT_EQ(has(describe(planBodyClothing(d, cat.clothing, c.backwards)), c.line), c.present) << c.what;
  }
}

TEST(WorkerBodyPlan, EmptyOrUnknownPantsAndShirtAreRepairedInTheRecord) {
  Catalogue cat;
  for (const char* gender : {"male", "female"}) {
    WorkerData d;
    d.setGender(gender);
    d.pants = "";
    d.shirt = "no_such_shirt";
    // The plan is made first because this call is what writes the replacements into d; a caller's
    // record is therefore changed by planning.
    auto plan = describe(planBodyClothing(d, cat.clothing, false));
    EXPECT_EQ(d.pants, "pants_01");
    EXPECT_EQ(d.shirt, "shirt_00");
    // Ends the test here when the plan is too short, as the two reads below would go past its end.
    ASSERT_GE(plan.size(), 2u);
    EXPECT_EQ(plan[0], std::string("body pants_01_") + gender);
    EXPECT_EQ(plan[1], std::string("body shirt_00_") + gender + "_body");
  }
}

}  // namespace

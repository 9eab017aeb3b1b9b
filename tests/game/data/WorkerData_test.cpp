/*
 * Checks one worker's appearance record from creation to save and reload, and the edits made to it
 * on the way. The tests put a fresh record into a known look, apply one operation, and compare
 * either single fields or the whole record with ==. The adjust test also borrows the shared Tracer
 * sink, and gives it back before the test ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dinerGame/data/WorkerData.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"

using dinerGame::data::WorkerData;
using marrowby::api::utils::Tracer;

namespace {

TEST(WorkerData, NewRecordHasTheDefaultLook) {
  WorkerData plain;
  WorkerData fromEmpty(rt::Value::newObject());
  // Starts from another look, so setupDefaults has to overwrite fields rather than find them
  // already right.
  WorkerData reset;
  reset.setupPremadeFemale();
  reset.setupDefaults();
  for (const WorkerData* w : {&fromEmpty, &reset}) EXPECT_EQ(*w, plain);
  EXPECT_EQ(plain.hair, "hair_short01");
  EXPECT_EQ(plain.shoes, "shoes1");
}

TEST(WorkerData, SaveObjectRoundTripsEveryKey) {
  WorkerData w;
  w.setupPremadeMale();
  w.hat = "hat01";
  w.headScale = 1.05;
  w.isBulky = true;
  w.mouthStyle = 7;  // written, never read back
  rt::Value saved = w.getDataToSave();
  ASSERT_EQ(saved.object().size(), 28u);
  EXPECT_EQ(saved.object().members().front().first, "gender");
  EXPECT_EQ(saved.object().members().back().first, "accd");
  EXPECT_EQ(saved["mouthStyle"].toNumber(), 7);

  WorkerData copy(saved);
  EXPECT_EQ(copy.mouthStyle, 1);
  // The reload gives 1, not the saved 7, so the field is patched by hand to let == check the
  // remaining ones.
  copy.mouthStyle = 7;
  EXPECT_EQ(copy, w);
}

TEST(WorkerData, PopulateKeepsMissingKeysAndNeverThrowsOnBadTypes) {
  WorkerData w;
  w.setupPremadeFemale();
  rt::Value partial = rt::Value::newObject();
  // Wrong types have their own outcomes: text for a colour gives 0, text for a number gives NaN,
  // the number 12 becomes the string "12", and "yes" counts as true. The numeric 0 is a valid skin
  // tone and must not be taken for a missing key.
  partial["skinTone"] = 0;
  partial["hairColor"] = "brown";
  partial["eyeStyle"] = "x";
  partial["shirt"] = 12;
  partial["isBulky"] = "yes";
  EXPECT_NO_THROW(w.populateWorkerData(partial));
  EXPECT_EQ(w.skinTone, 0u);
  EXPECT_EQ(w.hairColor, 0u);
  EXPECT_TRUE(std::isnan(w.eyeStyle));
  EXPECT_EQ(w.shirt, "12");
  EXPECT_TRUE(w.isBulky);
  EXPECT_EQ(w.hair, "hair_vovez");
  EXPECT_EQ(w.bangs, "hairparts_b_vovez");
  EXPECT_NO_THROW(w.populateWorkerData(rt::Value(5)));
}

TEST(WorkerData, AdjustValueClampsAndIgnoresNaN) {
  struct Row {
    const char* name;
    double value;
    double WorkerData::*field;
    double expected;
  } rows[] = {
      {"headScale", 2, &WorkerData::headScale, 1.1},
      {"eyeHeight", -4, &WorkerData::eyeHeight, -4},
      {"eyeHeight", -9, &WorkerData::eyeHeight, -4},
      {"weightScale", 0.5, &WorkerData::weightScale, 0.9},
      {"headHeight", 20, &WorkerData::headHeight, 20},
      {"eyeStyle", 41, &WorkerData::eyeStyle, 40},
      {"eyeStyle", 0, &WorkerData::eyeStyle, 1},
      {"eyeStyle", 0.5, &WorkerData::eyeStyle, 0.5},
      {"eyeDefault", 12, &WorkerData::eyeDefaultExpression, 12},
      {"eyeDefault", -1, &WorkerData::eyeDefaultExpression, 1},
      {"eyeDefault", 2, &WorkerData::eyeDefaultExpression, 16},
      {"mouthDefault", 22, &WorkerData::mouthDefaultExpression, 21},
      {"mouthDefault", 0, &WorkerData::mouthDefaultExpression, 1},
  };
  // The bounds are not plain clamps throughout: eyeStyle 0 becomes 1 while 0.5 stays, and
  // eyeDefault 2 jumps to 16 while 12 is kept.
  for (const auto& r : rows) {
    WorkerData w;
    w.adjustValue(r.name, r.value);
    EXPECT_DOUBLE_EQ(w.*r.field, r.expected) << r.name << " " << r.value;
  }
  WorkerData w;
  w.eyeHeight = 2;
  w.adjustValue("eyeHeight", std::nan(""));
  EXPECT_EQ(w.eyeHeight, 2);

  std::vector<std::string> lines;
  Tracer::setOutputSink([&](const std::string& l) { lines.push_back(l); });
  WorkerData before;
  WorkerData after;
  after.adjustValue("neckScale", 2);
  // The sink holds a reference to the local vector, so it goes before the ASSERT below, which
  // could leave the test early.
  Tracer::setOutputSink({});
  EXPECT_EQ(after, before);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("No such type: neckScale (Value 2)"), std::string::npos) << lines[0];
}

TEST(WorkerData, FacialHairColour) {
  struct Row {
    uint32_t hair, skin, beard;
  } rows[] = {{0xFF8FD1, 0xF3CDAB, 0x8F4F17}, {0xFF8FD1, 0x926041, 0x47290A}, {0x294F8C, 0x926041, 0x47290A},
              {0x8F4F17, 0x926041, 0x8F4F17}, {0x123456, 0x926041, 0x123456}};
  // Hair 0xFF8FD1 gives beard 0x8F4F17 on skin 0xF3CDAB but 0x47290A on 0x926041; 0x123456 has no
  // replacement and comes back as it is.
  for (const auto& r : rows) {
    WorkerData w;
    w.hairColor = r.hair;
    w.skinTone = r.skin;
    EXPECT_EQ(w.getFacialHairColor(), r.beard) << std::hex << r.hair;
  }
}

TEST(WorkerData, ClothingTagsDropGenderEndings) {
  WorkerData w;
  w.shirt = "shirt_team_male";
  w.pants = "skirt_female_long";
  w.hat = "";
  // The cut falls where the ending starts and needs no word boundary, so "_malevolent" goes as
  // well, just as "_long" goes with "_female".
  w.accd = "glasses_malevolent";
  auto tags = w.getClothingTags();
  ASSERT_EQ(tags.size(), 9u);
  EXPECT_EQ(tags[0], "shirt_team");
  EXPECT_EQ(tags[2], "skirt");
  EXPECT_EQ(tags[3], "");
  EXPECT_EQ(tags[8], "glasses");
}

TEST(WorkerData, SetGenderResetsOnlyTheBasics) {
  WorkerData w;
  w.setupPremadeMale();
  w.facialhair = "beard01";
  w.setGender("female");
  EXPECT_EQ(w.hair, "hair_ponytailM");
  EXPECT_EQ(w.accb, "");
  EXPECT_EQ(w.acca, "body_puka");
  EXPECT_EQ(w.accc, "pukawrist");
  EXPECT_EQ(w.accd, "glasses_zadud");
  EXPECT_EQ(w.facialhair, "beard01");
  WorkerData other;
  other.setupPremadeMale();
  // An unknown gender is stored as given and leaves the look alone.
  other.setGender("robot");
  WorkerData expected;
  expected.setupPremadeMale();
  expected.gender = "robot";
  EXPECT_EQ(other, expected);
}

TEST(WorkerData, RandomFaceStaysInRange) {
  rt::Random random(42);
  rt::ContextScope scope(nullptr, &random);
  // The fixed seed makes the 200 faces the same on each run.
  for (int i = 0; i < 200; ++i) {
    WorkerData w;
    w.randomizeFace();
    EXPECT_EQ(w.headScale, 0.9);
    EXPECT_GE(w.eyeStyle, 1);
    EXPECT_LE(w.eyeStyle, 10);
    EXPECT_GE(w.mouthDefaultExpression, 1);
    EXPECT_LE(w.mouthDefaultExpression, 21);
    EXPECT_LT(w.headHeight, WorkerData::HEAD_HEIGHT_MAX);
    EXPECT_GE(w.headHeight, WorkerData::HEAD_HEIGHT_MIN);
    EXPECT_EQ(w.weightScale, 1);
  }
}

}  // namespace

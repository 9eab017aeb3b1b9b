/*
 * Pins down the small helpers for text, numbers, lists, easing and clips, mostly with tables of
 * inputs and expected results. Tests that need a random source or an asset library install one
 * through a scope object, which holds for the rest of the test body.
 */
#include <gtest/gtest.h>

#include "marrowby/api/utils/ArrayUtility.hpp"
#include "marrowby/api/utils/NumberUtility.hpp"
#include "marrowby/api/utils/QuadraticEase.hpp"
#include "marrowby/api/utils/StringUtility.hpp"
#include "rt/core/Context.hpp"

using namespace marrowby::api::utils;

namespace {

// Groups are counted from the right over the digits alone, so the minus sign never gains a comma:
// -123 stays as it is and does not become -,123.
TEST(StringUtility, AddCommasToNumber) {
  struct Case {
    double in;
    const char* out;
  } cases[] = {{0, "0"},           {999, "999"},       {1000, "1,000"},      {1234567, "1,234,567"},
               {-1234, "-1,234"},  {-123, "-123"},     {-123456, "-123,456"}, {100000, "100,000"}};
  for (const auto& c : cases) EXPECT_EQ(StringUtility::addCommasToNumber(c.in), c.out) << c.in;
}

// The cents are padded to two digits, and the dollars get no thousands commas.
TEST(StringUtility, ConvertCentsToDollarString) {
  struct Case {
    double in;
    const char* out;
  } cases[] = {{5, "$0.05"}, {1250, "$12.50"}, {100, "$1.00"}, {1234567, "$12345.67"}, {0, "$0.00"}};
  for (const auto& c : cases) EXPECT_EQ(StringUtility::convertCentsToDollarString(c.in), c.out) << c.in;
}

TEST(StringUtility, ConvertFramesToTimecode) {
  EXPECT_EQ(StringUtility::convertFramesToTimecode(95), "00:03:17");
  EXPECT_EQ(StringUtility::convertFramesToTimecode(95, false), "00:03");
  EXPECT_EQ(StringUtility::convertFramesToTimecode(108000, true, true), "01:00:00:00");
  EXPECT_EQ(StringUtility::convertFramesToTimecode(10800, false), "06:00");
  // 15 frames are exactly 50 hundredths; 1 frame is 3.33 -> 03.
  EXPECT_EQ(StringUtility::convertFramesToTimecode(1815), "01:00:50");
  EXPECT_EQ(StringUtility::convertFramesToTimecode(1), "00:00:03");
}

TEST(StringUtility, ConvertTimestampToDate) {
  const double march5th2014 = 1393977600000.0 + 12 * 3600 * 1000.0;  // noon UTC
  struct Case {
    // Letter case and length choose the form: MM gives 03, mm gives 3, M gives March and m gives
    // Mar.
    const char* format;
    const char* out;
  } cases[] = {{"MM-DD-YYYY", "03-05-2014"}, {"mm/dd/YY", "3/5/14"}, {"m dd", "Mar 5"},
               {"M DD, YYYY", "March 05, 2014"}, {"no tokens", "no tokens"}};
  for (const auto& c : cases) EXPECT_EQ(StringUtility::convertTimestampToDate(march5th2014, c.format), c.out) << c.format;
}

TEST(NumberUtility, DistancePairsArgumentsByAxis) {
  EXPECT_EQ(NumberUtility::getDist(0, 3, 0, 4), 5);
  // The arguments are both x values, then both y values. These give a difference of 0 in x and 1
  // in y, so the distance is 1, where reading them as two points would give 5.
  EXPECT_EQ(NumberUtility::getDist(0, 0, 3, 4), 1);
  EXPECT_DOUBLE_EQ(NumberUtility::radsToDegrees(NumberUtility::degreesToRads(135)), 135);
}

TEST(NumberUtility, RandomStaysBelowTheLimit) {
  rt::Random r(3);
  rt::ContextScope scope(nullptr, &r);
  for (int i = 0; i < 200; ++i) {
    double v = NumberUtility::getRandom(5);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 5);
    EXPECT_EQ(v, std::floor(v));
  }
}

TEST(ArrayUtility, GetRandomOfAnEmptyListGivesNoValue) {
  EXPECT_FALSE(ArrayUtility::getRandom(rt::Value::newArray()).has_value());
  EXPECT_FALSE(ArrayUtility::getRandom(rt::Value()).has_value());
  EXPECT_FALSE(ArrayUtility::getRandom(std::vector<int>{}).has_value());
  rt::Random r(1);
  rt::ContextScope scope(nullptr, &r);
  auto one = ArrayUtility::getRandom(rt::Value::newArray({"only"}));
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->toText(), "only");
}

// Nested lists are copied, but objects are shared: writing 99 into the copy leaves the source at
// 1, while stars set through the copy shows up in record.
TEST(ArrayUtility, CopyMultiArrayCopiesListsAndSharesRecords) {
  rt::Value record = rt::Value::newObject();
  record["stars"] = 2;
  rt::Value source = rt::Value::newArray({rt::Value::newArray({1, 2}), record, 7});
  rt::Value copy = ArrayUtility::copyMultiArray(source);

  copy[0][0] = 99;
  EXPECT_EQ(source.at(0).at(0).toNumber(), 1);
  copy[1]["stars"] = 5;
  EXPECT_EQ(record["stars"].toNumber(), 5);
  EXPECT_EQ(copy.at(2).toNumber(), 7);
  EXPECT_TRUE(ArrayUtility::copyMultiArray(rt::Value()).isArray());
}

// The arguments are time, start, change and duration. The third is an amount to add, not the end
// value, so the ease ends at 5 + 20 = 25 and is halfway at 15.
TEST(QuadraticEase, EndPointsAndMidpoint) {
  EXPECT_EQ(QuadraticEase::easeOut(10, 5, 20, 10), 25);
  EXPECT_EQ(QuadraticEase::easeIn(10, 5, 20, 10), 25);
  EXPECT_EQ(QuadraticEase::easeInOut(5, 5, 20, 10), 15);
  EXPECT_EQ(QuadraticEase::easeInOut(0, 5, 20, 10), 5);
  EXPECT_EQ(QuadraticEase::easeInOut(10, 5, 20, 10), 25);
}

}  // namespace

#include "assets/Current.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/core/Errors.hpp"

namespace {

TEST(ClipUtility, NewClipByNameWithItsMouseFlags) {
  const assets::AssetLibrary lib = assets::AssetLibrary::loadDirectory(CRISPORA_SOURCE_ASSET_DIR);
  // The scope refers to lib, so lib is declared first and outlives it.
  assets::LibraryScope scope(lib);
  auto clip = ClipUtility::getNewMovieClip("sample_walkerMC", false, true);
  EXPECT_FALSE(clip->mouseEnabled());
  EXPECT_TRUE(clip->mouseChildren());
  EXPECT_FALSE(clip->tabEnabled);
  // An unknown symbol name throws, so callers need not test the result for null.
  EXPECT_THROW(ClipUtility::getNewMovieClip("no_such_symbol"), rt::ReferenceError);
}

}  // namespace

/*
 * Exercises the core value layer: number and text conversion, rounding and int32 wrapping, the
 * dynamic Value type, a factory keyed by name, and a scope that supplies the clock and random
 * source. The conversion tests walk tables of input and expected output, so a new edge case is a
 * new row. Numbers and texts are compared exactly, with no tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rt/core/ClassRegistry.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/core/Value.hpp"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(NumberText, MatchesTheRuntimeLayout) {
  struct Case {
    double in;
    const char* out;
  } cases[] = {
      {1500, "1500"},          {0.1 + 0.2, "0.30000000000000004"},
      {-0.0, "0"},             {std::nan(""), "NaN"},
      {kInf, "Infinity"},      {-kInf, "-Infinity"},
      {1e21, "1e+21"},         {123456789012345680000.0, "123456789012345680000"},
      {1e-7, "1e-7"},          {0.000001, "0.000001"},
      {-1234.5, "-1234.5"},    {1.5e-10, "1.5e-10"},
      {2147483648.0, "2147483648"}, {0.5, "0.5"},
      {100, "100"},            {1.7976931348623157e308, "1.7976931348623157e+308"},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::numberToText(c.in), c.out) << c.out;
}

TEST(NumberText, ParsesTextLikeNumber) {
  EXPECT_EQ(rt::textToNumber(""), 0);
  EXPECT_EQ(rt::textToNumber("  12  "), 12);
  EXPECT_EQ(rt::textToNumber("0x1F"), 31);
  EXPECT_EQ(rt::textToNumber("-Infinity"), -kInf);
  // Trailing characters spoil the whole text here, while parseInt and parseFloat below keep the
  // leading number and drop the rest.
  EXPECT_TRUE(std::isnan(rt::textToNumber("12abc")));
  // The C library's strtod accepts "inf", so a parser that merely forwards to it fails here.
  EXPECT_TRUE(std::isnan(rt::textToNumber("inf")));
  EXPECT_EQ(rt::parseInt("42px"), 42);
  EXPECT_EQ(rt::parseFloat("3.5kg"), 3.5);
  EXPECT_TRUE(std::isnan(rt::parseInt("px")));
}

// Ties round toward positive infinity: -2.5 gives -2, where std::round gives -3. toInt32 drops the
// fraction and wraps modulo 2^32, so 4294967297 becomes 1; NaN and infinity become 0.
TEST(NumberOps, RoundTruncateAndModulo) {
  struct Case {
    double x;
    double round;
    int32_t toInt;
  } cases[] = {
      {2.5, 3, 2}, {-2.5, -2, -2}, {-0.5, 0, 0}, {1.49, 1, 1}, {-1.7, -2, -1},
      {std::nan(""), std::nan(""), 0}, {kInf, kInf, 0}, {4294967297.0, 4294967297.0, 1}, {2147483648.0, 2147483648.0, INT32_MIN},
  };
  for (const auto& c : cases) {
    // NaN is unequal to itself, so its row needs a separate check.
    if (std::isnan(c.round)) EXPECT_TRUE(std::isnan(rt::num::round(c.x)));
    else EXPECT_EQ(rt::num::round(c.x), c.round) << c.x;
    EXPECT_EQ(rt::num::toInt32(c.x), c.toInt) << c.x;
  }
  // The remainder takes the sign of the dividend: -7 is 3 * -2 - 1.
  EXPECT_EQ(rt::num::mod(-7, 3), -1);
  EXPECT_EQ(rt::num::mod(7, -3), 1);
  EXPECT_EQ(rt::num::mod(5.5, 2), 1.5);
}

TEST(Value, ListsAndRecordsAreSharedByReference) {
  rt::Value list = rt::Value::newArray({1, "two"});
  rt::Value alias = list;
  alias.array().push_back(true);
  EXPECT_EQ(list.length(), 3u);
  EXPECT_TRUE(list.sameReference(alias));
  EXPECT_EQ(list.toText(), "1,two,true");

  rt::Value rec = rt::Value::newObject();
  rec["b"] = 2;
  rec["a"] = 1;
  rec["b"] = 3;
  ASSERT_EQ(rec.object().size(), 2u);
  EXPECT_EQ(rec.object().members()[0].first, "b");  // insertion order kept
  EXPECT_EQ(rec.find("b")->toNumber(), 3);
  EXPECT_EQ(rec.find("zzz"), nullptr);
  // Erasing shifts "a" to slot 0, and lookup by name must follow the shift.
  rec.object().erase("b");
  EXPECT_EQ(rec.object().members()[0].first, "a");
  EXPECT_EQ(rec.find("a")->toNumber(), 1);

  rt::Value deep = list.deepCopy();
  deep.array()[0] = 99;
  EXPECT_EQ(list.at(0).toNumber(), 1);
}

TEST(Value, ConversionsFollowTheRuntime) {
  EXPECT_TRUE(std::isnan(rt::Value().toNumber()));
  EXPECT_EQ(rt::Value(nullptr).toNumber(), 0);
  EXPECT_EQ(rt::Value("5").toNumber(), 5);
  EXPECT_EQ(rt::Value(true).toText(), "true");
  EXPECT_EQ(rt::Value().toText(), "undefined");
  EXPECT_FALSE(rt::Value(std::nan("")).toBoolean());
  EXPECT_FALSE(rt::Value("").toBoolean());
  EXPECT_TRUE(rt::Value::newObject().toBoolean());
  EXPECT_FALSE(rt::Value(std::nan("")) == rt::Value(std::nan("")));
  EXPECT_THROW(rt::Value(3).array(), rt::TypeError);
  EXPECT_THROW(rt::Value()["x"], rt::TypeError);
  EXPECT_THROW(rt::Value::newArray().at(0), rt::RangeError);
}

struct Shape {
  virtual ~Shape() = default;
  virtual int sides() const = 0;
};
struct Tri : Shape {
  explicit Tri(int) {}
  int sides() const override { return 3; }
};

TEST(ClassRegistry, CreatesByNameAndRefusesUnknownNames) {
  rt::ClassRegistry<Shape, int> reg;
  reg.add<Tri>("geom.Tri");
  EXPECT_EQ(reg.make("geom.Tri", 1)->sides(), 3);
  EXPECT_THROW(reg.make("geom.Square", 1), rt::ReferenceError);
}

TEST(Context, ManualClockAndSeededRandom) {
  rt::ManualClock clock;
  rt::Random a(7), b(7);
  // The scope makes getTimer and mathRandom draw on this clock and on a; b has the same seed, so
  // it predicts each draw.
  rt::ContextScope scope(&clock, &a);
  // Three steps of a thirtieth of a second make 100 ms.
  clock.advance(1000.0 / 30 * 3);
  EXPECT_EQ(rt::getTimer(), 100);
  for (int i = 0; i < 100; ++i) {
    double r = rt::mathRandom();
    EXPECT_EQ(r, b.next());
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 1);
  }
}

}  // namespace

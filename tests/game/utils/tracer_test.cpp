/*
 * Checks which Tracer calls get through at each level and how a line is built from level number,
 * time code, prefix and message. Level, sink and prefix function are static, so the fixture sets
 * all three before a test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"

using marrowby::api::utils::Tracer;

namespace {

class TracerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tracer::setOutputSink([this](const std::string& l) { lines.push_back(l); });
    Tracer::setLevel(Tracer::ALL, false);
    Tracer::setPrefixFunction(nullptr);
  }
  void TearDown() override {
    Tracer::setOutputSink(nullptr);
    Tracer::setLevel(Tracer::ALL, false);
    Tracer::setPrefixFunction(nullptr);
  }
  std::vector<std::string> lines;
};

TEST_F(TracerTest, LevelTable) {
  // Each row lets one more of the seven calls through, and log passes even at OFF. Only the number
  // of lines and the last one are checked, not which other calls passed.
  struct Case {
    int level;
    int passed;  // of debug, info, warn, error, output, msg(default), log
  } cases[] = {{Tracer::OFF, 1}, {Tracer::ERROR_LEVEL, 2}, {Tracer::WARN_LEVEL, 3},
               {Tracer::INFO_LEVEL, 4}, {Tracer::DEBUG_LEVEL, 5}, {Tracer::OUTPUT_LEVEL, 6}, {Tracer::ALL, 7}};
  for (const auto& c : cases) {
    lines.clear();
    Tracer::setLevel(c.level, false);
    Tracer::debug("d");
    Tracer::info("i");
    Tracer::warn("w");
    Tracer::error("e");
    Tracer::output("o");
    Tracer::msg("m");
    Tracer::log("l");
    EXPECT_EQ(static_cast<int>(lines.size()), c.passed) << "level " << c.level;
    EXPECT_EQ(lines.back(), "l");
  }
}

TEST_F(TracerTest, LineShape) {
  rt::ManualClock clock;
  rt::ContextScope scope(&clock, nullptr);
  // 187045 ms is 3 minutes, 7 seconds and 45 ms, hence 03:07:045 below. The log line carries
  // neither time code nor prefix.
  clock.set(3 * 60000 + 7045);
  Tracer::setLevel(Tracer::ALL, true);
  Tracer::setPrefixFunction([] { return std::string("1234   "); });
  Tracer::error("msg");
  Tracer::error("a", "b");
  Tracer::log("plain", 2);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "3:[03:07:045]   1234   msg");
  EXPECT_EQ(lines[1], "3:[03:07:045]   1234   a,b");
  EXPECT_EQ(lines[2], "plain,2");
}

TEST_F(TracerTest, TimeCodes) {
  EXPECT_EQ(Tracer::getTimeCode(5), "00:00:005");
  EXPECT_EQ(Tracer::getTimeCode(61050), "01:01:050");
  // Minutes do not roll over into hours, so 100 minutes widen the first field to three digits.
  EXPECT_EQ(Tracer::getTimeCode(6000000), "100:00:000");
}

TEST_F(TracerTest, NoPrefixNoTimeCode) {
  Tracer::debug("just this");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "just this");
}

}  // namespace

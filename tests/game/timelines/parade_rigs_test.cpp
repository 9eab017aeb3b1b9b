#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "rt/display/MovieClip.hpp"
#include "support/ArtLibrary.hpp"
#include "timelines/customerBleachersMC.hpp"
#include "timelines/customerParadeMC.hpp"

namespace {

using Kind = rt::frames::Action::Kind;
using rt::frames::ScriptRow;

const assets::AssetLibrary& library() { return testing_support::gameArt().library; }

template <class Rig>
std::shared_ptr<Rig> newRig() {
  auto rig = library().newMovieClip(Rig::SYMBOL).template tryAs<Rig>().ptr();
  EXPECT_TRUE(rig);
  return rig;
}

// One of Pemlin's pose sheets in each animated holder, sent to pose 4 (no script
// uses it) so every set shows; holders in `empty` stay empty.
void dress(rt::MovieClip& rig, const std::set<std::string>& empty = {}) {
  const std::map<std::string, std::string> parts = {{"mouth", "mouth"},     {"eyes", "eyes"},
                                                    {"fronthand", "hand"},  {"backhand", "hand2"},
                                                    {"front_shoe", "foot"}, {"back_shoe", "foot"}};
  for (const auto& [holder, part] : parts) {
    if (empty.count(holder)) continue;
    auto clip = library().newMovieClip("customer_Pemlin_" + part);
    clip->setName("clip");
    clip->gotoAndStop(4);
    rig.slot(holder)->addChild(clip);
  }
}

int pose(rt::MovieClip& rig, const char* holder) {
  auto h = rig.slot(holder);
  if (!h || h->numChildren() == 0) return 0;
  auto part = h->getChildAt(0).tryAs<rt::MovieClip>();
  return part ? part->currentFrame() : 0;
}

// Scripts by form: "empty", "loop", "stop+N" or the number of sets.
std::map<std::string, int> forms(std::span<const ScriptRow> scripts) {
  std::map<std::string, int> out;
  for (const ScriptRow& s : scripts) {
    int n = 0;
    while (n < rt::frames::kMaxPartFrames && s.sets[n].holder) ++n;
    std::string key = std::to_string(n);
    if (s.action.kind == Kind::LoopTo) key = n ? "sets+loop" : "loop";
    if (s.action.kind == Kind::Stop) key = "stop+" + key;
    if (n == 0 && s.action.kind == Kind::None) key = "empty";
    ++out[key];
  }
  return out;
}

const ScriptRow* scriptOn(std::span<const ScriptRow> scripts, int frame) {
  for (const auto& s : scripts)
    if (s.frame == frame) return &s;
  return nullptr;
}

// --- the parade rig ---

TEST(ParadeRig, TableHasTheFormsAndLoopsOfTheSheet) {
  const auto scripts = customerParadeMC::scripts();
  ASSERT_EQ(scripts.size(), 65u);
  EXPECT_EQ(scripts.front().frame, 1);
  EXPECT_EQ(scripts.back().frame, 266);
  EXPECT_EQ(forms(scripts), (std::map<std::string, int>{{"1", 42}, {"6", 15}, {"loop", 7}, {"empty", 1}}));
  std::vector<std::string> loops;
  for (const auto& seg : customerParadeMC::segments()) loops.emplace_back(seg.end.label);
  EXPECT_EQ(loops, (std::vector<std::string>{"walk", "walkwave", "walkwave2", "walkbanner", "walkbaton", "stand",
                                             "standwave0"}));
  // Six-part scripts always run mouth first, so an empty mouth holder skips the whole pose.
  for (const auto& s : scripts) {
    if (s.sets[5].holder) {
      EXPECT_STREQ(s.sets[0].holder, "mouth") << s.frame;
    }
  }
  // The baton segment walks two full step cycles before it loops.
  for (int start : {134, 164}) {
    ASSERT_TRUE(scriptOn(scripts, start)) << start;
    EXPECT_TRUE(scriptOn(scripts, start)->sets[5].holder) << start;
    for (int step : {5, 10, 12, 13, 20, 25, 27, 28}) EXPECT_TRUE(scriptOn(scripts, start + step)) << start + step;
  }
  auto rig = newRig<customerParadeMC>();
  ASSERT_TRUE(rig);
  EXPECT_GE(rig->totalFrames(), 266);
  // The banner under `flag` is there only while the banner walk plays.
  for (const char* holder : customerParadeMC::kHolders) EXPECT_EQ(bool(rig->slot(holder)), holder != std::string("flag")) << holder;
}

// Started on a label no script loops to, a walker plays to the next loop frame and
// from then on repeats that segment from the loop's target.
TEST(ParadeRig, EntryLabelsRunIntoTheirSegmentsLoop) {
  struct Case {
    const char* entry;
    const char* loop;
    int loopFrame;
  };
  const Case cases[] = {{"walk_3", "walk", 40}, {"walkwave2_2", "walkwave2", 102}, {"standwave1", "standwave0", 266}};
  for (const auto& c : cases) {
    auto rig = newRig<customerParadeMC>();
    dress(*rig);
    rig->gotoAndPlay(c.entry);
    const int entry = rig->currentFrame();
    rig->gotoAndPlay(c.loop);
    const int target = rig->currentFrame();
    rig->gotoAndPlay(c.entry);
    testing_support::runClipFrames(c.loopFrame - entry);
    EXPECT_EQ(rig->currentFrame(), target) << c.entry;
    testing_support::runClipFrames(c.loopFrame - target);
    EXPECT_EQ(rig->currentFrame(), target) << c.entry << ": the segment repeats";
    EXPECT_TRUE(rig->isPlaying()) << c.entry;
  }
}

TEST(ParadeRig, FromFrameOneTheFirstPoseComesAtFrameTen) {
  auto rig = newRig<customerParadeMC>();
  dress(*rig);
  for (int f = 1; f <= 9; ++f) rig->gotoAndStop(f);
  EXPECT_EQ(pose(*rig, "mouth"), 4);
  rig->gotoAndPlay(9);
  testing_support::runClipFrames(1);
  EXPECT_EQ(rig->currentFrame(), 10);
  EXPECT_EQ(pose(*rig, "mouth"), 12);
  EXPECT_EQ(pose(*rig, "fronthand"), 1);
}

TEST(ParadeRig, AnEmptyMouthSkipsThePosesButTheShoesStillStep) {
  auto rig = newRig<customerParadeMC>();
  dress(*rig, {"mouth"});
  rig->gotoAndStop(103);  // the banner pose
  EXPECT_EQ(pose(*rig, "eyes"), 4);
  EXPECT_EQ(pose(*rig, "fronthand"), 4);
  rig->gotoAndStop(108);
  EXPECT_EQ(pose(*rig, "back_shoe"), 2);
  rig->gotoAndStop(128);
  EXPECT_EQ(pose(*rig, "front_shoe"), 3);

  // A dressed banner carrier holds the banner pose: mouth 16, hands 6 and 5.
  auto carrier = newRig<customerParadeMC>();
  dress(*carrier);
  carrier->gotoAndStop(103);
  EXPECT_EQ(pose(*carrier, "mouth"), 16);
  EXPECT_EQ(pose(*carrier, "fronthand"), 6);
  EXPECT_EQ(pose(*carrier, "backhand"), 5);
  ASSERT_TRUE(carrier->slot("flag"));
  EXPECT_TRUE(carrier->slot("flag")->slot("inside"));
}

// --- the bleacher rig ---

TEST(BleacherRig, TableHasTheFormsAndLoopsOfTheSheet) {
  const auto scripts = customerBleachersMC::scripts();
  ASSERT_EQ(scripts.size(), 52u);
  EXPECT_EQ(forms(scripts),
            (std::map<std::string, int>{{"6", 23}, {"2", 5}, {"1", 13}, {"loop", 10}, {"stop+2", 1}}));
  EXPECT_EQ(customerBleachersMC::loopLabels(),
            (std::vector<std::string>{"cheer1", "cheer3", "cheer5", "cheer7loop", "cheer9", "cheer11", "cheer13",
                                      "cheer15", "cheer19", "readpaper"}));
  for (const auto& s : scripts) {
    if (s.sets[5].holder) {
      EXPECT_STREQ(s.sets[0].holder, "fronthand") << s.frame;
    }
  }
}

TEST(BleacherRig, RestsOnFrameOneAndCheersWhenMoved) {
  auto rig = newRig<customerBleachersMC>();
  ASSERT_TRUE(rig);
  for (const char* holder : customerBleachersMC::kHolders) EXPECT_TRUE(rig->slot(holder)) << holder;
  dress(*rig);
  rig->gotoAndPlay(1);
  testing_support::runClipFrames(3);
  EXPECT_EQ(rig->currentFrame(), 1);
  EXPECT_FALSE(rig->isPlaying());
  EXPECT_EQ(pose(*rig, "front_shoe"), 3);
  EXPECT_EQ(pose(*rig, "back_shoe"), 3);
  EXPECT_EQ(pose(*rig, "mouth"), 4);

  rig->gotoAndPlay(236 - 1);
  testing_support::runClipFrames(1);  // frame 236 loops to "cheer19"
  const int cheer19 = rig->currentFrame();
  EXPECT_LT(cheer19, 236);
  EXPECT_TRUE(rig->isPlaying());
}

// Scripts that begin with another holder still apply when the front hand is empty.
TEST(BleacherRig, AnEmptyFrontHandSkipsOnlyTheScriptsItLeads) {
  auto rig = newRig<customerBleachersMC>();
  dress(*rig, {"fronthand"});
  rig->gotoAndStop(2);
  EXPECT_EQ(pose(*rig, "mouth"), 4);
  rig->gotoAndStop(39);
  EXPECT_EQ(pose(*rig, "mouth"), 14);
  rig->gotoAndStop(88);
  EXPECT_EQ(pose(*rig, "mouth"), 18);
  EXPECT_EQ(pose(*rig, "eyes"), 2);
  rig->gotoAndStop(161);
  EXPECT_EQ(pose(*rig, "backhand"), 9);
  rig->gotoAndStop(180);  // front hand first: nothing
  EXPECT_EQ(pose(*rig, "backhand"), 9);
}

}  // namespace

/*
 * Checks the animated customer figure, customerMC, whose poses come from a table of keyframes
 * parsed from a text sheet. A keyframe can set the poses of up to six body parts and can end in a
 * stop or a jump to a label; each stop or loop closes a segment of the timeline. The table tests
 * read the parsed rows without a figure. The script tests fill the holders, send every part to
 * pose 3, move the playhead and read the poses back, in that order. The art tests check that the
 * labels the game plays lie in the right segments and reach the ends expected of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rt/display/MovieClip.hpp"
#include "rt/display/Shape.hpp"
#include "support/ArtLibrary.hpp"
#include "support/RigPoses.hpp"
#include "timelines/customerMC.hpp"

namespace {

using rt::frames::Action;
using Kind = rt::frames::Action::Kind;

const assets::AssetLibrary& library() { return testing_support::gameArt().library; }

// EXPECT is used because GoogleTest's ASSERT macros work only in functions that return void. A
// null figure is therefore reported here and still handed back to the caller.
std::shared_ptr<customerMC> newRig() {
  auto rig = library().newMovieClip(customerMC::SYMBOL).tryAs<customerMC>().ptr();
  EXPECT_TRUE(rig);
  return rig;
}

// Holders named in "empty" are left without a part, which is how the tests make a pose set fail at
// a chosen place.
void dressSwitched(customerMC& rig, const std::set<std::string>& empty = {}) { testing_support::dressPoseParts(rig, empty); }

// A pose of 0 means that there is no clip to pose, either because the holder is empty or because
// it contains something without frames.
int pose(customerMC& rig, const char* holder) { return testing_support::poseOf(rig, holder); }

// The six poses in script order: mouth, eyes, front hand, front shoe, back shoe, back hand.
std::vector<int> poses(customerMC& rig) {
  std::vector<int> out;
  for (const char* part : customerMC::kSwitchedParts) out.push_back(pose(rig, part));
  return out;
}

// Sends every dressed part to a pose no script uses, so a set shows.
void scramble(customerMC& rig) {
  // Holders that are empty or contain no clip are passed over. Pose 3 reveals a set only where the
  // script's own value differs from it, as does the 1 that frame 10 gives every part.
  for (const char* part : customerMC::kSwitchedParts)
    if (auto h = rig.slot(part); h && h->numChildren() > 0)
      if (auto clip = h->getChildAt(0).tryAs<rt::MovieClip>()) clip->gotoAndStop(3);
}

// Returns a pointer into the table, or null when the frame has no script, so callers check it
// before use.
const rt::frames::ScriptRow* scriptOn(int frame) {
  for (const auto& s : customerMC::scripts())
    if (s.frame == frame) return &s;
  return nullptr;
}

// Used entries come first and the first null holder ends them. The limit is tested before the
// entry is read, so a full row, which has no null to end it, is not overrun.
int setCount(const rt::frames::ScriptRow& s) {
  int n = 0;
  while (n < rt::frames::kMaxPartFrames && s.sets[n].holder) ++n;
  return n;
}

// --- the keyframe table ---

TEST(CustomerRigTable, ParsesToTheFormsOfTheAnimationSheet) {
  const auto scripts = customerMC::scripts();
  // The size is asserted first because front() and back() need at least one row.
  ASSERT_EQ(scripts.size(), 386u);
  EXPECT_EQ(scripts.front().frame, 10);
  EXPECT_EQ(scripts.back().frame, 2753);
  std::map<std::string, int> forms;
  std::map<std::string, int> timesSet;
  std::map<std::string, std::set<int>> posesUsed;
  for (const auto& s : scripts) {
    const int n = setCount(s);
    // Builds a key such as "6 sets, stop"; a row with neither a stop nor a loop keeps just the
    // count.
    std::string form = std::to_string(n) + " sets";
    if (s.action.kind == Kind::Stop) form += ", stop";
    if (s.action.kind == Kind::LoopTo) form += ", loop";
    ++forms[form];
    for (int i = 0; i < n; ++i) {
      ++timesSet[s.sets[i].holder];
      posesUsed[s.sets[i].holder].insert(s.sets[i].frame);
    }
  }
  // The two tables confirm each other. The forms add up to 386 rows and contain 209 + 70 + 15 + 16
  // + 576 + 2 + 12 + 2 = 902 sets. The counts by part, 212 + 218 + 128 + 129 + 108 + 107, give 902
  // as well.
  const std::map<std::string, int> expectedForms = {
      {"1 sets", 209},     {"2 sets", 35},      {"3 sets", 5},       {"4 sets", 4},        {"6 sets", 96},
      {"1 sets, stop", 2}, {"6 sets, stop", 2}, {"1 sets, loop", 2}, {"0 sets, stop", 17}, {"0 sets, loop", 14}};
  EXPECT_EQ(forms, expectedForms);
  const std::map<std::string, int> expectedTimes = {{"mouth", 212},    {"eyes", 218},       {"fronthand", 128},
                                                    {"backhand", 129}, {"front_shoe", 108}, {"back_shoe", 107}};
  EXPECT_EQ(timesSet, expectedTimes);

  // Builds every number from "from" to "to" except one. The default of 0 leaves nothing out
  // because the ranges start at 1. For the mouth, pose 10 is the only one in 1 to 22 that no
  // keyframe sets.
  auto range = [](int from, int to, int except = 0) {
    std::set<int> s;
    for (int i = from; i <= to; ++i)
      if (i != except) s.insert(i);
    return s;
  };
  EXPECT_EQ(posesUsed["mouth"], range(1, 22, 10));
  EXPECT_EQ(posesUsed["eyes"], range(1, 10));
  EXPECT_EQ(posesUsed["fronthand"], range(1, 11));
  EXPECT_EQ(posesUsed["backhand"], range(1, 11));
  EXPECT_EQ(posesUsed["front_shoe"], range(1, 3));
  EXPECT_EQ(posesUsed["back_shoe"], range(1, 3));
}

TEST(CustomerRigTable, SetsInTheFixedOrderButFrame1744) {
  const std::vector<std::string> order(customerMC::kSwitchedParts.begin(), customerMC::kSwitchedParts.end());
  for (const auto& s : customerMC::scripts()) {
    // Turns each set into its place in the fixed order; a row is in order when these places do not
    // go down. Frame 1744 sets the back hand, place 5, before the front hand, place 2, and is the
    // only row allowed to do so.
    std::vector<std::size_t> at;
    for (int i = 0; i < setCount(s); ++i)
      at.push_back(static_cast<std::size_t>(std::find(order.begin(), order.end(), s.sets[i].holder) - order.begin()));
    EXPECT_EQ(std::is_sorted(at.begin(), at.end()), s.frame != 1744) << s.frame;
  }
  // The order matters because a failing set ends the rest of its row, so here an empty back hand
  // also costs the front hand its pose.
  const auto* f1744 = scriptOn(1744);
  ASSERT_TRUE(f1744);
  EXPECT_STREQ(f1744->sets[0].holder, "backhand");
  EXPECT_EQ(f1744->sets[0].frame, 2);
  EXPECT_STREQ(f1744->sets[1].holder, "fronthand");
  EXPECT_EQ(f1744->sets[1].frame, 3);
}

// The expected shape of one segment. Both frame numbers are inclusive, and each segment starts
// right after the one before. The script count includes the closing row: frames 1 to 40 have 10 of
// them, on 10, 15, 20, 22, 23, 30, 35, 37, 38 and 40. Over all segments the counts add up to the
// 386 rows of the table.
struct SegmentRow {
  int first, last;
  const char* loop;  // null: stops
  int scripts;
};
// The segment map the animation is cut into.
constexpr SegmentRow kSegments[] = {
    {1, 40, "walk", 10},
    {41, 322, "stand", 23},
    {323, 394, "takeorder", 26},
    {395, 434, nullptr, 3},
    {435, 483, nullptr, 9},
    {484, 545, nullptr, 6},
    {546, 624, nullptr, 14},
    {625, 721, nullptr, 11},
    {722, 778, nullptr, 7},
    {779, 867, "chewgum1", 15},
    {868, 1053, "readpaper1", 12},
    {1054, 1094, "dance1_1", 11},
    {1095, 1311, "drinkcoffee1", 16},
    {1312, 1370, nullptr, 17},
    {1371, 1460, "playgame1", 11},
    {1461, 1526, "standphone1_1", 7},
    {1527, 1616, "standphone2_1", 10},
    {1617, 1660, "standds1_1", 18},
    {1661, 1701, "dance2_1", 9},
    {1702, 1734, "dance3_1", 5},
    {1735, 1765, nullptr, 8},
    {1766, 1766, nullptr, 1},
    {1767, 1806, "overjoyed4loop", 8},
    {1807, 1825, nullptr, 6},
    {1826, 1853, nullptr, 9},
    {1854, 1885, nullptr, 6},
    {1886, 1925, nullptr, 9},
    {1926, 1971, nullptr, 11},
    {1972, 2031, nullptr, 9},
    {2032, 2092, nullptr, 9},
    {2093, 2148, nullptr, 7},
    {2149, 2214, nullptr, 10},
    {2215, 2268, nullptr, 10},
    {2269, 2472, "stand2_1", 17},
    {2473, 2665, "stand3_1", 14},
    {2666, 2695, nullptr, 7},
    {2696, 2753, nullptr, 5},
};

TEST(CustomerRigTable, SegmentsMatchTheMap) {
  const auto& segments = customerMC::table().segments;
  // The sizes must agree before the loop, which uses one index for both lists.
  ASSERT_EQ(segments.size(), std::size(kSegments));
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const auto& got = segments[i];
    const auto& want = kSegments[i];
    EXPECT_EQ(got.first, want.first) << i + 1;
    EXPECT_EQ(got.last, want.last) << i + 1;
    EXPECT_EQ(got.scripts, want.scripts) << i + 1;
    if (want.loop) {
      EXPECT_EQ(got.end.kind, Kind::LoopTo) << i + 1;
      EXPECT_STREQ(got.end.label, want.loop) << i + 1;
    } else {
      EXPECT_EQ(got.end.kind, Kind::Stop) << i + 1;
    }
    // Every segment opens with a keyframe that sets all six parts.
    const rt::frames::ScriptRow* opening = nullptr;
    // Takes the first row at or after the segment's start, which works because the rows are in
    // ascending order. The opening need not be on the first frame: the segment from 1 to 40 opens
    // on frame 10.
    for (const auto& s : customerMC::scripts())
      if (s.frame >= got.first) {
        opening = &s;
        break;
      }
    ASSERT_TRUE(opening);
    EXPECT_EQ(setCount(*opening), 6) << i + 1;
  }
}

// Both shoes go through poses 2, 3, 2 and 1, the front one 15 frames after the back one: 15, 20,
// 22 and 23 against 30, 35, 37 and 38. No step touches another part, so each row has exactly one
// set.
TEST(CustomerRigTable, WalkStepsEachFootInTurn) {
  struct Step {
    int frame;
    const char* shoe;
    int pose;
  };
  const Step steps[] = {{15, "back_shoe", 2},  {20, "back_shoe", 3},  {22, "back_shoe", 2},  {23, "back_shoe", 1},
                        {30, "front_shoe", 2}, {35, "front_shoe", 3}, {37, "front_shoe", 2}, {38, "front_shoe", 1}};
  for (const auto& step : steps) {
    const auto* s = scriptOn(step.frame);
    ASSERT_TRUE(s) << step.frame;
    EXPECT_EQ(setCount(*s), 1) << step.frame;
    EXPECT_STREQ(s->sets[0].holder, step.shoe) << step.frame;
    EXPECT_EQ(s->sets[0].frame, step.pose) << step.frame;
  }
}

TEST(CustomerRigTable, RejectsAMalformedSheet) {
  // Each entry breaks one rule of the sheet, named beside it. The parser must refuse the whole
  // text rather than drop the bad row.
  const char* const bad[] = {
      "- Frames 1–40, loops to \"walk\": 10 M1; 40 loop \"walk\"",    // no full stop
      "- Frames 2–40, stops: 10 M1; 40 stop.",                        // does not start after the last segment
      "- Frames 1–40, stops: 10 M1; 41 stop.",                        // a frame outside its segment
      "- Frames 1–40, stops: 20 M1; 10 E1; 40 stop.",                 // out of order
      "- Frames 1–40, stops: 10 X1; 40 stop.",                        // unknown part
      "- Frames 1–40, stops: 10 M1 M2; 40 stop.",                     // a part set twice
      "- Frames 1–40, stops: 10 M0; 40 stop.",                        // no pose 0
      "- Frames 1–40, stops: 10 M1, stop; 40 stop.",                  // a stop inside the segment
      "- Frames 1–40, loops to \"walk\": 10 M1; 40 loop \"stand\".",  // loops to another label
      "- Frames 1–40, stops: 10 M1; 39 stop.",                        // ends before the segment does
      "- Frames 1–40, stops: 10 M1 E1 F1 FS1 BS1 B1 M2; 40 stop.",    // seven sets
  };
  for (const char* line : bad) EXPECT_THROW(customerMC::parseKeyframes(line), std::invalid_argument) << line;
  // The accepted form: a segment of one frame is written "Frame 1", the next starts directly after
  // it, and a row may combine sets with its stop or contain a loop alone. The label is only text
  // to the parser, so "x" need not exist on a timeline.
  const auto ok =
      customerMC::parseKeyframes("- Frame 1, stops: 1 FS3 BS2, stop.\n- Frames 2–5, loops to \"x\": 5 loop \"x\".\n");
  ASSERT_EQ(ok.scripts.size(), 2u);
  EXPECT_STREQ(ok.scripts[0].sets[0].holder, "front_shoe");
  EXPECT_STREQ(ok.scripts[0].sets[1].holder, "back_shoe");
  EXPECT_EQ(ok.scripts[0].sets[1].frame, 2);
  EXPECT_EQ(ok.scripts[0].action.kind, Kind::Stop);
  EXPECT_STREQ(ok.scripts[1].action.label, "x");
}

// --- registration ---

TEST(CustomerRigScripts, RegistersOneScriptPerKeyframeFromFrame10) {
  auto rig = newRig();
  std::set<int> scripted;
  // The search runs well past 2753, so a script registered beyond the last keyframe is found too.
  for (int f = 1; f <= 3000; ++f)
    if (rig->hasFrameScript(f)) scripted.insert(f);
  // As many scripted frames as table rows means that no two rows share a frame.
  EXPECT_EQ(scripted.size(), 386u);
  EXPECT_EQ(*scripted.begin(), 10);
  EXPECT_EQ(*scripted.rbegin(), 2753);
  // The timeline has to reach the last keyframe, or the playhead could never arrive on it.
  EXPECT_GE(rig->totalFrames(), 2753);
}

TEST(CustomerRigScripts, FramesOneToNineRunNothing) {
  auto rig = newRig();
  dressSwitched(*rig);
  scramble(*rig);
  // A script runs when the playhead arrives on its frame. Going down from 9 makes each jump a move
  // to a different frame, the one to frame 1 included.
  for (int f = 9; f >= 1; --f) rig->gotoAndStop(f);
  EXPECT_EQ(poses(*rig), std::vector<int>(6, 3));
  // The contrast to the loop above: the first scripted frame changes all six parts from 3 to 1, so
  // the test would have noticed a set.
  rig->gotoAndStop(10);
  EXPECT_EQ(poses(*rig), std::vector<int>(6, 1));
}

// Frame 10 sets the six parts in order and leaves the playhead alone; the first failing set ends the rest.
TEST(CustomerRigScripts, Frame10SetsUpToTheFirstMissingPart) {
  struct Case {
    const char* name;
    std::set<std::string> empty;
    bool shapeInBackhand;
    std::vector<int> expected;  // mouth, eyes, fronthand, front_shoe, back_shoe, backhand
  };
  // Without eyes, the mouth is set to 1, the eyes read 0 and the four parts after them keep the 3
  // from scramble. The back hand comes last, so a failure there costs no other part its pose.
  const Case cases[] = {
      {"all dressed", {}, false, {1, 1, 1, 1, 1, 1}},
      {"no eyes", {"eyes"}, false, {1, 0, 3, 3, 3, 3}},
      {"a shape in backhand", {"backhand"}, true, {1, 1, 1, 1, 1, 0}},
  };
  for (const auto& c : cases) {
    auto rig = newRig();
    dressSwitched(*rig, c.empty);
    // A shape has no frames to jump to, so the set fails although the holder is not empty.
    if (c.shapeInBackhand) rig->slot("backhand")->addChild(rt::make<rt::Shape>());
    scramble(*rig);
    // The playhead plays from 9 onto 10 instead of jumping there, so the test also shows that a
    // failed set does not stop the figure.
    rig->gotoAndPlay(9);
    testing_support::runClipFrames(1);
    EXPECT_EQ(rig->currentFrame(), 10) << c.name;
    EXPECT_TRUE(rig->isPlaying()) << c.name;
    EXPECT_EQ(poses(*rig), c.expected) << c.name;
  }
}

// --- behaviour on the timeline ---

TEST(CustomerRigScripts, AnUndressedRigStillLoopsAndStops) {
  // Nothing is put in the holders, so the pose sets have nothing to act on. The stops and loops
  // must work all the same, or an undressed figure would run on into the next segment.
  auto rig = newRig();
  rig->gotoAndPlay("walk");
  const int walk = rig->currentFrame();
  // The label's frame is read from the figure, not assumed. With "walk" on 10, 30 frames bring the
  // playhead to 40, whose script sends it back within the same step, so it is seen on 10.
  testing_support::runClipFrames(40 - walk);
  EXPECT_EQ(rig->currentFrame(), walk);  // frame 40 jumped back
  EXPECT_TRUE(rig->isPlaying());

  // Played onto the frame from the one before.
  auto playOnto = [&](int frame) {
    // play() has to come after the jump because the frame before may itself be a stop, as 1765 is
    // for 1766.
    rig->gotoAndStop(frame - 1);
    rig->play();
    testing_support::runClipFrames(1);
  };
  // These frames close the "takeorder" and "dance2_1" loops. It is enough that the playhead lands
  // earlier; where the labels lie is checked with the art below.
  for (int loopFrame : {394, 1701}) {
    playOnto(loopFrame);
    EXPECT_NE(rig->currentFrame(), loopFrame) << loopFrame;
    EXPECT_LT(rig->currentFrame(), loopFrame) << loopFrame;
  }
  // The last frames of four stopping segments, 1766 being a segment of a single frame. Three more
  // frames show that the figure stays there.
  for (int stopFrame : {1766, 1825, 2268, 2695}) {
    playOnto(stopFrame);
    EXPECT_EQ(rig->currentFrame(), stopFrame);
    testing_support::runClipFrames(3);
    EXPECT_EQ(rig->currentFrame(), stopFrame) << stopFrame;
    EXPECT_FALSE(rig->isPlaying()) << stopFrame;
  }
}

TEST(CustomerRigScripts, AnEmptyMouthStopsTheKeyframesButNotBlinksOrSteps) {
  auto rig = newRig();
  // The mouth comes first in a keyframe that sets all six parts, so leaving it empty costs the
  // most: none of the other five is set.
  dressSwitched(*rig, {"mouth"});
  scramble(*rig);
  rig->gotoAndStop(10);  // all six, mouth first
  EXPECT_EQ(poses(*rig), (std::vector<int>{0, 3, 3, 3, 3, 3}));
  rig->gotoAndStop(15);  // a step of the back shoe
  EXPECT_EQ(pose(*rig, "back_shoe"), 2);
  rig->gotoAndStop(30);
  EXPECT_EQ(pose(*rig, "front_shoe"), 2);
  rig->gotoAndStop(78);  // a blink
  EXPECT_EQ(pose(*rig, "eyes"), 2);
  // Pose 3 is also what scramble leaves behind. It counts as proof here only because frame 78 has
  // just moved the eyes to 2.
  rig->gotoAndStop(79);
  EXPECT_EQ(pose(*rig, "eyes"), 3);
}

TEST(CustomerRigScripts, AnEmptyBackHandStopsFrame1744Only) {
  auto rig = newRig();
  dressSwitched(*rig, {"backhand"});
  scramble(*rig);
  rig->gotoAndStop(1744);
  EXPECT_EQ(pose(*rig, "fronthand"), 3);  // untouched: the back hand comes first there
  // The first check cannot tell an untouched hand from a set one, since frame 1744's own value for
  // it is 3 as well. The hand is therefore moved to 5, and the playhead leaves and returns so that
  // the script runs again. Staying at 5 proves that the set was never reached.
  rig->slot("fronthand")->getChildAt(0).as<rt::MovieClip>()->gotoAndStop(5);
  rig->gotoAndStop(1745);
  rig->gotoAndStop(1744);
  EXPECT_EQ(pose(*rig, "fronthand"), 5);
  // In the usual order the front hand is set before the back hand, so the same empty holder does
  // no harm to it: the pose goes from 5 to 3.
  rig->gotoAndStop(2673);
  EXPECT_EQ(pose(*rig, "fronthand"), 3);
}

// A dressed figure walking: the trace of its shoes over one step cycle.
TEST(CustomerRigScripts, WalkingMovesTheShoesFrameByFrame) {
  auto rig = newRig();
  dressSwitched(*rig);
  rig->gotoAndPlay("walk");
  std::vector<int> back, front;
  // Frame f is stored at index f - 11. The back shoe first lifts on frame 15, index 4, and the
  // front shoe on frame 30, index 19. The last reading is taken after frame 40 has already jumped
  // back to "walk".
  for (int f = 11; f <= 40; ++f) {
    testing_support::runClipFrames(1);
    back.push_back(pose(*rig, "back_shoe"));
    front.push_back(pose(*rig, "front_shoe"));
  }
  // Frames 11 to 40, then frame 40 loops to "walk", whose keyframe puts both down.
  const std::vector<int> expectedBack = {1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 2, 1, 1, 1,
                                         1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const std::vector<int> expectedFront = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                          1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 2, 1, 1, 1};
  EXPECT_EQ(back, expectedBack);
  EXPECT_EQ(front, expectedFront);
  EXPECT_EQ(rig->currentFrame(), 10);
}

TEST(CustomerRigScripts, ReactionsEndOnTheirPose) {
  auto rig = newRig();
  dressSwitched(*rig);
  rig->gotoAndPlay("overjoyedposter");
  // No frames are run before this check, so the label's own frame must both set the six poses and
  // stop.
  EXPECT_EQ(poses(*rig), (std::vector<int>{11, 8, 3, 1, 1, 2}));
  EXPECT_FALSE(rig->isPlaying());
  rig->gotoAndPlay("outsideoverjoyed");
  // Runs the frames left up to 2695 and five more, so a missing stop would carry the playhead past
  // the end.
  testing_support::runClipFrames(2695 - rig->currentFrame() + 5);
  EXPECT_EQ(rig->currentFrame(), 2695);
  EXPECT_EQ(poses(*rig), (std::vector<int>{11, 8, 3, 1, 1, 2}));
}

// --- the stand-in timeline's labels ---

int labelFrame(const assets::SymbolDef& d, const std::string& label) {
  // Timeline frames start at 1, so 0 can stand for a label that does not exist.
  for (const auto& l : d.labels)
    if (l.name == label) return l.frame;
  return 0;
}

// Both ends of a segment belong to it. A frame outside them all gives null, and so does the 0 that
// labelFrame returns for an unknown label.
const customerMC::Segment* segmentOf(int frame) {
  for (const auto& s : customerMC::table().segments)
    if (frame >= s.first && frame <= s.last) return &s;
  return nullptr;
}

TEST(CustomerRigArt, HoldsEveryLabelTheGamePlays) {
  const auto& d = library().def(customerMC::SYMBOL);
  const auto& played = customerMC::labelsPlayed();
  // The list and the set made from it must both have 81 entries, which rules out a label listed
  // twice.
  EXPECT_EQ(played.size(), 81u);
  EXPECT_EQ(std::set<std::string>(played.begin(), played.end()).size(), 81u);
  for (const auto& label : played) EXPECT_GT(labelFrame(d, label), 0) << label;
  // One label for each of the 16 segments that loop.
  EXPECT_EQ(customerMC::loopLabels().size(), 16u);
}

TEST(CustomerRigArt, EachLoopLabelLiesInTheSegmentItsLoopCloses) {
  const auto& d = library().def(customerMC::SYMBOL);
  for (const auto& seg : customerMC::table().segments) {
    if (seg.end.kind != Kind::LoopTo) continue;
    // A label that is missing gives 0 here and fails the first comparison, as every segment starts
    // at 1 or later.
    const int at = labelFrame(d, seg.end.label);
    EXPECT_GE(at, seg.first) << seg.end.label;
    // The label must come strictly before the closing frame, so that the loop goes back by at
    // least one frame.
    EXPECT_LT(at, seg.last) << seg.end.label;
  }
}

// The reactions and mini-game poses are one-shots that code waits on: each ends
// in a stop the playhead reaches from the label. Standing idles are started a few
// frames late (up to 11): they must stay inside their loop.
TEST(CustomerRigArt, PlayedLabelsReachTheirStopsAndIdlesTheirLoops) {
  const auto& d = library().def(customerMC::SYMBOL);
  // Segments are told apart by their address in the table, so several labels in one segment count
  // once. The 21 expected at the end are all the stopping segments: with the 16 that loop they
  // make the 37 of the map.
  std::set<const customerMC::Segment*> oneShotsReached;
  for (const auto& label : customerMC::labelsPlayed()) {
    const int at = labelFrame(d, label);
    const auto* seg = segmentOf(at);
    ASSERT_TRUE(seg) << label;
    // Idles are recognised by how their label begins, so a new idle with a different beginning has
    // to be added here.
    const bool idle = label.starts_with("stand") || label.starts_with("dance") || label.starts_with("chewgum") ||
                      label.starts_with("readpaper") || label.starts_with("drinkcoffee") ||
                      label.starts_with("playgame") || label == "walk" || label == "takeorder" ||
                      label == "overjoyed4loop";
    const bool loops = seg->end.kind == Kind::LoopTo;
    // "lookoverjoyed4" is the exception: by its name it is not an idle, yet it lies in a segment
    // that loops.
    EXPECT_EQ(loops, idle || label == "lookoverjoyed4") << label;
    if (!loops) oneShotsReached.insert(seg);
    // For example, "standds1_1" is in the segment from 1617 to 1660 and so may lie no later than
    // 1649. A later label, started 11 frames in, would already be past the loop.
    if (label.starts_with("stand") && label.find('_') != std::string::npos) {
      EXPECT_LE(at + 11, seg->last) << label;
    }
  }
  // Every one-shot segment is some label's.
  EXPECT_EQ(oneShotsReached.size(), 21u);
}

TEST(CustomerRigArt, HoldsTheHoldersAndProps) {
  const auto& d = library().def(customerMC::SYMBOL);
  for (const char* holder : customerMC::kHolders)
    EXPECT_TRUE(std::any_of(d.children.begin(), d.children.end(), [&](const auto& c) { return c.name == holder; }))
        << holder;
  auto rig = newRig();
  // The playhead is moved first because a prop is looked up on the frame the figure is showing.
  rig->gotoAndStop("readpaper1");
  for (const char* kind : {"newspaper", "book", "comics"}) EXPECT_NO_THROW(rig->slot("book")->gotoAndStop(kind));
  rig->gotoAndStop("drinkcoffee1");
  for (const char* kind : {"coffee", "soda", "punch"}) EXPECT_NO_THROW(rig->slot("mug")->gotoAndStop(kind));
  rig->gotoAndStop("standphone2_3");
  EXPECT_GE(rig->slot("phone")->totalFrames(), 5);
  rig->gotoAndStop("standds1_1");
  EXPECT_GE(rig->slot("handheld")->totalFrames(), 5);
  // The phone belongs to other parts of the timeline, so on this frame its slot must be empty
  // while the handheld's is filled.
  EXPECT_FALSE(rig->slot("phone"));
  // A prop holds its first variant until the caller picks one.
  testing_support::runClipFrames(3);
  EXPECT_EQ(rig->slot("handheld")->currentFrame(), 1);
}

}  // namespace

/*
 * Drives the worker rig from one table of frame scripts that is built and checked during
 * compilation. S() turns a row's short text into a Script, and the constructor hooks each row to
 * its frame. When that frame plays, runRigScript writes the row's values to properties of the rig
 * and then carries out its action. A variable that a row leaves out keeps its last value, so the
 * rows record changes, not whole poses. Registration hands the registry the rig class with its
 * loop labels, and a clip that stops on frame 1 for each still part.
 */
#include "timelines/workerModel.hpp"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "assets/SymbolClassRegistry.hpp"

namespace {

using rt::frames::LoopTo;
using rt::frames::Stop;
using Script = workerModel::Script;
using Var = workerModel::Var;

// Reads the sets in the short form "e0 m1 fh1 bh1 fs1 bs1" (eye, mouth, front and
// back hand, front and back shoe), so the table reads like the animator's notes.
// A malformed entry stops the build.
constexpr Script S(int frame, std::string_view sets, rt::frames::Action action = {}) {
  // The count starts at 0 and grows with each set read, so a row with empty text, such as frame
  // 80, keeps none and carries its action alone.
  Script s{frame, {}, 0, action};
  std::size_t i = 0;
  // Each round reads one letter-and-number pair. In "e0 m16", i = 0 gives name "e" and value 0,
  // the space at 2 is skipped, and i = 3 gives name "m" and value 16.
  while (i < sets.size()) {
    if (sets[i] == ' ') {
      ++i;
      continue;
    }
    // Only lower-case letters count as a name. A set that begins with anything else leaves the
    // name empty, which matches no variable and ends in the throw below.
    std::size_t j = i;
    while (j < sets.size() && sets[j] >= 'a' && sets[j] <= 'z') ++j;
    const std::string_view name = sets.substr(i, j - i);
    // A throw is not allowed in a constant expression, so reaching one while kScripts is evaluated
    // is a compile error rather than an exception at run time.
    Var var = name == "e"    ? Var::eyeFrame
              : name == "m"  ? Var::mouthFrame
              : name == "fh" ? Var::frontHandFrame
              : name == "bh" ? Var::backHandFrame
              : name == "fs" ? Var::frontShoeFrame
              : name == "bs" ? Var::backShoeFrame
                             : throw std::logic_error("unknown rig variable");
    // The number must follow its name directly: "e 3" and "e-1" are both rejected here.
    if (j == sets.size() || sets[j] < '0' || sets[j] > '9') throw std::logic_error("rig variable without a value");
    // Digits are gathered from the left: "16" gives 1, then 1 * 10 + 6 = 16.
    int value = 0;
    while (j < sets.size() && sets[j] >= '0' && sets[j] <= '9') value = value * 10 + (sets[j++] - '0');
    // Checked before the write below, since the sets array has six slots, one for each variable. A
    // variable named twice in a row is not rejected: it takes two slots, and the later value wins
    // because sets are applied in order.
    if (s.count == 6) throw std::logic_error("more than six sets");
    s.sets[static_cast<std::size_t>(s.count++)] = {var, value};
    // j stands just past the last digit, so the next round starts on a space, on the next name or
    // at the end.
    i = j;
  }
  return s;
}

// clang-format off
constexpr Script kScripts[] = {
    // standing, facing front
    S(1, "e0 m0"), S(15, "e0 m0 fs1 bs1"), S(28, "e0 m0 fs1 bs1"), S(80, "", LoopTo("stand")),
    // standing, seen from behind
    S(81, "e0 m0"), S(160, "", LoopTo("turnaround")),
    // leaning in at the order station
    S(174, "e2"), S(175, "e3"), S(178, "e2"), S(179, "e0"), S(215, "", LoopTo("loopleanin")),
    // taking an order
    S(216, "fh4 bh5"), S(272, "", LoopTo("takeorder")),
    // a step with both feet, a word and a blink
    S(273, "bs1"), S(277, "bs2"), S(282, "bs3"), S(284, "bs2"), S(285, "bs1"), S(292, "fs2"), S(297, "fs3"),
    S(299, "fs2"), S(300, "fs1"), S(324, "m1"), S(325, "m16"), S(327, "e2"), S(328, "e3"), S(330, "e2"),
    S(331, "e0"), S(332, "", Stop()),
    S(333, "e0 m1 fh1 bh1 fs1 bs1"), S(337, "e2"), S(338, "e3"), S(345, "m1"), S(346, "m16"), S(347, "e1 m12"),
    S(360, "", Stop()),
    S(361, "e0 m1 fh1 bh1 fs1 bs1"), S(368, "bh2"), S(372, "e9 m9"), S(404, "e2"), S(405, "e3"), S(407, "e2"),
    S(408, "e9", Stop()),
    S(409, "e0 m1 fh1 bh1 fs1 bs1"), S(418, "e5 m6"), S(451, "e8"), S(482, "e5", Stop()),
    S(483, "e1 m1 fh1 bh1 fs1 bs1"), S(487, "e3 m12"), S(491, "fh2"), S(492, "bh2"), S(493, "e8 m11 fs2"),
    S(496, "bs2"), S(498, "fs1"), S(499, "bs1"), S(508, "", Stop()),
    S(509, "e1 m1 fh5 bh1 fs1 bs1"), S(513, "e3 m12"), S(518, "bh2"), S(519, "e8 m11 fs2"), S(522, "bs2"),
    S(524, "fs1"), S(525, "bs1"), S(534, "", Stop()),
    // reactions that return to a standing loop
    S(535, "e0 m1"), S(539, "e3"), S(541, "e1 m1"), S(542, "m16"), S(543, "m12"), S(564, "e3 m2"),
    S(566, "", LoopTo("stand")),
    S(567, "e0 m0"), S(571, "e3"), S(573, "e1"), S(596, "e3"), S(598, "", LoopTo("turnaround")),
    S(599, "e0 m1"), S(601, "e2"), S(602, "e3"), S(604, "e2"), S(605, "e1"), S(625, "e2"), S(626, "e3"),
    S(628, "", LoopTo("stand")),
    S(658, "", LoopTo("turnaround")),
    // the stacking game
    S(659, "e0 m0"), S(706, "", LoopTo("zozudodeved_stand")),
    S(709, "e3 m1"), S(713, "e3 m12"), S(720, "", Stop()),
    // the ball game
    S(721, "e0 m0 bh7"), S(722, "e0 m0 bh7"), S(746, "", LoopTo("outfield1")),
    S(747, "e0 m0 bh7"), S(748, "e0 m0 bh7"), S(772, "", LoopTo("outfield2")),
    S(773, "e0 m0 bh7"), S(774, "e0 m0 bh7"), S(801, "", LoopTo("outfield3")),
    S(802, "e1 m1 fh6 bh1"), S(813, "", LoopTo("pitchstand")),
    S(814, "e1 m1 fh6 bh1"), S(820, "bh8"), S(835, "bh1"), S(847, "", LoopTo("pitchstand")),
    S(848, "e0 m0 fh7 bh2"), S(869, "", LoopTo("batterup")),
    S(870, "e0 m0 fh7 bh2"), S(897, "", LoopTo("batterup")),
    S(898, "e0 m0 fh10 bh9"), S(915, "", LoopTo("workerpitchstand")),
    S(916, "e0 m0 fh10 bh9"), S(922, "bh7"), S(924, "e0 m0 fh11 bh7"), S(930, "fh10"), S(932, "fh8"),
    S(943, "bh9"), S(949, "", LoopTo("workerpitchstand")),
    S(950, "e0 m7 fh7 bh2"), S(964, "", LoopTo("otherbatterstand")),
    S(965, "e0 m7 fh7 bh2"), S(981, "e0 m7 fh7 bh2"), S(989, "", LoopTo("otherbatterstand")),
    // a blink back to standing
    S(990, "e0 m0"), S(1000, "e2"), S(1001, "e3"), S(1007, "e2"), S(1008, "e0"), S(1015, "", LoopTo("stand")),
    // fourteen whole poses, one a frame, playing on into the run
    S(1016, "e0 m1 fh1 bh6 fs1 bs1"), S(1017, "e0 m18 fh1 bh1 fs1 bs1"), S(1018, "e4 m5 fh1 bh1 fs1 bs1"),
    S(1019, "e8 m11 fh2 bh2 fs1 bs1"), S(1020, "e0 m15 fh1 bh1 fs1 bs1"), S(1021, "e4 m5 fh1 bh2 fs1 bs1"),
    S(1022, "e0 m0 fh3 bh4 fs4 bs4"), S(1023, "e7 m13 fh1 bh1 fs1 bs2"), S(1024, "e5 m14 fh1 bh3 fs1 bs1"),
    S(1025, "e8 m11 fh2 bh2 fs1 bs1"), S(1026, "e4 m5 fh1 bh1 fs1 bs1"), S(1027, "e0 m0 fh3 bh4 fs4 bs4"),
    S(1028, "e5 m12 fh1 bh3 fs1 bs1"), S(1029, "e5 m18 fh1 bh1 fs1 bs1"),
    // running, and running in reverse
    S(1030, "e0 m0 fs1 bs1"), S(1033, "fs2"), S(1034, "fs3"), S(1037, "fs2"), S(1038, "fs1"), S(1045, "bs2"),
    S(1046, "bs3"), S(1049, "bs2"), S(1050, "bs1"), S(1054, "", LoopTo("run")),
    S(1055, "e0 m0 fs1 bs1"), S(1079, "", LoopTo("runreverse")),
    // the waiter: walking, standing with the pad, waiting, talking, taking an order
    S(1080, "e0 m0 fh12 bh1 fs1 bs1"), S(1085, "fs1 bs2"), S(1090, "fs1 bs3"), S(1092, "fs1 bs2"),
    S(1093, "fs1 bs1"), S(1100, "fs2 bs1"), S(1105, "fs3 bs1"), S(1107, "fs2 bs1"), S(1108, "fs1 bs1"),
    S(1110, "", LoopTo("walk")),
    S(1111, "e0 m0 fh12 bh1 fs1 bs1"), S(1184, "", LoopTo("standpad")),
    S(1185, "e0 m0 fh1 bh5 fs1 bs1"), S(1191, "", Stop()),
    S(1192, "e0 m0 fh1 bh5 fs1 bs1"), S(1194, "m15"), S(1196, "e2 m1"), S(1197, "e3"), S(1199, "e2 m18"),
    S(1200, "e0"), S(1202, "m16"), S(1205, "m21"), S(1206, "m20"), S(1207, "m15"), S(1212, "m1"), S(1214, "m3"),
    S(1216, "m8"), S(1218, "m15"), S(1221, "m16"), S(1225, "m15"), S(1229, "m18"), S(1231, "m20"), S(1237, "m3"),
    S(1244, "m19"), S(1247, "m15"), S(1252, "m16"), S(1254, "m21"), S(1257, "m20"), S(1260, "m5"), S(1263, "m3"),
    S(1265, "m1"), S(1269, "", LoopTo("placeorder")),
    S(1270, "e2 m0 fh1 bh5"), S(1271, "e3"), S(1273, "e2"), S(1274, "e0"), S(1294, "", Stop()),
    S(1295, "e0 m0 fh14 bh5 fs1 bs1"), S(1364, "", LoopTo("loopplaceorder")),
};
// clang-format on

constexpr bool ascending() {
  // Compares each row with the one before it. The test is <=, so a repeated frame fails as well as
  // a backward step, which leaves at most one row for a frame.
  for (std::size_t i = 1; i < std::size(kScripts); ++i)
    if (kScripts[i].frame <= kScripts[i - 1].frame) return false;
  return true;
}
// A row added to or taken from the table needs this number changed with it.
static_assert(std::size(kScripts) == 204, "the rig has 204 frame scripts");
static_assert(ascending(), "frame scripts are registered in ascending frame order");

// Applies one row to the rig. Frames 174, 175, 178 and 179 set the eyes to 2, 3, 2 and 0, and on
// frames 176 and 177 they stay at 3 because no row touches them.
void runRigScript(workerModel& rig, const Script& s) {
  for (int i = 0; i < s.count; ++i) {
    const auto& set = s.sets[static_cast<std::size_t>(i)];
    // The variable is written by its name as a property of the rig, so the strings in kVarNames
    // must match what the figure reads, and their order must match the Var enum.
    rig.prop(workerModel::varName(set.var)) = rt::Value(static_cast<double>(set.value));
  }
  // The action comes last, so the row's values are in place before the playhead stops or goes to a
  // label.
  rt::frames::runAction(rig, s.action);
}

}  // namespace

// The table counts frames from 1 and addFrameScript from 0, so the row for frame 80 is added at
// 79. The lambda keeps a reference to the row, which stays valid because kScripts lives for the
// whole run; looping over copies would leave it dangling.
workerModel::workerModel(const rt::MakeKey& key) : rt::MovieClip(key) {
  for (const Script& s : kScripts) addFrameScript(s.frame - 1, [this, &s] { runRigScript(*this, s); });
}

// A view of the static table itself, so nothing is copied and the span stays valid for the whole
// run.
std::span<const workerModel::Script> workerModel::scripts() { return kScripts; }

// Gives the labels in the order they first appear, each once. The search compares text, so
// "stand", the target of frames 80, 566, 628 and 1015, yields a single entry.
std::vector<std::string_view> workerModel::loopLabels() {
  std::vector<std::string_view> labels;
  for (const Script& s : kScripts)
    if (s.action.label && std::find(labels.begin(), labels.end(), s.action.label) == labels.end())
      labels.emplace_back(s.action.label);
  return labels;
}

// Built on the first call and shared by later ones, so the returned reference stays valid.
const std::vector<std::string_view>& workerModel::stillParts() {
  static const std::vector<std::string_view> parts = {
      "worker_hand",          "worker_hand_skin",     "worker_foot_skin",     "worker_neck_skin",
      "worker_body_male_skin", "worker_body_female_skin", "worker_eyes_L_base", "worker_eyes_R_base",
      "worker_hair_fg_tint",  "worker_hair_bg_tint",  "worker_bangs_fg_tint", "worker_bangs_bg_tint",
      "worker_hair_notint"};
  return parts;
}

void registerWorkerTimelineClasses(assets::SymbolClassRegistry& registry) {
  // The labels are copied into owned strings here, because loopLabels() gives only views.
  std::vector<std::string> labels;
  for (auto l : workerModel::loopLabels()) labels.emplace_back(l);
  registry.add<workerModel>("workerModel", std::move(labels));
  // Must be static: the factories below use it without capturing it, and they can run long after
  // this function has returned.
  static constexpr rt::frames::ScriptRow kStopOnFrameOne[] = {{1, {}, Stop()}};
  for (auto part : workerModel::stillParts())
    registry.add(std::string(part), [] { return rt::make<rt::ScriptedClip>(kStopOnFrameOne); });
}

/*
 * Turns the text of a keyframe table into frame scripts and hangs them on the counter customer's
 * clip. parseKeyframes takes one line per segment, a Reader consumes it from the left, and
 * readKeyframe yields one ScriptRow at a time, checked against its segment before the next is
 * read. The finished table is a static made on first use, and the constructor's callbacks,
 * loopLabels and labelsPlayed all read it. Registering the rig asks for labelsPlayed and so parses
 * the table, which means a fault in the notation throws there at the latest.
 */
#include "timelines/customerMC.hpp"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "assets/SymbolClassRegistry.hpp"

namespace {

using rt::frames::Action;
using rt::frames::PartFrame;
using rt::frames::ScriptRow;

// One code of the notation and the holder it poses: "FS3" sends the clip in front_shoe to frame 3.
struct PartCode {
  std::string_view code;
  const char* holder;
};
// Two-letter codes first, so "FS" is not read as "F" followed by junk.
constexpr PartCode kPartCodes[] = {{"FS", "front_shoe"}, {"BS", "back_shoe"}, {"M", "mouth"},
                                   {"E", "eyes"},        {"F", "fronthand"},  {"B", "backhand"}};

// A cursor over one line of the table; every fault throws with the line's opening words.
class Reader {
 public:
  explicit Reader(std::string_view line) : line_(line), rest_(line) {}

  [[noreturn]] void fail(const std::string& what) const {
    throw std::invalid_argument("keyframe table: " + what + " in \"" + std::string(line_.substr(0, 40)) + "...\"");
  }
  // Moves on only when the whole word matches. A failed take leaves the cursor where it was, so
  // callers can try one alternative after another.
  bool take(std::string_view word) {
    if (!rest_.starts_with(word)) return false;
    rest_.remove_prefix(word.size());
    return true;
  }
  void expect(std::string_view word) {
    if (!take(word)) fail("expected \"" + std::string(word) + "\"");
  }
  // The cast matters: bytes of the dash in "Frames 1–40" can be negative as plain char, and
  // isdigit is undefined for those.
  bool atDigit() const { return !rest_.empty() && std::isdigit(static_cast<unsigned char>(rest_.front())); }
  int number() {
    if (!atDigit()) fail("expected a number");
    long value = 0;
    while (atDigit()) {
      value = value * 10 + (rest_.front() - '0');
      // Checked after every digit, so value never gets past 1,000,009 before the throw and cannot
      // overflow; 100000 itself still passes.
      if (value > 100000) fail("number too large");
      rest_.remove_prefix(1);
    }
    return static_cast<int>(value);
  }
  std::string quoted() {
    expect("\"");
    auto end = rest_.find('"');
    // An empty label is refused along with a missing closing quote.
    if (end == std::string_view::npos || end == 0) fail("expected a label in quotes");
    std::string label(rest_.substr(0, end));
    rest_.remove_prefix(end + 1);
    return label;
  }
  bool done() const { return rest_.empty(); }
  bool startsWithAction() const { return rest_.starts_with("stop") || rest_.starts_with("loop "); }

 private:
  // Both are views, so the text must outlive the reader. line_ stays whole for the error message
  // while rest_ shrinks.
  std::string_view line_;
  std::string_view rest_;
};

// Stores each label once and returns a pointer to its characters. Appending to a deque leaves its
// elements in place, so pointers handed out earlier stay good; a vector could move short strings
// as it grew. The pointers hold only while this deque's elements live, so a copied Table would
// still point into the labels of its source.
const char* intern(std::deque<std::string>& labels, const std::string& label) {
  auto it = std::find(labels.begin(), labels.end(), label);
  if (it == labels.end()) it = labels.insert(labels.end(), label);
  return it->c_str();
}

// "loop "label"" or "stop", after the keyframe's sets (or in their place).
Action readAction(Reader& r, std::deque<std::string>& labels) {
  if (r.take("stop")) return rt::frames::Stop();
  r.expect("loop ");
  return rt::frames::LoopTo(intern(labels, r.quoted()));
}

// Reads "10 M12 E1", "40 loop "walk"" or sets followed by ", " and an action. It stops before the
// closing "." or "; ", which the caller checks.
ScriptRow readKeyframe(Reader& r, std::deque<std::string>& labels) {
  ScriptRow row;
  row.frame = r.number();
  r.expect(" ");
  if (r.startsWithAction()) {
    row.action = readAction(r, labels);
    return row;
  }
  int count = 0;
  for (;;) {
    const PartCode* part = nullptr;
    for (const auto& p : kPartCodes)
      if (r.take(p.code)) {
        part = &p;
        break;
      }
    if (!part) r.fail("unknown part at frame " + std::to_string(row.frame));
    // Both names come from kPartCodes, so a match means the same code was written twice in this
    // keyframe.
    for (int i = 0; i < count; ++i)
      if (row.sets[i].holder == part->holder) r.fail("a part set twice at frame " + std::to_string(row.frame));
    // Must come before the write below, as it keeps count inside the row's fixed room for sets.
    if (count == rt::frames::kMaxPartFrames) r.fail("more than six sets at frame " + std::to_string(row.frame));
    const int pose = r.number();
    if (pose < 1) r.fail("pose 0 at frame " + std::to_string(row.frame));
    row.sets[count++] = PartFrame{part->holder, pose};
    if (r.take(", ")) {
      row.action = readAction(r, labels);
      return row;
    }
    // A space promises another set; anything else ends the keyframe and is left unread.
    if (!r.take(" ")) return row;
  }
}

}  // namespace

customerMC::Table customerMC::parseKeyframes(std::string_view text) {
  Table table;
  // Segments must cover the timeline without gap or overlap, starting at frame 1: after "Frames
  // 1–40" the next has to begin at 41.
  int previousEnd = 0;
  while (!text.empty()) {
    const auto eol = text.find('\n');
    const std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    // Blank lines are skipped, so a raw string may open with a line break.
    if (line.empty()) continue;

    Reader r(line);
    r.take("- ");
    Segment seg;
    if (r.take("Frames ")) {
      seg.first = r.number();
      r.expect("–");
      seg.last = r.number();
    } else {
      r.expect("Frame ");
      seg.first = seg.last = r.number();
    }
    r.expect(", ");
    if (r.take("stops"))
      seg.end = rt::frames::Stop();
    else if (r.take("loops to "))
      seg.end = rt::frames::LoopTo(intern(table.labels, r.quoted()));
    else
      r.fail("a segment ends in \"stops\" or \"loops to\"");
    r.expect(": ");
    if (seg.first != previousEnd + 1 || seg.last < seg.first) r.fail("segment does not follow the one before");

    for (;;) {
      ScriptRow row = readKeyframe(r, table.labels);
      if (row.frame < seg.first || row.frame > seg.last)
        r.fail("frame " + std::to_string(row.frame) + " outside its segment");
      // Compares with the last script of the whole table, so frames rise strictly and no frame
      // gets two scripts.
      if (!table.scripts.empty() && row.frame <= table.scripts.back().frame)
        r.fail("frame " + std::to_string(row.frame) + " out of order");
      table.scripts.push_back(row);
      ++seg.scripts;
      if (r.take(".")) break;
      r.expect("; ");
      // Reached only when another keyframe follows, so a stop or loop can stand only in a
      // segment's last script.
      if (row.action.kind != Action::Kind::None) r.fail("a stop or loop before the end of its segment");
    }
    if (!r.done()) r.fail("text after the segment's end");
    // The loop above stores at least one row before it ends, so back() is this segment's own last
    // script. For "Frames 1–40, loops to "walk"" it must be on frame 40 and loop to "walk".
    const ScriptRow& last = table.scripts.back();
    const bool endsRight = last.frame == seg.last && last.action.kind == seg.end.kind &&
                           (seg.end.kind == Action::Kind::Stop || std::string_view(last.action.label) == seg.end.label);
    if (!endsRight) r.fail("the segment's last script does not end it as its heading says");
    table.segments.push_back(seg);
    previousEnd = seg.last;
  }
  return table;
}

const customerMC::Table& customerMC::table() {
  static const Table parsed = parseKeyframes(keyframeTable());
  return parsed;
}

// Table frames count from 1 and addFrameScript from 0, hence the minus one. Each callback keeps a
// pointer to its row, which is sound because the static table is never changed or destroyed while
// clips run.
customerMC::customerMC(const rt::MakeKey& key) : rt::MovieClip(key) {
  for (const ScriptRow& row : table().scripts)
    addFrameScript(row.frame - 1, [this, r = &row] { rt::frames::run(*this, *r); });
}

// Repeats a label if several segments loop to it; labelsPlayed drops the repeats.
std::vector<std::string> customerMC::loopLabels() {
  std::vector<std::string> labels;
  for (const Segment& s : table().segments)
    if (s.end.kind == Action::Kind::LoopTo) labels.emplace_back(s.end.label);
  return labels;
}

// Builds 80 names from the lists and patterns below, such as "lookhappy3" or "dance2_4", then adds
// the loop labels.
const std::vector<std::string>& customerMC::labelsPlayed() {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> out = {"walk",     "stand",           "takeorder",        "looksundae",
                                    "portrait", "overjoyedposter", "outsideoverjoyed", "decent3",
                                    "happy2",   "happy4",          "pissed3"};
    // The graded reactions at the counter.
    const std::pair<const char*, int> moods[] = {{"overjoyed", 5}, {"happy", 5}, {"decent", 2},
                                                 {"worried", 1},   {"upset", 1}, {"pissed", 3}};
    for (const auto& [mood, count] : moods)
      for (int n = 1; n <= count; ++n) out.push_back("look" + std::string(mood) + std::to_string(n));
    // The lobby idles.
    for (const char* idle : {"playgame", "chewgum", "readpaper", "drinkcoffee"})
      for (int n = 1; n <= 4; ++n) out.push_back(idle + std::to_string(n));
    for (int m = 1; m <= 3; ++m)
      for (int n = 1; n <= 4; ++n) out.push_back("dance" + std::to_string(m) + "_" + std::to_string(n));
    for (const char* idle : {"stand1", "stand2", "stand3", "standphone1", "standphone2", "standds1"})
      for (int n = 1; n <= 4; ++n) out.push_back(idle + std::string("_") + std::to_string(n));
    // Searches the growing list, so a loop label already played, or looped to twice, enters once.
    for (const std::string& loop : loopLabels())
      if (std::find(out.begin(), out.end(), loop) == out.end()) out.push_back(loop);
    return out;
  }();
  return labels;
}

void registerCustomerRigTimelineClasses(assets::SymbolClassRegistry& registry) {
  registry.add<customerMC>(customerMC::SYMBOL, customerMC::labelsPlayed());
  // The rig's own props hold the variant the caller picks; until then, the first.
  static constexpr ScriptRow kStopOnFrameOne[] = {{1, {}, rt::frames::Stop()}};
  for (const char* prop : customerMC::kPropSymbols)
    registry.add(prop, [] { return rt::make<rt::ScriptedClip>(kStopOnFrameOne); });
}

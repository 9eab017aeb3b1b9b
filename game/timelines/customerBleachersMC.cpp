/*
 * Drives the bleacher rig from keyframes written as text. customerMC::parseKeyframes turns the
 * text into scripts and segments; the constructor attaches the scripts to their frames, and
 * loopLabels() reads the segments to give registration the labels that the loops jump to. Both go
 * through table(), so the text is parsed once, on first use.
 */
#include "timelines/customerBleachersMC.hpp"

#include "assets/SymbolClassRegistry.hpp"

// F front hand, M mouth, E eyes, FS front shoe, BS back shoe, B back hand, with
// the pose frame; the sets run in the order written.
std::string_view customerBleachersMC::keyframeTable() {
  static constexpr std::string_view kTable = R"KEYFRAMES(
- Frame 1, stops: 1 FS3 BS3, stop.
- Frames 2–32, loops to "cheer1": 2 F1 M1 E1 FS3 BS3 B2; 16 F6 M11 E1 FS3 BS3 B2; 25 F6 M11 E1 FS3 BS3 B2; 32 loop "cheer1".
- Frames 33–55, loops to "cheer3": 33 F3 M13 E1 FS3 BS3 B2; 39 M14; 43 M20; 44 M5; 47 M2; 52 F3 M13 E1 FS3 BS3 B2; 55 loop "cheer3".
- Frames 56–71, loops to "cheer5": 56 F1 M5 E1 FS3 BS3 B2; 65 F1 M5 E1 FS3 BS3 B2; 71 loop "cheer5".
- Frames 72–140, loops to "cheer7loop": 72 F1 M2 E1 FS3 BS3 B10; 85 M14; 88 M18 E2; 89 M20 E8; 99 M8; 100 F1 M9 E8 FS3 BS3 B10; 104 M2 E2; 105 M1 E1; 114 F1 M1 E1 FS3 BS3 B10; 140 loop "cheer7loop".
- Frames 141–155, loops to "cheer9": 141 F1 M11 E1 FS3 BS3 B11; 150 F1 M11 E1 FS3 BS3 B11; 155 loop "cheer9".
- Frames 156–168, loops to "cheer11": 156 F2 M15 E1 FS3 BS3 B11; 159 F1; 161 B9; 165 F1 M15 E1 FS3 BS3 B9; 166 B11; 167 F2; 168 loop "cheer11".
- Frames 169–184, loops to "cheer13": 169 F2 M16 E1 FS3 BS3 B11; 172 F1; 174 F6 M16 E1 FS3 BS3 B10; 180 F1 B9; 182 B11; 183 F2; 184 loop "cheer13".
- Frames 185–223, loops to "cheer15": 185 F1 M5 E1 FS3 BS3 B11; 190 F1 M5 E1 FS3 BS3 B11; 196 F1 M5 E1 FS3 BS3 B11; 207 F1 M5 E1 FS3 BS3 B11; 223 loop "cheer15".
- Frames 224–236, loops to "cheer19": 224 F1 M11 E1 FS3 BS3 B11; 229 F1 M11 E1 FS3 BS3 B11; 236 loop "cheer19".
- Frames 237–270, loops to "readpaper": 237 F1 M1 E1 FS3 BS1 B1; 270 loop "readpaper".
)KEYFRAMES";
  return kTable;
}

const customerMC::Table& customerBleachersMC::table() {
  // Kept until the program ends, because the frame scripts of each rig hold pointers into this
  // table.
  static const customerMC::Table parsed = customerMC::parseKeyframes(keyframeTable());
  return parsed;
}

customerBleachersMC::customerBleachersMC(const rt::MakeKey& key) : rt::MovieClip(key) {
  // Since row is a reference, &row is the address of the table's own element and stays good after
  // the loop. The table counts frames from 1 and addFrameScript from 0, so the loop on frame 32
  // goes in at 31.
  for (const rt::frames::ScriptRow& row : table().scripts)
    addFrameScript(row.frame - 1, [this, r = &row] { rt::frames::run(*this, *r); });
}

std::vector<std::string> customerBleachersMC::loopLabels() {
  std::vector<std::string> labels;
  // Only a segment that ends in a loop gives a label; a stop, as on frame 1, gives none.
  for (const customerMC::Segment& s : table().segments)
    if (s.end.kind == rt::frames::Action::Kind::LoopTo) labels.emplace_back(s.end.label);
  return labels;
}

void registerBleacherRigTimelineClasses(assets::SymbolClassRegistry& registry) {
  registry.add<customerBleachersMC>(customerBleachersMC::SYMBOL, customerBleachersMC::loopLabels());
}

#include "timelines/customerParadeMC.hpp"

#include <algorithm>

#include "assets/SymbolClassRegistry.hpp"

namespace {

// The whole table with frame 1's empty script in front: the notation has no form
// for a script that does nothing, yet the frame carries one.
struct ParadeTable {
  customerMC::Table parsed;
  std::vector<rt::frames::ScriptRow> rows;
};

const ParadeTable& paradeTable() {
  static const ParadeTable table = [] {
    ParadeTable t{customerMC::parseKeyframes(customerParadeMC::keyframeTable()), {}};
    t.rows.push_back({1, {}, rt::frames::Empty()});
    t.rows.insert(t.rows.end(), t.parsed.scripts.begin(), t.parsed.scripts.end());
    return t;
  }();
  return table;
}

}  // namespace

// M mouth, E eyes, FS front shoe, BS back shoe, F front hand, B back hand, with
// the pose frame; the sets run in the order written.
std::string_view customerParadeMC::keyframeTable() {
  static constexpr std::string_view kTable = R"KEYFRAMES(
- Frames 1–40, loops to "walk": 10 M12 E1 FS1 BS1 F1 B1; 15 BS2; 20 M12 E1 FS1 BS3 F1 B1; 22 BS2; 23 BS1; 30 M12 E1 FS2 BS1 F1 B1; 35 FS3; 37 FS2; 38 FS1; 40 loop "walk".
- Frames 41–71, loops to "walkwave": 41 M12 E1 FS1 BS1 F1 B1; 46 BS2; 51 M12 E1 FS1 BS3 F1 B1; 53 BS2; 54 BS1; 61 M12 E1 FS2 BS1 F1 B1; 66 FS3; 68 FS2; 69 FS1; 71 loop "walkwave".
- Frames 72–102, loops to "walkwave2": 72 M1 E1 FS1 BS1 F1 B1; 77 BS2; 82 BS3; 84 BS2; 85 M1 E1 FS1 BS1 F1 B1; 92 FS2; 97 M1 E1 FS3 BS1 F1 B1; 99 FS2; 100 FS1; 102 loop "walkwave2".
- Frames 103–133, loops to "walkbanner": 103 M16 E1 FS1 BS1 F6 B5; 108 BS2; 113 BS3; 115 BS2; 116 BS1; 123 FS2; 128 FS3; 130 FS2; 131 FS1; 133 loop "walkbanner".
- Frames 134–194, loops to "walkbaton": 134 M12 E1 FS1 BS1 F1 B1; 139 BS2; 144 BS3; 146 BS2; 147 BS1; 154 FS2; 159 FS3; 161 FS2; 162 FS1; 164 M12 E1 FS1 BS1 F1 B1; 169 BS2; 174 BS3; 176 BS2; 177 BS1; 184 FS2; 189 FS3; 191 FS2; 192 FS1; 194 loop "walkbaton".
- Frames 195–235, loops to "stand": 195 M16 E1 FS1 BS1 F1 B1; 235 loop "stand".
- Frames 236–266, loops to "standwave0": 236 M12 E1 FS1 BS1 F1 B1; 251 M12 E1 FS1 BS1 F1 B1; 266 loop "standwave0".
)KEYFRAMES";
  return kTable;
}

std::span<const rt::frames::ScriptRow> customerParadeMC::scripts() { return paradeTable().rows; }

const std::vector<customerMC::Segment>& customerParadeMC::segments() { return paradeTable().parsed.segments; }

customerParadeMC::customerParadeMC(const rt::MakeKey& key) : rt::MovieClip(key) {
  for (const rt::frames::ScriptRow& row : scripts())
    addFrameScript(row.frame - 1, [this, r = &row] { rt::frames::run(*this, *r); });
}

const std::vector<std::string>& customerParadeMC::labelsPlayed() {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> out;
    for (const customerMC::Segment& s : segments())
      if (s.end.kind == rt::frames::Action::Kind::LoopTo) out.emplace_back(s.end.label);
    // The entry points a walker is started on by draw, and the later wavers on a float.
    for (const char* walk : {"walk", "walkwave", "walkwave2"})
      for (const char* n : {"_2", "_3"}) out.push_back(std::string(walk) + n);
    out.emplace_back("standwave1");
    return out;
  }();
  return labels;
}

void registerParadeRigTimelineClasses(assets::SymbolClassRegistry& registry) {
  registry.add<customerParadeMC>(customerParadeMC::SYMBOL, customerParadeMC::labelsPlayed());
}

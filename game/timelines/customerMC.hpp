#pragma once
// The counter customer rig: the figure of every customer in the lobby, the lines
// and at the counter, and of the portraits. Its only behaviour is its frame
// scripts. On their frames they send the part clips inside six holders (mouth,
// eyes, both hands, both shoes) to pose frames, all in one guard per script, and
// then stop the rig or loop it back to a label. The scripts are the keyframe
// table read at start-up. Art, frames, labels and holders come from the library
// ("customerMC" in assets/data/customers.json).
#include <array>
#include <deque>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rt/display/FrameScripts.hpp"
#include "rt/display/MovieClip.hpp"

namespace assets {
class SymbolClassRegistry;
}

class customerMC : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "customerMC";

  // The part holders: named children of the rig's own timeline, in the order the class declares them.
  static constexpr std::array<const char*, 21> kHolders = {
      "back_forearm", "back_hair",     "back_shoe", "back_upperarm", "backhand",   "body",
      "book",         "chickenholder", "eyes",      "front_forearm", "front_shoe", "front_upperarm",
      "fronthand",    "hair",          "handextra", "handheld",      "head",       "mouth",
      "mug",          "neck",          "phone"};
  // The holders whose part clip the scripts pose, in the order a script sets them.
  static constexpr std::array<const char*, 6> kSwitchedParts = {"mouth",      "eyes",      "fronthand",
                                                                "front_shoe", "back_shoe", "backhand"};

  // The art of the prop holders `book`, `mug`, `handheld` and `phone`.
  static constexpr std::array<const char*, 4> kPropSymbols = {"customerMC_book", "customerMC_mug",
                                                              "customerMC_handheld", "customerMC_phone"};

  // A run of the timeline that ends in a stop or in a loop back to a label.
  struct Segment {
    int first = 0, last = 0;
    rt::frames::Action end;  // Stop or LoopTo
    int scripts = 0;         // scripted frames in it
  };
  // The parsed keyframe table: one script per scripted frame, ascending. The loop
  // labels live in `labels`, which the actions point into.
  struct Table {
    std::vector<rt::frames::ScriptRow> scripts;
    std::vector<Segment> segments;
    std::deque<std::string> labels;
  };

  explicit customerMC(const rt::MakeKey& key);

  // The keyframe table's text, one line per segment.
  static std::string_view keyframeTable();
  // Reads the table's notation; std::invalid_argument names the first fault
  // (a malformed line, frames out of order or outside their segment, a segment
  // whose last script does not end it).
  static Table parseKeyframes(std::string_view text);
  // The rig's table, parsed once.
  static const Table& table();
  static std::span<const rt::frames::ScriptRow> scripts() { return table().scripts; }

  // Every label the game plays, stops at or loops to on the rig.
  static const std::vector<std::string>& labelsPlayed();
  // The labels the rig's own scripts loop back to, in timeline order.
  static std::vector<std::string> loopLabels();
};

// Registers the rig's class with every label it needs of the library.
void registerCustomerRigTimelineClasses(assets::SymbolClassRegistry& registry);

#pragma once
// The worker rig's timeline class. Its frame scripts never touch a clip: they set
// six frame variables on the rig itself (the eye, mouth, hand and shoe frames the
// figure copies onto its parts once a frame), then at most loop to a label or stop.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "rt/display/FrameScripts.hpp"
#include "rt/display/MovieClip.hpp"

namespace assets {
class SymbolClassRegistry;
}

class workerModel : public rt::MovieClip {
 public:
  enum class Var { eyeFrame, mouthFrame, frontHandFrame, backHandFrame, frontShoeFrame, backShoeFrame };
  static constexpr std::array<const char*, 6> kVarNames = {"eyeFrame",       "mouthFrame",     "frontHandFrame",
                                                           "backHandFrame",  "frontShoeFrame", "backShoeFrame"};

  struct Set {
    Var var = Var::eyeFrame;
    int value = 0;
  };
  // One frame script: `count` sets in order, then the trailing action (none, a stop, or a loop).
  struct Script {
    int frame = 0;
    std::array<Set, 6> sets{};
    int count = 0;
    rt::frames::Action action{};
  };

  explicit workerModel(const rt::MakeKey& key);

  // All 204 scripts, ascending by frame.
  static std::span<const Script> scripts();
  // Every label the scripts loop to.
  static std::vector<std::string_view> loopLabels();
  static const char* varName(Var v) { return kVarNames[static_cast<std::size_t>(v)]; }
  // The rig's parts with several frames that no code stops when they are created:
  // they hold frame 1 until the figure sends them to a pose.
  static const std::vector<std::string_view>& stillParts();
};

// Registers the worker rig's class, with the labels its scripts loop to, and its still parts.
void registerWorkerTimelineClasses(assets::SymbolClassRegistry& registry);

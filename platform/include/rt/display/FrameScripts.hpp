#pragma once
// Frame scripts written as data. A script is an optional block of part-frame sets
// followed by at most one trailing action:
//
//   {40, {{"mouth", 3}, {"eyes", 2}}, frames::LoopTo("walk")}
//
// A part-frame set (holder P, frame N) takes the rig's child P, its child 0, that
// as a MovieClip, and stops it on frame N. All sets of a script share one guard:
// the first set that fails at any step (no such holder, an empty holder, child 0
// not a movie clip, the jump itself) silently ends the sets, the ones before it
// stay applied. The trailing action runs outside the guard, always.
#include <span>

#include "rt/display/MovieClip.hpp"

namespace rt {
namespace frames {

struct PartFrame {
  const char* holder = nullptr;  // null ends the list
  int frame = 0;
};

// A named property set by ChildProps: a number, or a text when text is not null.
struct ChildProp {
  const char* name;
  double number = 0;
  const char* text = nullptr;
};

struct Action {
  enum class Kind { None, Stop, Play, JumpStop, LoopTo, JumpPlay, ChildPlays, ChildProps, RandomJumpStop };
  Kind kind = Kind::None;
  int frame = 0;
  const char* label = nullptr;
  const char* child = nullptr;
  std::span<const ChildProp> props{};
};

constexpr Action Empty() { return {}; }
constexpr Action Stop() { return {Action::Kind::Stop}; }
constexpr Action Play() { return {Action::Kind::Play}; }
// Jump to a frame or a label and stop there.
constexpr Action JumpStop(int frame) { return {Action::Kind::JumpStop, frame}; }
constexpr Action JumpStop(const char* label) { return {Action::Kind::JumpStop, 0, label}; }
// Jump to a label and play on.
constexpr Action LoopTo(const char* label) { return {Action::Kind::LoopTo, 0, label}; }
// Jump to a frame and play on.
constexpr Action JumpPlay(int frame) { return {Action::Kind::JumpPlay, frame}; }
// A named child loops to a label.
constexpr Action ChildPlays(const char* child, const char* label) {
  return {Action::Kind::ChildPlays, 0, label, child};
}
// Sets properties on a named child, in order; its class need not declare them.
constexpr Action ChildProps(const char* child, std::span<const ChildProp> props) {
  return {Action::Kind::ChildProps, 0, nullptr, child, props};
}
// Jumps to frame ceil(r * 4) + 1 and stops, r from the runtime's random source:
// frames 2 to 5, frame 1 only when r is exactly 0.
constexpr Action RandomJumpStop() { return {Action::Kind::RandomJumpStop}; }

constexpr int kMaxPartFrames = 6;

struct ScriptRow {
  int frame = 0;  // from 1
  PartFrame sets[kMaxPartFrames] = {};
  Action action = {};
};

// The guarded block: applies the sets in order until one fails. Returns how many were applied.
int applyPartFrames(MovieClip& rig, std::span<const PartFrame> sets);
// One script: the guarded sets, then the trailing action (whose errors propagate).
void run(MovieClip& clip, const ScriptRow& row);
void runAction(MovieClip& clip, const Action& action);
// The frame for RandomJumpStop at a random number r in [0, 1).
int randomJumpFrame(double r);

}  // namespace frames

// A symbol class whose scripts are a table. The rows must outlive the clip (they
// are static tables) and are registered in the order given, empty scripts included.
class ScriptedClip : public MovieClip {
 public:
  ScriptedClip(const MakeKey& key, std::span<const frames::ScriptRow> rows);
};

}  // namespace rt

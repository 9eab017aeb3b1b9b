/*
 * Turns tables of frame scripts into the behaviour of movie clips. ScriptedClip registers a
 * closure for each row when it is built; when that frame's script runs, the row's part frames are
 * set first and its action is performed on the clip second. The order matters because the action
 * may jump the clip, which runs the target frame's script at once.
 */
#include "rt/display/FrameScripts.hpp"

#include <cmath>

#include "rt/core/Context.hpp"

namespace rt {
namespace frames {

int applyPartFrames(MovieClip& rig, std::span<const PartFrame> sets) {
  int applied = 0;
  try {
    for (const auto& s : sets) {
      if (!s.holder) break;
      rig.slot<MovieClip>(s.holder)->getChildAt(0).as<MovieClip>()->gotoAndStop(s.frame);
      ++applied;
    }
  } catch (...) {
    // A missing part ends the sets silently; the figure keeps animating.
  }
  return applied;
}

// A draw of exactly 0 gives frame 1; 0.1 gives ceil(0.4) + 1 = 2 and 0.9 gives ceil(3.6) + 1 = 5.
int randomJumpFrame(double r) { return static_cast<int>(std::ceil(r * 4)) + 1; }

void runAction(MovieClip& clip, const Action& a) {
  switch (a.kind) {
    case Action::Kind::None:
      break;
    case Action::Kind::Stop:
      clip.stop();
      break;
    case Action::Kind::Play:
      clip.play();
      break;
    case Action::Kind::JumpStop:
      if (a.label) clip.gotoAndStop(a.label);
      else clip.gotoAndStop(a.frame);
      break;
    case Action::Kind::LoopTo:
      clip.gotoAndPlay(a.label);
      break;
    case Action::Kind::JumpPlay:
      clip.gotoAndPlay(a.frame);
      break;
    case Action::Kind::ChildPlays:
      clip.slot<MovieClip>(a.child)->gotoAndPlay(a.label);
      break;
    case Action::Kind::ChildProps: {
      Ref<DisplayObject> child = clip.slot<DisplayObject>(a.child);
      for (const auto& p : a.props) child->prop(p.name) = p.text ? Value(p.text) : Value(p.number);
      break;
    }
    case Action::Kind::RandomJumpStop:
      clip.gotoAndStop(randomJumpFrame(mathRandom()));
      break;
  }
}

void run(MovieClip& clip, const ScriptRow& row) {
  applyPartFrames(clip, row.sets);
  runAction(clip, row.action);
}

}  // namespace frames

ScriptedClip::ScriptedClip(const MakeKey& key, std::span<const frames::ScriptRow> rows) : MovieClip(key) {
  for (const auto& row : rows) {
    // The closure keeps a pointer into rows, so the table must outlive the clip. Frames count from
    // 1 in the table, from 0 in addFrameScript.
    const frames::ScriptRow* r = &row;
    addFrameScript(row.frame - 1, [this, r] { frames::run(*this, *r); });
  }
}

}  // namespace rt

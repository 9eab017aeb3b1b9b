#pragma once
// A sprite with a timeline. The rules, in one place:
//
// - Frames count from 1; addFrameScript index i is frame i + 1.
// - Entering a frame by gotoAndPlay/gotoAndStop/nextFrame/prevFrame runs its script
//   at once, inside the call. Frames skipped by a jump run nothing, and a goto to
//   the frame the playhead is on runs nothing. Scripts may jump again, up to a
//   depth of 64 (then Error).
// - Playing moves one frame per stage frame (the frame loop's advance); the script
//   of a frame entered that way runs in the frame loop's script phase. Playing
//   past the last frame wraps to 1 and runs frame 1's script.
// - Frame numbers clamp: below 1 to 1 (gotoAndStop(0) is frame 1), above the
//   count to the last frame. An unknown label raises ArgumentError.
// - nextFrame on the last frame (and prevFrame on frame 1) only stops.
// - A new clip stands on frame 1 with its frame-1 script pending: it runs in the
//   next script phase unless a goto moved the playhead first, and the clip does
//   not advance before. So a stop on frame 1 holds a symbol still when placed.
// - Timeline children live in their frame span: leaving it removes them, entering
//   it creates them; within it they keep their instance and state. Moving inside a
//   span never re-creates a child that code removed; it comes back only when the
//   playhead enters its span anew (from outside it). Code-added children are never
//   touched.
// - Every live clip advances, on the display list or not.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "rt/core/SlotList.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Timeline.hpp"

namespace rt {

// A frame by number (from 1) or by label.
class FrameRef {
 public:
  FrameRef(int frame) : v_(frame) {}
  FrameRef(double frame);  // truncated like int(frame); NaN is frame 0
  FrameRef(const char* label) : v_(std::string(label)) {}
  FrameRef(std::string label) : v_(std::move(label)) {}
  FrameRef(std::string_view label) : v_(std::string(label)) {}
  bool isLabel() const { return std::holds_alternative<std::string>(v_); }
  int number() const { return std::get<int>(v_); }
  const std::string& label() const { return std::get<std::string>(v_); }

 private:
  std::variant<int, std::string> v_;
};

using FrameScript = std::function<void()>;

class MovieClip : public Sprite {
 public:
  explicit MovieClip(const MakeKey& key);
  ~MovieClip() override;

  int currentFrame() const { return currentFrame_; }
  int totalFrames() const { return timeline_ ? std::max(1, timeline_->totalFrames) : 1; }
  bool isPlaying() const { return playing_; }
  const std::vector<FrameLabel>& currentLabels() const;
  // The last label at or before the playhead.
  std::optional<std::string> currentLabel() const;
  // The label exactly on the playhead.
  std::optional<std::string> currentFrameLabel() const;
  bool enabled = true;

  void play() {
    playing_ = true;
    noteMayAdvance();
  }
  void stop() {
    playing_ = false;
    noteMayAdvance();
  }
  void nextFrame();
  void prevFrame();
  void gotoAndPlay(const FrameRef& frame);
  void gotoAndStop(const FrameRef& frame);

  // A null script removes the frame's script.
  void addFrameScript(int zeroBasedIndex, FrameScript script);
  template <class... Rest>
  void addFrameScripts(int zeroBasedIndex, FrameScript script, Rest&&... rest) {
    addFrameScript(zeroBasedIndex, std::move(script));
    if constexpr (sizeof...(rest) > 0) addFrameScripts(std::forward<Rest>(rest)...);
  }
  bool hasFrameScript(int frame) const { return findScript(frame) != nullptr; }

  // The timeline child of that name, looked up anew each time: empty when absent,
  // TypeError when it is not a T.
  template <class T = MovieClip>
  Ref<T> slot(std::string_view child) const {
    return getChildByName(child).template as<T>();
  }

  // Attaches the library's timeline; the children of the current frame are created at once.
  void attachTimeline(std::shared_ptr<const TimelineDef> def);
  const TimelineDef* timeline() const { return timeline_.get(); }

  // The frame loop's two timeline phases (see Runtime::tick).
  // Advance: every live playing clip, in creation order, moves one frame.
  static void advanceAll();
  // Scripts: the pending frame scripts of every live clip, parents before children.
  static void runPendingScripts();
  static std::size_t liveCount();
  // Every live clip in creation order, for checks that look at what still plays.
  template <class F>
  static void forEachLive(F&& f) {
    liveClips().forEachLive([&](MovieClip* c) { f(*c); });
  }

 private:
  static SlotList<MovieClip>& liveClips();
  void gotoFrame(const FrameRef& frame, bool play);
  int resolve(const FrameRef& frame) const;
  void enterFrame(int frame);  // moves the playhead and updates the timeline children
  void runScript();            // the script of the current frame, now
  void runPendingWithAncestors();
  void updateChildren();
  const FrameScript* findScript(int frame) const;
  // Flags in the clips list, so that the frame loop's passes skip the clips
  // they have nothing to do for: one that plays more than one frame, and one
  // that is newborn or has a frame script waiting.
  static constexpr unsigned char kMayAdvance = 1, kScriptPass = 2;
  void noteMayAdvance() { live_.setFlag(kMayAdvance, playing_ && totalFrames() > 1); }

  int currentFrame_ = 1;
  bool playing_ = true;
  bool newborn_ = true;        // not advanced until its first script phase or a goto
  bool scriptPending_ = true;  // the current frame's script waits for the script phase
  unsigned frameGeneration_ = 0;
  SlotList<MovieClip>::Slot live_;  // in the creating runtime's clips
  std::shared_ptr<const TimelineDef> timeline_;
  std::vector<std::weak_ptr<DisplayObject>> timelineInstances_;
  std::vector<bool> inSpan_;  // per timeline child: the playhead was inside its span when last placed
  std::vector<std::pair<int, FrameScript>> scripts_;  // by frame, ascending
};

}  // namespace rt

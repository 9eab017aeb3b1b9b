#pragma once
// The runtime without a window: a ManualClock advanced by exactly one frame's time
// per frame, and pointer input aimed at named objects, for tests and the day
// simulator. Input goes through the real hit testing, so a click on an object that
// something covers reaches what covers it.
#include <string_view>

#include "rt/app/Runtime.hpp"

namespace rt {

class HeadlessHost {
 public:
  explicit HeadlessHost(RuntimeOptions options = {});

  Runtime& runtime() { return *runtime_; }
  Stage& stage() { return runtime_->stage(); }
  ManualClock& clock() { return *clock_; }

  void runFrames(int n) { runtime_->runFrames(n); }
  // Moves the clock on and runs the timers and posted work, without frames.
  void advanceTime(double ms);

  // An object by dotted names: from the stage when its first name is a child of the
  // stage, else from the first object of that name anywhere below the stage
  // (breadth first). TypeError when there is none.
  Ref<DisplayObject> find(std::string_view path);
  // A stage point where the pointer reaches the object (or something inside it);
  // Error when it is covered or outside the stage everywhere.
  Point pointOn(std::string_view path);

  // Press and release on the object, delivered at once (no frame runs).
  void click(std::string_view path);
  // Press on one object, move to another over the given frames, release there.
  void dragTo(std::string_view from, std::string_view to, int frames = 5);

  // Raw pointer input, delivered at once.
  void pointerDown(double x, double y);
  void pointerMove(double x, double y);
  void pointerUp(double x, double y);

 private:
  ManualClock* clock_;
  std::unique_ptr<Runtime> runtime_;
  RuntimeScope scope_;
};

}  // namespace rt

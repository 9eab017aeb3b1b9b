#pragma once
// The frame loop. One tick():
//   1. Input: queued pointer, key, text and window events, in order. Each pointer
//      event is hit-tested and dispatched; roll-over and roll-out are recomputed.
//   2. Async work: due timers (each at most once per tick), tick hooks, then work
//      posted with post(). This runs whatever the frame rate.
//   3. Frame, if the stage's frame rate is above 0 and a frame is due:
//      1. every live MovieClip advances, in creation order;
//      2. ENTER_FRAME goes to every live listener (no bubbling);
//      3. the frame scripts queued by the advance run, parents before children,
//         including those of clips created during ENTER_FRAME;
//      4. roll-over is recomputed for objects that moved under a still pointer;
//      5. the render hook (the window host's).
//   4. Cleanup: the graveyard of deferred releases is emptied.
//
// Hit testing: children are walked last to first, skipping invisible objects,
// masks, and points outside an object's mask. A container is descended into when
// mouseChildren is set, else a hit anywhere inside makes the container the
// candidate. A hit on content that is not interactive (a Shape, a Bitmap, a
// sprite's own drawing) makes its container the candidate. A candidate counts
// only when mouseEnabled, else the search goes on beneath it. Alpha 0 still
// hits. With no hit the target is the stage.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rt/core/Clock.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/Random.hpp"
#include "rt/core/RuntimeState.hpp"
#include "rt/display/Stage.hpp"

namespace rt {

class InteractiveObject;

struct RuntimeOptions {
  bool headless = false;
  double frameRate = 30;
  uint64_t seed = 0;  // 0: seeded from the system clock
  std::filesystem::path dataDir;
  int stageWidth = 640;
  int stageHeight = 480;
};

class Runtime {
 public:
  using Options = RuntimeOptions;

  // Without a clock the runtime uses a SystemClock.
  explicit Runtime(Options options = {}, std::unique_ptr<Clock> clock = nullptr);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime behind the free functions (getTimer, mathRandom, …); null when none.
  static Runtime* current();

  Stage& stage() { return *stage_; }
  const Ref<Stage>& stageRef() const { return stage_; }
  Clock& clock() { return *clock_; }
  Random& random() { return random_; }
  const Options& options() const { return options_; }
  std::uint64_t frameCount() const { return frameCount_; }
  // The clips, timers and frame listeners this runtime drives.
  RuntimeState& state() { return *state_; }

  void tick();
  // A tick that runs no frame: input, timers, posted work and cleanup only.
  void tickWithoutFrame();
  // n ticks that each run a frame; a ManualClock is advanced by one frame's time
  // after each (10 ms when the frame rate is 0).
  void runFrames(int n);
  // Milliseconds until the next frame is due (0 when due now); for the window's pacing.
  double msUntilNextFrame() const;

  // Work for the next tick's async step.
  void post(std::function<void()> fn);
  // Runs every tick in the async step (audio completion, child processes, …).
  int addTickHook(std::function<void()> fn);
  void removeTickHook(int id);
  // Keeps an object alive until the end of the tick: owners destroyed from inside
  // their own handlers hand themselves here instead of being deleted at once.
  void deferRelease(std::shared_ptr<void> p);
  template <class T, class D>
  void deferRelease(std::unique_ptr<T, D> p) {
    if (p) deferRelease(std::shared_ptr<void>(std::move(p)));
  }

  // Input, queued for the next tick (deliverInput delivers the queue now).
  void pointerMove(double stageX, double stageY);
  void pointerDown(double stageX, double stageY);
  void pointerUp(double stageX, double stageY);
  void keyDown(int keyCode, uint32_t charCode);
  void keyUp(int keyCode, uint32_t charCode);
  void textInput(std::string_view utf8);
  // Going to the background (false) and coming back (true): DEACTIVATE / ACTIVATE.
  void setActive(bool active);
  void resize(int width, int height);
  void deliverInput();

  // The pointer target at a stage point (the stage when nothing else is hit).
  InteractiveObject* hitTarget(double stageX, double stageY);

  // Whether the pointer is over a button-like object (buttonMode and useHandCursor
  // on a sprite, or an enabled SimpleButton with useHandCursor): the window shows a hand.
  bool pointerWantsHand() const;

  // Called after a frame with the stage when anything drawn changed since it
  // last ran where a player can see it (see DisplayChanges.hpp), or a redraw
  // was asked for; the window host draws here. A still screen costs no drawing.
  // Setting it has the stage's changes tracked per object from the next frame.
  std::function<void(Stage&)> renderHook;
  // The next frame calls the render hook even if nothing changed: the host's
  // picture was lost or is drawn differently (a new surface, other options).
  void requestRedraw() { redrawRequested_ = true; }
  // Inside the render hook: whether all of the picture must be drawn anew (a
  // redraw was asked for, or something changed that no object names); else
  // only what the stage's noted changes cover (Stage::changes) has changed.
  bool redrawWhole() const { return redrawWhole_; }
  // Frames that ran the render hook.
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  // Times the object under the pointer was looked for again.
  std::uint64_t rollOverPicks() const { return rollOverPicks_; }

 private:
  friend class RuntimeScope;
  struct PointerInput {
    enum class Kind { Move, Down, Up } kind;
    double x, y;
  };
  struct KeyInput {
    bool down;
    int keyCode;
    uint32_t charCode;
  };
  struct TextInput {
    std::string text;
  };
  struct ActiveInput {
    bool active;
  };
  struct ResizeInput {
    int w, h;
  };
  using Input = std::variant<PointerInput, KeyInput, TextInput, ActiveInput, ResizeInput>;

  void runTick(bool allowFrame);
  void runFrame();
  void drawIfChanged();
  void deliver(const PointerInput& in);
  void deliver(const KeyInput& in);
  void deliver(const TextInput& in);
  void deliver(const ActiveInput& in);
  void deliver(const ResizeInput& in);
  void updateRollOver();
  void flushGraveyard();

  Options options_;
  std::unique_ptr<Clock> clock_;
  Random random_;
  std::unique_ptr<RuntimeState> state_;  // outlives the stage, so clips on it leave it cleanly
  Ref<Stage> stage_;
  std::vector<Input> input_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::pair<int, std::function<void()>>> tickHooks_;
  int nextHookId_ = 1;
  std::vector<std::shared_ptr<void>> graveyard_;
  double nextFrameAt_ = 0;
  bool forceFrame_ = false;
  std::uint64_t frameCount_ = 0;
  std::uint64_t framesDrawn_ = 0;
  std::uint64_t drawnChanges_ = 0;       // the process-wide change count the last drawing saw
  std::uint64_t drawnStageChanges_ = 0;  // and the stage's own
  bool redrawRequested_ = true;
  bool redrawWhole_ = true;
  bool pointerKnown_ = false;
  Point pointer_;
  std::weak_ptr<DisplayObject> pressTarget_;
  std::vector<std::weak_ptr<DisplayObject>> overChain_;  // the target under the pointer and its ancestors
  // The display and pointer-flag change counts the last roll-over saw: a frame
  // redoes it only when the tree may have changed under a still pointer.
  std::uint64_t rollOverDisplayChanges_ = 0, rollOverFlagChanges_ = 0, rollOverStageChanges_ = 0;
  std::uint64_t rollOverPicks_ = 0;
};

// Makes a runtime current, with its clock, random source and state, for the life of the scope.
class RuntimeScope {
 public:
  explicit RuntimeScope(Runtime& runtime);
  ~RuntimeScope();
  RuntimeScope(const RuntimeScope&) = delete;
  RuntimeScope& operator=(const RuntimeScope&) = delete;

 private:
  Runtime* previous_;
  ContextScope context_;
};

}  // namespace rt

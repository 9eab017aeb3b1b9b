/*
 * Runs one program instance: it queues input, fires timers, advances frames and asks a hook to
 * draw when something changed. Callers only queue input; runTick then delivers it, fires due
 * timers, runs the tick hooks and posted work, runs at most one frame and last releases deferred
 * objects. Pointer input goes through pick to find its target, and updateRollOver compares the
 * chain above that target with the previous one. A RuntimeScope makes one runtime current around
 * this work, since timers, clock and random numbers are looked up through the current one.
 */
#include "rt/app/Runtime.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <typeinfo>

#include "rt/core/Log.hpp"
#include "rt/display/DisplayChanges.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/SimpleButton.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/media/Sound.hpp"
#include "rt/system/NativeApplication.hpp"
#include "rt/utils/Timer.hpp"

namespace rt {

namespace {

Runtime* g_current = nullptr;

constexpr int kMaxLateFrames = 5;
constexpr double kIdleTickMs = 10;

uint64_t seedFrom(uint64_t seed) {
  if (seed) return seed;
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

template <class F>
void guarded(const char* what, F&& f) {
  // An error from one handler is logged and the tick goes on; only std::exception is caught, so
  // anything else thrown passes through.
  try {
    f();
  } catch (const std::exception& e) {
    log::error("Uncaught error in {}: {}", what, e.what());
  }
}

// What the pointer code needs to know of an object's class. It is found once per
// class and kept by the class's type_info: a dynamic_cast per object and frame
// (string compares inside) was much of the hit test's cost.
enum Kind : std::uint8_t { kContainer = 1, kInteractive = 2, kButton = 4, kSprite = 8 };

std::uint8_t findKind(const DisplayObject& o) {
  std::uint8_t k = 0;
  if (dynamic_cast<const DisplayObjectContainer*>(&o)) k |= kContainer;
  if (dynamic_cast<const InteractiveObject*>(&o)) k |= kInteractive;
  if (dynamic_cast<const SimpleButton*>(&o)) k |= kButton;
  if (dynamic_cast<const Sprite*>(&o)) k |= kSprite;
  return k;
}

std::uint8_t kindOf(const DisplayObject& o) {
  struct Entry {
    const std::type_info* type = nullptr;
    std::uint8_t kind = 0;
  };
  thread_local std::array<Entry, 256> cache;  // direct-mapped; a collision just looks the class up again
  const std::type_info* type = &typeid(o);
  // The low four address bits are dropped, as aligned objects hardly differ there: a type_info at
  // 0x1230 gives 0x123, which is 291, and so entry 35. The cache is per thread, so it needs no
  // lock.
  Entry& e = cache[(reinterpret_cast<std::uintptr_t>(type) >> 4) % cache.size()];
  if (e.type != type) e = {type, findKind(o)};
  return e.kind;
}

// Finds the topmost pointer target under g, a point in the space that concat maps c into. Null
// means nothing in c was hit, and the caller goes on with the siblings below.
InteractiveObject* pick(const DisplayObjectContainer& c, const Point& g, const Matrix& concat) {
  const auto& kids = c.children();
  // Later children lie on top, so they are tried first.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    const DisplayObject& child = **it;
    if (!child.visible() || child.maskedObject()) continue;
    // What could this child give? Nothing means no geometry needs testing.
    const std::uint8_t kind = kindOf(child);
    const DisplayObjectContainer* cc =
        (kind & kContainer) ? static_cast<const DisplayObjectContainer*>(&child) : nullptr;
    if (cc) {
      if (!cc->mouseChildren() && !cc->mouseEnabled()) continue;
    } else if (kind & kInteractive) {
      if (!static_cast<const InteractiveObject&>(child).mouseEnabled()) continue;
    } else if (!c.mouseEnabled()) {
      continue;
    }
    // The mask is tested with its own matrix, as it may sit elsewhere in the tree than the child.
    if (auto m = child.mask(); m && !m->subtreeHit(g, m->concatenatedMatrix(), true, false)) continue;
    const Matrix cm = child.matrix().concatenated(concat);
    if (cc) {
      if (!cm.isInvertible()) continue;  // squashed to nothing: hits nothing
      if (cc->mouseChildren()) {
        if (auto* t = pick(*cc, g, cm)) return t;
      } else if (cc->subtreeHit(g, cm, true, true)) {
        return const_cast<DisplayObjectContainer*>(cc);
      }
      continue;
    }
    // subtreeHit finds nothing under a matrix that cannot be inverted.
    if (!child.subtreeHit(g, cm, true, true)) continue;
    if (kind & kInteractive) return static_cast<InteractiveObject*>(const_cast<DisplayObject*>(&child));
    // Content that takes no pointer itself counts for its container.
    return const_cast<DisplayObjectContainer*>(&c);
  }
  // Own content lies under the children and so is tested last, with g taken back into c's space.
  if (c.mouseEnabled() && concat.isInvertible() && c.ownContentHit(concat.inverted().transformPoint(g), true))
    return const_cast<DisplayObjectContainer*>(&c);
  return nullptr;
}

void dispatchMouse(DisplayObject& target, const char* type, const Point& stagePoint, bool buttonDown,
                   bool bubbles = true) {
  Point local = target.globalToLocal(stagePoint);
  MouseEvent e(type, bubbles, false, local.x, local.y);
  e.stageX = stagePoint.x;
  e.stageY = stagePoint.y;
  e.buttonDown = buttonDown;
  guarded(type, [&] { target.dispatchEvent(e); });
}

}  // namespace

Runtime::Runtime(Options options, std::unique_ptr<Clock> clock)
    : options_(std::move(options)),
      clock_(clock ? std::move(clock) : std::make_unique<SystemClock>()),
      random_(seedFrom(options_.seed)),
      state_(std::make_unique<RuntimeState>()),
      stage_(make<Stage>()) {
  stage_->setStageSize(options_.stageWidth, options_.stageHeight);
  stage_->setFrameRate(options_.frameRate);
  // The first frame is due at once.
  nextFrameAt_ = clock_->nowMs();
  // Channels that ran out announce SOUND_COMPLETE on the script thread, once per tick.
  addTickHook([] { SoundMixer::dispatchCompletions(); });
}

Runtime::~Runtime() {
  if (g_current == this) g_current = nullptr;
  flushGraveyard();
}

Runtime* Runtime::current() { return g_current; }

void Runtime::post(std::function<void()> fn) {
  if (fn) posted_.push_back(std::move(fn));
}

int Runtime::addTickHook(std::function<void()> fn) {
  int id = nextHookId_++;
  tickHooks_.emplace_back(id, std::move(fn));
  return id;
}

void Runtime::removeTickHook(int id) {
  std::erase_if(tickHooks_, [id](const auto& h) { return h.first == id; });
}

void Runtime::deferRelease(std::shared_ptr<void> p) {
  if (p) graveyard_.push_back(std::move(p));
}

void Runtime::flushGraveyard() {
  // Releasing may defer more releases; a few rounds empty it.
  for (int round = 0; round < 8 && !graveyard_.empty(); ++round) {
    // The list is moved out first, because a destructor may call deferRelease and would otherwise
    // grow the list being cleared. What is left after eight rounds waits for the next flush.
    auto doomed = std::move(graveyard_);
    graveyard_.clear();
    doomed.clear();
  }
}

// Input is only queued here, so handlers run in deliverInput, in the order of arrival and under
// the right scope.
void Runtime::pointerMove(double x, double y) { input_.push_back(PointerInput{PointerInput::Kind::Move, x, y}); }
void Runtime::pointerDown(double x, double y) { input_.push_back(PointerInput{PointerInput::Kind::Down, x, y}); }
void Runtime::pointerUp(double x, double y) { input_.push_back(PointerInput{PointerInput::Kind::Up, x, y}); }
void Runtime::keyDown(int keyCode, uint32_t charCode) { input_.push_back(KeyInput{true, keyCode, charCode}); }
void Runtime::keyUp(int keyCode, uint32_t charCode) { input_.push_back(KeyInput{false, keyCode, charCode}); }
void Runtime::textInput(std::string_view utf8) { input_.push_back(TextInput{std::string(utf8)}); }
void Runtime::setActive(bool active) { input_.push_back(ActiveInput{active}); }
void Runtime::resize(int width, int height) { input_.push_back(ResizeInput{width, height}); }

void Runtime::deliverInput() {
  RuntimeScope scope(*this);
  // Handlers may queue more input; it waits for the next delivery.
  auto queue = std::move(input_);
  input_.clear();
  for (const auto& in : queue) std::visit([this](const auto& i) { deliver(i); }, in);
}

InteractiveObject* Runtime::hitTarget(double x, double y) {
  if (auto* t = pick(*stage_, {x, y}, stage_->matrix())) return t;
  // Empty space counts as the stage, so the result is not null.
  return stage_.get();
}

void Runtime::deliver(const PointerInput& in) {
  pointer_ = {in.x, in.y};
  pointerKnown_ = true;
  setPointerPosition(pointer_);
  InteractiveObject* t = hitTarget(in.x, in.y);
  // Keeps the target alive if a handler drops its last other reference, as CLICK may still follow
  // MOUSE_UP.
  auto hold = t->weak_from_this().lock();
  switch (in.kind) {
    case PointerInput::Kind::Move:
      dispatchMouse(*t, MouseEvent::MOUSE_MOVE, pointer_, !pressTarget_.expired());
      break;
    case PointerInput::Kind::Down:
      pressTarget_ = hold;
      dispatchMouse(*t, MouseEvent::MOUSE_DOWN, pointer_, true);
      break;
    case PointerInput::Kind::Up: {
      auto pressed = pressTarget_.lock();
      // Cleared before the handlers run, so they and updateRollOver below see the button as
      // released.
      pressTarget_.reset();
      dispatchMouse(*t, MouseEvent::MOUSE_UP, pointer_, false);
      // A click needs press and release on the same object; released elsewhere or with the pressed
      // one gone, there is none.
      if (pressed && pressed.get() == t) dispatchMouse(*t, MouseEvent::CLICK, pointer_, false);
      break;
    }
  }
  updateRollOver();
}

void Runtime::updateRollOver() {
  if (!pointerKnown_) return;
  // Changes made by the handlers below move the counts again: the next frame looks once more.
  rollOverDisplayChanges_ = displayChangeCount();
  rollOverFlagChanges_ = pointerFlagChangeCount();
  rollOverStageChanges_ = stage_->changes().count();
  ++rollOverPicks_;
  InteractiveObject* t = hitTarget(pointer_.x, pointer_.y);
  // From the target up to the stage, innermost first. The strong references keep both chains alive
  // through the handlers.
  std::vector<std::shared_ptr<DisplayObject>> now;
  for (DisplayObject* o = t; o; o = o->parent())
    if (auto s = o->weak_from_this().lock()) now.push_back(std::move(s));
  std::vector<std::shared_ptr<DisplayObject>> before;
  for (const auto& w : overChain_)
    if (auto s = w.lock()) before.push_back(std::move(s));
  overChain_.assign(now.begin(), now.end());

  auto in = [](const std::vector<std::shared_ptr<DisplayObject>>& list, const DisplayObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; });
  };
  auto pressed = pressTarget_.lock();
  auto button = [](DisplayObject* o) { return kindOf(*o) & kButton ? static_cast<SimpleButton*>(o) : nullptr; };
  // Buttons show down while pressed and under the pointer, over while under it, up otherwise.
  for (const auto& o : before)
    if (!in(now, o.get()))
      if (auto* b = button(o.get())) b->setState(SimpleButton::State::Up);
  for (const auto& o : now)
    if (auto* b = button(o.get())) b->setState(pressed.get() == b ? SimpleButton::State::Down : SimpleButton::State::Over);

  // If the old target is gone, its nearest surviving ancestor stands in for it.
  DisplayObject* oldTarget = before.empty() ? nullptr : before.front().get();
  // Button states are set above this return, because a press or release changes them without
  // changing the target.
  if (oldTarget == t) return;
  const bool down = static_cast<bool>(pressed);
  // For a move from A to B, both inside P: MOUSE_OUT and ROLL_OUT go to A, then MOUSE_OVER and
  // ROLL_OVER to B. P is in both chains, so it gets no roll events. ROLL_OUT runs innermost first,
  // ROLL_OVER outermost first.
  if (oldTarget) dispatchMouse(*oldTarget, MouseEvent::MOUSE_OUT, pointer_, down);
  for (const auto& o : before)
    if (!in(now, o.get())) dispatchMouse(*o, MouseEvent::ROLL_OUT, pointer_, down, false);
  dispatchMouse(*t, MouseEvent::MOUSE_OVER, pointer_, down);
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (!in(before, it->get())) dispatchMouse(**it, MouseEvent::ROLL_OVER, pointer_, down, false);
}

bool Runtime::pointerWantsHand() const {
  for (const auto& w : overChain_) {
    auto o = w.lock();
    if (!o) continue;
    const std::uint8_t kind = kindOf(*o);
    if (auto* s = kind & kSprite ? static_cast<const Sprite*>(o.get()) : nullptr; s && s->buttonMode && s->useHandCursor)
      return true;
    if (auto* b = kind & kButton ? static_cast<const SimpleButton*>(o.get()) : nullptr;
        b && b->enabled && b->useHandCursor)
      return true;
  }
  return false;
}

void Runtime::deliver(const KeyInput& in) {
  // Held for the whole delivery: if a handler moves the focus, the default action still goes to
  // the object that had it.
  Ref<InteractiveObject> focus = stage_->focus();
  InteractiveObject& target = focus ? *focus : static_cast<InteractiveObject&>(*stage_);
  KeyboardEvent e(in.down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, true, true, in.charCode,
                  static_cast<uint32_t>(in.keyCode));
  guarded("a key handler", [&] {
    bool go = target.dispatchEvent(e);
    if (go && in.down && focus) focus->keyDownDefault(e);
  });
}

void Runtime::deliver(const TextInput& in) {
  // Like a key, typed text goes to the focus or, with none, the stage; only a
  // focus inserts it.
  Ref<InteractiveObject> focus = stage_->focus();
  InteractiveObject& target = focus ? *focus : static_cast<InteractiveObject&>(*stage_);
  TextEvent e(TextEvent::TEXT_INPUT, true, true, in.text);
  guarded("a text input handler", [&] {
    if (target.dispatchEvent(e) && focus) focus->textInputDefault(in.text);
  });
}

void Runtime::deliver(const ActiveInput& in) {
  Event e(in.active ? Event::ACTIVATE : Event::DEACTIVATE);
  guarded(e.type().c_str(), [&] { NativeApplication::nativeApplication().dispatchEvent(e); });
}

void Runtime::deliver(const ResizeInput& in) {
  guarded("a resize handler", [&] { stage_->setStageSize(in.w, in.h); });
}

void Runtime::runFrame() {
  ++frameCount_;
  // The order matters: enter-frame handlers see clips already advanced, and pending scripts run
  // after those handlers. Drawing comes last, so it shows what all of them changed.
  MovieClip::advanceAll();
  EventDispatcher::broadcastEnterFrame();
  MovieClip::runPendingScripts();
  // Under a still pointer the target changes only when the tree does: what a
  // watched stage shows is counted by the stage, the rest process-wide.
  if (displayChangeCount() != rollOverDisplayChanges_ || pointerFlagChangeCount() != rollOverFlagChanges_ ||
      stage_->changes().count() != rollOverStageChanges_)
    updateRollOver();
  drawIfChanged();
}

void Runtime::drawIfChanged() {
  if (!renderHook) return;
  StageChanges& seen = stage_->changes();
  if (!seen.watched()) {
    seen.watch();
    redrawRequested_ = true;  // what changed before went uncounted per object
  }
  const std::uint64_t changes = displayChangeCount(), stageChanges = seen.count();
  // Changes counted process-wide are not tied to this stage, so they ask for a whole redraw;
  // changes counted by the stage alone leave redrawWhole_ false.
  const bool whole = redrawRequested_ || changes != drawnChanges_;
  if (!whole && stageChanges == drawnStageChanges_) return;
  redrawRequested_ = false;
  redrawWhole_ = whole;
  ++framesDrawn_;
  try {
    renderHook(*stage_);
    // Changes made while drawing are drawn next frame.
    drawnChanges_ = changes;
    drawnStageChanges_ = stageChanges;
  } catch (const std::exception& e) {
    log::error("Uncaught error in rendering: {}", e.what());
    redrawRequested_ = true;  // the picture may be half drawn
  }
}

void Runtime::runTick(bool allowFrame) {
  RuntimeScope scope(*this);
  deliverInput();

  const double now = clock_->nowMs();
  Timer::fireDue(now);
  // Hooks may add or remove hooks, so a copy is walked; one removed during the walk still runs
  // this time.
  auto hooks = tickHooks_;
  for (auto& [id, fn] : hooks) guarded("a tick hook", fn);
  // Work posted from here on lands in the emptied queue and waits for the next tick, so work that
  // posts itself again cannot hold up this one.
  auto work = std::move(posted_);
  posted_.clear();
  for (auto& fn : work) guarded("posted work", fn);

  const double fps = stage_->frameRate();
  if (allowFrame && fps > 0) {
    const double interval = 1000.0 / fps;
    // runFrames steps regardless of the schedule, which then restarts from now. A frame rate of 0
    // still gives no frame.
    if (forceFrame_) {
      runFrame();
      nextFrameAt_ = now + interval;
    } else if (isDue(now, nextFrameAt_)) {
      runFrame();
      nextFrameAt_ += interval;
      // At 25 fps the interval is 40. A frame due at 1000 but run at 1300 makes the next due 1040,
      // 260 late and over the limit of 200, so the schedule restarts at 1340. Run at 1200 it is
      // 160 late and stays, and the following ticks catch up one frame each.
      if (now - nextFrameAt_ > kMaxLateFrames * interval) nextFrameAt_ = now + interval;  // drop, do not burst
    }
  }
  flushGraveyard();
}

void Runtime::tick() { runTick(true); }
void Runtime::tickWithoutFrame() { runTick(false); }

void Runtime::runFrames(int n) {
  auto* manual = dynamic_cast<ManualClock*>(clock_.get());
  for (int i = 0; i < n; ++i) {
    forceFrame_ = true;
    runTick(true);
    forceFrame_ = false;
    if (manual) {
      const double fps = stage_->frameRate();
      if (fps > 0) manual->advanceFrame(fps);
      else manual->advance(kIdleTickMs);
    }
  }
}

double Runtime::msUntilNextFrame() const {
  double fps = stage_->frameRate();
  // With no frame rate there is no due time, so the caller is told to come back after the idle
  // step for timers and input.
  if (fps <= 0) return kIdleTickMs;
  return std::max(0.0, nextFrameAt_ - clock_->nowMs());
}

// previous_ is saved before the switch, so scopes nest; they must end in reverse order of their
// creation.
RuntimeScope::RuntimeScope(Runtime& runtime)
    : previous_(g_current), context_(runtime.clock_.get(), &runtime.random_, runtime.state_.get()) {
  g_current = &runtime;
}

RuntimeScope::~RuntimeScope() { g_current = previous_; }

}  // namespace rt

#pragma once
#include "rt/display/InteractiveObject.hpp"

namespace rt {

// A button with up, over and down looks and a hit area. The state objects are not
// children: the button shows one of them, and its hit area decides pointer hits.
class SimpleButton : public InteractiveObject {
 public:
  enum class State { Up, Over, Down };

  explicit SimpleButton(const MakeKey& key, Ref<DisplayObject> up = nullptr, Ref<DisplayObject> over = nullptr,
                        Ref<DisplayObject> down = nullptr, Ref<DisplayObject> hitTest = nullptr)
      : InteractiveObject(key),
        upState(std::move(up)), overState(std::move(over)), downState(std::move(down)),
        hitTestState(std::move(hitTest)) {
    for (const auto* state : {&upState, &overState, &downState})
      if (*state) (*state)->paintRecord.partOf = this;
  }
  // A state object may outlive its button: it no longer shows through it.
  ~SimpleButton() override {
    for (const auto* state : {&upState, &overState, &downState})
      if (*state && (*state)->paintRecord.partOf == this) (*state)->paintRecord.partOf = nullptr;
  }

  DrawnField<Ref<DisplayObject>> upState, overState, downState, hitTestState;
  // A disabled button keeps its up look and still dispatches pointer events.
  DrawnField<bool> enabled = true;
  bool useHandCursor = true;
  bool trackAsMenu = false;

  State state() const { return enabled ? state_ : State::Up; }
  // Set by the frame loop as the pointer moves over, presses and leaves.
  void setState(State s) {
    if (s == state_) return;
    state_ = s;
    noteDisplayChange(*this);
  }
  // The object shown now (the up state when the chosen one is missing).
  Ref<DisplayObject> currentStateObject() const;

 protected:
  std::optional<Rectangle> contentBounds(bool includeStrokes) const override;
  bool contentHit(const Point& local, bool shapeFlag) const override;
  void forEachPart(const std::function<bool(const DisplayObject&)>& fn) const override;
  // The shown state draws but never widens the hit area.
  void forEachHitPart(const std::function<bool(const DisplayObject&)>&) const override {}

 private:
  State state_ = State::Up;
};

}  // namespace rt

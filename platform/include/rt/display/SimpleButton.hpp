#pragma once
#include "rt/display/InteractiveObject.hpp"

namespace rt {

// A button with up, over and down looks and a hit area. The state objects are not
// children: the button shows one of them, and its hit area decides pointer hits.
//
// A look belongs to one button at a time, which it records (paintRecord.partOf)
// so that its changes show through the button. Made with a look, or given one
// later, the button takes it from any other button (that button shows nothing in
// its place); a look it lets go of, or holds when it goes, records no button. A
// look may be a child elsewhere as well: it then shows in both places. The hit
// area draws nothing and may be shared freely.
class SimpleButton : public InteractiveObject {
 public:
  enum class State { Up, Over, Down };

  // One of the states: reads as the object it holds; assigning goes through the
  // button, which redraws.
  class StateSlot {
   public:
    explicit StateSlot(SimpleButton& owner) : owner_(owner) {}
    StateSlot(const StateSlot&) = delete;
    StateSlot& operator=(Ref<DisplayObject> object) {
      owner_.setStateObject(*this, std::move(object));
      return *this;
    }
    StateSlot& operator=(const StateSlot& other) { return *this = other.value(); }

    operator const Ref<DisplayObject>&() const { return value_; }  // NOLINT: reads as the field it replaced
    const Ref<DisplayObject>& value() const { return value_; }
    explicit operator bool() const { return static_cast<bool>(value_); }
    const Ref<DisplayObject>& operator->() const { return value_; }
    DisplayObject& operator*() const { return *value_; }
    DisplayObject* get() const { return value_.get(); }

   private:
    friend class SimpleButton;
    SimpleButton& owner_;
    Ref<DisplayObject> value_;
  };

  explicit SimpleButton(const MakeKey& key, Ref<DisplayObject> up = nullptr, Ref<DisplayObject> over = nullptr,
                        Ref<DisplayObject> down = nullptr, Ref<DisplayObject> hitTest = nullptr);
  ~SimpleButton() override;

  StateSlot upState{*this}, overState{*this}, downState{*this}, hitTestState{*this};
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
  void setStateObject(StateSlot& slot, Ref<DisplayObject> object);
  // Whether one of the looks (up, over, down) is this object.
  bool holdsLook(const DisplayObject& object) const;
  // Gives up every look that is this object, for another button that takes it.
  void letGoOf(const DisplayObject& object);

  State state_ = State::Up;
};

}  // namespace rt

#pragma once
#include <cstdint>
#include <string_view>

#include "rt/display/DisplayObject.hpp"

namespace rt {

class KeyboardEvent;

// A count of changes to the pointer flags (mouseEnabled, mouseChildren): they draw
// nothing, so the display change count misses them, yet they change what the
// pointer reaches. The frame loop redoes its roll-over when either count moved.
// A change to an object on no stage counts nowhere: the pointer reaches it only
// once it is added, which is itself a change.
std::uint64_t pointerFlagChangeCount();
void notePointerFlagChange(const DisplayObject& changed);

// An object that can be the target of pointer and keyboard events.
class InteractiveObject : public DisplayObject {
 public:
  explicit InteractiveObject(const MakeKey& key) : DisplayObject(key) {}
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) {
    if (v == mouseEnabled_) return;
    mouseEnabled_ = v;
    notePointerFlagChange(*this);
  }
  bool tabEnabled = false;
  int tabIndex = -1;
  bool doubleClickEnabled = false;

 protected:
  friend class Stage;
  friend class Runtime;
  // Called by the stage when this object gains or loses the keyboard focus.
  virtual void focusChanged(bool /*hasFocus*/) {}
  // Typed text delivered to the focus after its TEXT_INPUT event was not prevented.
  virtual void textInputDefault(std::string_view /*text*/) {}
  // A key press delivered to the focus after its KEY_DOWN event was not prevented.
  virtual void keyDownDefault(const KeyboardEvent& /*event*/) {}

 private:
  bool mouseEnabled_ = true;
};

}  // namespace rt

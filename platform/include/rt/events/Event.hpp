#pragma once
// The base event. There is no capture phase: an event reaches its target, then
// bubbles through the display parents when bubbles() is set.
#include <memory>
#include <string>

namespace rt {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event {
 public:
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* ADDED = "added";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* CANCEL = "cancel";
  static constexpr const char* SELECT = "select";
  static constexpr const char* RESIZE = "resize";
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* SOUND_COMPLETE = "soundComplete";
  static constexpr const char* CHANGE = "change";

  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
  Event(const Event& other) : type_(other.type_), bubbles_(other.bubbles_), cancelable_(other.cancelable_) {}
  Event& operator=(const Event&) = delete;
  virtual ~Event() = default;

  // A fresh copy for re-dispatching; subclasses return their own class.
  virtual std::unique_ptr<Event> clone() const { return std::make_unique<Event>(*this); }

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  bool cancelable() const { return cancelable_; }
  EventPhase eventPhase() const { return phase_; }
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }
  // Typed access to the target, null when it is not a T.
  template <class T>
  T* targetAs() const {
    return dynamic_cast<T*>(target_);
  }
  template <class T>
  T* currentTargetAs() const {
    return dynamic_cast<T*>(currentTarget_);
  }

  // Stops after the listeners of the current object have run.
  void stopPropagation() { stopPropagation_ = true; }
  // Stops at once: the remaining listeners of the current object are skipped too.
  void stopImmediatePropagation() {
    stopPropagation_ = true;
    stopImmediate_ = true;
  }
  void preventDefault() {
    if (cancelable_) defaultPrevented_ = true;
  }
  bool isDefaultPrevented() const { return defaultPrevented_; }

 private:
  friend class EventDispatcher;
  std::string type_;
  bool bubbles_;
  bool cancelable_;
  EventPhase phase_ = EventPhase::None;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
  bool stopPropagation_ = false;
  bool stopImmediate_ = false;
  bool defaultPrevented_ = false;
};

}  // namespace rt

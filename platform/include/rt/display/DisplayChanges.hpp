#pragma once
// One count of the changes to anything that is drawn: a transform, alpha,
// visibility, colour transform, mask or filter; a child list; a timeline frame;
// vector drawing, a placeholder look, text, bitmap pixels; a button's state; the
// stage's size or quality. The frame loop draws only when something changed
// since it last drew, so every setter of something drawn notes it (only when the
// value really changes), naming the object where it can.
//
// A change to a named object counts only where a player can see it: on a stage
// whose frame loop draws it, and under no invisible ancestor (a mask stands for
// the object it masks, a sprite whose captions are laid out on top for what it
// holds). Such a stage lists the objects noted since its last
// drawing, so the drawing can redo only where they were and where they are. A
// change to an object off every stage counts nowhere: adding it, or showing it,
// is itself a change of something seen. Changes without an object (bitmap
// pixels, the stage's size) and every change while no stage is watched go to
// one process-wide count, which redraws all of a watched stage.
//
// Code that writes into a BitmapData's surface directly must call
// noteDisplayChange() itself. Setters note before or after the change alike:
// the drawing keeps where each object was painted.
#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "rt/geom/Rectangle.hpp"

namespace rt {

class DisplayObject;

std::uint64_t displayChangeCount();
void noteDisplayChange();
void noteDisplayChange(const DisplayObject& changed);
// What an object is drawn within: its parent, or the button showing it as a state
// (a look that is a child elsewhere too is drawn within its parent here).
const DisplayObject* drawnParent(const DisplayObject& object);

// The seen changes of one stage, kept once its frame loop draws it.
class StageChanges {
 public:
  StageChanges() = default;
  ~StageChanges();
  StageChanges(const StageChanges&) = delete;
  StageChanges& operator=(const StageChanges&) = delete;

  void watch();
  bool watched() const { return watched_; }
  // Seen changes so far.
  std::uint64_t count() const { return count_; }
  // Objects noted since the last take carry this round's number.
  std::uint32_t round() const { return round_; }
  void note(const DisplayObject& changed);
  struct Noted {
    std::weak_ptr<const DisplayObject> object;
    Rectangle painted;  // where it was last painted, kept in case it goes
    bool wasPainted = false;
  };
  // The objects noted since the last take, each once, and the next round begins;
  // `overflow` when there were too many to list.
  std::vector<Noted> take(bool& overflow);

 private:
  bool watched_ = false;
  bool overflow_ = false;
  std::uint64_t count_ = 0;
  std::uint32_t round_ = 1;
  std::vector<Noted> noted_;
};

// A public field of a drawn object: assigning a different value counts as a
// display change. Reads as the value itself (and as a Ref for Ref fields).
template <class T>
class DrawnField {
 public:
  DrawnField() = default;
  DrawnField(T value) : value_(std::move(value)) {}  // NOLINT: stands in for a plain field
  DrawnField& operator=(T value) {
    if (!(value == value_)) {
      value_ = std::move(value);
      noteDisplayChange();
    }
    return *this;
  }
  operator const T&() const { return value_; }  // NOLINT
  const T& value() const { return value_; }

  // Ref-like fields keep their own syntax: if (field), field->x(), field.get().
  explicit operator bool() const
    requires(!std::same_as<T, bool>)
  {
    return static_cast<bool>(value_);
  }
  const T& operator->() const
    requires requires(const T& t) { t.operator->(); }
  {
    return value_;
  }
  decltype(auto) operator*() const
    requires requires(const T& t) { *t; }
  {
    return *value_;
  }
  auto get() const
    requires requires(const T& t) { t.get(); }
  {
    return value_.get();
  }

 private:
  T value_{};
};

}  // namespace rt

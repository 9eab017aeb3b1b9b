#pragma once
// One count of the changes to anything that is drawn: a transform, alpha,
// visibility, colour transform, mask or filter; a child list; a timeline frame;
// vector drawing, a placeholder look, text, bitmap pixels; a button's state; the
// stage's size or quality. The frame loop draws only when the count moved since
// it last drew, so every setter of something drawn bumps it (only when the value
// really changes). The count is process-wide on purpose: a change made outside
// any runtime's scope still counts, and a runtime that redraws for another's
// change only wastes a frame, where a missed change would show a stale picture.
//
// Code that writes into a BitmapData's surface directly must call
// noteDisplayChange() itself.
#include <concepts>
#include <cstdint>
#include <utility>

namespace rt {

std::uint64_t displayChangeCount();
void noteDisplayChange();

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

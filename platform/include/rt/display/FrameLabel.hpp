/*
 * Ties a name to a timeline frame; equality compares both.
 */
#pragma once
#include <string>

namespace rt {

struct FrameLabel {
  std::string name;
  // Counts from 1, like MovieClip frames.
  int frame = 1;
  bool operator==(const FrameLabel&) const = default;
};

}  // namespace rt

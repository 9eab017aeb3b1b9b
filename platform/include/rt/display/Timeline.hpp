#pragma once
// What a library symbol's timeline holds: its frame count, labels and the children
// it places per frame span. The asset library fills it; MovieClip plays it.
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rt/display/FrameLabel.hpp"
#include "rt/display/Ref.hpp"
#include "rt/geom/Matrix.hpp"

namespace rt {

class DisplayObject;

struct TimelineChildDef {
  std::string name;  // empty: the instance keeps its generated name
  int firstFrame = 1;
  int lastFrame = INT_MAX;
  int depth = 0;  // lower depths are drawn below higher ones
  Matrix matrix;
  double alpha = 1;
  bool visible = true;
  std::optional<bool> mouseEnabled;
  std::function<Ref<DisplayObject>()> create;
};

struct TimelineDef {
  int totalFrames = 1;
  std::vector<FrameLabel> labels;
  std::vector<TimelineChildDef> children;
};

}  // namespace rt

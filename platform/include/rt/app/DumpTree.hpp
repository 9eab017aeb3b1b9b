#pragma once
// A text picture of a display subtree, one object per line, for tests and bug
// reports:  "  holder (MovieClip customer_x_body) f2/3 \"walk\" @10,20 hidden"
#include <string>

namespace rt {

class DisplayObject;

struct DumpOptions {
  int maxDepth = 64;
  bool positions = true;  // position, scale, rotation and alpha when not the defaults
};

std::string dumpTree(const DisplayObject& root, const DumpOptions& options = {});

}  // namespace rt

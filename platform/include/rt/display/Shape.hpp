#pragma once
#include "rt/display/DisplayObject.hpp"
#include "rt/display/Graphics.hpp"

namespace rt {

// Drawn vector content and nothing else; not a pointer target itself.
class Shape : public DisplayObject {
 public:
  explicit Shape(const MakeKey& key) : DisplayObject(key) {}
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

 protected:
  std::optional<Rectangle> contentBounds(bool includeStrokes) const override {
    return graphics_.bounds(includeStrokes);
  }
  bool contentHit(const Point& local, bool shapeFlag) const override;

 private:
  Graphics graphics_{this};
};

}  // namespace rt

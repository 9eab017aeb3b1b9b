#pragma once
#include <memory>
#include <string>

#include "rt/display/BitmapData.hpp"
#include "rt/display/DisplayObject.hpp"

namespace rt {

// Shows a BitmapData; several bitmaps may share one. Not a pointer target itself;
// the shape hit test reads the pixel's alpha.
class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(const MakeKey& key, std::shared_ptr<BitmapData> data = nullptr, std::string pixelSnapping = "auto",
                  bool smoothing = false)
      : DisplayObject(key),
        bitmapData_(std::move(data)), pixelSnapping(std::move(pixelSnapping)), smoothing(smoothing) {}

  const std::shared_ptr<BitmapData>& bitmapData() const { return bitmapData_; }
  void setBitmapData(std::shared_ptr<BitmapData> d) {
    if (d == bitmapData_) return;
    bitmapData_ = std::move(d);
    noteDisplayChange(*this);
  }

 private:
  std::shared_ptr<BitmapData> bitmapData_;

 public:
  std::string pixelSnapping;
  DrawnField<bool> smoothing;

 protected:
  std::optional<Rectangle> contentBounds(bool includeStrokes) const override;
  bool contentHit(const Point& local, bool shapeFlag) const override;
};

}  // namespace rt

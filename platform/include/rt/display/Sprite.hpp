#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/Graphics.hpp"

namespace rt {

// The stand-in art of a library symbol: a filled rectangle or ellipse with a caption.
// It counts for bounds and shape hit tests like drawn content.
struct PlaceholderLook {
  std::string shape = "rect";  // "rect" or "ellipse"
  Rectangle bounds;
  uint32_t fill = 0xFF808080;  // ARGB
  std::string caption;
  bool showFrame = true;  // add the current frame and label to the caption
};

class Sprite : public DisplayObjectContainer {
 public:
  explicit Sprite(const MakeKey& key) : DisplayObjectContainer(key) {}
  Graphics& graphics();
  // Null when nothing was ever drawn.
  const Graphics* graphicsIfAny() const { return graphics_.get(); }
  bool buttonMode = false;
  bool useHandCursor = true;

  const std::optional<PlaceholderLook>& placeholderLook() const { return look_; }
  void setPlaceholderLook(std::optional<PlaceholderLook> look) {
    look_ = std::move(look);
    noteDisplayChange(*this);
  }
  // The placeholder captions of everything this sprite holds are drawn once all
  // of it is, each in a halo, so that no child covers another's caption; one
  // that would lie over a caption drawn before it moves up or down clear of it,
  // within the sprite's bounds. A change to anything inside redraws all of the
  // sprite, since any caption in it may move.
  bool captionsOnTop() const override { return captionsOnTop_; }
  void setCaptionsOnTop(bool on) {
    if (on == captionsOnTop_) return;
    captionsOnTop_ = on;
    noteDisplayChange(*this);
  }

 protected:
  std::optional<Rectangle> contentBounds(bool includeStrokes) const override;
  bool contentHit(const Point& local, bool shapeFlag) const override;

 private:
  std::unique_ptr<Graphics> graphics_;
  std::optional<PlaceholderLook> look_;
  bool captionsOnTop_ = false;
};

// Whether a placeholder look covers a local point (its rectangle or ellipse).
bool placeholderHit(const PlaceholderLook& look, const Point& local);

}  // namespace rt

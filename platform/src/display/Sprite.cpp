#include "rt/display/Sprite.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "rt/display/Bitmap.hpp"
#include "rt/display/DisplayChanges.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/SimpleButton.hpp"
#include "rt/display/Stage.hpp"

namespace rt {

bool placeholderHit(const PlaceholderLook& look, const Point& p) {
  const Rectangle& b = look.bounds;
  if (look.shape == "ellipse") {
    double rx = b.width / 2, ry = b.height / 2;
    if (rx <= 0 || ry <= 0) return false;
    double dx = (p.x - (b.x + rx)) / rx, dy = (p.y - (b.y + ry)) / ry;
    return dx * dx + dy * dy <= 1;
  }
  return p.x >= b.x && p.x <= b.right() && p.y >= b.y && p.y <= b.bottom();
}

// ---- Sprite ----

Graphics& Sprite::graphics() {
  if (!graphics_) graphics_ = std::make_unique<Graphics>(this);
  return *graphics_;
}

std::optional<Rectangle> Sprite::contentBounds(bool includeStrokes) const {
  std::optional<Rectangle> out;
  if (graphics_) out = graphics_->bounds(includeStrokes);
  if (look_) out = out ? out->unionWith(look_->bounds) : look_->bounds;
  return out;
}

bool Sprite::contentHit(const Point& local, bool shapeFlag) const {
  if (!shapeFlag) return DisplayObject::contentHit(local, false);
  if (look_ && placeholderHit(*look_, local)) return true;
  return graphics_ && graphics_->hitTest(local.x, local.y);
}

// ---- Shape ----

bool Shape::contentHit(const Point& local, bool shapeFlag) const {
  if (!shapeFlag) return DisplayObject::contentHit(local, false);
  return graphics_.hitTest(local.x, local.y);
}

// ---- Bitmap ----

std::optional<Rectangle> Bitmap::contentBounds(bool) const {
  if (!bitmapData_ || bitmapData_->disposed()) return std::nullopt;
  return bitmapData_->rect();
}

bool Bitmap::contentHit(const Point& local, bool shapeFlag) const {
  auto b = contentBounds(true);
  if (!b || local.x < 0 || local.y < 0 || local.x >= b->width || local.y >= b->height) return false;
  if (!shapeFlag || !bitmapData_->transparent()) return true;
  return (bitmapData_->getPixel32(static_cast<int>(local.x), static_cast<int>(local.y)) >> 24) != 0;
}

// ---- SimpleButton ----

Ref<DisplayObject> SimpleButton::currentStateObject() const {
  Ref<DisplayObject> shown = upState;
  switch (state()) {
    case State::Over:
      if (overState) shown = overState;
      break;
    case State::Down:
      if (downState) shown = downState;
      break;
    case State::Up:
      break;
  }
  if (shown) shown->paintRecord.partOf = this;  // its changes show through this button
  return shown;
}

std::optional<Rectangle> SimpleButton::contentBounds(bool) const { return std::nullopt; }

// The hit area decides, in the button's own space (the up look when there is none).
bool SimpleButton::contentHit(const Point& local, bool shapeFlag) const {
  Ref<DisplayObject> area = hitTestState ? hitTestState : upState;
  if (!area) return false;
  Matrix m = area->matrix();
  Point global = local;  // the area's "global" space is the button's local space here
  return area->subtreeHit(global, m, shapeFlag, false);
}

void SimpleButton::forEachPart(const std::function<bool(const DisplayObject&)>& fn) const {
  if (auto s = currentStateObject()) fn(*s);
}

// ---- Stage ----

Stage::Stage(const MakeKey& key) : DisplayObjectContainer(key) { setName("stage"); }

void Stage::setStageSize(int w, int h) {
  if (w == stageWidth_ && h == stageHeight_) return;
  stageWidth_ = w;
  stageHeight_ = h;
  noteDisplayChange();  // all of it
  Event e(Event::RESIZE);
  dispatchEvent(e);
}

void Stage::setFrameRate(double fps) {
  if (std::isnan(fps)) return;
  frameRate_ = std::clamp(fps, 0.0, 1000.0);
}

void Stage::setQuality(std::string_view q) {
  std::string lower;
  for (char ch : q) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (lower == quality_) return;
  if (lower == StageQuality::LOW || lower == StageQuality::MEDIUM || lower == StageQuality::HIGH ||
      lower == StageQuality::BEST) {
    quality_ = lower;
    noteDisplayChange();
  }
}

void Stage::setFocus(const Ref<InteractiveObject>& object) {
  auto old = focus_.lock();
  if (old.get() == object.get()) return;
  focus_ = object.ptr();
  // The caret shows in the focused field.
  if (old) noteDisplayChange(*old);
  if (object) noteDisplayChange(*object);
  if (old) old->focusChanged(false);
  if (object) object->focusChanged(true);
}

void Stage::setFocus(InteractiveObject* object) {
  setFocus(object ? object->self().tryAs<InteractiveObject>() : Ref<InteractiveObject>());
}

void Stage::focusLeaving(const DisplayObject& subtreeRoot) {
  auto f = focus_.lock();
  if (!f) return;
  for (const DisplayObject* o = f.get(); o; o = o->parent())
    if (o == &subtreeRoot) {
      setFocus(nullptr);
      return;
    }
}

}  // namespace rt

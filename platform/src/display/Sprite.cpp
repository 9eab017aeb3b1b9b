/*
 * Works out what area sprites, shapes and bitmaps cover and whether a point hits them, and manages
 * button looks and stage settings. With shapeFlag false a hit test settles for a coarse answer;
 * with it true the drawn shape or pixel alpha decides. A button look points back at its button
 * through paintRecord.partOf, and the slots and that pointer must change together. Setters that
 * alter what is seen report it through noteDisplayChange, and they return early when the value is
 * unchanged.
 */
#include "rt/display/Sprite.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>
#include <vector>

#include "rt/core/Log.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/DisplayChanges.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/SimpleButton.hpp"
#include "rt/display/Stage.hpp"

namespace rt {

bool placeholderHit(const PlaceholderLook& look, const Point& p) {
  const Rectangle& b = look.bounds;
  // The point is scaled so that the ellipse becomes a unit circle. In bounds 0,0,100,50 the point
  // (90,25) gives dx 0.8, dy 0 and hits, while (90,45) gives 0.64 + 0.64 = 1.28 and misses.
  if (look.shape == "ellipse") {
    double rx = b.width / 2, ry = b.height / 2;
    if (rx <= 0 || ry <= 0) return false;
    double dx = (p.x - (b.x + rx)) / rx, dy = (p.y - (b.y + ry)) / ry;
    return dx * dx + dy * dy <= 1;
  }
  // Every other shape name is treated as a rectangle, with all four edges counted as inside.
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
  // Drawing and placeholder are joined when both exist; with neither, the result stays empty
  // rather than a zero-sized rectangle.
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
  // Right and bottom edges are outside, so truncating the coordinates below gives a valid pixel
  // index: at width 10, 9.9 reads column 9 and 10.0 is refused. Missing or disposed data has no
  // bounds and stops here too.
  if (!b || local.x < 0 || local.y < 0 || local.x >= b->width || local.y >= b->height) return false;
  if (!shapeFlag || !bitmapData_->transparent()) return true;
  // Alpha is the top byte, so even a nearly transparent pixel counts as a hit.
  return (bitmapData_->getPixel32(static_cast<int>(local.x), static_cast<int>(local.y)) >> 24) != 0;
}

// ---- SimpleButton ----

SimpleButton::SimpleButton(const MakeKey& key, Ref<DisplayObject> up, Ref<DisplayObject> over, Ref<DisplayObject> down,
                           Ref<DisplayObject> hitTest)
    : InteractiveObject(key) {
  upState = std::move(up);
  overState = std::move(over);
  downState = std::move(down);
  hitTestState = std::move(hitTest);
}

SimpleButton::~SimpleButton() {
  // A look that outlives its button no longer shows through it.
  for (const StateSlot* slot : {&upState, &overState, &downState})
    if (slot->value_ && slot->value_->paintRecord.partOf == this) slot->value_->paintRecord.partOf = nullptr;
}

namespace {
// Whether `target` is `from` or something `from` is drawn within, through parents
// and the buttons holding looks.
bool drawnWithin(const DisplayObject& from, const DisplayObject& target, std::vector<const DisplayObject*>& seen) {
  if (&from == &target) return true;
  // An object can be reached both by its parent and by its button, so visited ones are remembered
  // to end repeated or circular walks.
  if (std::find(seen.begin(), seen.end(), &from) != seen.end()) return false;
  seen.push_back(&from);
  if (from.parent() && drawnWithin(*from.parent(), target, seen)) return true;
  return from.paintRecord.partOf && drawnWithin(*from.paintRecord.partOf, target, seen);
}
}  // namespace

bool SimpleButton::holdsLook(const DisplayObject& object) const {
  return upState.get() == &object || overState.get() == &object || downState.get() == &object;
}

void SimpleButton::setStateObject(StateSlot& slot, Ref<DisplayObject> object) {
  if (object == slot.value_) return;
  // Accepting such an object would make the button part of its own look, and walks through parts
  // would not end.
  if (std::vector<const DisplayObject*> seen; object && drawnWithin(*this, *object, seen)) {
    log::error("Button \"{}\" ({}) cannot take itself or something it is drawn within as a state; it keeps its own",
               name(), symbolName());
    return;
  }
  if (&slot == &hitTestState) {  // draws nothing, but moves what the pointer reaches
    slot.value_ = std::move(object);
    notePointerFlagChange(*this);
    return;
  }
  noteDisplayChange(*this);  // where it was painted is redrawn, with what it shows now
  if (object && object->paintRecord.partOf != this) {
    // A look belongs to one button at a time. The other button must let go first, because letGoOf
    // clears partOf and would wipe the new owner if it ran later.
    if (SimpleButton* other = object->paintRecord.partOf) other->letGoOf(*object);
    object->paintRecord.partOf = this;
  }
  Ref<DisplayObject> old = std::exchange(slot.value_, std::move(object));
  // The same object may fill several slots. If up and over share a look and only over is replaced,
  // holdsLook still finds it in up and the link stays.
  if (old && old->paintRecord.partOf == this && !holdsLook(*old)) old->paintRecord.partOf = nullptr;
}

// The caller must hold its own reference to the object: clearing the slots may drop the last one
// held here, and partOf is written afterwards.
void SimpleButton::letGoOf(const DisplayObject& object) {
  noteDisplayChange(*this);
  for (StateSlot* slot : {&upState, &overState, &downState})
    if (slot->value_.get() == &object) slot->value_ = nullptr;
  object.paintRecord.partOf = nullptr;
}

Ref<DisplayObject> SimpleButton::currentStateObject() const {
  // A missing over or down look falls back to the up look, so the result is null only when that is
  // missing as well.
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

// At most one part is passed on, so the callback's result is not needed. The hit area is never
// offered, since it is not drawn.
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
  // Sent after the new size is stored, so handlers read the new values.
  Event e(Event::RESIZE);
  dispatchEvent(e);
}

void Stage::setFrameRate(double fps) {
  // Clamping would let NaN through, as its comparisons are all false.
  if (std::isnan(fps)) return;
  frameRate_ = std::clamp(fps, 0.0, 1000.0);
}

void Stage::setQuality(std::string_view q) {
  std::string lower;
  // The cast to unsigned char matters: tolower is undefined for negative char values.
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
  // Stored before the callbacks run, so code called from focusChanged already sees the new focus.
  // The locked old reference keeps that object alive until it has been told.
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
  // Climbs from the focused object, so focus is dropped when the root itself or anything below it
  // holds it.
  for (const DisplayObject* o = f.get(); o; o = o->parent())
    if (o == &subtreeRoot) {
      setFocus(nullptr);
      return;
    }
}

}  // namespace rt

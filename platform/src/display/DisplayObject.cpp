#include "rt/display/DisplayObject.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "rt/core/Errors.hpp"
#include "rt/core/RuntimeState.hpp"
#include "rt/display/DisplayChanges.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/SimpleButton.hpp"
#include "rt/display/Stage.hpp"

namespace rt {

namespace {
uint64_t g_instanceCounter = 0;

double normaliseDegrees(double deg) {
  double r = std::fmod(deg, 360.0);
  if (r > 180) r -= 360;
  if (r <= -180) r += 360;
  return r;
}
}  // namespace

Point pointerPosition() { return currentState().pointer; }
void setPointerPosition(const Point& p) { currentState().pointer = p; }

// ---- Transform ----

Matrix Transform::matrix() const { return owner_.matrix(); }
void Transform::setMatrix(const Matrix& m) { owner_.setMatrix(m); }
ColorTransform Transform::colorTransform() const { return owner_.colorTransform(); }
void Transform::setColorTransform(const ColorTransform& ct) { owner_.setColorTransform(ct); }
Matrix Transform::concatenatedMatrix() const { return owner_.concatenatedMatrix(); }
ColorTransform Transform::concatenatedColorTransform() const { return owner_.concatenatedColorTransform(); }

// ---- DisplayObject ----

DisplayObject::DisplayObject(const MakeKey&) : name_("instance" + std::to_string(++g_instanceCounter)) {}

DisplayObject::~DisplayObject() {
  if (mask_ && mask_->maskOwner_ == this) {
    mask_->maskOwner_ = nullptr;
    noteDisplayChange(*mask_);  // a mask outliving what it masked is drawn again
  }
  if (maskOwner_ && maskOwner_->mask_.get() == this) maskOwner_->mask_.reset();
}

void DisplayObject::rebuildMatrix() {
  double sx, cx, sy, cy;
  sinCosDegrees(rotation_, sx, cx);
  sinCosDegrees(rotation_ + skew_, sy, cy);
  matrix_.a = scaleX_ * cx;
  matrix_.b = scaleX_ * sx;
  matrix_.c = -scaleY_ * sy;
  matrix_.d = scaleY_ * cy;
  matrix_.tx = x_;
  matrix_.ty = y_;
  noteDisplayChange(*this);
}

// One gate for every transform setter: a NaN or an infinity is ignored, since one
// would poison every bound and hit test of the tree above the object.
void DisplayObject::setX(double v) {
  if (!std::isfinite(v) || v == x_) return;
  x_ = v;
  matrix_.tx = v;
  noteDisplayChange(*this);
}
void DisplayObject::setY(double v) {
  if (!std::isfinite(v) || v == y_) return;
  y_ = v;
  matrix_.ty = v;
  noteDisplayChange(*this);
}
void DisplayObject::setScaleX(double v) {
  if (!std::isfinite(v) || v == scaleX_) return;
  scaleX_ = v;
  rebuildMatrix();
}
void DisplayObject::setScaleY(double v) {
  if (!std::isfinite(v) || v == scaleY_) return;
  scaleY_ = v;
  rebuildMatrix();
}
void DisplayObject::setRotation(double degrees) {
  if (!std::isfinite(degrees) || normaliseDegrees(degrees) == rotation_) return;
  rotation_ = normaliseDegrees(degrees);
  rebuildMatrix();
}
void DisplayObject::setAlpha(double v) {
  if (!std::isfinite(v) || v == colorTransform_.alphaMultiplier) return;
  colorTransform_.alphaMultiplier = v;
  noteDisplayChange(*this);
}

void DisplayObject::setMatrix(const Matrix& m) {
  if (!m.isFinite() || m == matrix_) return;
  noteDisplayChange(*this);
  matrix_ = m;
  x_ = m.tx;
  y_ = m.ty;
  scaleX_ = std::hypot(m.a, m.b);
  scaleY_ = std::hypot(m.c, m.d);
  double rotX = scaleX_ == 0 ? 0 : std::atan2(m.b, m.a) * 180 / std::numbers::pi;
  double rotY = scaleY_ == 0 ? rotX : std::atan2(-m.c, m.d) * 180 / std::numbers::pi;
  if (m.determinant() < 0) {
    scaleY_ = -scaleY_;
    rotY += 180;
  }
  rotation_ = normaliseDegrees(rotX);
  skew_ = normaliseDegrees(rotY - rotX);
}

double DisplayObject::width() const {
  Rectangle r;
  return collectBounds(matrix_, true, r) ? r.width : 0;
}
double DisplayObject::height() const {
  Rectangle r;
  return collectBounds(matrix_, true, r) ? r.height : 0;
}

// Only the scale of that axis changes. In the parent the width is
// sx*w*|cos| + sy*h*|sin| for local bounds w x h (the height alike), so the new
// scale solves that for the wanted size; an object turned a quarter gets no
// horizontal extent from scaleX and is left alone.
std::optional<double> DisplayObject::scaleForSize(double size, bool horizontal) const {
  Rectangle local;
  if (!std::isfinite(size) || !collectBounds(Matrix(), true, local)) return std::nullopt;
  double s, c;
  sinCosDegrees(rotation_, s, c);
  double along = horizontal ? local.width : local.height, across = horizontal ? local.height : local.width;
  double own = horizontal ? scaleX_ : scaleY_, other = horizontal ? scaleY_ : scaleX_;
  double extent = along * std::abs(c);
  if (extent == 0) return std::nullopt;
  double scale = std::max(0.0, size - std::abs(other) * across * std::abs(s)) / extent;
  return own < 0 ? -scale : scale;
}

void DisplayObject::setWidth(double w) {
  if (auto sx = scaleForSize(w, true)) setScaleX(*sx);
}
void DisplayObject::setHeight(double h) {
  if (auto sy = scaleForSize(h, false)) setScaleY(*sy);
}

Stage* DisplayObject::stage() const { return dynamic_cast<Stage*>(topAncestor()); }

DisplayObject* DisplayObject::topAncestor() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return const_cast<DisplayObject*>(o);
}

namespace {
// Whether `to` can be reached from `from` through children, button states and masks:
// the paths a hit test follows.
bool reaches(const DisplayObject& from, const DisplayObject& to, std::vector<const DisplayObject*>& seen) {
  if (&from == &to) return true;
  if (std::find(seen.begin(), seen.end(), &from) != seen.end()) return false;
  seen.push_back(&from);
  if (auto m = from.mask(); m && reaches(*m, to, seen)) return true;
  if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&from)) {
    for (const auto& child : c->children())
      if (reaches(*child, to, seen)) return true;
  } else if (const auto* b = dynamic_cast<const SimpleButton*>(&from)) {
    for (const auto* state : {&b->upState, &b->overState, &b->downState, &b->hitTestState})
      if (*state && reaches(**state, to, seen)) return true;
  }
  return false;
}
}  // namespace

void DisplayObject::setMask(Ref<DisplayObject> m) {
  if (m) {
    std::vector<const DisplayObject*> seen;
    if (reaches(*m, *this, seen))
      throw ArgumentError(2004, "A mask cannot be the object itself, one of its ancestors, or an object it masks.");
  }
  // Besides this object, the new mask is drawn no more: it is noted while it is
  // still drawn as itself, or, when it masks another object, that object is
  // noted through it, as it loses its mask. The old mask, drawn again, is noted
  // once it is no mask.
  noteDisplayChange(*this);
  if (m) noteDisplayChange(*m);
  Ref<DisplayObject> old = std::move(mask_);
  if (old && old->maskOwner_ == this) old->maskOwner_ = nullptr;
  mask_ = std::move(m);
  if (mask_) {
    if (mask_->maskOwner_ && mask_->maskOwner_ != this) mask_->maskOwner_->mask_.reset();
    mask_->maskOwner_ = this;
  }
  if (old && old != mask_) noteDisplayChange(*old);
}

std::vector<std::shared_ptr<BitmapFilter>> DisplayObject::filters() const {
  std::vector<std::shared_ptr<BitmapFilter>> out;
  for (const auto& f : filters_) out.push_back(f->clone());
  return out;
}

void DisplayObject::setFilters(const std::vector<std::shared_ptr<BitmapFilter>>& filters) {
  noteDisplayChange(*this);
  filters_.clear();
  for (const auto& f : filters)
    if (f) filters_.push_back(f->clone());
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = matrix_;
  for (const DisplayObject* p = parent_; p; p = p->parent_) m.concat(p->matrix_);
  return m;
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
  ColorTransform ct = colorTransform_;
  for (const DisplayObject* p = parent_; p; p = p->parent_) {
    ColorTransform outer = p->colorTransform_;
    outer.concat(ct);
    ct = outer;
  }
  return ct;
}

std::optional<Rectangle> DisplayObject::contentBounds(bool) const { return std::nullopt; }

bool DisplayObject::contentHit(const Point& local, bool) const {
  auto b = contentBounds(true);
  return b && b->contains(local.x, local.y);
}

void DisplayObject::forEachPart(const std::function<bool(const DisplayObject&)>&) const {}

namespace {
bool finiteRect(const Rectangle& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}
}  // namespace

// A rectangle that is not finite (content drawn at infinity, a broken matrix) is
// left out, so it cannot spread to every bound above it.
bool DisplayObject::collectBounds(const Matrix& m, bool includeStrokes, Rectangle& out) const {
  bool any = false;
  if (auto own = contentBounds(includeStrokes)) {
    Rectangle r = m.transformRect(*own);
    if (finiteRect(r)) {
      out = r;
      any = true;
    }
  }
  forEachPart([&](const DisplayObject& part) {
    Rectangle r;
    if (part.collectBounds(part.matrix_.concatenated(m), includeStrokes, r) && finiteRect(r)) {
      if (!any) {
        out = r;
        any = true;
      } else {
        // Union that keeps zero-size extents (a line has no height but still counts).
        double l = std::min(out.x, r.x), t = std::min(out.y, r.y);
        double rr = std::max(out.right(), r.right()), b = std::max(out.bottom(), r.bottom());
        out = {l, t, rr - l, b - t};
      }
    }
    return true;
  });
  return any;
}

static Matrix toSpace(const DisplayObject& self, const DisplayObject* space) {
  if (space == &self) return Matrix();
  if (space && space == self.parent()) return self.matrix();
  Matrix m = self.concatenatedMatrix();
  if (space) m.concat(space->concatenatedMatrix().inverted());
  return m;
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
  Rectangle r;
  return collectBounds(toSpace(*this, space), true, r) ? r : Rectangle();
}

Rectangle DisplayObject::getRect(const DisplayObject* space) const {
  Rectangle r;
  return collectBounds(toSpace(*this, space), false, r) ? r : Rectangle();
}

Point DisplayObject::localToGlobal(const Point& p) const { return concatenatedMatrix().transformPoint(p); }
Point DisplayObject::globalToLocal(const Point& p) const {
  return concatenatedMatrix().inverted().transformPoint(p);
}
double DisplayObject::mouseX() const { return globalToLocal(pointerPosition()).x; }
double DisplayObject::mouseY() const { return globalToLocal(pointerPosition()).y; }

namespace {
// Masks nest through other masks; a cycle made after the fact (a mask's subtree
// later taking in what it masks) must not recurse without end.
constexpr int kMaxMaskNesting = 32;
int g_maskNesting = 0;
}  // namespace

bool DisplayObject::maskAllows(const Point& global) const {
  if (!mask_) return true;
  if (g_maskNesting >= kMaxMaskNesting) return false;
  ++g_maskNesting;
  struct Nesting {
    ~Nesting() { --g_maskNesting; }
  } nesting;
  // A mask works by its geometry alone, whether or not it is visible.
  return mask_->subtreeHit(global, mask_->concatenatedMatrix(), true, false);
}

void DisplayObject::forEachHitPart(const std::function<bool(const DisplayObject&)>& fn) const { forEachPart(fn); }

// A singular or non-finite matrix squashes the object to nothing: it hits nothing.
bool DisplayObject::subtreeHit(const Point& global, const Matrix& concat, bool shapeFlag, bool skipInvisible) const {
  if (skipInvisible && !visible_) return false;
  if (!concat.isInvertible()) return false;
  if (!maskAllows(global)) return false;
  Point local = concat.inverted().transformPoint(global);
  if (contentHit(local, shapeFlag)) return true;
  // One pointer captured, so the callback fits std::function's own storage: no allocation per object.
  struct Walk {
    const Point& global;
    const Matrix& concat;
    bool shapeFlag, skipInvisible, hit;
  } walk{global, concat, shapeFlag, skipInvisible, false};
  forEachHitPart([w = &walk](const DisplayObject& part) {
    if (part.maskOwner_) return true;  // a mask is not content
    if (part.subtreeHit(w->global, part.matrix_.concatenated(w->concat), w->shapeFlag, w->skipInvisible)) {
      w->hit = true;
      return false;
    }
    return true;
  });
  return walk.hit;
}

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
  const Matrix concat = concatenatedMatrix();
  if (!concat.isInvertible()) return false;
  if (!shapeFlag) return getBounds(nullptr).contains(x, y);
  return subtreeHit({x, y}, concat, true, false);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

Value& DisplayObject::prop(std::string_view key) {
  if (!props_) props_ = std::make_unique<Object>();
  return (*props_)[key];
}
bool DisplayObject::hasProp(std::string_view key) const { return props_ && props_->has(key); }
const Value* DisplayObject::findProp(std::string_view key) const { return props_ ? props_->find(key) : nullptr; }

Ref<DisplayObject> DisplayObject::self() { return Ref<DisplayObject>(weak_from_this().lock()); }

void DisplayObject::propagationPath(std::vector<EventDispatcher*>& out) {
  for (DisplayObjectContainer* p = parent_; p; p = p->parent_) out.push_back(p);
}

}  // namespace rt

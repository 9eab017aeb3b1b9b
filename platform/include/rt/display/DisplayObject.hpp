#pragma once
// The base of everything on the display list.
//
// Transform properties are accessors because they have side effects: x(), setX(5).
// The position, scales and rotation are kept as given (rotation normalised to
// (-180, 180]) and the matrix is rebuilt from them; setting a matrix decomposes it.
// Bounds count fills with alpha 0 and invisible children. Every object carries a
// property bag (prop) for values that scripts and code hang on it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/Value.hpp"
#include "rt/display/DisplayChanges.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/EventDispatcher.hpp"
#include "rt/filters/BitmapFilter.hpp"
#include "rt/geom/ColorTransform.hpp"
#include "rt/geom/Matrix.hpp"
#include "rt/geom/Rectangle.hpp"

namespace rt {

class DisplayObject;
class DisplayObjectContainer;
class Stage;
class RenderState;
class SimpleButton;

// The runtime's transform object: clip->transform().setColorTransform(ct).
class Transform {
 public:
  explicit Transform(DisplayObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Matrix matrix() const;
  void setMatrix(const Matrix& m);
  ColorTransform colorTransform() const;
  void setColorTransform(const ColorTransform& ct);
  // From this object's space to the space of the top of its tree (the stage when on it).
  Matrix concatenatedMatrix() const;
  ColorTransform concatenatedColorTransform() const;

 private:
  DisplayObject& owner_;
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  // Made through rt::make only (see MakeKey).
  explicit DisplayObject(const MakeKey&);
  ~DisplayObject() override;

  double x() const { return x_; }
  void setX(double v);
  double y() const { return y_; }
  void setY(double v);
  double scaleX() const { return scaleX_; }
  void setScaleX(double v);
  double scaleY() const { return scaleY_; }
  void setScaleY(double v);
  // Degrees in (-180, 180].
  double rotation() const { return rotation_; }
  void setRotation(double degrees);
  double alpha() const { return colorTransform_.alphaMultiplier; }
  void setAlpha(double v);
  bool visible() const { return visible_; }
  void setVisible(bool v) {
    if (v == visible_) return;
    if (!v) noteDisplayChange(*this);  // noted while it shows
    visible_ = v;
    if (v) noteDisplayChange(*this);
  }
  // The bounds' size in the parent's space; setting it changes the scale. Virtual,
  // since a text field sets its box instead, however it is referenced.
  virtual double width() const;
  virtual void setWidth(double w);
  virtual double height() const;
  virtual void setHeight(double h);
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  // The library symbol this object was made from, for dumps; empty for code-made objects.
  const std::string& symbolName() const { return symbolName_; }
  void setSymbolName(std::string n) { symbolName_ = std::move(n); }

  DisplayObjectContainer* parent() const { return parent_; }
  Stage* stage() const;
  // The top of this object's tree (the stage when on it, else the last ancestor).
  DisplayObject* topAncestor() const;

  Ref<DisplayObject> mask() const { return mask_; }
  // ArgumentError for a mask that would hit-test itself: the object itself, one of
  // its ancestors, or an object whose mask chain leads back here.
  void setMask(Ref<DisplayObject> m);
  // The object this one masks, if any: a mask is not drawn and not hit.
  DisplayObject* maskedObject() const { return maskOwner_; }

  std::vector<std::shared_ptr<BitmapFilter>> filters() const;
  void setFilters(const std::vector<std::shared_ptr<BitmapFilter>>& filters);
  const std::vector<std::shared_ptr<BitmapFilter>>& filterList() const { return filters_; }
  bool cacheAsBitmap = false;  // accepted and ignored

  Transform& transform() { return transform_; }
  const Matrix& matrix() const { return matrix_; }
  void setMatrix(const Matrix& m);
  const ColorTransform& colorTransform() const { return colorTransform_; }
  void setColorTransform(const ColorTransform& ct) {
    if (ct == colorTransform_) return;
    colorTransform_ = ct;
    noteDisplayChange(*this);
  }
  Matrix concatenatedMatrix() const;
  ColorTransform concatenatedColorTransform() const;

  // Bounds in the space of another object (null: global space). getRect leaves out strokes.
  Rectangle getBounds(const DisplayObject* space) const;
  Rectangle getRect(const DisplayObject* space) const;
  Rectangle getBounds(const Ref<DisplayObject>& space) const { return getBounds(space.get()); }
  Rectangle getRect(const Ref<DisplayObject>& space) const { return getRect(space.get()); }
  Point localToGlobal(const Point& p) const;
  Point globalToLocal(const Point& p) const;
  // The pointer in this object's coordinates.
  double mouseX() const;
  double mouseY() const;
  // x, y in global (stage) coordinates. Without shapeFlag the bounds are tested,
  // with it the drawn geometry (masks clip it).
  bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
  bool hitTestObject(const DisplayObject& other) const;
  bool hitTestObject(const Ref<DisplayObject>& other) const { return other && hitTestObject(*other); }

  // Extra named properties, created on first write (prop returns undefined members as created).
  Value& prop(std::string_view key);
  bool hasProp(std::string_view key) const;
  const Value* findProp(std::string_view key) const;

  // A reference to this object; empty when it is not held by a shared_ptr.
  Ref<DisplayObject> self();
  template <class T>
  Ref<T> as() {
    return self().template as<T>();
  }
  template <class T>
  Ref<T> tryAs() {
    return self().template tryAs<T>();
  }

  // Own content, for renderers and dumps: whether anything is drawn by this object itself.
  std::optional<Rectangle> ownContentBounds(bool includeStrokes = true) const { return contentBounds(includeStrokes); }
  bool ownContentHit(const Point& local, bool shapeFlag) const { return contentHit(local, shapeFlag); }
  // Draws this object's own content; the renderer overrides in the classes it draws itself.
  virtual void renderContent(RenderState&) const {}
  // Whether the placeholder captions of all this subtree are drawn over all of
  // it, laid out together (see Sprite::setCaptionsOnTop).
  virtual bool captionsOnTop() const { return false; }

  // Bounds of this subtree under a matrix from this object's space; false when empty.
  bool collectBounds(const Matrix& m, bool includeStrokes, Rectangle& out) const;
  // Geometry test of this subtree at a global point; concat is this object's
  // concatenated matrix. Invisible objects count unless skipInvisible.
  bool subtreeHit(const Point& global, const Matrix& concat, bool shapeFlag, bool skipInvisible) const;

  // For a window's partial redraws: where this subtree was last painted on its
  // stage's surface, and the stage's change round it was last noted in.
  struct PaintRecord {
    Rectangle bounds;
    bool painted = false;
    std::uint32_t notedRound = 0;
    SimpleButton* partOf = nullptr;  // the button holding this as one of its looks
  };
  mutable PaintRecord paintRecord;

 protected:
  // The bounds of what this object draws itself, in its own space; nullopt when nothing.
  virtual std::optional<Rectangle> contentBounds(bool includeStrokes) const;
  // Whether own content covers a local point: geometry with shapeFlag, else the content bounds.
  virtual bool contentHit(const Point& local, bool shapeFlag) const;
  // Sub-objects that are part of this one (children, button states).
  virtual void forEachPart(const std::function<bool(const DisplayObject&)>& fn) const;
  // The parts a geometry hit test looks into; a button lets its hit area alone decide.
  virtual void forEachHitPart(const std::function<bool(const DisplayObject&)>& fn) const;

  std::shared_ptr<const void> retainForDispatch() override { return weak_from_this().lock(); }
  void propagationPath(std::vector<EventDispatcher*>& out) override;

 private:
  friend class DisplayObjectContainer;
  friend class MovieClip;
  void rebuildMatrix();
  std::optional<double> scaleForSize(double size, bool horizontal) const;
  bool maskAllows(const Point& global) const;

  DisplayObjectContainer* parent_ = nullptr;
  std::string name_;
  std::string symbolName_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, skew_ = 0;
  Matrix matrix_;
  ColorTransform colorTransform_;
  bool visible_ = true;
  Ref<DisplayObject> mask_;
  DisplayObject* maskOwner_ = nullptr;
  std::vector<std::shared_ptr<BitmapFilter>> filters_;
  std::unique_ptr<Object> props_;
  Transform transform_{*this};
  int timelineIndex_ = -1;  // which child of the parent's timeline placed this object
};

// The pointer position in global coordinates, kept by the frame loop.
Point pointerPosition();
void setPointerPosition(const Point& p);

}  // namespace rt

#pragma once
// A display object with children. The container owns its children; a child's
// parent pointer is cleared when it is removed. Children are drawn first to last,
// so the last is on top.
#include <string_view>
#include <vector>

#include "rt/display/InteractiveObject.hpp"

namespace rt {

class MovieClip;
class SimpleButton;
class TextField;

class DisplayObjectContainer : public InteractiveObject {
 public:
  explicit DisplayObjectContainer(const MakeKey& key) : InteractiveObject(key) {}
  // Children that live on (held elsewhere) lose their parent pointer.
  ~DisplayObjectContainer() override;
  // Adds on top; a child of another container is moved here. ArgumentError for the
  // container itself or one of its ancestors, TypeError for an empty reference.
  Ref<DisplayObject> addChild(Ref<DisplayObject> child);
  Ref<DisplayObject> addChildAt(Ref<DisplayObject> child, int index);  // RangeError outside 0..numChildren
  Ref<DisplayObject> removeChild(const Ref<DisplayObject>& child);     // ArgumentError if not a child
  Ref<DisplayObject> removeChildAt(int index);                         // RangeError
  void removeChildren(int beginIndex = 0, int endIndex = 0x7fffffff);
  Ref<DisplayObject> getChildAt(int index) const;  // RangeError
  // The first child with that name; empty when there is none.
  Ref<DisplayObject> getChildByName(std::string_view name) const;
  int getChildIndex(const DisplayObject& child) const;  // ArgumentError if not a child
  int getChildIndex(const Ref<DisplayObject>& child) const;
  void setChildIndex(const Ref<DisplayObject>& child, int index);
  void swapChildren(const Ref<DisplayObject>& a, const Ref<DisplayObject>& b);
  void swapChildrenAt(int a, int b);
  int numChildren() const { return static_cast<int>(children_.size()); }
  // True for the container itself and every descendant.
  bool contains(const DisplayObject* other) const;
  bool contains(const Ref<DisplayObject>& other) const { return contains(other.get()); }
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) {
    if (v == mouseChildren_) return;
    mouseChildren_ = v;
    notePointerFlagChange(*this);
  }
  bool tabChildren = true;
  const std::vector<Ref<DisplayObject>>& children() const { return children_; }

  // Shortcuts for game code: the named child as a given class. TypeError when the
  // child is absent or of another class.
  Ref<DisplayObject> child(std::string_view name) const;
  template <class T = MovieClip>
  Ref<T> mc(std::string_view name) const {
    return child(name).template as<T>();
  }
  template <class T = TextField>
  Ref<T> tf(std::string_view name) const {
    return child(name).template as<T>();
  }
  template <class T = SimpleButton>
  Ref<T> btn(std::string_view name) const {
    return child(name).template as<T>();
  }
  // A descendant by dotted names, "menu.customize.genderpanel"; TypeError when a
  // step is absent or not a container, or the last is not a T.
  template <class T = DisplayObject>
  Ref<T> path(std::string_view dotted) const {
    return pathObject(dotted).template as<T>();
  }
  Ref<DisplayObject> pathObject(std::string_view dotted) const;

 protected:
  void forEachPart(const std::function<bool(const DisplayObject&)>& fn) const override;
  // Inserts a child placed by a timeline at an index, with the usual events.
  void insertChild(Ref<DisplayObject> child, std::size_t index);

 private:
  void detachChild(std::size_t index, bool events);
  static void dispatchAddedEvents(const Ref<DisplayObject>& child);

  std::vector<Ref<DisplayObject>> children_;
  bool mouseChildren_ = true;
};

// Takes an object out of its parent, if it has one; empty references are fine.
// Screens call it from destroy(), which may run more than once.
void detach(DisplayObject* object);
inline void detach(const Ref<DisplayObject>& object) { detach(object.get()); }

}  // namespace rt

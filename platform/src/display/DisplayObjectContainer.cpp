/*
 * Keeps an ordered list of child display objects and carries out adding, removing, reordering and
 * lookup. Additions end in insertChild() and removals in detachChild(), which keep the list and
 * each child's parent_ pointer in agreement. Removal events go out while the child is still
 * attached, and added events once it is in place. Event handlers may rearrange the tree during
 * either call, so positions and parents are checked again after dispatching. Reordering within one
 * container sends no events.
 */
#include "rt/display/DisplayObjectContainer.hpp"

#include <algorithm>

#include "rt/core/Errors.hpp"
#include "rt/display/DisplayChanges.hpp"
#include "rt/display/Stage.hpp"

namespace rt {

namespace {

// Bounds how often insertChild() takes a child from another parent: eight detachments, then it
// gives up if the child has yet another parent.
constexpr int kMaxMoveRounds = 8;

[[noreturn]] void throwOutOfBounds() { throw RangeError(2006, "The supplied index is out of bounds."); }
[[noreturn]] void throwNotAChild() { throw ArgumentError(2025, "The supplied DisplayObject must be a child of the caller."); }

// Starts at the object itself and climbs to the root, the route a bubbling event takes. Callers
// use it to skip building and dispatching an event that nobody on that route would hear.
bool anyListenerUpward(const DisplayObject& o, std::string_view type) {
  for (const DisplayObject* p = &o; p; p = p->parent())
    if (p->hasEventListener(type)) return true;
  return false;
}

// The objects of a subtree that listen for a type, parents before children.
void collectListeners(const Ref<DisplayObject>& o, std::string_view type, std::vector<Ref<DisplayObject>>& out) {
  if (o->hasEventListener(type)) out.push_back(o);
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(o.get()))
    for (const auto& child : c->children()) collectListeners(child, type, out);
}

bool within(const DisplayObject& o, const DisplayObject& root) {
  for (const DisplayObject* p = &o; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

// Handlers run between the targets and may move any of them: each target hears the
// event only while it is still in the subtree and the subtree is still on the stage.
void broadcastSubtree(const Ref<DisplayObject>& root, const char* type) {
  // The list is complete before the first handler runs, so handlers can alter child lists without
  // disturbing the walk. Its strong references keep targets alive even if a handler drops them.
  std::vector<Ref<DisplayObject>> targets;
  collectListeners(root, type, targets);
  for (auto& t : targets) {
    if (!root->stage() || !within(*t, *root)) continue;
    Event e(type);
    t->dispatchEvent(e);
  }
}

}  // namespace

// Children may be held elsewhere and outlive the container, so their back pointers are cleared or
// they would dangle. No removal events are sent here.
DisplayObjectContainer::~DisplayObjectContainer() {
  for (auto& c : children_) {
    c->parent_ = nullptr;
    c->timelineIndex_ = -1;
  }
}

void DisplayObjectContainer::dispatchAddedEvents(const Ref<DisplayObject>& child) {
  if (anyListenerUpward(*child, Event::ADDED)) {
    Event e(Event::ADDED, true);
    child->dispatchEvent(e);
  }
  // Looks at the parent and stage again because an ADDED handler may have taken the child out; it
  // then gets no ADDED_TO_STAGE.
  if (child->parent() && child->stage()) broadcastSubtree(child, Event::ADDED_TO_STAGE);
}

// Expects a valid index. The local reference keeps the child alive after its list entry is erased,
// through the last writes to its fields. With events false the child is unlinked at once.
void DisplayObjectContainer::detachChild(std::size_t index, bool events) {
  Ref<DisplayObject> child = children_[index];
  if (events) {
    if (anyListenerUpward(*child, Event::REMOVED)) {
      Event e(Event::REMOVED, true);
      child->dispatchEvent(e);
    }
    if (Stage* s = stage()) {
      broadcastSubtree(child, Event::REMOVED_FROM_STAGE);
      s->focusLeaving(*child);
    }
    // A handler may have moved the child already.
    if (child->parent_ != this) return;
    // Handlers may have added or removed siblings, so the index passed in can be stale: a child at
    // 2 is at 1 once a sibling before it has gone.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    index = static_cast<std::size_t>(it - children_.begin());
  }
  // Must come before parent_ is cleared, since the note climbs the parents to find the stage.
  noteDisplayChange(*child);  // where it was painted is redrawn
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  child->parent_ = nullptr;
  child->timelineIndex_ = -1;
}

void DisplayObjectContainer::insertChild(Ref<DisplayObject> child, std::size_t index) {
  // The old parent's REMOVED handlers may place the child somewhere else again; the
  // parent is looked at anew after each round, so the tree lists the child once.
  for (int round = 0; child->parent_ && child->parent_ != this; ++round) {
    DisplayObjectContainer* old = child->parent_;
    if (round == kMaxMoveRounds) return;  // handlers keep moving it: their placement stands
    auto it = std::find(old->children_.begin(), old->children_.end(), child);
    old->detachChild(static_cast<std::size_t>(it - old->children_.begin()), true);
  }
  if (child->parent_ == this) {
    // Moving within this container: no events.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    // Taken after the erase, when the list is one shorter: moving a child to the top of three
    // means inserting at 2, the end of the remaining two.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    noteDisplayChange(*child);
    return;
  }
  // The index was checked before the old parent's handlers ran, and they may have shrunk this
  // list, so it is limited again.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  // Set before the note and the events, as both follow parent_ upward. The events come last
  // because a handler may move the child again, and nothing after them relies on its place.
  child->parent_ = this;
  noteDisplayChange(*child);
  dispatchAddedEvents(child);
}

Ref<DisplayObject> DisplayObjectContainer::addChild(Ref<DisplayObject> child) {
  // A child already here leaves its place before going back in, so among three children the top is
  // index 2, while a newcomer goes to 3. A null child passes through to addChildAt(), which
  // throws.
  int top = child && child->parent_ == this ? numChildren() - 1 : numChildren();
  return addChildAt(std::move(child), top);
}

// All checks run before anything changes, so a refused call leaves both parents as they were. The
// returned child may already be elsewhere if a handler moved it.
Ref<DisplayObject> DisplayObjectContainer::addChildAt(Ref<DisplayObject> child, int index) {
  if (!child) throw TypeError(2007, "Parameter child must be non-null.");
  if (child.get() == this) throw ArgumentError(2024, "An object cannot be added as a child of itself.");
  // Refuses a child that holds this container at some depth, which would close a loop and make
  // every climb through the parents endless.
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get()); c && c->contains(this))
    throw ArgumentError(2150, "An object cannot be added as a child to one of it's children (or children's children, etc.).");
  int limit = child->parent_ == this ? numChildren() - 1 : numChildren();
  if (index < 0 || index > limit) throwOutOfBounds();
  // A move within the same parent keeps the timeline index; only arriving from elsewhere resets
  // it.
  if (child->parent_ != this) child->timelineIndex_ = -1;  // code now owns its place
  insertChild(child, static_cast<std::size_t>(index));
  return child;
}

Ref<DisplayObject> DisplayObjectContainer::removeChild(const Ref<DisplayObject>& child) {
  if (!child) throw TypeError(2007, "Parameter child must be non-null.");
  return removeChildAt(getChildIndex(*child));
}

Ref<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) throwOutOfBounds();
  Ref<DisplayObject> child = children_[static_cast<std::size_t>(index)];
  detachChild(static_cast<std::size_t>(index), true);
  return child;
}

// Both ends are inclusive and the end is cut to the last child: with four children, 1 to 100
// removes those at 1, 2 and 3. An empty container accepts a begin of 0 quietly instead of
// throwing.
void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
  if (children_.empty() && beginIndex == 0) return;
  endIndex = std::min(endIndex, numChildren() - 1);
  if (beginIndex < 0 || beginIndex > endIndex) throwOutOfBounds();
  // Works from a copy because each removal shifts the later indexes and handlers may change the
  // list. A child that a handler has already taken away is skipped by the parent test below.
  std::vector<Ref<DisplayObject>> doomed(children_.begin() + beginIndex, children_.begin() + endIndex + 1);
  for (auto& c : doomed)
    if (c->parent_ == this) removeChild(c);
}

Ref<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) throwOutOfBounds();
  return children_[static_cast<std::size_t>(index)];
}

// Names need not be unique: the match lowest in the list wins. No match gives an empty reference,
// whereas child() throws.
Ref<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name() == name) return c;
  return {};
}

// Compares by identity and throws for an object that is not a direct child, so callers need no
// test for a missing index.
int DisplayObjectContainer::getChildIndex(const DisplayObject& child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == &child) return static_cast<int>(i);
  throwNotAChild();
}

int DisplayObjectContainer::getChildIndex(const Ref<DisplayObject>& child) const {
  if (!child) throw TypeError(2007, "Parameter child must be non-null.");
  return getChildIndex(*child);
}

// The index is the final position: moving A to 2 in A, B, C, D leaves B, C, D after the erase and
// B, C, A, D after the insert.
void DisplayObjectContainer::setChildIndex(const Ref<DisplayObject>& child, int index) {
  int from = getChildIndex(child);
  if (index < 0 || index >= numChildren()) throwOutOfBounds();
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, child);
  noteDisplayChange(*child);
}

void DisplayObjectContainer::swapChildren(const Ref<DisplayObject>& a, const Ref<DisplayObject>& b) {
  swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
  if (a < 0 || a >= numChildren() || b < 0 || b >= numChildren()) throwOutOfBounds();
  std::swap(children_[static_cast<std::size_t>(a)], children_[static_cast<std::size_t>(b)]);
  // Both are noted, since trading places changes what each one covers or is covered by.
  noteDisplayChange(*children_[static_cast<std::size_t>(a)]);
  noteDisplayChange(*children_[static_cast<std::size_t>(b)]);
}

// Climbs from the other object, so the container counts as containing itself, and null gives
// false.
bool DisplayObjectContainer::contains(const DisplayObject* other) const {
  for (const DisplayObject* o = other; o; o = o->parent())
    if (o == this) return true;
  return false;
}

Ref<DisplayObject> DisplayObjectContainer::child(std::string_view name) const {
  auto c = getChildByName(name);
  if (!c) throwNullReference(std::string(name));
  return c;
}

// Walks a dotted path one name at a time: "a.b.c" finds a here, b in a, then c in b. Every step
// before the last must be a container; the last may be any display object.
Ref<DisplayObject> DisplayObjectContainer::pathObject(std::string_view dotted) const {
  const DisplayObjectContainer* at = this;
  Ref<DisplayObject> found;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = dotted.find('.', start);
    std::string_view step = dotted.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    found = at->getChildByName(step);
    // Reports the path up to the step that failed: if b is missing from "a.b.c", the message names
    // "a.b".
    if (!found) throwNullReference(std::string(dotted.substr(0, dot)));
    if (dot == std::string_view::npos) return found;
    at = dynamic_cast<const DisplayObjectContainer*>(found.get());
    if (!at) throwNullReference(std::string(dotted.substr(0, dot)) + " has no children");
    start = dot + 1;
  }
}

// Visits children from first to last and stops as soon as the callback returns false. The callback
// must leave the child list alone, as the loop runs over it directly.
void DisplayObjectContainer::forEachPart(const std::function<bool(const DisplayObject&)>& fn) const {
  for (const auto& c : children_)
    if (!fn(*c)) return;
}

// Does nothing for null or for an object without a parent. Otherwise it goes through
// removeChildAt(), so the usual removal events are sent.
void detach(DisplayObject* object) {
  if (!object || !object->parent()) return;
  DisplayObjectContainer* p = object->parent();
  p->removeChildAt(p->getChildIndex(*object));
}

}  // namespace rt

/*
 * Checks the order in which event listeners run and what happens when handlers change things in
 * the middle of a dispatch. Handlers append to a local string or vector captured by reference, and
 * the test then compares the whole sequence, so a missing, extra or misplaced call shows up as a
 * different text. Plain dispatchers cover ordering, removal and the frame broadcast, while nodes
 * linked through parent pointers cover bubbling, stopping and re-sending. Several cases destroy a
 * dispatcher or send the same event again while a handler is still running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/core/Errors.hpp"
#include "rt/events/EventDispatcher.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/events/MouseEvent.hpp"

namespace {

using rt::Event;
using rt::EventDispatcher;
using rt::MouseEvent;

// A dispatcher with a parent chain, standing in for display objects.
class Node : public EventDispatcher, public std::enable_shared_from_this<Node> {
 public:
  explicit Node(std::string n, Node* parent = nullptr) : name(std::move(n)), parent(parent) {}
  std::string name;
  Node* parent;

 protected:
  // Lists the ancestors nearest first and leaves out the node itself: for leaf under mid under
  // root it gives mid, root. The parents are raw pointers, so they have to outlive the dispatch;
  // the tests declare them before their children.
  void propagationPath(std::vector<EventDispatcher*>& out) override {
    for (Node* p = parent; p; p = p->parent) out.push_back(p);
  }
  // For a node on the stack, lock() gives a null pointer where shared_from_this() would throw. For
  // a node held by a shared_ptr it gives a counted reference, which keeps the node alive for as
  // long as the dispatch holds it.
  std::shared_ptr<const void> retainForDispatch() override { return weak_from_this().lock(); }
};

struct Recorder {
  std::vector<std::string> log;
  void onEvent(Event& e) { log.push_back("member:" + e.type()); }
  // Takes the derived event class, so the dispatcher has to check what the event really is before
  // it can call this.
  void onMouse(MouseEvent& e) { log.push_back("mouse:" + e.type()); }
};

TEST(EventDispatch, BubblesFromTargetThroughParentsWithPhases) {
  Node root("root"), mid("mid", &root), leaf("leaf", &mid);
  std::vector<std::string> seen;
  for (Node* n : {&root, &mid, &leaf}) {
    // The node pointer is captured by value because it changes with each round of the loop. Each
    // entry reads owner/target/current/phase.
    n->addEventListener("ping", [n, &seen](Event& e) {
      auto* target = static_cast<Node*>(e.target());
      auto* current = static_cast<Node*>(e.currentTarget());
      seen.push_back(n->name + "/" + target->name + "/" + current->name + "/" +
                     (e.eventPhase() == rt::EventPhase::AtTarget ? "at" : "bubble"));
    });
  }
  // The second argument makes the event bubble, which gives the first three entries. The flat
  // event after it reaches the leaf alone and adds just the fourth.
  Event bubbling("ping", true);
  leaf.dispatchEvent(bubbling);
  Event flat("ping", false);
  leaf.dispatchEvent(flat);
  EXPECT_EQ(seen, (std::vector<std::string>{"leaf/leaf/leaf/at", "mid/leaf/mid/bubble", "root/leaf/root/bubble",
                                            "leaf/leaf/leaf/at"}));
}

TEST(EventDispatch, PriorityThenRegistrationOrder) {
  EventDispatcher d;
  std::string order;
  d.addEventListener("x", [&](Event&) { order += "a"; }, 0);
  d.addEventListener("x", [&](Event&) { order += "b"; }, 5);
  d.addEventListener("x", [&](Event&) { order += "c"; }, 0);
  d.addEventListener("x", [&](Event&) { order += "d"; }, -1);
  d.addEventListener("x", [&](Event&) { order += "e"; }, 5);
  Event e("x");
  d.dispatchEvent(e);
  // Higher priority runs first and ties keep registration order: b and e at 5, then a and c at 0,
  // then d at -1.
  EXPECT_EQ(order, "beacd");
}

TEST(EventDispatch, SnapshotSkipsRemovedAndDefersAdded) {
  EventDispatcher d;
  std::string order;
  // Filled in only after the first listener is registered. That listener reads it by reference
  // when it runs, so it sees the real id by then.
  rt::ListenerId second = 0;
  d.addEventListener("x", [&](Event&) {
    order += "1";
    d.removeEventListener(second);
    // Captures the test's own locals, not the outer handler's frame, so it stays valid after that
    // handler returns.
    d.addEventListener("x", [&](Event&) { order += "new"; });
  });
  second = d.addEventListener("x", [&](Event&) { order += "2"; });
  d.addEventListener("x", [&](Event&) { order += "3"; });
  Event e("x");
  d.dispatchEvent(e);
  EXPECT_EQ(order, "13");
  order.clear();
  Event again("x");
  d.dispatchEvent(again);
  // The listener added in the first round runs now. Listener 1 also adds another one in this
  // round, but that one has to wait, so "new" appears once.
  EXPECT_EQ(order, "13new");
}

TEST(EventDispatch, StopPropagationFinishesTheObjectStopImmediateDoesNot) {
  struct Case {
    bool immediate;
    std::string expected;
  } cases[] = {{false, "leaf1 leaf2 "}, {true, "leaf1 "}};
  for (const auto& c : cases) {
    Node root("root"), leaf("leaf", &root);
    std::string order;
    leaf.addEventListener("x", [&](Event& e) {
      order += "leaf1 ";
      // Both calls keep the event from reaching the root. Only the immediate one also skips the
      // remaining listeners on the leaf itself, here leaf2.
      if (c.immediate) e.stopImmediatePropagation();
      else e.stopPropagation();
    });
    leaf.addEventListener("x", [&](Event&) { order += "leaf2 "; });
    root.addEventListener("x", [&](Event&) { order += "root "; });
    Event e("x", true);
    leaf.dispatchEvent(e);
    EXPECT_EQ(order, c.expected) << "immediate=" << c.immediate;
  }
}

TEST(EventDispatch, MemberHandlerIdentityAndTypedHandlers) {
  EventDispatcher d;
  Recorder r, other;
  d.addEventListener("x", &r, &Recorder::onEvent);
  d.addEventListener("x", &r, &Recorder::onEvent);  // same owner and member: no-op
  d.addEventListener("x", &other, &Recorder::onEvent);
  Event e("x");
  d.dispatchEvent(e);
  EXPECT_EQ(r.log.size(), 1u);
  EXPECT_EQ(other.log.size(), 1u);

  d.removeEventListener("x", &r, &Recorder::onEvent);
  EXPECT_TRUE(d.hasEventListener("x"));
  d.removeEventListener("x", &other, &Recorder::onEvent);
  // Also shows that the repeated registration was not stored: a second entry for r would still be
  // listed here after its single removal.
  EXPECT_FALSE(d.hasEventListener("x"));

  d.addEventListener(MouseEvent::MOUSE_DOWN, &r, &Recorder::onMouse);
  MouseEvent down(MouseEvent::MOUSE_DOWN);
  d.dispatchEvent(down);
  EXPECT_EQ(r.log.back(), "mouse:mouseDown");
  // Has the type string the mouse handler listens for but is not a MouseEvent. The dispatcher must
  // raise an error instead of passing the handler an object of the wrong class.
  Event plain(MouseEvent::MOUSE_DOWN);
  // A try block instead of EXPECT_THROW, because the error number is checked as well as the class.
  try {
    d.dispatchEvent(plain);
    FAIL() << "a mouse handler accepted a plain event";
  } catch (const rt::TypeError& err) {
    EXPECT_EQ(err.errorID(), 1034);
  }
}

TEST(EventDispatch, RemoveListenersOwnedByAndScopes) {
  EventDispatcher d;
  Recorder a, b;
  d.addEventListener("x", &a, &Recorder::onEvent);
  d.addEventListener("y", &a, &Recorder::onEvent);
  d.addEventListener("x", &b, &Recorder::onEvent);
  // Drops the listeners of one owner under both event types and leaves b on "x", so b hears one
  // event and a hears none.
  d.removeListenersOwnedBy(&a);
  Event x("x"), y("y");
  d.dispatchEvent(x);
  d.dispatchEvent(y);
  EXPECT_TRUE(a.log.empty());
  EXPECT_EQ(b.log.size(), 1u);

  {
    // Leaving the block destroys the scope, and that takes its listener off the dispatcher, which
    // lives on.
    rt::ListenerScope scope;
    scope.listen(d, "z", &a, &Recorder::onEvent);
    EXPECT_TRUE(d.hasEventListener("z"));
  }
  EXPECT_FALSE(d.hasEventListener("z"));

  // A source that dies before the scope needs no removal.
  rt::ListenerScope scope;
  {
    EventDispatcher shortLived;
    scope.listen(shortLived, "z", &a, &Recorder::onEvent);
  }
  // The dispatcher listened to is already destroyed here, so clearing must not reach into it.
  scope.clear();
  EXPECT_EQ(scope.size(), 0u);
}

// Run under the sanitizers: the object a handler runs on is released inside the handler.
TEST(EventDispatch, OwnerReleasedInsideItsOwnHandler) {
  Node root("root");
  auto leaf = std::make_shared<Node>("leaf", &root);
  std::string order;
  leaf->addEventListener("x", [&](Event&) {
    order += "first ";
    // From here on only the reference taken through retainForDispatch keeps the node alive.
    // Without it the second listener and the walk up to the root would use a destroyed object.
    leaf.reset();  // the last outside reference
  });
  leaf->addEventListener("x", [&](Event&) { order += "second "; });
  root.addEventListener("x", [&](Event&) { order += "root "; });
  Event e("x", true);
  auto* raw = leaf.get();
  raw->dispatchEvent(e);
  EXPECT_EQ(order, "first second root ");
  EXPECT_FALSE(leaf);

  // Not held by a shared_ptr: its later listeners are skipped once it is gone.
  auto owned = std::make_unique<EventDispatcher>();
  order.clear();
  owned->addEventListener("x", [&](Event&) {
    order += "first ";
    // Destroys the dispatcher while its own handler runs. The text is appended before this, so the
    // handler uses none of its captures afterwards.
    owned.reset();
  });
  owned->addEventListener("x", [&](Event&) { order += "second "; });
  Event e2("x");
  owned->dispatchEvent(e2);
  EXPECT_EQ(order, "first ");
}

TEST(EventDispatch, RedispatchFromInsideAHandlerKeepsTheOuterState) {
  Node root("root"), leaf("leaf", &root), other("other");
  std::vector<std::string> seen;
  leaf.addEventListener("x", [&](Event& e) {
    // Sends the event that is still being dispatched on the leaf. Its target is "other" during the
    // inner call and must be the leaf again afterwards, both for the rest of this handler and for
    // the root.
    other.dispatchEvent(e);
    seen.push_back("leaf sees target " + static_cast<Node*>(e.target())->name);
  });
  other.addEventListener("x", [&](Event& e) { seen.push_back("other sees " + static_cast<Node*>(e.target())->name); });
  root.addEventListener("x", [&](Event& e) { seen.push_back("root sees " + static_cast<Node*>(e.target())->name); });
  Event e("x", true);
  leaf.dispatchEvent(e);
  EXPECT_EQ(seen, (std::vector<std::string>{"other sees other", "leaf sees target leaf", "root sees leaf"}));
}

TEST(EventDispatch, EnterFrameBroadcastReachesLiveListenersInOrder) {
  std::string order;
  auto a = std::make_unique<EventDispatcher>();
  auto b = std::make_unique<EventDispatcher>();
  EventDispatcher c;
  b->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
    EXPECT_FALSE(e.bubbles());
    order += "b";
    // Listeners were registered in the order b, a, c, so a's turn is still to come when it is
    // destroyed. Its handler must not run.
    a.reset();  // a later listener dies during the broadcast
  });
  a->addEventListener(Event::ENTER_FRAME, [&](Event&) { order += "a"; });
  // Nothing in the test catches this error, so the test would fail if it escaped from the
  // broadcast.
  c.addEventListener(Event::ENTER_FRAME, [&](Event&) { throw rt::Error("boom"); });
  EventDispatcher::broadcastEnterFrame();
  EXPECT_EQ(order, "b");
  order.clear();
  b->removeAllListeners();
  EventDispatcher::broadcastEnterFrame();
  EXPECT_EQ(order, "");
}

// An ancestor's listeners are read when its turn comes, whether or not it had any
// listener when the dispatch began.
TEST(EventDispatch, ListenerAddedToALaterAncestorDuringTheDispatchRuns) {
  for (bool rootListenedBefore : {false, true}) {
    Node root("root"), leaf("leaf", &root);
    std::string seen;
    // An unrelated listener, so that the root already has some listener when the dispatch begins.
    // The other round starts with none at all.
    if (rootListenedBefore) root.addEventListener("other", [](Event&) {});
    leaf.addEventListener("x", [&](Event&) {
      seen += "leaf ";
      // Added to a node whose turn has not come yet, so it runs in this same dispatch. A listener
      // added to the object now being served would wait for the next one.
      root.addEventListener("x", [&](Event&) { seen += "root "; });
    });
    Event e("x", true);
    leaf.dispatchEvent(e);
    EXPECT_EQ(seen, "leaf root ") << "root listened before: " << rootListenedBefore;
  }
}

// The same event object sent again starts clean: an old preventDefault or stop is gone.
TEST(EventDispatch, EachDispatchStartsWithClearFlags) {
  Node root("root"), leaf("leaf", &root);
  // Makes the first dispatch prevent and stop, and the second do neither, with the same event
  // object.
  bool prevent = true;
  int rootHeard = 0;
  leaf.addEventListener("x", [&](Event& e) {
    if (prevent) {
      e.preventDefault();
      e.stopPropagation();
    }
  });
  root.addEventListener("x", [&](Event&) { ++rootHeard; });
  Event e("x", true, true);
  // The event is cancelable (third argument), and dispatchEvent returns false once a handler has
  // prevented the default.
  EXPECT_FALSE(leaf.dispatchEvent(e));
  EXPECT_TRUE(e.isDefaultPrevented());
  EXPECT_EQ(rootHeard, 0);
  prevent = false;
  EXPECT_TRUE(leaf.dispatchEvent(e));
  EXPECT_FALSE(e.isDefaultPrevented());
  EXPECT_EQ(rootHeard, 1);

  // Sent again from inside its own handler: the inner dispatch has its own flags and
  // the outer one keeps what its handlers did.
  Node other("other");
  bool innerResult = false;
  other.addEventListener("y", [](Event&) {});
  leaf.addEventListener("y", [&](Event& ev) {
    ev.preventDefault();
    // The event is already prevented here, yet the inner dispatch returns true because its own
    // handler prevents nothing. The outer one must still return false.
    innerResult = other.dispatchEvent(ev);
  });
  Event y("y", true, true);
  EXPECT_FALSE(leaf.dispatchEvent(y));
  EXPECT_TRUE(innerResult);
}

}  // namespace

/*
 * Checks how containers hold their children: adding, moving and removing, lookup by name, the
 * events these changes raise, and dynamic properties. A child has one parent and is listed once,
 * even when a handler changes the tree in the middle of a move. Handlers run inside addChild and
 * removeChild, so several tests alter the tree from within one. The event tests log strings and
 * compare the whole log, which fixes the order as well as the content.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "rt/core/Errors.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"

namespace {

using rt::DisplayObject;
using rt::Event;
using rt::Ref;
using rt::Sprite;

Ref<Sprite> named(const std::string& n) {
  auto s = rt::make<Sprite>();
  s->setName(n);
  return s;
}

TEST(DisplayTree, AddReparentRemoveAndErrors) {
  auto a = named("a"), b = named("b"), kid = named("kid");
  a->addChild(kid);
  EXPECT_EQ(kid->parent(), a.get());
  b->addChild(kid);  // moves
  EXPECT_EQ(a->numChildren(), 0);
  EXPECT_EQ(kid->parent(), b.get());

  auto k2 = named("k2"), k3 = named("k3");
  // The order goes k3, kid, k2 after the insert; kid, k2, k3 after the second addChild; k3, k2,
  // kid after the swap; and k2, kid, k3 at the end. That is why removeChildAt(0) further down
  // returns k2.
  b->addChild(k2);
  b->addChildAt(k3, 0);
  EXPECT_EQ(b->getChildAt(0), k3);
  b->addChild(k3);  // already here: goes on top
  EXPECT_EQ(b->getChildIndex(k3), 2);
  b->swapChildren(kid, k3);
  EXPECT_EQ(b->getChildAt(0), k3);
  b->setChildIndex(k3, 2);
  EXPECT_EQ(b->getChildAt(2), k3);

  EXPECT_THROW(b->addChild(b), rt::ArgumentError);
  EXPECT_THROW(kid->addChild(b), rt::ArgumentError);  // an ancestor
  // b holds three children, so index 3 is just past the last, and 5 below lies beyond the append
  // position.
  EXPECT_THROW(b->getChildAt(3), rt::RangeError);
  EXPECT_THROW(named("empty")->getChildAt(0), rt::RangeError);
  // kid moved to b earlier, so a is no longer its parent.
  EXPECT_THROW(a->removeChild(kid), rt::ArgumentError);
  EXPECT_THROW(b->addChildAt(named("x"), 5), rt::RangeError);
  EXPECT_THROW(b->addChild(nullptr), rt::TypeError);

  auto removed = b->removeChildAt(0);
  EXPECT_EQ(removed->parent(), nullptr);
  EXPECT_EQ(removed, k2);
  EXPECT_TRUE(b->contains(kid));
  EXPECT_FALSE(b->contains(removed));
  rt::detach(kid);
  rt::detach(kid);  // idempotent
  rt::detach(Ref<DisplayObject>());
  EXPECT_EQ(kid->parent(), nullptr);
  b->removeChildren();
  EXPECT_EQ(b->numChildren(), 0);
}

TEST(DisplayTree, AChildOutlivingItsParentForgetsIt) {
  auto kid = named("kid");
  {
    auto parent = named("parent");
    // The block's end drops the last reference to the parent while kid lives on, so the back link
    // must be cleared or it would dangle.
    parent->addChild(kid);
  }
  EXPECT_EQ(kid->parent(), nullptr);
  EXPECT_EQ(kid->stage(), nullptr);
}

TEST(DisplayTree, NamedLookupsAndPaths) {
  auto root = named("root"), menu = named("menu"), panel = named("panel");
  auto shape = rt::make<rt::Shape>();
  shape->setName("art");
  root->addChild(menu);
  menu->addChild(panel);
  panel->addChild(shape);
  EXPECT_EQ(root->path<Sprite>("menu.panel"), panel);
  EXPECT_EQ(root->path("menu.panel.art"), shape);
  EXPECT_EQ(root->child("menu"), menu);
  // getChildByName reports a missing name with an empty result, where child and path throw.
  EXPECT_FALSE(root->getChildByName("nothing"));
  EXPECT_THROW(root->child("nothing"), rt::TypeError);
  EXPECT_THROW(root->path("menu.missing.art"), rt::TypeError);
  // "art" is a Shape and holds no children, so the walk cannot go past it.
  EXPECT_THROW(root->path("menu.panel.art.deeper"), rt::TypeError);
  EXPECT_THROW(root->path<Sprite>("menu.panel.art"), rt::TypeError);  // a Shape
  EXPECT_THROW(root->mc("menu"), rt::TypeError);                      // a Sprite, not a MovieClip
}

TEST(DisplayTree, StageEventsInOrder) {
  auto stage = rt::make<rt::Stage>();
  auto holder = named("holder"), kid = named("kid"), grandkid = named("grandkid");
  kid->addChild(grandkid);
  std::vector<std::string> log;
  for (auto& o : {holder, kid, grandkid}) {
    // A raw pointer is captured because a Ref held by the object's own listener would keep the
    // object alive for good.
    auto* raw = o.get();
    for (const char* t : {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE}) {
      o->addEventListener(t, [raw, &log](Event& e) {
        // Entries read listener:type@target, so a bubbled event shows two different names.
        log.push_back(raw->name() + ":" + e.type() + "@" + static_cast<DisplayObject*>(e.target())->name());
      });
    }
  }
  holder->addChild(kid);  // not on the stage: added only
  // The event bubbles from kid to holder. grandkid hears nothing, as its own parent did not
  // change.
  EXPECT_EQ(log, (std::vector<std::string>{"kid:added@kid", "holder:added@kid"}));
  log.clear();
  stage->addChild(holder);
  // addedToStage reaches the whole subtree, parents first, and does not bubble: holder logs it
  // once, for itself.
  EXPECT_EQ(log, (std::vector<std::string>{"holder:added@holder", "holder:addedToStage@holder",
                                           "kid:addedToStage@kid", "grandkid:addedToStage@grandkid"}));
  EXPECT_EQ(grandkid->stage(), stage.get());
  log.clear();
  holder->removeChild(kid);
  EXPECT_EQ(log, (std::vector<std::string>{"kid:removed@kid", "holder:removed@kid", "kid:removedFromStage@kid",
                                           "grandkid:removedFromStage@grandkid"}));
  EXPECT_EQ(grandkid->stage(), nullptr);
}

TEST(DisplayTree, ChildRemovingItselfInsideItsHandlerUnderSanitizers) {
  auto stage = rt::make<rt::Stage>();
  auto kid = named("kid");
  stage->addChild(kid);
  std::string seen;
  kid->addEventListener("poke", [&](Event&) {
    stage->removeChild(kid);
    kid.reset();  // the stage held the only other reference
    seen += "handler ";
  });
  // Must still run although the handler before it took kid off the stage and dropped a reference.
  kid->addEventListener("poke", [&](Event&) { seen += "second "; });
  stage->addEventListener("poke", [&](Event&) { seen += "stage "; });
  // The second argument makes the event bubble, so the stage is called after kid's own handlers.
  Event e("poke", true);
  stage->getChildAt(0)->dispatchEvent(e);
  // The bubbling path was fixed when the dispatch began.
  EXPECT_EQ(seen, "handler second stage ");
  EXPECT_EQ(stage->numChildren(), 0);
}

TEST(DisplayTree, PropertyBagAndConversions) {
  auto s = named("s");
  EXPECT_FALSE(s->hasProp("walkDir"));
  s->prop("walkDir") = 3;
  s->prop("label") = "hi";
  EXPECT_TRUE(s->hasProp("walkDir"));
  EXPECT_EQ(s->findProp("walkDir")->toNumber(), 3);
  EXPECT_EQ(s->prop("label").toText(), "hi");
  EXPECT_TRUE(s->as<rt::DisplayObjectContainer>());
  EXPECT_FALSE(s->tryAs<rt::Shape>());
  EXPECT_THROW(s->as<rt::Shape>(), rt::TypeError);
}

// A REMOVED handler that places the child elsewhere while addChild is moving it: the
// tree still lists the child once, under its parent(), and it can be removed again.
TEST(DisplayTree, RemovedHandlerMovingTheChildDuringAMoveListsItOnce) {
  auto from = named("from"), to = named("to"), elsewhere = named("elsewhere"), kid = named("kid");
  from->addChild(kid);
  // Counts kid in all three containers, since parent() alone would hide a stale second listing.
  auto listings = [&] {
    int n = 0;
    for (auto& c : {from, to, elsewhere})
      for (const auto& child : c->children()) n += child == kid ? 1 : 0;
    return n;
  };
  struct Case {
    const char* what;
    Ref<Sprite> handlerTarget;
  } cases[] = {{"to a third container", elsewhere}, {"into the new parent itself", to}};
  for (const auto& c : cases) {
    from->addChild(kid);
    bool once = true;
    // The flag limits the handler to one move; its own addChild can raise REMOVED again and would
    // recurse.
    auto id = kid->addEventListener(Event::REMOVED, [&, target = c.handlerTarget](Event&) {
      if (std::exchange(once, false)) target->addChild(kid);
    });
    to->addChild(kid);
    // kid is reused by the next row, and the handler refers to a flag that dies with this pass.
    kid->removeEventListener(id);
    // The outer addChild has the last word: wherever the handler put kid, it ends up in to.
    EXPECT_EQ(kid->parent(), to.get()) << c.what;
    EXPECT_EQ(listings(), 1) << c.what;
    to->removeChild(kid);
    EXPECT_EQ(listings(), 0) << c.what;
  }
}

// ADDED_TO_STAGE handlers run between the targets: one taken off the stage (or out of
// the subtree) by an earlier handler does not hear the event.
TEST(DisplayTree, AddedToStageSkipsTargetsAHandlerTookAway) {
  auto stage = rt::make<rt::Stage>();
  auto holder = named("holder"), first = named("first"), gone = named("gone"), moved = named("moved");
  auto other = named("other");
  stage->addChild(other);
  // The order matters: first must be told before gone and moved for its handler to affect them.
  for (auto& k : {first, gone, moved}) holder->addChild(k);
  std::vector<std::string> heard;
  for (auto& o : {first, gone, moved}) {
    auto* raw = o.get();
    o->addEventListener(Event::ADDED_TO_STAGE, [raw, &heard](Event&) { heard.push_back(raw->name()); });
  }
  // Added after the logging listener, so "first" is in the log before the tree changes.
  first->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) {
    holder->removeChild(gone);
    other->addChild(moved);  // on the stage, and told so by its own move
  });
  stage->addChild(holder);
  // "moved" appears once, from its move into other; the outer pass must not tell it again.
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "moved"}));
  EXPECT_EQ(gone->stage(), nullptr);
}

}  // namespace

/*
 * Drives a headless host frame by frame and checks what the runtime sends out: the order of steps
 * in a tick, timers against the clock, hit testing, mouse, roll-over, key and window events, the
 * tree dump and signals. Most tests let listeners append short strings to a log and compare it
 * whole, so a missing, extra or misplaced event fails alike. Many pointer tests share one small
 * tree with known coordinates. Mouse calls on the host take effect at once, whereas input given to
 * the runtime itself is followed by deliverInput() or tick(), and roll-overs caused by a changed
 * tree need a frame.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "rt/app/DumpTree.hpp"
#include "rt/app/Interrupt.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/core/Context.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/SimpleButton.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/system/NativeApplication.hpp"
#include "rt/utils/Timer.hpp"

namespace {

using rt::Event;
using rt::MouseEvent;
using rt::Ref;
using rt::Sprite;

// The rectangle starts at the sprite's own origin and x and y move the sprite, so box("button",
// 100, 100, 50, 50) covers 100 to 150 on both axes while its parents stay at the origin. The fill
// gives it a shape that hit tests can find.
Ref<Sprite> box(const char* name, double x, double y, double w, double h) {
  auto s = rt::make<Sprite>();
  s->setName(name);
  s->graphics().beginFill(0x808080);
  s->graphics().drawRect(0, 0, w, h);
  s->setX(x);
  s->setY(y);
  return s;
}

TEST(Runtime, TickRunsItsStepsInOrder) {
  rt::HeadlessHost host;
  // This variable does not hide the namespace: a name before :: is looked up among namespaces,
  // types and templates alone, so rt::make below still works.
  auto& rt = host.runtime();
  std::vector<std::string> log;
  auto clip = rt::make<rt::MovieClip>();
  auto def = std::make_shared<rt::TimelineDef>();
  def->totalFrames = 3;
  clip->attachTimeline(def);
  // Frame scripts are indexed from 0, so index 1 belongs to frame 2, and index 0 further down to
  // frame 1.
  clip->addFrameScript(1, [&] { log.push_back("script f2"); });
  host.runFrames(1);  // the newborn clip's first script phase
  host.stage().addChild(clip);

  // Kept outside the listener so the clip born in it lives on until its script runs. That script
  // is expected in the same tick, after the one of the older clip; the null test keeps a later
  // call from making another.
  auto lateBorn = std::make_shared<Ref<rt::MovieClip>>();
  host.stage().addEventListener(Event::ENTER_FRAME, [&](Event&) {
    log.push_back("enterFrame sees f" + std::to_string(clip->currentFrame()));
    if (!*lateBorn) {
      *lateBorn = rt::make<rt::MovieClip>();
      (*lateBorn)->addFrameScript(0, [&] { log.push_back("new clip f1"); });
    }
  });
  host.stage().addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { log.push_back("input"); });
  rt::Timer timer(10, 1);
  timer.addEventListener(rt::TimerEvent::TIMER, [&](Event&) { log.push_back("timer"); });
  timer.start();
  // tick() is called directly below instead of through runFrames(), so time is moved by hand, just
  // far enough for the 10 ms timer to be due.
  host.clock().advance(10);
  rt.post([&] { log.push_back("posted"); });
  rt.renderHook = [&](rt::Stage&) { log.push_back("render"); };
  // Its destructor writes to the log, which shows when a deferred release happens: after render,
  // not at the deferRelease() call. The log pointer must be set before the object dies.
  struct Noisy {
    std::vector<std::string>* log;
    ~Noisy() { log->push_back("released"); }
  };
  auto noisy = std::make_unique<Noisy>();
  noisy->log = &log;
  rt.deferRelease(std::move(noisy));
  rt.pointerDown(1, 1);
  rt.tick();
  EXPECT_EQ(log, (std::vector<std::string>{"input", "timer", "posted", "enterFrame sees f2", "script f2", "new clip f1",
                                           "render", "released"}));
}

TEST(Runtime, FramesFollowTheClockAndFrameRateZeroStopsThem) {
  rt::HeadlessHost host;
  auto clip = rt::make<rt::MovieClip>();
  auto def = std::make_shared<rt::TimelineDef>();
  def->totalFrames = 100;
  clip->attachTimeline(def);
  host.runFrames(30);
  EXPECT_EQ(rt::getTimer(), 1000);
  EXPECT_EQ(clip->currentFrame(), 30);  // the first frame only ran its frame-1 script

  host.stage().setFrameRate(0);
  int fired = 0;
  rt::Timer timer(100);
  timer.addEventListener(rt::TimerEvent::TIMER, [&](Event&) { ++fired; });
  timer.start();
  host.runFrames(50);  // 10 ms ticks without frames, from 1000 to 1490
  EXPECT_EQ(clip->currentFrame(), 30);
  // Started at 1000 ms, the timer is due at 1100, 1200, 1300 and 1400; the next, at 1500, lies
  // past the last tick at 1490.
  EXPECT_EQ(fired, 4);

  // A late timer fires once per tick, not in a burst.
  host.advanceTime(1000);
  EXPECT_EQ(fired, 5);
  timer.reset();
  EXPECT_EQ(timer.currentCount(), 0);
  EXPECT_THROW(rt::Timer(-1), rt::RangeError);
}

TEST(Runtime, TimerCompletesAfterItsRepeatCount) {
  rt::HeadlessHost host;
  std::string seen;
  auto timer = std::make_unique<rt::Timer>(50, 2);
  timer->addEventListener(rt::TimerEvent::TIMER, [&](Event&) { seen += "t"; });
  timer->addEventListener(rt::TimerEvent::TIMER_COMPLETE, [&](Event&) {
    seen += "done";
    timer.reset();  // destroyed inside its own handler
  });
  timer->start();
  // The repeat count is used up after two of the five steps; the other three show that the
  // destroyed timer is not called again.
  for (int i = 0; i < 5; ++i) host.advanceTime(50);
  EXPECT_EQ(seen, "ttdone");
  EXPECT_EQ(rt::Timer::runningCount(), 0u);
}

// The scene: stage > game (sprite) > [back (640x480 background), panel > [label shape, button sprite]]
struct Scene {
  rt::HeadlessHost host;
  Ref<Sprite> game = box("game", 0, 0, 1, 1);
  Ref<Sprite> back = box("back", 0, 0, 640, 480);
  Ref<Sprite> panel = rt::make<Sprite>();
  Ref<rt::Shape> label = rt::make<rt::Shape>();
  Ref<Sprite> button = box("button", 100, 100, 50, 50);
  std::vector<std::string> log;

  Scene() {
    // game was given a 1 by 1 rectangle by box(); without it the sprite is a bare container, so a
    // point on no child falls through to the stage.
    game->graphics().clear();
    panel->setName("panel");
    label->setName("label");
    label->graphics().beginFill(0);
    label->graphics().drawRect(200, 200, 40, 40);
    host.stage().addChild(game);
    game->addChild(back);
    game->addChild(panel);
    panel->addChild(label);
    panel->addChild(button);
  }
  // Can read the name without a null test because a point over nothing yields the stage, whose
  // name is stage.
  std::string target(double x, double y) { return host.runtime().hitTarget(x, y)->name(); }
};

TEST(HitTesting, Table) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> setup;
    double x, y;
    const char* expected;
  } cases[] = {
      {"topmost sprite", [](Scene&) {}, 120, 120, "button"},
      {"a shape counts for its container", [](Scene&) {}, 210, 210, "panel"},
      {"background", [](Scene&) {}, 400, 400, "back"},
      {"nothing: the stage", [](Scene&) {}, 700, 400, "stage"},
      {"mouseEnabled off passes beneath", [](Scene& s) { s.button->setMouseEnabled(false); }, 120, 120, "back"},
      {"container not enabled: its shape passes beneath", [](Scene& s) { s.panel->setMouseEnabled(false); }, 210,
       210, "back"},
      {"container not enabled keeps enabled children", [](Scene& s) { s.panel->setMouseEnabled(false); }, 120, 120,
       "button"},
      {"mouseChildren off: the container takes it", [](Scene& s) { s.panel->setMouseChildren(false); }, 120, 120,
       "panel"},
      {"mouseChildren and mouseEnabled off: beneath",
       [](Scene& s) {
         s.panel->setMouseChildren(false);
         s.panel->setMouseEnabled(false);
       },
       120, 120, "back"},
      {"invisible skipped", [](Scene& s) { s.button->setVisible(false); }, 120, 120, "back"},
      {"alpha 0 still hits", [](Scene& s) { s.button->setAlpha(0); }, 120, 120, "button"},
      {"mask clips", [](Scene& s) {
         // The mask covers 100 to 110 on both axes, so 130, 130 lies on the button but outside it.
         // The next case tests 105, 105 and still expects the button although the mask lies on
         // top: a mask is no target itself.
         auto m = box("mask", 100, 100, 10, 10);
         s.game->addChild(m);
         s.button->setMask(m);
       }, 130, 130, "back"},
      {"inside the mask", [](Scene& s) {
         auto m = box("mask", 100, 100, 10, 10);
         s.game->addChild(m);
         s.button->setMask(m);
       }, 105, 105, "button"},
      {"squashed to scale 0: beneath",
       [](Scene& s) {
         s.button->graphics().drawRect(-200, -200, 400, 400);
         s.button->setScaleX(0);
       },
       400, 400, "back"},
      {"a container squashed flat: beneath", [](Scene& s) { s.panel->setMatrix(rt::Matrix(1, 1, 1, 1, 0, 0)); }, 120,
       120, "back"},
      {"an overflowing matrix: beneath",
       [](Scene& s) {
         // Parent and child scales multiply to 1e400, beyond the range of a double, so the
         // combined matrix is not finite. Such an object must count as not hit, letting the point
         // reach back.
         s.panel->setScaleX(1e200);
         s.button->setScaleX(1e200);
       },
       120, 120, "back"},
      {"a button's shown state does not widen its hit area",
       [](Scene& s) {
         // The point 290, 290 lies inside the 300 wide look shown in the over state but outside
         // the 10 wide area, so the button is passed over.
         auto look = box("look", 0, 0, 300, 300);
         auto area = box("area", 0, 0, 10, 10);
         auto b = rt::make<rt::SimpleButton>(look, look, look, area);
         b->setName("simple");
         b->setState(rt::SimpleButton::State::Over);
         s.game->addChild(b);
       },
       290, 290, "back"},
      {"a button's hit area", [](Scene& s) {
         auto b = rt::make<rt::SimpleButton>(box("look", 0, 0, 300, 300), nullptr, nullptr, box("area", 0, 0, 10, 10));
         b->setName("simple");
         s.game->addChild(b);
       }, 5, 5, "simple"},
      {"shape, not bounds", [](Scene& s) {
         s.button->graphics().clear();
         s.button->graphics().beginFill(0);
         // The point is 2, 2 in the button's space, about 32.5 from the centre at 25, 25. That is
         // outside the radius of 25 though inside the 50 by 50 bounds.
         s.button->graphics().drawCircle(25, 25, 25);
       }, 102, 102, "back"},
  };
  for (const auto& c : cases) {
    Scene s;
    c.setup(s);
    EXPECT_EQ(s.target(c.x, c.y), c.expected) << c.what;
  }
}

TEST(PointerEvents, BubbleClickAndReleaseOverNothing) {
  Scene s;
  std::vector<std::string> log;
  for (auto* o : {static_cast<rt::DisplayObject*>(s.button.get()), static_cast<rt::DisplayObject*>(s.game.get()),
                  static_cast<rt::DisplayObject*>(&s.host.stage())}) {
    for (const char* t : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK}) {
      o->addEventListener(t, [o, &log](Event& e) {
        auto& m = dynamic_cast<MouseEvent&>(e);
        // The object listening comes before the colon and the target after the @, which shows that
        // bubbling leaves the target alone. localX is measured in the target's space: 110 on the
        // stage is 10 in the button placed at 100.
        log.push_back(o->name() + ":" + e.type() + "@" + static_cast<rt::DisplayObject*>(e.target())->name() + "(" +
                      std::to_string(static_cast<int>(m.localX)) + ")");
      });
    }
  }
  s.host.pointerDown(110, 120);
  s.host.pointerUp(110, 120);
  EXPECT_EQ(log, (std::vector<std::string>{"button:mouseDown@button(10)", "game:mouseDown@button(10)",
                                           "stage:mouseDown@button(10)", "button:mouseUp@button(10)",
                                           "game:mouseUp@button(10)", "stage:mouseUp@button(10)",
                                           "button:click@button(10)", "game:click@button(10)",
                                           "stage:click@button(10)"}));
  log.clear();
  s.host.pointerDown(110, 120);
  s.host.pointerUp(700, 10);  // released over nothing: the stage gets it, no click
  EXPECT_EQ(log.back(), "stage:mouseUp@stage(700)");
  EXPECT_EQ(log.size(), 4u);
  log.clear();
  s.host.pointerDown(110, 120);
  s.host.pointerUp(-30, 200);  // outside the window, which keeps the pointer while the button is down
  EXPECT_EQ(log.back(), "stage:mouseUp@stage(-30)");
  EXPECT_EQ(log.size(), 4u);
}

TEST(PointerEvents, RollOverAndOutAndButtonStates) {
  Scene s;
  auto up = box("up", 0, 0, 20, 20), over = box("over", 0, 0, 20, 20), down = box("down", 0, 0, 20, 20);
  // The up sprite serves as hit area too, so the button takes the pointer from 300 to 320 on both
  // axes whichever look is shown.
  auto btn = rt::make<rt::SimpleButton>(up, over, down, up);
  btn->setName("btn");
  btn->setX(300);
  btn->setY(300);
  s.game->addChild(btn);
  std::vector<std::string> log;
  for (rt::DisplayObject* o : {static_cast<rt::DisplayObject*>(s.button.get()),
                               static_cast<rt::DisplayObject*>(s.back.get()),
                               static_cast<rt::DisplayObject*>(s.game.get())}) {
    for (const char* t : {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT})
      o->addEventListener(t, [o, &log](Event& e) { log.push_back(o->name() + ":" + e.type()); });
  }
  s.host.pointerMove(400, 400);
  EXPECT_EQ(log, (std::vector<std::string>{"game:rollOver", "back:rollOver"}));
  log.clear();
  s.host.pointerMove(120, 120);
  // game holds both the old and the new target, so it gets no event. panel is entered as well but
  // is not watched here.
  EXPECT_EQ(log, (std::vector<std::string>{"back:rollOut", "button:rollOver"}));
  log.clear();
  // An object moving away under a still pointer rolls out at the end of the frame.
  s.button->setX(500);
  s.host.runFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"button:rollOut", "back:rollOver"}));

  s.host.pointerMove(310, 310);
  EXPECT_EQ(btn->currentStateObject(), over);
  EXPECT_TRUE(s.host.runtime().pointerWantsHand());
  s.host.pointerDown(310, 310);
  EXPECT_EQ(btn->currentStateObject(), down);
  s.host.pointerUp(310, 310);
  EXPECT_EQ(btn->currentStateObject(), over);
  s.host.pointerMove(400, 400);
  EXPECT_EQ(btn->currentStateObject(), up);
  EXPECT_FALSE(s.host.runtime().pointerWantsHand());
}

// The frame loop redoes the roll-over only when the pointer moved or the tree
// changed; every kind of change under a still pointer must still be seen, at the
// end of the frame that made it, and a frame with no change sends nothing.
TEST(PointerEvents, RollOverFollowsTheTreeUnderAStillPointer) {
  struct Case {
    const char* what;
    double x, y;  // where the pointer rests
    std::function<void(Scene&, const std::function<void(rt::DisplayObject&)>& watch)> change;
    std::vector<std::string> expected;
  };
  auto slider = [](Scene& s, double x) {
    auto b = box("slider", 0, 0, 40, 40);
    b->setX(x);
    b->setY(100);
    s.game->addChild(b);
    return b;
  };
  const Case cases[] = {
      {"nothing changes", 120, 120, [](Scene&, auto&) {}, {}},
      {"a button slides under the pointer", 320, 120,
       [&](Scene& s, auto& watch) {
         auto b = slider(s, 500);
         watch(*b);
         // Lets the slider settle at 500, away from the pointer at 320, so that the move to 300,
         // where it covers 300 to 340, is the change under test.
         s.host.runFrames(1);
         b->setX(300);
       },
       {"back:rollOut", "slider:rollOver"}},
      {"the button slides away", 120, 120, [](Scene& s, auto&) { s.button->setY(300); },
       {"button:rollOut", "panel:rollOut", "back:rollOver"}},
      {"the button is hidden", 120, 120, [](Scene& s, auto&) { s.button->setVisible(false); },
       {"button:rollOut", "panel:rollOut", "back:rollOver"}},
      {"the button is removed", 120, 120, [](Scene& s, auto&) { s.panel->removeChild(s.button); },
       {"button:rollOut", "panel:rollOut", "back:rollOver"}},
      {"the button stops taking the pointer", 120, 120, [](Scene& s, auto&) { s.button->setMouseEnabled(false); },
       {"button:rollOut", "panel:rollOut", "back:rollOver"}},
      {"its parent takes its children's pointer", 120, 120,
       [](Scene& s, auto&) { s.panel->setMouseChildren(false); }, {"button:rollOut"}},
      {"something is laid on top", 120, 120,
       [&](Scene& s, auto& watch) {
         auto cover = box("cover", 90, 90, 80, 80);
         watch(*cover);
         // Added to game above panel, so the pointer leaves both the button and panel. In the
         // mouseChildren case before it panel remains under the pointer, and the button alone
         // rolls out.
         s.game->addChild(cover);
       },
       {"button:rollOut", "panel:rollOut", "cover:rollOver"}},
  };
  // With the stage drawn as a window draws it, changes are counted per stage.
  for (const bool drawn : {false, true})
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (drawn ? ", drawn" : ""));
    Scene s;
    if (drawn) s.host.runtime().renderHook = [](rt::Stage&) {};
    std::vector<std::string> log;
    // The listeners hold a reference to the object, so it has to stay alive as long as it can send
    // events; here a Scene member or the display list keeps it.
    auto watch = [&log](rt::DisplayObject& o) {
      for (const char* t : {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT})
        o.addEventListener(t, [&o, &log](Event& e) { log.push_back(o.name() + ":" + e.type()); });
    };
    for (rt::DisplayObject* o : {static_cast<rt::DisplayObject*>(s.button.get()), static_cast<rt::DisplayObject*>(s.back.get()),
                                 static_cast<rt::DisplayObject*>(s.panel.get())})
      watch(*o);
    s.host.pointerMove(c.x, c.y);
    s.host.runFrames(2);
    log.clear();
    c.change(s, watch);
    s.host.runFrames(1);
    EXPECT_EQ(log, c.expected);
    log.clear();
    s.host.runFrames(3);  // settled: nothing more
    EXPECT_EQ(log, std::vector<std::string>{});
  }
}

// The pointer reaches nothing off the stage: flags changed there look for nothing
// again (on a stage drawn as a window draws it; unwatched, every change counts).
TEST(PointerEvents, FlagsChangedOffTheStageLeaveTheRollOverAlone) {
  Scene s;
  s.host.runtime().renderHook = [](rt::Stage&) {};
  s.host.pointerMove(120, 120);
  auto offStage = rt::make<Sprite>();
  auto inside = box("inside", 0, 0, 10, 10);
  offStage->addChild(inside);
  s.host.runFrames(2);
  const auto picks = s.host.runtime().rollOverPicks();
  inside->setMouseEnabled(false);
  offStage->setMouseChildren(false);
  s.host.runFrames(2);
  EXPECT_EQ(s.host.runtime().rollOverPicks(), picks);
  s.button->setMouseEnabled(false);
  s.host.runFrames(2);
  // Exactly one more over two frames: the change on the stage calls for a new search, the quiet
  // frame after it does not.
  EXPECT_EQ(s.host.runtime().rollOverPicks(), picks + 1);
}

// A focusable object that records what the runtime hands it.
class Field : public rt::InteractiveObject {
 public:
  using rt::InteractiveObject::InteractiveObject;
  std::string typed;
  int keys = 0;

 protected:
  // Called after the listeners have seen the text, and skipped when one of them prevents the
  // default, as the test below checks.
  void textInputDefault(std::string_view t) override { typed += t; }
  void keyDownDefault(const rt::KeyboardEvent&) override { ++keys; }
};

TEST(KeyboardInput, GoesToTheFocusOrTheStage) {
  rt::HeadlessHost host;
  auto& rt = host.runtime();
  auto field = rt::make<Field>();
  host.stage().addChild(field);
  std::vector<std::string> log;
  host.stage().addEventListener(rt::KeyboardEvent::KEY_DOWN, [&](Event& e) {
    log.push_back("stage sees key from " + static_cast<rt::DisplayObject*>(e.target())->name());
  });
  host.stage().addEventListener(rt::TextEvent::TEXT_INPUT, [&](Event& e) {
    log.push_back("stage sees \"" + static_cast<rt::TextEvent&>(e).text + "\" from " +
                  static_cast<rt::DisplayObject*>(e.target())->name());
  });
  rt.keyDown(65, 'a');
  rt.textInput("A");  // typed with no focus: the stage hears it, nothing inserts it
  rt.deliverInput();
  host.stage().setFocus(field);
  field->setName("field");
  rt.keyDown(66, 'b');
  rt.textInput("hé");
  rt.deliverInput();
  EXPECT_EQ(log, (std::vector<std::string>{"stage sees key from stage", "stage sees \"A\" from stage",
                                           "stage sees key from field", "stage sees \"hé\" from field"}));
  EXPECT_EQ(field->typed, "hé");
  EXPECT_EQ(field->keys, 1);
  // Prevented text never reaches the field; removal from the stage drops the focus.
  field->addEventListener(rt::TextEvent::TEXT_INPUT, [](Event& e) { e.preventDefault(); });
  rt.textInput("x");
  rt.deliverInput();
  EXPECT_EQ(field->typed, "hé");
  host.stage().removeChild(field);
  EXPECT_FALSE(host.stage().focus());
}

TEST(WindowEvents, ActivateDeactivateAndResize) {
  rt::HeadlessHost host;
  std::string seen;
  auto& app = rt::NativeApplication::nativeApplication();
  rt::ListenerScope scope;
  scope.listen(app, Event::ACTIVATE, [&](Event&) { seen += "A"; });
  scope.listen(app, Event::DEACTIVATE, [&](Event&) { seen += "D"; });
  scope.listen(host.stage(), Event::RESIZE, [&](Event&) {
    // Reads the width from inside the handler, so the new size has to be in place before the event
    // goes out.
    seen += "R" + std::to_string(host.stage().stageWidth());
  });
  host.runtime().setActive(false);
  host.runtime().setActive(true);
  host.runtime().resize(1024, 768);
  host.runtime().resize(1024, 768);  // unchanged: no event
  host.runtime().tick();
  EXPECT_EQ(seen, "DAR1024");
}

TEST(HeadlessHostTest, ClickByPathThroughRealHitTesting) {
  Scene s;
  int presses = 0;
  s.button->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { ++presses; });
  s.host.click("game.panel.button");
  s.host.click("button");  // found anywhere below the stage
  EXPECT_EQ(presses, 2);
  auto cover = box("cover", 90, 90, 80, 80);
  s.game->addChild(cover);
  // The cover spans 90 to 170 and hides the whole button. click() goes through hit testing, so it
  // refuses to press something a player could not reach.
  EXPECT_THROW(s.host.click("button"), rt::Error);
  EXPECT_THROW(s.host.click("nothing.here"), rt::TypeError);

  std::vector<double> xs;
  s.game->addEventListener(MouseEvent::MOUSE_MOVE, [&](Event& e) { xs.push_back(dynamic_cast<MouseEvent&>(e).stageX); });
  // Two steps give two moves, the last one at the centre of the label: 200 plus half of 40 is 220.
  s.host.dragTo("cover", "label", 2);
  EXPECT_EQ(xs.size(), 2u);
  EXPECT_EQ(xs.back(), 220);
}

TEST(DumpTreeTest, ShowsNamesClassesFramesAndState) {
  auto root = rt::make<rt::MovieClip>();
  root->setName("root");
  root->setSymbolName("customerMC");
  auto def = std::make_shared<rt::TimelineDef>();
  def->totalFrames = 5;
  // The label starts at frame 2 and no other follows, so frame 3 still falls under walk in the
  // dump.
  def->labels = {{"walk", 2}};
  root->attachTimeline(def);
  root->gotoAndStop(3);
  auto kid = box("kid", 10, 20, 5, 5);
  kid->setVisible(false);
  kid->setMouseEnabled(false);
  root->addChild(kid);
  // root stands at the origin and prints no position, while kid shows its offset and is indented
  // by two spaces for its depth.
  EXPECT_EQ(rt::dumpTree(*root), "root (MovieClip customerMC) f3/5 \"walk\" stopped\n  kid (Sprite) @10,20 hidden nomouse\n");
}

}  // namespace

// Ctrl-C in a window or headless: the first signal only asks the game to stop
// after its frame; a second one ends the process even when a frame is stuck.
TEST(InterruptDeathTest, TheFirstSignalAsksToStopASecondEndsTheProcessAtOnce) {
  // Runs in a child process, so neither the handlers nor the exit touch the test runner. Code 7
  // means raise() came back with the request noted, 3 that it came back without one.
  EXPECT_EXIT(
      {
        rt::installInterruptHandlers();
        std::raise(SIGTERM);
        std::_Exit(rt::interruptRequested() ? 7 : 3);
      },
      testing::ExitedWithCode(7), "");
  // The second signal may be of another kind than the first: SIGINT makes the request and SIGTERM
  // then kills the process before the exit with 4 is reached.
  EXPECT_EXIT(
      {
        rt::installInterruptHandlers();
        std::raise(SIGINT);
        std::raise(SIGTERM);
        std::_Exit(4);
      },
      testing::KilledBySignal(SIGTERM), "");
}

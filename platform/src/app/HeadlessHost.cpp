/*
 * Runs a Runtime without a window, on a manual clock, and drives it through object paths and a
 * simulated pointer. click and dragTo turn a path into a stage point with pointOn, which looks the
 * object up with find and asks the runtime's own hit test whether that point reaches it. The
 * pointer calls then queue the input and deliver it at once, so handlers have run by the time they
 * return.
 */
#include "rt/app/HeadlessHost.hpp"

#include <deque>

#include "rt/core/Errors.hpp"

namespace rt {

namespace {
std::unique_ptr<Runtime> makeRuntime(RuntimeOptions options, ManualClock*& clock) {
  options.headless = true;
  auto c = std::make_unique<ManualClock>();
  clock = c.get();
  return std::make_unique<Runtime>(std::move(options), std::move(c));
}
}  // namespace

// makeRuntime sets clock_ by reference, so clock_ must be initialised before runtime_, or the
// nullptr would overwrite it; scope_ needs the finished runtime.
HeadlessHost::HeadlessHost(RuntimeOptions options)
    : clock_(nullptr), runtime_(makeRuntime(std::move(options), clock_)), scope_(*runtime_) {}

void HeadlessHost::advanceTime(double ms) {
  clock_->advance(ms);
  runtime_->tickWithoutFrame();
}

Ref<DisplayObject> HeadlessHost::find(std::string_view path) {
  std::string_view first = path.substr(0, path.find('.'));
  std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view();
  // Breadth first, so of several objects with the same name the one nearest the stage wins. The
  // stage itself is not matched.
  std::deque<Ref<DisplayObject>> queue(stage().children().begin(), stage().children().end());
  while (!queue.empty()) {
    Ref<DisplayObject> o = queue.front();
    queue.pop_front();
    if (o->name() == first) {
      if (rest.empty()) return o;
      if (auto* c = dynamic_cast<DisplayObjectContainer*>(o.get())) {
        try {
          return c->pathObject(rest);
        } catch (const TypeError&) {
          // Not this one; another object of the same name may have the rest.
        }
      }
    }
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(o.get()))
      queue.insert(queue.end(), c->children().begin(), c->children().end());
  }
  throwNullReference(std::string(path));
}

Point HeadlessHost::pointOn(std::string_view path) {
  Ref<DisplayObject> o = find(path);
  auto* container = dynamic_cast<DisplayObjectContainer*>(o.get());
  auto reaches = [&](InteractiveObject* t) {
    if (t == o.get()) return true;
    if (container && container->contains(t)) return true;
    // A leaf that takes no pointer itself is reached through its container.
    return !dynamic_cast<InteractiveObject*>(o.get()) && t == o->parent();
  };
  Rectangle b = o->getBounds(nullptr).intersection(
      {0, 0, static_cast<double>(stage().stageWidth()), static_cast<double>(stage().stageHeight())});
  if (!b.isEmpty()) {
    Point centre{b.x + b.width / 2, b.y + b.height / 2};
    if (reaches(runtime_->hitTarget(centre.x, centre.y))) return centre;
    constexpr int kGrid = 9;
    for (int j = 0; j < kGrid; ++j)
      for (int i = 0; i < kGrid; ++i) {
        // Centres of a 9 by 9 grid: a width of 90 gives x offsets 5, 15 and so on to 85, not the
        // edge itself.
        Point p{b.x + b.width * (i + 0.5) / kGrid, b.y + b.height * (j + 0.5) / kGrid};
        if (reaches(runtime_->hitTarget(p.x, p.y))) return p;
      }
  }
  throw Error("The pointer cannot reach " + std::string(path) + ": it is covered, hidden or off the stage.");
}

void HeadlessHost::click(std::string_view path) {
  Point p = pointOn(path);
  pointerDown(p.x, p.y);
  pointerUp(p.x, p.y);
}

void HeadlessHost::dragTo(std::string_view from, std::string_view to, int frames) {
  // Both ends are fixed before the press, so what the handlers move during the drag does not bend
  // the path.
  Point a = pointOn(from);
  Point b = pointOn(to);
  pointerDown(a.x, a.y);
  runFrames(1);
  for (int i = 1; i <= frames; ++i) {
    // With frames 4, t is 0.25, 0.5, 0.75 and 1; with 0 the loop is skipped and only the release
    // is at b.
    double t = static_cast<double>(i) / frames;
    pointerMove(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    runFrames(1);
  }
  pointerUp(b.x, b.y);
}

void HeadlessHost::pointerDown(double x, double y) {
  runtime_->pointerDown(x, y);
  runtime_->deliverInput();
}
void HeadlessHost::pointerMove(double x, double y) {
  runtime_->pointerMove(x, y);
  runtime_->deliverInput();
}
void HeadlessHost::pointerUp(double x, double y) {
  runtime_->pointerUp(x, y);
  runtime_->deliverInput();
}

}  // namespace rt

/*
 * Runs the playhead of movie clips: which frame a clip is on, which timeline children exist there
 * and when frame scripts run. A jump places the children and runs the script at once, inside the
 * call. Regular playback has two phases over the list of live clips: advanceAll moves each playing
 * clip and only marks its script as pending, and runPendingScripts then runs the marked scripts,
 * ancestors before descendants. Scripts and display handlers can jump, remove or create clips at
 * almost any step, so the loops check again after each call that may run such code.
 */
#include "rt/display/MovieClip.hpp"

#include <algorithm>
#include <cmath>

#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/RuntimeState.hpp"
#include "rt/display/DisplayChanges.hpp"

namespace rt {

namespace {

constexpr int kMaxScriptDepth = 64;

const std::vector<FrameLabel>& noLabels() {
  static const std::vector<FrameLabel> none;
  return none;
}

void logScriptError(const MovieClip& clip, int frame, const std::exception& e) {
  log::error("Error in frame script of {} ({}) frame {}: {}", clip.name(), clip.symbolName(), frame, e.what());
}

}  // namespace

// NaN becomes 0, which resolve then clamps to frame 1.
FrameRef::FrameRef(double frame) : v_(std::isnan(frame) ? 0 : num::toInt32(frame)) {}

// The clip joins with kScriptPass set, so the next script phase visits it and clears newborn_;
// until then advanceAll leaves it where it is.
MovieClip::MovieClip(const MakeKey& key) : Sprite(key) { currentState().clips.add(this, live_, kScriptPass); }

SlotList<MovieClip>& MovieClip::liveClips() { return currentState().clips; }

MovieClip::~MovieClip() { live_.leave(); }

std::size_t MovieClip::liveCount() { return currentState().clips.size(); }

const std::vector<FrameLabel>& MovieClip::currentLabels() const {
  return timeline_ ? timeline_->labels : noLabels();
}

// The nearest label at or before the playhead: with labels on 1, 5 and 10, frame 7 reports the one
// on 5. If several share that frame, the last in the list wins.
std::optional<std::string> MovieClip::currentLabel() const {
  const FrameLabel* best = nullptr;
  for (const auto& l : currentLabels())
    if (l.frame <= currentFrame_ && (!best || l.frame >= best->frame)) best = &l;
  if (!best) return std::nullopt;
  return best->name;
}

std::optional<std::string> MovieClip::currentFrameLabel() const {
  for (const auto& l : currentLabels())
    if (l.frame == currentFrame_) return l.name;
  return std::nullopt;
}

int MovieClip::resolve(const FrameRef& frame) const {
  if (frame.isLabel()) {
    for (const auto& l : currentLabels())
      if (l.name == frame.label()) return std::clamp(l.frame, 1, totalFrames());
    throw ArgumentError(2109, "Frame label " + frame.label() + " not found");
  }
  return std::clamp(frame.number(), 1, totalFrames());
}

void MovieClip::nextFrame() {
  if (currentFrame_ < totalFrames()) gotoAndStop(currentFrame_ + 1);
  else stop();
}

void MovieClip::prevFrame() {
  if (currentFrame_ > 1) gotoAndStop(currentFrame_ - 1);
  else stop();
}

void MovieClip::gotoAndPlay(const FrameRef& frame) { gotoFrame(frame, true); }
void MovieClip::gotoAndStop(const FrameRef& frame) { gotoFrame(frame, false); }

void MovieClip::gotoFrame(const FrameRef& frame, bool play) {
  // Resolved first, so an unknown label throws before the playing state changes.
  int target = resolve(frame);
  playing_ = play;
  noteMayAdvance();
  // A jump to the current frame sets only whether the clip plays; the children stay and the script
  // does not run again.
  if (target == currentFrame_) return;
  // Handlers or the script may drop the last other reference to this clip, which would destroy it
  // in the middle of the call.
  auto hold = weak_from_this().lock();
  newborn_ = false;
  // The script of the frame being left must not run later in the script phase; the new frame's
  // script runs below.
  scriptPending_ = false;
  enterFrame(target);
  runScript();
}

// Keeps scripts_ sorted by frame with one entry for each, as the binary search in findScript
// requires. A second script for a frame replaces the first, and an empty one removes it.
void MovieClip::addFrameScript(int zeroBasedIndex, FrameScript script) {
  int frame = zeroBasedIndex + 1;
  auto it = std::lower_bound(scripts_.begin(), scripts_.end(), frame,
                             [](const auto& entry, int f) { return entry.first < f; });
  if (it != scripts_.end() && it->first == frame) {
    if (script) it->second = std::move(script);
    else scripts_.erase(it);
  } else if (script) {
    scripts_.insert(it, {frame, std::move(script)});
  }
}

const FrameScript* MovieClip::findScript(int frame) const {
  if (scripts_.empty()) return nullptr;
  auto it = std::lower_bound(scripts_.begin(), scripts_.end(), frame,
                             [](const auto& entry, int f) { return entry.first < f; });
  return it != scripts_.end() && it->first == frame ? &it->second : nullptr;
}

void MovieClip::runScript() {
  const FrameScript* found = findScript(currentFrame_);
  if (!found) return;
  int& depth = currentState().scriptDepth;
  if (depth >= kMaxScriptDepth) {
    throw Error(1023, "Stack overflow occurred: frame scripts jumped more than " + std::to_string(kMaxScriptDepth) +
                          " levels deep.");
  }
  FrameScript script = *found;  // the script may replace itself
  ++depth;
  // The depth is shared by all clips, so it must drop even when the script throws; otherwise each
  // error would use up a level for good.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth};
  script();
}

void MovieClip::enterFrame(int frame) {
  currentFrame_ = frame;
  // Lets an updateChildren call that is still running see that a nested jump has taken over.
  ++frameGeneration_;
  // The playhead itself shows only in a placeholder's frame caption: children that
  // come and go, and whatever the frame's script changes, count on their own.
  if (const auto& look = placeholderLook(); look && look->showFrame && !look->caption.empty()) noteDisplayChange(*this);
  updateChildren();
}

void MovieClip::attachTimeline(std::shared_ptr<const TimelineDef> def) {
  timeline_ = std::move(def);
  noteDisplayChange(*this);
  timelineInstances_.assign(timeline_ ? timeline_->children.size() : 0, {});
  // With no span marked as entered, the update below creates each child due on the current frame.
  // The frame's script is not run here.
  inSpan_.assign(timelineInstances_.size(), false);
  currentFrame_ = std::clamp(currentFrame_, 1, totalFrames());
  noteMayAdvance();
  updateChildren();
}

void MovieClip::updateChildren() {
  if (!timeline_ || timeline_->children.empty()) return;
  const unsigned generation = frameGeneration_;
  const int frame = currentFrame_;
  const auto& defs = timeline_->children;
  // A child counts as present only while it is still in this clip and still carries this index;
  // one that code moved to another parent is left alone.
  auto present = [&](std::size_t i) -> std::shared_ptr<DisplayObject> {
    auto inst = timelineInstances_[i].lock();
    if (inst && inst->parent() == this && inst->timelineIndex_ == static_cast<int>(i)) return inst;
    return nullptr;
  };
  // Leaving children first, so a child that ends where another begins is gone before it appears.
  for (std::size_t i = 0; i < defs.size(); ++i) {
    const auto& d = defs[i];
    if (frame >= d.firstFrame && frame <= d.lastFrame) continue;
    inSpan_[i] = false;
    if (auto inst = present(i)) {
      removeChild(inst);
      timelineInstances_[i].reset();
      if (frameGeneration_ != generation) return;  // a handler moved the playhead; that move placed the children
    }
  }
  // Only a span entered anew creates its child: one that code removed while the
  // playhead stays inside its span stays removed.
  for (std::size_t i = 0; i < defs.size(); ++i) {
    const auto& d = defs[i];
    if (frame < d.firstFrame || frame > d.lastFrame || inSpan_[i]) continue;
    // Marked before the attempt, so a child that could not be created is not tried again on each
    // frame of its span.
    inSpan_[i] = true;
    if (present(i)) continue;
    Ref<DisplayObject> obj;
    try {
      obj = d.create ? d.create() : Ref<DisplayObject>();
    } catch (const std::exception& e) {
      log::error("Timeline of {} could not create child {}: {}", symbolName(), d.name, e.what());
    }
    if (!obj) continue;
    if (!d.name.empty()) obj->setName(d.name);
    obj->setMatrix(d.matrix);
    obj->setAlpha(d.alpha);
    obj->setVisible(d.visible);
    if (d.mouseEnabled)
      if (auto* io = dynamic_cast<InteractiveObject*>(obj.get())) io->setMouseEnabled(*d.mouseEnabled);
    // Above the timeline children of lower or equal depth, below code-added ones above them.
    std::size_t index = 0;
    const auto& kids = children();
    // With children of depth 1 and 5 followed by a code-added one, a new child of depth 3 gets
    // index 1, right after depth 1. Code-added children have a negative index and are passed over.
    for (std::size_t k = 0; k < kids.size(); ++k) {
      int ti = kids[k]->timelineIndex_;
      if (ti >= 0 && static_cast<std::size_t>(ti) < defs.size() && defs[static_cast<std::size_t>(ti)].depth <= d.depth)
        index = k + 1;
    }
    // Recorded before the insertion: a handler that jumps the playhead during it must find this
    // child as present, or it could neither keep nor remove it.
    obj->timelineIndex_ = static_cast<int>(i);
    timelineInstances_[i] = obj.ptr();
    insertChild(obj, index);
    if (frameGeneration_ != generation) return;
  }
}

void MovieClip::advanceAll() {
  auto& clips = currentState().clips;
  SlotList<MovieClip>::Walk walk(clips);
  // Clips made during the advance are newborn and would not move anyway.
  const std::size_t count = clips.extent();
  for (std::size_t i = 0; i < count; ++i) {
    if (!clips.flagged(i, kMayAdvance)) continue;
    MovieClip* c = clips.at(i);
    if (!c || c->newborn_ || !c->playing_) continue;
    const int total = c->totalFrames();
    if (total <= 1) continue;
    auto hold = c->weak_from_this().lock();
    // Past the last frame playback wraps to 1. A clip with a single frame never gets here, so its
    // script is not repeated.
    const int next = c->currentFrame_ >= total ? 1 : c->currentFrame_ + 1;
    c->scriptPending_ = false;
    try {
      c->enterFrame(next);
    } catch (const std::exception& e) {
      logScriptError(*c, next, e);
    }
    // The slot is compared first, so c is read only if it is still listed. If a handler has jumped
    // the clip elsewhere, that jump already ran its own script and nothing is marked.
    if (clips.at(i) == c && c->currentFrame_ == next && c->findScript(next)) {
      c->scriptPending_ = true;
      c->live_.setFlag(kScriptPass, true);
    }
  }
}

// Runs this clip's script after those of its pending ancestors, outermost first. For a pending
// root, an idle middle clip and this one, the chain is this, root, and it runs root, then this.
// The holds keep all of them alive if a script removes one.
void MovieClip::runPendingWithAncestors() {
  // Self first in the list, the farthest pending ancestor last; run from the end.
  std::vector<MovieClip*> chain{this};
  for (DisplayObjectContainer* p = parent(); p; p = p->parent()) {
    auto* m = dynamic_cast<MovieClip*>(p);
    if (m && m->scriptPending_) chain.push_back(m);
  }
  std::vector<std::shared_ptr<DisplayObject>> holds;
  for (MovieClip* m : chain) holds.push_back(m->weak_from_this().lock());
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    MovieClip* m = *it;
    // An earlier script in the chain may have jumped this clip, which ran its new frame's script
    // and cleared the mark.
    if (!m->scriptPending_) continue;
    m->scriptPending_ = false;
    m->newborn_ = false;
    try {
      m->runScript();
    } catch (const std::exception& e) {
      logScriptError(*m, m->currentFrame_, e);
    }
  }
}

void MovieClip::runPendingScripts() {
  auto& clips = currentState().clips;
  SlotList<MovieClip>::Walk walk(clips);
  // Clips created by scripts of this phase get their turn in it too.
  for (std::size_t i = 0; i < clips.extent(); ++i) {
    if (!clips.flagged(i, kScriptPass)) continue;
    MovieClip* c = clips.at(i);
    if (!c) continue;
    if (c->scriptPending_) {
      auto hold = c->weak_from_this().lock();
      c->runPendingWithAncestors();
    }
    if (clips.at(i) != c) continue;
    c->newborn_ = false;
    // The flag stays if the clip was marked again meanwhile; otherwise later passes can skip it
    // without looking at the clip.
    if (!c->scriptPending_) c->live_.setFlag(kScriptPass, false);
  }
}

}  // namespace rt

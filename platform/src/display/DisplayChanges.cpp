#include "rt/display/DisplayChanges.hpp"

#include "rt/display/DisplayObject.hpp"
#include "rt/display/SimpleButton.hpp"
#include "rt/display/Stage.hpp"

namespace rt {

namespace {
std::uint64_t g_displayChanges = 0;
int g_watchedStages = 0;
// A long list costs more to go through than drawing everything.
constexpr std::size_t kMaxNoted = 4096;
// Masks and button states lead to other trees; a cycle made after the fact must not hang.
constexpr int kMaxMaskHops = 16;
// How deep noting a change runs into noting the buttons that show it as well.
int g_noteDepth = 0;

// The button showing an object as its look now, if any.
const SimpleButton* showingButton(const DisplayObject& object) {
  const SimpleButton* button = object.paintRecord.partOf;
  return button && button->currentStateObject().get() == &object ? button : nullptr;
}
}  // namespace

std::uint64_t displayChangeCount() { return g_displayChanges; }
void noteDisplayChange() { ++g_displayChanges; }

const DisplayObject* drawnParent(const DisplayObject& object) {
  if (object.parent()) return object.parent();
  return showingButton(object);
}

void noteDisplayChange(const DisplayObject& changed) {
  if (g_watchedStages == 0) {  // nothing is drawn per stage: one count will do
    ++g_displayChanges;
    return;
  }
  const DisplayObject* seen = &changed;
  const DisplayObject* at = &changed;
  int hops = 0;
  for (;;) {
    if (const DisplayObject* masked = at->maskedObject()) {
      // A mask shows only through what it masks, whether or not it is visible.
      if (++hops > kMaxMaskHops) return;
      seen = at = masked;
      continue;
    }
    if (!at->visible()) return;
    if (at->parent()) {
      // A child elsewhere shown as a button's look too: the button shows the change.
      if (const SimpleButton* button = showingButton(*at); button && g_noteDepth < kMaxMaskHops) {
        ++g_noteDepth;
        noteDisplayChange(*button);
        --g_noteDepth;
      }
    }
    const DisplayObject* up = drawnParent(*at);
    if (!up) break;
    // Captions laid out together move as anything among them changes: the
    // outermost such sprite stands for what changed in it.
    if (up->captionsOnTop()) seen = up;
    if (!at->parent() && ++hops > kMaxMaskHops) return;
    at = up;
  }
  if (const auto* stage = dynamic_cast<const Stage*>(at)) stage->changes().note(*seen);
}

StageChanges::~StageChanges() {
  if (watched_) --g_watchedStages;
}

void StageChanges::watch() {
  if (watched_) return;
  watched_ = true;
  ++g_watchedStages;
}

void StageChanges::note(const DisplayObject& changed) {
  if (!watched_) return;
  ++count_;
  if (changed.paintRecord.notedRound == round_) return;
  changed.paintRecord.notedRound = round_;
  if (overflow_) return;
  if (noted_.size() >= kMaxNoted) {
    overflow_ = true;
    noted_.clear();
    return;
  }
  noted_.push_back({changed.weak_from_this(), changed.paintRecord.bounds, changed.paintRecord.painted});
}

std::vector<StageChanges::Noted> StageChanges::take(bool& overflow) {
  overflow = overflow_;
  overflow_ = false;
  ++round_;
  if (round_ == 0) round_ = 1;  // 0 is what a new object carries
  return std::exchange(noted_, {});
}

}  // namespace rt

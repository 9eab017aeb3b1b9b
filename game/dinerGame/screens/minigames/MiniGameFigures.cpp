/*
 * Poses dressed customer figures as still portraits or playing full bodies, and empties them again
 * at the end. Both jobs work on the first child of each named part, so the part clips themselves
 * stay in the figure.
 */
#include "dinerGame/screens/minigames/MiniGameFigures.hpp"

#include <exception>

#include "rt/display/DisplayObjectContainer.hpp"

namespace dinerGame::screens {

namespace {

template <class Step>
void guarded(Step step) {
  try {
    step();
  } catch (const std::exception&) {
    // A missing part ends this group only; the next still runs.
  }
}

}  // namespace

void MiniGameFigures::pose(rt::MovieClip& figure, bool isHeadshot) {
  if (isHeadshot) {
    // Fetching child 0 needs a filled part, so the figure has to be dressed before it is posed.
    for (const char* part : {"front_shoe", "back_shoe", "body", "fronthand", "backhand", "front_upperarm",
                             "back_upperarm", "front_forearm", "back_forearm", "neck"})
      figure.mc(part)->getChildAt(0)->setVisible(false);
    figure.gotoAndStop("stand");
  } else {
    figure.gotoAndPlay("stand");
  }
}

void MiniGameFigures::takeApart(rt::MovieClip& figure) {
  const auto removeFirst = [&](const char* holder) { figure.mc(holder)->removeChildAt(0); };
  guarded([&] {
    figure.stop();
    // Order matters within a group: if "eyes" throws, "mouth" keeps its child, yet the body group
    // below still runs.
    for (const char* h : {"head", "eyes", "mouth"}) removeFirst(h);
  });
  guarded([&] {
    for (const char* h : {"body", "neck", "front_shoe", "back_shoe", "fronthand", "backhand", "front_upperarm",
                          "back_upperarm", "front_forearm", "back_forearm"})
      removeFirst(h);
  });
  guarded([&] { removeFirst("hair"); });
  guarded([&] { removeFirst("back_hair"); });
}

}  // namespace dinerGame::screens

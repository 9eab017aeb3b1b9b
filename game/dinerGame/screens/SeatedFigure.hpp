#pragma once
// The seated customers of the dining room, shared by its two screens: a new
// dining rig dressed in one customer's look with its outfit frame, taken apart
// again when the screen replaces or releases it, and the cup on the table.
#include <string>

#include "rt/display/Ref.hpp"

namespace rt {
class DisplayObjectContainer;
class MovieClip;
}  // namespace rt
namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::screens {

class SeatedFigure {
 public:
  // A new `customerDiningMC` dressed as the customer of that clip name.
  static rt::Ref<rt::MovieClip> dress(core::GameModule& game, const std::string& clipName);
  // Stops the figure and empties its part holders; a failure is logged and the
  // hair is still taken off.
  static void takeApart(rt::MovieClip& model);
  // Takes `model` apart, out of `holder` when it is there, and clears it.
  static void release(rt::Ref<rt::MovieClip>& model, rt::DisplayObjectContainer& holder);
  // Releases `model` from `holder` and dresses a new figure of that look in its
  // place (not yet added to the holder); a look without its art is logged and
  // leaves `model` null.
  static void replace(core::GameModule& game, rt::Ref<rt::MovieClip>& model, rt::DisplayObjectContainer& holder,
                      const std::string& clipName);
  // The buddy of customer number `buddy` (-1: none) across the table of `scene`,
  // mirrored in customer2_holder with its cup; with none (or on a small screen)
  // the old buddy and the cup are hidden, and with no art for it the cup is.
  static void seatBuddy(core::GameModule& game, rt::MovieClip& scene, rt::Ref<rt::MovieClip>& buddyModel,
                        double buddy);
  // The cup of customer n: shown on frame (n mod 3) + 1 for an even number, hidden for an odd one.
  static void showCup(rt::MovieClip& cup, double customerNumber);
};

}  // namespace dinerGame::screens

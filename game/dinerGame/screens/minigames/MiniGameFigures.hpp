#pragma once
// The customer figures the mini-games dress themselves (the ordering game's
// customers, the hallway's lineup): the head-only portrait pose and taking a
// figure apart again.
#include "rt/display/MovieClip.hpp"

namespace dinerGame::screens {

class MiniGameFigures {
 public:
  // A portrait hides all but the head, eyes, mouth and hair and stands still on
  // "stand"; a full figure plays from "stand".
  static void pose(rt::MovieClip& figure, bool isHeadshot);
  // Takes the parts out of a dressed figure in four groups; a failure (such as
  // a look without hair) ends its own group only.
  static void takeApart(rt::MovieClip& figure);
};

}  // namespace dinerGame::screens

#pragma once
// Customer rigs in the rig tests: one look's pose sheets put into the six
// holders the frame scripts animate, and the pose frame a holder shows.
#include <map>
#include <set>
#include <string>

#include "ArtLibrary.hpp"
#include "rt/display/MovieClip.hpp"

namespace testing_support {

// Pemlin's mouth, eyes, hands and feet in their holders, except those in `empty`.
inline void dressPoseParts(rt::MovieClip& rig, const std::set<std::string>& empty = {}) {
  const std::map<std::string, std::string> parts = {{"mouth", "mouth"},     {"eyes", "eyes"},
                                                    {"fronthand", "hand"},  {"backhand", "hand2"},
                                                    {"front_shoe", "foot"}, {"back_shoe", "foot"}};
  for (const auto& [holder, part] : parts) {
    if (empty.count(holder)) continue;
    auto clip = gameArt().library.newMovieClip("customer_Pemlin_" + part);
    clip->setName("clip");
    rig.slot(holder)->addChild(clip);
  }
}

// The frame of the part in `holder`; 0 when the holder is missing or holds no clip.
inline int poseOf(rt::MovieClip& rig, const char* holder) {
  auto h = rig.slot(holder);
  if (!h || h->numChildren() == 0) return 0;
  auto part = h->getChildAt(0).tryAs<rt::MovieClip>();
  return part ? part->currentFrame() : 0;
}

}  // namespace testing_support

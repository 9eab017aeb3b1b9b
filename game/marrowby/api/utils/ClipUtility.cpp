/*
 * Makes a clip from the asset library, takes it out of the tab order and applies the caller's
 * mouse settings before returning it.
 */
#include "marrowby/api/utils/ClipUtility.hpp"

#include "assets/Current.hpp"

namespace marrowby::api::utils {

rt::Ref<rt::MovieClip> ClipUtility::getNewMovieClip(std::string_view symbolName, bool mouseEnabled, bool mouseChildren) {
  rt::Ref<rt::MovieClip> clip = assets::library().newMovieClip(symbolName);
  clip->tabEnabled = false;
  clip->setMouseEnabled(mouseEnabled);
  clip->setMouseChildren(mouseChildren);
  return clip;
}

}  // namespace marrowby::api::utils

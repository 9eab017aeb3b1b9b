#pragma once
// A new art clip by its symbol name.
#include <string_view>

#include "rt/display/MovieClip.hpp"

namespace marrowby::api::utils {

class ClipUtility {
 public:
  // rt::ReferenceError when the asset library holds no such symbol; callers
  // that can meet missing art guard the call.
  static rt::Ref<rt::MovieClip> getNewMovieClip(std::string_view symbolName, bool mouseEnabled = true,
                                                bool mouseChildren = true);
};

}  // namespace marrowby::api::utils

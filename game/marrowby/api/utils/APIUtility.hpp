#pragma once
// Objects made from names: a panel's content class by its full class name, and
// library clips and buttons by symbol name.
#include <memory>
#include <string>
#include <string_view>

#include "marrowby/api/utils/PanelContent.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/SimpleButton.hpp"

namespace marrowby::api::utils {

class APIUtility {
 public:
  // A new instance of the class registered under `className`, made with the
  // three values in this order. rt::ReferenceError when no such class exists;
  // whatever the constructor throws passes through.
  static std::unique_ptr<PanelContent> getClassInstance(std::string_view className, dinerGame::core::GameModule* a,
                                                        rt::Ref<rt::MovieClip> b, rt::Value c = nullptr);
  // A new library clip (or button) with tab focus off. rt::ReferenceError for an
  // unknown symbol, rt::TypeError for a symbol of another kind.
  static rt::Ref<rt::MovieClip> getNewMovieClip(std::string_view symbolName);
  static rt::Ref<rt::SimpleButton> getNewSimpleButton(std::string_view symbolName);
};

// Releases an object at the end of the current tick (at once when no runtime is
// running): screens are often closed from inside their own handlers.
void releaseAfterTick(std::shared_ptr<void> object);

}  // namespace marrowby::api::utils

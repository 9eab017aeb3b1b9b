/*
 * Turns names into panel contents and library symbols, and delays the release of objects that may
 * still be in use.
 */
#include "marrowby/api/utils/APIUtility.hpp"

#include "assets/Current.hpp"
#include "rt/app/Runtime.hpp"

namespace marrowby::api::utils {

PanelClassRegistry& panelClasses() {
  // Created on the first call, so code that registers classes during static initialisation finds
  // it ready.
  static PanelClassRegistry registry;
  return registry;
}

std::unique_ptr<PanelContent> APIUtility::getClassInstance(std::string_view className,
                                                           dinerGame::core::GameModule* a, rt::Ref<rt::MovieClip> b,
                                                           rt::Value c) {
  return panelClasses().make(className, a, std::move(b), std::move(c));
}

rt::Ref<rt::MovieClip> APIUtility::getNewMovieClip(std::string_view symbolName) {
  rt::Ref<rt::MovieClip> clip = assets::library().newMovieClip(symbolName);
  clip->tabEnabled = false;
  return clip;
}

rt::Ref<rt::SimpleButton> APIUtility::getNewSimpleButton(std::string_view symbolName) {
  rt::Ref<rt::SimpleButton> button = assets::library().newSimpleButton(symbolName);
  button->tabEnabled = false;
  return button;
}

void releaseAfterTick(std::shared_ptr<void> object) {
  if (!object) return;
  // Without a runtime the reference is not handed on and ends with this function; other owners
  // still keep the object alive.
  if (rt::Runtime* runtime = rt::Runtime::current()) runtime->deferRelease(std::move(object));
}

}  // namespace marrowby::api::utils

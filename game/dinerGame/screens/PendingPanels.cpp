// The buttons the not-yet-built panel contents answer.
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/screens/CharacterEditorScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "rt/events/Event.hpp"

namespace dinerGame::screens {

// Listens for "clickBack" on the container through the listeners scope, which destroy() and the
// base destructor clear.
CharacterEditorScreen::CharacterEditorScreen(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container,
                                             rt::Value params)
    : PendingPanel(gameObj, std::move(container), std::move(params)) {
  // The parameter has been moved from and hides the member, hence this->container.
  listeners.listen(*this->container, "clickBack", [this](rt::Event&) { clickBack(); });
}

void CharacterEditorScreen::clickBack() {
  // Copied to a local, and the removal comes last, so no member is touched after it.
  core::GameModule* game = gameObj;
  // Params that are no object, or lack "firstwaiter", count as false and lead to SlotSelect.
  const rt::Value* waiter = params.isObject() ? params.find("firstwaiter") : nullptr;
  if (waiter && waiter->toBoolean())
    game->showNewHireScreen();
  else
    game->apiHelper->api->showScreen("SlotSelect");
  game->removeCharacterEditorScreen();
}

}  // namespace dinerGame::screens

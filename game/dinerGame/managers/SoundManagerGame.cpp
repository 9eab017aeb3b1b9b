// The sound manager's steps that reach into the game: the menu library's mute
// buttons, the HUD's mute button and the stations' own looping sounds.
#include <exception>
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/Tracer.hpp"

namespace dinerGame::managers {

using marrowby::api::utils::Tracer;

// Runs from setupEngine: without a game, helper or API at that moment nothing is registered, and
// the manager still plays sounds but does not follow the library's mute buttons.
void SoundManager::listenToLibrary() {
  if (!gameObj || !gameObj->apiHelper || !gameObj->apiHelper->api) return;
  auto& api = *gameObj->apiHelper->api;
  libraryListeners_.listen(api, "muteSound", this, &SoundManager::apiMutedSound);
  libraryListeners_.listen(api, "unmuteSound", this, &SoundManager::apiUnmutedSound);
}

void SoundManager::refreshHudMuteButton() {
  if (gameObj && gameObj->hud) gameObj->hud->updateMuteButton();
}

namespace {

// Handles one station on its own, so that a station that is missing or throws is logged and the
// next still gets its turn. Exceptions not derived from std::exception pass through to the caller.
template <typename Station>
void restoreStation(Station* station, const char* missing, const char* failed) {
  try {
    if (station)
      station->restoreSoundAfterAd();
    else
      Tracer::error(missing);
  } catch (const std::exception& e) {
    Tracer::error(std::string(failed) + e.what());
  }
}

}  // namespace

// The raw pointers just lend the screens for the call. Without a game all three come out null and
// give three log lines, with nothing restored.
void SoundManager::restoreStationSounds() {
  restoreStation(gameObj ? gameObj->buildScreen.get() : nullptr, "No Build Screen to restore its sounds",
                 "Error restoring Build sounds after ad: ");
  restoreStation(gameObj ? gameObj->grillScreen.get() : nullptr, "No Grill Screen to restore its sounds",
                 "Error restoring Grill sounds after ad: ");
  restoreStation(gameObj ? gameObj->sauceScreen.get() : nullptr, "No Sauce Screen to restore its sounds",
                 "Error restoring Sauce sounds after ad: ");
}

}  // namespace dinerGame::managers

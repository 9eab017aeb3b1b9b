#pragma once
// Effects and music of the story screens through the game's sound manager; silent
// while the game object has none (before start-up has made it).
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/core/PendingClasses.hpp"

namespace dinerGame::screens {

inline void playScreenSound([[maybe_unused]] core::GameModule& game, [[maybe_unused]] const std::string& name) {
#ifdef CRISPORA_HAS_SOUND_MANAGER
  if (game.soundManager) game.soundManager->playSound(name);
#endif
}

inline void switchScreenMusic([[maybe_unused]] core::GameModule& game, [[maybe_unused]] const std::string& track) {
#ifdef CRISPORA_HAS_SOUND_MANAGER
  if (game.soundManager) game.soundManager->switchMusic(track);
#endif
}

}  // namespace dinerGame::screens

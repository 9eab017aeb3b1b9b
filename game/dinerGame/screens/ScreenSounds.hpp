#pragma once
// Effects and music of the story screens through the game's sound manager; silent
// while the game object has none (before start-up has made it).
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/managers/SoundManager.hpp"

namespace dinerGame::screens {

inline void playScreenSound(core::GameModule& game, const std::string& name) {
  if (game.soundManager) game.soundManager->playSound(name);
}

inline void switchScreenMusic(core::GameModule& game, const std::string& track) {
  if (game.soundManager) game.soundManager->switchMusic(track);
}

}  // namespace dinerGame::screens

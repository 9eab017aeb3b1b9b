#pragma once
// The application's main sprite: the one object the host puts on the stage. It
// sets touch input and starts the game object, whose clip is its only child.
#include "dinerGame/core/GameModule.hpp"
#include "rt/core/Owned.hpp"
#include "rt/display/Sprite.hpp"

class Main : public rt::Sprite {
 public:
  // Sets touch input. The host adds the sprite to the stage, then calls startup.
  explicit Main(const rt::MakeKey& key);

  // Creates the game object, adds its clip and runs its start-up.
  void startup();
  // Before the host releases the asset library on quitting.
  void shutdown();

  rt::Owned<dinerGame::core::GameModule> gameModule;
};

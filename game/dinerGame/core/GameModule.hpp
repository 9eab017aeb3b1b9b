#pragma once
// The central game object. Every screen, model and data object holds it as its
// game object and reaches shared state through it. It owns the long-lived data
// objects (created once at start-up) and the day objects.
//
// The start-up sequence, the display layers and the screen switching are built
// on this declaration; data classes only need the fields below.
#include <string>

#include "rt/core/Owned.hpp"
#include "rt/display/Ref.hpp"

namespace rt {
class MovieClip;
}

namespace dinerGame::data {
class UserData;
class GameData;
class CustomerData;
class ClothingData;
class WorkerData;
class ToppingData;
}  // namespace dinerGame::data

namespace dinerGame::managers {
class ChallengeManager;
class SoundManager;
}  // namespace dinerGame::managers

namespace dinerGame::utils {
class APIHelper;
}

namespace dinerGame::core {

class GameModule {
 public:
  GameModule() = default;
  GameModule(const GameModule&) = delete;
  GameModule& operator=(const GameModule&) = delete;
  virtual ~GameModule() = default;

  // Display: the game object's own clip, on the stage (the message bar goes on
  // top of it, snapshots draw it), and its overlay layer, where every named
  // panel, the HUD and the between-days screens go.
  rt::Ref<rt::MovieClip> clip;
  rt::Ref<rt::MovieClip> gameOverlay;

  // Long-lived data objects.
  rt::Owned<data::UserData> userData;
  rt::Owned<data::CustomerData> customerData;
  rt::Owned<data::GameData> gameData;
  rt::Owned<data::ClothingData> clothingData;
  rt::Owned<data::WorkerData> workerData;
  rt::Owned<data::WorkerData> waiterData;
  rt::Owned<data::ToppingData> toppingData;
  rt::Owned<managers::ChallengeManager> challengeManager;
  rt::Owned<managers::SoundManager> soundManager;
  rt::Owned<utils::APIHelper> apiHelper;

  bool isPaused = false;
  bool dayIsOver = false;
  double timePerDay = 10800;
  bool training = false;
  double trainingStep = 1;
  double totalTrainingSteps = 22;
  double trainingTimer = 0;
  bool wasPaused = false;
  bool isCheatMode = false;
  bool isIOS = false;
  bool shouldUpscale = true;
  double originalScreenWidth = 640;
  double originalScreenHeight = 480;
  double upscaleAmount = 1.6;
  double appLeftOffset = 0;
  double maxScreenOffset = 136.25;
  bool isFirstiPad = false;
  bool isSmallScreen = false;
  double OFFSCREEN_LEFT = 0;
  double OFFSCREEN_RIGHT = 640;
  std::string defaultQuality = "medium";
  bool isDeactivated = false;
};

}  // namespace dinerGame::core

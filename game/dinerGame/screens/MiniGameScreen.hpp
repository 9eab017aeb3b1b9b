#pragma once
// The screen between a finished day and the next: it offers the day's
// mini-game, spends a prize ticket per play, runs the game in its `holder`,
// pays the prize the game reports and offers another play while tickets last;
// at its end it sets up the next day. Its clip's timeline carries the sequence:
// the screen plays labels and, once a frame, acts on the label it stands in.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dinerGame/core/StandIn.hpp"
#include "dinerGame/screens/minigames/MiniGame.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/media/Sound.hpp"

namespace dinerGame::core {
class GameModule;
}
namespace dinerGame::data {
class FurniData;
}
namespace rt {
class Event;
class MouseEvent;
}  // namespace rt

namespace dinerGame::screens {


class MiniGameScreen {
 public:
  static constexpr int GAME_COUNT = 7;
  // Stars per prize set, and the prizes the display counts up to.
  static constexpr int STARS_PER_SET = 14;
  static constexpr int MAX_STAR_PRIZES = 42;
  // The games in the order of the day's rotation; a game's position is its index
  // in the profile's per-game counts.
  static inline const std::vector<std::string> GAME_TYPES = {"cravings", "mess",    "slider",     "pachinko",
                                                             "hotshot",  "hallway", "zozudodeved"};

  MiniGameScreen(core::GameModule* gameObj, std::string forced = "");
  MiniGameScreen(const MiniGameScreen&) = delete;
  MiniGameScreen& operator=(const MiniGameScreen&) = delete;
  virtual ~MiniGameScreen();

  void setupScreen();
  void updateScreen(rt::Event& event);
  void clickPlay(rt::MouseEvent& event);
  void clickSkip(rt::MouseEvent& event);
  void startMiniGame();
  void removeMiniGame();
  void setTitle(const std::string& title);
  void finishMiniGame(std::optional<std::string> sku = std::nullopt, double amount = 1, bool isClothing = false,
                      const std::string& clothingMode = "");
  // The prize side: award and show the reported prize, the HUD's stars, and the
  // picture of a lobby item.
  void startShowingPrize();
  void updateStars();
  rt::Ref<rt::MovieClip> createFurniThumbnail(const data::FurniData& furni);
  virtual void destroy();

  // The game offered on day d, counting from the coming day.
  static std::string gameForDay(double day);
  // The tips text: "$" and the dollars with thousands commas, "." and two cents digits.
  static std::string formatTips(double cents);
  // A new game of that type on this screen; an unknown type makes the hallway game.
  // Throws when the game cannot be built.
  virtual std::unique_ptr<MiniGame> newMiniGame(const std::string& type);

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  std::unique_ptr<MiniGame> miniGame;
  std::string forceGame;
  std::string whichGame = "none";
  std::vector<std::string> possibleGames = GAME_TYPES;
  std::vector<double> prizeSets = {0, 1, 2, 3, 4, 5, 6};
  std::optional<std::string> wonPrizeSKU;
  double wonPrizeAmount = 0;
  bool wonPrizeIsClothing = false;
  std::string wonPrizeClothingMode;
  bool clickedPlay = false;
  bool didPlayApplause = false;
  std::shared_ptr<rt::SoundChannel> minigameMusic;
  std::shared_ptr<rt::SoundChannel> minigameFiller;
  double musicVolume = 0;
  double musicVolumeSpeed = 0.05;
  bool shouldPlayMusic = false;

 protected:
  MiniGameScreen(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}

 private:
  int whichGameIndex() const;
  double ticketsTotal() const;
  void showTicketCount();
  void offerAgainOrLeave();
  void showOfferButtons(bool shown);
  void awardPrize();
  void showPrize();
  void replaceThumbnail(const rt::Ref<rt::DisplayObject>& thumb);
  void playSound(const std::string& name);
  // A failed game ends its play with no prize, once.
  void endFailedGame(const std::exception& error);

  bool reportedFailure = false;
  rt::ListenerScope scope;
};

}  // namespace dinerGame::screens

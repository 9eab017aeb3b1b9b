#pragma once
// The base of the seven mini-games. The mini-game screen makes one game per
// play; the game builds its own clip inside `container`, is driven once a frame
// and hands its prize back through MiniGameScreen::finishMiniGame. The base holds
// the game's prize list, its starting level and the choice of the prize a won
// game pays.
//
// Construction is in two steps: a game's own fields get their values in its
// constructor, and `create` then runs setupScreen, which may rely on them (a
// base constructor cannot reach the game's override).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::screens {

class MiniGameScreen;

class MiniGame {
 public:
  static inline const std::string TYPE_PACHINKO = "pachinko";
  static inline const std::string TYPE_HOTSHOT = "hotshot";
  static inline const std::string TYPE_HALLWAY = "hallway";
  static inline const std::string TYPE_SLIDER = "slider";
  static inline const std::string TYPE_MESS = "mess";
  static inline const std::string TYPE_ZOZUDODEVED = "zozudodeved";
  static inline const std::string TYPE_CRAVINGS = "cravings";

  // Prize positions: 0 to 12 are paid in order, then the three big prizes.
  static constexpr int REGULAR_PRIZES = 13;
  static constexpr int MAX_LEVEL = 14;

  // Makes the game and runs its setupScreen.
  template <class Game>
  static std::unique_ptr<MiniGame> create(MiniGameScreen* screen, rt::Ref<rt::MovieClip> container,
                                          const std::string& type) {
    std::unique_ptr<MiniGame> game = std::make_unique<Game>(screen, std::move(container), type);
    game->setupScreen();
    return game;
  }

  MiniGame(MiniGameScreen* screen, rt::Ref<rt::MovieClip> container, std::string type);
  MiniGame(const MiniGame&) = delete;
  MiniGame& operator=(const MiniGame&) = delete;
  virtual ~MiniGame() = default;

  // Builds the game; run once, by `create`.
  virtual void setupScreen() {}
  // One frame of the game.
  virtual void updateScreen() {}
  // Removes the game's listeners and clip.
  virtual void destroy() {}

  // Sets the four result fields to the prize a won game pays.
  virtual void decidePrize();
  // The prizes already won in this game, at most 14.
  virtual double getStartingLevel();
  // Logs which of the given prize tags the shop still offers (a diagnostic).
  virtual void tempCheckPrizes(const std::vector<std::string>& skus, const std::vector<bool>& isClothing,
                               const std::vector<std::string>& clothingModes);
  // Loads the prize list of the game named `whichGame`.
  virtual void setupPrizes(const std::string& whichGame);

  MiniGameScreen* screen;
  rt::Ref<rt::MovieClip> clip;
  rt::Ref<rt::MovieClip> container;
  std::vector<std::string> prizeSKUs;
  std::vector<bool> prizeIsClothing;
  std::vector<std::string> prizeClothingMode;
  std::vector<double> allowedForRandom;
  std::string type;

  // The result: a prize tag, "tips", or none.
  std::optional<std::string> skuToWin;
  double amountToWin = 0;
  bool skuIsClothing = false;
  std::string skuClothingMode;

 protected:
  core::GameModule& gameObj() const;
  // This game's position in the screen's list; -1 when it is not there.
  int gameIndex(const std::string& name) const;
  // The prizes won in this game by the profile, or none when the entry is
  // missing or not a count.
  std::optional<double> prizesWon() const;
  void setNoPrize();
  // A consolation of tips; no prize when it comes to nothing.
  void setTipsPrize(double cents);
  void playSound(const std::string& name) const;
  // The level of the coming play from the starting level: 1 to 14, then `fromThen`.
  int levelAfterPrizes(int fromThen);
  // A random level 1 to 14, never 0.
  static int randomLevel();
};

}  // namespace dinerGame::screens

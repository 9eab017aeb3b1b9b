#pragma once
// The title screen: the start button with its iris wipe into the save slots,
// the settings panel (sound, stage quality, Game Center, version), the store
// links of the studio's other games, the more-games page and a hidden tap
// sequence that switches cheat mode.
#include <array>
#include <string>

#include "rt/display/MovieClip.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/events/MouseEvent.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::screens {

class SplashScreen {
 public:
  static constexpr const char* CLIP_SYMBOL = "tabletSplashScreenMC";
  // The studio's pages. There is no embedded web view: the more-games page
  // opens in the player's browser.
  static constexpr const char* MORE_GAMES_URL = "https://games.crispora.example/more";
  static constexpr const char* PROMO_URL = "https://games.crispora.example/store/dovetto";
  static constexpr const char* PROMO_TWO_URL = "https://games.crispora.example/store/frostelle";
  static constexpr const char* PROMO_THREE_URL = "https://games.crispora.example/store/pastaria";
  // The hidden buttons, by the digit of their names, in the order that toggles cheat mode.
  static constexpr std::array<int, 5> CHEAT_SEQUENCE = {1, 3, 4, 2, 1};

  SplashScreen(core::GameModule* gameObj, bool useIris = true);
  ~SplashScreen();
  SplashScreen(const SplashScreen&) = delete;
  SplashScreen& operator=(const SplashScreen&) = delete;

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  bool useIris = true;
  std::string moreGamesURL = MORE_GAMES_URL;
  double screenScale = 0.625;
  double hitWhichCheat = 0;

  void setupScreen();
  void animateScreen(rt::Event& e);
  void clickStart(rt::MouseEvent& e);
  void clickPromo(rt::MouseEvent& e);
  void clickPromoTwo(rt::MouseEvent& e);
  void clickPromoThree(rt::MouseEvent& e);
  void clickMoreGames(rt::MouseEvent& e);
  void clickCloseMoreGames(rt::MouseEvent& e);
  void clickSettings(rt::MouseEvent& e);
  void clickAchievements(rt::MouseEvent& e);
  void clickLeaderboard(rt::MouseEvent& e);
  void clickMute(rt::MouseEvent& e);
  void clickUnmute(rt::MouseEvent& e);
  void clickBack(rt::MouseEvent& e);
  void destroy();
  void closeSplashScreen();
  void clickCheatButton(rt::MouseEvent& e);
  void clickQuality(rt::MouseEvent& e);

 private:
  void playClick();
  void showMuteState();
  void markQualityButtons();
  void openStorePage(const std::string& url);

  rt::ListenerScope scope;
};

}  // namespace dinerGame::screens

/*
 * Shows the title screen on the game stage and leads from it to the save slots. The play button
 * only starts the iris wipe; animateScreen checks the iris each frame and calls closeSplashScreen
 * once it stands on its last frame. The settings panel is part of the same clip and is shown or
 * hidden in place, with its mute and quality buttons redrawn from the state kept in the sound
 * manager and the game module. Handlers look up their parts through clip, so they may run only
 * between setupScreen and destroy.
 */
#include "dinerGame/screens/SplashScreen.hpp"

#include <algorithm>
#include <cctype>
#include <exception>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/net/LinkService.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

std::string lowerCase(std::string text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold for non-ASCII text.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

SplashScreen::SplashScreen(core::GameModule* gameObj, bool useIris) : gameObj(gameObj), useIris(useIris) {
  setupScreen();
}

SplashScreen::~SplashScreen() { scope.clear(); }

void SplashScreen::setupScreen() {
  // Any save still open from an earlier game is closed before the title is built.
  gameObj->userData->closeSaveSlot();

  clip = ClipUtility::getNewMovieClip(CLIP_SYMBOL);
  clip->setScaleX(screenScale);
  clip->setScaleY(screenScale);

  auto iris = clip->mc("iris");
  // With useIris the wipe plays open; otherwise the iris jumps to its "open" frame and the title
  // is visible at once.
  if (useIris) iris->gotoAndPlay("irisin");
  else iris->gotoAndStop("open");
  // Keeps the iris from becoming the target of presses meant for the buttons it overlaps.
  iris->setMouseEnabled(false);

  gameObj->gameStage->addChild(clip);

  scope.listen(*clip->child("play_btn"), rt::MouseEvent::MOUSE_DOWN, this, &SplashScreen::clickStart);
  gameObj->soundManager->switchMusic("title");
  scope.listen(*clip, rt::Event::ENTER_FRAME, this, &SplashScreen::animateScreen);

  scope.listen(*clip->child("settings_btn"), rt::MouseEvent::MOUSE_DOWN, this, &SplashScreen::clickSettings);
  auto settings = clip->mc("settings");
  settings->setVisible(false);
  scope.listen(*settings->child("achievements_btn"), rt::MouseEvent::MOUSE_DOWN, this,
               &SplashScreen::clickAchievements);
  scope.listen(*settings->child("leaderboard_btn"), rt::MouseEvent::MOUSE_DOWN, this,
               &SplashScreen::clickLeaderboard);
  scope.listen(*settings->child("back_btn"), rt::MouseEvent::MOUSE_DOWN, this, &SplashScreen::clickBack);

  showMuteState();
  scope.listen(*settings->child("mute_btn"), rt::MouseEvent::MOUSE_DOWN, this, &SplashScreen::clickMute);
  scope.listen(*settings->child("unmute_btn"), rt::MouseEvent::MOUSE_DOWN, this, &SplashScreen::clickUnmute);

  settings->tf("version_txt")->setHtmlText("<b>" + gameObj->apiHelper->gameVersion + "</b>");

  // The four buttons share one handler, which tells them apart by the digit in their names, so the
  // names must keep the form "cheat" plus one digit.
  for (const char* name : {"cheat1", "cheat2", "cheat3", "cheat4"})
    scope.listen(*settings->child(name), rt::MouseEvent::MOUSE_DOWN, this, &SplashScreen::clickCheatButton);

  const bool hasGameCenter = gameObj->apiHelper->hasAchievements();
  // The logo shows only when the achievements and leaderboard buttons do not.
  settings->child("logo")->setVisible(!hasGameCenter);
  settings->child("achievements_btn")->setVisible(hasGameCenter);
  settings->child("leaderboard_btn")->setVisible(hasGameCenter);

  auto qualityPanel = settings->mc("quality_panel");
  // On iOS the quality choice is hidden, though its buttons are still set up like the rest.
  qualityPanel->setVisible(!gameObj->isIOS);
  markQualityButtons();
  scope.listen(*qualityPanel->child("low_btn"), rt::MouseEvent::MOUSE_DOWN, this, &SplashScreen::clickQuality);
  scope.listen(*qualityPanel->child("high_btn"), rt::MouseEvent::MOUSE_DOWN, this, &SplashScreen::clickQuality);

  scope.listen(*clip->child("moregames_btn"), rt::MouseEvent::MOUSE_DOWN, this, &SplashScreen::clickMoreGames);
  scope.listen(*clip->child("promo_btn"), rt::MouseEvent::MOUSE_DOWN, this, &SplashScreen::clickPromo);
  scope.listen(*clip->child("promo2_btn"), rt::MouseEvent::MOUSE_DOWN, this, &SplashScreen::clickPromoTwo);
  scope.listen(*clip->child("promo3_btn"), rt::MouseEvent::MOUSE_DOWN, this, &SplashScreen::clickPromoThree);

  auto moreGames = clip->mc("moregamesMC");
  moreGames->setVisible(false);
  scope.listen(*moreGames->child("close_btn"), rt::MouseEvent::MOUSE_DOWN, this, &SplashScreen::clickCloseMoreGames);

  // On small screens the star animation is stopped as well as hidden, since hiding a clip alone
  // does not halt its timeline.
  if (gameObj->isSmallScreen) {
    auto stars = clip->mc("stars");
    stars->stop();
    stars->setVisible(false);
  }
}

void SplashScreen::animateScreen(rt::Event&) {
  auto iris = clip->mc("iris");
  // Looks only at the frame number, not at which part is playing. The opening wipe and the "open"
  // frame must therefore rest before the last frame, or the title would close without a press.
  if (iris->currentFrame() == iris->totalFrames()) closeSplashScreen();
}

// A second tap only restarts the wipe: the slots open once, when it ends.
void SplashScreen::clickStart(rt::MouseEvent&) {
  playClick();
  clip->mc("iris")->gotoAndPlay("irisout");
}

void SplashScreen::clickPromo(rt::MouseEvent&) { openStorePage(PROMO_URL); }
void SplashScreen::clickPromoTwo(rt::MouseEvent&) { openStorePage(PROMO_TWO_URL); }
void SplashScreen::clickPromoThree(rt::MouseEvent&) { openStorePage(PROMO_THREE_URL); }

// There is no embedded page view here: the page opens in the browser.
void SplashScreen::clickMoreGames(rt::MouseEvent&) {
  playClick();
  const std::string address = moreGamesURL + "?platform=" + "iOS";
  try {
    rt::navigateToURL(rt::URLRequest(address), "_blank");
  } catch (const std::exception& e) {
    Tracer::error("Error opening More Games page: ", e);
  }
}

void SplashScreen::clickCloseMoreGames(rt::MouseEvent&) {
  playClick();
  clip->mc("moregamesMC")->setVisible(false);
}

void SplashScreen::clickSettings(rt::MouseEvent&) {
  playClick();
  // Opening the settings drops a half-entered button sequence, so it has to be entered in one
  // visit.
  hitWhichCheat = 0;
  clip->mc("settings")->setVisible(true);
  markQualityButtons();
}

void SplashScreen::clickAchievements(rt::MouseEvent&) {
  playClick();
  gameObj->apiHelper->showAchievements(nullptr);
}

void SplashScreen::clickLeaderboard(rt::MouseEvent&) {
  playClick();
  gameObj->apiHelper->showLeaderboard(nullptr);
}

// showMuteState reads isMute from the sound manager, so it has to follow the change for the right
// button to appear.
void SplashScreen::clickMute(rt::MouseEvent&) {
  gameObj->soundManager->muteSound();
  showMuteState();
}

// The click comes after the sound is back, so it is heard.
void SplashScreen::clickUnmute(rt::MouseEvent&) {
  gameObj->soundManager->unmuteSound();
  showMuteState();
  playClick();
}

void SplashScreen::clickBack(rt::MouseEvent&) {
  playClick();
  clip->mc("settings")->setVisible(false);
}

void SplashScreen::destroy() {
  // Listeners are removed while the clip still exists. After this clip is null, and any handler
  // still attached would fail on its first lookup.
  scope.clear();
  rt::detach(clip);
  clip = nullptr;
}

// Opens the slots, then goes: removeSplashScreen destroys this screen.
void SplashScreen::closeSplashScreen() {
  // Removed first, because the iris stays on its last frame and a further frame event would open
  // the slots again.
  scope.unlisten(*clip, rt::Event::ENTER_FRAME, this, &SplashScreen::animateScreen);
  gameObj->apiHelper->api->showScreen("SlotSelect", nullptr);
  gameObj->removeSplashScreen();
}

void SplashScreen::clickCheatButton(rt::MouseEvent& e) {
  auto* button = e.currentTargetAs<rt::DisplayObject>();
  const std::string name = button ? button->name() : std::string();
  // Reads the sixth character as the button number: "cheat3" gives 3. A missing button, a short
  // name or a non-digit gives 0.
  const int which = name.size() > 5 && std::isdigit(static_cast<unsigned char>(name[5])) ? name[5] - '0' : 0;
  const auto step = static_cast<std::size_t>(hitWhichCheat);
  // A wrong press sets the progress back to zero and is not itself counted as a first step, so the
  // sequence must then be started again from its beginning.
  if (step >= CHEAT_SEQUENCE.size() || which != CHEAT_SEQUENCE[step]) {
    hitWhichCheat = 0;
    return;
  }
  hitWhichCheat += 1;
  // Until the last step is in, the press leaves no visible sign. With a sequence of n steps, only
  // the n-th correct press in a row gets past this line.
  if (hitWhichCheat < static_cast<double>(CHEAT_SEQUENCE.size())) return;

  hitWhichCheat = 0;
  // The flag lives in the game module, so it outlasts this screen, and entering the sequence again
  // switches it back.
  gameObj->isCheatMode = !gameObj->isCheatMode;
  // The result takes the place of the version number, which returns only when setupScreen builds
  // the title again.
  auto version = clip->mc("settings")->tf("version_txt");
  if (gameObj->isCheatMode) {
    version->setHtmlText("<B>*** ON ***</B>");
    gameObj->soundManager->playSound("customer_overjoyed.wav");
  } else {
    version->setHtmlText("<B>*** OFF ***</B>");
    gameObj->soundManager->playSound("customer_pissed.wav");
  }
}

void SplashScreen::clickQuality(rt::MouseEvent& e) {
  auto panel = clip->path<rt::MovieClip>("settings.quality_panel");
  auto low = panel->mc("low_btn");
  auto high = panel->mc("high_btn");
  // Any target other than low_btn counts as the high button, which selects "medium" quality.
  const bool pickedLow = e.currentTarget() == low.get();
  gameObj->setDefaultStageQuality(pickedLow ? "low" : "medium");
  // Frame 1 marks the chosen button and frame 2 the other one; markQualityButtons uses the same
  // frames.
  low->gotoAndStop(pickedLow ? 1 : 2);
  high->gotoAndStop(pickedLow ? 2 : 1);
}

void SplashScreen::playClick() { gameObj->soundManager->playSound("buttonclick.wav"); }

// Exactly one of the two buttons is visible at a time, and it offers the opposite of the current
// state.
void SplashScreen::showMuteState() {
  auto settings = clip->mc("settings");
  const bool muted = gameObj->soundManager->isMute;
  settings->child("mute_btn")->setVisible(!muted);
  settings->child("unmute_btn")->setVisible(muted);
}

// Compares without regard to case and treats everything but "low" as high: "LOW" puts low_btn on
// frame 1 and high_btn on frame 2, while "medium" does the reverse.
void SplashScreen::markQualityButtons() {
  auto panel = clip->path<rt::MovieClip>("settings.quality_panel");
  const bool isLow = lowerCase(gameObj->defaultQuality) == "low";
  if (!isLow) Tracer::log("(default is " + gameObj->defaultQuality + ")");
  panel->mc("low_btn")->gotoAndStop(isLow ? 1 : 2);
  panel->mc("high_btn")->gotoAndStop(isLow ? 2 : 1);
}

// Common path of the three promo buttons. An exception from the store call ends here in the log,
// so it does not escape into the event dispatch.
void SplashScreen::openStorePage(const std::string& url) {
  playClick();
  try {
    gameObj->apiHelper->showAppStoreProduct(url);
  } catch (const std::exception& e) {
    Tracer::error("Error opening store page: ", e);
  }
}

}  // namespace dinerGame::screens

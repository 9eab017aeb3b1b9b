/*
 * Drives the mini-game screen as a small state machine whose state is the label its clip stands
 * on. Clicks and finishMiniGame just record a choice or a result and send the timeline onward;
 * updateScreen, run on each frame event, reads the label and takes the next step: start the game,
 * pay the prize, offer another play or leave. The same frame handler steps the running game and
 * cross-fades the two music channels. The won-prize fields carry the result from the game to the
 * payout, and startMiniGame clears the SKU, the amount and the failure flag before each play.
 */
#include "dinerGame/screens/MiniGameScreen.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/screens/minigames/MiniGame.hpp"
#include "dinerGame/screens/minigames/MiniGameCravings.hpp"
#include "dinerGame/screens/minigames/MiniGamePachinko.hpp"
#include "dinerGame/screens/minigames/MiniGameHallway.hpp"
#include "dinerGame/screens/minigames/MiniGameHotshot.hpp"
#include "dinerGame/screens/minigames/MiniGameMess.hpp"
#include "dinerGame/screens/minigames/MiniGameSlider.hpp"
#include "dinerGame/screens/minigames/MiniGameZozudodeved.hpp"
#include "marrowby/api/utils/APIUtility.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

using GameFactory = std::unique_ptr<MiniGame> (*)(MiniGameScreen*, rt::Ref<rt::MovieClip>, const std::string&);

// Pairs a type name with the function that builds that game, so a new game needs one more row in
// the table below.
struct GameClass {
  const char* type;
  GameFactory make;
};

// The games that can be played, by type name.
const GameClass kGameClasses[] = {
    {"cravings", &MiniGame::create<MiniGameCravings>},
    {"slider", &MiniGame::create<MiniGameSlider>},
    {"pachinko", &MiniGame::create<MiniGamePachinko>},
    {"zozudodeved", &MiniGame::create<MiniGameZozudodeved>},
    {"mess", &MiniGame::create<MiniGameMess>},
    {"hallway", &MiniGame::create<MiniGameHallway>},
    {"hotshot", &MiniGame::create<MiniGameHotshot>},
};

// Returns null for a type not in the table; newMiniGame decides whether that means a fallback or
// an error.
GameFactory factoryFor(const std::string& type) {
  for (const GameClass& g : kGameClasses)
    if (g.make && type == g.type) return g.make;
  return nullptr;
}

}  // namespace

// An empty forced name means the day's game is used. The game object is held by plain pointer and
// must outlive the screen, and its user data must be ready, since setupScreen reads it at once.
MiniGameScreen::MiniGameScreen(core::GameModule* gameObj, std::string forced)
    : gameObj(gameObj), forceGame(std::move(forced)) {
  setupScreen();
}

// In a destructor the virtual call runs this class's own destroy, not an override. An earlier call
// to destroy does no harm, because each step there copes with what is already gone.
MiniGameScreen::~MiniGameScreen() { destroy(); }

// Wraps the day into the seven games: day 9 gives 2, "slider", and day -1 gives 6, "zozudodeved".
// A day that is not a number, or is infinite, gives the first game.
std::string MiniGameScreen::gameForDay(double day) {
  const auto& games = GAME_TYPES;
  double d = std::fmod(day, static_cast<double>(GAME_COUNT));
  // Written as a negated test so that it catches NaN as well as negative remainders.
  if (!(d >= 0)) d = std::isnan(d) ? 0 : d + GAME_COUNT;
  // A tiny negative remainder plus 7 can round to exactly 7, so the index is held to the last
  // game.
  return games[std::min<std::size_t>(static_cast<std::size_t>(d), games.size() - 1)];
}

// Gives -1 when the game is not in the list, as a forced name may not be.
int MiniGameScreen::whichGameIndex() const {
  const auto it = std::find(possibleGames.begin(), possibleGames.end(), whichGame);
  return it == possibleGames.end() ? -1 : static_cast<int>(it - possibleGames.begin());
}

double MiniGameScreen::ticketsTotal() const { return gameObj->userData->getTicketsTotal(false); }

void MiniGameScreen::showTicketCount() {
  clip->path<rt::TextField>("hud.count.tickets_txt")->setText(rt::numberToText(ticketsTotal()));
}

void MiniGameScreen::playSound(const std::string& name) {
  if (gameObj->soundManager) gameObj->soundManager->playSound(name);
}

// The game is chosen before the logo and the stars are set, since both depend on it. The frame
// listener is added near the end, once what updateScreen uses is in place.
void MiniGameScreen::setupScreen() {
  clip = ClipUtility::getNewMovieClip("miniGameScreenMC");
  clip->setX(320);
  clip->setY(240);
  gameObj->gameOverlay->addChild(clip);

  whichGame = forceGame.empty() ? gameForDay(gameObj->userData->getDay()) : forceGame;
  try {
    // A forced name may have no frame in the logo; the screen then goes on with the logo as it is.
    clip->mc("logo")->gotoAndStop(whichGame);
  } catch (const std::exception& e) {
    Tracer::error("No logo for mini-game " + whichGame + ": " + std::string(e.what()));
  }
  showTicketCount();

  scope.listen(*clip->child("skip_btn"), rt::MouseEvent::MOUSE_DOWN, this, &MiniGameScreen::clickSkip);
  scope.listen(*clip->child("play_btn"), rt::MouseEvent::MOUSE_DOWN, this, &MiniGameScreen::clickPlay);

  clip->mc("hud")->gotoAndPlay(2);
  clip->path("hud.title_txt")->setVisible(false);
  updateStars();

  clip->gotoAndPlay("intro");
  clip->mc("dirirar")->gotoAndPlay("intro");
  // With no tickets these calls override the intro just started, and hiding Play leaves Skip as
  // the way out.
  if (ticketsTotal() <= 0) {
    clip->mc("logo")->gotoAndStop("notickets");
    clip->gotoAndPlay("notickets");
    clip->mc("dirirar")->gotoAndPlay("lose");
    clip->child("play_btn")->setVisible(false);
  }

  if (auto* sound = gameObj->soundManager.get()) {
    sound->switchMusic("none");
    sound->playSound("minigame_theme");
    // Both pieces start now and their channels are kept, so updateScreen can fade between them by
    // volume alone.
    minigameMusic = sound->playSound("minigame_music", true, 0);
    minigameFiller = sound->playSound("minigame_fill", true);
  }

  scope.listen(*clip, rt::Event::ENTER_FRAME, this, &MiniGameScreen::updateScreen);

  auto& user = *gameObj->userData;
  // The training clip is marked as seen as soon as it is shown, so it appears once per profile.
  if (user.hasTrained("minigame")) {
    clip->child("trainingclip")->setVisible(false);
  } else {
    clip->child("trainingclip")->setVisible(true);
    user.setTrained("minigame");
  }
}

void MiniGameScreen::updateScreen(rt::Event&) {
  // Errors of the game stop here and do not break the screen's frame handler. The game stays in
  // place until removeMiniGame, so it may throw again on later frames.
  if (miniGame) {
    try {
      miniGame->updateScreen();
    } catch (const std::exception& e) {
      endFailedGame(e);
    }
  }

  // The volume moves 0.05 a frame, so a full fade takes about 20 frames.
  const bool up = shouldPlayMusic && musicVolume < 1;
  const bool down = !shouldPlayMusic && musicVolume > 0;
  if (up || down) {
    musicVolume += up ? musicVolumeSpeed : -musicVolumeSpeed;
    // A step may carry the volume just past 0 or 1, so it is clamped before use. The filler gets
    // the remainder: music at 0.25 means filler at 0.75.
    const double v = std::clamp(musicVolume, 0.0, 1.0);
    if (minigameMusic) minigameMusic->setSoundTransform({v, 0});
    if (minigameFiller) minigameFiller->setSoundTransform({1 - v, 0});
  }

  const std::string label = clip->currentLabel().value_or("");
  // The flag is not reset, so the applause greets the first offer and not the repeats.
  if (label == "waiting" && !didPlayApplause) {
    playSound("applause.wav");
    didPlayApplause = true;
  }
  // Each decision label is left at once with gotoAndPlay, so that its step is not taken again on
  // the next frame.
  if (label == "decideplay") {
    if (clickedPlay) {
      // The jump comes before startMiniGame, which on failure sends the clip to "fadeout"; in the
      // other order this line would undo that.
      clip->gotoAndPlay("showgame");
      startMiniGame();
    } else {
      clip->gotoAndPlay("fadeout");
    }
  } else if (label == "decideprize") {
    // The game is taken down before the prize is shown, and before another play can be offered.
    removeMiniGame();
    showTicketCount();
    if (!wonPrizeSKU) {
      // A game that failed is not offered again.
      if (reportedFailure)
        clip->gotoAndPlay("fadeout");
      else
        offerAgainOrLeave();
      gameObj->userData->saveData(true);
    } else {
      clip->gotoAndPlay("showprize");
      startShowingPrize();
    }
  } else if (label == "deciderepeat") {
    offerAgainOrLeave();
  } else if (label == "end") {
    // setupGame removes this screen: nothing of it may be touched after the call.
    core::GameModule* game = gameObj;
    // Stops further frames from reaching this screen while the next day is being set up.
    scope.unlisten(*clip, rt::Event::ENTER_FRAME, this, &MiniGameScreen::updateScreen);
    game->setupGame();
    return;
  }
}

// Used after a play without a prize and after a prize has been shown. Tickets are counted afresh
// here, since the prize itself may have been tickets.
void MiniGameScreen::offerAgainOrLeave() {
  if (ticketsTotal() > 0) {
    showOfferButtons(true);
    clip->gotoAndPlay("showtitle");
    clip->mc("dirirar")->gotoAndPlay("intro");
  } else {
    clip->gotoAndPlay("fadeout");
  }
}

// Presses count while the clip stands on "waiting", so a second press during the transition does
// nothing. The game is not started here: updateScreen reads clickedPlay when the timeline reaches
// "decideplay".
void MiniGameScreen::clickPlay(rt::MouseEvent&) {
  if (clip->currentLabel() != "waiting") return;
  clickedPlay = true;
  clip->gotoAndPlay("hidetitle");
  clip->child("trainingclip")->setVisible(false);
}

void MiniGameScreen::clickSkip(rt::MouseEvent&) {
  if (clip->currentLabel() != "waiting") return;
  // Set explicitly, because an earlier round on this screen may have left it true.
  clickedPlay = false;
  clip->gotoAndPlay("hidetitle");
  clip->child("trainingclip")->setVisible(false);
}

// Three cases: a type in the table is built; a type unknown to both the table and possibleGames
// falls back to the hallway game; a type listed in possibleGames but without a factory throws.
std::unique_ptr<MiniGame> MiniGameScreen::newMiniGame(const std::string& type) {
  GameFactory make = factoryFor(type);
  std::string made = type;
  if (!make && std::find(possibleGames.begin(), possibleGames.end(), type) == possibleGames.end()) {
    made = MiniGame::TYPE_HALLWAY;
    make = factoryFor(made);
  }
  if (!make) throw std::runtime_error("no mini-game class for \"" + made + "\"");
  // The game is told the type really built, while whichGame keeps the name that was asked for.
  return make(this, clip->mc("holder"), made);
}

// Play and Skip answer only while the game is offered; under the game and the
// prize they would sit hidden yet take the presses meant for what covers them.
void MiniGameScreen::showOfferButtons(bool shown) {
  clip->child("play_btn")->setVisible(shown);
  clip->child("skip_btn")->setVisible(shown);
}

void MiniGameScreen::startMiniGame() {
  // Hides the offer and clears the last round's result, so that an old prize cannot be paid again
  // at "decideprize".
  showOfferButtons(false);
  wonPrizeSKU.reset();
  wonPrizeAmount = 0;
  reportedFailure = false;
  shouldPlayMusic = true;
  auto& user = *gameObj->userData;
  // The ticket is spent once the game stands: a game that cannot be built costs nothing.
  try {
    miniGame = newMiniGame(whichGame);
  } catch (const std::exception& e) {
    // Undoes what was begun: the music flag is dropped, the holder is emptied of a half-built
    // game, and the timeline goes to "fadeout" instead of the game.
    shouldPlayMusic = false;
    Tracer::error("Error starting mini-game " + whichGame + ": " + std::string(e.what()));
    clip->mc("holder")->removeChildren();
    user.saveData(true);
    clip->gotoAndPlay("fadeout");
    return;
  }
  // Spend first, then redraw, so that the HUD shows the new count.
  user.useTicket(1);
  showTicketCount();
  user.recordMinigamePlayed(whichGameIndex());
}

// The flag lets the first failure through and drops the rest, since a broken game may throw on
// every frame. It also makes "decideprize" close the screen when there is no prize.
void MiniGameScreen::endFailedGame(const std::exception& error) {
  if (reportedFailure) return;
  reportedFailure = true;
  Tracer::error("Error updating mini-game " + whichGame + ": " + std::string(error.what()));
  // A game that fails before its end is over, with no prize, and the screen
  // closes after it; one that has already reported keeps its result.
  if (clip->currentLabel() == "showgame") finishMiniGame(std::nullopt, 0);
}

// The move leaves miniGame null at once, so the frame handler stops stepping it, while the object
// itself goes to releaseAfterTick and is not deleted on the spot.
void MiniGameScreen::removeMiniGame() {
  if (miniGame) {
    miniGame->destroy();
    marrowby::api::utils::releaseAfterTick(std::shared_ptr<void>(std::move(miniGame)));
  }
  clip->path("hud.title_txt")->setVisible(false);
}

// The title stays visible until removeMiniGame hides it.
void MiniGameScreen::setTitle(const std::string& title) {
  auto field = clip->path<rt::TextField>("hud.title_txt");
  field->setVisible(true);
  field->setText(title);
}

// Stores the result and starts the closing part of the timeline; nothing is paid until
// updateScreen reaches "decideprize". A missing SKU means no prize.
void MiniGameScreen::finishMiniGame(std::optional<std::string> sku, double amount, bool isClothing,
                                    const std::string& clothingMode) {
  wonPrizeSKU = std::move(sku);
  wonPrizeAmount = amount;
  wonPrizeIsClothing = isClothing;
  wonPrizeClothingMode = clothingMode;
  playSound("applause.wav");
  clip->gotoAndPlay("finishgame");
  // Makes updateScreen fade the game music out and the filler back in.
  shouldPlayMusic = false;
  // Counted when the win is reported, with the SKU as the game gave it, before any gender suffix
  // is added.
  if (wonPrizeSKU && gameObj->gameData->isRarePrize(*wonPrizeSKU)) gameObj->challengeManager->recordTagged("rareprize", 1);
}

// Takes the game down first, then the listeners, the sound and the clip. Everything released is
// also left empty, so a second call finds nothing to do.
void MiniGameScreen::destroy() {
  if (miniGame) {
    miniGame->destroy();
    marrowby::api::utils::releaseAfterTick(std::shared_ptr<void>(std::move(miniGame)));
  }
  scope.clear();
  for (auto* channel : {&minigameMusic, &minigameFiller}) {
    if (*channel) (*channel)->stop();
    channel->reset();
  }
  if (clip) {
    rt::detach(clip.get());
    clip = nullptr;
  }
}

}  // namespace dinerGame::screens

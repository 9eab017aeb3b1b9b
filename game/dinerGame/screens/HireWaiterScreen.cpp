/*
 * Stages the hiring of a waiter and hands over to the next screen. Setup fills the dining view and
 * the offer panels together; the continue button then plays the panels in. One list of offers ties
 * the panels together: they are filled from it by position, and a click looks up its type by the
 * same position. A choice starts the hide animation and sets the closing flag, and the per-frame
 * handler waits for that animation to end before it opens the next screen and has this one
 * removed.
 */
#include "dinerGame/screens/HireWaiterScreen.hpp"

#include <utility>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/CustomPreviewLook.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "dinerGame/utils/LobbyBackdrop.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using data::WorkerData;
using marrowby::api::utils::ClipUtility;
using models::Worker;

namespace {

// Indexed by offer position, so a panel's name does not say who stands in it. For the chef zovid,
// zovid_panel holds the female waiter and davo_panel the custom offer.
constexpr const char* kPanels[] = {"zovid_panel", "davo_panel", "custom_panel"};

// The custom offer's woman; the man is the one every custom offer shows.
void setupCustomFemale(WorkerData& look) {
  look.setupDefaults();
  look.setGender(WorkerData::GENDER_FEMALE);
  look.skinTone = 0xECB17D;
  look.hairColor = 0xF4D371;
  look.hair = "hair_waveM";
  look.eyeStyle = 9;
  look.eyeDefaultExpression = 15;
  look.mouthDefaultExpression = 1;
  look.eyeHeight = 4;
  look.mouthHeight = 3;
}

}  // namespace

// Any chef other than the two named gets all three types. At least two entries must come back, as
// the first two panel handlers index the list without checking its size.
std::vector<std::string> HireWaiterScreen::offersFor(const std::string& chef) {
  if (chef == "zovid") return {"female", "custom"};
  if (chef == "davo") return {"male", "custom"};
  return {"male", "female", "custom"};
}

HireWaiterScreen::HireWaiterScreen(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value)
    : gameObj(gameObj), container(std::move(container)) {
  setupScreen();
}

HireWaiterScreen::HireWaiterScreen(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}

HireWaiterScreen::~HireWaiterScreen() {
  listeners.clear();
  frames.clear();
}

void HireWaiterScreen::setupScreen() {
  const data::UserData& user = *gameObj->userData;
  clip = ClipUtility::getNewMovieClip(CLIP_SYMBOL);
  setupPanelOptions();
  container->addChild(clip);
  // A scope of its own lets closeHireWaiterScreen end the frame handler without touching the
  // button listeners.
  frames.listen(*clip, rt::Event::ENTER_FRAME, this, &HireWaiterScreen::animateScreen);
  clip->mc("character")->gotoAndStop(1);
  listeners.listen(*clip->child("continue_btn"), rt::MouseEvent::MOUSE_DOWN, this, &HireWaiterScreen::clickContinue);
  clip->child("chooselabel")->setVisible(false);

  diningClip = ClipUtility::getNewMovieClip(DINING_SYMBOL);
  backgroundBitmap = utils::drawLobbyBackdrop(user.lobbyWallpaper, user.lobbyFlooring, user.lobbyTrim);
  // Centres the backdrop on x 320 whatever its width: a bitmap 700 wide lands at 320 - 350 = -30.
  backgroundBitmap->setX(320 - backgroundBitmap->width() / 2);
  backgroundBitmap->setY(-40);
  diningClip->mc("backdrop_holder")->addChild(backgroundBitmap);
  for (const char* hidden : {"customername_txt", "tipjar", "stars", "ticketmeter", "bubbles", "coffeebuddy", "coffee"})
    diningClip->child(hidden)->setVisible(false);
  for (const char* table : {"table1", "table2", "table3"})
    diningClip->child(table)->setColorTransform(utils::lobbyColorTransform(user.lobbyTop));
  for (const char* trim : {"trim1", "trim2", "trim3", "trim4"})
    diningClip->child(trim)->setColorTransform(utils::lobbyColorTransform(user.lobbyTrim));
  clip->path<rt::MovieClip>("info.holder")->addChild(diningClip);
  playScreenSound(*gameObj, "customer_happy.wav");
}

void HireWaiterScreen::setupPanelOptions() {
  panelNames = offersFor(gameObj->userData->whichCharacter);
  auto character = clip->mc("character");
  listeners.listen(*character->path("zovid_panel.select_btn"), rt::MouseEvent::CLICK, this,
                   &HireWaiterScreen::clickPanelOne);
  listeners.listen(*character->path("davo_panel.select_btn"), rt::MouseEvent::CLICK, this,
                   &HireWaiterScreen::clickPanelTwo);
  listeners.listen(*character->path("custom_panel.select_btn"), rt::MouseEvent::CLICK, this,
                   &HireWaiterScreen::clickPanelThree);
  // With two offers the custom one sits in the second panel, so the third is hidden and the row is
  // moved to x 227.
  if (panelNames.size() == 2) {
    character->child("custom_panel")->setVisible(false);
    character->setX(227);
  }
  marrowby::api::MarrowbyAPI& api = *gameObj->apiHelper->api;
  // Puts a stopped figure into the panel. The worker is given the look by reference, so callers
  // pass a record held in looks, not a local one.
  const auto preview = [&](rt::Ref<rt::MovieClip> panel, std::unique_ptr<Worker>& figure, double x, bool flipped,
                           WorkerData& look) {
    figure = std::make_unique<Worker>(gameObj, api, panel, look, x, 70, 0.55, false, flipped, false);
    figure->clip->stop();
  };
  // Each record is allocated by itself: when looks grows, only its pointers move, and references
  // already given to earlier figures stay valid.
  const auto newLook = [this] { return looks.emplace_back(std::make_unique<WorkerData>()).get(); };
  for (std::size_t i = 0; i < panelNames.size(); ++i) {
    auto panel = character->mc(kPanels[i]);
    auto name = panel->tf("name_txt");
    const std::string& type = panelNames[i];
    panel->child("custom_txt")->setVisible(type == "custom");
    name->setVisible(type != "custom");
    if (type == "male") {
      name->setText(WorkerData::PREMADE_MALE_NAME);
      WorkerData* look = newLook();
      look->setupPremadeMale();
      preview(panel, workerZadud, 134, true, *look);
    } else if (type == "female") {
      name->setText(WorkerData::PREMADE_FEMALE_NAME);
      WorkerData* look = newLook();
      look->setupPremadeFemale();
      preview(panel, workerVovez, 42, false, *look);
    } else {
      name->setText("Custom");
      WorkerData* male = newLook();
      data::setupCustomPreviewMale(*male);
      preview(panel, workerCustom1, 92, true, *male);
      WorkerData* female = newLook();
      setupCustomFemale(*female);
      preview(panel, workerCustom2, 83, false, *female);
    }
  }
}

// Hides the button so it cannot be pressed twice and takes the mouse from the dining view, then
// plays the panels in from the label show.
void HireWaiterScreen::clickContinue(rt::Event&) {
  clip->child("continue_btn")->setVisible(false);
  clip->child("chooselabel")->setVisible(true);
  auto info = clip->mc("info");
  info->setMouseEnabled(false);
  info->setMouseChildren(false);
  clip->mc("fader")->gotoAndPlay(17);
  clip->mc("character")->gotoAndPlay("show");
  playScreenSound(*gameObj, "buttonclick.wav");
}

void HireWaiterScreen::clickPanelOne(rt::Event&) {
  if (!isClosing) chooseType(panelNames[0]);
}

void HireWaiterScreen::clickPanelTwo(rt::Event&) {
  if (!isClosing) chooseType(panelNames[1]);
}

void HireWaiterScreen::clickPanelThree(rt::Event&) {
  if (!isClosing && panelNames.size() == 3) chooseType(panelNames[2]);
}

// Runs at most once through the panel buttons, because startClosingScreen sets the flag they test
// first. The offer type is turned into a character name, male into zovid and female into davo;
// closeHireWaiterScreen later only asks whether it is custom.
void HireWaiterScreen::chooseType(const std::string& type) {
  playScreenSound(*gameObj, "buttonclick.wav");
  data::UserData& user = *gameObj->userData;
  WorkerData& waiter = *gameObj->waiterData;
  if (type == "male") {
    selectedCharacter = "zovid";
    waiter.setupPremadeMale();
    user.setWaiter(WorkerData::PREMADE_MALE_NAME, "zovid",
                   gameObj->clothingData->getSKUsForInventory("zovid", WorkerData::GENDER_MALE, true));
  } else if (type == "female") {
    selectedCharacter = "davo";
    waiter.setupPremadeFemale();
    user.setWaiter(WorkerData::PREMADE_FEMALE_NAME, "davo",
                   gameObj->clothingData->getSKUsForInventory("davo", WorkerData::GENDER_FEMALE, true));
  } else {
    // The waiter editor hires the custom waiter.
    selectedCharacter = "custom";
    waiter.setupDefaults();
  }
  clip->mc("character")->gotoAndPlay("hide");
  startClosingScreen();
}

// Until a choice is made the frame of the character clip is ignored. Afterwards the clip's last
// frame means the hide animation has finished.
void HireWaiterScreen::animateScreen(rt::Event&) {
  if (!isClosing) return;
  auto character = clip->mc("character");
  if (character->currentFrame() == character->totalFrames()) closeHireWaiterScreen();
}

// Frame events stop first so the close cannot run twice. The removal comes last since it may end
// this object's life; no member is touched after it.
void HireWaiterScreen::closeHireWaiterScreen() {
  frames.clear();
  core::GameModule* game = gameObj;
  if (selectedCharacter == "custom")
    game->showCharacterEditorScreen(-1, true);
  else
    game->showUnlockScreen(true);
  game->removeNewHireScreen();
}

// Clips and figures are tested for null and then cleared, so the screen can be destroyed twice
// without harm. The figures go while the records in looks still exist.
void HireWaiterScreen::destroy() {
  if (backgroundBitmap) {
    rt::detach(backgroundBitmap);
    if (backgroundBitmap->bitmapData()) backgroundBitmap->bitmapData()->dispose();
    backgroundBitmap = nullptr;
  }
  if (diningClip) {
    rt::detach(diningClip);
    diningClip = nullptr;
  }
  for (std::unique_ptr<Worker>* figure : {&workerZadud, &workerVovez, &workerCustom1, &workerCustom2}) {
    if (*figure) (*figure)->destroy();
    figure->reset();
  }
  frames.clear();
  listeners.clear();
  if (clip) {
    rt::detach(clip);
    clip = nullptr;
  }
}

}  // namespace dinerGame::screens

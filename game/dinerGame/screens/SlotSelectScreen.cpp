/*
 * Runs the save-slot panel as one clip with two pages, "slots" and "character", and moves between
 * them by playing the "show" and "hide" parts of their timelines. Slot buttons share their
 * handlers across the slots, and slotOf turns the pressed object into a slot number. A choice that
 * leaves the panel plays the page's "hide" and sets isClosing; animateScreen then watches the
 * page's frame and calls closeSlotSelectScreen on the last one. isNewSlot, selectedSlot and
 * selectedCharacter carry the choice to that moment, so they must be right before closing starts.
 */
#include "dinerGame/screens/SlotSelectScreen.hpp"

#include <exception>
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomPreviewLook.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/StringUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/InteractiveObject.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::StringUtility;
using marrowby::api::utils::Tracer;

namespace {

// The buttons of one slot group and what a press on each does.
struct SlotButton {
  // Dotted path from the slot group to the button. The handler that needs the slot number passes
  // the same text to slotOf, so the two must be changed together.
  const char* path;
  void (SlotSelectScreen::*handler)(rt::MouseEvent&);
};
// setupScreen applies this table to each of the 3 slot groups, which gives 7 x 3 = 21 listeners.
// One handler therefore serves the same button in all three slots.
const std::array<SlotButton, 7> kSlotButtons = {{
    {"new_btn", &SlotSelectScreen::clickNewSlot},
    {"select_btn", &SlotSelectScreen::clickExistingSlot},
    {"delete_btn", &SlotSelectScreen::clickDeleteSlot},
    {"confirmMC.yes_btn", &SlotSelectScreen::clickDeleteYes},
    {"confirmMC.no_btn", &SlotSelectScreen::clickDeleteNo},
    {"savebackup_btn", &SlotSelectScreen::clickSaveBackup},
    {"loadbackup_btn", &SlotSelectScreen::clickLoadBackup},
}};

struct CharacterChoice {
  const char* panel;
  void (SlotSelectScreen::*handler)(rt::MouseEvent&);
};
// The listener goes on the select_btn inside the named panel, so a press elsewhere on the panel
// does not reach these handlers.
const std::array<CharacterChoice, 3> kCharacterChoices = {{
    {"zovid_panel", &SlotSelectScreen::clickZovid},
    {"davo_panel", &SlotSelectScreen::clickDavo},
    {"custom_panel", &SlotSelectScreen::clickCustom},
}};

constexpr double kPreviewScale = 0.55;
// The rank picture is centred on this x of the slot's text group.
constexpr double kRankCentreX = 72;
constexpr double kRankY = 16;

// The dress functions share one signature so that makePreview can take any of them as a plain
// function pointer and apply it to a fresh WorkerData.
void dressPremadeMale(data::WorkerData& look) { look.setupPremadeMale(); }
void dressPremadeFemale(data::WorkerData& look) { look.setupPremadeFemale(); }

void dressCustomMale(data::WorkerData& look) { data::setupCustomPreviewMale(look); }

void dressCustomFemale(data::WorkerData& look) {
  // The defaults go in first, so that the values set below replace them and not the other way
  // round.
  look.setupDefaults();
  look.setGender(data::WorkerData::GENDER_FEMALE);
  look.skinTone = 0xECB17D;
  look.hairColor = 0xF7CC45;
  look.hair = "hair_waveM";
  look.bangs = "hairparts_b_clip";
  look.eyeStyle = 9;
  look.eyeDefaultExpression = 15;
  look.mouthDefaultExpression = 1;
  look.eyeHeight = 4;
  look.mouthHeight = 3;
}

// A page is on screen between its resting frame 1 and the last frame of its "hide".
bool isPageShown(const rt::MovieClip& page) {
  return page.currentFrame() > 1 && page.currentFrame() < page.totalFrames();
}

}  // namespace

// The special members are defaulted here and not in the header because the header only
// forward-declares WorkerData and Worker, and unique_ptr needs the complete types to delete them.
SlotSelectScreen::Preview::Preview() = default;
SlotSelectScreen::Preview::Preview(Preview&&) noexcept = default;
SlotSelectScreen::Preview& SlotSelectScreen::Preview::operator=(Preview&&) noexcept = default;
SlotSelectScreen::Preview::~Preview() = default;

SlotSelectScreen::SlotSelectScreen(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value)
    : gameObj(gameObj), container(std::move(container)) {
  setupScreen();
}

// The listeners hold a pointer to this object, so they are dropped here too, in case destroy() was
// not called first.
SlotSelectScreen::~SlotSelectScreen() { scope.clear(); }

void SlotSelectScreen::setupScreen() {
  clip = ClipUtility::getNewMovieClip(CLIP_SYMBOL);
  clip->child("waiting")->setVisible(false);

  for (int n = 1; n <= SLOT_COUNT; ++n) {
    auto group = slotGroup(n);
    for (const SlotButton& b : kSlotButtons) {
      auto button = group->path<rt::InteractiveObject>(b.path);
      scope.listen(*button, rt::MouseEvent::MOUSE_DOWN, this, b.handler);
      button->tabEnabled = false;
    }
    group->child("confirmMC")->setVisible(false);
  }

  auto character = clip->mc("character");
  for (const CharacterChoice& c : kCharacterChoices)
    scope.listen(*character->mc(c.panel)->child("select_btn"), rt::MouseEvent::MOUSE_DOWN, this, c.handler);

  auto zovid = character->mc("zovid_panel");
  zovid->tf("name_txt")->setText("Zadud");
  zovid->tf("name_txt")->setVisible(true);
  zovid->child("custom_txt")->setVisible(false);
  auto davo = character->mc("davo_panel");
  davo->tf("name_txt")->setText("Vovez");
  davo->tf("name_txt")->setVisible(true);
  davo->child("custom_txt")->setVisible(false);
  auto custom = character->mc("custom_panel");
  custom->tf("name_txt")->setText("Custom");
  custom->tf("name_txt")->setVisible(false);
  custom->child("custom_txt")->setVisible(true);

  scope.listen(*container, "clickBack", this, &SlotSelectScreen::clickBack);
  container->addChild(clip);
  scope.listen(*clip, rt::Event::ENTER_FRAME, this, &SlotSelectScreen::animateScreen);

  // Both pages are parked on frame 1, which isPageShown counts as off screen. The showSlots call
  // below therefore plays only the "show" of the slots and no "hide" of the character page.
  clip->mc("slots")->gotoAndStop(1);
  character->gotoAndStop(1);

  showSlots();
}

// Back to the title from either page; the slot stays as it was.
void SlotSelectScreen::clickBack(rt::Event&) {
  gameObj->showSplashScreen(true);
  // This comes last because removing the panel destroys the screen; no member may be touched after
  // it.
  gameObj->apiHelper->api->removeScreen(std::string("SlotSelect"));
}

// Frees the pixels of each rank picture and takes it off its text group. Slots without a picture
// are skipped, so it can run before the first fill and again from destroy().
void SlotSelectScreen::removeRankText() {
  for (int n = 1; n <= SLOT_COUNT; ++n) {
    rt::Ref<rt::Bitmap>& picture = rankText(n);
    if (!picture) continue;
    try {
      if (auto data = picture->bitmapData()) data->dispose();
      // A picture that lost its parent is simply forgotten.
      if (auto* parent = picture->parent()) parent->removeChild(picture);
    } catch (const std::exception&) {
      // Nor does a failed removal keep the list from being drawn again.
    }
    picture = nullptr;
  }
}

void SlotSelectScreen::getSlotData() {
  // The old pictures must go before the refill: fillSlot overwrites the stored reference, and a
  // picture still attached would stay on screen under the new one.
  removeRankText();
  for (int n = 1; n <= SLOT_COUNT; ++n) fillSlot(n, gameObj->userData->loadLabelsForSlot(n));
}

void SlotSelectScreen::clickNewSlot(rt::MouseEvent& e) {
  // While closing, n is forced to 0, so the press ends at the same early return as one that
  // matches no slot.
  const int n = isClosing ? 0 : slotOf(e, "new_btn");
  if (n == 0) return;
  playSound("buttonclick.wav");
  // The slot is only remembered for now. choosePreset creates the save in it, or
  // closeSlotSelectScreen passes it to the chef editor.
  selectedSlot = n;
  isNewSlot = true;
  showCharacter();
}

void SlotSelectScreen::clickExistingSlot(rt::MouseEvent& e) {
  const int n = isClosing ? 0 : slotOf(e, "select_btn");
  if (n == 0) return;
  gameObj->userData->loadData(n);
  // Keeps closeSlotSelectScreen on its setupGame branch, whatever selectedCharacter holds.
  isNewSlot = false;
  playSound("dropticket.wav");
  clip->mc("slots")->gotoAndPlay("hide");
  startClosingScreen();
}

void SlotSelectScreen::clickSaveBackup(rt::MouseEvent& e) {
  const int n = isClosing ? 0 : slotOf(e, "savebackup_btn");
  if (n == 0) return;
  playSound("buttonclick.wav");
  // The slot number ends the file name, so slot 2 is offered as BACKUP_FILE_NAME followed by "2"
  // and the three backups get different names.
  gameObj->apiHelper->api->saveBackup(gameObj->userData->loadSlotDataForBackup(n), gameObj->userData->saveSlotPrefix,
                                      BACKUP_FILE_NAME + std::to_string(n), nullptr);
}

// The library's dialog restores the file into the slot and, when it closes,
// the slots are read again so the restored game shows.
void SlotSelectScreen::clickLoadBackup(rt::MouseEvent& e) {
  const int n = isClosing ? 0 : slotOf(e, "loadbackup_btn");
  if (n == 0) return;
  playSound("buttonclick.wav");
  std::weak_ptr<int> screenAlive = alive;
  gameObj->apiHelper->api->loadBackup(n, gameObj->userData->saveSlotPrefix, "/", [this, screenAlive] {
    // The order of the two tests matters: clip is a member, so it may be read only once the weak
    // pointer has shown that the screen still exists.
    if (!screenAlive.expired() && clip) showSlots();
  });
}

// Confirmations already open on other slots stay open.
void SlotSelectScreen::clickDeleteSlot(rt::MouseEvent& e) {
  const int n = isClosing ? 0 : slotOf(e, "delete_btn");
  if (n == 0) return;
  slotGroup(n)->child("confirmMC")->setVisible(true);
}

void SlotSelectScreen::clickDeleteYes(rt::MouseEvent& e) {
  const int n = isClosing ? 0 : slotOf(e, "confirmMC.yes_btn");
  if (n == 0) return;
  playSound("droptopping.wav");
  // The slot is erased before showSlots runs, because showSlots reads the labels again and that is
  // what turns the group into an empty slot.
  gameObj->userData->eraseSlot(n);
  showSlots();
}

void SlotSelectScreen::clickDeleteNo(rt::MouseEvent&) {
  // One No closes the confirmations of all the slots, so the handler does not need to know which
  // slot was pressed.
  for (int n = 1; n <= SLOT_COUNT; ++n) slotGroup(n)->child("confirmMC")->setVisible(false);
  playSound("buttonclick.wav");
}

void SlotSelectScreen::clickZovid(rt::MouseEvent&) { choosePreset("zovid", "Zadud"); }
void SlotSelectScreen::clickDavo(rt::MouseEvent&) { choosePreset("davo", "Vovez"); }

// No slot is written here: the chef editor creates it when the player is done.
void SlotSelectScreen::clickCustom(rt::MouseEvent&) {
  if (isClosing) return;
  playSound("buttonclick.wav");
  selectedCharacter = "custom";
  gameObj->apiHelper->api->trackCustomMetric("Choose_Custom", "Slots");
  gameObj->apiHelper->api->trackCustomMetric("New_Game", "Slots");
  gameObj->workerData->setupDefaults();
  clip->mc("character")->gotoAndPlay("hide");
  startClosingScreen();
}

// Serves as the first display and as the refresh after a delete or a restored backup. Each call
// closes open confirmations, rereads all the slots and plays the "show" part again.
void SlotSelectScreen::showSlots() {
  currentMode = "slots";
  for (int n = 1; n <= SLOT_COUNT; ++n) slotGroup(n)->child("confirmMC")->setVisible(false);
  getSlotData();
  auto character = clip->mc("character");
  if (isPageShown(*character)) character->gotoAndPlay("hide");
  playSound("trayslide.wav");
  clip->mc("slots")->gotoAndPlay("show");
}

void SlotSelectScreen::showCharacter() {
  currentMode = "character";
  // Each preview is built on the first visit and kept until destroy(), so coming back to this page
  // does not stack a second figure in the panel. The two custom samples share one panel and differ
  // in x and in facing.
  if (!workerZadud) workerZadud = makePreview("zovid_panel", dressPremadeMale, 134, 70, true);
  if (!workerVovez) workerVovez = makePreview("davo_panel", dressPremadeFemale, 42, 70, false);
  if (!workerCustom1) workerCustom1 = makePreview("custom_panel", dressCustomMale, 92, 70, true);
  if (!workerCustom2) workerCustom2 = makePreview("custom_panel", dressCustomFemale, 83, 70, false);

  auto slots = clip->mc("slots");
  if (isPageShown(*slots)) slots->gotoAndPlay("hide");
  clip->mc("character")->gotoAndPlay("show");
  gameObj->apiHelper->api->setScreenTitle("CHOOSE YOUR CHARACTER", "all");
}

// While leaving: the wait picture goes up one frame before the page's "hide"
// ends, and the game is routed on when it does.
void SlotSelectScreen::animateScreen(rt::Event&) {
  if (!isClosing) return;
  // currentMode must name the page whose "hide" is playing; the frame of the other page would say
  // nothing about when to leave.
  auto page = clip->mc(currentMode == "character" ? "character" : "slots");
  // For a page of 40 frames, the wait picture appears on frame 39 and the game is routed on at
  // frame 40. Both tests are for equality, so the "hide" part has to play through to the end.
  if (page->currentFrame() == page->totalFrames() - 1) clip->child("waiting")->setVisible(true);
  if (page->currentFrame() == page->totalFrames()) closeSlotSelectScreen();
}

void SlotSelectScreen::destroy() {
  removeRankText();
  for (Preview* p : {&workerZadud, &workerVovez, &workerCustom1, &workerCustom2}) {
    if (p->figure) p->figure->destroy();
    *p = Preview();
  }
  scope.clear();
  // Expires the weak pointer held by a pending loadBackup callback, which then returns without
  // touching this screen.
  alive.reset();
  rt::detach(clip);
  clip = nullptr;
}

// Callers start the page's "hide" themselves before calling this. Nothing in the class sets
// isClosing back to false, so leaving cannot be undone.
void SlotSelectScreen::startClosingScreen() {
  isClosing = true;
  gameObj->apiHelper->api->transitionScreenOut("all");
}

// Routes the game on, then closes the panel, which destroys this screen.
void SlotSelectScreen::closeSlotSelectScreen() {
  // The frame listener goes first, so that another frame cannot route the game a second time.
  scope.unlisten(*clip, rt::Event::ENTER_FRAME, this, &SlotSelectScreen::animateScreen);
  // The custom test comes before the day test because no slot has been created for a custom chef
  // yet. A new preset game on day 1 gets the intro; a continued game goes straight to setupGame.
  if (isNewSlot && selectedCharacter == "custom") {
    gameObj->showCharacterEditorScreen(selectedSlot, false);
  } else if (isNewSlot && gameObj->userData->currentDay == 1) {
    gameObj->showIntroScreen();
  } else {
    gameObj->setupGame();
  }
  gameObj->apiHelper->api->removeScreen(std::string("SlotSelect"));
}

rt::Ref<rt::MovieClip> SlotSelectScreen::slotGroup(int slot) const {
  return clip->mc("slots")->mc("slot" + std::to_string(slot) + "MC");
}

// Compares object identity: the event's current target is the object the listener was added to, so
// it equals the button at this path in exactly one slot group.
int SlotSelectScreen::slotOf(const rt::Event& e, const char* path) const {
  for (int n = 1; n <= SLOT_COUNT; ++n)
    if (e.currentTarget() == slotGroup(n)->pathObject(path).get()) return n;
  return 0;
}

// Returns the field itself by reference, so callers can store or clear the picture through it. Any
// number other than 1 or 2 gives the third field, so pass only 1 to SLOT_COUNT.
rt::Ref<rt::Bitmap>& SlotSelectScreen::rankText(int slot) {
  return slot == 1 ? rankText1 : slot == 2 ? rankText2 : rankText3;
}

// Labels that are not an object mean an empty slot. A saved slot offers select, delete and save
// backup; an empty one offers new and load backup.
void SlotSelectScreen::fillSlot(int slot, const rt::Value& labels) {
  auto group = slotGroup(slot);
  auto textclip = group->mc("textclip");
  const bool saved = labels.isObject();
  group->child("new_btn")->setVisible(!saved);
  group->child("select_btn")->setVisible(saved);
  group->child("delete_btn")->setVisible(saved);
  group->child("savebackup_btn")->setVisible(saved);
  group->child("loadbackup_btn")->setVisible(!saved);
  textclip->setVisible(saved);
  // The text group is already hidden, so old points and titles in it can stay. The name field lies
  // outside that group and has to be replaced.
  if (!saved) {
    group->tf("name_txt")->setText("Empty Slot");
    return;
  }

  // A missing key gives a default Value, so a save that lacks a label still fills the slot.
  auto field = [&](std::string_view key) {
    const rt::Value* v = labels.find(key);
    return v ? *v : rt::Value();
  };
  group->tf("name_txt")->setText(field("name").toText());
  textclip->tf("points_txt")->setText(StringUtility::addCommasToNumber(field("score").toNumber()) + " POINTS");
  textclip->tf("rank_title")->setText(field("title").toText());
  textclip->child("rank_txt")->setVisible(false);

  rt::Ref<rt::Bitmap> picture = gameObj->gameData->getTextSheet("small", field("rank").toNumber(), false);
  // Without a picture the slot keeps its other texts, and its rank entry stays null as
  // removeRankText left it.
  if (!picture) return;
  picture->setY(kRankY);
  // Half the width is taken off to centre the picture: one 40 wide starts at 72 - 20 = 52 and ends
  // at 92.
  picture->setX(kRankCentreX - picture->width() / 2);
  textclip->addChild(picture);
  rankText(slot) = picture;
}

// Unlike the custom choice, this creates the save at once, so the slot is already in place when
// closeSlotSelectScreen reads currentDay.
void SlotSelectScreen::choosePreset(const std::string& character, const std::string& name) {
  if (isClosing) return;
  playSound("buttonclick.wav");
  selectedCharacter = character;
  gameObj->userData->createNewSlot(selectedSlot, name, character);
  clip->mc("character")->gotoAndPlay("hide");
  startClosingScreen();
}

SlotSelectScreen::Preview SlotSelectScreen::makePreview(const char* holder, void (*dress)(data::WorkerData&),
                                                        double x, double y, bool flipped) {
  Preview preview;
  // The look lives on the heap, so the reference handed to the figure keeps its address when the
  // Preview is moved into its member.
  preview.look = std::make_unique<data::WorkerData>();
  dress(*preview.look);
  auto panel = clip->mc("character")->mc(holder);
  preview.figure = std::make_unique<models::Worker>(gameObj, *gameObj->apiHelper->api, panel, *preview.look, x, y,
                                                    kPreviewScale, false, flipped, false);
  preview.figure->clip->stop();
  return preview;
}

void SlotSelectScreen::playSound(const char* name) { gameObj->soundManager->playSound(name); }

}  // namespace dinerGame::screens

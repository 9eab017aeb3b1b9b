/*
 * Builds the character editor, runs it frame by frame and tears it down again. The constructor
 * reads the flow flags and calls setupScreen(), which picks the character, makes the front and
 * mirror figures, fills the panels and only then starts the frame listener. whichMode and
 * workerData say who is being edited, and must agree before figures are made or looks are changed.
 * clickContinue() stores the new character and starts a fade; updateScreen() sees the fade end and
 * calls handOver(), which opens the next screen and removes this one. Edits set didChange, and
 * destroy() uses it to decide what to announce and save.
 */
#include "dinerGame/screens/CharacterEditorScreen.hpp"

#include <algorithm>
#include <exception>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/KeyboardScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"
#include "rt/text/TextFormat.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

// Characters of these kinds come ready made: the editor hides the body tab and the rename button
// for them.
bool isPremadeKind(const std::string& kind) { return kind == "zovid" || kind == "davo"; }

}  // namespace

// The name fields of the editor: bold, centred, at most 16 letters, digits,
// blanks, apostrophes and hyphens when typed straight into them.
void CharacterEditorScreen::setupNameField(rt::TextField& field, double size) {
  rt::TextFormat format;
  format.font = "Arial";
  format.size = size;
  format.bold = true;
  format.align = "center";
  field.setDefaultTextFormat(format);
  field.setType("input");
  field.maxChars = 16;
  // The hyphen is escaped because a bare one would be read as a range, as in 0-9. The restriction
  // applies to typing only, so text set from code is not filtered.
  field.restrict = "0-9A-Za-z '\\-";
}

namespace {

// Does nothing on null and leaves the caller's reference null, so calling it again for the same
// member has no effect.
void freeBitmap(rt::Ref<rt::Bitmap>& bitmap) {
  if (!bitmap) return;
  if (bitmap->bitmapData()) bitmap->bitmapData()->dispose();
  rt::detach(bitmap);
  bitmap = nullptr;
}

}  // namespace

// Position of the first match, or -1 when the tag is absent: the second entry gives 1. Callers
// must allow for -1 before using the result as an index.
double CharacterEditorScreen::indexIn(const std::vector<std::string>& list, const std::string& tag) {
  auto it = std::find(list.begin(), list.end(), tag);
  return it == list.end() ? -1 : static_cast<double>(it - list.begin());
}

// Compares with exact equality, so the value should be one taken from such a list and not the
// result of a calculation.
double CharacterEditorScreen::indexOf(const std::array<double, 12>& list, double value) {
  auto it = std::find(list.begin(), list.end(), value);
  return it == list.end() ? -1 : static_cast<double>(it - list.begin());
}

// An empty name counts as blank. The limit matters as well: two blanks are blank with a limit of 2
// or 3, but a longer run of blanks than the limit is accepted as a name.
bool CharacterEditorScreen::isBlankName(const std::string& name, std::size_t longest) {
  return name.size() <= longest && std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; });
}

CharacterEditorScreen::CharacterEditorScreen(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container,
                                             rt::Value params)
    : gameObj(gameObj), container(std::move(container)), params(std::move(params)) {
  workerStartOffset = gameObj->OFFSCREEN_LEFT + -220;
  // The member is read through this, because the parameter of the same name has already been moved
  // from. A key that is missing leaves its flag at the default, and all three must be known before
  // setupScreen() chooses a flow.
  if (this->params.isObject()) {
    for (auto [key, field] : {std::pair{"firsttime", &firsttime}, std::pair{"firstwaiter", &firstwaiter},
                              std::pair{"inMenu", &inMenu}})
      if (const rt::Value* v = this->params.find(key)) *field = v->toBoolean();
  }
  setupScreen();
}

// The handlers capture this, so their scopes are emptied before the members go. Saving and
// destroying the figures is left to destroy().
CharacterEditorScreen::~CharacterEditorScreen() {
  scope_.clear();
  interfaceScope_.clear();
  customizeScope_.clear();
  paletteScope_.clear();
  clothingScope_.clear();
  sliderScope_.clear();
}

// These accessors search the clip at each call and hold no reference of their own. They need a
// live clip, which destroy() sets to null at its end.
rt::Ref<rt::MovieClip> CharacterEditorScreen::menu() const { return clip->mc("menu"); }
rt::Ref<rt::MovieClip> CharacterEditorScreen::customize() const { return clip->path<rt::MovieClip>("menu.customize"); }
rt::Ref<rt::MovieClip> CharacterEditorScreen::genderPanel() const {
  return clip->path<rt::MovieClip>("menu.customize.genderpanel");
}
rt::Ref<rt::MovieClip> CharacterEditorScreen::switchSlider() const {
  return clip->path<rt::MovieClip>("menu.switcher.slider");
}

// Any mode other than "waiter" is looked up as the main character.
bool CharacterEditorScreen::premade(const std::string& mode) const {
  const auto& user = *gameObj->userData;
  return isPremadeKind(mode == "waiter" ? user.whichWaiter : user.whichCharacter);
}

void CharacterEditorScreen::playSound(const char* name) { gameObj->soundManager->playSound(name); }

// Builds one figure from the current workerData and hands ownership to the caller. The mirror flag
// picks both the holder clip and the resting height, while x is passed in so that a figure can
// also start off its place.
std::unique_ptr<models::Worker> CharacterEditorScreen::makeFigure(bool mirror, double x) {
  auto holder = clip->mc(mirror ? "mirror_holder" : "holder");
  auto figure = std::make_unique<models::Worker>(gameObj, *gameObj->apiHelper->api, holder, *workerData, x,
                                                 mirror ? workerReverseY : workerY, workerScale, mirror, true, false);
  figure->addShadow();
  return figure;
}

void CharacterEditorScreen::makeFigures() {
  worker = makeFigure(false, workerX);
  workerReverse = makeFigure(true, workerReverseX);
}

void CharacterEditorScreen::bothFigures(void (models::Worker::*step)()) {
  for (auto* figure : {worker.get(), workerReverse.get()})
    if (figure) (figure->*step)();
}

// The mirror figure has its own labels for reactions, so "react1" is played there as
// "react1_mirror". The run does not follow this pattern and is started separately.
void CharacterEditorScreen::bothReact(const char* label) {
  if (worker) worker->playAnimation(label);
  if (workerReverse) workerReverse->playAnimation(std::string(label) + "_mirror");
}

void CharacterEditorScreen::redoBoth(const std::string& type) {
  for (auto* figure : {worker.get(), workerReverse.get()})
    if (figure) figure->redoClothing(type);
}

void CharacterEditorScreen::setupScreen() {
  clip = ClipUtility::getNewMovieClip(CLIP_SYMBOL);
  keyboardScreen = std::make_unique<KeyboardScreen>(gameObj, clip.get(), true);
  clothingThumbs.clear();
  bangsThumbs.clear();
  hairThumbs.clear();

  const bool firstFlow = firsttime || firstwaiter;
  auto custom = customize();
  custom->child("genderpanel")->setVisible(firstFlow);
  if (firstFlow)
    for (const char* hidden : {"switcher", "tabs", "photo_btn"}) menu()->child(hidden)->setVisible(false);
  custom->child("accd_panel")->setVisible(firstFlow);
  custom->child("accd_label")->setVisible(firstFlow);

  // The waiter flag decides the character even when firsttime is set too.
  whichMode = firstwaiter ? "waiter" : "worker";
  workerData = whichMode == "waiter" ? gameObj->waiterData.get() : gameObj->workerData.get();

  // The hat is removed and the hair picked before makeFigures(), so the first figures already show
  // the result.
  if (firstFlow) {
    workerData->hat = "";
    randomizeHair(true);
  }
  makeFigures();
  getAvailableClothing(true);
  // Stats and the clothing menu exist only outside the first flows; destroy() repeats this test so
  // that it undoes just what was set up.
  if (!firstFlow) {
    setupStats(true);
    setupClothingMenu(true);
  }
  setupCustomizeMenu(true);
  setupInterface(true);
  createBackdrop();
  checkRandomItems();

  // Registered after all the building steps, since updateScreen() relies on the clip, the slider
  // and the figures.
  scope_.listen(*clip, rt::Event::ENTER_FRAME, [this](rt::Event&) { updateScreen(); });
  if (firstFlow) {
    scope_.listen(*container, "clickBack", [this](rt::Event&) { clickBack(); });
    scope_.listen(*container, "clickContinue", [this](rt::Event&) { clickContinue(); });
  }
  container->addChild(clip);
  gameObj->soundManager->switchMusic("order");
}

// Recomputes what depends on the edges of the visible stage. It can be called after the editor has
// closed, hence the check.
void CharacterEditorScreen::placeEdgeElements() {
  if (destroyed_ || !clip) return;
  workerStartOffset = gameObj->OFFSCREEN_LEFT + -220;
  // The menu shifts right with the spare width but by 60 at most: a right edge of 640 gives 0, 680
  // gives 40 and 800 gives 60.
  menu()->setX(std::min(60.0, gameObj->OFFSCREEN_RIGHT - 640));
}

// With false this only drops the listeners; what is shown or hidden stays as it is.
void CharacterEditorScreen::setupInterface(bool setup) {
  if (!setup) {
    interfaceScope_.clear();
    return;
  }
  auto m = menu();
  m->setX(std::min(60.0, gameObj->OFFSCREEN_RIGHT - 640));
  auto tabs = m->mc("tabs");
  if (firsttime) {
    for (const char* hidden : {"stats", "clothes", "tabs", "photo_btn", "switcher"}) m->child(hidden)->setVisible(false);
    m->child("customize")->setVisible(true);
    clip->child("name_txt")->setVisible(false);
    clip->child("namerollover_btn")->setVisible(false);
  } else {
    m->child("customize")->setVisible(false);
    m->child("clothes")->setVisible(false);
    m->child("stats")->setVisible(true);
    tabs->setVisible(true);
    tabs->gotoAndStop("stats");
    m->child("photo_btn")->setVisible(false);
    // The stats page has no switcher. The clothes and customize handlers bring it back once a
    // waiter has been created.
    m->child("switcher")->setVisible(false);
    auto star = tabs->mc("newstar");
    star->setVisible(!gameObj->userData->hasNewClothingTypes.empty());
    if (!star->visible()) star->stop();
    // The star is decoration on top of the tabs, so it must not take the presses meant for the
    // button under it.
    star->setMouseEnabled(false);
    star->setMouseChildren(false);
    clip->child("name_txt")->setVisible(true);
    clip->child("namerollover_btn")->setVisible(true);
    if (premade("worker")) {
      tabs->child("body_btn")->setVisible(false);
      clip->child("namerollover_btn")->setVisible(false);
    }
  }

  // Renaming: the field behind the name display keeps what the keyboard typed.
  clip->child("changeNameMC")->setVisible(false);
  auto nameText = clip->tf("name_txt");
  nameText->setMouseEnabled(false);
  interfaceScope_.listen(*clip->child("namerollover_btn"), rt::MouseEvent::MOUSE_DOWN,
                         [this](rt::Event& e) { clickChangeName(e); });
  nameText->setText(gameObj->userData->myName);
  auto field = clip->path<rt::TextField>("changeNameMC.input_txt");
  // The format is set before the text, because a default text format applies to text put in
  // afterwards.
  setupNameField(*field, 14);
  field->setText(gameObj->userData->myName);

  interfaceScope_.listen(*tabs->child("stats_btn"), rt::MouseEvent::MOUSE_DOWN,
                         [this](rt::Event&) { clickSectionStats(); });
  interfaceScope_.listen(*tabs->child("clothes_btn"), rt::MouseEvent::MOUSE_DOWN,
                         [this](rt::Event&) { clickSectionClothes(); });
  interfaceScope_.listen(*tabs->child("body_btn"), rt::MouseEvent::MOUSE_DOWN,
                         [this](rt::Event&) { clickSectionCustomize(); });
  interfaceScope_.listen(*switchSlider()->child("switch_btn"), rt::MouseEvent::MOUSE_DOWN,
                         [this](rt::Event&) { clickSwitchWorkerMode(); });
  clip->child("poloroid")->setVisible(false);
  if (!gameObj->userData->didCreateWaiter) m->child("switcher")->setVisible(false);
}

// The three section handlers share a pattern: the tab strip jumps to the matching label and just
// one of the three pages stays visible.
void CharacterEditorScreen::clickSectionStats() {
  auto m = menu();
  m->mc("tabs")->gotoAndStop("stats");
  m->child("stats")->setVisible(true);
  m->child("clothes")->setVisible(false);
  m->child("customize")->setVisible(false);
  m->child("switcher")->setVisible(false);
  m->child("photo_btn")->setVisible(false);
  playSound("buttonclick.wav");
}

void CharacterEditorScreen::clickSectionClothes() {
  auto m = menu();
  auto tabs = m->mc("tabs");
  tabs->gotoAndStop("clothes");
  m->child("stats")->setVisible(false);
  m->child("clothes")->setVisible(true);
  m->child("customize")->setVisible(false);
  m->child("switcher")->setVisible(gameObj->userData->didCreateWaiter);
  m->child("photo_btn")->setVisible(false);
  // Opening the page counts as having seen the news, so the star is hidden and its animation
  // stopped.
  tabs->mc("newstar")->setVisible(false);
  tabs->mc("newstar")->stop();
  gameObj->userData->hasNewClothing = false;
  m->path("clothes.shirt_tab.newstar")->setVisible(false);
  // Only the shirt flag is dropped here, together with the star on the shirt tab.
  gameObj->userData->removeNewClothingFlag("shirt");
  playSound("buttonclick.wav");
}

void CharacterEditorScreen::clickSectionCustomize() {
  auto m = menu();
  m->mc("tabs")->gotoAndStop("customize");
  m->child("stats")->setVisible(false);
  m->child("clothes")->setVisible(false);
  m->child("customize")->setVisible(true);
  m->child("switcher")->setVisible(gameObj->userData->didCreateWaiter);
  m->child("photo_btn")->setVisible(false);
  playSound("buttonclick.wav");
}

// One frame of the editor: the slider, a colour drag if there is one, then the end of the fade,
// and the figures last.
void CharacterEditorScreen::updateScreen() {
  if (destroyed_) return;
  updateModeToggle();
  if (!draggingWhichSlider.empty()) updateSlider();
  auto fader = clip->mc("fader");
  if (fader->currentFrame() == fader->totalFrames()) {
    handOver();
    // handOver() has destroyed this object, so going on to animateFigures() would touch freed
    // memory.
    return;
  }
  animateFigures();
}

void CharacterEditorScreen::handOver() {
  // Kept in a local because the member disappears with the editor.
  core::GameModule* game = gameObj;
  if (firstwaiter)
    game->showUnlockScreen(true);
  else
    game->showIntroScreen();
  // Closing the panel destroys this editor at once: nothing of it is touched afterwards.
  game->removeCharacterEditorScreen();
}

void CharacterEditorScreen::clickGender(rt::Event& e) {
  playSound("buttonclick.wav");
  auto panel = genderPanel();
  // The listening button is compared by identity with the two buttons. If it is neither, the
  // character is left alone and only the button frames are refreshed.
  auto* pressed = e.currentTargetAs<rt::DisplayObject>();
  const bool male = pressed == panel->child("male_btn").get();
  const bool female = pressed == panel->child("female_btn").get();
  if (male || female) {
    workerData->setGender(male ? data::WorkerData::GENDER_MALE : data::WorkerData::GENDER_FEMALE);
    // Hair is randomised before bangs or facial hair are cleared, so nothing picked for the other
    // gender can remain.
    randomizeHair(!didOpenHairColor);
    if (male)
      workerData->bangs = "";
    else
      workerData->facialhair = "";
    getAvailableClothing(true);
    // Looked up again after the lists are refreshed, as an old index may no longer point at the
    // same item. The kind that does not apply to this gender goes back to 0.
    which_hair = indexIn(available_hair, workerData->hair);
    if (male) {
      which_facialhair = indexIn(available_facialhair, workerData->facialhair);
      which_bangs = 0;
    } else {
      which_bangs = indexIn(available_bangs, workerData->bangs);
      which_facialhair = 0;
    }
    populateHairPanels(true);
    populateBangsPanels(true);
    customize()->child("haircolor_swatch")->setColorTransform(createColorTransform(workerData->hairColor));
    updatePaletteSelection();
    for (auto* figure : {worker.get(), workerReverse.get()})
      if (figure) figure->updateModelLook();
    // Makes destroy() broadcast the change and, outside the firsttime flow, save it.
    didChange = true;
    bothReact("react1");
  }
  // Frame 1 marks the chosen button and frame 2 the other. The gender is read back from
  // workerData, so the buttons show what is stored.
  const bool isMale = workerData->gender == data::WorkerData::GENDER_MALE;
  panel->mc("male_btn")->gotoAndStop(isMale ? 1 : 2);
  panel->mc("female_btn")->gotoAndStop(isMale ? 2 : 1);
}

void CharacterEditorScreen::clickContinue() {
  playSound("buttonclick.wav");
  // Accepts one successful press only. A second one during the fade would create the slot or the
  // waiter again.
  if (endaction != "none") return;
  auto field = genderPanel()->tf("input_txt");
  const std::string name = field->text();
  // Only the empty name and one or two blanks are refused; three blanks pass.
  if (isBlankName(name, 2)) {
    genderPanel()->mc("noname")->gotoAndPlay(2);
    // endaction is still "none" on this path, so the player can type a name and press again.
    gameObj->appStage().setFocus(field);
    return;
  }
  endaction = "continue";
  auto& user = *gameObj->userData;
  if (firstwaiter) {
    user.setWaiter(name, "custom", gameObj->clothingData->getSKUsForInventory("custom", workerData->gender, true));
  } else {
    // Without a selectedSlot in the parameters the character goes into slot 0.
    const rt::Value* slot = params.isObject() ? params.find("selectedSlot") : nullptr;
    user.createNewSlot(slot ? slot->toNumber() : 0, name, "custom");
  }
  // Input is cut off for the length of the fade, so nothing in the clip can be changed after the
  // character was stored.
  clip->setMouseEnabled(false);
  clip->setMouseChildren(false);
  clip->mc("fader")->gotoAndPlay("quickfadeout");
}

void CharacterEditorScreen::clickBack() {
  core::GameModule* game = gameObj;
  const bool waiter = firstwaiter;
  // Removing the panel destroys this editor: keep what is needed first.
  if (waiter) {
    game->showNewHireScreen();
    game->apiHelper->api->removeScreen("WaiterEditor");
  } else {
    game->apiHelper->api->showScreen("SlotSelect");
    game->apiHelper->api->removeScreen("CharacterEditor");
  }
  game->soundManager->playSound("buttonclick.wav");
}

void CharacterEditorScreen::storeTypedName(const std::string& mode) {
  const std::string typed = clip->path<rt::TextField>("changeNameMC.input_txt")->text();
  // An empty field or up to three blanks leaves the earlier name as it was.
  if (isBlankName(typed, 3)) return;
  (mode == "worker" ? gameObj->userData->myName : gameObj->userData->waiterName) = typed;
}

void CharacterEditorScreen::destroy() {
  if (destroyed_) return;
  // Set before any work, so a nested call returns at once and updateScreen() and
  // placeEdgeElements() stop touching the clip.
  destroyed_ = true;
  const bool firstFlow = firsttime || firstwaiter;
  // A failure in the steps below is logged and skips the rest of the block, but the listeners and
  // the clip are still released after it.
  try {
    cleanupThumbs();
    if (!firstFlow) {
      setupStats(false);
      setupClothingMenu(false);
    }
    setupInterface(false);
    setupCustomizeMenu(false);
    sliderScope_.clear();
    if (keyboardScreen) {
      keyboardScreen->destroy();
      keyboardScreen.reset();
    }
    // Each bitmap has its own handler, so trouble in freeing one does not keep the others from
    // being freed or the name and the changes from being saved.
    try {
      freeBitmap(rankText);
    } catch (const std::exception&) {
    }
    try {
      freeBitmap(backdropBitmap);
    } catch (const std::exception&) {
    }
    try {
      freeBitmap(mirrorBitmap);
    } catch (const std::exception&) {
    }
    // The typed name is stored first. It is saved here only if nothing else changed; otherwise the
    // block below saves both at once.
    if (!firsttime && didClickChangeName) {
      storeTypedName(whichMode);
      if (!didChange) {
        Tracer::info("SAVE NEW NAME");
        gameObj->userData->saveCharacterData();
      }
    }
    if (didChange) {
      gameObj->apiHelper->api->broadcastEvent(models::Worker::WORKER_CHANGE);
      // The change is announced in every flow, but the firsttime flow does not save here, as
      // clickContinue() is what creates its slot.
      if (!firsttime) {
        Tracer::info("SAVE CHANGE");
        gameObj->userData->saveCharacterData();
      }
    }
    scope_.clear();
    // The leaving pair is included because the editor can close while it is still walking off.
    for (auto* figure : {&worker, &workerReverse, &leavingWorker, &leavingWorkerReverse}) {
      if (*figure) (*figure)->destroy();
      figure->reset();
    }
  } catch (const std::exception& e) {
    Tracer::error(std::string("Error closing the character editor: ") + e.what());
  }
  // Repeated for the case where an exception jumped over the first call, so that no handler is
  // left holding this object.
  scope_.clear();
  rt::detach(clip);
  clip = nullptr;
}

}  // namespace dinerGame::screens

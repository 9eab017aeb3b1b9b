/*
 * Keeps the plate, the queue of sauced bowls and the ingredient bins in step with the player's
 * clicks. Setup wires the bins and buttons once through one listener scope; from then on the click
 * handlers act only while an unfinished plate is out, and setting out a plate is what opens the
 * bins. Pieces taken from side bins become moving items, dips go straight to the plate, and the
 * bowls are laid out from the queue and the current page number. The handlers set positions to
 * start from, and the regular update eases the bowl page and the discarded plate's picture towards
 * their ends. Destroying the screen drops the listeners first, then the things still moving, then
 * the clip.
 */
#include "dinerGame/screens/BuildScreen.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/models/DipItem.hpp"
#include "dinerGame/models/FoodItem.hpp"
#include "dinerGame/models/FoodPlate.hpp"
#include "dinerGame/models/Napkin.hpp"
#include "dinerGame/models/Ticket.hpp"
#include "dinerGame/models/WingOrder.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/geom/Rectangle.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using data::FoodData;
using marrowby::api::utils::ClipUtility;

namespace {

// Sides in bin order, with the rotation a side taken from its bin starts at.
struct SideBin {
  // The address is stored, not the text, so building this table does not depend on the FoodData
  // strings being constructed already; they are read when the screen is built.
  const std::string* tag;
  double rotation;
};
// Besides filling `sides`, this table is how clickSide tells the two kinds of bin apart: a tag
// found here starts a moving piece, and any other tag is handled as a dip.
const SideBin kSideBins[] = {
    {&FoodData::SIDE_CARROT, 90},      {&FoodData::SIDE_CELERY, 270},   {&FoodData::SIDE_CHEESECUBES, 90},
    {&FoodData::SIDE_FRY, 270},        {&FoodData::SIDE_GREENPEPPER, 90}, {&FoodData::SIDE_REDPEPPER, 270},
    {&FoodData::SIDE_CURLYFRY, 90},    {&FoodData::SIDE_POTATOSKIN, 270},
};
const std::string* const kDipBins[] = {&FoodData::DIP_AWESOMESAUCE, &FoodData::DIP_BLUECHEESE, &FoodData::DIP_KUNGPAO,
                                       &FoodData::DIP_MANGOCHILI,   &FoodData::DIP_RANCH,      &FoodData::DIP_ZESTYPESTO};

// The pattern lessons: from "pattern3" on, each for one rank, topping and customer.
struct PatternLesson {
  // The name under which the lesson is looked up in the user's record and shown by the HUD.
  const char* label;
  double rank;
  const char* topping;
  const char* customer;
};
// The position matters: lastPattern is the row's index plus 2, so the row at index 3 gives 5. Row
// 0 is tested by day and ticket number, which is why its other columns are blank.
const PatternLesson kPatternLessons[] = {
    {"pattern2", 0, "", ""},
    {"pattern3", 2, "curlyfry", "Vizi"},
    {"pattern4", 4, "redpepper", "Duzu"},
    {"pattern5", 6, "smokybacon", "Vivur"},
    {"pattern6", 8, "atomic", "Rozeve"},
    {"pattern7", 11, "awesomesauce", "Zarad Zazovir"},
    {"pattern8", 14, "teriyaki", "Diroda"},
};

// Left edge of a place in the bowl row: slots 0, 1, 2 and 3 stand at 33, 177, 321 and 465.
double slotX(double slot) { return 33 + 144 * slot; }

}  // namespace

// The two tag lists must be filled before setupScreen, which walks them to wire the bins.
BuildScreen::BuildScreen(core::GameModule* gameObj) : StationScreen(gameObj) {
  for (const auto& bin : kSideBins) sides.push_back(*bin.tag);
  for (const auto* dip : kDipBins) dips.push_back(*dip);
  setupScreen();
}

BuildScreen::~BuildScreen() = default;

// Switches only whether the bin takes the mouse and shows a hand. The picture is a separate
// matter, so callers choose the frame themselves.
void BuildScreen::setBin(rt::MovieClip& bin, bool on) {
  bin.buttonMode = on;
  bin.setMouseEnabled(on);
  bin.useHandCursor = on;
}

void BuildScreen::setupScreen() {
  clip = ClipUtility::getNewMovieClip("buildScreenMC");
  // The scene's own background stays hit so that a release over it reaches the game object.
  clip->setMouseChildren(true);
  // The holder itself lets the mouse through, while the things lying in it can still be pressed.
  auto plateHolder = clip->mc("plateholder");
  plateHolder->setMouseEnabled(false);
  plateHolder->setMouseChildren(true);
  wingQueue.clear();
  movingItems.clear();
  movingDips.clear();
  transitionLids.clear();

  auto& user = *gameObj->userData;
  // Locked bins get their listeners too and are merely deaf to the mouse, so showBins can open one
  // later without wiring it again. Frame 1 is the resting bin, 2 the rolled-over one and 5 the
  // locked one.
  auto setUpBin = [&](const std::string& tag) {
    auto bin = clip->mc("bin_" + tag);
    bin->setMouseEnabled(true);
    scope_.listen(*bin, rt::MouseEvent::ROLL_OVER, this, &BuildScreen::rolloverSide);
    scope_.listen(*bin, rt::MouseEvent::ROLL_OUT, this, &BuildScreen::rolloutSide);
    scope_.listen(*bin, rt::MouseEvent::MOUSE_DOWN, this, &BuildScreen::clickSide);
    const bool unlocked = user.hasTopping(tag, false);
    bin->gotoAndStop(unlocked ? 1 : 5);
    setBin(*bin, unlocked);
  };
  for (const auto& tag : sides) setUpBin(tag);

  auto holder = clip->mc("bin_napkin");
  holder->tf("num_txt")->setText(rt::numberToText(user.numNapkins));
  scope_.listen(*holder, rt::MouseEvent::ROLL_OVER, this, &BuildScreen::rolloverSide);
  scope_.listen(*holder, rt::MouseEvent::ROLL_OUT, this, &BuildScreen::rolloutSide);
  scope_.listen(*holder, rt::MouseEvent::MOUSE_DOWN, this, &BuildScreen::clickNapkin);
  holder->gotoAndStop(1);
  setBin(*holder, true);
  if (user.hasBonus("napkinholder") && !(user.numNapkins > 0)) {
    holder->gotoAndPlay("close");
    setBin(*holder, false);
  }
  // Without the bonus the bin is wired but hidden; initStationUpgrades shows it once the bonus is
  // there.
  if (!user.hasBonus("napkinholder")) holder->setVisible(false);

  for (const auto& tag : dips) setUpBin(tag);

  const std::pair<const char*, void (BuildScreen::*)(rt::Event&)> buttons[] = {
      {"trash_btn", &BuildScreen::clickTrash},
      {"done_btn", &BuildScreen::clickFinish},
      {"next_btn", &BuildScreen::clickNextBowls},
      {"prev_btn", &BuildScreen::clickPrevBowls},
  };
  for (const auto& [name, handler] : buttons) {
    auto button = clip->mc(name);
    button->setMouseEnabled(true);
    button->buttonMode = true;
    scope_.listen(*button, rt::MouseEvent::MOUSE_DOWN, this, handler);
  }
  auto bowls = clip->mc("bowlholder");
  bowls->setMouseEnabled(true);
  bowls->setMouseChildren(true);
  clip->child("trash_btn")->setVisible(false);
  clip->child("done_btn")->setVisible(false);
  // With an empty queue there are zero pages, so both arrows start hidden.
  updatePageButtons();
}

// The gate for the bin handlers. It also guarantees that currentPlate is not null, which clickSide
// relies on when it adds a dip.
bool BuildScreen::plateOpen() const { return currentPlate && !currentPlate->isFinished; }

// Calling this again is harmless: while a plate is set, even a finished one, nothing happens and
// the bins do not replay their opening.
void BuildScreen::checkForPlate() {
  if (currentPlate) return;
  currentPlate = std::make_shared<models::FoodPlate>(gameObj);
  showBins();
}

// The pointer has to be cleared before checkForPlate, which returns at once while a plate is still
// set.
void BuildScreen::restoreAfterServing() {
  if (currentPlate) currentPlate->destroy();
  currentPlate = nullptr;
  checkForPlate();
}

// Unlocks are read again here, so a topping gained since setup opens with the rest. The napkin bin
// opens only when there is stock and otherwise stays as it was.
void BuildScreen::showBins() {
  const auto& user = *gameObj->userData;
  if (user.hasBonus("napkinholder") && user.numNapkins > 0) {
    auto holder = clip->mc("bin_napkin");
    holder->gotoAndPlay("open");
    setBin(*holder, true);
  }
  for (const auto* list : {&sides, &dips})
    for (const auto& tag : *list) {
      auto bin = clip->mc("bin_" + tag);
      const bool unlocked = user.hasTopping(tag, false);
      if (unlocked) {
        bin->gotoAndPlay("open");
      } else {
        bin->gotoAndStop(5);
      }
      setBin(*bin, unlocked);
    }
}

// Closes the bins and makes them deaf to the mouse, locked ones included. Locked bins stay on
// frame 5 because they have no opening to undo.
void BuildScreen::hideBins() {
  const auto& user = *gameObj->userData;
  if (user.hasBonus("napkinholder")) {
    auto holder = clip->mc("bin_napkin");
    holder->gotoAndPlay("close");
    setBin(*holder, false);
  }
  for (const auto* list : {&sides, &dips})
    for (const auto& tag : *list) {
      auto bin = clip->mc("bin_" + tag);
      if (user.hasTopping(tag, false)) {
        bin->gotoAndPlay("close");
      } else {
        bin->gotoAndStop(5);
      }
      setBin(*bin, false);
    }
}

void BuildScreen::rolloverSide(rt::Event& event) {
  auto* bin = event.currentTargetAs<rt::MovieClip>();
  // Only a resting bin lights up; one that is on its locked frame or partway through opening or
  // closing is left alone.
  if (bin && plateOpen() && bin->currentFrame() == 1) bin->gotoAndStop(2);
}

void BuildScreen::rolloutSide(rt::Event& event) {
  auto* bin = event.currentTargetAs<rt::MovieClip>();
  // Undoes only the highlight, so leaving a bin cannot cut short its opening or closing.
  if (bin && bin->currentFrame() == 2) bin->gotoAndStop(1);
}

// A second underscore ends the tag: in "bin_redpepper_2" the underscores are at 3 and 13, so 9
// characters are taken from position 4, giving "redpepper". A name without an underscore gives an
// empty tag.
std::string BuildScreen::binTag(const std::string& instanceName) {
  const auto first = instanceName.find('_');
  if (first == std::string::npos) return "";
  const auto second = instanceName.find('_', first + 1);
  return instanceName.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

void BuildScreen::clickSide(rt::Event& event) {
  auto* bin = event.currentTargetAs<rt::MovieClip>();
  if (!bin || !plateOpen()) return;
  const std::string tag = binTag(bin->name());
  // Compares the texts, not the addresses, because the tag was cut from the clip's name.
  const auto side = std::find_if(std::begin(kSideBins), std::end(kSideBins),
                                 [&](const SideBin& s) { return *s.tag == tag; });
  if (side != std::end(kSideBins)) {
    addToMovingItems(std::make_shared<models::FoodItem>(gameObj, tag, bin->x() + bin->width() / 2,
                                                        bin->y() + bin->height() / 2, side->rotation));
  } else {
    // During training dips are taken only at step 18. Sides are not held back by this test.
    if (gameObj->training && !gameObj->isTraining(18)) return;
    // A cup flies back to the centre of its bin, reckoned from the bin's top-left
    // corner: the bin is drawn around its own position, so the corner is its bounds'.
    const rt::Rectangle box = bin->getBounds(clip.get());
    auto dip = std::make_shared<models::DipItem>(gameObj, tag, box.x, box.y);
    currentPlate->addDipToPlate(dip);
  }
  // Drops the rollover highlight after a successful take; a refused click returns earlier and
  // keeps it.
  bin->gotoAndStop(1);
}

void BuildScreen::clickNapkin(rt::Event&) {
  auto& user = *gameObj->userData;
  // A damaged count (not a number) counts as none left.
  if (!plateOpen() || !(user.numNapkins > 0)) return;
  auto holder = clip->mc("bin_napkin");
  createNapkin(holder->x() + holder->width() / 2, holder->y() + holder->height() / 2);
  holder->gotoAndStop(1);
  user.numNapkins -= 1;
  holder->tf("num_txt")->setText(rt::numberToText(user.numNapkins));
  if (gameObj->soundManager) gameObj->soundManager->playSound("lidslide.wav");
  // Taking the last napkin brings 1 down to 0, which closes the bin and stops further clicks. A
  // count that has fallen below zero is set to 0 as well.
  if (!(user.numNapkins > 0)) {
    user.numNapkins = 0;
    holder->gotoAndPlay("close");
    setBin(*holder, false);
  }
}

// There is one napkin at a time, so an earlier one is destroyed before the new one replaces it.
void BuildScreen::createNapkin(double x, double y) {
  removeNapkin();
  napkin = std::make_shared<models::Napkin>(gameObj, x, y);
}

void BuildScreen::removeNapkin() {
  if (!napkin) return;
  napkin->destroy();
  napkin = nullptr;
}

// The picture must be drawn before the plate is destroyed, since it is taken from the plate's
// clip. During training the plate is kept, and checkForPlate then only fills in a missing one.
void BuildScreen::clickTrash(rt::Event&) {
  if (!gameObj->training && currentPlate) {
    createTrashStandin(currentPlate->clip);
    if (gameObj->soundManager) gameObj->soundManager->playSound("press_machine_button.wav");
    currentPlate->destroy();
    currentPlate = nullptr;
  }
  checkForPlate();
}

// An earlier picture still flying is dropped first, so there is only one. Sizes are cut to whole
// pixels; a plate narrower or lower than one pixel gets no picture and simply disappears.
void BuildScreen::createTrashStandin(const rt::Ref<rt::MovieClip>& plateClip) {
  clearTrashStandin();
  const int w = rt::num::toInt32(plateClip->width());
  const int h = rt::num::toInt32(plateClip->height());
  if (w <= 0 || h <= 0) return;
  // One flat picture flies off instead of the plate and everything on it.
  trashBMP = std::make_shared<rt::BitmapData>(w, h, true, 0);
  trashBMP->draw(*plateClip);
  trashBitmap = rt::make<rt::Bitmap>(trashBMP, "auto", false);
  clip->addChild(trashBitmap);
  trashBitmap->setX(plateClip->x());
  trashBitmap->setY(plateClip->y());
}

// The bitmap leaves the display before its pixels are disposed, so it is never on show without
// them. Emptying trashBitmap is also what tells updateScreen that the flight is over.
void BuildScreen::clearTrashStandin() {
  if (!trashBitmap) return;
  rt::detach(trashBitmap);
  if (trashBMP) trashBMP->dispose();
  trashBMP = nullptr;
  trashBitmap = {};
}

// During training this works only at step 19, which it then completes. The plate stays in
// currentPlate until it is served or thrown away, so checkForPlate sets out no second one
// meanwhile.
void BuildScreen::clickFinish(rt::Event&) {
  if (gameObj->training && !gameObj->isTraining(19)) return;
  if (currentPlate) {
    currentPlate->finishPlate();
    if (gameObj->soundManager) gameObj->soundManager->playSound("buttonclick.wav");
  }
  clip->child("done_btn")->setVisible(false);
  hideBins();
  gameObj->finishTrainingStep(19);
  // Only a pattern lesson is taken down; another kind of context lesson stays up.
  if (gameObj->hud && gameObj->hud->whichContextTraining.find("pattern") != std::string::npos)
    gameObj->hud->removeContextTraining();
}

void BuildScreen::addToWingQueue(std::shared_ptr<models::WingOrder> bowl) { wingQueue.push_back(std::move(bowl)); }

// An index outside the queue, or one that is not a number, is ignored. The page is not laid out
// again, unlike in removeWingOrderBowl.
void BuildScreen::removeFromWingQueue(double index) {
  if (index >= 0 && index < static_cast<double>(wingQueue.size()))
    wingQueue.erase(wingQueue.begin() + static_cast<std::ptrdiff_t>(index));
}

std::shared_ptr<models::WingOrder> BuildScreen::getWingOrderBowl(double id) const {
  for (const auto& bowl : wingQueue)
    if (bowl->id == id) return bowl;
  return nullptr;
}

// Takes the bowl out of the queue only and then closes the gap. An unknown id changes nothing.
void BuildScreen::removeWingOrderBowl(double id) {
  auto it = std::find_if(wingQueue.begin(), wingQueue.end(), [id](const auto& bowl) { return bowl->id == id; });
  if (it == wingQueue.end()) return;
  wingQueue.erase(it);
  checkForBowlGaps();
}

// With page 1 showing and six bowls queued, first is 4 and the result holds the bowls at 4 and 5.
// A page past the end of the queue gives an empty list.
std::vector<std::shared_ptr<models::WingOrder>> BuildScreen::bowlsOnPage() const {
  std::vector<std::shared_ptr<models::WingOrder>> page;
  const auto first = static_cast<std::size_t>(currentBowlSet * bowlsPerScreen);
  for (std::size_t i = first; i < first + static_cast<std::size_t>(bowlsPerScreen) && i < wingQueue.size(); ++i)
    page.push_back(wingQueue[i]);
  return page;
}

void BuildScreen::updatePageButtons() {
  // Nine bowls make ceil(9 / 4) = 3 pages, so the next arrow shows on pages 0 and 1 and is hidden
  // on page 2.
  const double pages = std::ceil(static_cast<double>(wingQueue.size()) / bowlsPerScreen);
  clip->child("prev_btn")->setVisible(currentBowlSet > 0);
  clip->child("next_btn")->setVisible(currentBowlSet < pages - 1);
}

// Matches the bowls to their slots after the queue has changed. If the bowl in slot 1 goes, the
// one at 321 is given 177 as its target, and a bowl arriving from the next page is attached at
// 465.
void BuildScreen::checkForBowlGaps() {
  const auto page = bowlsOnPage();
  for (std::size_t slot = 0; slot < page.size(); ++slot) {
    auto& bowl = *page[slot];
    if (!bowl.clip) bowl.createBowl();
    if (bowl.isAttached) {
      bowl.setTargetX(slotX(static_cast<double>(slot)));
    } else {
      bowl.attachBowl(slotX(static_cast<double>(slot)), true);
    }
  }
  updatePageButtons();
  checkForPatternTraining();
}

// Lays the page out afresh. With animate and a direction of 1 or -1 the holder starts off to one
// side and updateScreen brings it back; without animate it stands at 0 at once; with animate but
// no direction it stays where it is.
void BuildScreen::populateBowls(bool animate, double direction) {
  // The loop runs over a copy, so it stays valid even if the queue changes while a bowl is being
  // detached.
  const auto all = wingQueue;
  for (const auto& bowl : all) bowl->detachBowl();
  auto holder = clip->mc("bowlholder");
  const double right = gameObj->OFFSCREEN_RIGHT;
  if (animate && (direction == 1 || direction == -1)) {
    // Lids stand in for the page that slides away.
    holder->setX(direction == 1 ? right : -right);
    // The caller has already changed the page, so this steps back to the old one: going from page
    // 0 to 1 gives (1 - 1) * 4 = 0, and from 1 to 0 gives (0 + 1) * 4 = 4.
    const double first = (currentBowlSet - direction) * bowlsPerScreen;
    for (double j = first; j < first + bowlsPerScreen && j < static_cast<double>(wingQueue.size()); ++j) {
      const auto& bowl = *wingQueue[static_cast<std::size_t>(j)];
      auto lid = ClipUtility::getNewMovieClip("build_meat_lid");
      lid->gotoAndStop(FoodData::getSauceFrame(bowl.sauceType));
      lid->tf("num_txt")->setText(rt::numberToText(bowl.currentMeatAmount));
      // Cancels the holder's starting offset, so a lid first appears exactly where its bowl stood
      // and then leaves as the holder moves to 0.
      lid->setX(slotX(j - first) - direction * right);
      lid->setY(0);
      holder->addChild(lid);
      transitionLids.push_back(lid);
    }
  } else if (!animate) {
    holder->setX(0);
  }
  const auto page = bowlsOnPage();
  for (std::size_t slot = 0; slot < page.size(); ++slot) {
    if (!page[slot]->clip) page[slot]->createBowl();
    page[slot]->attachBowl(slotX(static_cast<double>(slot)), false);
  }
  updatePageButtons();
}

void BuildScreen::clickNextBowls(rt::Event&) {
  // Checks the same limit as the arrow's visibility. The page number must change before
  // populateBowls, which works out the outgoing page from it.
  if (currentBowlSet < std::ceil(static_cast<double>(wingQueue.size()) / bowlsPerScreen) - 1) {
    currentBowlSet += 1;
    populateBowls(true, 1);
  }
}

void BuildScreen::clickPrevBowls(rt::Event&) {
  if (currentBowlSet > 0) {
    currentBowlSet -= 1;
    populateBowls(true, -1);
  }
}

void BuildScreen::addToMovingItems(std::shared_ptr<models::FoodItem> item) { movingItems.push_back(std::move(item)); }

// The result for a missing item, -1, is one removeFromMovingItems ignores, so the two can be
// chained without a check.
double BuildScreen::getMovingItemIndex(const models::FoodItem* item) const {
  for (std::size_t i = 0; i < movingItems.size(); ++i)
    if (movingItems[i].get() == item) return static_cast<double>(i);
  return -1;
}

// The item is destroyed before it is erased, because erasing may release the last reference.
// Without destroyItem it only leaves the list.
void BuildScreen::removeFromMovingItems(double index, bool destroyItem) {
  if (!(index > -1 && index < static_cast<double>(movingItems.size()))) return;
  const auto at = movingItems.begin() + static_cast<std::ptrdiff_t>(index);
  if (destroyItem) (*at)->destroy();
  movingItems.erase(at);
}

void BuildScreen::addToMovingDips(std::shared_ptr<models::DipItem> dip) { movingDips.push_back(std::move(dip)); }

double BuildScreen::getMovingDipIndex(const models::DipItem* dip) const {
  for (std::size_t i = 0; i < movingDips.size(); ++i)
    if (movingDips[i].get() == dip) return static_cast<double>(i);
  return -1;
}

void BuildScreen::removeFromMovingDips(double index, bool destroyItem) {
  if (!(index > -1 && index < static_cast<double>(movingDips.size()))) return;
  const auto at = movingDips.begin() + static_cast<std::ptrdiff_t>(index);
  if (destroyItem) (*at)->destroy();
  movingDips.erase(at);
}

void BuildScreen::checkForPatternTraining() {
  if (gameObj->training || !isActive) return;
  isPatternTraining = false;
  const auto& user = *gameObj->userData;
  const auto* tickets = gameObj->ticketManager.get();
  if (!tickets || !tickets->hangerTicket) return;
  const auto& hanger = *tickets->hangerTicket;
  // A lesson needs something to arrange: a bowl in the queue or meat already on the plate.
  const bool meatWaiting = !wingQueue.empty() || (currentPlate && !currentPlate->getMeatItems().empty());
  if (!meatWaiting) return;
  for (std::size_t n = 0; n < std::size(kPatternLessons); ++n) {
    const auto& lesson = kPatternLessons[n];
    if (user.hasTrained(lesson.label)) continue;
    bool holds;
    if (n == 0) {
      holds = user.currentDay == 1 && hanger.ticketNumber == 2;
    } else {
      // The rank must match exactly, and the customer is that of the hanging ticket. The ranks
      // differ from row to row, so at most one of these lessons can hold at a time.
      holds = !tickets->tickets.empty() && user.getRank() == lesson.rank && user.hasTopping(lesson.topping, false) &&
              gameObj->customerData && hanger.customerType == gameObj->customerData->getCustomerIndex(lesson.customer);
    }
    if (!holds) continue;
    // The lessons are never marked as learnt: each shows again whenever its order comes up.
    if (gameObj->hud) gameObj->hud->showContextTraining(lesson.label);
    lastPattern = static_cast<double>(n) + 2;
  }
}

void BuildScreen::activateScreen() {
  if (clip->parent() != gameObj->gameStage.get()) gameObj->gameStage->addChild(clip);
  checkForPlate();
  populateBowls(false, 0);
  if (gameObj->soundManager) gameObj->soundManager->switchMusic("build");
  // Must come before checkForPatternTraining, which returns at once on an inactive screen.
  isActive = true;
  checkForPatternTraining();
  gameObj->runGarbageCollection();
}

// Only takes the clip off the stage; the plate, the queue and the page number are kept for the
// next visit.
void BuildScreen::deactivateScreen() {
  if (clip && clip->parent() == gameObj->gameStage.get()) gameObj->gameStage->removeChild(clip);
  isActive = false;
  if (isPatternTraining && gameObj->hud) gameObj->hud->removeContextTraining();
}

void BuildScreen::updateScreen() {
  if (!clip) return;
  auto holder = clip->child("bowlholder");
  // Each update covers a quarter of the way left: from 100 the holder goes to 75 and then 56.25.
  // It would never quite arrive, so once the distance is within 1 it snaps to 0 and the lids are
  // removed.
  if (holder->x() != 0) {
    const double d = 0 - holder->x();
    holder->setX(holder->x() + d / bowlTweenSpeed);
    if (std::abs(d) <= 1) {
      holder->setX(0);
      for (auto& lid : transitionLids) rt::detach(lid);
      transitionLids.clear();
    }
  }
  for (const auto& bowl : bowlsOnPage()) bowl->updateBowl();
  if (trashBitmap) {
    // The same easing upwards: from y 100 the distance to -300 is -400, so the picture moves to 0
    // and next to -75. It is cleared near the top.
    const double d = trashMinY - trashBitmap->y();
    trashBitmap->setY(trashBitmap->y() + d / trashTweenSpeed);
    if (std::abs(d) <= 1) clearTrashStandin();
  }
}

void BuildScreen::initStationUpgrades() {
  const auto& user = *gameObj->userData;
  auto holder = clip->mc("bin_napkin");
  if (!user.hasBonus("napkinholder")) {
    holder->setVisible(false);
    return;
  }
  holder->setVisible(true);
  holder->tf("num_txt")->setText(rt::numberToText(user.numNapkins));
  if (!(user.numNapkins > 0)) {
    holder->gotoAndPlay("close");
    setBin(*holder, false);
  }
}

void BuildScreen::destroy() {
  // The clip doubles as the sign that the screen is alive, so a second call does nothing.
  if (!clip) return;
  clearTrashStandin();
  scope_.clear();
  // Whatever is still in the air stops moving: it would look for a station that is gone.
  for (auto& item : movingItems) item->destroy();
  for (auto& dip : movingDips) dip->destroy();
  movingItems.clear();
  movingDips.clear();
  removeNapkin();
  if (clip->parent() == gameObj->gameStage.get()) gameObj->gameStage->removeChild(clip);
  clip = {};
}

}  // namespace dinerGame::screens

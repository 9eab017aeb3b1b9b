// The editor's offer lists and picture pages: hair, bangs or facial hair, and
// the clothes section with its nine tabs.
#include <cmath>
#include <exception>
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/ClothingItem.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/CharacterEditorScreen.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using data::ClothingItem;
using data::WorkerData;
using marrowby::api::utils::Tracer;

// One picture page: where its slots are, how it is drawn and what it keeps.
struct CharacterEditorScreen::ThumbPanel {
  // Slots are looked up in this clip by name, "thumb0" up to "thumb" plus perPage - 1, so it must
  // hold that many.
  rt::Ref<rt::MovieClip> panel;
  int perPage;
  // Borrowed from the screen, as is pictures below; both must outlive the fillThumbPanel call that
  // reads them.
  const std::vector<std::string>* list;
  // Counted from 0; the first entry shown is page * perPage.
  double page;
  // Each value is passed twice to the thumbnail call, so pictures are placed and sized the same in
  // both directions.
  double centre, box;
  uint32_t colour;
  // The screen's own list of drawn bitmaps. fillThumbPanel takes replaced pictures out of it and
  // adds the new ones, and cleanupThumbs empties it.
  std::vector<rt::Ref<rt::Bitmap>>* pictures;
  const char* errorText;
  // The tag whose slot gets the "worn" frame; an empty tag marks the entry that stands for wearing
  // nothing.
  std::string worn;
  // Set for the clothes page alone: it makes fillThumbPanel reach for the "theme" and "theme_edge"
  // children of each slot, which the hair and bangs pages are not asked for.
  bool withTheme;
};

namespace {

// The slot number after "thumb" in the pressed slot's name.
double slotNumber(const rt::Event& e) {
  // The current target is the slot the listener was attached to, so its name carries the number:
  // "thumb12" is cut after five letters and gives 12. Without a target the name is empty, the cut
  // throws and -1 is returned.
  auto* target = e.currentTargetAs<rt::DisplayObject>();
  const std::string name = target ? target->name() : "";
  try {
    return std::stod(name.substr(name.find("thumb") + 5));
  } catch (const std::exception&) {
    return -1;
  }
}

// "prev_btn" turns back; any other name turns on.
double pageStep(const rt::Event& e) {
  auto* target = e.currentTargetAs<rt::DisplayObject>();
  const std::string name = target ? target->name() : "";
  // The name is compared up to "_btn"; a name without that ending is compared whole.
  return name.substr(0, name.find("_btn")) == "prev" ? -1 : 1;
}

// A part-filled last page counts as a page: 16 entries at 15 per page give 2, and no entries give
// 0.
double pageCount(std::size_t entries, double perPage) { return std::ceil(static_cast<double>(entries) / perPage); }

// A new page wraps round both ends; an empty list stays on page 0.
double wrapPage(double page, double pages) {
  // Callers move one page at a time, so one correction is enough: with 3 pages, -1 becomes 2 and 3
  // becomes 0. The early return also keeps an empty list from turning page -1 into a negative
  // index.
  if (pages <= 0) return 0;
  if (page >= pages) page = 0;
  if (page < 0) page = page + pages;
  return page;
}

// The panel must hold ten clips, dot0 to dot9. Frame 2 marks the current page and frame 1 the
// other existing pages. The current page is tested first, so dot0 stays lit on page 0 even when
// the list is empty.
void showDots(rt::MovieClip& panel, double page, double pages) {
  for (int i = 0; i < 10; ++i) {
    auto dot = panel.mc("dot" + std::to_string(i));
    if (i == page) {
      dot->setVisible(true);
      dot->gotoAndStop(2);
    } else if (i < pages) {
      dot->setVisible(true);
      dot->gotoAndStop(1);
    } else {
      dot->setVisible(false);
      dot->gotoAndStop(1);
    }
  }
}

}  // namespace

// Per clothing type: its offer list, its worn position and the record's field.
struct CharacterEditorScreen::TypeFields {
  const char* type;
  std::vector<std::string> CharacterEditorScreen::*list;
  double CharacterEditorScreen::*which;
  // Points into the worker's record, while the two members above point into the screen.
  std::string WorkerData::*worn;
};

// Single lookup behind availableList, whichIndex and wornTag, so a new clothing type needs a row
// here before any of them accepts it.
const CharacterEditorScreen::TypeFields& CharacterEditorScreen::typeFields(const std::string& type) {
  using C = CharacterEditorScreen;
  // Member pointers are bound to no object, so one static table serves every editor instance.
  static const TypeFields kTypes[] = {
      {"pants", &C::available_pants, &C::which_pants, &WorkerData::pants},
      {"shirt", &C::available_shirt, &C::which_shirt, &WorkerData::shirt},
      {"jacket", &C::available_jacket, &C::which_jacket, &WorkerData::jacket},
      {"hair", &C::available_hair, &C::which_hair, &WorkerData::hair},
      {"hat", &C::available_hat, &C::which_hat, &WorkerData::hat},
      {"shoes", &C::available_shoes, &C::which_shoes, &WorkerData::shoes},
      {"facialhair", &C::available_facialhair, &C::which_facialhair, &WorkerData::facialhair},
      {"bangs", &C::available_bangs, &C::which_bangs, &WorkerData::bangs},
      {"acca", &C::available_acca, &C::which_acca, &WorkerData::acca},
      {"accb", &C::available_accb, &C::which_accb, &WorkerData::accb},
      {"accc", &C::available_accc, &C::which_accc, &WorkerData::accc},
      {"accd", &C::available_accd, &C::which_accd, &WorkerData::accd},
  };
  for (const TypeFields& t : kTypes)
    if (type == t.type) return t;
  // An unknown type has no field to return a reference to, so the accessors throw as well instead
  // of falling back to some other list.
  throw rt::ArgumentError(2004, "No such clothing type: " + type);
}

// Hands out the live list, not a copy: getAvailableClothing replaces the contents through this
// reference.
std::vector<std::string>& CharacterEditorScreen::availableList(const std::string& type) {
  return this->*typeFields(type).list;
}

double& CharacterEditorScreen::whichIndex(const std::string& type) { return this->*typeFields(type).which; }

// Assigning to the result changes the worker's record directly. workerData must be set before the
// call, as it is dereferenced here.
std::string& CharacterEditorScreen::wornTag(const std::string& type) { return (*workerData).*typeFields(type).worn; }

// Rebuilds the offer lists for the worker's current gender and finds the worn position in each.
// The argument is ignored.
void CharacterEditorScreen::getAvailableClothing(bool) {
  struct Offer {
    const char* type;
    bool withNothing;  // the empty tag heads the list: nothing of the type worn
  };
  // The order matters: the first-time flow stops after four entries, so hair, accd, facialhair and
  // bangs must stay in front.
  static constexpr Offer kOffers[] = {{"hair", false},  {"accd", true},   {"facialhair", true}, {"bangs", true},
                                      {"pants", false}, {"shirt", false}, {"jacket", true},     {"shoes", false},
                                      {"acca", true},   {"accb", true},   {"accc", true},       {"hat", true}};
  const auto& clothing = *gameObj->clothingData;
  int built = 0;
  for (const Offer& offer : kOffers) {
    // A new character chooses only its face and hair: the clothes lists keep what they held.
    if (firsttime && built == 4) break;
    const bool defaults = firsttime && std::string(offer.type) == "accd";
    auto& list = availableList(offer.type);
    list = clothing.getAvailableClothingTags(offer.type, workerData->gender, false, defaults, false, -1);
    // The empty tag goes in before the position is looked up, because it shifts the rest by one. A
    // worker wearing nothing of the type is then found at 0.
    if (offer.withNothing) list.insert(list.begin(), "");
    // Becomes -1 when the worn tag is not among those offered.
    whichIndex(offer.type) = indexIn(list, wornTag(offer.type));
    ++built;
  }
}

// Redraws one whole page: each slot first gives up its old picture, then either gets the picture
// of its entry or is shown as empty. Slots are reused from page to page, so every state set in one
// branch has to be set back in the other.
void CharacterEditorScreen::fillThumbPanel(const ThumbPanel& p) {
  auto& clothing = *gameObj->clothingData;
  for (int i = 0; i < p.perPage; ++i) {
    // Position in the whole list: slot 3 of page 2 with 7 per page is entry 17.
    const double entry = p.page * p.perPage + i;
    auto slot = p.panel->mc("thumb" + std::to_string(i));
    auto holder = slot->mc("thumb");
    try {
      // An exception while removing the old picture is traced and goes no further, so the slot is
      // still filled below.
      if (holder->numChildren() > 0) {
        auto first = holder->getChildAt(0);
        // The slot's first child is released only if the screen's list holds that same object;
        // anything else in the holder stays.
        for (auto it = p.pictures->begin(); it != p.pictures->end(); ++it) {
          if (it->get() != first.get()) continue;
          // This extra reference keeps the bitmap alive while it leaves the display tree and the
          // list.
          rt::Ref<rt::Bitmap> old = *it;
          rt::detach(old);
          // The pixel data has to be disposed before the next line clears the pointer to it.
          if (old->bitmapData()) old->bitmapData()->dispose();
          old->setBitmapData(nullptr);
          // Erasing invalidates the iterator, so the loop must end right after it.
          p.pictures->erase(it);
          break;
        }
      }
    } catch (const std::exception& e) {
      Tracer::error(p.errorText + std::string(e.what()));
    }
    if (entry >= 0 && entry < static_cast<double>(p.list->size())) {
      const std::string& tag = (*p.list)[static_cast<std::size_t>(entry)];
      auto picture =
          clothing.generateClothingThumbBitmap(tag, workerData->gender, p.centre, p.centre, p.box, p.box, p.colour);
      holder->addChild(picture);
      // Recording the picture is what lets the next fill or cleanupThumbs find and release it.
      p.pictures->push_back(picture);
      // Needed because an earlier, shorter page may have switched this slot off.
      slot->setMouseEnabled(true);
      // Slot frames: 1 is on offer, 3 is worn, and 4, in the branch below, is empty.
      slot->gotoAndStop(tag == p.worn ? 3 : 1);
      if (p.withTheme) {
        auto theme = slot->mc("theme");
        theme->gotoAndStop("g");
        theme->stop();
        theme->setVisible(false);
        auto edge = slot->mc("theme_edge");
        if (theme->currentFrameLabel() == std::optional<std::string>("g")) {
          edge->setVisible(false);
        } else {
          edge->setVisible(true);
          edge->gotoAndStop(tag == p.worn ? 2 : 1);
        }
      }
    } else {
      // Past the end of the list the slot takes no presses, so it cannot choose an entry that does
      // not exist.
      slot->setMouseEnabled(false);
      slot->setMouseChildren(false);
      slot->gotoAndStop(4);
      if (p.withTheme) {
        slot->mc("theme")->gotoAndStop("g");
        slot->mc("theme_edge")->gotoAndStop(1);
        slot->mc("theme_edge")->setVisible(false);
      }
    }
  }
}

// Moves the worn mark after a choice without drawing any picture again. The arguments must
// describe the page fillThumbPanel last drew. Only the upper end of the list is checked, so the
// page must not be negative.
void CharacterEditorScreen::markThumbs(rt::MovieClip& panel, int perPage, double page,
                                       const std::vector<std::string>& list, const std::string& worn,
                                       bool withTheme) {
  for (int i = 0; i < perPage; ++i) {
    const double entry = page * perPage + i;
    auto slot = panel.mc("thumb" + std::to_string(i));
    if (entry >= static_cast<double>(list.size())) {
      slot->gotoAndStop(4);
      continue;
    }
    const bool wearing = list[static_cast<std::size_t>(entry)] == worn;
    slot->gotoAndStop(wearing ? 3 : 1);
    // An edge that fillThumbPanel hid is left alone.
    if (withTheme && slot->child("theme_edge")->visible()) slot->mc("theme_edge")->gotoAndStop(wearing ? 2 : 1);
  }
}

void CharacterEditorScreen::populateHairPanels(bool reset) {
  if (reset) {
    // With reset the page jumps to the one holding the worn hair: position 16 at 7 per page gives
    // page 2. If the hair is not in the list, the page stays as it was.
    const double at = indexIn(available_hair, workerData->hair);
    if (at >= 0) hairPage = std::floor(at / hairPerPage);
  }
  auto panel = customize()->path<rt::MovieClip>("hairpanel.hair_panel");
  showDots(*panel, hairPage, pageCount(available_hair.size(), hairPerPage));
  fillThumbPanel({panel, static_cast<int>(hairPerPage), &available_hair, hairPage, 20, 36, workerData->hairColor,
                  &hairThumbs, "Error removing hair thumb: ", workerData->hair, false});
}

// The "notsupported" clip covers the bangs only for a female worker whose hair lacks the bangs
// option. For a male the same panel shows facial hair, which does not depend on the hairstyle, so
// it is hidden.
void CharacterEditorScreen::showBangsOverlay() {
  const bool female = workerData->gender == WorkerData::GENDER_FEMALE;
  customize()
      ->path("hairpanel.bang_panel.notsupported")
      ->setVisible(female &&
                   !gameObj->clothingData->clothingHasOption(workerData->hair, ClothingItem::OPTIONS_SUPPORTS_BANGS));
}

// One panel serves two types: bangs for a female worker, facial hair otherwise. List, worn tag,
// colour and label all follow that choice and have to change together.
void CharacterEditorScreen::populateBangsPanels(bool reset) {
  const bool female = workerData->gender == WorkerData::GENDER_FEMALE;
  const std::string type = female ? "bangs" : "facialhair";
  const auto& list = availableList(type);
  if (reset) {
    const double at = indexIn(list, wornTag(type));
    if (at >= 0) bangsPage = std::floor(at / hairPerPage);
    // Turning a page does not change the hair, so the overlay is refreshed only on reset.
    showBangsOverlay();
  }
  auto panel = customize()->path<rt::MovieClip>("hairpanel.bang_panel");
  showDots(*panel, bangsPage, pageCount(list.size(), hairPerPage));
  // Facial hair has a colour of its own, separate from the hair's.
  fillThumbPanel({panel, static_cast<int>(hairPerPage), &list, bangsPage, 20, 36,
                  female ? workerData->getHairColor() : workerData->getFacialHairColor(), &bangsThumbs,
                  "Error removing bangs thumb: ", wornTag(type), false});
  customize()->path<rt::TextField>("hairpanel.label_txt")->setText(female ? "BANG STYLE" : "FACIAL HAIR");
}

void CharacterEditorScreen::clickHairPage(rt::Event& e) {
  // With 16 styles at 7 per page there are 3 pages, so "prev" on page 0 leads to page 2.
  hairPage = wrapPage(hairPage + pageStep(e), pageCount(available_hair.size(), hairPerPage));
  // No reset here: it would jump straight back to the page of the worn hair.
  populateHairPanels(false);
}

void CharacterEditorScreen::clickBangsPage(rt::Event& e) {
  const bool female = workerData->gender == WorkerData::GENDER_FEMALE;
  // Must pick the same list as populateBangsPanels, or the page would wrap at the wrong count.
  const auto& list = female ? available_bangs : available_facialhair;
  bangsPage = wrapPage(bangsPage + pageStep(e), pageCount(list.size(), hairPerPage));
  populateBangsPanels(false);
}

namespace {

// The entry at the chosen position, or the empty tag with a trace when there is none.
std::string chosenTag(const std::vector<std::string>& list, double entry, const std::string& type) {
  // Both ends are checked before the position is turned into an unsigned index, where a negative
  // value could not be used.
  if (entry >= 0 && entry < static_cast<double>(list.size())) return list[static_cast<std::size_t>(entry)];
  Tracer::error("Could not get new tag: type = " + type + ", index = " + rt::numberToText(entry) +
                ". Error: index out of range");
  return "";
}

}  // namespace

void CharacterEditorScreen::clickChangeHair(rt::Event& e) {
  // Same sum as in fillThumbPanel, so slot and picture agree: slot 3 on page 2 is 3 + 2 * 7 = 17.
  const double entry = slotNumber(e) + hairPage * hairPerPage;
  which_hair = entry;
  workerData->hair = chosenTag(available_hair, entry, "hair");
  redoBoth("hair");
  didChange = true;
  bothReact("react2");
  playSound("buttonclick.wav");
  // Has to follow the change to the record, since the mark goes to the slot whose tag equals the
  // worn one.
  markThumbs(*customize()->path<rt::MovieClip>("hairpanel.hair_panel"), static_cast<int>(hairPerPage), hairPage,
             available_hair, workerData->hair, false);
  // The new hairstyle may differ from the old one in whether it supports bangs.
  showBangsOverlay();
}

void CharacterEditorScreen::clickChangeBangs(rt::Event& e) {
  const std::string type = workerData->gender == WorkerData::GENDER_MALE ? "facialhair" : "bangs";
  const double entry = slotNumber(e) + bangsPage * hairPerPage;
  whichIndex(type) = entry;
  wornTag(type) = chosenTag(availableList(type), entry, type);
  redoBoth(type);
  didChange = true;
  playSound("buttonclick.wav");
  markThumbs(*customize()->path<rt::MovieClip>("hairpanel.bang_panel"), static_cast<int>(hairPerPage), bangsPage,
             availableList(type), wornTag(type), false);
}

// Releases the pictures of all three pages and leaves the lists empty, so a repeated call finds
// nothing to do.
void CharacterEditorScreen::cleanupThumbs() {
  for (auto* list : {&clothingThumbs, &hairThumbs, &bangsThumbs}) {
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
      rt::Ref<rt::Bitmap>& picture = *it;
      if (!picture) continue;
      rt::detach(picture);
      if (picture->bitmapData()) picture->bitmapData()->dispose();
      picture->setBitmapData(nullptr);
      // picture refers to the list's own element, so this drops the list's hold on the bitmap.
      picture = nullptr;
    }
    // Cleared only after the walk, as clearing inside it would invalidate the iterators.
    list->clear();
  }
}

// --- clothes ---

void CharacterEditorScreen::setupClothingMenu(bool setup) {
  // Closing the section only drops its listeners; the pictures stay until they are replaced or
  // cleanupThumbs runs.
  if (!setup) {
    clothingScope_.clear();
    return;
  }
  auto clothes = menu()->mc("clothes");
  for (const auto& type : clothingSectionTypes) {
    // The panel needs a clip named after each type plus "_tab"; clickClothingTab cuts the type
    // back out of that name.
    auto tab = clothes->mc(type + "_tab");
    tab->buttonMode = true;
    tab->useHandCursor = true;
    // Keeps the star and theme clips inside the tab from becoming mouse targets themselves.
    tab->setMouseChildren(false);
    clothingScope_.listen(*tab, rt::MouseEvent::MOUSE_DOWN, [this](rt::Event& e) { clickClothingTab(e); });
    tab->mc("theme")->stop();
    tab->mc("theme")->setVisible(false);
    auto star = tab->mc("newstar");
    const bool isNew = gameObj->userData->hasNewClothingFlag(type);
    star->setVisible(isNew);
    if (isNew)
      star->play();
    else
      star->stop();
    tab->gotoAndStop(type == clothingMode ? 3 : 1);
  }
  for (const char* b : {"prev_btn", "next_btn"})
    clothingScope_.listen(*clothes->child(b), rt::MouseEvent::MOUSE_DOWN,
                          [this](rt::Event& e) { clickClothingPage(e); });
  // Slots are wired once and keep their listeners across pages; clickChangeClothes works out the
  // entry from the current page at the time of the press.
  for (int i = 0; i < static_cast<int>(clothingPerPage); ++i) {
    auto slot = clothes->mc("thumb" + std::to_string(i));
    slot->buttonMode = true;
    slot->useHandCursor = true;
    slot->setMouseChildren(false);
    clothingScope_.listen(*slot, rt::MouseEvent::MOUSE_DOWN, [this](rt::Event& e) { clickChangeClothes(e); });
  }
  // Opens on the page that holds the worn item of the current tab.
  populateClothingPanels(true);
}

void CharacterEditorScreen::populateClothingPanels(bool reset) {
  const auto& list = availableList(clothingMode);
  if (reset) {
    const double at = indexIn(list, wornTag(clothingMode));
    if (at >= 0) clothingPage = std::floor(at / clothingPerPage);
  }
  auto clothes = menu()->mc("clothes");
  fillThumbPanel({clothes, static_cast<int>(clothingPerPage), &list, clothingPage, 28, 52, workerData->hairColor,
                  &clothingThumbs, "Error removing clothing thumb: ", wornTag(clothingMode), true});
  // The types and their headings are parallel lists and must keep the same order: "hat" is at 3 in
  // one, "HATS" at 3 in the other.
  const double at = indexIn(clothingSectionTypes, clothingMode);
  clothes->tf("label_txt")->setText(at >= 0 ? clothingSectionNames[static_cast<std::size_t>(at)] : "");
  // Pages count from 0 inside and from 1 on screen: page 0 of 31 items at 15 per page reads "1/3".
  clothes->tf("amount_txt")
      ->setText(rt::numberToText(clothingPage + 1) + "/" +
                rt::numberToText(pageCount(list.size(), clothingPerPage)));
}

void CharacterEditorScreen::clickClothingTab(rt::Event& e) {
  playSound("buttonclick.wav");
  auto* target = e.currentTargetAs<rt::DisplayObject>();
  if (!target) return;
  // "shirt_tab" gives "shirt", which must be one of the known types, as it is used for the lookups
  // below.
  const std::string type = target->name().substr(0, target->name().find("_tab"));
  auto clothes = menu()->mc("clothes");
  auto star = clothes->mc(type + "_tab")->mc("newstar");
  star->setVisible(false);
  star->stop();
  // Opening a tab counts as having seen its new items. Clearing the flag as well as the star keeps
  // setupClothingMenu from showing the star again.
  gameObj->userData->removeNewClothingFlag(type);
  // Set before the page is filled, because populateClothingPanels reads the list, worn tag and
  // heading by clothingMode.
  clothingMode = type;
  populateClothingPanels(true);
  for (const auto& t : clothingSectionTypes) clothes->mc(t + "_tab")->gotoAndStop(t == type ? 3 : 1);
}

void CharacterEditorScreen::clickClothingPage(rt::Event& e) {
  playSound("buttonclick.wav");
  clothingPage = wrapPage(clothingPage + pageStep(e), pageCount(availableList(clothingMode).size(), clothingPerPage));
  populateClothingPanels(false);
}

void CharacterEditorScreen::clickChangeClothes(rt::Event& e) {
  const std::string type = clothingMode;
  // Slot 4 on page 1 is entry 4 + 15 = 19. The position counts the empty tag at the head of those
  // lists that have one.
  const double entry = slotNumber(e) + clothingPage * clothingPerPage;
  whichIndex(type) = entry;
  wornTag(type) = chosenTag(availableList(type), entry, type);
  redoBoth(type);
  auto clothes = menu()->mc("clothes");
  auto theme = clothes->mc(type + "_tab")->mc("theme");
  theme->stop();
  theme->setVisible(false);
  didChange = true;
  // No reaction is started while a figure is running. Glasses, extras and hats get "react2", as a
  // change of hair does; the remaining types get "react1".
  if (!isRunning) bothReact(type == "accd" || type == "acca" || type == "hat" ? "react2" : "react1");
  const auto& w = *workerData;
  // Looks at the whole outfit after the change, not just the piece chosen: shirt, pants, hat and
  // shoes must all differ from the tags named here. Once they do, each further change is recorded
  // too.
  if (w.shirt != "shirt_00" && w.pants != "pants_01" && w.hat != "" && w.hat != "hat01" && w.shoes != "shoes1")
    gameObj->challengeManager->recordTagged("changeclothes", 1);
  playSound("buttonclick.wav");
  markThumbs(*clothes, static_cast<int>(clothingPerPage), clothingPage, availableList(type), wornTag(type), true);
}

// Makes a single larger picture outside the pages. It is not entered in any of the thumb lists, so
// cleanupThumbs does not release it and the caller has to keep and drop it.
rt::Ref<rt::Bitmap> CharacterEditorScreen::generateClothingThumb(const std::string& tag) {
  return gameObj->clothingData->generateClothingThumbBitmap(tag, workerData->gender, 39, 56, 64, 64,
                                                            workerData->hairColor);
}

}  // namespace dinerGame::screens

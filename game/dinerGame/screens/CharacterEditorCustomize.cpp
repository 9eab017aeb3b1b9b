// The editor's customise section (face sliders, steppers, colour palettes,
// random hair) and naming.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <span>
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/ClothingItem.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/CharacterEditorScreen.hpp"
#include "dinerGame/screens/KeyboardScreen.hpp"
#include "dinerGame/utils/PointerRelease.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/core/Context.hpp"
#include "rt/display/Graphics.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using data::WorkerData;
using marrowby::api::utils::Tracer;

namespace {

// Ties one slider's clip to the field it edits. Setup, filling the panels, pressing and dragging
// all walk the same table.
struct Slider {
  const char* panel;
  // Held in draggingWhichSlider while the knob is down. It must not be empty, since an empty name
  // means that nothing is being dragged.
  const char* drag;
  const char* value;  // the name adjustValue knows
  // Used for reading only; changes go through adjustValue under the name in `value`, so the two
  // must stand for the same field.
  double WorkerData::*field;
  // The two must differ, because placing the knob divides by max - min.
  double min, max;
  // Whether dragging moves in whole steps from min. The two scale sliders are continuous.
  bool whole;
};
// A new row needs the array size raised and a panel of that name holding a "slider" child.
const std::array<Slider, 7> kSliders = {{
    {"eyeheight_panel", "eyeheight", "eyeHeight", &WorkerData::eyeHeight, WorkerData::EYE_HEIGHT_MIN,
     WorkerData::EYE_HEIGHT_MAX, true},
    {"eyespacing_panel", "eyespacing", "eyeSpacing", &WorkerData::eyeSpacing, WorkerData::EYE_SPACING_MIN,
     WorkerData::EYE_SPACING_MAX, true},
    {"mouthheight_panel", "mouthheight", "mouthHeight", &WorkerData::mouthHeight, WorkerData::MOUTH_HEIGHT_MIN,
     WorkerData::MOUTH_HEIGHT_MAX, true},
    {"headforward_panel", "headforward", "headForward", &WorkerData::headForward, WorkerData::HEAD_FORWARD_MIN,
     WorkerData::HEAD_FORWARD_MAX, true},
    {"headscale_panel", "headscale", "headScale", &WorkerData::headScale, WorkerData::HEAD_SCALE_MIN,
     WorkerData::HEAD_SCALE_MAX, false},
    {"headheight_panel", "headheight", "headHeight", &WorkerData::headHeight, WorkerData::HEAD_HEIGHT_MIN,
     WorkerData::HEAD_HEIGHT_MAX, true},
    {"weight_panel", "weight", "weightScale", &WorkerData::weightScale, WorkerData::WEIGHT_SCALE_MIN,
     WorkerData::WEIGHT_SCALE_MAX, false},
}};

// One number counts both eye shape and eye colour: ten shapes in four colours, for instance, would
// run from 1 to 40. The colour count is taken from the dark palette.
constexpr double kEyeTypes = WorkerData::EYE_STYLE_MAX * static_cast<double>(WorkerData::eyeColorOptionsDark.size());
constexpr double kEyeDefaults = static_cast<double>(WorkerData::eyeDefaultOptions.size());

std::string countText(double n, double of) { return rt::numberToText(n) + "/" + rt::numberToText(of); }

// "prev_btn" steps back; any other name steps on.
double stepOf(const rt::Event& e) {
  auto* target = e.currentTargetAs<rt::DisplayObject>();
  const std::string name = target ? target->name() : "";
  // The name is cut at its first underscore before comparing. An event without a target has an
  // empty name and so steps on.
  return name.substr(0, name.find('_')) == "prev" ? -1 : 1;
}

// The number after the swatch family's name ("haircolor12" -> 12), -1 when none.
int swatchIndex(const rt::Event& e, const std::string& family) {
  auto* target = e.currentTargetAs<rt::DisplayObject>();
  // Searching backwards from position 0 can match only at the start, so this asks whether the name
  // begins with the family.
  if (!target || target->name().rfind(family, 0) != 0) return -1;
  try {
    // Throws when nothing numeric follows the family name or the number is too large; both end as
    // -1.
    return std::stoi(target->name().substr(family.size()));
  } catch (const std::exception&) {
    return -1;
  }
}

// A palette colour, or the dark filler of a swatch past the list.
uint32_t swatchColour(std::span<const uint32_t> options, int i) {
  // The index must be 0 or more: a negative one would pass this test and turn into a huge
  // position. The loops that call this count up from 0.
  return i < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(i)] : 0x111111;
}

// The list must not be empty, so callers check that first. A draw of 0.7 from five entries gives
// floor(3.5), the entry at index 3.
template <class List>
auto randomOf(const List& list) {
  return list[static_cast<std::size_t>(std::floor(rt::mathRandom() * static_cast<double>(list.size())))];
}

}  // namespace

// Turns a colour into pure multipliers: 0xFF8000 gives red 1, green 128 / 255 or about 0.5, and
// blue 0. White art therefore takes on the colour itself and darker art a darker shade of it.
rt::ColorTransform CharacterEditorScreen::createColorTransform(double color) {
  const auto c = static_cast<uint32_t>(rt::num::toInt32(color));
  return rt::ColorTransform(((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, 1);
}

// Passing true wires the controls and fills them from the record, and false undoes the wiring.
// Palette listeners live in a scope of their own, so both directions also go through
// setupPalettes.
void CharacterEditorScreen::setupCustomizeMenu(bool setup) {
  auto custom = customize();
  if (!setup) {
    customizeScope_.clear();
    setupPalettes(false);
    return;
  }
  for (const Slider& s : kSliders)
    customizeScope_.listen(*custom->path(std::string(s.panel) + ".slider"), rt::MouseEvent::MOUSE_DOWN,
                           [this](rt::Event& e) { clickSlider(e); });
  struct Stepper {
    const char* panel;
    void (CharacterEditorScreen::*handler)(rt::Event&);
  };
  // The handler is copied into the listener, because these rows are temporaries that are gone when
  // the loop ends.
  for (const Stepper& st : {Stepper{"eyetype_panel", &CharacterEditorScreen::clickChangeEyeType},
                            Stepper{"eyedefault_panel", &CharacterEditorScreen::clickChangeEyeDefault},
                            Stepper{"mouthdefault_panel", &CharacterEditorScreen::clickChangeMouthDefault},
                            Stepper{"accd_panel", &CharacterEditorScreen::clickChangeAccessory}})
    for (const char* b : {"prev_btn", "next_btn"})
      customizeScope_.listen(*custom->path(std::string(st.panel) + "." + b), rt::MouseEvent::MOUSE_DOWN,
                             [this, h = st.handler](rt::Event& e) { (this->*h)(e); });
  customizeScope_.listen(*custom->child("haircolor_btn"), rt::MouseEvent::MOUSE_DOWN,
                         [this](rt::Event&) { showHairColorPanel(); });
  customizeScope_.listen(*custom->child("skincolor_btn"), rt::MouseEvent::MOUSE_DOWN,
                         [this](rt::Event&) { showSkinColorPanel(); });
  setupPalettes(true);

  auto hairArea = custom->mc("hairpanel");
  for (const char* b : {"prev_btn", "next_btn"}) {
    customizeScope_.listen(*hairArea->path(std::string("hair_panel.") + b), rt::MouseEvent::MOUSE_DOWN,
                           [this](rt::Event& e) { clickHairPage(e); });
    customizeScope_.listen(*hairArea->path(std::string("bang_panel.") + b), rt::MouseEvent::MOUSE_DOWN,
                           [this](rt::Event& e) { clickBangsPage(e); });
  }
  hairArea->path("hair_panel.notsupported")->setVisible(false);
  hairArea->path("bang_panel.notsupported")->setVisible(false);
  // Hair and bangs thumbnails are paired by number, so one loop wires both panels. With their
  // children deaf to the mouse, a press lands on the thumbnail as a whole.
  for (int i = 0; i < static_cast<int>(hairPerPage); ++i) {
    for (const char* panel : {"hair_panel", "bang_panel"}) {
      auto slot = hairArea->mc(panel)->mc("thumb" + std::to_string(i));
      slot->buttonMode = true;
      slot->useHandCursor = true;
      slot->setMouseChildren(false);
      const bool hair = std::string(panel) == "hair_panel";
      customizeScope_.listen(*slot, rt::MouseEvent::MOUSE_DOWN, [this, hair](rt::Event& e) {
        if (hair)
          clickChangeHair(e);
        else
          clickChangeBangs(e);
      });
    }
  }

  auto panel = genderPanel();
  const bool male = workerData->gender == WorkerData::GENDER_MALE;
  // The button of the record's gender stands on frame 1 and the other on frame 2.
  panel->mc("male_btn")->gotoAndStop(male ? 1 : 2);
  panel->mc("female_btn")->gotoAndStop(male ? 2 : 1);
  for (const char* b : {"male_btn", "female_btn"}) {
    auto button = panel->mc(b);
    button->buttonMode = true;
    button->useHandCursor = true;
    customizeScope_.listen(*button, rt::MouseEvent::MOUSE_DOWN, [this](rt::Event& e) { clickGender(e); });
  }
  panel->tf("name_label")->setText(firstwaiter ? "SERVER'S NAME:" : "CHEF'S NAME:");
  auto field = panel->tf("input_txt");
  setupNameField(*field, 24);
  customizeScope_.listen(*panel->child("changename_btn"), rt::MouseEvent::MOUSE_DOWN,
                         [this](rt::Event&) { clickChangeStarterName(); });
  // Replaces whatever the field held, so a typed name does not survive another setup.
  field->setText(whichMode == "waiter" ? "Server" : "You");
  panel->mc("noname")->gotoAndStop(1);

  populateCustomizePanels();
}

// Shows the record in the controls without changing it, so it can be called again whenever the
// record has changed by another route.
void CharacterEditorScreen::populateCustomizePanels() {
  auto custom = customize();
  // A saved value outside its range keeps the knob at the track's end; the value itself is left alone.
  for (const Slider& s : kSliders) {
    // The reverse of the sum in updateSlider: a value at min puts the knob at sliderStartX, and
    // one halfway to max puts it half of sliderRange further on.
    const double x = sliderStartX + ((*workerData).*s.field - s.min) / (s.max - s.min) * sliderRange;
    custom->path(std::string(s.panel) + ".slider")->setX(std::min(std::max(x, sliderStartX), sliderStartX + sliderRange));
  }
  // The eye style is already counted from 1 and is shown as stored. The eye expression and the
  // accessory are looked up as list positions from 0, hence the + 1 on those: position 2 reads as
  // 3.
  custom->path<rt::TextField>("eyetype_panel.amount_txt")->setText(countText(workerData->eyeStyle, kEyeTypes));
  custom->path<rt::TextField>("eyedefault_panel.amount_txt")
      ->setText(countText(indexOf(WorkerData::eyeDefaultOptions, workerData->eyeDefaultExpression) + 1, kEyeDefaults));
  custom->path<rt::TextField>("mouthdefault_panel.amount_txt")
      ->setText(countText(workerData->mouthDefaultExpression, WorkerData::MOUTH_DEFAULT_MAX));
  custom->path<rt::TextField>("accd_panel.amount_txt")
      ->setText(countText(indexIn(available_accd, workerData->accd) + 1, static_cast<double>(available_accd.size())));
  custom->child("haircolor_swatch")->setColorTransform(createColorTransform(workerData->hairColor));
  custom->child("skincolor_swatch")->setColorTransform(createColorTransform(workerData->skinTone));
  populateHairPanels(true);
  populateBangsPanels(true);
}

// The sliders share this handler, so the pressed clip is compared with the clip of each row to
// find its name. From then on updateSlider moves the knob until the release.
void CharacterEditorScreen::clickSlider(rt::Event& e) {
  auto* pressed = e.currentTargetAs<rt::DisplayObject>();
  auto custom = customize();
  for (const Slider& s : kSliders)
    if (custom->path(std::string(s.panel) + ".slider").get() == pressed) {
      draggingWhichSlider = s.drag;
      break;
    }
  // Drops listeners left from an earlier drag whose release never came, so one release is not
  // handled through two sets.
  sliderScope_.clear();
  utils::listenForRelease(sliderScope_, *gameObj->clip, gameObj->appStage(),
                          [this](rt::MouseEvent&) { releaseSlider(); });
  didChange = true;
  playSound("buttonclick.wav");
}

void CharacterEditorScreen::releaseSlider() {
  // The game's clip and the stage both hear one release: the drag ends once.
  if (draggingWhichSlider.empty()) return;
  sliderScope_.clear();
  // The empty name is what stops updateSlider from following the pointer.
  draggingWhichSlider.clear();
  playSound("buttonclick.wav");
}

// Follows the pointer while a knob is held. With no drag under way no row matches, and the call
// does nothing.
void CharacterEditorScreen::updateSlider() {
  for (const Slider& s : kSliders) {
    if (draggingWhichSlider != s.drag) continue;
    auto panel = customize()->mc(s.panel);
    // The pointer is read in the panel's own coordinates and held to the track, so dragging past
    // an end gives exactly min or max.
    const double knobX = std::min(std::max(panel->mouseX(), sliderStartX), sliderStartX + sliderRange);
    panel->child("slider")->setX(knobX);
    const double t = (knobX - sliderStartX) / sliderRange;
    // With a range from -10 to 10 and the knob 30% along, t is 0.3 and the step 6, giving a value
    // of -4.
    double step = t * (s.max - s.min);
    // Rounds the distance from min, not the knob: the knob glides smoothly while the value moves
    // in whole steps.
    if (s.whole) step = rt::num::round(step);
    const double value = s.min + step;
    // The pointer may rest or move less than one step, and then the figures need no new layout.
    if (value == (*workerData).*s.field) return;
    workerData->adjustValue(s.value, value);
    // Weight changes the body, while the other six sliders only move the parts of the head.
    bothFigures(std::string(s.drag) == "weight" ? &models::Worker::updateWeight
                                                : &models::Worker::updateFacialLayout);
    return;
  }
}

void CharacterEditorScreen::clickChangeEyeType(rt::Event& e) {
  if (isRunning) return;
  double next = workerData->eyeStyle + stepOf(e);
  // Wraps at both ends: with 40 types, stepping on from 40 gives 41 and so 1, and stepping back
  // from 1 gives 0 and so 40.
  if (next > kEyeTypes) next = 1;
  if (next < 1) next = kEyeTypes;
  if (next != workerData->eyeStyle) {
    workerData->adjustValue("eyeStyle", next);
    // A new eye type goes through a redo of the hair group, where the expression steppers below
    // only need a new facial layout.
    redoBoth(data::ClothingItem::TYPE_HAIR);
    didChange = true;
  }
  customize()->path<rt::TextField>("eyetype_panel.amount_txt")->setText(countText(next, kEyeTypes));
  playSound("buttonclick.wav");
}

void CharacterEditorScreen::clickChangeEyeDefault(rt::Event& e) {
  if (isRunning) return;
  // Works with positions from 0, unlike the eye type and mouth steppers, which count from 1. With
  // five options, stepping on from position 4 gives 5 and wraps to 0.
  double index = indexOf(WorkerData::eyeDefaultOptions, workerData->eyeDefaultExpression) + stepOf(e);
  if (index >= kEyeDefaults) index = 0;
  if (index < 0) index = kEyeDefaults - 1;
  if (WorkerData::eyeDefaultOptions[static_cast<std::size_t>(index)] != workerData->eyeDefaultExpression) {
    // Passes the position, although the record is compared by the option found there.
    workerData->adjustValue("eyeDefault", index);
    bothFigures(&models::Worker::updateFacialLayout);
    didChange = true;
  }
  customize()->path<rt::TextField>("eyedefault_panel.amount_txt")->setText(countText(index + 1, kEyeDefaults));
  playSound("buttonclick.wav");
}

void CharacterEditorScreen::clickChangeMouthDefault(rt::Event& e) {
  if (isRunning) return;
  double next = workerData->mouthDefaultExpression + stepOf(e);
  // The stored number itself runs from 1 to MOUTH_DEFAULT_MAX, so it wraps without any table
  // lookup.
  if (next > WorkerData::MOUTH_DEFAULT_MAX) next = 1;
  if (next < 1) next = WorkerData::MOUTH_DEFAULT_MAX;
  if (next != workerData->mouthDefaultExpression) {
    workerData->adjustValue("mouthDefault", next);
    bothFigures(&models::Worker::updateFacialLayout);
    didChange = true;
  }
  customize()->path<rt::TextField>("mouthdefault_panel.amount_txt")
      ->setText(countText(next, WorkerData::MOUTH_DEFAULT_MAX));
  playSound("buttonclick.wav");
}

void CharacterEditorScreen::clickChangeAccessory(rt::Event& e) {
  if (isRunning) return;
  const double count = static_cast<double>(available_accd.size());
  // Steps from the remembered position, not from the tag in the record, so which_accd has to be
  // kept in line with the record wherever the accessory is set.
  double index = which_accd + stepOf(e);
  if (count > 0) {
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
  } else {
    // Nothing offered: the stepper stays on "no accessory" rather than a position before the list.
    index = 0;
  }
  which_accd = index;
  std::string tag;
  if (index >= 0 && index < count) {
    tag = available_accd[static_cast<std::size_t>(index)];
  } else if (count > 0) {
    Tracer::error("Could not get new tag: type = accd, index = " + rt::numberToText(index) +
                  ". Error: index out of range");
  }
  // An empty list leaves the tag empty, which takes the accessory off. The record must be written
  // before the redo, so that both figures are dressed from the new tag.
  workerData->accd = tag;
  redoBoth("accd");
  customize()->path<rt::TextField>("accd_panel.amount_txt")->setText(countText(index + 1, count));
  didChange = true;
  bothReact("react2");
  playSound("buttonclick.wav");
}

// Draws, wires and marks both palettes, then hides them until their buttons are pressed. With
// false it wipes the drawings and drops the listeners.
void CharacterEditorScreen::setupPalettes(bool setup) {
  auto custom = customize();
  // Skin: one row of 44 x 110; hair: 8 columns of 49 x 26 with a 3-pixel gap between rows.
  struct Palette {
    const char* clip;
    const char* family;
    // How many swatch clips the palette has. It may exceed the number of colours, and the surplus
    // swatches are drawn in the dark filler.
    double count;
    std::span<const uint32_t> options;
    int columns;
    double w, h, rowStep;
    uint32_t current;
    void (CharacterEditorScreen::*choose)(rt::Event&);
  };
  // The rows are built on each call, so the marks follow the record's colours at that moment.
  for (const Palette& p :
       {Palette{"skincolor_palette", "skincolor", numSkinSwatches, WorkerData::skinToneOptions, 9, 44, 110, 110,
                workerData->skinTone, &CharacterEditorScreen::clickSkinColor},
        Palette{"haircolor_palette", "haircolor", numHairSwatches, WorkerData::hairColorOptions, 8, 49, 26, 29,
                workerData->hairColor, &CharacterEditorScreen::clickHairColor}}) {
    auto palette = custom->mc(p.clip);
    auto& drawing = palette->mc("swatchholder")->graphics();
    if (!setup) {
      drawing.clear();
      continue;
    }
    for (int i = 0; i < static_cast<int>(p.count); ++i) {
      drawing.beginFill(swatchColour(p.options, i));
      // Swatches run left to right and then down: hair swatch 10 is in column 2 of row 1, at x 98
      // and y 29.
      drawing.drawRect((i % p.columns) * p.w, (i / p.columns) * p.rowStep, p.w, p.h);
      drawing.endFill();
      // The colours are one shared drawing, while these separate clips take the presses and show
      // the selection mark.
      auto swatch = palette->mc(p.family + std::to_string(i));
      swatch->setMouseChildren(false);
      swatch->buttonMode = true;
      swatch->useHandCursor = true;
      paletteScope_.listen(*swatch, rt::MouseEvent::MOUSE_DOWN, [this, h = p.choose](rt::Event& e) { (this->*h)(e); });
    }
    markSwatches(*palette, p.family, p.count, p.current);
    palette->setVisible(false);
  }
  // One scope serves both palettes, so it is cleared after the loop.
  if (!setup) paletteScope_.clear();
}

// Brings the marks back in line with the record and closes the skin palette. The figures are not
// touched.
void CharacterEditorScreen::updatePaletteSelection() {
  auto custom = customize();
  markSwatches(*custom->mc("skincolor_palette"), "skincolor", numSkinSwatches, workerData->skinTone);
  markSwatches(*custom->mc("haircolor_palette"), "haircolor", numHairSwatches, workerData->hairColor);
  custom->child("skincolor_palette")->setVisible(false);
}

void CharacterEditorScreen::markSwatches(rt::MovieClip& palette, const std::string& family, double count,
                                         uint32_t current) {
  const std::span<const uint32_t> options =
      family == "skincolor" ? std::span<const uint32_t>(WorkerData::skinToneOptions) : WorkerData::hairColorOptions;
  // The selection is found by colour, not by position: frame 3 marks a match and frame 1 the rest.
  // Two equal colours in a list would both be marked.
  for (int i = 0; i < static_cast<int>(count); ++i)
    palette.mc(family + std::to_string(i))->gotoAndStop(swatchColour(options, i) == current ? 3 : 1);
}

// Hides the other palette first, so the two are not open together.
void CharacterEditorScreen::showSkinColorPanel() {
  customize()->child("haircolor_palette")->setVisible(false);
  customize()->child("skincolor_palette")->setVisible(true);
}

void CharacterEditorScreen::showHairColorPanel() {
  customize()->child("haircolor_palette")->setVisible(true);
  customize()->child("skincolor_palette")->setVisible(false);
  didOpenHairColor = true;
}

void CharacterEditorScreen::clickSkinColor(rt::Event& e) { chooseColour(e, false); }

void CharacterEditorScreen::clickHairColor(rt::Event& e) { chooseColour(e, true); }

void CharacterEditorScreen::chooseColour(rt::Event& e, bool hair) {
  const std::string family = hair ? "haircolor" : "skincolor";
  const std::span<const uint32_t> options =
      hair ? std::span<const uint32_t>(WorkerData::hairColorOptions) : WorkerData::skinToneOptions;
  // A reference into the record, so the assignment below changes the worker's look directly.
  uint32_t& colour = hair ? workerData->hairColor : workerData->skinTone;
  const int i = swatchIndex(e, family);
  auto custom = customize();
  // A swatch past the palette's list, or the current colour, only closes the palette.
  if (i >= 0 && i < static_cast<int>(options.size()) && options[static_cast<std::size_t>(i)] != colour) {
    colour = options[static_cast<std::size_t>(i)];
    // Comes after the record is written, since both figures take the colour from there.
    bothFigures(hair ? &models::Worker::updateHairColor : &models::Worker::updateSkinTone);
    didChange = true;
    markSwatches(*custom->mc(family + "_palette"), family, hair ? numHairSwatches : numSkinSwatches, colour);
    // The hair and bangs pages are filled again only for a hair colour; a skin tone leaves them as
    // they are.
    if (hair) {
      populateHairPanels(false);
      populateBangsPanels(false);
    }
    custom->child(family + "_swatch")->setColorTransform(createColorTransform(colour));
  }
  custom->child(family + "_palette")->setVisible(false);
  playSound("buttonclick.wav");
}

// Changes only the record. Redrawing the figures and noting the change are left to the caller.
void CharacterEditorScreen::randomizeHair(bool withColour) {
  // Only styles the catalogue has are drawn: a table entry without an item (checkRandomItems
  // reports it) would leave the figure with nothing on.
  const auto& clothing = *gameObj->clothingData;
  const auto drawable = [&](const std::vector<std::string>& table, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& entry : table)
      if (clothing.clothingExists(prefix + entry, false)) out.push_back(entry);
    // Falls back to the whole table when the catalogue has none of its styles, because randomOf
    // must not be given an empty list.
    return out.empty() ? table : out;
  };
  const auto pickColour = [&] {
    if (!withColour || randomHairColors.empty()) return;
    const int index = randomOf(randomHairColors);
    // An index outside the palette keeps the colour the worker already has.
    if (index >= 0 && index < static_cast<int>(WorkerData::hairColorOptions.size()))
      workerData->hairColor = WorkerData::hairColorOptions[static_cast<std::size_t>(index)];
  };
  // A female record gets hair and bangs and loses facial hair. The other branch clears the bangs
  // and leaves facial hair alone. A style table that is empty leaves its own field unchanged.
  if (workerData->gender == WorkerData::GENDER_FEMALE) {
    if (!randomGirlHair.empty()) workerData->hair = "hair_" + randomOf(drawable(randomGirlHair, "hair_"));
    if (!randomGirlBangs.empty())
      workerData->bangs = "hairparts_b_" + randomOf(drawable(randomGirlBangs, "hairparts_b_"));
    pickColour();
    workerData->facialhair = "";
  } else {
    if (!randomGuyHair.empty()) workerData->hair = "hair_" + randomOf(drawable(randomGuyHair, "hair_"));
    workerData->bangs = "";
    pickColour();
  }
}

// Checks the random tables against the catalogue and the hair palette, and only logs what is
// missing. Nothing is removed, so randomizeHair still filters for itself.
void CharacterEditorScreen::checkRandomItems() {
  const auto& clothing = *gameObj->clothingData;
  for (const auto* list : {&randomGuyHair, &randomGirlHair})
    for (const auto& entry : *list)
      if (!clothing.clothingExists("hair_" + entry, false))
        Tracer::error("ERROR - Could not find hair_" + entry + " for randomizer");
  for (const auto& entry : randomGirlBangs)
    if (!clothing.clothingExists("hairparts_b_" + entry, false))
      Tracer::error("ERROR - Could not find hairparts_b_" + entry + " for randomizer");
  for (int entry : randomHairColors)
    if (entry < 0 || entry >= static_cast<int>(WorkerData::hairColorOptions.size()))
      Tracer::error("ERROR - There is no Hair Color at Index " + std::to_string(entry));
}

// --- naming ---

void CharacterEditorScreen::clickChangeName(rt::Event& e) {
  didClickChangeName = true;
  // Keeps the same press from reaching listeners further along, which could otherwise act on it
  // while the name is being changed.
  e.stopImmediatePropagation();
  playSound("buttonclick.wav");
  // The keyboard starts from the name on show and hands the result to the callback, which uses
  // this screen; the screen must therefore still exist when typing ends. Without a keyboard screen
  // nothing opens.
  if (keyboardScreen)
    keyboardScreen->showKeyboard(clip->tf("name_txt")->text(),
                                 [this](const std::string& name) { finishChangeCurrentName(name); });
}

// Both places are written because clickScreenChangingName copies the field over the label: a name
// set only on the label would be lost there.
void CharacterEditorScreen::finishChangeCurrentName(const std::string& name) {
  clip->path<rt::TextField>("changeNameMC.input_txt")->setText(name);
  clip->tf("name_txt")->setText(name);
}

void CharacterEditorScreen::clickChangeStarterName() {
  if (isRunning) return;
  playSound("buttonclick.wav");
  if (keyboardScreen)
    keyboardScreen->showKeyboard(genderPanel()->tf("input_txt")->text(),
                                 [this](const std::string& name) { finishChangeStarterName(name); });
}

// The new name goes only into the text field here; the worker's record is not written.
void CharacterEditorScreen::finishChangeStarterName(const std::string& name) {
  genderPanel()->tf("input_txt")->setText(name);
}

void CharacterEditorScreen::keyListener(int keyCode) {
  constexpr int kEnter = 13;
  // Enter confirms like a press outside the field. There is no event to look at, so the call is
  // forced.
  if (keyCode == kEnter) clickScreenChangingName(nullptr, true);
}

void CharacterEditorScreen::clickScreenChangingName(rt::Event* e, bool force) {
  auto field = clip->path<rt::TextField>("changeNameMC.input_txt");
  if (!force && e) {
    auto* target = e->targetAs<rt::DisplayObject>();
    // A press inside the field itself goes on typing.
    if (target == static_cast<rt::DisplayObject*>(field.get())) return;
  }
  // Moving the focus to the stage takes it away from the field, so later keys are no longer typed
  // into it once it is hidden.
  gameObj->appStage().setFocus(static_cast<rt::InteractiveObject*>(&gameObj->appStage()));
  clip->child("changeNameMC")->setVisible(false);
  // The label takes the text as it stands, even an empty one.
  clip->tf("name_txt")->setText(field->text());
}

}  // namespace dinerGame::screens

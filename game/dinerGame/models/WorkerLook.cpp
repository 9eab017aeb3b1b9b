/*
 * Turns an appearance record into drawing decisions without touching a clip: which eye and mouth
 * art to use, how a hat changes the hair, and which body pieces go where. The functions do not
 * call one another; the figure asks for each one while it rebuilds the matching parts. In the body
 * plan, list order is stacking order within a holder. The record is only read, except that
 * planning replaces unknown pants or an unknown shirt with a default.
 */
#include "dinerGame/models/WorkerLook.hpp"

#include <algorithm>
#include <cmath>

#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/ClothingItem.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"

namespace dinerGame::models {

using data::ClothingData;
using data::ClothingItem;
using data::WorkerData;
using marrowby::api::utils::Tracer;

FaceSet faceSetFor(const WorkerData& d) {
  constexpr double kStyles = WorkerData::EYE_STYLE_MAX * static_cast<double>(WorkerData::eyeColorOptionsDark.size());
  double style = d.eyeStyle;
  // The range test is negated so that NaN fails it too, and the floor test refuses fractions. A
  // bad style becomes 1, which keeps the indexes below in range.
  if (!(style >= 1 && style <= kStyles) || std::floor(style) != style) {
    Tracer::error("Eye style " + rt::numberToText(style) + " is out of range; drawing eye style 1");
    style = 1;
  }
  const auto s = static_cast<int>(style);
  // One style number holds both colour and shape, counted from 1. If EYE_STYLE_MAX were 6, style 8
  // would give column 1 and shape 2. The column indexes the medium and light colour lists too, so
  // they need at least the length of the dark one that sets kStyles.
  const int column = (s - 1) / static_cast<int>(WorkerData::EYE_STYLE_MAX);

  const auto& tones = WorkerData::skinToneOptions;
  const auto at = std::find(tones.begin(), tones.end(), d.skinTone);
  // A tone that is not in the list gives -1 and ends in the light set below.
  const long skin = at == tones.end() ? -1 : at - tones.begin();

  FaceSet f;
  f.eyeShape = (s - 1) % static_cast<int>(WorkerData::EYE_STYLE_MAX) + 1;
  if (skin == 3 || skin == 5 || skin == 6) {
    f.eyeWord = "med";
    f.mouthWord = "light";
    f.eyeColor = WorkerData::eyeColorOptionsMedium[static_cast<std::size_t>(column)];
  } else if (skin == 4) {
    f.eyeWord = "dark";
    f.mouthWord = "dark";
    f.eyeColor = WorkerData::eyeColorOptionsDark[static_cast<std::size_t>(column)];
  } else {
    f.eyeWord = "light";
    f.mouthWord = "light";
    f.eyeColor = WorkerData::eyeColorOptionsLight[static_cast<std::size_t>(column)];
  }
  // Comes after the tone branches because it overrides the mouth they chose; the eyes keep theirs.
  if (d.gender == WorkerData::GENDER_FEMALE) f.mouthWord = "female";
  double mouthStyle = d.mouthStyle;
  if (!(mouthStyle >= 1 && mouthStyle <= WorkerData::MOUTH_STYLE_MAX) || std::floor(mouthStyle) != mouthStyle) {
    Tracer::error("Mouth style " + rt::numberToText(mouthStyle) + " is out of range; drawing mouth style 1");
    mouthStyle = 1;
  }
  f.mouthStyle = rt::numberToText(mouthStyle);
  return f;
}

HatRule hatRuleFor(const ClothingData& clothing, const std::string& hat) {
  auto has = [&](uint32_t mask) { return clothing.clothingHasOption(hat, mask); };
  // The first match wins, so a hat flagged as both cap and helmet counts as a cap.
  if (has(ClothingItem::OPTIONS_HAT_CAP)) return {true, 2, false};
  if (has(ClothingItem::OPTIONS_HAT_HELMET)) return {true, 3, false};
  if (has(ClothingItem::OPTIONS_HAT_FULLMASK)) return {true, 3, true};
  if (has(ClothingItem::OPTIONS_HAT_HAIRCLIP)) return {true, 1, false};
  return {false, has(ClothingItem::OPTIONS_HAT_SOMBRERO) ? 2 : 1, false};
}

// redoBody empties these before it dresses the figure. A holder used by the plan but absent here
// would gather another piece at every rebuild.
const std::vector<std::string> kBodyHolders = {
    "body", "front_bicep", "front_forearm", "back_bicep", "back_forearm", "neck", "back_acca", "front_acca",
    "front_hand.cuffholder", "back_hand.cuffholder"};

std::vector<ClothingPlacement> planBodyClothing(WorkerData& d, const ClothingData& clothing, bool backwards) {
  using C = ClothingItem;
  std::vector<ClothingPlacement> out;
  auto has = [&](const std::string& tag, uint32_t mask) { return clothing.clothingHasOption(tag, mask); };
  auto art = [&](const std::string& tag) { return clothing.formatTag(tag, d.gender); };
  // Frame -1 leaves the choice of front or back view to addClothing, and the plain tag goes along
  // for the tint lookup.
  auto place = [&](const char* holder, const std::string& tag, const char* suffix, bool useBitmap = true) {
    out.push_back({holder, art(tag) + suffix, -1, tag, useBitmap});
  };
  auto bothArms = [&](const char* front, const char* back, const std::string& tag, const char* suffix,
                      bool useBitmap = true) {
    place(front, tag, suffix, useBitmap);
    place(back, tag, suffix, useBitmap);
  };
  // Behind the sleeves (step 6) the accessory may have cuffs; over them it is one piece per arm.
  auto armAccessory = [&](bool behindSleeves) {
    const std::string& accc = d.accc;
    const bool oneArm = has(accc, C::OPTIONS_ONLYONEARM);
    const bool cuff = behindSleeves && has(accc, C::OPTIONS_HAS_CUFF);
    // A long accessory has separate forearm and upper arm art, while any other is a single piece
    // on the forearm. One marked for one arm goes on the front arm only.
    if (has(accc, C::SHIRT_LONG)) {
      place("front_forearm", accc, "_forearm");
      place("front_bicep", accc, "_upperarm");
      if (cuff) place("front_hand.cuffholder", accc, "_cuff", false);
      if (!oneArm) {
        place("back_forearm", accc, "_forearm");
        place("back_bicep", accc, "_upperarm");
        if (cuff) place("back_hand.cuffholder", accc, "_cuff", false);
      }
      return;
    }
    if (behindSleeves) place("front_forearm", accc, "");
    else out.push_back({"front_forearm", art(accc), -1, "", false});
    if (!oneArm) place("back_forearm", accc, "");
  };

  const std::string& acca = d.acca;
  // Seen from behind, the back piece is nearer the viewer and goes to front_acca, unless the item
  // is marked to stay back.
  if (!acca.empty() && has(acca, C::OPTIONS_HAS_BACKBODY))
    place(backwards && !has(acca, C::OPTIONS_ACCSTAYSBACK) ? "front_acca" : "back_acca", acca, "_back");
  // The default is stored in the record itself, so later readers see it too.
  if (!clothing.clothingExists(d.pants, false)) d.pants = "pants_01";
  place("body", d.pants, "");
  if (!d.accb.empty()) place("body", d.accb, "");
  // The neck piece is placed either here, under the shirt's and jacket's, or at the end over them;
  // the collar flag decides, so it is not placed twice.
  if (!acca.empty() && has(acca, C::OPTIONS_HAS_NECK) && has(acca, C::OPTIONS_BEHINDCOLLAR))
    place("neck", acca, "_neck");
  if (!d.accc.empty() && has(d.accc, C::OPTIONS_ACCSTAYSBACK)) armAccessory(true);

  if (!clothing.clothingExists(d.shirt, false)) d.shirt = "shirt_00";
  const std::string& shirt = d.shirt;
  const std::string& jacket = d.jacket;
  place("body", shirt, "_body");
  if (has(shirt, C::OPTIONS_HAS_NECK) && !has(jacket, C::OPTIONS_HIDE_SHIRTNECK) &&
      !has(acca, C::OPTIONS_HIDE_SHIRTNECK))
    place("neck", shirt, "_neck");
  // A jacket hides the shirt's upper sleeves only when the shirt has no lower ones to join them.
  if (has(shirt, C::OPTIONS_HAS_BICEP) &&
      (!has(jacket, C::OPTIONS_HIDE_SHIRTBICEP) || has(shirt, C::OPTIONS_HAS_FOREARM)) &&
      !has(acca, C::OPTIONS_HIDE_SHIRTBICEP))
    bothArms("front_bicep", "back_bicep", shirt, "_upperarm");
  // Cuffs depend on this as well, so a hidden forearm does not leave its cuff showing alone.
  const bool forearmsShow = !has(jacket, C::OPTIONS_HIDE_SHIRTFOREARM) && !has(acca, C::OPTIONS_HIDE_SHIRTFOREARM);
  if (has(shirt, C::OPTIONS_HAS_FOREARM) && forearmsShow)
    bothArms("front_forearm", "back_forearm", shirt, "_forearm");
  if (has(shirt, C::OPTIONS_HAS_CUFF) && forearmsShow)
    bothArms("front_hand.cuffholder", "back_hand.cuffholder", shirt, "_cuff", false);
  if (!d.accc.empty() && !has(d.accc, C::OPTIONS_ACCSTAYSBACK)) armAccessory(false);

  // Follows the shirt so that the jacket lies on top in a shared holder: front_forearm gets the
  // shirt's piece first and the jacket's second.
  if (!jacket.empty()) {
    place("body", jacket, "_body");
    if (has(jacket, C::OPTIONS_HAS_NECK) && !has(shirt, C::OPTIONS_HIDE_JACKETNECK) &&
        !has(acca, C::OPTIONS_HIDE_JACKETNECK))
      place("neck", jacket, "_neck");
    if (has(jacket, C::OPTIONS_HAS_BICEP)) bothArms("front_bicep", "back_bicep", jacket, "_upperarm");
    if (has(jacket, C::OPTIONS_HAS_FOREARM)) bothArms("front_forearm", "back_forearm", jacket, "_forearm");
    if (has(jacket, C::OPTIONS_HAS_CUFF))
      bothArms("front_hand.cuffholder", "back_hand.cuffholder", jacket, "_cuff", false);
  }
  if (!acca.empty() && has(acca, C::OPTIONS_HAS_FRONTBODY)) place("body", acca, "_front");
  if (!acca.empty() && has(acca, C::OPTIONS_HAS_NECK) && !has(acca, C::OPTIONS_BEHINDCOLLAR))
    place("neck", acca, "_neck");
  return out;
}

}  // namespace dinerGame::models

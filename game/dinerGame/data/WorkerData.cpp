/*
 * Fills, edits, saves and loads a character's look. The constructor lays down the default look and
 * then overlays the saved object, so a partial save still gives a complete character. Built-in
 * looks are constant tables copied by apply, while saving and loading both walk kKeys and reach
 * the members through fieldOf. Slider values arrive by name in adjustValue, which clamps them;
 * loading does not clamp. A new field needs its place in Look, apply, kKeys and fieldOf as well as
 * in the class.
 */
#include "dinerGame/data/WorkerData.hpp"

#include <algorithm>
#include <cmath>

#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"

namespace dinerGame::data {

using marrowby::api::utils::Tracer;

namespace {

// Every field of a built-in look.
struct Look {
  // The looks below are filled by position, so the member order here carries their meaning:
  // swapping two neighbours of one type, such as weightScale and neckScale, would still compile
  // and silently exchange their values.
  const char* gender;
  uint32_t skinTone, hairColor;
  double eyeStyle, eyeDefaultExpression, eyeHeight, eyeSpacing, mouthStyle, mouthDefaultExpression, mouthHeight,
      headHeight, headScale, headForward, weightScale, neckScale;
  bool isBulky;
  const char *shirt, *jacket, *pants, *hair, *hat, *shoes, *facialhair, *bangs, *acca, *accb, *accc, *accd;
};

constexpr Look kDefaultLook = {"male", 0xF3CDAB, 0x47290A, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 1, false,
                               "shirt_00", "", "pants_01", "hair_short01", "", "shoes1", "", "", "", "", "", ""};
// Read by position, 1, 11, 2, 2 are eyeStyle, eyeDefaultExpression, eyeHeight and eyeSpacing, and
// -1 is mouthHeight. The hair colour is not in hairColorOptions, so getFacialHairColor returns it
// unchanged.
constexpr Look kPremadeMale = {"male", 0xECB17D, 0xB2723A, 1, 11, 2, 2, 1, 1, -1, 0, 1, 0, 1, 1, false,
                               "shirt_00", "", "pants_01", "hair_zadud", "", "shoes1", "", "", "body_puka",
                               "belt_01", "pukawrist", "glasses_zadud"};
// The 3 is headHeight and the 0.9 is weightScale, which equals WEIGHT_SCALE_MIN.
constexpr Look kPremadeFemale = {"female", 0xEFC7AB, 0x75401C, 5, 1, 0, 1, 1, 1, 0, 3, 1, 0, 0.9, 1, false,
                                 "shirt_00", "", "pants_01", "hair_vovez", "", "shoes1", "", "hairparts_b_vovez",
                                 "", "belt_02", "", ""};

// Assigns all 28 fields, so nothing of the previous look survives; an empty string in the table
// clears that slot.
void apply(WorkerData& w, const Look& l) {
  w.gender = l.gender;
  w.skinTone = l.skinTone;
  w.hairColor = l.hairColor;
  w.eyeStyle = l.eyeStyle;
  w.eyeDefaultExpression = l.eyeDefaultExpression;
  w.eyeHeight = l.eyeHeight;
  w.eyeSpacing = l.eyeSpacing;
  w.mouthStyle = l.mouthStyle;
  w.mouthDefaultExpression = l.mouthDefaultExpression;
  w.mouthHeight = l.mouthHeight;
  w.headHeight = l.headHeight;
  w.headScale = l.headScale;
  w.headForward = l.headForward;
  w.weightScale = l.weightScale;
  w.neckScale = l.neckScale;
  w.isBulky = l.isBulky;
  w.shirt = l.shirt;
  w.jacket = l.jacket;
  w.pants = l.pants;
  w.hair = l.hair;
  w.hat = l.hat;
  w.shoes = l.shoes;
  w.facialhair = l.facialhair;
  w.bangs = l.bangs;
  w.acca = l.acca;
  w.accb = l.accb;
  w.accc = l.accc;
  w.accd = l.accd;
}

// The save object's keys, in stored order. "mouthStyle" is written but never
// read back.
struct Key {
  // Must match a literal in fieldOf exactly. A name unknown there yields four null pointers, and
  // both saving and loading then skip it without an error.
  const char* name;
  bool readBack;
};
constexpr Key kKeys[] = {
    {"gender", true},      {"skinTone", true},    {"hairColor", true},   {"eyeStyle", true},
    {"eyeDefaultExpression", true}, {"eyeHeight", true}, {"eyeSpacing", true}, {"mouthStyle", false},
    {"mouthDefaultExpression", true}, {"mouthHeight", true}, {"headHeight", true}, {"headScale", true},
    {"headForward", true}, {"neckScale", true},   {"weightScale", true}, {"isBulky", true},
    {"shirt", true},       {"jacket", true},      {"pants", true},       {"hair", true},
    {"hat", true},         {"shoes", true},       {"facialhair", true},  {"bangs", true},
    {"acca", true},        {"accb", true},        {"accc", true},        {"accd", true},
};

// The field behind a save key, so saving and loading walk the same table.
template <class W>
auto fieldOf(W& w, std::string_view key) {
  using S = std::conditional_t<std::is_const_v<W>, const std::string, std::string>;
  using U = std::conditional_t<std::is_const_v<W>, const uint32_t, uint32_t>;
  using D = std::conditional_t<std::is_const_v<W>, const double, double>;
  using B = std::conditional_t<std::is_const_v<W>, const bool, bool>;
  // For a known key exactly one pointer is set, and which one it is tells the caller the field's
  // type. The pointers lead into w itself, so a Ref must not outlive it; for a const w they point
  // to const.
  struct Ref {
    S* text = nullptr;
    U* colour = nullptr;
    D* number = nullptr;
    B* flag = nullptr;
  } r;
  if (key == "gender") r.text = &w.gender;
  else if (key == "skinTone") r.colour = &w.skinTone;
  else if (key == "hairColor") r.colour = &w.hairColor;
  else if (key == "eyeStyle") r.number = &w.eyeStyle;
  else if (key == "eyeDefaultExpression") r.number = &w.eyeDefaultExpression;
  else if (key == "eyeHeight") r.number = &w.eyeHeight;
  else if (key == "eyeSpacing") r.number = &w.eyeSpacing;
  else if (key == "mouthStyle") r.number = &w.mouthStyle;
  else if (key == "mouthDefaultExpression") r.number = &w.mouthDefaultExpression;
  else if (key == "mouthHeight") r.number = &w.mouthHeight;
  else if (key == "headHeight") r.number = &w.headHeight;
  else if (key == "headScale") r.number = &w.headScale;
  else if (key == "headForward") r.number = &w.headForward;
  else if (key == "neckScale") r.number = &w.neckScale;
  else if (key == "weightScale") r.number = &w.weightScale;
  else if (key == "isBulky") r.flag = &w.isBulky;
  else if (key == "shirt") r.text = &w.shirt;
  else if (key == "jacket") r.text = &w.jacket;
  else if (key == "pants") r.text = &w.pants;
  else if (key == "hair") r.text = &w.hair;
  else if (key == "hat") r.text = &w.hat;
  else if (key == "shoes") r.text = &w.shoes;
  else if (key == "facialhair") r.text = &w.facialhair;
  else if (key == "bangs") r.text = &w.bangs;
  else if (key == "acca") r.text = &w.acca;
  else if (key == "accb") r.text = &w.accb;
  else if (key == "accc") r.text = &w.accc;
  else if (key == "accd") r.text = &w.accd;
  return r;
}

// The range rule of the editor's sliders: NaN leaves the field alone.
void clampInto(double& field, double value, double lo, double hi) {
  // Both ends are inclusive: with the head height range of -10 to 20, a value of 20 is kept, 25
  // becomes 20 and -12 becomes -10.
  if (value >= lo && value <= hi) field = value;
  else if (value < lo) field = lo;
  else if (value > hi) field = hi;
}

double draw() { return rt::mathRandom(); }

}  // namespace

WorkerData::WorkerData(const rt::Value& data) {
  // Has to come before loading, because populateWorkerData writes just the keys it finds and
  // leaves the other fields as they are.
  setupDefaults();
  if (!data.isNullish()) populateWorkerData(data);
}

void WorkerData::setupDefaults() { apply(*this, kDefaultLook); }
void WorkerData::setupPremadeMale() { apply(*this, kPremadeMale); }
void WorkerData::setupPremadeFemale() { apply(*this, kPremadeFemale); }

void WorkerData::setGender(const std::string& g) {
  gender = g;
  // Any other string is stored as the gender but leaves the outfit alone.
  if (g != GENDER_MALE && g != GENDER_FEMALE) return;
  // Puts on the plain outfit of the chosen gender. Hat, shoes, bangs, facial hair and the other
  // three accessories stay on.
  shirt = "shirt_00";
  hair = g == GENDER_MALE ? "hair_short01" : "hair_ponytailM";
  pants = "pants_01";
  jacket.clear();
  accb.clear();
}

// The names are the editor's, not always the save keys: "eyeDefault" and "mouthDefault" here stand
// for eyeDefaultExpression and mouthDefaultExpression.
void WorkerData::adjustValue(const std::string& name, double value) {
  if (name == "eyeHeight") clampInto(eyeHeight, value, EYE_HEIGHT_MIN, EYE_HEIGHT_MAX);
  else if (name == "eyeSpacing") clampInto(eyeSpacing, value, EYE_SPACING_MIN, EYE_SPACING_MAX);
  else if (name == "mouthHeight") clampInto(mouthHeight, value, MOUTH_HEIGHT_MIN, MOUTH_HEIGHT_MAX);
  else if (name == "headHeight") clampInto(headHeight, value, HEAD_HEIGHT_MIN, HEAD_HEIGHT_MAX);
  else if (name == "headForward") clampInto(headForward, value, HEAD_FORWARD_MIN, HEAD_FORWARD_MAX);
  else if (name == "headScale") clampInto(headScale, value, HEAD_SCALE_MIN, HEAD_SCALE_MAX);
  else if (name == "weightScale") clampInto(weightScale, value, WEIGHT_SCALE_MIN, WEIGHT_SCALE_MAX);
  else if (name == "eyeStyle") {
    // The top is 10 * 4 = 40, four times what randomizeFace draws. Zero and negative values become
    // 1, and NaN fails all three tests and changes nothing.
    double top = EYE_STYLE_MAX * static_cast<double>(eyeColorOptionsDark.size());
    if (value > 0 && value <= top) eyeStyle = value;
    else if (value < 1) eyeStyle = 1;
    else if (value > top) eyeStyle = top;
  } else if (name == "eyeDefault") {
    // The value is an index into eyeDefaultOptions, and the entry found there is what gets stored:
    // 2 stores 16, a negative index stores 1, and 12 or more stores the last entry, 12. The range
    // test precedes the cast because converting NaN or a negative double to size_t is undefined.
    double count = static_cast<double>(eyeDefaultOptions.size());
    if (value >= 0 && value < count) eyeDefaultExpression = eyeDefaultOptions[static_cast<std::size_t>(value)];
    else if (value < 0) eyeDefaultExpression = eyeDefaultOptions.front();
    else if (value >= count) eyeDefaultExpression = eyeDefaultOptions.back();
  } else if (name == "mouthDefault") {
    if (value > 0 && value <= MOUTH_DEFAULT_MAX) mouthDefaultExpression = value;
    else if (value < 1) mouthDefaultExpression = 1;
    else if (value > MOUTH_DEFAULT_MAX) mouthDefaultExpression = MOUTH_DEFAULT_MAX;
  } else {
    // An unknown name changes no field and is only logged. neckScale and mouthStyle end up here
    // too, since they have no branch above.
    Tracer::error("No such type: " + name + " (Value " + rt::numberToText(value) + ")");
  }
}

// Rolls the face and colours with a separate draw for each; clothing, gender, weightScale,
// neckScale and isBulky are not touched.
void WorkerData::randomizeFace() {
  // The cap at n - 1 keeps the index valid even if the product rounds up to n. It needs a
  // non-empty list, as n - 1 wraps around for 0.
  auto pick = [](double r, std::size_t n) { return std::min(static_cast<std::size_t>(r * static_cast<double>(n)), n - 1); };
  // Moves up from lo in whole steps: for head height a draw of 0.5 gives -10 + floor(0.5 * 30) =
  // 5.
  auto between = [](double lo, double hi) { return lo + std::floor(draw() * (hi - lo)); };
  eyeStyle = std::ceil(draw() * EYE_STYLE_MAX);
  eyeDefaultExpression = eyeDefaultOptions[pick(draw(), eyeDefaultOptions.size())];
  mouthStyle = 1;
  mouthDefaultExpression = std::ceil(draw() * MOUTH_DEFAULT_MAX);
  hairColor = hairColorOptions[pick(draw(), hairColorOptions.size())];
  skinTone = skinToneOptions[pick(draw(), skinToneOptions.size())];
  headHeight = between(HEAD_HEIGHT_MIN, HEAD_HEIGHT_MAX);
  headForward = between(HEAD_FORWARD_MIN, HEAD_FORWARD_MAX);
  headScale = between(HEAD_SCALE_MIN, HEAD_SCALE_MAX);
  eyeSpacing = between(EYE_SPACING_MIN, EYE_SPACING_MAX);
  eyeHeight = between(EYE_HEIGHT_MIN, EYE_HEIGHT_MAX);
  mouthHeight = between(MOUTH_HEIGHT_MIN, MOUTH_HEIGHT_MAX);
}

uint32_t WorkerData::getFacialHairColor() const {
  auto it = std::find(hairColorOptions.begin(), hairColorOptions.end(), hairColor);
  // A colour outside the palette gets -1, which the override list does not contain, so such a hair
  // colour is used for the beard as well.
  int i = it == hairColorOptions.end() ? -1 : static_cast<int>(it - hairColorOptions.begin());
  // The last eight palette entries are replaced. Hair 0x336633 has index 25, so the beard becomes
  // 0x8F4F17, or 0x47290A on the skin tone 0x926041.
  if (std::find(facialHairColorsToOverride.begin(), facialHairColorsToOverride.end(), i) !=
      facialHairColorsToOverride.end())
    return skinTone == 0x926041 ? facialHairAlternateDarker : facialHairAlternate;
  return hairColor;
}

std::vector<std::string> WorkerData::getClothingTags() const {
  // Works on copies, so the worn fields keep their full names. Hair, bangs and facial hair are
  // left out, and an empty slot stays in the list as an empty string, which keeps the positions
  // fixed at nine.
  std::vector<std::string> tags = {shirt, jacket, pants, hat, shoes, acca, accb, accc, accd};
  for (auto& t : tags) {
    // Cuts from the marker to the end of the tag, so "shirt_05_male" gives "shirt_05". "_female"
    // does not contain "_male", so the first search cannot match it by mistake.
    auto m = t.find("_male");
    if (m != std::string::npos) t.erase(m);
    else if (auto f = t.find("_female"); f != std::string::npos) t.erase(f);
  }
  return tags;
}

rt::Value WorkerData::getDataToSave() const {
  rt::Value out = rt::Value::newObject();
  for (const auto& k : kKeys) {
    // Called on a const object, so the pointers are read-only and each value is written in its own
    // type.
    auto f = fieldOf(*this, k.name);
    if (f.text) out[k.name] = *f.text;
    else if (f.colour) out[k.name] = *f.colour;
    else if (f.number) out[k.name] = *f.number;
    else if (f.flag) out[k.name] = *f.flag;
  }
  return out;
}

void WorkerData::populateWorkerData(const rt::Value& data) {
  // Anything but an object leaves the current look untouched.
  if (!data.isObject()) return;
  for (const auto& k : kKeys) {
    if (!k.readBack) continue;
    const rt::Value* v = data.find(k.name);
    // A key absent from the save keeps the field's present value, which after construction is the
    // default look's.
    if (!v) continue;
    auto f = fieldOf(*this, k.name);
    // Conversions never throw: junk text in a colour becomes 0, in a number NaN.
    if (f.text) *f.text = v->toText();
    else if (f.colour) *f.colour = rt::num::toUint32(v->toNumber());
    else if (f.number) *f.number = v->toNumber();
    else if (f.flag) *f.flag = v->toBoolean();
  }
}

}  // namespace dinerGame::data

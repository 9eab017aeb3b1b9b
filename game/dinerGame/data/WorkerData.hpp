/*
 * Declares a plain value type with public fields, which its methods and outside code can write
 * directly. The limits below take effect in adjustValue and guide randomizeFace; a direct
 * assignment or a loaded save can hold values beyond them. The palettes are tied together by index
 * and length, so their order and size matter to the methods that use them.
 */
#pragma once
// The look of one editable character, the chef or the waiter: gender, colours,
// face numbers and the twelve worn clothing tags, with the built-in looks and
// the save object the save slot keeps.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rt/core/Value.hpp"

namespace dinerGame::data {

class WorkerData {
 public:
  static constexpr const char* PREMADE_MALE_NAME = "Zadud";
  static constexpr const char* PREMADE_FEMALE_NAME = "Vovez";
  // setGender compares with these two strings, and the same text is what gets saved under
  // "gender".
  static constexpr const char* GENDER_MALE = "male";
  static constexpr const char* GENDER_FEMALE = "female";
  // adjustValue accepts both ends of these ranges.
  static constexpr double HEAD_HEIGHT_MIN = -10, HEAD_HEIGHT_MAX = 20;
  static constexpr double HEAD_FORWARD_MIN = -10, HEAD_FORWARD_MAX = 10;
  static constexpr double HEAD_SCALE_MIN = 0.9, HEAD_SCALE_MAX = 1.1;
  static constexpr double EYE_SPACING_MIN = -1, EYE_SPACING_MAX = 3;
  static constexpr double EYE_HEIGHT_MIN = -4, EYE_HEIGHT_MAX = 4;
  static constexpr double MOUTH_HEIGHT_MIN = -3, MOUTH_HEIGHT_MAX = 3;
  // Applied by adjustValue only; randomizeFace leaves the weight as it is.
  static constexpr double WEIGHT_SCALE_MIN = 0.9, WEIGHT_SCALE_MAX = 1.35;
  // randomizeFace draws up to this number, while adjustValue multiplies it by the number of dark
  // eye colours and so allows up to 40.
  static constexpr double EYE_STYLE_MAX = 10;
  static constexpr double MOUTH_STYLE_MAX = 1;
  static constexpr double MOUTH_DEFAULT_MAX = 21;
  static constexpr uint32_t facialHairAlternate = 0x8F4F17;
  static constexpr uint32_t facialHairAlternateDarker = 0x47290A;
  // Hair-palette indexes a beard never takes.
  static constexpr std::array<int, 8> facialHairColorsToOverride = {24, 25, 26, 27, 28, 29, 30, 31};

  // getFacialHairColor compares the skin tone with the literal 0x926041, the fifth entry here, so
  // changing that entry means changing the literal too.
  static constexpr std::array<uint32_t, 9> skinToneOptions = {0xF3CDAB, 0xECB17D, 0xF0D5A6, 0xCE9255, 0x926041,
                                                              0xDD9C71, 0xD7A471, 0xF8B674, 0xFFDFBF};
  // facialHairColorsToOverride refers to these by position. Inserting a colour before index 24
  // would shift which ones a beard replaces.
  static constexpr std::array<uint32_t, 32> hairColorOptions = {
      0xFFFFFF, 0xC7C4BF, 0x575454, 0x262626, 0x2E2621, 0x242630, 0x3B3B47, 0x47171C, 0x662429, 0x4F1C0D, 0x382117,
      0x47290A, 0x57422E, 0x823B1C, 0x8F4F17, 0xB5702E, 0xCF6130, 0xFF8726, 0xF79E17, 0xB09130, 0xF7CC45, 0xFCE852,
      0xFFFC6B, 0xFFFC8C, 0xFF8FD1, 0x336633, 0x29A887, 0xFFD929, 0xDE6B0F, 0x991F1F, 0x592659, 0x294F8C};
  // The eye expressions the editor offers, in its order (frames of the eye clips).
  static constexpr std::array<double, 12> eyeDefaultOptions = {1, 13, 16, 15, 14, 4, 5, 6, 9, 10, 11, 12};
  static constexpr std::array<uint32_t, 4> eyeColorOptionsLight = {0xDB9C64, 0xB3DDE1, 0xC4CF30, 0xF493A6};
  static constexpr std::array<uint32_t, 4> eyeColorOptionsMedium = {0xA76C38, 0x92A997, 0xC2AB3E, 0xD6759D};
  // The length of this list sets the top of the eyeStyle range in adjustValue: a fifth colour
  // would raise it from 40 to 50. The three eye lists have four entries each.
  static constexpr std::array<uint32_t, 4> eyeColorOptionsDark = {0x7C5136, 0x6F8887, 0x96862F, 0xAF5A88};

  // These initialisers repeat the default look, but the constructor overwrites them through
  // setupDefaults, so the table in the source file decides the defaults. The clothing strings are
  // empty until then.
  std::string gender = "male";
  uint32_t skinTone = 0xF3CDAB;
  uint32_t hairColor = 0x47290A;
  double eyeStyle = 1;
  // Holds an entry of eyeDefaultOptions, not its index, when set through adjustValue or
  // randomizeFace.
  double eyeDefaultExpression = 1;
  double eyeHeight = 0;
  double eyeSpacing = 0;
  double mouthStyle = 1;
  double mouthDefaultExpression = 1;
  double mouthHeight = 0;
  double headHeight = 0;
  double headScale = 1;
  double headForward = 0;
  double weightScale = 1;
  double neckScale = 1;
  bool isBulky = false;
  std::string shirt;
  std::string jacket;
  std::string pants;
  std::string hair;
  std::string hat;
  std::string shoes;
  std::string facialhair;
  std::string bangs;
  std::string acca;
  std::string accb;
  std::string accc;
  std::string accd;

  // The default look, then the saved object when one is given.
  explicit WorkerData(const rt::Value& data = rt::Value());

  void setupDefaults();
  void setupPremadeMale();
  void setupPremadeFemale();
  void setGender(const std::string& g);
  void adjustValue(const std::string& name, double value);
  void randomizeFace();
  void restoreHat() {}
  uint32_t getHairColor() const { return hairColor; }
  uint32_t getFacialHairColor() const;
  std::vector<std::string> getClothingTags() const;
  rt::Value getDataToSave() const;
  void populateWorkerData(const rt::Value& data);

  // Compares all fields, mouthStyle included. A number loaded as NaN makes an object unequal even
  // to its own copy.
  bool operator==(const WorkerData&) const = default;
};

}  // namespace dinerGame::data

#pragma once
// The parts of the worker figure's look that are pure rules on the appearance
// record and the clothing catalogue: which face symbols and eye colour a record
// gets, how a hat sits and what it does to the hair, and the ordered list of
// body pieces that dresses the rig. Worker applies them to the rig's holders.
#include <cstdint>
#include <string>
#include <vector>

namespace dinerGame::data {
class ClothingData;
class WorkerData;
}  // namespace dinerGame::data

namespace dinerGame::models {

// The face art of a record: "worker_eyes_" + eyeWord + "_L_" + eyeShape and the
// mouth "worker_mouth_" + mouthWord + "_" + mouthStyle.
struct FaceSet {
  std::string eyeWord;    // "light", "med" or "dark"; also picks the eye-colour palette
  std::string mouthWord;  // "light", "dark" or "female"
  int eyeShape = 1;       // 1..10
  uint32_t eyeColor = 0;  // tint of the eye bases
  std::string mouthStyle = "1";

  std::string leftEye() const { return "worker_eyes_" + eyeWord + "_L_" + std::to_string(eyeShape); }
  std::string rightEye() const { return "worker_eyes_" + eyeWord + "_R_" + std::to_string(eyeShape); }
  std::string mouth() const { return "worker_mouth_" + mouthWord + "_" + mouthStyle; }
};

// An eye style outside 1..40 (a damaged or hand-edited save) is logged and drawn as
// style 1 rather than indexing past the palettes, and so is a mouth style without art;
// a skin tone outside the palette takes the light set, as the premade female's own tone does.
FaceSet faceSetFor(const data::WorkerData& d);

// Where a hat goes and what happens to the hair pieces under it.
struct HatRule {
  bool onHead = false;  // in head.inside by facing; otherwise a plain hat (back_hat from the front)
  int hairFrame = 1;    // frame of the hair pieces' `hair` and `notint` children
  bool hideHair = false;
};
HatRule hatRuleFor(const data::ClothingData& clothing, const std::string& hat);

// One clothing piece for Worker::addClothing: "worker_" + part into the holder at
// the dotted path, at `frame` (-1: by facing), tinted as `sku`, rasterised when allowed.
struct ClothingPlacement {
  std::string holder;
  std::string part;
  int frame = -1;
  std::string sku;
  bool useBitmap = true;
  bool operator==(const ClothingPlacement&) const = default;
};

// The holders the body group empties before it dresses them again.
extern const std::vector<std::string> kBodyHolders;

// The body group in layer order (every piece goes on top of its holder). An empty
// or unknown pants or shirt tag is repaired in the record first.
std::vector<ClothingPlacement> planBodyClothing(data::WorkerData& d, const data::ClothingData& clothing,
                                                bool backwards);

}  // namespace dinerGame::models

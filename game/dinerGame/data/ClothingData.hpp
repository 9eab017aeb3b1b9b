#pragma once
// The clothing catalogue: every item the chef and the waiter can wear, in a
// fixed order, and the queries the shop, the wardrobe, new save slots and the
// worker figure ask of it by tag. Every query walks the catalogue front to back,
// so every list comes out in catalogue order.
#include <cstdint>
#include <string>
#include <vector>

#include "dinerGame/data/ClothingItem.hpp"
#include "rt/display/Ref.hpp"
#include "rt/geom/ColorTransform.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace rt {
class Bitmap;
class MovieClip;
}  // namespace rt

namespace dinerGame::data {

class UserData;

class ClothingData {
 public:
  explicit ClothingData(core::GameModule* gameObj);

  core::GameModule* gameObj = nullptr;
  std::uint32_t mannequinColor = 0xDDDDDD;
  // Built once; never reordered, grown or shrunk, so pointers into it stay valid.
  std::vector<ClothingItem> clothing;

  // The tags a list screen shows: free styles (hair, bangs, facial hair) of the gender, the starter
  // items, the shop's offer (store mode) or the owned items (the wardrobe). isPremade is not read.
  std::vector<std::string> getAvailableClothingTags(const std::string& type, const std::string& gender,
                                                    bool storeMode = true, bool defaultOnly = false,
                                                    bool isPremade = false, double holidayMonth = -1) const;
  bool clothingHasOption(const std::string& tag, std::uint32_t option) const;
  // January items count only once a new year has begun.
  bool clothingHasHolidayBonus(const std::string& tag, double month) const;
  bool clothingExists(const std::string& tag, bool alsoGendered = false) const;
  // The starter clothing of a figure; the premade characters have fixed lists. gender is not read.
  std::vector<std::string> getSKUsForInventory(const std::string& character, const std::string& gender,
                                               bool skipBasics = false) const;
  // The catalogue's own record (not a copy), or null.
  ClothingItem* getItemFromSKU(const std::string& sku);
  const ClothingItem* getItemFromSKU(const std::string& sku) const;
  // The item's art name: "swap" items carry "_male" or "_female"; "" for a tag outside the catalogue.
  std::string formatTag(const std::string& tag, const std::string& gender) const;

  // Thumbnails: the item drawn on a grey mannequin of the body part it dresses, fitted
  // into a maxWidth x maxHeight box around (centerX, centerY). A tintColor of 0xFF0000
  // stands for the chef's own hair colour. Art with no extent gives an empty picture.
  rt::Ref<rt::MovieClip> generateClothingThumb(const std::string& sku, const std::string& gender,
                                               double centerX = 32, double centerY = 32, double maxWidth = 64,
                                               double maxHeight = 64, std::uint32_t tintColor = 0xFF0000);
  // The same picture drawn at the display's upscale factor and centred on (centerX, centerY).
  rt::Ref<rt::Bitmap> generateClothingThumbBitmap(const std::string& sku, const std::string& gender,
                                                  double centerX = 32, double centerY = 32, double maxWidth = 64,
                                                  double maxHeight = 64, std::uint32_t tintColor = 0xFF0000);
  // A tint: red, green and blue multiplied by the colour's own, so the art's shading stays.
  static rt::ColorTransform createColorTransform(double color);
  bool clothingIsTinting(const std::string& tag) const;
  // Colours the "color1".."color3" children of a piece of a tinting item.
  void tintThumbnailPart(bool isTinting, const rt::Ref<rt::MovieClip>& part, const ClothingItem& item) const;

 private:
  static bool genderMatches(const ClothingItem& item, const std::string& gender);
  // The open slot's profile; null (and logged) when the game object has none yet.
  const UserData* profile(const char* askedBy) const;
};

}  // namespace dinerGame::data

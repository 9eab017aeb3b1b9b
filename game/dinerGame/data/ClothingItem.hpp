#pragma once
// One clothing record, plus the clothing vocabulary every other class uses:
// genders, types (which double as the WorkerData slot names) and the drawing
// option bits that tell the worker figure which pieces an item has and which
// pieces of the layers beneath it hide.
#include <cstdint>
#include <optional>
#include <string>

namespace dinerGame::data {

class ClothingItem {
 public:
  // Genders. A "swap" item has a male and a female drawing, whose art names end in "_male" / "_female".
  static inline const std::string GENDER_MALE = "male";
  static inline const std::string GENDER_FEMALE = "female";
  static inline const std::string GENDER_ALL = "all";
  static inline const std::string GENDER_SWAP = "swap";

  // Types; each is also the name of the WorkerData field that holds the worn tag.
  static inline const std::string TYPE_SHIRT = "shirt";
  static inline const std::string TYPE_PANTS = "pants";
  static inline const std::string TYPE_JACKET = "jacket";
  static inline const std::string TYPE_SHOES = "shoes";
  static inline const std::string TYPE_HAIR = "hair";
  static inline const std::string TYPE_FACIALHAIR = "facialhair";
  static inline const std::string TYPE_BANGS = "bangs";
  static inline const std::string TYPE_ACC_BODY = "acca";
  static inline const std::string TYPE_ACC_BELT = "accb";
  static inline const std::string TYPE_ACC_ARMS = "accc";
  static inline const std::string TYPE_ACC_FACE = "accd";
  static inline const std::string TYPE_HAT = "hat";

  // Drawing option bits.
  static constexpr std::uint32_t OPTIONS_HIDE_SHIRTNECK = 0x1;
  static constexpr std::uint32_t OPTIONS_HIDE_SHIRTBICEP = 0x2;
  static constexpr std::uint32_t OPTIONS_HIDE_JACKETNECK = 0x4;
  static constexpr std::uint32_t OPTIONS_HAS_BICEP = 0x8;
  static constexpr std::uint32_t OPTIONS_HAS_FOREARM = 0x10;
  static constexpr std::uint32_t OPTIONS_HAS_NECK = 0x20;
  static constexpr std::uint32_t OPTIONS_HAS_FRONTBODY = 0x40;
  static constexpr std::uint32_t OPTIONS_HAS_BACKBODY = 0x80;
  static constexpr std::uint32_t OPTIONS_HAS_BACK_HAIR = 0x100;
  static constexpr std::uint32_t OPTIONS_HAS_MOUTH_FACIALHAIR = 0x200;
  static constexpr std::uint32_t OPTIONS_HAS_BASE_FACIALHAIR = 0x400;
  static constexpr std::uint32_t OPTIONS_TRACKEYES = 0x800;
  static constexpr std::uint32_t OPTIONS_ONLYONEARM = 0x1000;
  static constexpr std::uint32_t OPTIONS_HIDE_SHIRTFOREARM = 0x2000;
  static constexpr std::uint32_t OPTIONS_IS_NECKLACE = 0x4000;
  static constexpr std::uint32_t OPTIONS_BEHINDCOLLAR = 0x8000;
  static constexpr std::uint32_t OPTIONS_ACCSTAYSBACK = 0x10000;
  static constexpr std::uint32_t OPTIONS_HAT_CAP = 0x20000;
  static constexpr std::uint32_t OPTIONS_HAT_HELMET = 0x40000;
  static constexpr std::uint32_t OPTIONS_HAT_SOMBRERO = 0x80000;
  static constexpr std::uint32_t OPTIONS_HAT_HAIRCLIP = 0x100000;
  static constexpr std::uint32_t OPTIONS_SUPPORTS_BANGS = 0x200000;
  static constexpr std::uint32_t OPTIONS_HAT_FULLMASK = 0x400000;
  static constexpr std::uint32_t OPTIONS_HAS_CUFF = 0x800000;

  // Ready-made combinations, built from the bits so they cannot drift apart.
  static constexpr std::uint32_t SHIRT_SHORT = OPTIONS_HAS_BICEP;
  static constexpr std::uint32_t SHIRT_LONG = OPTIONS_HAS_BICEP | OPTIONS_HAS_FOREARM;
  static constexpr std::uint32_t SHIRT_SLEEVELESS = 0;
  static constexpr std::uint32_t SHIRT_SHORT_COLLAR = OPTIONS_HAS_BICEP | OPTIONS_HAS_NECK;
  static constexpr std::uint32_t SHIRT_LONG_COLLAR = OPTIONS_HAS_BICEP | OPTIONS_HAS_FOREARM | OPTIONS_HAS_NECK;
  static constexpr std::uint32_t FACIALHAIR_FULL = OPTIONS_HAS_MOUTH_FACIALHAIR | OPTIONS_HAS_BASE_FACIALHAIR;
  static constexpr std::uint32_t FACIALHAIR_JUSTMOUTH = OPTIONS_HAS_MOUTH_FACIALHAIR;
  static constexpr std::uint32_t FACIALHAIR_JUSTBASE = OPTIONS_HAS_BASE_FACIALHAIR;
  static constexpr std::uint32_t BODYACC_FULL = OPTIONS_HAS_FRONTBODY | OPTIONS_HAS_BACKBODY;
  static constexpr std::uint32_t BODYACC_FULL_NECK = OPTIONS_HAS_FRONTBODY | OPTIONS_HAS_BACKBODY | OPTIONS_HAS_NECK;
  static constexpr std::uint32_t BODYACC_FRONT = OPTIONS_HAS_FRONTBODY;
  static constexpr std::uint32_t BODYACC_BACK = OPTIONS_HAS_BACKBODY;
  static constexpr std::uint32_t JACKET_COLLAR_COVERARMS =
      OPTIONS_HAS_NECK | OPTIONS_HAS_BICEP | OPTIONS_HAS_FOREARM | OPTIONS_HIDE_SHIRTBICEP | OPTIONS_HIDE_SHIRTFOREARM;
  static constexpr std::uint32_t JACKET_COLLAR_COVERARMSANDNECK = JACKET_COLLAR_COVERARMS | OPTIONS_HIDE_SHIRTNECK;
  static constexpr std::uint32_t JACKET_COVERARMS =
      OPTIONS_HAS_BICEP | OPTIONS_HAS_FOREARM | OPTIONS_HIDE_SHIRTBICEP | OPTIONS_HIDE_SHIRTFOREARM;
  static constexpr std::uint32_t JACKET_COLLAR_SHORTSLEEVE =
      OPTIONS_HAS_NECK | OPTIONS_HAS_BICEP | OPTIONS_HIDE_SHIRTBICEP;
  static constexpr std::uint32_t JACKET_COLLAR_SLEEVELESS = OPTIONS_HAS_NECK;

  // Note the argument order differs from the field order below.
  ClothingItem(std::string tag, std::string title, std::string description, std::string type, double price = 0,
               std::string gender = GENDER_ALL, std::uint32_t options = 0, bool inStore = true,
               bool addToDefaultInventory = false, double holidayBonus = 0,
               std::optional<std::string> tintSKU = std::nullopt, double tintColor1 = -1, double tintColor2 = -1,
               double tintColor3 = -1);

  // True when every bit of the mask is set, so a mask of 0 is always true.
  bool hasOption(std::uint32_t mask) const { return (options & mask) == mask; }
  // An empty tint name still counts as tinting; only "no name" does not.
  bool isTinting() const { return tintSKU.has_value(); }

  std::string gender;
  std::string type;
  std::string tag;
  std::string title;
  std::string description;
  std::uint32_t options = 0;
  double price = 0;     // cents
  bool inStore = true;  // cleared at start-up on mini-game prizes
  bool addToDefaultInventory = false;
  double holidayBonus = 0;  // month 1..12, 0 for none
  std::optional<std::string> tintSKU;
  double tintColor1 = -1;
  double tintColor2 = -1;
  double tintColor3 = -1;
};

}  // namespace dinerGame::data

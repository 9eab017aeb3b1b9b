/*
 * Pins down the constants and small logic of ClothingItem: the type and gender texts, the option
 * bits, the masks built from those bits, and how a constructed item answers questions about
 * itself. Expected values are written as literals, so a renumbered bit or changed text fails here
 * even if the class stays consistent with itself. The bit positions are the base for the rest,
 * because the masks are sums of those bits and hasOption compares an item's options against such
 * masks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dinerGame/data/ClothingItem.hpp"

using dinerGame::data::ClothingItem;
using C = ClothingItem;

TEST(ClothingItem, VocabularyValues) {
  // The worker figure and the save slot name types and genders by these texts.
  const std::pair<const std::string&, const char*> words[] = {
      {C::GENDER_MALE, "male"},   {C::GENDER_FEMALE, "female"},
      {C::GENDER_ALL, "all"},     {C::GENDER_SWAP, "swap"},
      {C::TYPE_SHIRT, "shirt"},   {C::TYPE_PANTS, "pants"},
      {C::TYPE_JACKET, "jacket"}, {C::TYPE_SHOES, "shoes"},
      {C::TYPE_HAIR, "hair"},     {C::TYPE_FACIALHAIR, "facialhair"},
      {C::TYPE_BANGS, "bangs"},   {C::TYPE_ACC_BODY, "acca"},
      {C::TYPE_ACC_BELT, "accb"}, {C::TYPE_ACC_ARMS, "accc"},
      {C::TYPE_ACC_FACE, "accd"}, {C::TYPE_HAT, "hat"}};
  // The left side is a std::string, so this compares characters and not pointers.
  for (const auto& [value, expected] : words) EXPECT_EQ(value, expected);
}

TEST(ClothingItem, OptionBitsAreOneBitEachInDeclarationOrder) {
  // List position is bit position, so a new option belongs at the end; inserting one in the middle
  // would shift the value expected of those after it.
  const std::uint32_t bits[] = {C::OPTIONS_HIDE_SHIRTNECK,      C::OPTIONS_HIDE_SHIRTBICEP,
                                C::OPTIONS_HIDE_JACKETNECK,     C::OPTIONS_HAS_BICEP,
                                C::OPTIONS_HAS_FOREARM,         C::OPTIONS_HAS_NECK,
                                C::OPTIONS_HAS_FRONTBODY,       C::OPTIONS_HAS_BACKBODY,
                                C::OPTIONS_HAS_BACK_HAIR,       C::OPTIONS_HAS_MOUTH_FACIALHAIR,
                                C::OPTIONS_HAS_BASE_FACIALHAIR, C::OPTIONS_TRACKEYES,
                                C::OPTIONS_ONLYONEARM,          C::OPTIONS_HIDE_SHIRTFOREARM,
                                C::OPTIONS_IS_NECKLACE,         C::OPTIONS_BEHINDCOLLAR,
                                C::OPTIONS_ACCSTAYSBACK,        C::OPTIONS_HAT_CAP,
                                C::OPTIONS_HAT_HELMET,          C::OPTIONS_HAT_SOMBRERO,
                                C::OPTIONS_HAT_HAIRCLIP,        C::OPTIONS_SUPPORTS_BANGS,
                                C::OPTIONS_HAT_FULLMASK,        C::OPTIONS_HAS_CUFF};
  // Stops the test before the loop if the list and the bound 24 drift apart: a shorter list would
  // be read past its end, a longer one left partly unchecked.
  ASSERT_EQ(std::size(bits), 24u);
  for (std::uint32_t i = 0; i < 24; ++i) EXPECT_EQ(bits[i], 1u << i) << "bit " << i;
}

// Each expected number is a sum of the single bits above. SHIRT_LONG_COLLAR is 8 + 16 + 32 = 56
// (bicep, forearm, neck). JACKET_COVERARMS is 2 + 8 + 16 + 8192 = 8218: it has both sleeve parts
// and hides the shirt's bicep and forearm. Adding the neck bit 32 gives 8250, and hiding the shirt
// neck adds 1 for 8251.
TEST(ClothingItem, CombinedMasks) {
  struct Case {
    const char* name;
    std::uint32_t mask;
    std::uint32_t expected;
  } cases[] = {{"SHIRT_SLEEVELESS", C::SHIRT_SLEEVELESS, 0},
               {"SHIRT_SHORT", C::SHIRT_SHORT, 8},
               {"SHIRT_LONG", C::SHIRT_LONG, 24},
               {"SHIRT_SHORT_COLLAR", C::SHIRT_SHORT_COLLAR, 40},
               {"SHIRT_LONG_COLLAR", C::SHIRT_LONG_COLLAR, 56},
               {"FACIALHAIR_FULL", C::FACIALHAIR_FULL, 1536},
               {"FACIALHAIR_JUSTMOUTH", C::FACIALHAIR_JUSTMOUTH, 512},
               {"FACIALHAIR_JUSTBASE", C::FACIALHAIR_JUSTBASE, 1024},
               {"BODYACC_FULL", C::BODYACC_FULL, 192},
               {"BODYACC_FULL_NECK", C::BODYACC_FULL_NECK, 224},
               {"BODYACC_FRONT", C::BODYACC_FRONT, 64},
               {"BODYACC_BACK", C::BODYACC_BACK, 128},
               {"JACKET_COLLAR_COVERARMS", C::JACKET_COLLAR_COVERARMS, 8250},
               {"JACKET_COLLAR_COVERARMSANDNECK", C::JACKET_COLLAR_COVERARMSANDNECK, 8251},
               {"JACKET_COVERARMS", C::JACKET_COVERARMS, 8218},
               {"JACKET_COLLAR_SHORTSLEEVE", C::JACKET_COLLAR_SHORTSLEEVE, 42},
               {"JACKET_COLLAR_SLEEVELESS", C::JACKET_COLLAR_SLEEVELESS, 32}};
  for (const auto& c : cases) EXPECT_EQ(c.mask, c.expected) << c.name;
}

// The rule is that the options masked with the argument must equal the argument, so a partial
// overlap is a no and the empty mask 0 is a yes for any item.
TEST(ClothingItem, HasOptionNeedsEveryBitOfTheMask) {
  const ClothingItem plain("t", "T", "", C::TYPE_HAT);
  EXPECT_TRUE(plain.hasOption(0));
  // Being of type hat sets no hat bit; options come solely from the constructor argument, which is
  // 0 here.
  EXPECT_FALSE(plain.hasOption(C::OPTIONS_HAT_CAP));

  // Options are 56, that is bits 8, 16 and 32. The mask 40 (8 + 32) is fully contained, so a long
  // collared shirt also answers yes to the short collared mask.
  const ClothingItem shirt("s", "S", "", C::TYPE_SHIRT, 0, C::GENDER_SWAP, C::SHIRT_LONG_COLLAR);
  EXPECT_TRUE(shirt.hasOption(0));
  EXPECT_TRUE(shirt.hasOption(C::OPTIONS_HAS_NECK));
  EXPECT_TRUE(shirt.hasOption(C::SHIRT_LONG));
  EXPECT_TRUE(shirt.hasOption(C::SHIRT_SHORT_COLLAR));
  // 33 is 32 + 1, and 56 & 33 leaves 32. A check for any common bit would wrongly accept this.
  EXPECT_FALSE(shirt.hasOption(33));  // neck is set, hide-shirt-neck is not
  // 56 and 8218 share 8 and 16, but the bits 2 and 8192 are absent.
  EXPECT_FALSE(shirt.hasOption(C::JACKET_COVERARMS));
}

// Only the first four arguments are required. Callers that leave out the rest rely on these
// values, for example on an item being in the store and open to all genders.
TEST(ClothingItem, ConstructorDefaults) {
  const ClothingItem item("tag", "Title", "Text", C::TYPE_SHOES);
  EXPECT_EQ(item.tag, "tag");
  EXPECT_EQ(item.title, "Title");
  EXPECT_EQ(item.description, "Text");
  EXPECT_EQ(item.type, "shoes");
  EXPECT_EQ(item.price, 0);
  EXPECT_EQ(item.gender, "all");
  EXPECT_EQ(item.options, 0u);
  EXPECT_TRUE(item.inStore);
  EXPECT_FALSE(item.addToDefaultInventory);
  EXPECT_EQ(item.holidayBonus, 0);
  EXPECT_FALSE(item.isTinting());
  // The default is -1 and not 0, which keeps an unset colour distinct from the colour value 0.
  EXPECT_EQ(item.tintColor1, -1);
  EXPECT_EQ(item.tintColor2, -1);
  EXPECT_EQ(item.tintColor3, -1);
}

TEST(ClothingItem, EveryArgumentLandsInItsOwnField) {
  // The argument order differs from the field order; distinct values catch a swap.
  const ClothingItem item("tag", "Title", "Text", C::TYPE_JACKET, 1234, C::GENDER_FEMALE, C::JACKET_COVERARMS, false,
                          true, 7, std::string("tint"), 0x112233, 0x445566, 0x778899);
  EXPECT_EQ(item.tag, "tag");
  EXPECT_EQ(item.title, "Title");
  EXPECT_EQ(item.description, "Text");
  EXPECT_EQ(item.type, "jacket");
  EXPECT_EQ(item.price, 1234);
  EXPECT_EQ(item.gender, "female");
  EXPECT_EQ(item.options, C::JACKET_COVERARMS);
  // Both flags are passed as the opposite of their defaults and differ from each other, so an
  // ignored argument or a swap of the two shows up.
  EXPECT_FALSE(item.inStore);
  EXPECT_TRUE(item.addToDefaultInventory);
  EXPECT_EQ(item.holidayBonus, 7);
  EXPECT_EQ(item.tintSKU, "tint");
  EXPECT_EQ(item.tintColor1, 0x112233);
  EXPECT_EQ(item.tintColor2, 0x445566);
  EXPECT_EQ(item.tintColor3, 0x778899);
  EXPECT_TRUE(item.isTinting());

  // An empty tint name still counts as set.
  const ClothingItem emptyTint("t", "T", "", C::TYPE_HAT, 0, C::GENDER_ALL, 0, true, false, 0, std::string());
  // The three colours were left at -1, so it is the presence of a tint name that decides, not the
  // colours.
  EXPECT_TRUE(emptyTint.isTinting());
}

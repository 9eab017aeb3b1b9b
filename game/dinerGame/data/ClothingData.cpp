/*
 * Holds the fixed catalogue of clothes, hair and accessories and answers what a figure may wear,
 * buy or start with. The constructor copies the static rows into the clothing vector, and the
 * queries walk that vector from front to back, so results follow catalogue order. Ownership is not
 * kept here: the queries that need it fetch the player's profile through the game object at the
 * time of the call, and a missing profile is logged and counts as owning nothing. Tags are the
 * shared key throughout, and formatTag turns a plain tag into its gendered form where the item has
 * one.
 */
#include "dinerGame/data/ClothingData.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "marrowby/api/utils/Tracer.hpp"

namespace dinerGame::data {

namespace {

using C = ClothingItem;
using marrowby::api::utils::Tracer;

// One catalogue line as plain constant data. The constructor passes the fields on in this order,
// and the table fills them by position, so a field moved or inserted here shifts the meaning of
// each row. Several neighbours have the same type, so the compiler would accept many such mix-ups
// without a word.
struct CatalogueRow {
  // The key for lookups, ownership tests and starter lists. Lookup stops at the first match, so a
  // second row with the same tag would never be returned by getItemFromSKU.
  const char* tag;
  const char* title;
  const char* description;
  // The slot the item fills, compared as exact text. Hair, bangs and facial hair are treated apart
  // from the rest: they are offered without asking who owns them.
  const char* type;
  // Whole cents, so 2500 stands for 25.00. The hair, bangs and facial hair rows carry 0.
  double price;  // cents
  // "male" and "female" restrict an item to that gender. "all" and "swap" both fit everyone; the
  // difference is that "swap" items have a separate tag for each gender, which formatTag builds,
  // while "all" items use one tag for both.
  const char* gender;
  // Flags joined with bitwise or, so one item can carry several; 0 means none. Code outside the
  // table asks for them through clothingHasOption.
  std::uint32_t options;
  // Whether the shop may list the item. It is independent of the next field: "shirt_00" is given
  // at the start but never sold, while "hat01" is given and also sold to a player who lacks it.
  bool inStore;
  // Marks what an ordinary new character starts with. Eight rows set it: one hat, one shirt, one
  // pair of pants, one pair of shoes and four pairs of glasses.
  bool addToDefaultInventory;
  // Twelve hats use this, one for each month, such as "hat24" with 2 and "hat23" with 12. As 0
  // means no month, code that matches a month has to keep 0 from counting as a hit.
  int holidayBonus;  // month, 0 for none
};

// Most of the longer hair styles need both flags, so the pair has a name of its own to keep the
// rows short. Styles that take bangs but have no back part, such as "hair_bob", name the single
// flag instead.
constexpr std::uint32_t BACK_HAIR_BANGS = C::OPTIONS_HAS_BACK_HAIR | C::OPTIONS_SUPPORTS_BANGS;

// The catalogue, in the order every list shows it. Tags name the items' art, so they never change.
// Columns: tag, title, description, type, price, gender, options, inStore, addToDefaultInventory, holidayBonus.
// clang-format off
const CatalogueRow kCatalogue[] = {
    // Hats
    {"visor_purple", "Purple Visor", "", "hat", 2500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"hat01", "Black Visor", "The classic Playvault visor.", "hat", 2500, "all", C::OPTIONS_HAT_CAP, true, true, 0},
    {"hat02", "Bandana", "", "hat", 5500, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"cadet_01", "Cadet Cap", "", "hat", 5000, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"cadet_02", "Cadet Cap II", "", "hat", 5000, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"cadet_03", "Cadet Cap III", "", "hat", 5000, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"beanie_01", "Beanie", "", "hat", 5000, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"beanie_02", "Beanie II", "", "hat", 5000, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"beanie_03", "Beanie III", "", "hat", 5000, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"skully_01", "Skully", "", "hat", 4000, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"skully_02", "Skully II", "", "hat", 4000, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"skully_03", "Skully III", "", "hat", 4000, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"bucket_01", "Bucket Hat", "", "hat", 4000, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"bucket_02", "Bucket Hat II", "", "hat", 4000, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"bucket_03", "Bucket Hat III", "", "hat", 4000, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"fedora_01", "Fedora", "", "hat", 9500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"fedora_02", "Fedora II", "", "hat", 8500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"flatcap_01", "Flat Cap", "", "hat", 6000, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"flatcap_02", "Flat Cap II", "", "hat", 6000, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"flatcap_03", "Flat Cap III", "", "hat", 6000, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"trapper_01", "Trapper Hat", "", "hat", 10000, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"trapper_02", "Trapper Hat II", "", "hat", 10000, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"hat19", "Fur Hat", "", "hat", 10000, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"helmet_01", "Motor Helmet", "", "hat", 15000, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"headphones_01", "Headphones", "", "hat", 12500, "all", C::OPTIONS_HAT_HAIRCLIP, true, false, 0},
    {"hat24", "Valentine Hat", "", "hat", 11000, "all", C::OPTIONS_HAT_CAP, true, false, 2},
    {"hat17", "Green Top Hat", "", "hat", 12000, "all", C::OPTIONS_HAT_CAP, true, false, 3},
    {"hat25", "Bunny Ears", "", "hat", 7500, "all", C::OPTIONS_HAT_SOMBRERO, true, false, 4},
    {"hat26", "Onion Knit Hat", "", "hat", 8500, "all", C::OPTIONS_HAT_HELMET, true, false, 5},
    {"hat15", "Straw Hat", "", "hat", 8500, "all", C::OPTIONS_HAT_SOMBRERO, true, false, 6},
    {"helmet01", "Deradu Helmet", "", "hat", 12500, "all", C::OPTIONS_HAT_HELMET, true, false, 7},
    {"ballhat11", "Turkeys Hat", "", "hat", 4500, "all", C::OPTIONS_HAT_CAP, true, false, 8},
    {"hat16", "Pirate Hat", "", "hat", 10000, "all", C::OPTIONS_HAT_CAP, true, false, 9},
    {"helmet05", "Jack O'Lantern Mask", "", "hat", 10000, "all", C::OPTIONS_HAT_HELMET, true, false, 10},
    {"hat04", "Pilgrim Hat", "", "hat", 7500, "all", C::OPTIONS_HAT_CAP, true, false, 11},
    {"hat23", "Santa Hat", "", "hat", 8500, "all", C::OPTIONS_HAT_HELMET, true, false, 12},
    {"helmet04", "Jester Hat", "", "hat", 12000, "all", C::OPTIONS_HAT_HELMET, true, false, 1},
    {"hotfrankello_hat", "Hot Frankello Hat", "", "hat", 4500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"hat03", "Knit Cap", "", "hat", 7500, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"hat05", "Newsboy Cap", "", "hat", 8500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"hat06", "Tiara", "", "hat", 8500, "all", 0, true, false, 0},
    {"hat07", "Trucker Cap", "", "hat", 8500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"hat09", "Sun Visor", "", "hat", 2500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"hat10", "Sport Visor", "", "hat", 2500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"hat11", "Tennis Visor", "", "hat", 2500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"helmet02", "Viking Helmet", "", "hat", 12500, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"helmet03", "Knight Helmet", "", "hat", 12500, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"hat12", "Halo", "", "hat", 12500, "all", 0, true, false, 0},
    {"hat13", "Royal Crown", "", "hat", 25000, "all", 0, true, false, 0},
    {"hat14", "Sombrero", "", "hat", 9500, "all", C::OPTIONS_HAT_SOMBRERO, true, false, 0},
    {"hat18", "Top Hat", "", "hat", 11000, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"hat20", "Captain Hat", "", "hat", 15000, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"hat21", "Ski Cap", "", "hat", 8500, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"hat22", "Winter Cap", "", "hat", 8500, "all", C::OPTIONS_HAT_HELMET, true, false, 0},
    {"ballhat01", "Ball Cap", "", "hat", 4500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"ballhat02", "Ball Cap II", "", "hat", 4500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"ballhat03", "Ball Cap III", "", "hat", 4500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"ballhat04", "Ball Cap IV", "", "hat", 4500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"ballhat05", "Ball Cap V", "", "hat", 4500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"ballhat06", "Ball Cap VI", "", "hat", 4500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"ballhat07", "Ball Cap VII", "", "hat", 4500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"ballhat08", "Ball Cap VIII", "", "hat", 4500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"ballhat09", "Ball Cap IX", "", "hat", 4500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"ballhat10", "Ball Cap X", "", "hat", 4500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    {"ballhat12", "Ball Cap XII", "", "hat", 4500, "all", C::OPTIONS_HAT_CAP, true, false, 0},
    // Shirts
    {"jacket_uniform", "Uniform Jacket", "", "shirt", 6500, "swap", C::SHIRT_SHORT_COLLAR, true, false, 0},
    {"jacket_lumasto", "Lumasto Shirt", "", "shirt", 6500, "swap", C::SHIRT_SHORT, true, false, 0},
    {"shirt_lempi", "Lempi Top", "", "shirt", 4500, "swap", C::SHIRT_SLEEVELESS, true, false, 0},
    {"shirt_batters", "Batters Jersey", "", "shirt", 10000, "swap", C::SHIRT_SHORT, true, false, 0},
    {"shirt_buffaloes", "Buffaloes Jersey", "", "shirt", 10000, "swap", C::SHIRT_SHORT, true, false, 0},
    {"shirt_coconuts", "Coconuts Jersey", "", "shirt", 10000, "swap", C::SHIRT_SHORT, true, false, 0},
    {"shirt_crushers", "Crushers Jersey", "", "shirt", 10000, "swap", C::SHIRT_SHORT, true, false, 0},
    {"shirt_flapjacks", "Flapjacks Jersey", "", "shirt", 10000, "swap", C::SHIRT_SHORT, true, false, 0},
    {"shirt_hardshells", "Hardshells Jersey", "", "shirt", 10000, "swap", C::SHIRT_SHORT, true, false, 0},
    {"shirt_sizzlers", "Sizzlers Jersey", "", "shirt", 10000, "swap", C::SHIRT_SHORT, true, false, 0},
    {"shirt_tomatoes", "Tomatoes Jersey", "", "shirt", 10000, "swap", C::SHIRT_SHORT, true, false, 0},
    {"uniform", "Work Uniform", "", "shirt", 6500, "swap", C::SHIRT_SHORT, true, false, 0},
    {"shirt_00", "Crispora Shirt", "Your Crispora Uniform", "shirt", 6500, "swap", C::SHIRT_SHORT_COLLAR, false, true, 0},
    {"shirt_01", "Tropical Shirt", "Zadud's favorite shirt!", "shirt", 5000, "swap", C::SHIRT_SHORT_COLLAR, true, false, 0},
    {"shirt_02", "Polo Shirt", "", "shirt", 5000, "swap", C::SHIRT_SHORT_COLLAR, true, false, 0},
    {"shirt_02b", "Tank Top", "", "shirt", 5000, "swap", C::SHIRT_SLEEVELESS, true, false, 0},
    {"bigtop_shirt_2", "Big Top Tee", "", "shirt", 5000, "swap", C::SHIRT_SHORT, true, false, 0},
    {"luau_shirt_3", "Luau Top", "", "shirt", 5000, "swap", C::SHIRT_SLEEVELESS, true, false, 0},
    {"luau_shirt_4", "Luau Shirt", "", "shirt", 6000, "swap", C::SHIRT_SHORT_COLLAR, true, false, 0},
    {"thanksgiving_shirt_1", "Harvest Shirt", "", "shirt", 7500, "swap", C::SHIRT_LONG_COLLAR, true, false, 0},
    {"maple_shirt_2", "Maple Tee", "", "shirt", 5500, "swap", C::SHIRT_SHORT, true, false, 0},
    {"skyninja_shirt_4", "Sky Ninja Shirt", "", "shirt", 6000, "swap", C::SHIRT_SHORT_COLLAR, true, false, 0},
    {"christmas_shirt_2", "Holiday Sweater", "", "shirt", 7500, "swap", C::SHIRT_LONG, true, false, 0},
    {"valentines_shirt_2", "Sweetheart Shirt", "", "shirt", 7000, "swap", C::SHIRT_LONG, true, false, 0},
    {"stpaddys_shirt_4", "Shamrock Shirt", "", "shirt", 7000, "swap", C::SHIRT_SHORT_COLLAR, true, false, 0},
    {"chilifest_shirt_3", "Chili Fest Top", "", "shirt", 5000, "swap", C::SHIRT_SLEEVELESS, true, false, 0},
    {"shirt_03", "Button-Up Shirt", "", "shirt", 7500, "swap", C::SHIRT_LONG_COLLAR, true, false, 0},
    {"shirt_04", "Dress Shirt", "", "shirt", 9000, "swap", C::SHIRT_LONG_COLLAR, true, false, 0},
    {"shirt_05", "Striped Tee", "", "shirt", 6500, "swap", C::SHIRT_SHORT, true, false, 0},
    {"shirt_05b", "Striped Polo", "", "shirt", 6500, "swap", C::SHIRT_SHORT_COLLAR, true, false, 0},
    {"shirt_06", "Graphic Tee", "", "shirt", 7000, "swap", C::SHIRT_SHORT, true, false, 0},
    {"shirt_07", "Golf Shirt", "", "shirt", 5000, "swap", C::SHIRT_SHORT_COLLAR, true, false, 0},
    {"shirt_08", "Ringer Tee", "", "shirt", 7000, "swap", C::SHIRT_SHORT, true, false, 0},
    {"shirt_09", "Long Sleeve Tee", "", "shirt", 8000, "swap", C::SHIRT_LONG, true, false, 0},
    {"shirt_10", "Flannel Shirt", "", "shirt", 9000, "swap", C::SHIRT_LONG_COLLAR, true, false, 0},
    {"shirt_11", "Sequin Top", "", "shirt", 10000, "swap", C::SHIRT_SLEEVELESS, true, false, 0},
    {"shirt_12", "Sleeveless Top", "", "shirt", 8000, "swap", C::SHIRT_SLEEVELESS, true, false, 0},
    {"shirt_13", "Hoodie Tee", "", "shirt", 8500, "swap", C::SHIRT_LONG, true, false, 0},
    {"shirt_14", "Oxford Shirt", "", "shirt", 8500, "swap", C::SHIRT_LONG_COLLAR, true, false, 0},
    {"shirt_15", "Owly Tee", "Vovez's favorite shirt!", "shirt", 6000, "swap", C::SHIRT_SHORT, true, false, 0},
    {"shirt_16", "Pocket Tee", "", "shirt", 6000, "swap", C::SHIRT_SHORT, true, false, 0},
    {"shirt_17", "Camp Shirt", "", "shirt", 7000, "swap", C::SHIRT_SHORT_COLLAR, true, false, 0},
    {"shirt_18", "Halter Top", "", "shirt", 7000, "swap", C::SHIRT_SLEEVELESS, true, false, 0},
    {"shirt_19", "Muscle Tee", "", "shirt", 5000, "swap", C::SHIRT_SLEEVELESS, true, false, 0},
    {"shirt_20", "Baseball Tee", "", "shirt", 6000, "swap", C::SHIRT_SHORT, true, false, 0},
    // Pants
    {"pants_lumasto", "Lumasto Pants", "", "pants", 5000, "swap", 0, true, false, 0},
    {"pants_lempi", "Lempi Pants", "", "pants", 5000, "swap", 0, true, false, 0},
    {"uniform_pants", "Uniform Pants", "", "pants", 5000, "swap", 0, true, false, 0},
    {"pants_batters", "Batters Pants", "", "pants", 5000, "swap", 0, true, false, 0},
    {"pants_buffaloes", "Buffaloes Pants", "", "pants", 5000, "swap", 0, true, false, 0},
    {"pants_coconuts", "Coconuts Pants", "", "pants", 5000, "swap", 0, true, false, 0},
    {"pants_crushers", "Crushers Pants", "", "pants", 5000, "swap", 0, true, false, 0},
    {"pants_flapjacks", "Flapjacks Pants", "", "pants", 5000, "swap", 0, true, false, 0},
    {"pants_hardshells", "Hardshells Pants", "", "pants", 5000, "swap", 0, true, false, 0},
    {"pants_sizzlers", "Sizzlers Pants", "", "pants", 5000, "swap", 0, true, false, 0},
    {"pants_tomatoes", "Tomatoes Pants", "", "pants", 5000, "swap", 0, true, false, 0},
    {"pants_01", "Black Pants", "Basic black pants.", "pants", 2500, "swap", 0, false, true, 0},
    {"pants_02", "Khaki Pants", "", "pants", 2500, "swap", 0, true, false, 0},
    {"pants_03", "Blue Jeans", "", "pants", 2500, "swap", 0, true, false, 0},
    {"pants_04", "Cargo Pants", "", "pants", 3000, "swap", 0, true, false, 0},
    {"pants_05", "Cargo Shorts", "", "pants", 3000, "swap", 0, true, false, 0},
    {"pants_06", "Dark Jeans", "", "pants", 3500, "swap", 0, true, false, 0},
    {"pants_07", "Plaid Pants", "", "pants", 3500, "swap", 0, true, false, 0},
    {"pants_08", "Corduroys", "", "pants", 4000, "swap", 0, true, false, 0},
    {"pants_09", "Track Pants", "", "pants", 4000, "swap", 0, true, false, 0},
    {"pants_10", "Capris", "", "pants", 4000, "swap", 0, true, false, 0},
    {"pants_11", "Dress Slacks", "", "pants", 4500, "swap", 0, true, false, 0},
    {"pants_12", "Patched Jeans", "", "pants", 5000, "swap", 0, true, false, 0},
    {"pants_13", "Checkered Pants", "", "pants", 5000, "swap", 0, true, false, 0},
    {"pants_14", "Board Shorts", "", "pants", 4000, "swap", 0, true, false, 0},
    {"pants_15", "Pinstripe Pants", "", "pants", 5000, "swap", 0, true, false, 0},
    // Jackets
    {"skyninja_jacket_1", "Sky Ninja Jacket", "", "jacket", 8500, "swap", C::JACKET_COLLAR_COVERARMS, true, false, 0},
    {"valentines_jacket_2", "Sweetheart Jacket", "", "jacket", 8500, "swap", C::JACKET_COLLAR_COVERARMS, true, false, 0},
    {"jacket_samurais", "Samurais Jacket", "", "jacket", 12000, "swap", C::JACKET_COVERARMS, true, false, 0},
    {"jacket_turkeys", "Turkeys Jacket", "", "jacket", 12000, "swap", C::JACKET_COVERARMS, true, false, 0},
    {"jacket_batters", "Batters Jacket", "", "jacket", 12000, "swap", C::JACKET_COVERARMS, true, false, 0},
    {"jacket_woollies", "Woollies Jacket", "", "jacket", 12000, "swap", C::JACKET_COVERARMS, true, false, 0},
    {"jacket_gondoliers", "Gondoliers Jacket", "", "jacket", 12000, "swap", C::JACKET_COVERARMS, true, false, 0},
    {"jacket_01", "Leather Jacket", "", "jacket", 17500, "swap", C::JACKET_COLLAR_COVERARMS, true, false, 0},
    {"jacket_02", "Track Jacket", "", "jacket", 10000, "swap", C::JACKET_COVERARMS, true, false, 0},
    {"jacket_03", "Blazer", "", "jacket", 15000, "swap", C::JACKET_COLLAR_COVERARMS, true, false, 0},
    {"jacket_04", "Suit Jacket", "", "jacket", 17500, "swap", C::JACKET_COLLAR_COVERARMS, true, false, 0},
    {"jacket_05", "Hoodie", "", "jacket", 15000, "swap", C::JACKET_COVERARMS, true, false, 0},
    {"jacket_06", "Zip Hoodie", "", "jacket", 15000, "swap", C::JACKET_COVERARMS, true, false, 0},
    {"jacket_07", "Cardigan", "", "jacket", 8500, "swap", C::JACKET_COLLAR_COVERARMS, true, false, 0},
    {"jacket_08", "Pea Coat", "", "jacket", 15000, "swap", C::JACKET_COLLAR_COVERARMS, true, false, 0},
    {"jacket_09", "Vest", "", "jacket", 15000, "swap", C::OPTIONS_HAS_NECK, true, false, 0},
    {"jacket_10", "Sweater Vest", "", "jacket", 15000, "swap", C::OPTIONS_HAS_NECK, true, false, 0},
    {"jacket_11", "Denim Jacket", "", "jacket", 15000, "swap", C::JACKET_COLLAR_COVERARMS, true, false, 0},
    {"jacket_12", "Windbreaker", "", "jacket", 12500, "swap", C::JACKET_COVERARMS, true, false, 0},
    {"jacket_13", "Trench Coat", "", "jacket", 15500, "swap", C::JACKET_COLLAR_COVERARMS, true, false, 0},
    {"jacket_14", "Letter Jacket", "", "jacket", 7500, "swap", C::JACKET_COLLAR_COVERARMS, true, false, 0},
    {"jacket_15", "Bowling Jacket", "", "jacket", 6500, "swap", C::JACKET_COLLAR_SHORTSLEEVE, true, false, 0},
    {"jacket_16", "Shrug", "", "jacket", 6500, "swap", C::JACKET_COLLAR_SHORTSLEEVE, true, false, 0},
    {"jacket_17", "Puffer Vest", "", "jacket", 6500, "swap", C::JACKET_COLLAR_SLEEVELESS, true, false, 0},
    // Hair
    {"hair_alt1left", "Alt Left", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_short01", "Short Crop", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_alt1right", "Alt Right", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_altback1", "Alt Back", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_alt1long", "Alt Long", "", "hair", 0, "male", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hair_altfront1", "Alt Front", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_quarn", "Quarn", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_short02", "Short Crop II", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_messyleft", "Messy Left", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_messyright", "Messy Right", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_messymid1", "Messy Middle", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_messymid2", "Messy Middle II", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_messyback1", "Messy Back", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_messyback2", "Messy Back II", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_messyfront1", "Messy Front", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_messyfront2", "Messy Front II", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_dreadlocks", "Dreadlocks", "", "hair", 0, "male", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hair_mullet", "Mullet", "", "hair", 0, "male", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hair_caveman", "Caveman", "", "hair", 0, "male", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hair_shaggy", "Shaggy", "", "hair", 0, "male", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hair_scene", "Scene", "", "hair", 0, "male", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hair_smoothleft", "Smooth Left", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_smoothright", "Smooth Right", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_smoothmid1", "Smooth Middle", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_smoothmid2", "Smooth Middle II", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_smoothback1", "Smooth Back", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_smoothback2", "Smooth Back II", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_smoothfront1", "Smooth Front", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_smoothfront2", "Smooth Front II", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_wavyleft", "Wavy Left", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_wavyright", "Wavy Right", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_wavymid1", "Wavy Middle", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_wavymid2", "Wavy Middle II", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_wavyback1", "Wavy Back", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_pompadour", "Pompadour", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_wavyfront1", "Wavy Front", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_wavyfront2", "Wavy Front II", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_wedge", "Wedge", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_liberty", "Liberty", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_hitop", "Hi-Top", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_mohawk", "Mohawk", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_cornrows", "Cornrows", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_twist", "Twist", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_combover", "Comb-Over", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_bald", "Bald", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_shaved", "Shaved", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_guywaves", "Waves", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_fade", "Fade", "", "hair", 0, "male", 0, false, false, 0},
    {"hair_ponytailS", "Ponytail (Short)", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_ponytailM", "Ponytail (Medium)", "", "hair", 0, "all", BACK_HAIR_BANGS, false, false, 0},
    {"hair_ponytailL", "Ponytail (Long)", "", "hair", 0, "all", BACK_HAIR_BANGS, false, false, 0},
    {"hair_straightS", "Straight (Short)", "", "hair", 0, "all", BACK_HAIR_BANGS, false, false, 0},
    {"hair_straightM", "Straight (Medium)", "", "hair", 0, "all", BACK_HAIR_BANGS, false, false, 0},
    {"hair_straightL", "Straight (Long)", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_waveS", "Wave (Short)", "", "hair", 0, "all", BACK_HAIR_BANGS, false, false, 0},
    {"hair_waveM", "Wave (Medium)", "", "hair", 0, "all", BACK_HAIR_BANGS, false, false, 0},
    {"hair_waveL", "Wave (Long)", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_flipS", "Flip (Short)", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_flipM", "Flip (Medium)", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_flipL", "Flip (Long)", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_curlS", "Curl (Short)", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_curlM", "Curl (Medium)", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_curlL", "Curl (Long)", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_swirlS", "Swirl (Short)", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_swirlM", "Swirl (Medium)", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_swirlL", "Swirl (Long)", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_bun", "Bun", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_curlytailM", "Curly Tail", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_puffs", "Puffs", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_pigtailsS", "Pigtails (Short)", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_pigtailsM", "Pigtails (Medium)", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_pigtailsL", "Pigtails (Long)", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_pinup", "Pin-Up", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_twintailsL", "Twin Tails", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_odango", "Odango", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_pixie", "Pixie", "", "hair", 0, "female", C::OPTIONS_SUPPORTS_BANGS, false, false, 0},
    {"hair_spike", "Spike", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_shagM", "Shag", "", "hair", 0, "all", BACK_HAIR_BANGS, false, false, 0},
    {"hair_lowtail", "Low Tail", "", "hair", 0, "all", BACK_HAIR_BANGS, false, false, 0},
    {"hair_flock", "Flock", "", "hair", 0, "all", BACK_HAIR_BANGS, false, false, 0},
    {"hair_curlback", "Curled Back", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_braid", "Braid", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_crop", "Crop", "", "hair", 0, "female", C::OPTIONS_SUPPORTS_BANGS, false, false, 0},
    {"hair_bead", "Beads", "", "hair", 0, "all", BACK_HAIR_BANGS, false, false, 0},
    {"hair_beehive", "Beehive", "", "hair", 0, "female", C::OPTIONS_SUPPORTS_BANGS, false, false, 0},
    {"hair_sweep", "Sweep", "", "hair", 0, "female", BACK_HAIR_BANGS, false, false, 0},
    {"hair_bob", "Bob", "", "hair", 0, "all", C::OPTIONS_SUPPORTS_BANGS, false, false, 0},
    {"hair_afro", "Afro", "", "hair", 0, "all", C::OPTIONS_SUPPORTS_BANGS, false, false, 0},
    {"hair_dozezud", "Dozezud", "", "hair", 0, "all", BACK_HAIR_BANGS, false, false, 0},
    // Bangs
    {"hairparts_b_arc", "Arc Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_beach", "Beach Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_blunt", "Blunt Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_breeze", "Breeze Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_broad", "Broad Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_cheer", "Cheer Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_curl", "Curl Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_drape", "Drape Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_drift", "Drift Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_flip", "Flip Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_fringe", "Fringe Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_glam", "Glam Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_hotrod", "Hot Rod Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_pixie", "Pixie Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_prom", "Prom Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_shag", "Shag Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_shy", "Shy Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_sleek", "Sleek Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_soft", "Soft Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_split", "Split Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_sweep", "Sweep Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_wave", "Wave Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_whisp", "Whisp Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_stray", "Stray Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_emo", "Emo Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_quilla", "Quilla Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_brush", "Brush Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_cloak", "Cloak Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_feather", "Feather Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_clip", "Clip Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_cover", "Cover Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    {"hairparts_b_dozezud", "Dozezud Bangs", "", "bangs", 0, "female", C::OPTIONS_HAS_BACK_HAIR, false, false, 0},
    // Shoes
    {"shoes1", "Tan Shoes", "Basic tan shoes.", "shoes", 5000, "all", 0, false, true, 0},
    {"shoes2", "Sneakers", "", "shoes", 5000, "all", 0, true, false, 0},
    {"shoes3", "High Tops", "", "shoes", 5000, "all", 0, true, false, 0},
    {"shoes4", "Loafers", "", "shoes", 5000, "all", 0, true, false, 0},
    {"shoes5", "Sandals", "", "shoes", 6000, "all", 0, true, false, 0},
    {"shoes6", "Boots", "", "shoes", 6000, "all", 0, true, false, 0},
    {"shoes7", "Canvas Shoes", "", "shoes", 5000, "all", 0, true, false, 0},
    {"shoes8", "Cowboy Boots", "", "shoes", 6000, "all", 0, true, false, 0},
    {"shoes9", "Slip-Ons", "", "shoes", 5000, "all", 0, true, false, 0},
    {"shoes10", "Running Shoes", "", "shoes", 5000, "all", 0, true, false, 0},
    {"shoes11", "Skate Shoes", "", "shoes", 5000, "all", 0, true, false, 0},
    {"shoes12", "Rain Boots", "", "shoes", 6000, "all", 0, true, false, 0},
    {"shoes13", "Dress Shoes", "", "shoes", 5000, "all", 0, true, false, 0},
    {"shoes14", "Clogs", "", "shoes", 5000, "all", 0, true, false, 0},
    {"shoes15", "Flats", "", "shoes", 5000, "all", 0, true, false, 0},
    {"shoes16", "Saddle Shoes", "", "shoes", 5000, "all", 0, true, false, 0},
    {"shoes17", "Moccasins", "", "shoes", 5000, "all", 0, true, false, 0},
    {"shoes18", "Wingtips", "", "shoes", 5000, "all", 0, true, false, 0},
    {"shoes19", "Boat Shoes", "", "shoes", 5000, "all", 0, true, false, 0},
    // Facial hair
    {"stubble", "Stubble", "", "facialhair", 0, "male", C::FACIALHAIR_JUSTBASE, false, false, 0},
    {"tuft", "Tuft", "", "facialhair", 0, "male", C::FACIALHAIR_JUSTMOUTH, false, false, 0},
    {"goatee5", "Goatee V", "", "facialhair", 0, "male", C::FACIALHAIR_JUSTBASE, false, false, 0},
    {"goatee2", "Goatee II", "", "facialhair", 0, "male", C::FACIALHAIR_FULL, false, false, 0},
    {"goatee3", "Goatee III", "", "facialhair", 0, "male", C::FACIALHAIR_FULL, false, false, 0},
    {"tovrik", "Tovrik", "", "facialhair", 0, "male", C::FACIALHAIR_JUSTMOUTH, false, false, 0},
    {"soulpatch", "Soul Patch", "", "facialhair", 0, "male", C::FACIALHAIR_JUSTMOUTH, false, false, 0},
    {"mustachepatch", "Mustache and Patch", "", "facialhair", 0, "male", C::FACIALHAIR_JUSTMOUTH, false, false, 0},
    {"mustache2", "Mustache II", "", "facialhair", 0, "male", C::FACIALHAIR_JUSTMOUTH, false, false, 0},
    {"mustache1", "Mustache", "", "facialhair", 0, "male", C::FACIALHAIR_JUSTMOUTH, false, false, 0},
    {"mustache3", "Mustache III", "", "facialhair", 0, "male", C::FACIALHAIR_JUSTMOUTH, false, false, 0},
    {"mustache4", "Mustache IV", "", "facialhair", 0, "male", C::FACIALHAIR_JUSTMOUTH, false, false, 0},
    {"handlebar", "Handlebar", "", "facialhair", 0, "male", C::FACIALHAIR_JUSTMOUTH, false, false, 0},
    {"beardstache", "Beardstache", "", "facialhair", 0, "male", C::FACIALHAIR_FULL, false, false, 0},
    {"dorinbeard", "Dorin Beard", "", "facialhair", 0, "male", C::FACIALHAIR_FULL, false, false, 0},
    {"chinstrap", "Chinstrap", "", "facialhair", 0, "male", C::FACIALHAIR_JUSTBASE, false, false, 0},
    {"amishbeard", "Amish Beard", "", "facialhair", 0, "male", C::FACIALHAIR_FULL, false, false, 0},
    {"shortbeard", "Short Beard", "", "facialhair", 0, "male", C::FACIALHAIR_FULL, false, false, 0},
    {"shortbeard2", "Short Beard II", "", "facialhair", 0, "male", C::FACIALHAIR_FULL, false, false, 0},
    {"fullbeard", "Full Beard", "", "facialhair", 0, "male", C::FACIALHAIR_FULL, false, false, 0},
    {"vandyke", "Van Dyke", "", "facialhair", 0, "male", C::FACIALHAIR_JUSTMOUTH, false, false, 0},
    {"goatee", "Goatee", "", "facialhair", 0, "male", C::FACIALHAIR_JUSTMOUTH, false, false, 0},
    {"tightgoatee", "Tight Goatee", "", "facialhair", 0, "male", C::FACIALHAIR_JUSTMOUTH, false, false, 0},
    {"soulchops", "Soul Chops", "", "facialhair", 0, "male", C::FACIALHAIR_FULL, false, false, 0},
    {"muttonchops", "Mutton Chops", "", "facialhair", 0, "male", C::FACIALHAIR_JUSTBASE, false, false, 0},
    {"sideburns", "Sideburns", "", "facialhair", 0, "male", C::FACIALHAIR_JUSTBASE, false, false, 0},
    {"soulburns", "Soul Burns", "", "facialhair", 0, "male", C::FACIALHAIR_FULL, false, false, 0},
    {"goateeburns", "Goatee Burns", "", "facialhair", 0, "male", C::FACIALHAIR_FULL, false, false, 0},
    {"tuftburns", "Tuft Burns", "", "facialhair", 0, "male", C::FACIALHAIR_FULL, false, false, 0},
    {"tightgoatee2", "Tight Goatee II", "", "facialhair", 0, "male", C::FACIALHAIR_FULL, false, false, 0},
    {"tightgoatee3", "Tight Goatee III", "", "facialhair", 0, "male", C::FACIALHAIR_FULL, false, false, 0},
    // Belts
    {"belt_01", "Brown Belt", "", "accb", 3000, "swap", 0, true, false, 0},
    {"belt_02", "Black Belt", "", "accb", 4500, "swap", 0, true, false, 0},
    {"belt_03", "Studded Belt", "", "accb", 4500, "swap", 0, true, false, 0},
    {"belt_04", "Buckle Belt", "", "accb", 6500, "swap", 0, true, false, 0},
    {"belt_05", "Canvas Belt", "", "accb", 5500, "swap", 0, true, false, 0},
    {"belt_06", "Braided Belt", "", "accb", 4500, "swap", 0, true, false, 0},
    {"belt_07", "Sash", "", "accb", 4500, "swap", 0, true, false, 0},
    {"belt_08", "Chain Belt", "", "accb", 6500, "swap", 0, true, false, 0},
    {"belt_09", "Champion Belt", "", "accb", 8500, "swap", 0, true, false, 0},
    {"belt_10", "Western Belt", "", "accb", 6500, "swap", 0, true, false, 0},
    {"belt_11", "Web Belt", "", "accb", 4500, "swap", 0, true, false, 0},
    {"belt_12", "Striped Belt", "", "accb", 4500, "swap", 0, true, false, 0},
    {"belt_13", "Skinny Belt", "", "accb", 4500, "swap", 0, true, false, 0},
    // Face accessories
    {"glasses01", "Sunglasses", "", "accd", 6000, "all", C::OPTIONS_TRACKEYES, true, false, 0},
    {"glasses02", "Aviators", "", "accd", 9000, "all", C::OPTIONS_TRACKEYES, true, false, 0},
    {"glasses03", "Shutter Shades", "", "accd", 7500, "all", C::OPTIONS_TRACKEYES, true, false, 0},
    {"glasses04", "Round Glasses", "Large round glasses.", "accd", 6000, "all", C::OPTIONS_TRACKEYES, true, true, 0},
    {"glasses05", "Gold Wireframes", "Gold wireframe glasses.", "accd", 6000, "all", C::OPTIONS_TRACKEYES, true, true, 0},
    {"glasses06", "Square Glasses", "", "accd", 6000, "all", C::OPTIONS_TRACKEYES, true, false, 0},
    {"glasses07", "Star Glasses", "", "accd", 7500, "all", C::OPTIONS_TRACKEYES, true, false, 0},
    {"glasses08", "Silver Frames", "Silver wireframe glasses.", "accd", 6000, "all", C::OPTIONS_TRACKEYES, true, true, 0},
    {"glasses09", "Black Glasses", "Black stylish glasses.", "accd", 6000, "all", C::OPTIONS_TRACKEYES, true, true, 0},
    {"glasses10", "Cat-Eye Glasses", "", "accd", 6000, "all", C::OPTIONS_TRACKEYES, true, false, 0},
    {"glasses12", "Reading Glasses", "", "accd", 5000, "all", C::OPTIONS_TRACKEYES, true, false, 0},
    {"glasses_zadud", "Raised Shades", "Save them for later!", "accd", 6000, "all", C::OPTIONS_TRACKEYES, true, false, 0},
    // The flower clip: a hat, filed after the face accessories
    {"hat27", "Flower Clip", "", "hat", 1500, "all", C::OPTIONS_HAT_HAIRCLIP, true, false, 0},
    // Body accessories
    {"body_backpack01", "Backpack", "", "acca", 7000, "all", C::BODYACC_FULL, true, false, 0},
    {"body_backpack02", "Backpack II", "", "acca", 7000, "all", C::BODYACC_FULL, true, false, 0},
    {"body_backbag01", "Messenger Bag", "", "acca", 8000, "all", C::BODYACC_FULL | C::OPTIONS_ACCSTAYSBACK, true, false, 0},
    {"body_backbag02", "Messenger Bag II", "", "acca", 9000, "all", C::BODYACC_FULL | C::OPTIONS_ACCSTAYSBACK, true, false, 0},
    {"camppack", "Camping Pack", "", "acca", 12000, "all", C::BODYACC_FULL, true, false, 0},
    {"body_cape01", "Cape", "", "acca", 15000, "all", C::OPTIONS_HAS_NECK | C::OPTIONS_HAS_BACKBODY, true, false, 0},
    {"body_cape02", "Cape II", "", "acca", 15000, "all", C::OPTIONS_HAS_NECK | C::OPTIONS_HAS_BACKBODY, true, false, 0},
    {"body_scarf01", "Scarf", "", "acca", 6000, "all", C::BODYACC_FULL_NECK, true, false, 0},
    {"body_scarf02", "Scarf II", "", "acca", 6000, "all", C::BODYACC_FULL_NECK, true, false, 0},
    {"body_necklace", "Necklace", "", "acca", 10000, "all", C::OPTIONS_HAS_FRONTBODY | C::OPTIONS_IS_NECKLACE, true, false, 0},
    {"body_puka", "Puka Necklace", "", "acca", 5000, "all", C::OPTIONS_HAS_NECK | C::OPTIONS_BEHINDCOLLAR | C::OPTIONS_IS_NECKLACE, true, false, 0},
    {"body_choker", "Choker", "", "acca", 5000, "all", C::OPTIONS_HAS_NECK | C::OPTIONS_BEHINDCOLLAR | C::OPTIONS_IS_NECKLACE, true, false, 0},
    {"body_darkbeadnecklace", "Dark Bead Necklace", "", "acca", 6000, "all", C::OPTIONS_HAS_FRONTBODY | C::OPTIONS_IS_NECKLACE, true, false, 0},
    {"body_lightbeadnecklace", "Light Bead Necklace", "", "acca", 6000, "all", C::OPTIONS_HAS_FRONTBODY | C::OPTIONS_IS_NECKLACE, true, false, 0},
    {"body_goldlocket", "Gold Locket", "", "acca", 7000, "all", C::OPTIONS_HAS_FRONTBODY | C::OPTIONS_IS_NECKLACE, true, false, 0},
    {"body_dogtags", "Dog Tags", "", "acca", 6000, "all", C::OPTIONS_HAS_FRONTBODY | C::OPTIONS_IS_NECKLACE, true, false, 0},
    {"bodyacc_01", "Shoulder Bag", "", "acca", 5000, "all", C::BODYACC_FULL | C::OPTIONS_ACCSTAYSBACK, true, false, 0},
    {"bodyacc_02", "Shoulder Bag II", "", "acca", 5000, "all", C::BODYACC_FULL | C::OPTIONS_ACCSTAYSBACK, true, false, 0},
    {"bodyacc_03", "Satchel", "", "acca", 6000, "all", C::BODYACC_FULL | C::OPTIONS_ACCSTAYSBACK, true, false, 0},
    {"bodyacc_04", "Guitar", "", "acca", 7000, "all", C::BODYACC_FULL | C::OPTIONS_ACCSTAYSBACK, true, false, 0},
    {"bodyacc_05", "Bib", "", "acca", 5000, "all", C::OPTIONS_HAS_NECK | C::OPTIONS_HAS_FRONTBODY, true, false, 0},
    {"bodyacc_06", "Apron", "", "acca", 6000, "all", C::OPTIONS_HAS_NECK | C::OPTIONS_HAS_FRONTBODY, true, false, 0},
    {"bodyacc_07", "Pendant", "", "acca", 5000, "all", C::OPTIONS_HAS_NECK | C::OPTIONS_IS_NECKLACE, true, false, 0},
    {"bodyacc_08", "Pendant II", "", "acca", 5000, "all", C::OPTIONS_HAS_NECK | C::OPTIONS_IS_NECKLACE, true, false, 0},
    // Arm accessories
    {"spookyarmwarmers", "Spooky Arm Warmers", "", "accc", 4000, "all", C::SHIRT_LONG | C::OPTIONS_ACCSTAYSBACK | C::OPTIONS_HAS_CUFF, true, false, 0},
    {"pinkarmwarmers", "Pink Arm Warmers", "", "accc", 4000, "all", C::SHIRT_LONG | C::OPTIONS_ACCSTAYSBACK | C::OPTIONS_HAS_CUFF, true, false, 0},
    {"whitearmwarmers", "White Arm Warmers", "", "accc", 4000, "all", C::SHIRT_LONG | C::OPTIONS_ACCSTAYSBACK, true, false, 0},
    {"darkarmwarmers", "Dark Arm Warmers", "", "accc", 4000, "all", C::SHIRT_LONG | C::OPTIONS_ACCSTAYSBACK, true, false, 0},
    {"bracelets", "Bracelets", "", "accc", 2000, "all", 0, true, false, 0},
    {"goldbracelets", "Gold Bracelets", "", "accc", 5000, "all", 0, true, false, 0},
    {"pennybracelets", "Penny Bracelet", "", "accc", 5000, "all", C::OPTIONS_ONLYONEARM, true, false, 0},
    {"pukawrist", "Puka Bracelet", "", "accc", 4000, "all", 0, true, false, 0},
    {"wristband1", "Wristband", "", "accc", 2500, "all", 0, true, false, 0},
    {"wristband2", "Wristband II", "", "accc", 2500, "all", 0, true, false, 0},
    {"wristband3", "Wristband III", "", "accc", 2500, "all", 0, true, false, 0},
    {"beadbracelet5", "Bead Bracelet", "", "accc", 4000, "all", 0, true, false, 0},
    {"bandaid", "Bandage", "", "accc", 2000, "all", C::OPTIONS_ONLYONEARM, true, false, 0},
    {"wristwatch", "Wristwatch", "", "accc", 2000, "all", C::OPTIONS_ONLYONEARM, true, false, 0},
    {"goldwatch", "Gold Watch", "", "accc", 8000, "all", C::OPTIONS_ONLYONEARM, true, false, 0},
};
// clang-format on

// Starter lists of the two premade characters; the basics go on the end unless skipped.
const char* const kZovidStarter[] = {"shirt_01", "hair_zadud_1", "pukawrist",    "body_puka",
                                     "belt_01",  "pants_05",     "glasses_zadud"};
// Five tags of this character's own. With the basics added he owns two shirts, two pairs of pants
// and two pairs of shoes, eight items in all. The tags are not looked up in the catalogue when the
// list is built, so a misspelt one would pass through unnoticed.
const char* const kDavoStarter[] = {"shirt_15", "hair_vovez_1", "belt_02", "shoes5", "pants_03"};
// The plain pants, shirt and shoes. The catalogue marks the same three as default inventory and
// keeps them out of the shop, so this list is how a premade character comes by them. A change to
// the default outfit has to be made in both places.
const char* const kBasics[] = {"pants_01", "shirt_00", "shoes1"};

}  // namespace

// Builds the whole catalogue at once. No profile is read here, so the object can be made before a
// player is loaded; the queries look for one later.
ClothingData::ClothingData(core::GameModule* gameObj) {
  // The row count is known from the array, so one allocation is enough and no item is moved while
  // the vector fills.
  clothing.reserve(std::size(kCatalogue));
  for (const CatalogueRow& row : kCatalogue) {
    // The arguments go by position. Tag, title, description and type are all plain text, and the
    // two flags are both bool, so a swapped pair would still compile and show up only as wrong
    // data.
    clothing.emplace_back(row.tag, row.title, row.description, row.type, row.price, row.gender, row.options,
                          row.inStore, row.addToDefaultInventory, row.holidayBonus);
  }
  // The parameter hides the member of the same name, hence the explicit this. The pointer is kept,
  // not owned, and may be null: profile tests it before use.
  this->gameObj = gameObj;
}

// Decides whether a figure of the given gender can wear an item. Asking for "male" accepts rows
// marked "male", "all" and "swap" and turns down "female". The queries that list tags share this
// one rule, so the shop and the wardrobe cannot disagree about it.
bool ClothingData::genderMatches(const ClothingItem& item, const std::string& gender) {
  return item.gender == ClothingItem::GENDER_ALL || item.gender == gender || item.gender == ClothingItem::GENDER_SWAP;
}

// Gives the current player's data, or null when there is no game object or no profile in it. The
// pointer is fetched anew on each call and not stored, because the game object owns the profile
// and the pointer is good only as long as that one stays in place. Callers have to handle null.
const UserData* ClothingData::profile(const char* askedBy) const {
  if (gameObj != nullptr && gameObj->userData) return gameObj->userData.get();
  // askedBy is the name of the calling query and serves only the log line, so that a missing
  // profile can be traced to the place that needed it. The call goes on with null instead of
  // failing.
  Tracer::error(std::string("ClothingData.") + askedBy + ": no player profile; treating it as owning nothing");
  return nullptr;
}

// Lists tags for one of four purposes, tried in a fixed order: free styles by type, then the
// default items, then the shop, then the wardrobe. The first that applies wins, so defaultOnly
// overrides storeMode. The holiday month matters to the shop alone, and the premade flag is
// accepted but has no effect. The result can be empty and never holds gendered tags; pass them
// through formatTag for that.
std::vector<std::string> ClothingData::getAvailableClothingTags(const std::string& type, const std::string& gender,
                                                                bool storeMode, bool defaultOnly, bool /*isPremade*/,
                                                                double holidayMonth) const {
  std::vector<std::string> tags;
  // Every figure may pick any free style of its gender, owned or not.
  if (type == ClothingItem::TYPE_HAIR || type == ClothingItem::TYPE_BANGS || type == ClothingItem::TYPE_FACIALHAIR) {
    // The mode flags and the month are not looked at in this branch. Asking for "bangs" as "male"
    // gives an empty list, since each bangs row is marked "female", and facial hair for "female"
    // is empty in the same way.
    for (const ClothingItem& item : clothing) {
      if (item.type == type && genderMatches(item, gender)) tags.push_back(item.tag);
    }
    // Leaving here keeps the free styles away from the ownership tests below. It also means that
    // no profile is needed, so choosing hair works and logs nothing before a player is loaded.
    return tags;
  }
  // This depends on the catalogue alone, so like the free styles it needs no profile.
  if (defaultOnly) {
    for (const ClothingItem& item : clothing) {
      // The type has to match exactly; the word "any" has no special meaning here and would give
      // an empty list. For "accd" the result is "glasses04", "glasses05", "glasses08" and
      // "glasses09".
      if (item.type == type && genderMatches(item, gender) && item.addToDefaultInventory) tags.push_back(item.tag);
    }
  } else if (storeMode) {
    // Fetched once before the loop, so a missing profile is logged one time per query and not once
    // per row. Null is kept and dealt with inside the condition.
    const UserData* user = profile("getAvailableClothingTags");
    for (const ClothingItem& item : clothing) {
      // An item has to pass every test: for sale, right gender, not yet owned, not hair, right
      // type and right month. The user test comes before the ownership call, so without a profile
      // nothing counts as owned and the full range is shown. The hair test keeps hair out of an
      // "any" search even if a row were marked for sale. With type "any" and month 2, the one row
      // that passes is "hat24", and that drops out once the player owns it.
      if (item.inStore && genderMatches(item, gender) && !(user && user->alreadyOwnsClothing(item.tag)) &&
          item.type != ClothingItem::TYPE_HAIR && (type == "any" || type == item.type) &&
          (holidayMonth == -1 || holidayMonth == item.holidayBonus)) {
        // The plain tag is stored, also for "swap" items, so a shirt appears once in the shop and
        // not once for each gender.
        tags.push_back(item.tag);
      }
    }
  } else if (const UserData* user = profile("getAvailableClothingTags")) {
    // The wardrobe: owned items in catalogue order, not in the order they were acquired.
    for (const ClothingItem& item : clothing) {
      // Ownership is asked with the plain catalogue tag. An owned tag without a catalogue row is
      // never listed, because the loop goes over rows and not over the player's belongings. The
      // gender test hides items that do not suit the figure even when they are owned.
      if (item.type == type && genderMatches(item, gender) && user->alreadyOwnsClothing(item.tag)) {
        tags.push_back(item.tag);
      }
    }
  }
  // Also reached when the wardrobe was asked for without a profile. The list is then empty, the
  // opposite of the shop, where a missing profile leaves everything on offer.
  return tags;
}

// Tells whether the item with this tag carries the option. An unknown tag gives false and no log
// entry, so a misspelt tag looks the same as an item without the option.
bool ClothingData::clothingHasOption(const std::string& tag, std::uint32_t option) const {
  for (const ClothingItem& item : clothing) {
    // Tag and option are tested together, so a row that has the tag but lacks the option does not
    // end the search. With unique tags the loop then simply runs to the end and the answer comes
    // from the last line.
    if (item.tag == tag && item.hasOption(option)) return true;
  }
  // The premade female's hair is not a catalogue row but takes bangs.
  return tag == "hair_vovez" && option == ClothingItem::OPTIONS_SUPPORTS_BANGS;
}

// Tells whether wearing the item earns its holiday bonus in the given month. The tests run from
// cheap to costly, and the profile is asked for only when an item has already matched in January,
// so the other months work without one.
bool ClothingData::clothingHasHolidayBonus(const std::string& tag, double month) const {
  // Items without a holiday store 0, so a month of 0 would otherwise equal their field and give
  // "hat01" a bonus. This has to come before the comparison below.
  if (month == 0) return false;
  const ClothingItem* item = getItemFromSKU(tag);
  // The null test has to stand first, as the second half reads through the pointer. "hat24" with
  // month 3 ends here because its own month is 2; with month 2 it goes on.
  if (item == nullptr || item->holidayBonus != month) return false;
  // A January item pays only once a new year has begun.
  if (month == GameData::MONTH_JANUARY) {
    // The item has matched by now, so this decides between paying and not paying for a January
    // item such as "helmet04". It is the one step that depends on the player's progress.
    const UserData* user = profile("clothingHasHolidayBonus");
    // Without a profile the new year cannot be confirmed, so the bonus is withheld. The null test
    // also guards the call that follows it.
    return user != nullptr && user->isNewYear(-1);
  }
  // Reached for an item whose month matches and is not January; nothing more is asked of the
  // player then.
  return true;
}

// Tests for a catalogue row with this tag. With alsoGendered set, a base name is also accepted
// when only a gendered row exists for it.
bool ClothingData::clothingExists(const std::string& tag, bool alsoGendered) const {
  for (const ClothingItem& item : clothing) {
    if (item.tag == tag) return true;
    // The suffix is added to the tag that was asked for and never cut from it. Asking for "x"
    // would find a row named "x_male", but asking for "pants_03_male" does not find the row
    // "pants_03". The caller therefore has to pass the plain tag.
    if (alsoGendered && (item.tag == tag + "_male" || item.tag == tag + "_female")) return true;
  }
  return false;
}

// Makes the list of tags a new character owns at the start. The two named characters have fixed
// lists of their own, and any other name gets the catalogue's default items. The gender parameter
// is not used, so both genders start with the same plain tags.
std::vector<std::string> ClothingData::getSKUsForInventory(const std::string& character, const std::string& /*gender*/,
                                                           bool skipBasics) const {
  std::vector<std::string> list;
  // The names are compared exactly, including case. A name with other capitals falls to the
  // general branch and gets the default items.
  if (character == "zovid" || character == "davo") {
    if (character == "zovid") {
      // assign replaces the content and turns each text constant into a string. This list has
      // seven tags, so with the basics the result is ten.
      list.assign(std::begin(kZovidStarter), std::end(kZovidStarter));
    } else {
      list.assign(std::begin(kDavoStarter), std::end(kDavoStarter));
    }
    // Added at the end, so the character's own items stay first. With skipBasics the list holds
    // only those, and the pants, shirt and shoes that every other character gets have to come from
    // elsewhere if they are wanted.
    if (!skipBasics) list.insert(list.end(), std::begin(kBasics), std::end(kBasics));
  } else {
    for (const ClothingItem& item : clothing) {
      // skipBasics has no effect in this branch. The result starts with "hat01", "shirt_00",
      // "pants_01" and "shoes1" and ends with the four pairs of glasses, eight tags in catalogue
      // order.
      if (item.addToDefaultInventory) list.push_back(item.tag);
    }
  }
  std::string joined;
  // The comma goes in front of each tag except the first, which is told by the text still being
  // empty. Two tags "a" and "b" give "a,b" with no comma left over at the end. The right side is
  // finished before anything is appended, so testing joined while adding to it is fine.
  for (const std::string& tag : list) joined += (joined.empty() ? "" : ",") + tag;
  // The joined text exists only for this log line; callers get the tags as a list.
  Tracer::log("Generate Inventory: " + joined);
  return list;
}

// The version for callers that want to change an item. A change reaches the shared catalogue
// entry, so all later queries see it, and a changed tag would break lookups by the old one.
ClothingItem* ClothingData::getItemFromSKU(const std::string& sku) {
  // Casting to const selects the other overload; without it this method would call itself without
  // end. Taking the const away again is allowed because this object was not const to begin with.
  // It keeps the search in one place.
  return const_cast<ClothingItem*>(std::as_const(*this).getItemFromSKU(sku));
}

// Finds an item by exact tag, going through the rows in order. A gendered tag such as
// "pants_03_male" is not found; the plain "pants_03" is.
const ClothingItem* ClothingData::getItemFromSKU(const std::string& sku) const {
  for (const ClothingItem& item : clothing) {
    // The address points into the vector, so it stays good only while the vector is neither
    // resized nor destroyed. In this class the vector is filled in the constructor and not touched
    // by the queries. The caller does not own the item.
    if (item.tag == sku) return &item;
  }
  // Null is the ordinary answer for an unknown tag and is not logged. The callers here,
  // clothingHasHolidayBonus and formatTag, both test for it before reading a field.
  return nullptr;
}

// Turns a plain catalogue tag into the one for a given gender. "pants_03" for "male" gives
// "pants_03_male", while "hat02", which is the same for everyone, comes back as "hat02".
std::string ClothingData::formatTag(const std::string& tag, const std::string& gender) const {
  const ClothingItem* item = getItemFromSKU(tag);
  // Empty text means that there is no such item, so a caller has to test for it before using the
  // result as a name. A tag that already has its suffix ends here too, because it has no row of
  // its own, so the method must not be applied twice to a "swap" item.
  if (item == nullptr) return "";
  // Items for "all", "male" or "female" have a single form, so their tag is already complete. The
  // gender asked for is not compared with the item's own: a "male" hair tag comes back unchanged
  // even for "female".
  if (item->gender != ClothingItem::GENDER_SWAP) return tag;
  // Only an exact "male" gets the male suffix. Every other text, including an empty one, ends in
  // "_female", so the caller has to settle the gender beforehand.
  return tag + (gender == ClothingItem::GENDER_MALE ? "_male" : "_female");
}

}  // namespace dinerGame::data

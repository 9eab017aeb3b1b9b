/*
 * Holds the game's catalogues of upgrades, lobby items, unlocks and mini-game prizes, and answers
 * what the shop may offer and what a rank brings. The constructor fills the tables, and later
 * queries combine them with the profile, chef and clothing reached through the game module, which
 * are looked up at each call and may be null. The inStore flags are shared state: setPrizes clears
 * them and the shop lists read them. It also draws numbers from digit sheets whose glyph widths
 * are kept in matching tables.
 */
#include "dinerGame/data/GameData.hpp"

#include <algorithm>

#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"

namespace dinerGame::data {

using marrowby::api::utils::Tracer;

GameData::GameData(core::GameModule* gameObj) {
  boomboxTag = "";
  jukeboxTag = "";
  phonographTag = "";

  // Entries 0 to 9 are the pixel widths of the digits in sheet order, and entry 10 is the width of
  // the sign. They must match the artwork, because getTextSheet adds them up to find each glyph.
  rankLargeWidths = {110, 56, 98, 87, 102, 90, 99, 90, 91, 99, 0};
  rankSmallWidths = {90, 46, 80, 71, 85, 74, 81, 74, 75, 81, 0};
  qualityWidths = {67, 34, 61, 53, 62, 56, 60, 56, 56, 61, 71};
  scoreWidths = {27, 15, 24, 23, 25, 23, 24, 24, 22, 25, 28};

  setupShopItems();

  // Index 0 is an empty filler so that months 1 to 12 index both lists directly. The two lists
  // must stay in step.
  themeTagsPerMonth = {"", "W", "F", "B", "H", "M", "T", "Z", "O", "L", "P", "C", "V"};
  themeTagNames = {"",        "Crispora",  "Chillunda", "Graddock",    "Hot Frankello", "Sorrel Peak", "Quesadel",
                   "Dovetto", "Vavezizer", "Benvo",     "Pirate Bash", "Chilifest",     "Valentine"};

  setupFurniItems();
  setupMinigamePrizes();
  setupUnlockArray();

  // The member is set only here, so the setup calls above cannot reach the other game data through
  // it.
  this->gameObj = gameObj;
  setupTextSheets();
  // Must come after setupFurniItems, whose list it searches.
  setMusicTags();
}

void GameData::setupTextSheets() {
  // The sheets are library art: without a library (some tests) the numbers
  // simply cannot be drawn, which getTextSheet reports when asked.
  if (!assets::hasLibrary()) return;
  try {
    const assets::AssetLibrary& lib = assets::library();
    rankLargeSheet = lib.newBitmapData("ranktext_large");
    rankSmallSheet = lib.newBitmapData("ranktext_small");
    qualitySheet = lib.newBitmapData("qualitytext");
    scoreSheet = lib.newBitmapData("scoretext");
  } catch (const std::exception& e) {
    // The error stops here and construction goes on. If the third sheet fails, the first two stay
    // usable and getTextSheet returns null for the others.
    Tracer::error(std::string("Error creating the number sheets: ") + e.what());
  }
}

// The result points into furniItems, so it must not be kept across a change to that vector's size.
// An unknown tag gives null, which callers have to check.
FurniData* GameData::getFurniFromTag(const std::string& tag) {
  auto it = std::find_if(furniItems.begin(), furniItems.end(), [&](const FurniData& f) { return f.tag == tag; });
  return it == furniItems.end() ? nullptr : &*it;
}

Upgrade* GameData::getUpgradeFromTag(const std::string& tag) {
  for (std::size_t i = 0; i < shopItems.size(); ++i) {
    if (shopItems[i].tag == tag) {
      // The lookup also writes the item's position in the shop list, counted from 1, so the third
      // item gets index 3. An item's index is refreshed here only when it is looked up.
      shopItems[i].index = static_cast<int>(i) + 1;
      return &shopItems[i];
    }
  }
  return nullptr;
}

// The section decides which rules apply. Upgrades ignore both filter and month, and an unknown
// section gives an empty list.
std::vector<std::string> GameData::getStoreTags(const std::string& section, const std::string& filter, int month) {
  if (section == "furniture" || section == "poster" || section == "wallfloor") {
    return getLobbyStoreTags(section, filter, month);
  }
  if (section == "upgrades") {
    const UserData* user = gameObj ? gameObj->userData.get() : nullptr;
    if (!user) {
      Tracer::error("No player profile to list the upgrades for");
      return {};
    }
    std::vector<std::string> tags;
    for (const auto& u : shopItems) {
      // Napkins are a supply, bought again and again.
      const bool available = !u.toppingType || user->hasTopping(*u.toppingType, false);
      // Napkins skip the topping test as well as the ownership test. Any other upgrade is listed
      // if it is not owned yet and its topping, where it names one, is unlocked.
      if (u.tag == "napkin" || (available && !user->hasBonus(u.tag))) tags.push_back(u.tag);
    }
    return tags;
  }
  if (section == "clothing") {
    const ClothingData* clothing = gameObj ? gameObj->clothingData.get() : nullptr;
    const WorkerData* chef = gameObj ? gameObj->workerData.get() : nullptr;
    if (!clothing || !chef) {
      Tracer::error("No clothing catalogue or chef to list the shop's clothing for");
      return {};
    }
    // The shop offers what the chef can wear and does not own yet.
    return clothing->getAvailableClothingTags(filter == "all" ? "any" : filter, chef->gender, true, false, false,
                                              month);
  }
  return {};
}

std::vector<std::string> GameData::getLobbyStoreTags(const std::string& section, const std::string& filter,
                                                     int month) const {
  const UserData* user = gameObj ? gameObj->userData.get() : nullptr;
  if (!user) {
    Tracer::error("No player profile to list the shop's lobby items for");
    return {};
  }
  // Month 0 asks for the general items and 1 to 12 for that month's letter. Any other value, such
  // as -1, leaves "all" and turns the theme test off.
  std::string wantedTheme = "all";
  if (month == 0) {
    wantedTheme = "g";
  } else if (month > 0 && month <= 12) {
    wantedTheme = themeTagsPerMonth[static_cast<std::size_t>(month)];
  }

  std::vector<std::string> tags;
  for (const auto& f : furniItems) {
    if (f.tag == "wall1" || f.tag == "floor1" || !f.inStore) continue;
    const bool scoreItem = f.special == FurniData::SPECIAL_SCORE || f.special == FurniData::SPECIAL_SCOREBUBBLEGUM;
    // Food score items wait for their topping; the customer ones are always offered.
    if (scoreItem && (f.scoreType == "build" || f.scoreType == "grill") && !user->hasTopping(f.toppingType, false)) {
      continue;
    }
    if (wantedTheme != "all" && f.theme != wantedTheme) continue;
    if (filter == "owned" || filter == "notowned") {
      // One comparison serves both filters: an item is skipped when its ownership differs from
      // what the filter wants. With "notowned" the right side is false, so owned items drop out.
      if (user->alreadyOwnsFurniture(f.tag) != (filter == "owned")) continue;
    } else if (filter != "all") {
      // A filter that is not recognised lets nothing through, so the list comes back empty.
      continue;
    }
    bool sectionMatches = false;
    if (section == "furniture") {
      sectionMatches = f.type == FurniData::TYPE_FURNI;
    } else if (section == "poster") {
      // getStoreTags passes on just three section names, so the branch after this one stands for
      // "wallfloor".
      sectionMatches = f.type == FurniData::TYPE_POSTER;
    } else {
      // A room has one wallpaper and one flooring at a time, so owned ones are never offered again.
      sectionMatches = (f.type == FurniData::TYPE_WALLPAPER || f.type == FurniData::TYPE_FLOORING) &&
                       !user->alreadyOwnsFurniture(f.tag);
    }
    if (sectionMatches) tags.push_back(f.tag);
  }
  return tags;
}

// Unlike getLobbyStoreTags this needs no profile and ignores theme, toppings and ownership. The
// result depends on whether setPrizes has run, since prizes lose their inStore flag there.
std::vector<std::string> GameData::getFurniStoreTags() const {
  std::vector<std::string> tags;
  for (const auto& f : furniItems) {
    if (f.inStore && f.tag != "wall1" && f.tag != "floor1") tags.push_back(f.tag);
  }
  return tags;
}

// Month 0 and anything outside 1 to 12 give an empty text, so the index stays inside the table.
std::string GameData::getHolidayName(int month) const {
  if (month > 0 && month < 13) return themeTagNames[static_cast<std::size_t>(month)];
  return "";
}

std::vector<UnlockData> GameData::getUnlocksAtRank(int rank, bool fillers) const {
  std::vector<UnlockData> found;
  for (const auto& u : unlockArray) {
    // Fillers add up over the ranks while other unlocks belong to one rank: at rank 5 the fillers
    // of ranks 1 to 5 are found, but only the other entries of exactly rank 5. The type
    // "toppingfiller" is not "filler", so it follows the exact rule.
    if (fillers ? (u.type == "filler" && u.rank <= rank) : (u.type != "filler" && u.rank == rank)) {
      found.push_back(u);
    }
  }
  return found;
}

std::vector<UnlockData> GameData::getFillerToppingsAtRank(int rank, bool onlyBelow) const {
  std::vector<UnlockData> found;
  for (const auto& u : unlockArray) {
    // Both ends of the range count. An entry with rank 5 and maxRank 9 is found from 5 to 9, and
    // with onlyBelow from 6 to 9.
    if (u.type != "toppingfiller" || rank > u.maxRank) continue;
    if (onlyBelow ? u.rank < rank : u.rank <= rank) found.push_back(u);
  }
  return found;
}

bool GameData::isRarePrize(const std::string& tag) const {
  for (const auto& set : minigamePrizes) {
    // The position in the set marks a rare prize: in a full set of 16 these are the last three, at
    // 13, 14 and 15. Reordering a set therefore changes which prizes are rare.
    for (std::size_t i = 13; i < set.size(); ++i) {
      if (set[i] == tag) return true;
    }
  }
  return false;
}

// Takes the mini-game prizes out of the shop by clearing their inStore flags. Furniture and
// clothing must be loaded first, because a tag that is not found is logged and its item stays on
// sale. Run it once: a second run would report the prizes as duplicates.
void GameData::setPrizes() {
  ClothingData* clothing = gameObj ? gameObj->clothingData.get() : nullptr;
  int furniCount = 0;
  int clothingCount = 0;
  for (std::size_t set = 0; set < minigamePrizes.size(); ++set) {
    for (const auto& tag : minigamePrizes[set]) {
      bool* inStore = nullptr;
      int* counter = nullptr;
      // Furniture is searched first, so a tag found there never reaches the clothing. The two
      // pointers let both kinds share the code below.
      if (FurniData* furni = getFurniFromTag(tag)) {
        inStore = &furni->inStore;
        counter = &furniCount;
      } else if (ClothingItem* item = clothing ? clothing->getItemFromSKU(tag) : nullptr) {
        inStore = &item->inStore;
        counter = &clothingCount;
      } else {
        Tracer::error("Unknown prize for Mini-Game -- can't find it to remove from store: " + tag);
        continue;
      }
      // A flag that is already false counts as a repeat, so an item created with inStore off is
      // reported here too.
      if (*inStore) {
        *inStore = false;
        ++*counter;
      } else {
        Tracer::error("This prize is added more than once: " + tag);
      }
    }
    // The size is only reported; a set of another size has still been taken out of the shop. Sets
    // are numbered from 0 in the message.
    if (minigamePrizes[set].size() != 16) {
      Tracer::error("Not enough Prizes for Set " + std::to_string(set) + " (" +
                    std::to_string(minigamePrizes[set].size()) + " instead of 16)");
    }
  }
  Tracer::info("Removed Mini-Game Prizes from Store: " + std::to_string(furniCount) + " Furni, " +
               std::to_string(clothingCount) + " Clothing.");
}

// Remembers the tag of the furniture for each kind of music player. If two items share a kind, the
// later one in the list wins.
void GameData::setMusicTags() {
  for (const auto& f : furniItems) {
    if (f.special != FurniData::SPECIAL_MUSIC) continue;
    if (f.scoreType == "boombox") {
      boomboxTag = f.tag;
    } else if (f.scoreType == "phonograph") {
      phonographTag = f.tag;
    } else if (f.scoreType == "jukebox") {
      jukeboxTag = f.tag;
    } else {
      Tracer::error("Unknown music furniture - scoreType needs to be set to the music type: " + f.tag);
    }
  }
}

rt::Ref<rt::Bitmap> GameData::getTextSheet(const std::string& style, double number, bool withSign) const {
  // The quality sheet is the default, so a style that is not recognised is drawn with it.
  const std::shared_ptr<rt::BitmapData>* sheet = &qualitySheet;
  const std::array<int, 11>* widths = &qualityWidths;
  if (style == "large") {
    sheet = &rankLargeSheet;
    widths = &rankLargeWidths;
  } else if (style == "small") {
    sheet = &rankSmallSheet;
    widths = &rankSmallWidths;
  } else if (style == "score") {
    sheet = &scoreSheet;
    widths = &scoreWidths;
  }
  if (!*sheet) {
    Tracer::error("No digit sheet for the style " + style);
    return nullptr;
  }
  const rt::BitmapData& source = **sheet;

  // The sheets hold digits only: a sign, point or exponent in the text has no glyph and is left out.
  const std::string text = rt::numberToText(number);
  std::vector<int> digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits.push_back(c - '0');
  }
  // The drawing goes on after this message: -15 comes out as 15.
  if (digits.size() != text.size()) Tracer::error("Digit sheets draw whole numbers of zero or more, not " + text);

  // For 12 with a sign in the quality style the width is 71 + 34 + 61 = 166. The rank tables hold
  // 0 for the sign, so it adds nothing there.
  int width = withSign ? (*widths)[10] : 0;
  for (int d : digits) width += (*widths)[static_cast<std::size_t>(d)];
  // Without a digit or a sign there is nothing to draw, so callers must expect null here as well
  // as for an absent sheet.
  if (width <= 0) return nullptr;

  auto data = std::make_shared<rt::BitmapData>(width, source.height(), true, 0x00FFFFFF);
  const double height = source.height();
  double x = 0;
  for (int d : digits) {
    double left = 0;
    // A glyph starts where the narrower or wider ones before it end: the quality digit 2 starts at
    // 67 + 34 = 101.
    for (int i = 0; i < d; ++i) left += (*widths)[static_cast<std::size_t>(i)];
    const double w = (*widths)[static_cast<std::size_t>(d)];
    // The target is transparent and glyphs never overlap, so a plain copy equals merging alpha.
    data->copyPixels(source, rt::Rectangle(left, 0, w, height), rt::Point(x, 0));
    x += w;
  }
  if (withSign) {
    const double w = (*widths)[10];
    // The sign is the last glyph, so it is cut from the right edge of the sheet. It is drawn after
    // the digits.
    data->copyPixels(source, rt::Rectangle(source.width() - w, 0, w, height), rt::Point(x, 0));
  }
  auto bitmap = rt::make<rt::Bitmap>(data, "auto", true);
  // The scale changes only the display size: 166 pixels of data show as 103.75.
  bitmap->setScaleX(0.625);
  bitmap->setScaleY(0.625);
  return bitmap;
}

std::shared_ptr<rt::BitmapData> GameData::getBatterBitmap(const std::string& name) const {
  // Names and bitmaps are paired by index. Stopping at the shorter list means a name without a
  // bitmap gives null.
  for (std::size_t i = 0; i < batterBitmapNames.size() && i < batterBitmaps.size(); ++i) {
    if (batterBitmapNames[i] == name) return batterBitmaps[i];
  }
  return nullptr;
}

int GameData::getSkyStartingFrame() const {
  const UserData* user = gameObj ? gameObj->userData.get() : nullptr;
  // Without a profile the month counts as 0, which leads to frame 1.
  const double month = user ? user->getMonth(-1) : 0;
  if (month == 2 || month == 11) return 8;
  if (month == 3) return 15;
  if (month == 4) return 29;
  if (month == 5 || month == 9) return 36;
  if (month == 6 || month == 8) return 43;
  if (month == 7) return 50;
  if (month == 10) return 57;
  return 1;  // winter: months 0, 1 and 12, and anything unexpected
}

std::string GameData::getTeamSKU(int team) const {
  static const char* const teams[] = {"tomatoes",  "sizzlers",  "hardshells", "coconuts",
                                      "flapjacks", "buffaloes", "crushers"};
  // Teams are numbered from 1, so team 1 reads entry 0 and team 7 entry 6. Other numbers give an
  // empty text.
  if (team >= 1 && team <= 7) return teams[team - 1];
  return "";
}

}  // namespace dinerGame::data

#pragma once
// The read-only game catalogue: shop upgrades, lobby items and month themes,
// the rank unlock schedule, the mini-game prize sets, music tags and digit sheets.
// Built once at start-up and kept by the game object as gameData; only the
// prizes' inStore flags and the upgrades' index change afterwards.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/data/FurniData.hpp"
#include "dinerGame/data/UnlockData.hpp"
#include "dinerGame/data/Upgrade.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/Ref.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::data {

class GameData {
 public:
  // Days a new player works before the first waiter can be hired.
  static constexpr int DAY_TO_HIRE = 3;

  static constexpr int MONTH_JANUARY = 1;
  static constexpr int MONTH_FEBRUARY = 2;
  static constexpr int MONTH_MARCH = 3;
  static constexpr int MONTH_APRIL = 4;
  static constexpr int MONTH_MAY = 5;
  static constexpr int MONTH_JUNE = 6;
  static constexpr int MONTH_JULY = 7;
  static constexpr int MONTH_AUGUST = 8;
  static constexpr int MONTH_SEPTEMBER = 9;
  static constexpr int MONTH_OCTOBER = 10;
  static constexpr int MONTH_NOVEMBER = 11;
  static constexpr int MONTH_DECEMBER = 12;

  // The calendar never leaves this month.
  static constexpr int STARTER_MONTH = 1;

  explicit GameData(core::GameModule* gameObj);
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // Lobby items and upgrades by tag; null when no row has the tag. The
  // upgrade lookup also writes the row's 1-based index.
  FurniData* getFurniFromTag(const std::string& tag);
  Upgrade* getUpgradeFromTag(const std::string& tag);

  // The tags the shop lists for a section ("furniture", "poster", "wallfloor",
  // "upgrades", "clothing"), filtered by ownership ("all", "owned", "notowned")
  // and by month theme (0: general items, 1-12: that month, else no filter).
  std::vector<std::string> getStoreTags(const std::string& section, const std::string& filter = "all", int month = -1);
  std::vector<std::string> getFurniStoreTags() const;
  std::string getHolidayName(int month) const;

  // Schedule rows that unlock at exactly this rank (fillers excluded), or with
  // fillers every filler row at or below it.
  std::vector<UnlockData> getUnlocksAtRank(int rank, bool fillers = false) const;
  std::vector<UnlockData> getFillerToppingsAtRank(int rank, bool onlyBelow = false) const;

  // The bronze, silver and gold pieces at the end of each prize set.
  bool isRarePrize(const std::string& tag) const;
  // Takes every mini-game prize out of the shop, so prizes can only be won;
  // run once after the clothing catalogue exists. Repeats and unknown tags are logged.
  void setPrizes();
  void setMusicTags();

  // A number drawn from a digit sheet ("large", "small", "score", anything else
  // the quality sheet), optionally with the sheet's sign glyph, at 0.625 scale.
  // Empty when the sheet is missing or the number has no digits to draw.
  // The four digit sheets from the library; the constructor calls it.
  void setupTextSheets();
  rt::Ref<rt::Bitmap> getTextSheet(const std::string& style, double number, bool withSign = false) const;
  void setupBatterBitmaps() {}
  std::shared_ptr<rt::BitmapData> getBatterBitmap(const std::string& name) const;

  // Base frame of the outside view for the calendar month.
  int getSkyStartingFrame() const;
  std::string getTeamSKU(int team) const;

  core::GameModule* gameObj = nullptr;

  std::vector<std::string> batterBitmapNames;
  std::vector<std::shared_ptr<rt::BitmapData>> batterBitmaps;
  std::shared_ptr<rt::BitmapData> rankLargeSheet;
  std::shared_ptr<rt::BitmapData> rankSmallSheet;
  std::shared_ptr<rt::BitmapData> qualitySheet;
  std::shared_ptr<rt::BitmapData> scoreSheet;
  // Glyph widths of the sheets: digits 0-9, then the trailing sign glyph (0 where there is none).
  std::array<int, 11> rankLargeWidths{};
  std::array<int, 11> rankSmallWidths{};
  std::array<int, 11> qualityWidths{};
  std::array<int, 11> scoreWidths{};

  std::vector<Upgrade> shopItems;
  std::string boomboxTag;
  std::string jukeboxTag;
  std::string phonographTag;
  std::vector<std::string> themeTagsPerMonth;
  std::vector<std::string> themeTagNames;
  std::vector<FurniData> furniItems;
  std::vector<std::vector<std::string>> minigamePrizes;
  std::vector<UnlockData> unlockArray;

 private:
  std::vector<std::string> getLobbyStoreTags(const std::string& section, const std::string& filter, int month) const;
  void setupShopItems();
  void setupFurniItems();
  void setupMinigamePrizes();
  void setupUnlockArray();
};

}  // namespace dinerGame::data

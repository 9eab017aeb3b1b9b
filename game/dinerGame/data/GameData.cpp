#include "dinerGame/data/GameData.hpp"

#include <algorithm>

#include "marrowby/api/utils/Tracer.hpp"

namespace dinerGame::data {

using marrowby::api::utils::Tracer;

GameData::GameData(core::GameModule* gameObj) {
  boomboxTag = "";
  jukeboxTag = "";
  phonographTag = "";

  // Glyph widths of the digit sheets: digits 0-9, then the trailing sign glyph (0 where there is none).
  rankLargeWidths = {110, 56, 98, 87, 102, 90, 99, 90, 91, 99, 0};
  rankSmallWidths = {90, 46, 80, 71, 85, 74, 81, 74, 75, 81, 0};
  qualityWidths = {67, 34, 61, 53, 62, 56, 60, 56, 56, 61, 71};
  scoreWidths = {27, 15, 24, 23, 25, 23, 24, 24, 22, 25, 28};

  setupShopItems();

  themeTagsPerMonth = {"", "W", "F", "B", "H", "M", "T", "Z", "O", "L", "P", "C", "V"};
  themeTagNames = {"",        "Crispora",  "Chillunda", "Graddock",    "Hot Frankello", "Sorrel Peak", "Quesadel",
                   "Dovetto", "Vavezizer", "Benvo",     "Pirate Bash", "Chilifest",     "Valentine"};

  setupFurniItems();
  setupMinigamePrizes();
  setupUnlockArray();

  this->gameObj = gameObj;
  setMusicTags();
}

FurniData* GameData::getFurniFromTag(const std::string& tag) {
  auto it = std::find_if(furniItems.begin(), furniItems.end(), [&](const FurniData& f) { return f.tag == tag; });
  return it == furniItems.end() ? nullptr : &*it;
}

Upgrade* GameData::getUpgradeFromTag(const std::string& tag) {
  for (std::size_t i = 0; i < shopItems.size(); ++i) {
    if (shopItems[i].tag == tag) {
      shopItems[i].index = static_cast<int>(i) + 1;
      return &shopItems[i];
    }
  }
  return nullptr;
}

std::vector<std::string> GameData::getFurniStoreTags() const {
  std::vector<std::string> tags;
  for (const auto& f : furniItems) {
    if (f.inStore && f.tag != "wall1" && f.tag != "floor1") tags.push_back(f.tag);
  }
  return tags;
}

std::string GameData::getHolidayName(int month) const {
  if (month > 0 && month < 13) return themeTagNames[static_cast<std::size_t>(month)];
  return "";
}

std::vector<UnlockData> GameData::getUnlocksAtRank(int rank, bool fillers) const {
  std::vector<UnlockData> found;
  for (const auto& u : unlockArray) {
    if (fillers ? (u.type == "filler" && u.rank <= rank) : (u.type != "filler" && u.rank == rank)) {
      found.push_back(u);
    }
  }
  return found;
}

std::vector<UnlockData> GameData::getFillerToppingsAtRank(int rank, bool onlyBelow) const {
  std::vector<UnlockData> found;
  for (const auto& u : unlockArray) {
    if (u.type != "toppingfiller" || rank > u.maxRank) continue;
    if (onlyBelow ? u.rank < rank : u.rank <= rank) found.push_back(u);
  }
  return found;
}

bool GameData::isRarePrize(const std::string& tag) const {
  for (const auto& set : minigamePrizes) {
    for (std::size_t i = 13; i < set.size(); ++i) {
      if (set[i] == tag) return true;
    }
  }
  return false;
}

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

std::string GameData::getTeamSKU(int team) const {
  static const char* const teams[] = {"tomatoes",  "sizzlers",  "hardshells", "coconuts",
                                      "flapjacks", "buffaloes", "crushers"};
  if (team >= 1 && team <= 7) return teams[team - 1];
  return "";
}

}  // namespace dinerGame::data

/*
 * Turns the number of prizes a player has won in one mini-game into the level to play and the
 * prize to pay. setupPrizes fills four parallel lists with one entry per prize tag, and
 * decidePrize reads them by position, so a game loads its list before it asks for a prize. The
 * count is read from the profile and never raised here. What decidePrize, setTipsPrize or
 * setNoPrize settles on stays in the four result fields until the game hands it to the screen.
 */
#include "dinerGame/screens/minigames/MiniGame.hpp"

#include <algorithm>
#include <cmath>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/ClothingItem.hpp"
#include "dinerGame/data/FurniData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/screens/MiniGameScreen.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/NumberText.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::Tracer;

MiniGame::MiniGame(MiniGameScreen* screen, rt::Ref<rt::MovieClip> container, std::string type)
    : screen(screen), container(std::move(container)), type(std::move(type)) {}

core::GameModule& MiniGame::gameObj() const { return *screen->gameObj; }

int MiniGame::gameIndex(const std::string& name) const {
  const auto& games = screen->possibleGames;
  const auto it = std::find(games.begin(), games.end(), name);
  return it == games.end() ? -1 : static_cast<int>(it - games.begin());
}

// Gives none for a game missing from the screen's list, for an entry past the stored counts, and
// for a negative or non-finite value. Each caller picks its own fallback: getStartingLevel takes
// none as MAX_LEVEL, decidePrize takes it as 0.
std::optional<double> MiniGame::prizesWon() const {
  const int i = gameIndex(type);
  const auto& counts = gameObj().userData->minigamePrizes;
  if (i < 0 || static_cast<std::size_t>(i) >= counts.size()) return std::nullopt;
  const double n = counts[static_cast<std::size_t>(i)];
  if (!std::isfinite(n) || n < 0) return std::nullopt;
  return std::floor(n);
}

// The game's position selects a set number held by the screen, and that number selects the tags.
// Entries are appended, so a second call on the same game would list its prizes twice.
void MiniGame::setupPrizes(const std::string& whichGame) {
  const int i = gameIndex(whichGame);
  const auto& sets = gameObj().gameData->minigamePrizes;
  if (i < 0 || static_cast<std::size_t>(i) >= screen->prizeSets.size()) {
    Tracer::error("No prize set for mini-game " + whichGame);
    return;
  }
  const double set = screen->prizeSets[static_cast<std::size_t>(i)];
  // The negated test also refuses NaN, which must not reach the cast to an index.
  if (!(set >= 0) || set >= static_cast<double>(sets.size())) {
    Tracer::error("No prize set for mini-game " + whichGame);
    return;
  }
  data::ClothingData& clothing = *gameObj().clothingData;
  for (const std::string& tag : sets[static_cast<std::size_t>(set)]) {
    if (clothing.clothingExists(tag, false)) {
      prizeSKUs.push_back(tag);
      prizeIsClothing.push_back(true);
      prizeClothingMode.emplace_back();
      allowedForRandom.push_back(0);
    } else if (clothing.clothingExists(tag, true)) {
      Tracer::log("GENDERED CLOTHING STILL EXISTS?????? " + tag);
      prizeSKUs.push_back(tag);
      prizeIsClothing.push_back(true);
      prizeClothingMode.emplace_back("gender");
      allowedForRandom.push_back(0);
    } else {
      const data::FurniData* furni = gameObj().gameData->getFurniFromTag(tag);
      // Only furniture other than flooring and wallpaper may be won again. An unknown tag still
      // takes its place in the lists, with 0, because prizes are paid by position and leaving it
      // out would shift the ones after it.
      double repeatable = 0;
      if (!furni)
        Tracer::error("ERROR - UNKNOWN FURNI FOR MINIGAME: " + tag);
      else if (furni->type != data::FurniData::TYPE_FLOORING && furni->type != data::FurniData::TYPE_WALLPAPER)
        repeatable = 1;
      prizeSKUs.push_back(tag);
      prizeIsClothing.push_back(false);
      prizeClothingMode.emplace_back();
      allowedForRandom.push_back(repeatable);
    }
  }
}

double MiniGame::getStartingLevel() {
  const std::optional<double> n = prizesWon();
  // A count of 5 gives 5 and a count of 20 gives 14; a missing count also gives 14.
  const double level = n && *n < MAX_LEVEL ? *n : MAX_LEVEL;
  Tracer::log("Get starting level: " + rt::numberToText(level));
  return level;
}

int MiniGame::levelAfterPrizes(int fromThen) {
  const double level = getStartingLevel();
  return level < MAX_LEVEL ? static_cast<int>(level) + 1 : fromThen;
}

int MiniGame::randomLevel() {
  // A draw of exactly 0 rounds up to 0, which the clamp lifts to 1; a draw of 0.5 gives 7.
  return std::clamp(static_cast<int>(std::ceil(rt::mathRandom() * MAX_LEVEL)), 1, MAX_LEVEL);
}

// Works in cycles of 14 by the count of earlier wins. Counts 0 to 12 pay the prize at that
// position, and 13, 27 and 41 pay the big prizes at 13, 14 and 15. Other counts repeat the regular
// prize at the same place in the cycle if it may be repeated: 20 gives 20 mod 14 = 6. Failing
// that, a random repeatable one is drawn.
void MiniGame::decidePrize() {
  const double n = prizesWon().value_or(0);
  const std::size_t count = prizeSKUs.size();
  std::optional<std::size_t> k;
  std::string line;
  const auto repeatable = [&](std::size_t i) { return i < count && i < allowedForRandom.size() && allowedForRandom[i] == 1; };
  if (n == 13) {
    k = 13, line = "BIG BRONZE PRIZE";
  } else if (n == 27) {
    k = 14, line = "BIG SILVER PRIZE";
  } else if (n == 41) {
    k = 15, line = "BIG GOLD PRIZE";
  } else if (n < 13) {
    k = static_cast<std::size_t>(n), line = "Regular Prize";
  } else if (const auto m = static_cast<std::size_t>(std::fmod(n, 14)); m != 13 && repeatable(m)) {
    k = m, line = "Duplicate Prize (#" + std::to_string(m) + ")";
  } else {
    line = "Random Prize";
    // A count such as 55 also lands here, since 55 mod 14 is 13 and that place has no regular
    // prize. An empty pool leaves k unset.
    std::vector<std::size_t> pool;
    for (std::size_t i = 0; i < REGULAR_PRIZES; ++i)
      if (repeatable(i)) pool.push_back(i);
    if (!pool.empty()) {
      const auto pick = std::min(pool.size() - 1, static_cast<std::size_t>(rt::mathRandom() * static_cast<double>(pool.size())));
      // The flags of the first entry holding the chosen tag.
      const std::string& tag = prizeSKUs[pool[pick]];
      k = static_cast<std::size_t>(std::find(prizeSKUs.begin(), prizeSKUs.end(), tag) - prizeSKUs.begin());
    }
  }
  // A position past the end of a short prize list pays nothing, like an unset one.
  if (k && *k < count) {
    skuToWin = prizeSKUs[*k];
    skuIsClothing = *k < prizeIsClothing.size() && prizeIsClothing[*k];
    skuClothingMode = *k < prizeClothingMode.size() ? prizeClothingMode[*k] : "";
    amountToWin = 1;
  } else {
    setNoPrize();
  }
  Tracer::log(line);
  Tracer::log("(" + skuToWin.value_or("null") + ")");
}

void MiniGame::tempCheckPrizes(const std::vector<std::string>& skus, const std::vector<bool>& isClothing,
                               const std::vector<std::string>& clothingModes) {
  for (std::size_t i = 0; i < skus.size(); ++i) {
    const bool clothingPrize = i < isClothing.size() && isClothing[i];
    std::string tag = skus[i];
    // Gendered clothing is looked up by its male tag, while the log line keeps the plain one.
    if (clothingPrize && i < clothingModes.size() && clothingModes[i] == "gender") tag += "_male";
    bool inStore = false;
    if (clothingPrize) {
      const data::ClothingItem* item = gameObj().clothingData->getItemFromSKU(tag);
      inStore = item && item->inStore;
    } else {
      const data::FurniData* furni = gameObj().gameData->getFurniFromTag(tag);
      inStore = furni && furni->inStore;
    }
    if (inStore) Tracer::log("Prize still in the shop: " + skus[i]);
  }
}

void MiniGame::setNoPrize() {
  skuToWin.reset();
  amountToWin = 0;
  skuIsClothing = false;
  skuClothingMode.clear();
}

void MiniGame::setTipsPrize(double cents) {
  // NaN fails this comparison as well and ends as no prize.
  if (!(cents > 0)) return setNoPrize();
  skuToWin = "tips";
  amountToWin = cents;
  skuIsClothing = false;
  skuClothingMode.clear();
}

void MiniGame::playSound(const std::string& name) const {
  if (gameObj().soundManager) gameObj().soundManager->playSound(name);
}

}  // namespace dinerGame::screens

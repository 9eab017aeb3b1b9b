/*
 * Sorts food tags into meats, sides and dips, maps sauces to clip frames and turns dial angles
 * into piece counts. The lookups compare a tag with fixed tables that are kept by hand, so a new
 * tag needs an entry in its table as well as its constant. Nothing here changes after the tables
 * are built.
 */
#include "dinerGame/data/FoodData.hpp"

#include <algorithm>
#include <array>

namespace dinerGame::data {

namespace {

template <std::size_t N>
bool contains(const std::array<const std::string*, N>& tags, const std::string& tag) {
  // The tables hold pointers to the shared constants, but the texts are compared, so a tag from
  // any source can match.
  return std::any_of(tags.begin(), tags.end(), [&](const std::string* t) { return *t == tag; });
}

}  // namespace

std::vector<std::string> FoodData::getSauces() {
  return {SAUCE_BBQ,      SAUCE_ATOMIC,      SAUCE_TERIYAKI,     SAUCE_CALYPSO,    SAUCE_MEDIUM,
          SAUCE_BUFFALO,  SAUCE_SPICYGARLIC, SAUCE_HONEYMUSTARD, SAUCE_WILDONION,  SAUCE_WASABI,
          SAUCE_PARMESAN, SAUCE_SMOKYBACON,  SAUCE_THAICHILI,    SAUCE_SCORCHBERRY};
}

bool FoodData::isMeat(const std::string& tag) {
  static const std::array<const std::string*, 6> meats = {&MEAT_SHRIMP, &MEAT_STRIPS,  &MEAT_BONELESS,
                                                          &MEAT_WING,   &MEAT_HOGWING, &MEAT_TOFU};
  return contains(meats, tag);
}

bool FoodData::isSide(const std::string& tag) {
  static const std::array<const std::string*, 8> sides = {&SIDE_CARROT,   &SIDE_FRY,         &SIDE_GREENPEPPER,
                                                          &SIDE_CELERY,   &SIDE_CHEESECUBES, &SIDE_REDPEPPER,
                                                          &SIDE_CURLYFRY, &SIDE_POTATOSKIN};
  return contains(sides, tag);
}

bool FoodData::isDip(const std::string& tag) {
  static const std::array<const std::string*, 6> dips = {&DIP_MANGOCHILI, &DIP_RANCH,      &DIP_KUNGPAO,
                                                         &DIP_ZESTYPESTO, &DIP_BLUECHEESE, &DIP_AWESOMESAUCE};
  return contains(dips, tag);
}

// This table is separate from getSauces: a sauce left out here would show the first frame, that of
// parmesan. "bbq" is at index 2 and gives frame 3.
int FoodData::getSauceFrame(const std::string& sauce) {
  // In frame order: the position plus one is the frame.
  static const std::array<const std::string*, 14> byFrame = {
      &SAUCE_PARMESAN, &SAUCE_TERIYAKI,   &SAUCE_BBQ,         &SAUCE_CALYPSO,      &SAUCE_ATOMIC,
      &SAUCE_BUFFALO,  &SAUCE_MEDIUM,     &SAUCE_SPICYGARLIC, &SAUCE_HONEYMUSTARD, &SAUCE_WILDONION,
      &SAUCE_WASABI,   &SAUCE_SMOKYBACON, &SAUCE_THAICHILI,   &SAUCE_SCORCHBERRY};
  for (std::size_t i = 0; i < byFrame.size(); ++i) {
    if (*byFrame[i] == sauce) return static_cast<int>(i) + 1;
  }
  return 1;
}

int FoodData::getSauceNumberAmount(double angle) {
  // One correction only: the dial never reports more than one turn either way.
  if (angle > 360) {
    angle -= 360;
  } else if (angle < 0) {
    angle += 360;
  }
  // Position 1 covers 15 up to but not including 45. An angle of -20 becomes 340 and gives 11,
  // while 375 becomes 15 and gives 1.
  for (int n = 1; n <= 12; ++n) {
    if (angle >= 30.0 * n - 15 && angle < 30.0 * n + 15) return n;
  }
  // Angles below 15 reach this line, as do those still out of range after one correction: 800
  // becomes 440 and gives 12.
  return 12;
}

double FoodData::getMaxCookTime(const std::string&) { return MAX_COOK_TIME; }

// The meat makes no difference to the maximum, so the target is 3600 * 0.5 = 1800 for any tag.
double FoodData::getTargetCookTime(const std::string& meat) { return getMaxCookTime(meat) * 0.5; }

double FoodData::getSafeRemoveBuffer() { return SAFE_REMOVE_BUFFER; }

}  // namespace dinerGame::data

#pragma once
// The read-only game catalogue: shop upgrades, lobby items and month themes,
// the rank unlock schedule, the mini-game prize sets, music tags and digit sheets.
// Built once at start-up and kept by the game object as gameData.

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
};

}  // namespace dinerGame::data

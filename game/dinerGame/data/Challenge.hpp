#pragma once
// One badge: its goal (a type, the type's filter values and a target), its
// reward in tips and prize tickets, its running tally and its display flags.
#include <string>
#include <string_view>

#include "rt/core/Value.hpp"

namespace dinerGame::data {

class Challenge {
 public:
  static inline const std::string RANK = "rank";
  static inline const std::string UPGRADES = "upgrades";
  static inline const std::string FURNITURE = "furniture";
  static inline const std::string REWARDFURNI = "rewardfurni";
  static inline const std::string CLOTHING = "clothing";
  static inline const std::string REWARDCLOTHING = "rewardclothing";
  static inline const std::string REWARDANY = "rewardany";
  static inline const std::string PURCHASES = "purchases";
  static inline const std::string SEALS = "seals";
  static inline const std::string USETOPPING = "usetopping";
  static inline const std::string SCORE = "score";
  static inline const std::string RIBBON = "ribbon";
  static inline const std::string SERVICEQUALITY = "servicequality";
  static inline const std::string SERVECUSTOMERS = "servecustomers";
  static inline const std::string PAYDAY = "payday";
  static inline const std::string UNLOCKTOPPING = "unlocktopping";
  static inline const std::string HAT = "hat";
  static inline const std::string METER = "meter";
  static inline const std::string MINIGAME = "minigame";
  static inline const std::string PRIZE = "prize";
  static inline const std::string MULTIPRIZE = "multiprize";
  static inline const std::string TAGGED = "tagged";
  static inline const std::string UNLOCKCUSTOMER = "unlockcustomer";
  static inline const std::string UNLOCKSEASON = "unlockseason";
  static inline const std::string UNLOCKHOLIDAY = "unlockholiday";
  static inline const std::string SERVECUSTOMERSINMONTH = "servecustomersinmonth";
  static inline const std::string SERVECLOTHING = "serveclothing";

  std::string title;
  std::string description;
  double rewardMoney = 0;
  double tickets = 0;
  std::string challengeType;
  double targetAmount = 0;
  double tally = 0;
  // The untyped filters hold nothing (undefined), a word such as "any" or
  // "all", or their own copy of a list of tags or names.
  rt::Value upgrades;
  std::string sealType = "bronze";
  std::string topping = "soft";
  std::string customer = "any";
  double score = 0;
  std::string scoreType = "Waiting";
  double percentQuality = 100;
  rt::Value customers;
  rt::Value toppings;
  std::string hat = "tacohat";
  std::string machine = "icecream";
  std::string tagName;
  double month = -1;
  rt::Value clothing;
  std::string mochiAchievementID;
  double mochiAchievementPoints = 0;
  bool hasEarnedMochiAchievement = false;
  bool showTally = false;
  rt::Value params;

  Challenge(std::string type, rt::Value params);

  // Whether the goal is met afterwards.
  bool addToTally(double amount);
  bool setTally(double amount);
  void clearTally(bool reset);
  double getRewardAmount() const { return rewardMoney; }
  double getTicketAmount() const { return tickets; }
  // Whole percent 0 to 100; 0 for a target of 0 or not a number.
  double getProgressPercent() const;

  // Filter helpers for the progress hooks.
  static bool isWord(const rt::Value& filter, std::string_view word);
  static bool listHolds(const rt::Value& filter, std::string_view tag);

 private:
  void setupTitles();
  void setupTarget();
  void setupList(rt::Value& field, std::string_view key, std::string_view absent);
  void setupServeClothing();
  double number(std::string_view key) const;
  std::string text(std::string_view key) const;
};

}  // namespace dinerGame::data

/*
 * Turns a badge's type and its loose parameter object into typed fields, then measures a running
 * tally against the target. The constructor picks the parameters to read by type, and the titles
 * and rewards are read last for every type. After that only the tally methods change progress,
 * while the two static helpers let outside code test the untyped filters, which hold nothing, a
 * word or a list.
 */
#include "dinerGame/data/Challenge.hpp"

#include <cmath>

#include "dinerGame/data/UserData.hpp"

namespace dinerGame::data {

Challenge::Challenge(std::string type, rt::Value parameters)
    : challengeType(std::move(type)), params(std::move(parameters)) {
  const std::string& t = challengeType;
  if (t == RANK || t == MINIGAME || t == PRIZE || t == MULTIPRIZE || t == PAYDAY || t == RIBBON ||
      t == UNLOCKHOLIDAY) {
    setupTarget();
  } else if (t == UPGRADES || t == FURNITURE || t == PURCHASES || t == CLOTHING) {
    setupTarget();
    setupList(upgrades, "upgrades", "any");
  } else if (t == SEALS) {
    setupTarget();
    sealType = text("sealType");
  } else if (t == USETOPPING) {
    setupTarget();
    topping = text("topping");
  } else if (t == SCORE) {
    setupTarget();
    customer = params.has("customer") ? text("customer") : "any";
    score = number("score");
    scoreType = text("scoreType");
  } else if (t == METER) {
    setupTarget();
    machine = params.has("machine") ? text("machine") : "any";
    scoreType = params.has("scoreType") ? text("scoreType") : "any";
  } else if (t == TAGGED) {
    setupTarget();
    tagName = text("tagName");
  } else if (t == SERVICEQUALITY) {
    setupTarget();
    percentQuality = number("percentQuality");
  } else if (t == SERVECUSTOMERS || t == UNLOCKCUSTOMER) {
    setupTarget();
    setupList(customers, "customers", "all");
  } else if (t == SERVECUSTOMERSINMONTH) {
    setupTarget();
    setupList(customers, "customers", "all");
    month = number("month");
  } else if (t == SERVECLOTHING) {
    setupServeClothing();
  } else if (t == UNLOCKTOPPING) {
    setupTarget();
    setupList(toppings, "toppings", "all");
  } else if (t == HAT) {
    setupTarget();
    hat = text("hat");
  } else if (t == UNLOCKSEASON) {
    // A season badge is a yes-or-no goal, so its target is fixed at 1 and no targetAmount is read.
    tagName = text("tagName");
    targetAmount = 1;
  }
  // Runs for types without a branch too, such as "rewardfurni", which keep the field defaults and
  // a target of 0.
  setupTitles();
}

// A key the badge needs but the parameters lack reads as not-a-number or no text.
double Challenge::number(std::string_view key) const {
  const rt::Value* v = params.find(key);
  return v ? v->toNumber() : std::nan("");
}

std::string Challenge::text(std::string_view key) const {
  const rt::Value* v = params.find(key);
  return v && !v->isNullish() ? v->toText() : std::string();
}

// A missing target becomes not-a-number, and since comparisons with that are false, such a badge
// never counts as met.
void Challenge::setupTarget() { targetAmount = number("targetAmount"); }

// A list is copied so that later changes to the literal never reach the badge;
// a single word is kept as it is.
void Challenge::setupList(rt::Value& field, std::string_view key, std::string_view absent) {
  const rt::Value* v = params.find(key);
  // The fallback word differs by caller: "any" for purchases and "all" for customers or toppings.
  if (!v) field = std::string(absent);
  else if (v->isArray()) field = v->deepCopy();
  else field = *v;
}

void Challenge::setupServeClothing() {
  setupTarget();
  setupList(customers, "customers", "any");
  const rt::Value* v = params.find("clothing");
  if (!v) return;
  // A single value is wrapped, so "hat01" becomes a list of one and listHolds works on it. Without
  // the key the field stays undefined.
  clothing = v->isArray() ? v->deepCopy() : rt::Value::newArray({*v});
}

void Challenge::setupTitles() {
  if (params.has("title")) title = text("title");
  if (params.has("description")) description = text("description");
  rewardMoney = params.has("rewardMoney") ? number("rewardMoney") : 0;
  tickets = params.has("tickets") ? number("tickets") : 0;
  const rt::Value* tallyFlag = params.find("showTally");
  showTally = tallyFlag && tallyFlag->toBoolean();
  mochiAchievementID = params.has("mochiID") ? text("mochiID") : std::string();
  mochiAchievementPoints = params.has("mochiPoints") ? number("mochiPoints") : 0;
}

bool Challenge::addToTally(double amount) {
  UserData::addToCount(tally, amount);
  // Reaching the target exactly counts, so a tally of 5 meets a target of 5.
  return tally >= targetAmount;
}

bool Challenge::setTally(double amount) {
  tally = amount;
  return amount >= targetAmount;
}

void Challenge::clearTally(bool reset) {
  if (reset) tally = 0;
}

double Challenge::getProgressPercent() const {
  if (targetAmount == 0) return 0;
  // Rounding down keeps 100 for a goal that is really met: 299 of 300 is 99.67 and shows as 99.
  if (tally < targetAmount) return std::floor(tally / targetAmount * 100);
  return tally >= targetAmount ? 100 : 0;
}

bool Challenge::isWord(const rt::Value& filter, std::string_view word) {
  return filter.isString() && filter.asString() == word;
}

bool Challenge::listHolds(const rt::Value& filter, std::string_view tag) {
  // A word such as "any" is not a list and gives false here; isWord is the test for it.
  if (!filter.isArray()) return false;
  for (const auto& v : filter.array())
    if (v.isString() && v.asString() == tag) return true;
  return false;
}

}  // namespace dinerGame::data

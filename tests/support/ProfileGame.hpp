#pragma once
// A game object with the long-lived data objects the profile works with, its
// save slots on an in-memory store, and a recording stand-in for the menu
// library's message bar, analytics and badge report.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/ProfileServices.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"

namespace testing_support {

// Records what the profile asks of the menu library; the message bar is the
// text on screen, or "" when none is shown.
struct RecordingProfileServices : dinerGame::data::ProfileServices {
  std::string messageBar;
  std::vector<std::string> messageBars;
  std::vector<std::pair<std::string, std::string>> metrics;
  int statsSubmitted = 0;

  void showMessageBar(const std::string& text, bool) override {
    messageBar = text;
    messageBars.push_back(text);
  }
  void removeMessageBar() override { messageBar.clear(); }
  void trackCustomMetric(const std::string& name, const std::string& category) override {
    metrics.emplace_back(name, category);
  }
  void submitStats() override { ++statsSubmitted; }
};

// Collects the game's log lines for the life of the object.
struct TraceCapture {
  std::vector<std::string> lines;
  TraceCapture() {
    marrowby::api::utils::Tracer::setOutputSink([this](const std::string& l) { lines.push_back(l); });
  }
  ~TraceCapture() { marrowby::api::utils::Tracer::setOutputSink({}); }
  bool has(const std::string& text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

// Gives a game object the long-lived data objects the profile works with, the
// profile reporting to `services`.
inline void addProfileObjects(dinerGame::core::GameModule& game, dinerGame::data::ProfileServices& services) {
  game.addProfileData();
  game.userData->services = &services;
}

// Two values alike all through: lists and records by their contents.
inline bool sameValue(const rt::Value& a, const rt::Value& b) {
  if (a.kind() != b.kind()) return false;
  if (a.isArray()) {
    if (a.length() != b.length()) return false;
    for (std::size_t i = 0; i < a.length(); ++i)
      if (!sameValue(a.at(i), b.at(i))) return false;
    return true;
  }
  if (a.isObject()) {
    if (a.object().size() != b.object().size()) return false;
    for (const auto& [k, v] : a.object())
      if (!b.find(k) || !sameValue(v, *b.find(k))) return false;
    return true;
  }
  return a.strictEquals(b);
}

// One day played by the game's own end-of-day rules: its points (just
// reaching the next limit when it ranks up), 20 dollars of tips and a ticket,
// then the cards between days reveal the toppings it unlocked.
inline void playOneDay(dinerGame::data::UserData& u, bool rankUp, double pointsWithout = 0) {
  u.addToDailyScore(80, 80, 80, 80, rankUp ? u.getNextRankLimit() - u.totalScore : pointsWithout, 2000, 1);
  u.saveScores();
  for (const auto& tag : u.getAllToppingsToReveal()) u.rememberRevealedTopping(tag);
}

// Days played as a career leaves its slot: the first day ranks up or not,
// every later day ranks up while the rank is short of `rank`, then
// `daysWithout` days more score `pointsWithout` each, short of the next limit.
inline void playCareer(dinerGame::data::UserData& u, double rank, bool rankUpOnDayOne = false, int daysWithout = 0,
                       double pointsWithout = 0) {
  if (u.currentDay == 1) playOneDay(u, rankUpOnDayOne && u.myRank < rank);
  while (u.myRank < rank) playOneDay(u, true);
  for (int i = 0; i < daysWithout; ++i) playOneDay(u, false, pointsWithout);
  u.saveData(false);
}

// Days without a rank-up, scoring nothing, until the day being played is `day`.
inline void playDaysUntil(dinerGame::data::UserData& u, double day) {
  while (u.currentDay < day) playOneDay(u, false);
  u.saveData(false);
}

// One run of the game on a store: a second ProfileGame on the same store is the
// game started again.
class ProfileGame {
 public:
  explicit ProfileGame(std::shared_ptr<rt::SharedObjectStore> store = std::make_shared<rt::MemoryStore>())
      : store(std::move(store)), registry(this->store), scope(registry) {
    addProfileObjects(game, services);
  }

  dinerGame::data::UserData& user() { return *game.userData; }
  dinerGame::managers::ChallengeManager& badges() { return *game.challengeManager; }
  rt::Value record(int slot) { return registry.getLocal("tulloscrisporahd" + std::to_string(slot), "/")->dataRecord(); }

  std::shared_ptr<rt::SharedObjectStore> store;
  rt::SharedObjectRegistry registry;
  rt::SharedObjectScope scope;
  RecordingProfileServices services;
  dinerGame::core::GameModule game;
};

}  // namespace testing_support

#pragma once
// Closing time: a short animation over the finished day, on the overlay layer,
// with the chef standing in it and a board of hints showing the first three
// wing orders of the day's lineup. At its last frame the day is marked over and
// the end-of-day results take over.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/data/CustomerOrder.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/ListenerScope.hpp"

namespace dinerGame::core {
class GameModule;
}
namespace dinerGame::models {
class Worker;
}

namespace dinerGame::screens {

class FinishDayScreen {
 public:
  static constexpr int HINT_ROWS = 3;
  // The clip's frame on which the chef changes to its "score_ok" pose.
  static constexpr int SCORE_FRAME = 52;

  explicit FinishDayScreen(core::GameModule* gameObj);
  FinishDayScreen(const FinishDayScreen&) = delete;
  FinishDayScreen& operator=(const FinishDayScreen&) = delete;
  ~FinishDayScreen();

  void setupScreen();
  void setupOrderHints();
  void updateScreen(rt::Event& event);
  void destroy();

  // The frame of the meat hint that shows a meat tag; 1 for anything unknown.
  static int getMeatHintFrame(const std::string& meat);
  // The wing rows the board shows: the first three of the lineup's orders,
  // customer by customer. Customers after the third row are not asked.
  static std::vector<data::WingRow> getHintRows(const std::vector<double>& lineup,
                                                const std::function<data::CustomerOrder(double)>& orderOf);

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  std::unique_ptr<models::Worker> worker;

 private:
  rt::ListenerScope scope;
};

}  // namespace dinerGame::screens

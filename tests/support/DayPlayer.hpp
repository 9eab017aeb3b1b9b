#pragma once
// A scripted player for whole days, headless: it reads the stations' state and
// acts only through pointer input at window points, one order at a time — take
// the order, fry each batch, sauce it, lay the pieces, sides and dips on the
// plate, finish it, put the ticket on the tray and wait for the serving to end.
// On the first day it follows the lesson: each gated move waits for the step
// that teaches it, and the ticket goes where the drag demonstration points.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/geom/Point.hpp"

namespace rt {
class DisplayObject;
class HeadlessHost;
}  // namespace rt
namespace dinerGame::core {
class GameModule;
}
namespace dinerGame::data {
class CustomerOrder;
struct WingRow;
}
namespace dinerGame::models {
class Ticket;
}

namespace testing_support {

class DayPlayer {
 public:
  DayPlayer(rt::HeadlessHost& host, dinerGame::core::GameModule& game) : host(host), game(game) {}

  // Plays orders until the day is over and its results are up; false (with
  // `failure` telling where) when a step never comes about within its frames.
  bool playDay(int frameLimit = 60000);
  // Takes the next order and serves it; false as above.
  bool playOrder();
  // The day is over and the end-of-day results are showing.
  bool resultsShowing() const;

  // One frame; every frame the player runs goes through here.
  void frame();
  // Frames until the condition holds, at most `limit`; false when it never does.
  bool runUntil(const std::function<bool()>& done, int limit, const char* what);
  // Presses and releases on a named object once the pointer can reach it.
  bool press(const std::string& path, int limit = 600);
  bool pressable(const std::string& path);

  rt::HeadlessHost& host;
  dinerGame::core::GameModule& game;
  std::string failure;
  int ordersServed = 0;
  int framesRun = 0;
  // The frame at which each serving scene began.
  std::vector<int> servingFrames;
  // With recordPointer, every pointer event as the game's command-line option
  // that replays it ("--press X,Y@F", "--move", "--release", "--click").
  bool recordPointer = false;
  std::vector<std::string> pointerScript;

 private:
  // During the first day's lesson, waits for the step whose hint teaches the next
  // action (the controls answer only then); false, naming the step it stays at, when it never comes.
  bool lessonAt(int step, const std::string& what);
  // Where the lesson's drag demonstration ends, in the window; none without one.
  std::optional<rt::Point> lessonDragEnd();
  bool goTo(const std::string& station);
  bool takeOrder();
  bool fry(const dinerGame::data::WingRow& row, int& basketColumn, int& basketRow);
  bool carryBasketToSauce(int column, int row);
  bool sauceNextBowl(const std::string& sauce);
  bool buildPlate(int pieces);
  // Drags a new item from its bin to a point of the plate.
  bool takeFromBin(const std::string& tag, double plateX, double plateY);
  bool addDip(const std::string& dip);
  bool addLessonDips(const dinerGame::data::CustomerOrder& order);
  bool sendTicket(const std::shared_ptr<dinerGame::models::Ticket>& ticket);
  bool waitForServing(const std::shared_ptr<dinerGame::models::Ticket>& ticket);

  void down(const rt::Point& at);
  void move(const rt::Point& at);
  void up(const rt::Point& at);
  void click(const rt::Point& at);
  void record(const char* option, const rt::Point& at);
  static rt::Point whole(const rt::Point& p);
  // A whole-pixel window point where the pointer reaches a named object.
  rt::Point pointOn(const std::string& path);
  // A point of `space` in the window's coordinates.
  static rt::Point at(const rt::DisplayObject& space, double x, double y);
  // The middle of an object's bounds in the window.
  static rt::Point middleOf(const rt::DisplayObject& object);
  // The pointer at `p` lands on `target` or something inside it.
  bool reaches(const rt::Point& p, const rt::DisplayObject& target);
};

}  // namespace testing_support

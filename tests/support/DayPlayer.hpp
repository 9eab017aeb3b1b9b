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
namespace marrowby::api::assets {
class MenuScreen;
}
namespace dinerGame::data {
class CustomerOrder;
struct WingRow;
}
namespace dinerGame::models {
class Ticket;
}

namespace testing_support {

// A new slot's profile made ready for days with the dining room: rank 3 (five
// customers a day, two of them dining guests from day 3) and the premade
// waitress hired, as the hire screen does.
void hireWaiterAtRank3(dinerGame::core::GameModule& game);

class DayPlayer {
 public:
  DayPlayer(rt::HeadlessHost& host, dinerGame::core::GameModule& game) : host(host), game(game) {}

  // Plays orders until the day is over and its results are up; false (with
  // `failure` telling where) when a step never comes about within its frames.
  bool playDay(int frameLimit = 60000);
  // Takes the next order and serves it; false as above.
  bool playOrder();
  // Takes the next customer's order at the counter: back at the counter, its
  // ticket hangs written out (or the day is over).
  bool takeOrder();
  // Drags the ticket from the hanger up onto the rail and lets it go `along`
  // the rail, from its start (0) to its end (1).
  bool hangTicketOnRail(std::shared_ptr<dinerGame::models::Ticket> ticket, double along = 0.5);
  // The day is over and the end-of-day results are showing.
  bool resultsShowing() const;

  // One frame; every frame the player runs goes through here.
  void frame();
  // Frames until the condition holds, at most `limit`; false when it never does.
  bool runUntil(const std::function<bool()>& done, int limit, const char* what);
  // Presses and releases on a named object once the pointer can reach it.
  bool press(const std::string& path, int limit = 600);
  bool pressable(const std::string& path);

  // From the end-of-day results to the next day, by pointer only: the results'
  // Continue, the mini-game offer declined, the between-days panel's Continue,
  // the unlock cards, the hire screen when it comes (the first offer is hired)
  // and the start-of-day scene, until the next day's first customer has come in.
  bool playBetweenDays(int frameLimit = 20000);
  // From the title into a saved game's next day: PLAY, the slot's CONTINUE,
  // then as above from the between-days panel.
  bool continueSavedGame(int slot);
  // From the title into a new game's first day, with the first preset chef and
  // the intro skipped, until the day runs.
  bool startNewGame(int slot);
  // From the between-days panel to the next day's first customer.
  bool startNextDay(int frameLimit = 20000);
  // The open panel of that label, or null.
  marrowby::api::assets::MenuScreen* panel(const std::string& label) const;
  // Presses an object once the pointer reaches it and, for a panel button, once it is enabled.
  bool pressObject(const rt::DisplayObject& target, int limit = 600);
  // What the last walk between days met: the unlock cards shown, in order
  // (fades left out), and whether a waiter was hired on the way.
  struct BetweenDays {
    std::vector<std::string> unlockCards;
    bool hired = false;
  } between;

  rt::HeadlessHost& host;
  dinerGame::core::GameModule& game;
  std::string failure;
  int ordersServed = 0;
  int framesRun = 0;
  // CPU time spent inside the game's frames (input delivery included), without
  // the player's own reading of the tree between them nor the clock's own cost: what a benchmark reports as the game's.
  double gameSeconds = 0;
  // Orders of dining-room guests, brought to the counter by the waiter, taken
  // at the guest's table and served there.
  int diningOrdersTaken = 0;
  int diningOrdersServed = 0;
  // Called after every frame the player runs (a test may look at each screen the walk reaches).
  std::function<void()> afterFrame;
  // Called at each dining station once the guest is seen at the table, with
  // the station's name (a test may look at the scene there).
  std::function<void(const std::string& station)> atTable;
  // The frame at which each serving scene began.
  std::vector<int> servingFrames;
  // With recordPointer, every pointer event as the game's command-line option
  // that replays it ("--press X,Y@F", "--move", "--release", "--click").
  bool recordPointer = false;
  std::vector<std::string> pointerScript;
  // Called before each press, click and release ("--press", "--click",
  // "--release") with its window point (a test may look at the scene there).
  std::function<void(const std::string& gesture, const rt::Point& at)> beforePointer;

 private:
  // During the first day's lesson, waits for the step whose hint teaches the next
  // action (the controls answer only then); false, naming the step it stays at, when it never comes.
  bool lessonAt(int step, const std::string& what);
  // Where the lesson's drag demonstration ends, in the window; none without one.
  std::optional<rt::Point> lessonDragEnd();
  bool goTo(const std::string& station);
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

  // The dining room (DayPlayerDining.cpp).
  // The first in the order line is the waiter with a dining order.
  bool waiterAtCounter() const;
  // The stations where the order in hand is taken and served.
  const char* takeOrderStation() const;
  const char* servingStation() const;
  // The guest is seated at the table of the dining station on screen.
  bool guestSeated() const;
  // Waits for the guest at the table.
  bool meetGuest();
  bool diningOrder = false;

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
  // A point of the window where the pointer reaches `target`, if any.
  std::optional<rt::Point> reachablePoint(const rt::DisplayObject& target);
  bool hireFirstOffer();
};

}  // namespace testing_support

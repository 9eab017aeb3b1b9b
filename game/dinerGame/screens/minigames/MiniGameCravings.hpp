#pragma once
// Vazezuru Zozovare: five customers come to the counter one after another; for
// each, the host shows two to five tickets and the player taps the one with that
// customer's order. A wrong tap ends the game; five right taps win a prize, fewer
// pay a little in tips. The wrong tickets come from a seeded generator, so the
// same customer at the same level is offered the same wrong orders.
#include <optional>
#include <string>
#include <vector>

#include "dinerGame/data/CustomerOrder.hpp"
#include "dinerGame/screens/minigames/MiniGame.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class MouseEvent;
}

namespace dinerGame::screens {

class MiniGameCravings : public MiniGame {
 public:
  using Tags = std::vector<std::string>;
  // The lists wrong tickets pick from, in pick order, and what a pick falls back to.
  static const Tags MEATS, SAUCES, SIDES, DIPS;

  MiniGameCravings(MiniGameScreen* screen, rt::Ref<rt::MovieClip> container, std::string type);

  void setupScreen() override;
  void updateScreen() override;
  void destroy() override;

  void decideDifficulty();
  void createNewCustomer();
  rt::Ref<rt::MovieClip> buildCustomer(double customerNumber, bool isHeadshot = false);
  void clearCustomer(const rt::Ref<rt::MovieClip>& figure);
  void clickTicket(rt::MouseEvent& event);
  void decideNextRound();
  void checkSuccess();

  // Tickets and wrong orders.
  void createTickets();
  void clearTickets();
  data::CustomerOrder createWrongOrder(const data::CustomerOrder& right, const data::CustomerOrder& complete,
                                       double kind, double customerNumber);
  static bool doOrdersMatch(const data::CustomerOrder& a, const data::CustomerOrder& b);
  void createOrderPanels(const data::CustomerOrder& order, const rt::Ref<rt::MovieClip>& ticket);
  Tags getMeatsAvailable(const Tags& exclude = {}) const;
  Tags getSaucesAvailable(const Tags& exclude = {}) const;
  Tags getSidesAvailable(const Tags& exclude = {}) const;
  Tags getDipsAvailable(const Tags& exclude = {}) const;
  data::CustomerOrder getCorrectOrder(double customerNumber) const;
  data::CustomerOrder getCompleteOrder(double customerNumber) const;
  void setRandomSeed(double seed) { randomSeed = seed; }
  double randomize(bool seeded = true);
  std::string getRandomItem(const Tags& list);
  // The first of the round's four wrong kinds less one, and how many tickets show.
  static int kindOffset(double level, double round);
  static int ticketCount(double level, double round);

  double randomSeed = 1;
  double whichDifficulty = 1;
  double whichRound = 1;
  double maxRounds = 5;
  double roundsWon = 0;
  double ticketTweenTimer = 0;
  double ticketTweenMax = 30;
  double ticketTweenOutMax = 60;
  double ticketPad = 110;
  double ticketOffscreenPad = 640;
  rt::Ref<rt::MovieClip> currentCustomer;
  rt::Ref<rt::MovieClip> previousCustomer;
  bool isHuge = false;
  std::vector<double> customerLineup = {1, 2, 3, 4, 5};
  double correctTicketDistToCenter = 0;
  double offScreenRight = 690;
  double offScreenLeft = -90;
  double centerScreen = 280;
  double walkSpeed = 8;
  std::vector<rt::Ref<rt::MovieClip>> tickets;
  std::vector<double> ticketPositions;
  double whichTicketIsCorrect = -1;
  double choseWhichTicket = -1;
  bool canClick = false;
  bool ticketsEntering = false;
  bool ticketsLeaving = false;
  bool lastTicketLeaving = false;
  rt::Ref<rt::MovieClip> dirirarClip;
  double panelTicketBottom = 231, panelTicketTop = -6, panelWingHeight = 66, panelSideHeight = 33,
         panelDipSize = 33, panelTicketLeft = -65;

 private:
  Tags available(const Tags& list, const std::string& fallback, const Tags& exclude) const;
  std::string pick(const Tags& list);
  void endGame();
  void playHost(const std::string& label);
  rt::Ref<rt::MovieClip> ticketAt(double index) const;

  bool reported = false;
  rt::ListenerScope scope;
};

}  // namespace dinerGame::screens

/*
 * Runs a game of up to five rounds as a small state machine stepped once a frame. setupScreen
 * loads the prizes, then the level and the lineup, and brings in the first customer; updateScreen
 * walks the figures and, on arrival, makes the tickets and slides them in. A tap only records the
 * outcome and starts the tickets leaving; when that slide ends, decideNextRound fetches the next
 * customer or ends the game. One timer serves all three ticket slides, so only one runs at a time
 * and each start sets it back to 0.
 */
#include "dinerGame/screens/minigames/MiniGameCravings.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/CustomerDressing.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/screens/MiniGameScreen.hpp"
#include "dinerGame/screens/minigames/MiniGameFigures.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/QuadraticEase.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::QuadraticEase;
using marrowby::api::utils::Tracer;

namespace {

// The middle of the stage, where the chosen ticket is shown.
constexpr double STAGE_MIDDLE = 320;
// Matches maxRounds: one customer for each round.
constexpr double LINEUP_SIZE = 5;

std::string joinNumbers(const std::vector<double>& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + rt::numberToText(list[i]);
  return out;
}

template <class Step>
void guardedStep(Step step) {
  try {
    step();
  } catch (const std::exception&) {
    // Each step of taking the game apart goes on without the one before.
  }
}

}  // namespace

MiniGameCravings::MiniGameCravings(MiniGameScreen* screen, rt::Ref<rt::MovieClip> container, std::string type)
    : MiniGame(screen, std::move(container), std::move(type)) {}

void MiniGameCravings::setupScreen() {
  clip = ClipUtility::getNewMovieClip("minigameCravingsMC");
  container->addChild(clip);
  screen->setTitle("Vazezuru Zozovare");
  // The prizes come before decideDifficulty, which may take the level from the length of their
  // list.
  setupPrizes(type);
  screen->updateStars();
  decideDifficulty();

  dirirarClip = ClipUtility::getNewMovieClip("minigame_dirirar");
  dirirarClip->setScaleX(-0.77);
  dirirarClip->setScaleY(0.77);
  dirirarClip->setX(95);
  dirirarClip->setY(277);
  clip->mc("dirirarholder")->addChild(dirirarClip);
  dirirarClip->gotoAndPlay("stand");

  clip->child("talktext")->setVisible(false);
  for (int i = 1; i <= static_cast<int>(maxRounds); ++i) clip->mc("light" + std::to_string(i))->gotoAndStop(1);
  createNewCustomer();
}

void MiniGameCravings::decideDifficulty() {
  const double started = getStartingLevel();
  // Counts 0 to 13 give levels 1 to 14. From then on the level is the number of prizes loaded, or
  // 16 when none are.
  whichDifficulty = started < MAX_LEVEL ? started + 1 : (prizeSKUs.empty() ? 16 : static_cast<double>(prizeSKUs.size()));

  std::vector<double> pool = gameObj().userData->getCustomerPool(LINEUP_SIZE, true);
  customerLineup.clear();
  // A drawn customer leaves the pool, so no entry is used twice. A pool of fewer than five gives a
  // shorter lineup, and such a game can pay tips at most.
  while (static_cast<double>(customerLineup.size()) < LINEUP_SIZE && !pool.empty()) {
    const auto i = std::min(pool.size() - 1, static_cast<std::size_t>(rt::mathRandom() * static_cast<double>(pool.size())));
    customerLineup.push_back(pool[i]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (static_cast<double>(customerLineup.size()) < LINEUP_SIZE)
    Tracer::error("Only " + std::to_string(customerLineup.size()) + " customers for Vazezuru Zozovare");
  Tracer::log("Possible Customers: " + joinNumbers(pool));
  Tracer::log("Customer Lineup: " + joinNumbers(customerLineup));
}

rt::Ref<rt::MovieClip> MiniGameCravings::buildCustomer(double customerNumber, bool isHeadshot) {
  auto figure = ClipUtility::getNewMovieClip("customerMC");
  data::CustomerDressing::dress(*figure, gameObj().customerData->getCustomerClipName(customerNumber));
  MiniGameFigures::pose(*figure, isHeadshot);
  return figure;
}

void MiniGameCravings::clearCustomer(const rt::Ref<rt::MovieClip>& figure) { MiniGameFigures::takeApart(*figure); }

void MiniGameCravings::playHost(const std::string& label) {
  if (dirirarClip) dirirarClip->gotoAndPlay(label);
}

// Moves the figures on by one place: the customer before last is taken apart, the last one becomes
// previousCustomer and walks off to the left, and the new one starts beyond the right edge.
// updateScreen then moves both holders.
void MiniGameCravings::createNewCustomer() {
  const auto round = static_cast<std::size_t>(whichRound) - 1;
  // Running out of customers ends the game. The round itself is tested too, because below 1 the
  // subtraction above gives no usable index.
  if (!(whichRound >= 1) || round >= customerLineup.size()) {
    endGame();
    return;
  }
  const double n = customerLineup[round];
  auto previousHolder = clip->mc("previousholder");
  auto currentHolder = clip->mc("customerholder");
  if (previousCustomer) {
    clearCustomer(previousCustomer);
    rt::detach(previousCustomer);
    previousCustomer = nullptr;
  }
  if (currentCustomer) {
    previousCustomer = currentCustomer;
    previousHolder->addChild(previousCustomer);
    previousCustomer->gotoAndPlay("walk");
    // The customer holder came to rest at this x, so the figure leaves from where it stood.
    previousHolder->setX(centerScreen);
    currentCustomer = nullptr;
  }
  currentCustomer = buildCustomer(n, false);
  currentHolder->addChild(currentCustomer);
  currentCustomer->gotoAndPlay("walk");
  currentHolder->setX(offScreenRight);

  auto talk = clip->mc("talktext");
  talk->tf("customername_txt")->setText(gameObj().customerData->getCustomerName(n));
  talk->setVisible(false);
  playHost("okaytostand");
  isHuge = gameObj().customerData->isHuge(n);
}

void MiniGameCravings::updateScreen() {
  if (previousCustomer) {
    auto holder = clip->mc("previousholder");
    if (offScreenLeft < holder->x()) {
      holder->setX(holder->x() - walkSpeed);
      if (holder->x() <= offScreenLeft) previousCustomer->stop();
    }
  }
  if (currentCustomer) {
    auto holder = clip->mc("customerholder");
    if (centerScreen < holder->x()) {
      holder->setX(holder->x() - walkSpeed);
      if (holder->x() <= centerScreen) {
        // The exact centre makes the outer test fail from the next frame on, so tickets are made
        // once per customer. From 690 in steps of 8, the 52nd step reaches 274 and is set back to
        // 280.
        holder->setX(centerScreen);
        currentCustomer->gotoAndPlay("stand");
        createTickets();
        ticketsEntering = true;
        playHost("talk");
        clip->child("talktext")->setVisible(true);
      }
    }
  }

  if (ticketsEntering) {
    if (ticketTweenTimer < ticketTweenMax) {
      ticketTweenTimer += 1;
      for (std::size_t i = 0; i < tickets.size() && i < ticketPositions.size(); ++i)
        tickets[i]->setX(QuadraticEase::easeOut(ticketTweenTimer, ticketPositions[i], -ticketOffscreenPad, ticketTweenMax));
    }
    // Taps count only from here, when the 30 frames are over and the tickets stand still.
    if (ticketTweenTimer >= ticketTweenMax) {
      canClick = true;
      ticketsEntering = false;
    }
  } else if (ticketsLeaving) {
    // The right ticket reaches the middle in 15 frames and the others are gone after 30. The phase
    // lasts 60, so the right ticket stays alone in view for the second half.
    if (ticketTweenTimer < ticketTweenOutMax) {
      ticketTweenTimer += 1;
      for (std::size_t i = 0; i < tickets.size() && i < ticketPositions.size(); ++i) {
        if (static_cast<double>(i) == whichTicketIsCorrect)
          tickets[i]->setX(QuadraticEase::easeOut(std::min(ticketTweenTimer, 15.0), ticketPositions[i],
                                                  correctTicketDistToCenter, 15));
        else
          tickets[i]->setX(QuadraticEase::easeOut(std::min(ticketTweenTimer, ticketTweenMax), ticketPositions[i],
                                                  -ticketOffscreenPad, ticketTweenMax));
      }
    }
    if (ticketTweenTimer >= ticketTweenOutMax) {
      // The flag falls before decideNextRound, which may start the next slide. The chosen ticket's
      // present place is saved as the start of that slide; after a right tap it is the middle of
      // the stage.
      ticketsLeaving = false;
      if (auto chosen = ticketAt(choseWhichTicket))
        ticketPositions[static_cast<std::size_t>(choseWhichTicket)] = chosen->x();
      decideNextRound();
    }
  } else if (lastTicketLeaving) {
    // Follows a right tap only, when the chosen ticket is the one still on the stage. Its 30
    // frames end before the next customer's walk of 52, whose arrival replaces the tickets and
    // resets the timer.
    if (ticketTweenTimer < ticketTweenMax) {
      ticketTweenTimer += 1;
      if (auto chosen = ticketAt(choseWhichTicket))
        chosen->setX(QuadraticEase::easeOut(ticketTweenTimer, ticketPositions[static_cast<std::size_t>(choseWhichTicket)],
                                            -ticketOffscreenPad, ticketTweenMax));
    }
    if (ticketTweenTimer >= ticketTweenMax) lastTicketLeaving = false;
  }
}

// Returns null for -1, for NaN and for an index past either list, so a caller that gets a ticket
// may cast the index and use it on both.
rt::Ref<rt::MovieClip> MiniGameCravings::ticketAt(double index) const {
  if (!(index >= 0) || index >= static_cast<double>(tickets.size()) || index >= static_cast<double>(ticketPositions.size()))
    return nullptr;
  return tickets[static_cast<std::size_t>(index)];
}

void MiniGameCravings::clickTicket(rt::MouseEvent& event) {
  if (!canClick) return;
  // With no match this stays -1 and counts as a wrong tap, since whichTicketIsCorrect is 0 or more
  // once tickets exist.
  choseWhichTicket = -1;
  for (std::size_t i = 0; i < tickets.size(); ++i)
    if (event.currentTarget() == static_cast<rt::EventDispatcher*>(tickets[i].get())) choseWhichTicket = static_cast<double>(i);
  clip->child("talktext")->setVisible(false);
  playSound("grabticket.wav");
  auto light = clip->mc("light" + rt::numberToText(whichRound));
  if (choseWhichTicket != whichTicketIsCorrect) {
    // On the lights, frame 1 is a round still open, 2 a right tap and 3 a wrong one.
    light->gotoAndStop(3);
    currentCustomer->gotoAndPlay("pissed3");
    playHost("lose");
    playSound("customer_pissed.wav");
  } else {
    light->gotoAndStop(2);
    const bool lastRound = whichRound == maxRounds;
    if (lastRound)
      currentCustomer->gotoAndPlay("outsideoverjoyed");
    else
      currentCustomer->gotoAndPlay(rt::mathRandom() < 0.5 || isHuge ? "happy2" : "happy4");
    playHost(lastRound ? "win" : "okay");
    // Raised before the sound is chosen, so the fifth right tap gets the happy customer.
    roundsWon += 1;
    playSound(roundsWon == maxRounds ? "customer_happy.wav" : "getstar.wav");
  }
  if (auto right = ticketAt(whichTicketIsCorrect)) clip->mc("holder")->addChild(right);
  // The tickets leave from where they stand now, so these values replace the off-screen starts
  // used for the slide in. With two tickets at 265 and 375, the right one has 55 to go from 265,
  // or -55 from 375.
  for (std::size_t i = 0; i < tickets.size() && i < ticketPositions.size(); ++i) {
    ticketPositions[i] = tickets[i]->x();
    if (static_cast<double>(i) == whichTicketIsCorrect) correctTicketDistToCenter = STAGE_MIDDLE - tickets[i]->x();
  }
  ticketTweenTimer = 0;
  ticketsEntering = false;
  ticketsLeaving = true;
  canClick = false;
}

// Going on takes a right tap, a round left to play and a customer for it. A lineup of three, all
// served right, therefore ends after round 3.
void MiniGameCravings::decideNextRound() {
  const bool right = choseWhichTicket == whichTicketIsCorrect;
  if (right && whichRound < maxRounds && whichRound < static_cast<double>(customerLineup.size())) {
    whichRound += 1;
    lastTicketLeaving = true;
    ticketTweenTimer = 0;
    for (int i = 1; i <= static_cast<int>(maxRounds); ++i)
      clip->mc("light" + std::to_string(i))->gotoAndStop(i <= roundsWon ? 2 : 1);
    createNewCustomer();
    return;
  }
  endGame();
}

// Both createNewCustomer and decideNextRound can arrive here; the flag lets the screen receive one
// result only. checkSuccess has to fill the result fields before they are passed on.
void MiniGameCravings::endGame() {
  if (reported) return;
  reported = true;
  checkSuccess();
  if (roundsWon == maxRounds) playHost("wintostand");
  screen->finishMiniGame(skuToWin, amountToWin, skuIsClothing, skuClothingMode);
}

void MiniGameCravings::checkSuccess() {
  if (roundsWon >= maxRounds) return decidePrize();
  static constexpr double kTips[] = {0, 50, 75, 100, 150};
  // Three rounds won pay 100. No round won gives 0, which setTipsPrize turns into no prize.
  setTipsPrize(kTips[static_cast<std::size_t>(std::clamp(roundsWon, 0.0, 4.0))]);
}

void MiniGameCravings::destroy() {
  guardedStep([&] {
    if (dirirarClip) rt::detach(dirirarClip);
    dirirarClip = nullptr;
  });
  // This comes before scope.clear() because clearTickets takes each ticket's listener out through
  // the scope.
  guardedStep([&] { clearTickets(); });
  for (auto* figure : {&currentCustomer, &previousCustomer}) {
    guardedStep([&] {
      if (!*figure) return;
      clearCustomer(*figure);
      rt::detach(*figure);
      *figure = nullptr;
    });
  }
  scope.clear();
  if (clip) {
    rt::detach(clip);
    clip = nullptr;
  }
}

}  // namespace dinerGame::screens

// Tickets on the hanger, the rail and the plate's tray: how they are drawn from
// an order, where they ease to, where a drop sends them and when the day is out
// of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dinerGame/data/CustomerOrder.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/text/TextField.hpp"
#include "support/CounterDay.hpp"
#include "support/PointerInput.hpp"

namespace {

using dinerGame::models::Ticket;

struct TicketTest : counter_test::CounterDay, ::testing::Test {
  void SetUp() override { unlockRegulars(8, 30); }

  // A ticket that has slid onto the hanger and been written out.
  std::shared_ptr<Ticket> hangingTicket(double customer = 10) {
    auto t = tickets().addTicket(customer);
    settle(*t);
    t->finishDrawingTicket();
    return t;
  }
  // Frames until the ticket stops easing; how many it took.
  int settle(const Ticket& t) {
    int n = 0;
    while (t.isMoving && n < 100) {
      host.runFrames(1);
      ++n;
    }
    return n;
  }
  // Picks the ticket up where it is and lets it go at (x, y) of the space it
  // lies in (the window's own while the window keeps its first shape).
  void dragTo(Ticket& t, double x, double y) {
    const auto& space = *t.clip->parent();
    const rt::Point grab = space.localToGlobal({t.clip->x(), t.clip->y() + 60 * t.clip->scaleY()});
    const rt::Point drop = space.localToGlobal({x, y});
    host.pointerDown(grab.x, grab.y);
    ASSERT_TRUE(t.isDragging);
    host.pointerMove(drop.x, drop.y);
    host.runFrames(1);
    host.pointerUp(drop.x, drop.y);
    ASSERT_FALSE(t.isDragging);
  }
  static void redraw(Ticket& t, const dinerGame::data::CustomerOrder& order) {
    rt::detach(t.panelHolder);
    t.orderData = order;
    t.createOrderPanels();
  }
};

TEST_F(TicketTest, NumbersTwoDigitsAtLeastAndPanelsStackFromTheOrder) {
  for (auto [before, shown] : {std::pair{0.0, "01"}, std::pair{9.0, "10"}, std::pair{99.0, "100"}}) {
    tickets().ticketNumber = before;
    EXPECT_EQ(tickets().addTicket(10)->clip->tf("number_txt")->text(), shown);
  }

  auto t = tickets().addTicket(10);
  dinerGame::data::CustomerOrder order;
  order.addWings("wing", "buffalo", 6);
  order.addWings("tofu", "bbq", 4, "distroleft");
  order.addSide("celery", 3);
  order.addDip("ranch");
  order.addDip("bluecheese");
  redraw(*t, order);
  ASSERT_EQ(t->panelParts.size(), 7u);
  struct Place {
    std::size_t part;
    double x, y;
    std::string frame;
  };
  const Place places[] = {{0, -65, 165, "wing"},
                          {2, -65, 99, "tofu"},
                          {4, -65, 27, "celery"},
                          {5, -34, -7, "ranch"},
                          {6, 0, -7, "bluecheese"}};
  for (const auto& p : places) {
    auto panel = t->panelParts[p.part].as<rt::MovieClip>();
    EXPECT_EQ(panel->x(), p.x) << p.frame;
    EXPECT_EQ(panel->y(), p.y) << p.frame;
    EXPECT_EQ(panel->currentLabel(), p.frame);
    EXPECT_FALSE(panel->visible());
  }
  EXPECT_EQ(t->panelParts[1], t->panelParts[0].as<rt::MovieClip>()->mc("sauce"));
  EXPECT_EQ(t->panelParts[3].as<rt::MovieClip>()->currentLabel(), "bbq");
  EXPECT_EQ(t->panelParts[2].as<rt::MovieClip>()->mc("distro")->currentLabel(), "distroleft");
  EXPECT_EQ(t->panelParts[2].as<rt::MovieClip>()->tf("num_txt")->text(), "4");

  order.dips.clear();
  redraw(*t, order);
  EXPECT_EQ(t->panelParts[4]->y(), -7) << "without dips the last side tops the panel area";
}

TEST_F(TicketTest, OnlyRevealedPartsAreCachedAndTheFinishedTicketChangesNoMore) {
  auto t = tickets().addTicket(10);
  dinerGame::data::CustomerOrder order;
  order.addWings("wing", "buffalo", 6);
  order.addSide("celery", 3);
  redraw(*t, order);
  t->drawTicketDetails(0);
  t->drawTicketDetails(2);
  t->drawTicketDetails(7);  // beyond the parts: nothing
  auto wing = t->panelParts[0];
  auto sauce = t->panelParts[1];
  EXPECT_TRUE(wing->visible());
  EXPECT_FALSE(sauce->visible()) << "the sauce band waits for its own statement";
  t->finishDrawingTicket();
  EXPECT_FALSE(t->isDrawingOrder);
  EXPECT_TRUE(t->panelParts.empty());
  EXPECT_EQ(wing->parent(), nullptr);
  ASSERT_TRUE(t->bitmap);
  EXPECT_EQ(t->bitmap->parent(), t->clip.get());
  EXPECT_NEAR(t->bitmap->scaleX(), 1 / game.upscaleAmount, 1e-9);
  EXPECT_FALSE(t->clip->tf("number_txt")->visible());
  // The cached picture holds the revealed wing panel and not the hidden sauce band.
  const auto& bmp = *t->bmp;
  const rt::Rectangle own = t->clip->getBounds(t->clip.get());
  auto alphaAt = [&](double x, double y) {
    const int px = static_cast<int>((x - own.x) * game.upscaleAmount);
    const int py = static_cast<int>((y - own.y) * game.upscaleAmount);
    return bmp.getPixel32(px, py) >> 24;
  };
  EXPECT_GT(alphaAt(-60, 165 + 5), 0u);
  t->drawTicketDetails(1);
  t->finishDrawingTicket();  // a second finish changes nothing
  EXPECT_EQ(&bmp, t->bmp.get());
}

TEST_F(TicketTest, ANewTicketSlidesOntoTheHangerOnItsNinthFrameAndPushesTheOldOneToTheRail) {
  auto first = tickets().addTicket(10);
  EXPECT_EQ(first->clip->y(), -242);
  EXPECT_EQ(first->clip->parent(), hud->ticketHolder.get());
  EXPECT_EQ(settle(*first), 9);
  EXPECT_EQ(first->clip->x(), 558);
  EXPECT_EQ(first->clip->y(), 58);

  first->random = [] { return 0.999; };
  auto second = tickets().addTicket(11);
  EXPECT_EQ(tickets().hangerTicket, second);
  EXPECT_EQ(second->ticketNumber, 2);
  EXPECT_EQ(first->targetX, 433 - 29);
  EXPECT_EQ(first->targetY, 20);
  settle(*first);
  EXPECT_EQ(first->clip->scaleX(), 0.25);
}

TEST_F(TicketTest, DropZonesSendTheTicketToTheHangerTheRailOrTheTray) {
  auto t = hangingTicket();
  auto& plate = build->setOutFinishedPlate();
  struct Drop {
    const char* station;
    double x, y;
    const char* place;  // "hanger", "rail" or "tray"
    double targetX;
  };
  const Drop drops[] = {
      {"order", 650, 100, "rail", 433},                                   // right of the hanger zone
      {"order", 540, 200, "hanger", 558}, {"order", 5, 100, "rail", 22},  // the drag area ends at the rail's start
      {"order", 60, 150, "rail", 60},  // the tray zone counts only at the build station
      {"build", 300, 150, "rail", 300},   {"build", 60, 150, "tray", 37},
  };
  for (const auto& d : drops) {
    SCOPED_TRACE(std::string(d.station) + " " + std::to_string(d.x) + "," + std::to_string(d.y));
    hud->currentStation = d.station;
    dragTo(*t, d.x, d.y);
    EXPECT_EQ(t->targetX, d.targetX);
    EXPECT_EQ(tickets().hangerTicket == t, std::string(d.place) == "hanger");
    EXPECT_EQ(t->isOnTray, std::string(d.place) == "tray");
    settle(*t);
  }
  // Settled on the tray: the plate took it in its holder and slides out.
  EXPECT_EQ(plate.attachedTicket, t);
  EXPECT_TRUE(plate.animatePlateOut);
  EXPECT_TRUE(hud->stationButtonsOff);
  EXPECT_FALSE(build->clip->child("trash_btn")->visible());
  EXPECT_EQ(t->clip->parent(), plate.ticketHolderClip.get());
  EXPECT_EQ(t->clip->scaleX(), 0.4);
  const rt::Point at = t->clip->localToGlobal({0, 10});
  host.pointerDown(at.x, at.y);
  EXPECT_FALSE(t->isDragging) << "a ticket on the tray stays there";
  // The served plate gives the ticket back: the day is out of tickets.
  plate.destroy();
  EXPECT_EQ(t->clip, nullptr);
  EXPECT_TRUE(tickets().outOfTickets());
}

// The words on the hanging ticket tell a new player which way to drag it to the
// rail: dragged that way, as far as the window goes, and let go, it lands there.
TEST_F(TicketTest, TheHangingTicketsHintPointsTheWayToTheRail) {
  auto t = hangingTicket();
  const std::string hint = t->clip->tf("drag_txt")->text();
  const double x = t->clip->x(), y = t->clip->y() + 60;
  struct Way {
    const char* arrow;
    double x, y;
  };
  // ◀ ▶ ▲ ▼, each to that edge of the window
  const Way ways[] = {{"\u25C0", 0, y}, {"\u25B6", 640, y}, {"\u25B2", x, 0}, {"\u25BC", x, 480}};
  const Way* way = nullptr;
  for (const auto& w : ways)
    if (hint.starts_with(w.arrow)) way = &w;
  ASSERT_NE(way, nullptr) << hint << ": points no way";
  dragTo(*t, way->x, way->y);
  EXPECT_NE(tickets().hangerTicket.get(), t.get()) << hint;
  EXPECT_EQ(t->targetY, t->lineY) << hint;
}

TEST_F(TicketTest, TheHangerAndAFullPlateRefuseASecondTicket) {
  auto older = hangingTicket(10);
  auto newer = tickets().addTicket(11);  // still being written on the hanger
  settle(*older);
  dragTo(*older, 540, 200);
  EXPECT_EQ(tickets().hangerTicket, newer);
  EXPECT_EQ(older->targetY, 20) << "back to the rail while the hanger ticket is being written";

  settle(*older);
  settle(*newer);
  newer->finishDrawingTicket();
  dragTo(*older, 540, 200);
  EXPECT_EQ(tickets().hangerTicket, older);
  EXPECT_EQ(newer->targetY, 20) << "a finished hanger ticket swaps places";

  settle(*older);
  settle(*newer);
  hud->currentStation = "build";
  auto& plate = build->setOutFinishedPlate();
  plate.animatePlateOut = true;  // a plate sliding out takes no ticket
  dragTo(*older, 60, 150);
  EXPECT_FALSE(older->isOnTray);
  settle(*older);
  plate.animatePlateOut = false;
  plate.attachedTicket = newer;  // nor does one that carries a ticket
  dragTo(*older, 60, 150);
  EXPECT_FALSE(older->isOnTray);
  EXPECT_EQ(older->targetX, 60);
  EXPECT_EQ(tickets().hangerTicket, nullptr);
}

// A ticket in the hand let go beside the art of a wide window, or outside the
// window, where the release reaches only the stage, is let go all the same.
TEST_F(TicketTest, ADraggedTicketEndsOnAReleaseAwayFromTheArt) {
  auto t = hangingTicket();
  game.resizerClip = game.clip;
  host.runtime().resize(1136, 640);
  host.runFrames(1);
  game.handleResize();
  for (const rt::Point& up : testing_support::releasesBesideTheArt(host)) {
    SCOPED_TRACE(std::to_string(up.x) + ", " + std::to_string(up.y));
    const rt::Point grab = t->clip->parent()->localToGlobal({t->clip->x(), t->clip->y() + 60 * t->clip->scaleY()});
    host.pointerDown(grab.x, grab.y);
    ASSERT_TRUE(t->isDragging);
    testing_support::releaseAt(host, up);
    EXPECT_FALSE(t->isDragging);
    settle(*t);
  }
}

// A window that changes shape takes the hanger and the rail with the visible
// edges: a hanging ticket stays by the right edge, a ticket on the rail keeps
// its place along it, from its start to its end, so that tickets left apart
// stay apart and in their order, and one on its way heads for its new place.
TEST_F(TicketTest, TicketsFollowTheHangerAndTheRailWhenTheWindowChangesShape) {
  game.resizerClip = game.clip;
  auto resize = [&](int w, int h) {
    host.runtime().resize(w, h);
    host.runFrames(1);
    game.handleResize();
  };
  auto hanging = hangingTicket(10);
  resize(1136, 640);
  ASSERT_EQ(game.OFFSCREEN_LEFT, -106);
  EXPECT_EQ(hanging->hangerX, game.OFFSCREEN_RIGHT - 82);
  EXPECT_EQ(hanging->clip->x(), game.OFFSCREEN_RIGHT - 82);

  // Left along the wide rail (-84 to 539), two of them beyond the right end of
  // the 4:3 rail (22 to 433).
  struct Parked {
    double wide, narrow;  // x on the wide rail and on the 4:3 one
  };
  const Parked places[] = {{-84, 22}, {71.75, 124.75}, {414.4, 350.8}, {539, 433}};
  std::vector<std::shared_ptr<Ticket>> parked;
  for (const auto& place : places) {
    parked.push_back(hangingTicket(11 + static_cast<double>(parked.size())));
    dragTo(*parked.back(), place.wide, 20);
    settle(*parked.back());
  }
  auto expectParked = [&](double Parked::*x, const char* when) {
    for (std::size_t i = 0; i < parked.size(); ++i)
      EXPECT_NEAR(parked[i]->clip->x(), places[i].*x, 1e-6) << "ticket " << i << ", " << when;
  };
  expectParked(&Parked::wide, "on the wide rail");

  // A new order sends the hanging ticket to the far end of the wide rail; the
  // window narrows while it and the new ticket are on their way.
  hanging = hangingTicket(15);
  hanging->random = [] { return 0.0; };
  auto arriving = tickets().addTicket(16);
  ASSERT_TRUE(hanging->isMoving);
  ASSERT_EQ(hanging->targetX, 539);
  resize(640, 480);
  EXPECT_EQ(hanging->targetX, 433) << "bound for the far end of the narrowed rail";
  EXPECT_EQ(arriving->targetX, 558);
  expectParked(&Parked::narrow, "on the 4:3 rail");
  settle(*hanging);
  settle(*arriving);
  EXPECT_EQ(hanging->clip->x(), 433);
  EXPECT_EQ(arriving->clip->x(), 558);

  resize(1136, 640);
  expectParked(&Parked::wide, "widened again");
}

TEST_F(TicketTest, ADraggedTicketGrowsTowardsTheHangerAndShrinksNearAReadyTray) {
  auto t = hangingTicket();
  build->setOutFinishedPlate();
  host.pointerDown(t->clip->x(), t->clip->y() + 60);
  ASSERT_TRUE(t->isDragging);
  EXPECT_EQ(tickets().hangerTicket, nullptr);
  EXPECT_EQ(t->clip->parent()->getChildIndex(t->clip), t->clip->parent()->numChildren() - 1);
  const double trayX = build->trayOrigin().x + t->trayX, trayY = build->trayOrigin().y + t->trayY;
  struct Case {
    const char* station;
    double x, y, scale;
  };
  const Case cases[] = {
      {"order", 300, 97.5, 0.625},  {"order", 300, 180, 1.0},           {"order", 300, 15, 0.25},
      {"order", 558, 15, 1.0},      {"build", trayX + 60, trayY, 0.55}, {"build", trayX, trayY, 0.4},
      {"order", trayX, trayY, 1.0},
  };
  for (const auto& c : cases) {
    hud->currentStation = c.station;
    host.pointerMove(c.x, c.y);
    host.runFrames(1);
    EXPECT_NEAR(t->clip->scaleX(), c.scale, 1e-9) << c.station << " " << c.x << "," << c.y;
  }
  host.pointerUp(300, 300);
}

TEST_F(TicketTest, GrabbingWaitsForTheTicketToSettleAndForTrainingStepTwenty) {
  auto t = tickets().addTicket(10);
  host.runFrames(3);
  t->finishDrawingTicket();
  ASSERT_TRUE(t->isMoving);
  host.pointerDown(t->clip->x(), t->clip->y() + 20);
  EXPECT_FALSE(t->isDragging) << "still easing to the hanger";
  host.pointerUp(t->clip->x(), t->clip->y() + 20);
  settle(*t);

  game.training = true;
  game.trainingStep = 19;
  host.pointerDown(t->clip->x(), t->clip->y() + 60);
  EXPECT_FALSE(t->isDragging);
  host.pointerUp(t->clip->x(), t->clip->y() + 60);
  game.trainingStep = 20;
  hud->currentStation = "build";
  build->setOutFinishedPlate();
  dragTo(*t, 60, 150);
  EXPECT_TRUE(t->isOnTray);
  EXPECT_EQ(game.trainingStep, 21) << "the drop on the tray ends step 20";
}

TEST_F(TicketTest, TheDayIsOutOfTicketsOnlyWhenEveryPlateIsServed) {
  EXPECT_TRUE(tickets().outOfTickets());
  auto first = tickets().addTicket(10);
  auto second = tickets().addTicket(11);
  EXPECT_FALSE(tickets().outOfTickets());
  tickets().removeTicket(first);
  EXPECT_EQ(first->clip, nullptr);
  EXPECT_FALSE(tickets().outOfTickets());
  tickets().removeTicket(first);  // already gone: nothing
  tickets().removeTicket(second);
  EXPECT_TRUE(tickets().outOfTickets());
  EXPECT_EQ(tickets().hangerTicket, nullptr);
  EXPECT_EQ(hud->ticketHolder->numChildren(), 0);

  auto third = tickets().addTicket(12);
  tickets().destroy();
  EXPECT_EQ(third->clip, nullptr);
  host.runFrames(2);              // a destroyed ticket no longer moves
  tickets().removeTicket(third);  // a plate served after the day's end finds no list
  EXPECT_EQ(tickets().ticketNumber, 3);
}

}  // namespace

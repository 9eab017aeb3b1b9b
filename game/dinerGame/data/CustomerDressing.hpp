#pragma once
// Dressing a customer rig: every figure builder (the lobby customer, the unlock
// card, the start-of-day scene, the gallery photo and thumbnails, the mini-games,
// the dining and parade rigs) puts one new body-part clip of one customer look
// into each part holder, as child 0 named "clip", in one fixed order, then may
// send the outfit parts to the holiday frame. Also the held-prop draw of the
// lobby customer, which depends on the calendar month.
#include <functional>
#include <string>

#include "rt/display/MovieClip.hpp"

namespace dinerGame::data {

class CustomerData;

class CustomerDressing {
 public:
  struct Options {
    // A held prop's symbol for `fronthand` in place of the customer's own hand.
    std::string frontHandSymbol;
    // Eyes, mouth, feet and hands through the holiday-variant lookup (the dining
    // rig): the catalogue that answers, and the month it is asked for.
    const CustomerData* holidayParts = nullptr;
    double holidayMonth = 0;
  };

  // Fills body, head, eyes, mouth, neck, hair, back_hair, both shoes, both hands,
  // both upper arms and both forearms, in that order. Hair and back hair are
  // optional looks: a missing one leaves its holder empty. Any other missing
  // symbol or holder raises the runtime's error to the caller.
  static void dress(rt::MovieClip& rig, const std::string& clip, const Options& options);
  static void dress(rt::MovieClip& rig, const std::string& clip) { dress(rig, clip, Options{}); }

  // Stops the rig and takes out the parts `dress` put in. A failure among the
  // main parts is logged and ends them; missing hair is no matter.
  static void undress(rt::MovieClip& rig);

  // 2 (the holiday outfit) when the customer has a holiday month and it is now; else 1.
  static int outfitFrame(double holidayOutfitMonth, double month);
  // Sends the outfit parts (body, arms, neck, head, and the hair parts where
  // placed) to `frame` and stops them there.
  static void setOutfitFrame(rt::MovieClip& rig, int frame);

  // What a lobby customer holds, by symbol name; empty for nothing.
  struct HeldProps {
    std::string frontHand;  // replaces the customer's own hand
    std::string handExtra;  // goes into `handextra`
    bool wearingFoamFinger = false;
    bool wearingGlove = false;  // a glove or the pirate hook
    bool extraIsBasket = false;
  };
  struct Calendar {
    double month = 1;
    bool newYear = false;
    double homeTeam = 1, awayTeam = 2;
  };
  // Draws with `random` (uniform in [0, 1)): in months 8 and 9 three customers
  // in ten hold a foam finger or a glove (a pirate hook in month 9); in other
  // months one in five holds the month's seasonal item (in month 1 only on New
  // Year). Always two draws, and up to two more for the front-hand prop.
  static HeldProps chooseHeldProps(const Calendar& calendar, const std::function<double()>& random);
};

}  // namespace dinerGame::data

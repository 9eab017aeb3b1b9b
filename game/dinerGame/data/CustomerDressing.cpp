/*
 * Fills a customer rig's part holders from one table and empties them from the same table, so both
 * directions cover the same main parts. Dressing only adds clips and undressing takes out child 0,
 * so a rig has to be undressed before it is dressed in another look. The outfit frame is applied
 * after dressing, because it acts on the clips already in the holders. The prop draw touches no
 * rig: it returns symbol names, and its front-hand name can be passed to dressing as an option.
 */
#include "dinerGame/data/CustomerDressing.hpp"

#include <array>
#include <cmath>

#include "dinerGame/data/CustomerData.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"

namespace dinerGame::data {

namespace {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

constexpr double kTeams = 12;

// The holder is the rig's slot and the part is the ending of the art symbol. They differ where one
// drawing serves both sides, as "foot" does for both shoes.
struct Fill {
  const char* holder;
  const char* part;
  bool optional;  // a look may lack it: the holder then stays empty
  bool posed;     // the rig poses it: the dining rig looks for a holiday variant
};
// The order every builder fills the holders in.
constexpr std::array<Fill, 15> kFillOrder = {{
    {"body", "body", false, false},
    {"head", "head", false, false},
    {"eyes", "eyes", false, true},
    {"mouth", "mouth", false, true},
    {"neck", "neck", false, false},
    {"hair", "hair", true, false},
    {"back_hair", "back_hair", true, false},
    {"front_shoe", "foot", false, true},
    {"back_shoe", "foot", false, true},
    {"fronthand", "hand", false, true},
    {"backhand", "hand2", false, true},
    {"front_upperarm", "upperarm", false, false},
    {"back_upperarm", "upperarm", false, false},
    {"front_forearm", "forearm", false, false},
    {"back_forearm", "forearm", false, false},
}};

// Exactly the holders not marked posed in kFillOrder: posed parts change by variant symbol, these
// by frame.
constexpr std::array<const char*, 9> kOutfitHolders = {
    "body", "front_upperarm", "back_upperarm", "front_forearm", "back_forearm", "neck", "head", "hair", "back_hair"};

rt::Ref<rt::MovieClip> newPart(const std::string& clip, const Fill& fill, const CustomerDressing::Options& options) {
  if (options.holidayParts && fill.posed)
    return options.holidayParts->getCustomerPart(clip, fill.part, options.holidayMonth);
  return ClipUtility::getNewMovieClip("customer_" + clip + "_" + fill.part);
}

void place(rt::MovieClip& rig, const char* holder, rt::Ref<rt::MovieClip> part) {
  part->setName("clip");
  rig.slot<rt::MovieClip>(holder)->addChild(part);
}

}  // namespace

void CustomerDressing::dress(rt::MovieClip& rig, const std::string& clip, const Options& options) {
  for (const Fill& fill : kFillOrder) {
    if (fill.optional) {
      try {
        // Missing art throws while the clip is being made, before the holder is touched.
        place(rig, fill.holder, newPart(clip, fill, options));
      } catch (const std::exception&) {
        // This look has no such hair: the holder stays empty.
      }
    } else if (!options.frontHandSymbol.empty() && std::string_view(fill.holder) == "fronthand") {
      // The prop symbol is used as given, without the customer prefix or the holiday lookup; the
      // back hand keeps the customer's own art.
      place(rig, fill.holder, ClipUtility::getNewMovieClip(options.frontHandSymbol));
    } else {
      place(rig, fill.holder, newPart(clip, fill, options));
    }
  }
}

void CustomerDressing::undress(rt::MovieClip& rig) {
  rig.stop();
  const auto removeClip = [&rig](const char* holder) { rig.mc(holder)->removeChildAt(0); };
  try {
    for (const Fill& fill : kFillOrder)
      if (!fill.optional) removeClip(fill.holder);
  } catch (const std::exception&) {
    Tracer::error("Error removing parts of customer");
  }
  // Each hair holder has its own try, so a missing "hair" does not stop "back_hair" from being
  // cleared.
  for (const char* holder : {"hair", "back_hair"}) {
    try {
      removeClip(holder);
    } catch (const std::exception&) {
      // This look has no such hair.
    }
  }
}

int CustomerDressing::outfitFrame(double holidayOutfitMonth, double month) {
  // The first test keeps 0, meaning no outfit, from matching a month of 0.
  return holidayOutfitMonth > 0 && month == holidayOutfitMonth ? 2 : 1;
}

void CustomerDressing::setOutfitFrame(rt::MovieClip& rig, int frame) {
  for (const char* holder : kOutfitHolders) {
    rt::Ref<rt::MovieClip> h = rig.slot<rt::MovieClip>(holder);
    // Hair holders may be empty, and asking those for child 0 would fail.
    if (h && h->numChildren() > 0) h->getChildAt(0).as<rt::MovieClip>()->gotoAndStop(frame);
  }
}

CustomerDressing::HeldProps CustomerDressing::chooseHeldProps(const Calendar& calendar,
                                                              const std::function<double()>& random) {
  HeldProps props;
  const double month = calendar.month;
  // The draw stands before the month test so that it is consumed in every month.
  if (random() > 0.7 && (month == 8 || month == 9)) {
    const double r2 = random();
    // A draw of 0.3 gives a foam finger, 0.5 the first glove and 0.8 the second.
    if (r2 < 0.4) {
      const double team = random() < 0.5 ? calendar.homeTeam : calendar.awayTeam;
      // Team numbers come from the save: one without a foam finger leaves the customer's own hand.
      if (team >= 1 && team <= kTeams && std::floor(team) == team) {
        // Only whole numbers from 1 to kTeams get here, so team 3 becomes "foamfinger_3".
        props.frontHand = "foamfinger_" + rt::numberToText(team);
        props.wearingFoamFinger = true;
      } else {
        Tracer::error("No foam finger for team " + rt::numberToText(team) + "; the customer holds nothing.");
      }
    } else {
      props.frontHand = r2 < 0.7 ? "baseballglove_1" : "baseballglove_2";
      props.wearingGlove = true;
    }
    // The hook replaces whichever symbol was chosen above, even when the team number was unusable.
    if (month == 9) {
      props.frontHand = "handextra_piratehook";
      props.wearingGlove = true;
    }
  }
  // Excluding months 8 and 9 means a front-hand prop and a seasonal extra never come together.
  if (random() > 0.8 && month != 8 && month != 9 && !(month == 1 && !calendar.newYear)) {
    struct Extra {
      double month;
      const char* name;
      bool basket;
    };
    static constexpr Extra kExtras[] = {{1, "jubizela", false},    {2, "rose", false},      {3, "paddyflag", false},
                                        {4, "easterbasket", true}, {5, "onionwand", false}, {6, "summerfan", false},
                                        {7, "sparkler", false},    {10, "candypail", true}, {11, "turkeyleg", false},
                                        {12, "candycane", false}};
    for (const Extra& e : kExtras)
      if (e.month == month) {
        props.handExtra = std::string("handextra_") + e.name;
        props.extraIsBasket = e.basket;
      }
  }
  return props;
}

}  // namespace dinerGame::data

// The menu's badge pages: ten badges a page with their reward and progress; a
// page turn slides the page out, refills it on the way and slides it back in,
// and the arrows wait until it is in.
#include <algorithm>
#include <cmath>
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/screens/MainMenuScreen.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "marrowby/api/utils/StringUtility.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::StringUtility;

// Both directions first put the page state back to its start. The build then fills page 0, which
// starts its slide in, and watches that slide; the takedown drops the arrows' listeners and the
// watch.
void MainMenuScreen::setupMedals(bool isSetup) {
  medalsPage = 0;
  medalsDirection = "next";
  // Starts as true because the first page slides in as well: the arrows stay deaf until
  // animateMedalsTransition sees that slide finish.
  medalsTransitioning = true;
  if (!isSetup) {
    medalListeners.clear();
    stopMedalsWatch();
    return;
  }
  auto page = clip->mc("medals");
  medalListeners.listen(*page->child("next_btn"), rt::MouseEvent::MOUSE_DOWN, this, &MainMenuScreen::clickNextMedals);
  medalListeners.listen(*page->child("prev_btn"), rt::MouseEvent::MOUSE_DOWN, this, &MainMenuScreen::clickPrevMedals);
  page->child("prev_btn")->setVisible(false);
  page->tf("total_txt")->setText(rt::numberToText(gameObj->userData->getTotalBadgesEarned()) + "/" +
                                 rt::numberToText(gameObj->challengeManager->getNumberOfBadges()));
  populateMedals();
  startMedalsWatch();
}

// Runs once at setup and again in the middle of each page turn, when the old page is out. Besides
// the panels it refreshes the arrows and the page text, then starts the slide in.
void MainMenuScreen::populateMedals() {
  const managers::ChallengeManager& badges = *gameObj->challengeManager;
  auto page = clip->mc("medals");
  auto panels = page->mc("panel");
  const double n = badges.getNumberOfBadges();
  const double first = medalsPage * medalsPerPage;
  // With 84 badges, page 8 has first = 80 and last = min(83, 89) = 83, so k from 0 to 3 fills four
  // panels and the other six are hidden. Badges and pages count from 0.
  const double last = std::min(n - 1, first + medalsPerPage - 1);
  for (double k = 0; k < medalsPerPage; ++k) {
    // The panel clips are numbered from 1, so k = 0 fills "panel1".
    auto panel = panels->mc("panel" + rt::numberToText(k + 1));
    if (k <= last - first) {
      panel->setVisible(true);
      fillMedalPanel(*panel, first + k);
    } else {
      panel->setVisible(false);
    }
  }
  // Rounding up gives a partly filled page its place: 84 badges make 9 pages, and the next arrow
  // goes away at medalsPage 8.
  const double pages = std::ceil(n / medalsPerPage);
  page->child("prev_btn")->setVisible(medalsPage > 0);
  page->child("next_btn")->setVisible(medalsPage < pages - 1);
  page->tf("page_txt")->setText(rt::numberToText(medalsPage + 1) + " / " + rt::numberToText(pages));
  // The new page comes in by the label that matches the way the old one went out; setup leaves the
  // direction at "next".
  panels->gotoAndPlay(medalsDirection == "next" ? "innext" : "inprev");
}

// Fills one panel as if the badge were open, then overwrites most of it when the badge is locked.
void MainMenuScreen::fillMedalPanel(rt::MovieClip& panel, double badge) {
  const managers::ChallengeManager& badges = *gameObj->challengeManager;
  panel.tf("title_txt")->setText(badges.getChallengeTitle(badge));
  panel.tf("description_txt")->setText(badges.getChallengeDescription(badge) + " " +
                                       badges.getBadgeTallyString(badge));
  // The amount is kept in hundredths of a dollar: 2500 shows as "+ $25".
  panel.tf("reward_txt")->setText("+ $" + StringUtility::addCommasToNumber(badges.getChallengeRewardAmount(badge) / 100));
  const double tickets = badges.getChallengeTicketAmount(badge);
  panel.tf("tickets_txt")->setText(tickets > 0 ? rt::numberToText(tickets) : "");
  panel.child("ticketicon")->setVisible(tickets > 0);
  // Badges count from 0 and frames from 1, so badge 0 shows frame 1.
  panel.mc("thumb")->gotoAndStop(static_cast<int>(badge) + 1);
  const bool earned = gameObj->userData->hasBadge(badge);
  panel.child("earned")->setVisible(earned);
  panel.child("graybox")->setVisible(!earned);
  // This has to stay last, since it replaces the title, texts, picture and gray box set above.
  // Moved earlier, the ordinary values would show through for a locked badge.
  if (badges.shouldLockBadge(badge)) {
    panel.mc("thumb")->gotoAndStop(101);
    panel.tf("title_txt")->setText("Hidden Badge");
    panel.tf("description_txt")->setText("You don't have this topping yet!");
    panel.tf("reward_txt")->setText("");
    panel.tf("tickets_txt")->setText("");
    panel.child("ticketicon")->setVisible(false);
    panel.child("graybox")->setVisible(false);
  }
}

// The page number changes at once, but the panels keep the old badges until the slide out ends and
// the watch refills them. A press during a turn clicks and does nothing more.
void MainMenuScreen::clickNextMedals(rt::MouseEvent&) {
  playScreenSound(*gameObj, "buttonclick.wav");
  if (medalsTransitioning) return;
  medalsPage += 1;
  medalsDirection = "next";
  medalsTransitioning = true;
  clip->path<rt::MovieClip>("medals.panel")->gotoAndPlay("outnext");
  startMedalsWatch();
}

void MainMenuScreen::clickPrevMedals(rt::MouseEvent&) {
  playScreenSound(*gameObj, "buttonclick.wav");
  if (medalsTransitioning) return;
  // No lower check is needed: populateMedals hides this arrow on page 0, and presses are ignored
  // until a turn has refilled the page and updated the arrows.
  medalsPage -= 1;
  medalsDirection = "prev";
  medalsTransitioning = true;
  clip->path<rt::MovieClip>("medals.panel")->gotoAndPlay("outprev");
  startMedalsWatch();
}

// Drives a page turn in two stages. The label at the end of a slide out triggers the refill, and
// the label at the end of a slide in ends the turn. Frames with any other label, or none, are
// passed over.
void MainMenuScreen::animateMedalsTransition(rt::Event&) {
  const auto label = clip->path<rt::MovieClip>("medals.panel")->currentLabel();
  if (!label) return;
  if (*label == "outnextframe" || *label == "outprevframe") {
    // The refill sends the panel on to its slide in, away from this label, so the next frame does
    // not fill the page again.
    populateMedals();
  } else if (*label == "innextframe" || *label == "inprevframe") {
    // The watch ends together with the turn, and the next press on an arrow starts it again.
    stopMedalsWatch();
    medalsTransitioning = false;
  }
}

void MainMenuScreen::startMedalsWatch() {
  // One watch at a time, so that a label is not handled twice in the same frame.
  if (medalsWatch.size() > 0) return;
  medalsWatch.listen(*clip->path<rt::MovieClip>("medals.panel"), rt::Event::ENTER_FRAME, this,
                     &MainMenuScreen::animateMedalsTransition);
}

void MainMenuScreen::stopMedalsWatch() { medalsWatch.clear(); }

}  // namespace dinerGame::screens

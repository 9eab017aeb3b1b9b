// The badge notices: one panel at a time slides down over every screen, rests
// about four seconds and slides back up; badges paid meanwhile wait their turn.
#include <cmath>
#include <exception>
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/StringUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/text/TextField.hpp"
#include "rt/events/MouseEvent.hpp"

namespace dinerGame::managers {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::StringUtility;
using marrowby::api::utils::Tracer;

// The index stays at the front of badgeQueue while its notice is up and leaves only in
// endBadgeDropdown, so the queue holds the shown badge as well as the waiting ones.
void ChallengeManager::showEarningBadge(double index) {
  Tracer::log("EARN BADGE #", index, ". ADD TO QUEUE!");
  badgeQueue.push_back(index);
  checkForDisplayingBadges();
}

void ChallengeManager::checkForDisplayingBadges() {
  // While a notice is up, or while there is no overlay, the queue is left as it is for a later
  // call to pick up.
  if (badgeDropdown || badgeQueue.empty() || !gameObj || !gameObj->badgeOverlay) return;
  const double n = badgeQueue.front();
  badgeDropdown = ClipUtility::getNewMovieClip("badgeDropdownMC");
  badgeDropdown->buttonMode = true;
  badgeDropdown->setMouseEnabled(true);
  badgeDropdown->setMouseChildren(false);  // the whole notice takes the tap
  badgeDropdown->tabEnabled = false;
  badgeDropdown->setX(dropdownX);
  fillBadgeDropdown(n);
  // The timer doubles as the state: 0 slides down, 1 to 119 rests, 120 slides up. Without this
  // reset a new notice would inherit the 120 left by the last one.
  dropdownOnScreenTimer = 0;
  dropdownStartY = 0 - dropdownHeight;
  badgeDropdown->setY(dropdownStartY);
  gameObj->badgeOverlay->addChild(badgeDropdown);
  dropdownListeners.listen(*badgeDropdown, rt::Event::ENTER_FRAME, this, &ChallengeManager::animateBadgeDropdown);
  dropdownListeners.listen(*badgeDropdown, rt::MouseEvent::MOUSE_DOWN, this, &ChallengeManager::clickBadgeDropdown);
}

// Fills the panel in order; art missing a child ends the filling there, and the
// notice shows all the same.
void ChallengeManager::fillBadgeDropdown(double n) {
  try {
    auto panel = badgeDropdown->mc("panel");
    panel->tf("title_txt")->setText(getChallengeTitle(n));
    panel->tf("description_txt")->setText(getChallengeDescription(n));
    // Rewards are held in hundredths, so 500 is shown as 5 dollars.
    panel->tf("reward_txt")->setText("+ $" + StringUtility::addCommasToNumber(getChallengeRewardAmount(n) / 100));
    const double tickets = getChallengeTicketAmount(n);
    panel->tf("tickets_txt")->setText(tickets > 0 ? rt::numberToText(tickets) : "");
    panel->mc("ticketicon")->setVisible(tickets > 0);
    // Frames count from 1, so badge 0 shows frame 1.
    panel->mc("thumb")->gotoAndStop(static_cast<int>(n) + 1);
    panel->mc("graybox")->setVisible(false);
    if (gameObj->soundManager) gameObj->soundManager->playSound("getstar.wav", false, -1, 0, 0);
    panel->mc("mochipanel")->setVisible(false);
  } catch (const std::exception&) {
  }
}

void ChallengeManager::animateBadgeDropdown(rt::Event&) {
  if (!badgeDropdown) return;
  const double y = badgeDropdown->y();
  if (dropdownOnScreenTimer == 0) {
    const double target = dropdownStartY + dropdownHeight;
    if (y >= target) return;
    const double gap = target - y;
    // Each frame covers a quarter of what is left: from -48 the panel goes to -36, then to -27.
    // Within 1 of the target it snaps into place and the rest begins.
    badgeDropdown->setY(y + gap / dropdownSpeed);
    if (gap >= -1 && gap <= 1) {
      badgeDropdown->setY(target);
      dropdownOnScreenTimer = 1;
    }
  } else if (dropdownOnScreenTimer == dropdownOnScreenWait) {
    if (y <= dropdownStartY) return;
    const double gap = dropdownStartY - y;
    badgeDropdown->setY(y + gap / dropdownSpeed);
    if (gap >= -1 && gap <= 1) endBadgeDropdown();
  } else {
    ++dropdownOnScreenTimer;
  }
}

// One short of the full wait, so the next frame counts to 120 and the one after starts the slide
// up. A tap during the slide down turns the panel back from where it is.
void ChallengeManager::clickBadgeDropdown(rt::Event&) { dropdownOnScreenTimer = dropdownOnScreenWait - 1; }

void ChallengeManager::endBadgeDropdown() {
  dropdownListeners.clear();
  rt::detach(badgeDropdown);
  // Both the pointer and the front index must be gone before the last call: with the pointer set
  // it would return at once, and with the index left it would show the same badge again.
  badgeDropdown = nullptr;
  if (!badgeQueue.empty()) badgeQueue.erase(badgeQueue.begin());
  checkForDisplayingBadges();
}

}  // namespace dinerGame::managers

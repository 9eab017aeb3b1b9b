// The menu's help book and credits page. The book's pages and its pattern
// pictures are frames of their clips; the arrows page through them as rings,
// the contents buttons jump to a chapter's label. The credits open the studio's
// two social pages.
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/screens/MainMenuScreen.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "rt/display/DisplayObject.hpp"
#include "rt/events/MouseEvent.hpp"

namespace dinerGame::screens {

// Wires the book's buttons (true) or drops their listeners (false). The clips belong to the menu's
// own clip, so there is nothing else to take down.
void MainMenuScreen::setupHelp(bool isSetup) {
  if (!isSetup) {
    helpListeners.clear();
    return;
  }
  auto help = clip->mc("help");
  auto inside = help->mc("inside");
  // Takes the button by reference, so every name looked up below has to exist in the help clip
  // when the menu opens.
  auto on = [this](rt::DisplayObject& button, void (MainMenuScreen::*handler)(rt::MouseEvent&)) {
    helpListeners.listen(button, rt::MouseEvent::MOUSE_DOWN, this, handler);
  };
  // The panel's arrows turn the whole book, while the pattern's arrows further down turn only the
  // pictures nested inside it.
  on(*help->path("panel.next_btn"), &MainMenuScreen::clickHelpNext);
  on(*help->path("panel.prev_btn"), &MainMenuScreen::clickHelpPrevious);
  on(*help->path("panel.main_btn"), &MainMenuScreen::clickHelpMain);
  on(*inside->path("pattern.next_btn"), &MainMenuScreen::clickHelpPatternNext);
  on(*inside->path("pattern.prev_btn"), &MainMenuScreen::clickHelpPatternPrevious);
  // All the chapter buttons share one handler, which tells them apart by name. A new entry in the
  // list therefore also needs a frame label in the book that matches the name without its ending.
  for (const char* button : HELP_CHAPTER_BUTTONS) on(*inside->child(button), &MainMenuScreen::clickHelpSection);
}

void MainMenuScreen::playClick() { playScreenSound(*gameObj, "buttonclick.wav"); }

// Only the sign of step counts: above zero goes forward, anything else goes back. Frames are
// numbered from 1, so in a clip of five a step forward from 5 lands on 1 and a step back from 1
// lands on 5. A clip with a single frame stays on it.
void MainMenuScreen::stepRing(rt::MovieClip& book, int step) {
  if (step > 0) {
    if (book.currentFrame() == book.totalFrames())
      book.gotoAndStop(1);
    else
      book.nextFrame();
  } else {
    if (book.currentFrame() == 1)
      book.gotoAndStop(book.totalFrames());
    else
      book.prevFrame();
  }
}

void MainMenuScreen::clickHelpSection(rt::MouseEvent& event) {
  playClick();
  auto* button = event.currentTargetAs<rt::DisplayObject>();
  if (!button) return;
  const std::string& name = button->name();
  // Cuts the last four characters: "frying_btn" has ten, so the first six give "frying". The
  // length test keeps the subtraction from wrapping below zero on a shorter name, which yields an
  // empty label instead.
  const std::string chapter = name.size() > 4 ? name.substr(0, name.size() - 4) : "";
  clip->path<rt::MovieClip>("help.inside")->gotoAndStop(chapter);
}

void MainMenuScreen::clickHelpNext(rt::MouseEvent&) {
  playClick();
  stepRing(*clip->path<rt::MovieClip>("help.inside"), 1);
}

void MainMenuScreen::clickHelpPrevious(rt::MouseEvent&) {
  playClick();
  stepRing(*clip->path<rt::MovieClip>("help.inside"), -1);
}

void MainMenuScreen::clickHelpPatternNext(rt::MouseEvent&) {
  playClick();
  // Steps the pattern clip alone; the book stays on the page it shows.
  stepRing(*clip->path<rt::MovieClip>("help.inside.pattern"), 1);
}

void MainMenuScreen::clickHelpPatternPrevious(rt::MouseEvent&) {
  playClick();
  stepRing(*clip->path<rt::MovieClip>("help.inside.pattern"), -1);
}

void MainMenuScreen::clickHelpMain(rt::MouseEvent&) {
  playClick();
  // The contents page is reached by its label, so it may stand at any frame of the book.
  clip->path<rt::MovieClip>("help.inside")->gotoAndStop("menu");
}

// Works like setupHelp: listeners only, held in a scope of their own so that they can be dropped
// apart from the book's.
void MainMenuScreen::setupCredits(bool isSetup) {
  if (!isSetup) {
    creditListeners.clear();
    return;
  }
  auto credits = clip->mc("credits");
  creditListeners.listen(*credits->child("facebook_btn"), rt::MouseEvent::MOUSE_DOWN, this,
                         &MainMenuScreen::clickFacebook);
  creditListeners.listen(*credits->child("twitter_btn"), rt::MouseEvent::MOUSE_DOWN, this,
                         &MainMenuScreen::clickTwitter);
}

void MainMenuScreen::clickFacebook(rt::MouseEvent&) {
  playClick();
  // The link's address comes from APIHelper; the two credits handlers differ only in that address
  // and in the name they pass with it.
  gameObj->apiHelper->api->goToLink(utils::APIHelper::facebookURL, "CreditsMarrowbyFacebook", "Links");
}

void MainMenuScreen::clickTwitter(rt::MouseEvent&) {
  playClick();
  gameObj->apiHelper->api->goToLink(utils::APIHelper::twitterURL, "CreditsMarrowbyTwitter", "Links");
}

}  // namespace dinerGame::screens

/*
 * Runs each logo animation by polling: every ENTER_FRAME, updateScreen asks the subclass's atEnd
 * and, once it is true, calls handOver. That restores 30 frames a second, brings up what follows
 * and then has the game object remove this screen. Both destroy and the destructor drop the
 * listeners, but only destroy detaches the clip explicitly.
 */
#include "dinerGame/screens/LogoScreens.hpp"

#include <utility>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"

namespace dinerGame::screens {

// The symbol must contain a child named "btn", which is hooked up here without a check.
LogoScreen::LogoScreen(core::GameModule* gameObj, const char* symbol, double frameRate, Link link)
    : gameObj(gameObj), clip(marrowby::api::utils::ClipUtility::getNewMovieClip(symbol)), link(std::move(link)) {
  // A direct child of the game object's clip: above the scaled frame.
  gameObj->clip->addChild(clip);
  gameObj->appStage().setFrameRate(frameRate);
  listeners.listen(*clip, rt::Event::ENTER_FRAME, this, &LogoScreen::updateScreen);
  listeners.listen(*clip->child("btn"), rt::MouseEvent::MOUSE_DOWN, this, &LogoScreen::clickLogo);
}

LogoScreen::~LogoScreen() { listeners.clear(); }

void LogoScreen::destroy() {
  listeners.clear();
  rt::detach(clip);
}

void LogoScreen::updateScreen(rt::Event&) {
  if (atEnd()) handOver();
}

void LogoScreen::clickLogo(rt::MouseEvent&) { gameObj->apiHelper->api->goToLink(link.url, link.name, link.category); }

SponsorLogoScreen::SponsorLogoScreen(core::GameModule* gameObj)
    : LogoScreen(gameObj, "sponsorLogoMC", 45, {utils::APIHelper::sponsorURL, "SponsorPreRoll", "LogoLinks"}) {}

bool SponsorLogoScreen::atEnd() const { return clip->currentFrame() == clip->totalFrames(); }

void SponsorLogoScreen::handOver() {
  // Copied to a local so that the calls below do not depend on this object's member once removal
  // begins.
  core::GameModule* game = gameObj;
  game->appStage().setFrameRate(30);
  game->showMarrowbyLogoScreen();
  game->removeSponsorLogoScreen();
}

MarrowbyLogoScreen::MarrowbyLogoScreen(core::GameModule* gameObj)
    : LogoScreen(gameObj, "marrowbyLogoMC", 24, {utils::APIHelper::studioURL, "MarrowbyPreroll", "LogoLinks"}) {}

bool MarrowbyLogoScreen::atEnd() const { return clip->currentLabel() == "stopframe"; }

void MarrowbyLogoScreen::handOver() {
  // Holds the animation on its final label while the splash screen is brought up.
  clip->stop();
  core::GameModule* game = gameObj;
  game->appStage().setFrameRate(30);
  game->apiHelper->api->showScreen("SplashScreen");
  game->apiHelper->api->trackCustomMetric("PreGame", "SplashScreen");
  game->removeMarrowbyLogoScreen();
}

}  // namespace dinerGame::screens

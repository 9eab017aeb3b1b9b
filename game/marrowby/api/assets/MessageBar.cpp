#include "marrowby/api/assets/MessageBar.hpp"

#include "dinerGame/core/GameModule.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/APIUtility.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/SimpleButton.hpp"
#include "rt/text/TextField.hpp"

namespace marrowby::api::assets {

MessageBar::MessageBar(MarrowbyAPI* api, const rt::Value& text, bool isHtml) : formatted(isHtml), api(api) {
  setupScreen(text);
}

MessageBar::~MessageBar() { scope.clear(); }

void MessageBar::setupScreen(const rt::Value& text) {
  clip = utils::APIUtility::getNewMovieClip("saveBannerMC");
  auto field = clip->tf("message_txt");
  if (formatted)
    field->setHtmlText(text.toText());
  else
    field->setText(text.toText());
  scope.listen(*clip->child("close_btn"), rt::MouseEvent::MOUSE_DOWN, this, &MessageBar::closeBanner);
  placeBar();
  // Above every layer of the game, panels included.
  if (api && api->rootDisplay) api->rootDisplay->addChild(clip);
}

// The bar lies outside the scaled frame but takes its scale, centred at the
// frame's top between the corner buttons (menu, back, pause, sound), so that
// the warning never hides a way out.
void MessageBar::placeBar() {
  if (!clip || !api || !api->gameRoot) return;
  const auto& game = *api->gameRoot;
  const double scale = game.upscaleAmount;
  const double width = clip->getBounds(clip.get()).width;
  clip->setScaleX(scale);
  clip->setScaleY(scale);
  clip->setX(game.appLeftOffset + (api->gameWidth - width) / 2 * scale);
  clip->setY(0);
}

void MessageBar::closeBanner(rt::MouseEvent&) {
  if (api) api->removeMessageBar();
}

void MessageBar::destroy() {
  scope.clear();
  rt::detach(clip);
  clip = nullptr;
}

}  // namespace marrowby::api::assets

// A panel's branding: the get-this-game button, the copyright and version texts,
// the developer and sponsor logos with their caption tags, and the promotion
// panel with its social buttons and game tiles. Presses open the definition's
// web addresses through the library.
#include <cmath>

#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/data/MenuScreenData.hpp"
#include "marrowby/api/utils/APIUtility.hpp"
#include "rt/core/Errors.hpp"

namespace marrowby::api::assets {

using utils::APIUtility;

// Switching off the children's mouse input makes the clip react as one piece. The listener belongs
// to the panel's scope, so destroy drops it with the others.
void MenuScreen::makeClickable(rt::MovieClip& target, void (MenuScreen::*handler)(rt::MouseEvent&)) {
  target.buttonMode = true;
  target.useHandCursor = true;
  target.setMouseEnabled(true);
  target.setMouseChildren(false);
  scope.listen(target, rt::MouseEvent::MOUSE_DOWN, this, handler);
}

// Runs after the target positions are known and after the buttons and mute control are in their
// panels, so the branding is drawn over those where they overlap.
void MenuScreen::setupBranding() {
  const double gameWidth = api->gameWidth;
  const bool promo = kind() == Kind::Promo;

  if (data->showGetThisGame) {
    getThisGameButton = APIUtility::getNewMovieClip(promo ? getThisGamePromoClassName : getThisGameClassName);
    makeClickable(*getThisGameButton, &MenuScreen::clickGetThisGame);
    getThisGameButton->setY(getThisGamePadY);
    getThisGameButton->setX((gameWidth - getThisGameButton->width()) / 2);
    // The promo kind uses different art and a fixed corner place, in place of the centred one.
    if (promo) {
      getThisGameButton->setY(getThisGamePromoPadY);
      getThisGameButton->setX(getThisGamePromoPadX);
    }
    bottomPanel->addChild(getThisGameButton);
  }

  const double bottomEdge = api->gameHeight - bottomTargetY;
  if (data->showCopyrightMessage) {
    copyrightField = makeEdgeText(data->copyrightText);
    copyrightField->setY(bottomEdge - copyrightField->height() - copyrightPadY);
    copyrightField->setX((gameWidth - copyrightField->width()) / 2);
    bottomPanel->addChild(copyrightField);
  }
  if (data->showGameVersion) {
    versionField = makeEdgeText(data->versionText);
    versionField->setY(bottomEdge - versionField->height() - gameVersionPadBottom);
    versionField->setX(gameVersionPadX);
    bottomPanel->addChild(versionField);
  }

  if (data->showMarrowbyLogo)
    devLogo = setupLogo(data->marrowbyLogoSize, data->marrowbyLogoPosition, data->marrowbyLogoURL, data->showDevTag,
                        marrLogoClassName, marrLogoLargeClassName, devTagClassName, &MenuScreen::clickDevLogo);
  if (data->showSponsorLogo)
    sponsorLogo = setupLogo(data->sponsorLogoSize, data->sponsorLogoPosition, data->sponsorLogoURL,
                            data->showSponsorTag, sponsorLogoClassName, sponsorLogoLargeClassName,
                            sponsorTagClassName, &MenuScreen::clickSponsorLogo);

  // Both conditions are needed: setupPromoPanel reads promoData without a check, and other kinds
  // ignore it.
  if (promo && data->promoData) setupPromoPanel();
}

// The field is sized to its text plus a small margin, so the text must be set before the
// measuring. Callers place the field by the resulting width and height.
rt::Ref<rt::TextField> MenuScreen::makeEdgeText(const std::string& text) {
  auto field = rt::make<rt::TextField>();
  field->embedFonts = true;
  field->antiAliasType = "advanced";
  field->gridFitType = "pixel";
  field->setWordWrap(false);
  field->setMultiline(false);
  field->setDefaultTextFormat(getCopyrightTextFormat());
  field->setText(text);
  field->setMouseEnabled(false);
  field->tabEnabled = false;
  field->setHeight(field->textHeight() + 4);
  field->setWidth(field->textWidth() + 6);
  return field;
}

// Makes a logo, and if asked its caption tag, and puts them into the panel the position names.
// "top" wins over "bottom", and "left" over "right" over "center". Without "top" or "bottom" the
// logo is returned but belongs to no panel. Any size other than "small" takes the large art.
rt::Ref<rt::MovieClip> MenuScreen::setupLogo(const std::string& size, const std::string& position,
                                             const std::string& url, bool showTag, const char* smallName,
                                             const char* largeName, const char* tagName,
                                             void (MenuScreen::*handler)(rt::MouseEvent&)) {
  auto logo = APIUtility::getNewMovieClip(size == "small" ? smallName : largeName);
  auto has = [&](std::string_view word) { return hasPositionWord(position, word); };
  const bool top = has("top");
  const bool bottom = !top && has("bottom");
  // Subtracting topTargetY moves the padding from the panel's hidden upper part to the game's
  // upper edge.
  if (top)
    logo->setY(logoPaddingTop - topTargetY);
  else if (bottom)
    logo->setY(api->gameHeight - bottomTargetY - logo->height() - logoPaddingBottom);
  if (has("left"))
    logo->setX(logoPaddingX);
  else if (has("right"))
    logo->setX(api->gameWidth - logo->width() - logoPaddingX);
  else if (has("center"))
    logo->setX((api->gameWidth - logo->width()) / 2);
  // A logo without an address gets neither the hand cursor nor a listener.
  if (!url.empty()) makeClickable(*logo, handler);

  rt::MovieClip* holder = top ? topPanel.get() : bottom ? bottomPanel.get() : nullptr;
  if (showTag) {
    auto tag = APIUtility::getNewMovieClip(tagName);
    // The tag sits directly above the logo and is aligned to the same side, so the logo must be
    // placed first.
    tag->setY(logo->y() - tag->height());
    if (has("left"))
      tag->setX(logo->x());
    else if (has("center"))
      tag->setX(logo->x() + (logo->width() - tag->width()) / 2);
    else if (has("right"))
      tag->setX(logo->x() + logo->width() - tag->width());
    if (holder) holder->addChild(tag);
  }
  if (holder) holder->addChild(logo);
  return logo;
}

// Requires promoData; setupBranding checks it before calling.
void MenuScreen::setupPromoPanel() {
  const data::MenuPromoData& promo = *data->promoData;
  promoPanel = APIUtility::getNewMovieClip(promoPanelSponsorName);
  auto facebook = promoPanel->child("facebook_btn");
  auto twitter = promoPanel->child("twitter_btn");
  auto inside = promoPanel->mc("inside");
  scope.listen(*facebook, rt::MouseEvent::MOUSE_DOWN, this, &MenuScreen::clickPromoFacebook);
  scope.listen(*twitter, rt::MouseEvent::MOUSE_DOWN, this, &MenuScreen::clickPromoTwitter);
  // Without the Facebook button the Twitter button moves to y 0. When both are hidden, the block
  // with the game tiles moves to x 0.
  if (!promo.useFacebook) {
    facebook->setVisible(false);
    twitter->setY(0);
  }
  if (!promo.useTwitter) twitter->setVisible(false);
  if (!promo.useFacebook && !promo.useTwitter) inside->setX(0);
  // One tile per link, as far as the art has tiles.
  for (std::size_t g = 0; g < promo.panelLinks.size(); ++g) {
    // Tiles are numbered from 1 and links from 0. The first missing number ends the loop: with
    // three links and two tiles the third link gets no tile, and tiles beyond the last link stay
    // without a listener.
    auto tile = inside->getChildByName("gamepanel" + std::to_string(g + 1)).tryAs<rt::MovieClip>();
    if (!tile) break;
    makeClickable(*tile, &MenuScreen::clickPromoLink);
  }
  promoPanel->setY(promoPanelPaddingY);
  promoPanel->setX(std::floor((api->gameWidth - promoPanel->width()) / 2));
  bottomPanel->addChild(promoPanel);
}

// Two separate blocks, so a failed lookup of a social button does not keep the tiles from being
// released. Whatever is still attached afterwards goes with the scope.clear in destroy.
void MenuScreen::releasePromoPanel() {
  try {
    scope.unlisten(*promoPanel->child("facebook_btn"), rt::MouseEvent::MOUSE_DOWN, this,
                   &MenuScreen::clickPromoFacebook);
    scope.unlisten(*promoPanel->child("twitter_btn"), rt::MouseEvent::MOUSE_DOWN, this,
                   &MenuScreen::clickPromoTwitter);
  } catch (const rt::Error&) {
  }
  try {
    auto inside = promoPanel->mc("inside");
    // Counts children, not links, because the block may hold more than tiles. A lookup that throws
    // ends the loop quietly.
    for (int i = 1; i <= inside->numChildren(); ++i)
      scope.unlisten(*inside->child("gamepanel" + std::to_string(i)), rt::MouseEvent::MOUSE_DOWN, this,
                     &MenuScreen::clickPromoLink);
  } catch (const rt::Error&) {
  }
}

// The get-this-game and social buttons listen even when their address is empty, so the check has
// to be here.
void MenuScreen::openLink(const std::string& url, const char* linkLabel, const char* category) {
  if (url.empty()) return;
  api->goToLink(url, linkLabel, category);
}

void MenuScreen::clickGetThisGame(rt::MouseEvent&) { openLink(data->getThisGameURL, "GetThisGame", "LogoLinks"); }
void MenuScreen::clickDevLogo(rt::MouseEvent&) { openLink(data->marrowbyLogoURL, "MarrowbyLogo", "LogoLinks"); }
void MenuScreen::clickSponsorLogo(rt::MouseEvent&) { openLink(data->sponsorLogoURL, "SponsorLogo", "LogoLinks"); }

void MenuScreen::clickPromoTwitter(rt::MouseEvent&) {
  if (data->promoData) openLink(data->promoData->twitterURL, "PromoTwitter", "PromoLinks");
}

void MenuScreen::clickPromoFacebook(rt::MouseEvent&) {
  if (data->promoData) openLink(data->promoData->facebookURL, "PromoFacebook", "PromoLinks");
}

// One handler serves all tiles; which link to open is read from the name of the tile the listener
// is attached to.
void MenuScreen::clickPromoLink(rt::MouseEvent& e) {
  auto* tile = e.currentTargetAs<rt::DisplayObject>();
  if (!tile || !data->promoData) return;
  // "gamepanel2" opens the second link.
  static constexpr std::string_view prefix = "gamepanel";
  const std::string& name = tile->name();
  const std::size_t at = name.find(prefix);
  if (at == std::string::npos) return;
  const std::size_t from = at + prefix.size();
  // Takes the text between the first prefix and a possible second one, so "gamepanel2" gives "2"
  // and opens links[1].
  const std::size_t next = name.find(prefix, from);
  const double n = rt::Value(name.substr(from, next == std::string::npos ? std::string::npos : next - from)).toNumber();
  const auto& links = data->promoData->panelLinks;
  // Written as a negation so that a name without a valid number, which compares false, is refused
  // too. Fractions and numbers above the link count also stop here, before the conversion to an
  // index: with two links, 3 opens nothing.
  if (!(n >= 1) || n != std::floor(n) || n > static_cast<double>(links.size())) return;
  openLink(links[static_cast<std::size_t>(n) - 1], "PromoGameLink", "PromoLinks");
}

}  // namespace marrowby::api::assets

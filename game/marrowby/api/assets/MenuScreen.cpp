/*
 * Builds one panel screen, slides it in and out, and takes it apart again. The constructor does
 * the whole build through setupScreen: it fixes the resting positions of the two panels first,
 * because the title, buttons, mute control and branding are placed from them. A frame listener
 * then eases both panels towards topTargetY and bottomTargetY and removes itself on arrival.
 * Leaving only changes those targets and attaches the listener again if needed; the panel stays in
 * the container until destroy is called.
 */
#include "marrowby/api/assets/MenuScreen.hpp"

#include <algorithm>
#include <cmath>

#include "dinerGame/core/GameModule.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "marrowby/api/data/MenuScreenData.hpp"
#include "marrowby/api/utils/APIUtility.hpp"
#include "marrowby/api/utils/PanelContent.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/events/Event.hpp"

namespace marrowby::api::assets {

using utils::APIUtility;
using utils::Tracer;

// Compares whole words, so "top" is found in "top right" but not in "topmost". The search runs
// while start is at most the length, so an empty position still yields one empty word and then
// ends.
bool MenuScreen::hasPositionWord(const std::string& position, std::string_view word) {
  std::size_t start = 0;
  while (start <= position.size()) {
    std::size_t end = position.find(' ', start);
    if (end == std::string::npos) end = position.size();
    if (std::string_view(position).substr(start, end - start) == word) return true;
    start = end + 1;
  }
  return false;
}

// Both pointers are kept, not copied, so the library object and the definition must outlive the
// panel.
MenuScreen::MenuScreen(MarrowbyAPI* api, const data::MenuScreenData* data, rt::Value params)
    : api(api), data(data), paramsForClass(std::move(params)) {
  setupScreen();
}

// Only drops the listeners. Taking the clip off the screen and closing the content is the work of
// destroy.
MenuScreen::~MenuScreen() { scope.clear(); }

// The flags are tested in a fixed order and the first one set wins: a definition marked both
// splash and slim is treated as Splash.
MenuScreen::Kind MenuScreen::kind() const {
  if (data->isSplash) return Kind::Splash;
  if (data->isPromo) return Kind::Promo;
  if (data->isSlim) return Kind::Slim;
  if (data->isNoTop) return Kind::NoTop;
  return Kind::Normal;
}

const std::string& MenuScreen::getLabel() const { return data->label; }

rt::TextFormat MenuScreen::getTextFormat() const {
  rt::TextFormat format;
  format.font = MarrowbyAPI::BUTTON_FONT_FAMILY;
  format.size = 30;
  format.color = 0xAEAEAE;
  format.align = "center";
  format.kerning = true;
  format.letterSpacing = -0.5;
  return format;
}

rt::TextFormat MenuScreen::getCopyrightTextFormat() const {
  rt::TextFormat format;
  format.font = MarrowbyAPI::COPYRIGHT_FONT_FAMILY;
  format.color = MarrowbyAPI::COPYRIGHT_FONT_COLOR;
  format.size = MarrowbyAPI::COPYRIGHT_FONT_SIZE;
  format.bold = MarrowbyAPI::COPYRIGHT_FONT_BOLD;
  format.align = "center";
  format.kerning = true;
  format.letterSpacing = 0;
  return format;
}

// Callers set a position from the game area first and replace it only when this returns a value,
// so a panel without a game object still gets a usable layout.
std::optional<double> MenuScreen::readOffscreen(bool left) const {
  if (!api->gameRoot) {
    Tracer::error("ERR: Cannot access a property or method of a null object reference.");
    return std::nullopt;
  }
  return left ? api->gameRoot->OFFSCREEN_LEFT : api->gameRoot->OFFSCREEN_RIGHT;
}

// The order matters: the target positions come before everything that is placed by them, and the
// strip is centred only after its buttons have given it a width.
void MenuScreen::setupScreen() {
  const double gameWidth = api->gameWidth;
  const double gameHeight = api->gameHeight;

  clip = rt::make<rt::MovieClip>();
  topPanel = APIUtility::getNewMovieClip(topPanelClassName);
  bottomPanel = APIUtility::getNewMovieClip(bottomPanelClassName);

  double topHeight = normalTopHeight, bottomHeight = normalBottomHeight;
  switch (kind()) {
    case Kind::Splash: topHeight = splashTopHeight, bottomHeight = splashBottomHeight; break;
    case Kind::Promo: topHeight = promoTopHeight, bottomHeight = promoBottomHeight; break;
    case Kind::Slim: topHeight = slimTopHeight, bottomHeight = slimBottomHeight; break;
    case Kind::NoTop: topHeight = notopTopHeight, bottomHeight = notopBottomHeight; break;
    case Kind::Normal: break;
  }
  // Only the lowest topHeight pixels of the top panel show at rest. With a panel 200 high and the
  // normal height 43 the target is -157, so y 157 inside the panel lies on the game's upper edge.
  // That is why children are placed at -topTargetY plus a padding.
  topTargetY = topHeight - topPanel->height();
  // With a game height of 480 and the normal height 101 this is 379. Subtracting it from the game
  // height gives back the visible 101, which the mute control and the branding use to measure from
  // the lower edge.
  bottomTargetY = gameHeight - bottomHeight;
  if (kind() == Kind::Splash || kind() == Kind::Promo) {
    // Both start near the middle, 60 pixels apart, and open outward.
    topPanel->setY(gameHeight / 2 - 30 - topPanel->height());
    bottomPanel->setY(gameHeight / 2 + 30);
  } else {
    // The other kinds start just outside the game area, the top panel ending at y 0 and the bottom
    // panel beginning at the game height.
    topPanel->setY(-topPanel->height());
    bottomPanel->setY(gameHeight);
  }

  titleField = rt::make<rt::TextField>();
  titleField->embedFonts = true;
  titleField->antiAliasType = "advanced";
  titleField->gridFitType = "subpixel";
  titleField->setWordWrap(false);
  titleField->setMultiline(false);
  titleField->setDefaultTextFormat(getTextFormat());
  titleField->setText("");
  titleField->setMouseEnabled(false);
  titleField->setX(0);
  titleField->setY(-topTargetY + titlePaddingTop);
  // The field is made even when no title is shown, so that setTitle works on every panel.
  if (data->showTitle) titleField->setText(data->titleLabel);
  titleField->setHeight(titleField->textHeight() + 4);
  titleField->setWidth(gameWidth);
  topPanel->addChild(titleField);

  buttonStrip = rt::make<rt::MovieClip>();
  buttonStrip->setY(kind() == Kind::Splash  ? splashStripY
                    : kind() == Kind::Promo ? promoStripY
                                            : normalStripY);
  placeButtons();
  bottomPanel->addChild(buttonStrip);
  // Whole pixels. In a promo panel with a large button the strip is already as wide as the game,
  // which makes this 0.
  buttonStrip->setX(std::floor((gameWidth - buttonStrip->width()) / 2));

  if (data->showMute) setupMuteControl();
  setupBranding();

  // The content draws into the screen clip before the panels go on top of it.
  if (!data->gameClass.empty())
    gameClass = APIUtility::getClassInstance(data->gameClass, api->gameRoot, clip, paramsForClass);

  clip->addChild(topPanel);
  clip->addChild(bottomPanel);
  scope.listen(*topPanel, rt::Event::ENTER_FRAME, this, &MenuScreen::animatePanels);
  // Comes last, so an exception anywhere in the build leaves nothing of the panel in the
  // container.
  api->container->addChild(clip);
}

// Sorts the definition's buttons into three places: the top panel, the large button in the bottom
// panel, and the strip for the rest. In a promo panel the list order has a meaning: the large
// button must come before the small ones, and indexes 1 and 2 are its left and right neighbours.
void MenuScreen::placeButtons() {
  const double gameWidth = api->gameWidth;
  const bool promo = kind() == Kind::Promo;
  const std::size_t count = data->menuButtons.size();
  for (std::size_t b = 0; b < count; ++b) {
    const data::MenuButtonData& record = data->menuButtons[b];
    auto btn = rt::make<SmartButton>(record);
    if (record.isTopButton) {
      placeTopButton(*btn);
      btn->setY(-topTargetY + topButtonPadTop);
      topPanel->addChild(btn);
      topButton = btn;
    } else if (record.size == "large") {
      btn->setX(std::floor((gameWidth - btn->width()) / 2));
      if (record.isRaised)
        btn->setY(splashLargeY);
      else if (kind() == Kind::Slim || kind() == Kind::NoTop)
        btn->setY(slimLargeY);
      else
        btn->setY(normalLargeY);
      if (record.isRaised) {
        // The backing goes into the panel before the button, so it is drawn beneath it. The flag
        // tells startTransitionOut that something sticks out above the bottom panel.
        raisedButtonBG = APIUtility::getNewMovieClip(largeRaisedBGName);
        raisedButtonBG->setX(btn->x() + largeRaisedXoffset);
        raisedButtonBG->setY(btn->y() + largeRaisedYoffset);
        bottomPanel->addChild(raisedButtonBG);
        hasRaisedButton = true;
      }
      bottomPanel->addChild(btn);
      largeButton = btn;
      if (promo) {
        // Two invisible points at the edges give the strip the game's full
        // width, so the strip sits at x 0 and shares the panel's coordinates.
        rt::Graphics& g = buttonStrip->graphics();
        g.lineStyle(0, 0, 0);
        g.beginFill(0, 0);
        g.drawRect(0, 0, 1, 1);
        g.drawRect(gameWidth - 1, 0, 1, 1);
        g.endFill();
      }
    } else {
      const double stripWidth = buttonStrip->width();
      // Each button goes to the right of what the strip already holds. After a first button 80
      // wide the second starts at 84; if that one is 60 wide, the third starts at 148.
      btn->setX(stripWidth == 0 ? 0 : stripWidth + buttonPadding);
      // The strip's own width says nothing here, as the edge points have already stretched it, so
      // the place is taken from the large button. With that at x 270, a left neighbour 100 wide
      // goes to 166. A further button is logged and still added, at x 0.
      if (promo && largeButton) {
        if (b == 1) {
          btn->setX(largeButton->x() - buttonPadding - btn->width());
        } else if (b == 2) {
          btn->setX(largeButton->x() + largeButton->width() + buttonPadding);
        } else {
          Tracer::error("API ERROR: Too many extra buttons for a Promo screen.");
          btn->setX(0);
        }
      }
      buttonStrip->addChild(btn);
    }
  }
}

// Both buttons lie on the same spot and one of them is visible at a time, chosen at first by the
// library's mute state.
void MenuScreen::setupMuteControl() {
  const double gameHeight = api->gameHeight;
  const std::string& position = data->mutePosition;
  muteButton = APIUtility::getNewSimpleButton(muteClassName);
  unmuteButton = APIUtility::getNewSimpleButton(unmuteClassName);
  scope.listen(*muteButton, rt::MouseEvent::MOUSE_DOWN, this, &MenuScreen::clickMuteButton);
  scope.listen(*unmuteButton, rt::MouseEvent::MOUSE_DOWN, this, &MenuScreen::clickUnmuteButton);
  muteButton->setVisible(!api->isMuted);
  unmuteButton->setVisible(api->isMuted);

  if (hasPositionWord(position, "top")) {
    muteButton->setY(-topTargetY + mutePadTop);
  } else if (hasPositionWord(position, "bottom")) {
    // In a normal panel 101 pixels show, so a button 30 high goes to 101 - 30 - 10 = 61. A promo
    // panel uses a fixed place instead.
    muteButton->setY(gameHeight - bottomTargetY - muteButton->height() - mutePadBottom);
    if (kind() == Kind::Promo) muteButton->setY(mutePadPromoY);
  }
  placeMuteControl();
  unmuteButton->setY(muteButton->y());

  // "top" wins over "bottom", as in the placing above. With neither word the buttons exist but are
  // added to no panel.
  rt::MovieClip* holder = hasPositionWord(position, "top")      ? topPanel.get()
                          : hasPositionWord(position, "bottom") ? bottomPanel.get()
                                                        : nullptr;
  if (holder) {
    holder->addChild(unmuteButton);
    holder->addChild(muteButton);
  }
}

// Follows the left edge of the visible area: with that edge at -40 the button goes to x -28.
// Without a game object it stays at 12.
void MenuScreen::placeTopButton(SmartButton& btn) const {
  btn.setX(logoPaddingX);
  if (auto left = readOffscreen(true)) btn.setX(*left + logoPaddingX);
}

// Sets x alone, so it can run again at any time after the set-up. Of the three positions only
// "right" follows the visible area, and a promo panel overrides that with the game's own width.
void MenuScreen::placeMuteControl() const {
  const double gameWidth = api->gameWidth;
  const std::string& position = data->mutePosition;
  const double width = muteButton->width();
  if (hasPositionWord(position, "left")) {
    muteButton->setX(mutePadX);
  } else if (hasPositionWord(position, "right")) {
    muteButton->setX(gameWidth - mutePadX - width);
    if (auto right = readOffscreen(false)) muteButton->setX(*right - mutePadX - width);
    if (kind() == Kind::Promo) muteButton->setX(gameWidth - mutePadPromoX - width);
  } else if (hasPositionWord(position, "center")) {
    muteButton->setX((gameWidth - width) / 2);
  }
  unmuteButton->setX(muteButton->x());
}

// The top button and the mute control are optional. The content is told too, so that it can move
// its own elements.
void MenuScreen::placeEdgeElements() {
  if (topButton) placeTopButton(*topButton);
  if (muteButton && unmuteButton) placeMuteControl();
  if (gameClass) gameClass->placeEdgeElements();
}

// The pair is swapped here for this panel alone; a panel opened later takes its state from the
// library's isMuted.
void MenuScreen::clickMuteButton(rt::MouseEvent&) {
  api->trackCustomMetric("ClickMute", "Screens", true);
  api->setSoundMute();
  muteButton->setVisible(false);
  unmuteButton->setVisible(true);
}

void MenuScreen::clickUnmuteButton(rt::MouseEvent&) {
  api->trackCustomMetric("ClickUnmute", "Screens", true);
  api->setSoundUnmute();
  muteButton->setVisible(true);
  unmuteButton->setVisible(false);
}

// Only the height follows the new text. The width stays that of the game, which keeps the title
// centred.
void MenuScreen::setTitle(const std::string& text) {
  titleField->setText(text);
  titleField->setHeight(titleField->textHeight() + 4);
}

namespace {

// No list means every label, while an empty list matches none.
bool listed(const std::optional<std::vector<std::string>>& buttons, const std::string& label) {
  return !buttons || std::find(buttons->begin(), buttons->end(), label) != buttons->end();
}

// Collects references first, so the caller's loop does not depend on the strip's child list
// staying unchanged.
std::vector<rt::Ref<SmartButton>> stripButtons(const rt::MovieClip& strip) {
  std::vector<rt::Ref<SmartButton>> out;
  for (int i = 0; i < strip.numChildren(); ++i)
    if (auto btn = strip.getChildAt(i).tryAs<SmartButton>()) out.push_back(btn);
  return out;
}

}  // namespace

void MenuScreen::enableButtons(const std::optional<std::vector<std::string>>& buttons) {
  if (largeButton) largeButton->enable();
  if (topButton) topButton->enable();
  if (!buttonStrip) return;
  for (auto& btn : stripButtons(*buttonStrip))
    if (listed(buttons, btn->getLabel())) btn->enable();
}

// Passing false for large or top leaves that button in the state it has; it does not enable it.
void MenuScreen::disableButtons(const std::optional<std::vector<std::string>>& buttons, bool large, bool top) {
  if (largeButton && large) largeButton->disable();
  if (topButton && top) topButton->disable();
  if (!buttonStrip) return;
  for (auto& btn : stripButtons(*buttonStrip))
    if (listed(buttons, btn->getLabel())) btn->disable();
}

// The listener itself is the record of movement, so there is no separate flag to keep in step.
bool MenuScreen::isAnimating() const { return topPanel && topPanel->hasEventListener(rt::Event::ENTER_FRAME); }

void MenuScreen::animatePanels(rt::Event&) {
  openDelayTimer += 1;
  // With a maximum of 0 the first tick already passes. A panel that is leaving never waits.
  if (!(openDelayTimer > openDelayTimerMax || isTransitioningOut)) return;
  // Moves a quarter of the remaining way each tick: from 0 to 100 it goes 25, 43.75 and so on.
  // Within one pixel it returns the target itself, without which the exact comparison below might
  // not be met for a long time.
  auto ease = [](double y, double target) {
    return std::abs(target - y) > 1 ? y + (target - y) / easeSpeed : target;
  };
  const double topY = ease(topPanel->y(), topTargetY);
  const double bottomY = ease(bottomPanel->y(), bottomTargetY);
  topPanel->setY(topY);
  bottomPanel->setY(bottomY);
  if (topY == topTargetY && bottomY == bottomTargetY)
    scope.unlisten(*topPanel, rt::Event::ENTER_FRAME, this, &MenuScreen::animatePanels);
}

// May be called while the panel is still opening: the running listener then simply heads for the
// new targets.
void MenuScreen::startTransitionOut() {
  isTransitioningOut = true;
  disableButtons(std::nullopt, true, true);
  topTargetY = -topPanel->height() - 5;
  bottomTargetY = api->gameHeight + 5;
  // The raised button and its backing begin 20 pixels above the bottom panel, so the panel must go
  // to the game height plus 25 to hide them.
  if (hasRaisedButton) bottomTargetY = api->gameHeight + 5 - (splashLargeY + largeRaisedYoffset);
  if (!isAnimating()) scope.listen(*topPanel, rt::Event::ENTER_FRAME, this, &MenuScreen::animatePanels);
}

void MenuScreen::destroy() {
  if (gameClass) {
    // The content may be closing its own panel from one of its handlers.
    std::shared_ptr<utils::PanelContent> content(std::move(gameClass));
    // Moving the content out first means a nested call finds gameClass empty. The release is
    // arranged before destroy runs, so it holds even if that throws.
    utils::releaseAfterTick(content);
    try {
      content->destroy();
    } catch (const std::exception& e) {
      // The panel still closes: its buttons and clip must not outlive it.
      Tracer::error("Error closing the content of panel " + data->label + ": " + e.what());
    }
  }
  if (promoPanel) releasePromoPanel();
  if (buttonStrip)
    for (auto& btn : stripButtons(*buttonStrip)) btn->destroy();
  // The large and top buttons are not in the strip, so the loop above does not reach them.
  if (largeButton) {
    largeButton->destroy();
    largeButton = nullptr;
  }
  if (topButton) {
    topButton->destroy();
    topButton = nullptr;
  }
  // The easing handler and the press listeners of the logos, mute buttons and
  // get-this-game button: nothing may touch a closed panel.
  scope.clear();
  if (clip) rt::detach(clip);
}

}  // namespace marrowby::api::assets

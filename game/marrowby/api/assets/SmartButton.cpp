/*
 * Builds a button from nested clips and runs it. Both constructors store their settings in the
 * fields, set isEnabled and then call setupButton, which sizes the label, fits the skin to the
 * label's width and starts listening for presses. Later, enable and disable restyle the same
 * pieces through getTextFormat, setFilters and setSkinFrames, while onClickButton reads isEnabled
 * and type when a press comes. destroy takes the pieces apart and stops the listening.
 */
#include "marrowby/api/assets/SmartButton.hpp"

#include <cmath>

#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/data/MenuButtonData.hpp"
#include "marrowby/api/events/MenuButtonEvent.hpp"
#include "marrowby/api/utils/APIUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/filters/GlowFilter.hpp"
#include "rt/net/LinkService.hpp"

namespace marrowby::api::assets {

using utils::APIUtility;

SmartButton::SmartButton(const rt::MakeKey& key, const data::MenuButtonData& data)
    : rt::MovieClip(key),
      disabledAtStart(data.disabledAtStart),
      isRed(data.isRed),
      isRaised(data.isRaised),
      isTopButton(data.isTopButton),
      usePlaytomic(data.usePlaytomic),
      isFlashing(data.isFlashing),
      label(data.label),
      size(data.size),
      type(data.clickType),
      linkURL(data.linkURL),
      customClickHandler(data.customClickHandler),
      eventLabel(data.eventLabel),
      fixedWidth(data.fixedWidth) {
  isEnabled = !disabledAtStart;
  // Has to come last, because it reads the fields filled in above.
  setupButton();
}

// usePlaytomic has no parameter here and keeps its default of false.
SmartButton::SmartButton(const rt::MakeKey& key, std::string label_, std::string size_, std::string type_, std::string eventLabel_,
                         std::string linkURL_, bool isRed_, bool isRaised_, bool isTopButton_,
                         ClickHandler customClickHandler_, bool disabledAtStart_, double fixedWidth_, bool isFlashing_)
    : rt::MovieClip(key),
      disabledAtStart(disabledAtStart_),
      isRed(isRed_),
      isRaised(isRaised_),
      isTopButton(isTopButton_),
      isFlashing(isFlashing_),
      label(std::move(label_)),
      size(std::move(size_)),
      type(std::move(type_)),
      linkURL(std::move(linkURL_)),
      customClickHandler(std::move(customClickHandler_)),
      eventLabel(std::move(eventLabel_)),
      fixedWidth(fixedWidth_) {
  isEnabled = !disabledAtStart;
  setupButton();
}

// Covers a button released without destroy; after destroy the listener is already gone and
// removing it again has no effect.
SmartButton::~SmartButton() { removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &SmartButton::onClickButton); }

void SmartButton::setupButton() {
  // Raised replaces a given fixed width with 184. A large raised button is then exactly 184 / 23 =
  // 8 segments, while a small one rounds 11.5 up to 12 and becomes 192 wide.
  if (isRaised) fixedWidth = raisedWidth;

  buttonMode = true;
  useHandCursor = true;
  setMouseEnabled(true);
  // The label and skin clips are not mouse targets themselves, so a press lands on the button as a
  // whole.
  setMouseChildren(false);
  tabEnabled = false;
  addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &SmartButton::onClickButton);

  labelField = rt::make<rt::TextField>();
  labelField->embedFonts = true;
  labelField->antiAliasType = "advanced";
  labelField->gridFitType = "subpixel";
  labelField->setWordWrap(false);
  labelField->setMultiline(false);
  labelField->setText(label);
  // The format goes on after the text and before the measuring, since font and size decide
  // textHeight and textWidth below.
  labelField->setTextFormat(getTextFormat(disabledAtStart));
  labelField->setHeight(labelField->textHeight() + 4);
  setFilters(disabledAtStart);

  // The width is rounded up to whole skin segments. A small button whose text measures 100 needs
  // 100 + 4 + 14 = 118, or 7.375 segments of 16, so it gets 8 and is 128 wide.
  double w = labelField->textWidth() + 4 + 2 * insidePaddingX;
  if (fixedWidth > 0) w = fixedWidth;
  if (size == "small") {
    labelField->setWidth(std::ceil(w / smallSkinWidths) * smallSkinWidths);
    labelField->setX(0);
    labelField->setY(textPaddingTopSmall);
  } else if (size == "large") {
    labelField->setWidth(std::ceil(w / largeSkinWidths) * largeSkinWidths);
    labelField->setX(0);
    labelField->setY(textPaddingTopLarge);
  }

  skinParts_mc = rt::make<rt::MovieClip>();
  overlayParts_mc = rt::make<rt::MovieClip>();
  overlayParts_mc->setAlpha(0.5);
  overlayParts_mc->setVisible(false);
  // Child order is drawing order: skin at the bottom, then the label, the overlay above both, and
  // the flash, if there is one, on top.
  addChild(skinParts_mc);
  addChild(labelField);
  addChild(overlayParts_mc);

  if (isFlashing) {
    flashParts_mc = APIUtility::getNewMovieClip(flasherClassName);
    flashParts_mc->setAlpha(0.4);
    flashParts_mc->setVisible(false);
    addChild(flashParts_mc);
  }

  const SkinNames* skins = nullptr;
  const SkinNames* overlays = nullptr;
  double segment = 0;
  // Red is tested before size, so a red button is cut in 16-pixel segments even when its size is
  // "large". A button that is not red and has another size leaves skins null and gets no pieces.
  if (isRed) {
    skins = &redSkins;
    overlays = &redOverlaySkins;
    segment = smallSkinWidths;
  } else if (size == "small") {
    skins = &smallSkins;
    overlays = &smallOverlaySkins;
    segment = smallSkinWidths;
  } else if (size == "large") {
    skins = &largeSkins;
    overlays = &largeOverlaySkins;
    segment = largeSkinWidths;
  }
  if (skins) {
    // For the 128-pixel label n is 8, the middle is 6 * 16 = 96 and the right cap starts at 112.
    // The rounding matters for a large red button, whose label is a multiple of 23: 184 gives 12
    // segments of 16.
    const double n = std::ceil(labelField->width() / segment);
    // Fewer than two segments leave no room for the middle; it shrinks to nothing.
    const double middle = std::max(0.0, (n - 2) * segment);
    const double rightX = (n - 1) * segment;
    const char* frame = disabledAtStart ? "disabled" : "up";
    std::array<rt::Ref<rt::MovieClip>, 3> overlayPieces;
    for (int i = 0; i < 3; ++i) {
      auto skin = APIUtility::getNewMovieClip((*skins)[static_cast<std::size_t>(i)]);
      auto overlay = APIUtility::getNewMovieClip((*overlays)[static_cast<std::size_t>(i)]);
      if (i == 0) {
        skin->setX(0);
        overlay->setX(0);
      } else if (i == 1) {
        // The middle overlaps each cap by a pixel, so no seam shows.
        overlay->setX(segment);
        overlay->setWidth(middle);
        // With a middle of 96 the skin piece runs from 15 to 113, one pixel past the segment edges
        // at 16 and 112, while the overlay piece stops exactly on them.
        skin->setX(segment - 1);
        skin->setWidth(middle + 2);
      } else {
        skin->setX(rightX);
        overlay->setX(rightX);
      }
      skin->gotoAndStop(frame);
      skinParts_mc->addChild(skin);
      overlayParts_mc->addChild(overlay);
      overlayPieces[static_cast<std::size_t>(i)] = overlay;
    }
    // A display object has one parent at a time, so adding the existing overlay pieces here would
    // take them out of overlayParts_mc. Fresh clips are placed at the same x instead.
    if (isFlashing && !isRed && size == "large" && flashParts_mc) {
      auto inside = flashParts_mc->mc("inside");
      for (int i = 0; i < 3; ++i) {
        const auto& source = overlayPieces[static_cast<std::size_t>(i)];
        auto copy = APIUtility::getNewMovieClip((*overlays)[static_cast<std::size_t>(i)]);
        copy->setX(source->x());
        if (i == 1) copy->setWidth(middle);
        inside->addChild(copy);
      }
    }
  }
  skinParts_mc->cacheAsBitmap = true;
}

rt::TextFormat SmartButton::getTextFormat(bool disabled) const {
  rt::TextFormat format;
  format.font = MarrowbyAPI::BUTTON_FONT_FAMILY;
  // Disabled is tested before red, so a disabled red button also gets the disabled colour.
  if (disabled)
    format.color = MarrowbyAPI::BUTTON_FONT_DISABLED_COLOR;
  else
    format.color = isRed ? MarrowbyAPI::RED_BUTTON_FONT_COLOR : MarrowbyAPI::BUTTON_FONT_COLOR;
  format.size = size == "large" ? MarrowbyAPI::LARGE_BUTTON_FONT_SIZE : MarrowbyAPI::SMALL_BUTTON_FONT_SIZE;
  format.bold = MarrowbyAPI::BUTTON_TEXT_BOLD;
  format.align = "center";
  format.kerning = true;
  format.letterSpacing = -0.5;
  return format;
}

void SmartButton::setFilters(bool disabled) {
  if (disabled) {
    labelField->setFilters({});
    return;
  }
  const uint32_t glow = isRed ? 0xE8D3D3 : 0xFFF6A2;
  labelField->setFilters({std::make_shared<rt::GlowFilter>(glow, 1, 2, 2, 255, 1, false, false)});
}

void SmartButton::setSkinFrames(const char* frame) {
  // The clip is null again once destroy has run, so enabling or disabling then skips the skin.
  if (!skinParts_mc) return;
  for (int i = 0; i < skinParts_mc->numChildren(); ++i)
    if (auto piece = skinParts_mc->getChildAt(i).tryAs<rt::MovieClip>()) piece->gotoAndStop(frame);
}

void SmartButton::enable() {
  isEnabled = true;
  if (labelField) {
    labelField->setTextFormat(getTextFormat(false));
    setFilters(false);
  }
  setSkinFrames("up");
}

void SmartButton::disable() {
  isEnabled = false;
  // Only hidden here; enable does not show it again.
  if (overlayParts_mc) overlayParts_mc->setVisible(false);
  if (labelField) {
    labelField->setTextFormat(getTextFormat(true));
    setFilters(true);
  }
  setSkinFrames("disabled");
}

void SmartButton::onClickButton(rt::MouseEvent&) {
  // The listener stays attached while the button is disabled, so this test alone makes it ignore
  // presses.
  if (!isEnabled) return;
  if (type == "link") {
    // A failed link is logged with the button's label and does not escape into the event dispatch.
    try {
      rt::navigateToURL(rt::URLRequest(linkURL), "_blank");
    } catch (const std::exception& e) {
      utils::Tracer::error("Button \"" + label + "\" could not open its link: " + e.what());
    }
  } else if (type == "button") {
    // The event label becomes the event's type, so a parent listens for that text and receives it
    // through bubbling.
    events::MenuButtonEvent event(eventLabel, true, false);
    dispatchEvent(event);
  }
}

void SmartButton::destroy() {
  const auto keepAlive = self();  // the parent may hold the last reference
  rt::detach(this);
  // removeChild expects a child of this clip, hence the parent tests. labelField keeps its
  // reference after destroy, so on a second call only that test skips it.
  if (skinParts_mc && skinParts_mc->parent() == this) removeChild(skinParts_mc);
  if (overlayParts_mc && overlayParts_mc->parent() == this) removeChild(overlayParts_mc);
  if (labelField && labelField->parent() == this) removeChild(labelField);
  if (flashParts_mc) {
    rt::detach(flashParts_mc);
    flashParts_mc = nullptr;
  }
  skinParts_mc = nullptr;
  overlayParts_mc = nullptr;
  removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &SmartButton::onClickButton);
}

}  // namespace marrowby::api::assets

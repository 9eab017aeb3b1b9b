#pragma once
// The library's text button: a label in the button font over a three-part skin
// (left cap, stretched middle, right cap) in a small, large or red variant. A
// press dispatches the button's event label as a bubbling MenuButtonEvent, or
// opens a web address. A disabled button shows grey text and its skin's
// "disabled" frame and ignores presses.
#include <array>
#include <functional>
#include <string>

#include "rt/display/MovieClip.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"
#include "rt/text/TextFormat.hpp"

namespace marrowby::api::data {
class MenuButtonData;
}

namespace marrowby::api::assets {

class SmartButton : public rt::MovieClip {
 public:
  using ClickHandler = std::function<void()>;
  using SkinNames = std::array<const char*, 3>;  // left cap, middle, right cap

  static constexpr SkinNames smallSkins = {"api_smallbutton_left", "api_smallbutton_middle", "api_smallbutton_right"};
  static constexpr SkinNames largeSkins = {"api_largebutton_left", "api_largebutton_middle", "api_largebutton_right"};
  static constexpr SkinNames redSkins = {"api_redbutton_left", "api_redbutton_middle", "api_redbutton_right"};
  static constexpr SkinNames smallOverlaySkins = {"api_smallbutton_left_overlay", "api_smallbutton_middle_overlay",
                                                  "api_smallbutton_right_overlay"};
  static constexpr SkinNames largeOverlaySkins = {"api_largebutton_left_overlay", "api_largebutton_middle_overlay",
                                                  "api_largebutton_right_overlay"};
  static constexpr SkinNames redOverlaySkins = smallOverlaySkins;
  static constexpr const char* flasherClassName = "api_button_flasher";

  static constexpr double smallSkinWidths = 16;
  static constexpr double largeSkinWidths = 23;
  static constexpr double textPaddingTopSmall = 3;
  static constexpr double textPaddingTopLarge = 3;
  static constexpr double insidePaddingX = 7;
  static constexpr double raisedWidth = 184;

  // All settings from a panel's button record.
  SmartButton(const rt::MakeKey& key, const data::MenuButtonData& data);
  // Settings given one by one, for screens that place their own buttons. A fixed
  // width not above 0 fits the label.
  SmartButton(const rt::MakeKey& key, std::string label, std::string size, std::string type = "button", std::string eventLabel = "",
              std::string linkURL = "", bool isRed = false, bool isRaised = false, bool isTopButton = false,
              ClickHandler customClickHandler = nullptr, bool disabledAtStart = false, double fixedWidth = 0,
              bool isFlashing = false);
  ~SmartButton() override;

  void setupButton();
  using rt::MovieClip::setFilters;
  // The label's glow: none when disabled.
  void setFilters(bool disabled = false);
  rt::TextFormat getTextFormat(bool disabled = false) const;
  void destroy();
  void onClickButton(rt::MouseEvent& e);
  void onRollOverButton(rt::Event&) {}
  void onRollOutButton(rt::Event&) {}
  void enable();
  void disable();
  const std::string& getLabel() const { return label; }

  bool disabledAtStart = false;
  bool isRed = false;
  bool isRaised = false;
  bool isTopButton = false;  // where a panel puts it; the button itself ignores it
  bool usePlaytomic = false;
  bool isFlashing = false;
  std::string label;
  std::string size;  // "small" or "large"; anything else has no skin
  std::string type;  // "button", "link" or "custom"
  std::string linkURL;
  ClickHandler customClickHandler;  // kept; a press on a "custom" button calls nothing
  std::string eventLabel;
  double fixedWidth = 0;
  bool isEnabled = true;

  rt::Ref<rt::MovieClip> skinParts_mc;
  rt::Ref<rt::TextField> labelField;
  rt::Ref<rt::MovieClip> overlayParts_mc;
  rt::Ref<rt::MovieClip> flashParts_mc;

 private:
  void setSkinFrames(const char* frame);
};

}  // namespace marrowby::api::assets

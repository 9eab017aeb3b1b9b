#pragma once
// One panel button's settings, stored once when the panel is defined.
#include <functional>
#include <string>

namespace marrowby::api::data {

class MenuButtonData {
 public:
  using ClickHandler = std::function<void()>;

  MenuButtonData(std::string label, std::string size, bool isRed, bool isRaised, std::string clickType,
                 std::string eventLabel, std::string linkURL, ClickHandler customClickHandler, bool disabledAtStart,
                 bool isTopButton, bool usePlaytomic, double fixedWidth = -1, bool isFlashing = false)
      : isRed(isRed),
        isRaised(isRaised),
        disabledAtStart(disabledAtStart),
        isTopButton(isTopButton),
        usePlaytomic(usePlaytomic),
        isFlashing(isFlashing),
        label(std::move(label)),
        size(std::move(size)),
        clickType(std::move(clickType)),
        eventLabel(std::move(eventLabel)),
        linkURL(std::move(linkURL)),
        customClickHandler(std::move(customClickHandler)),
        fixedWidth(fixedWidth) {}

  bool isRed;
  bool isRaised;
  bool disabledAtStart;
  bool isTopButton;
  bool usePlaytomic;
  bool isFlashing;
  std::string label;  // also the name by which the panel enables and disables it
  std::string size;   // "small" or "large"
  std::string clickType;  // "button", "link" or "custom"
  std::string eventLabel;
  std::string linkURL;
  ClickHandler customClickHandler;
  double fixedWidth;  // not above 0: fit the label
};

}  // namespace marrowby::api::data

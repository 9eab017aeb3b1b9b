#pragma once
// The end-of-day results ("EndOfDay"): the day's scores, saving the day,
// continue to the mini-game and quit. Not yet built: the panel opens with this
// content, which shows nothing and answers no button yet.
#include "dinerGame/screens/PendingPanel.hpp"

namespace dinerGame::screens {

class EndOfDayScreen : public PendingPanel {
 public:
  using PendingPanel::PendingPanel;
};

}  // namespace dinerGame::screens

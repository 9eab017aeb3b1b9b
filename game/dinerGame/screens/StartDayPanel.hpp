#pragma once
// The between-days panel's content ("StartDayPanel"): shop, lobby, parade,
// continue and quit; it reads `showAd` and `showClickaway`. Not yet built: the
// panel opens with this content, which shows nothing and answers no button yet.
#include "dinerGame/screens/PendingPanel.hpp"

namespace dinerGame::screens {

class StartDayPanel : public PendingPanel {
 public:
  using PendingPanel::PendingPanel;
};

}  // namespace dinerGame::screens

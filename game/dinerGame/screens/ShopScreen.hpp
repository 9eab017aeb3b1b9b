#pragma once
// The shop ("ShopScreen"). Not yet built: the panel opens with this content,
// which shows nothing and answers no button yet.
#include "dinerGame/screens/PendingPanel.hpp"

namespace dinerGame::screens {

class ShopScreen : public PendingPanel {
 public:
  using PendingPanel::PendingPanel;
};

}  // namespace dinerGame::screens

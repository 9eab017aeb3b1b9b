#pragma once
// The character editor ("CharacterEditor" for a new chef, "WaiterEditor" for a
// new waiter). Not yet built: the editor shows nothing and continue does
// nothing; only the first-time back button works, returning to the save slots
// (a chef) or to the hire screen (a waiter).
#include "dinerGame/screens/PendingPanel.hpp"

namespace dinerGame::screens {

class CharacterEditorScreen : public PendingPanel {
 public:
  CharacterEditorScreen(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value params);

 private:
  void clickBack();
};

}  // namespace dinerGame::screens

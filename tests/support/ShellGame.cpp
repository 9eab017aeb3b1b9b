/*
 * Answers tests' questions about the menu library's panels by scanning its current screen set for
 * a label.
 */
#include "ShellGame.hpp"

#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"

namespace testing_support {

int ShellGame::openPanels(const std::string& label) const {
  int n = 0;
  for (const auto& panel : game.apiHelper->api->screenSet)
    if (panel->getLabel() == label) ++n;
  return n;
}

rt::Value ShellGame::panelParams(const std::string& label) const {
  rt::Value found;
  // Runs to the end so a later match replaces an earlier one; without a match, the default value
  // is returned.
  for (const auto& panel : game.apiHelper->api->screenSet)
    if (panel->getLabel() == label) found = panel->paramsForClass;
  return found;
}

}  // namespace testing_support

#pragma once
// The dining room's order taking: the waiter brings the player to the table,
// where the seated customer (and sometimes a buddy across the table) states the
// order just as at the counter. Only the scene, the seated figures and the
// backdrop differ; the backdrop picture is the dining serving screen's, shared.
#include <string>

#include "dinerGame/screens/TakeOrderScreen.hpp"

namespace dinerGame::screens {

class DiningTakeOrderScreen : public TakeOrderScreen {
 public:
  explicit DiningTakeOrderScreen(core::GameModule* gameObj);

  void setupScreen() override;
  void activateScreen() override;
  void deactivateScreen() override;
  void initStationUpgrades() override;
  void destroy() override;
  void startCustomerAnimation() override;
  void finishCustomerAnimation() override;
  // A second picture over the dining serving screen's backdrop data; empty when
  // that screen has none to share.
  rt::Ref<rt::Bitmap> createLobbyBackdropBitmap() override;

  // Dresses a new seated figure of that look (the buddy's with `buddy`), taking
  // down the one it replaces.
  void setupCustomerModel(const std::string& clipName, bool buddy = false);
  // The buddy across the table with its cup, or both hidden.
  void setupBuddy();

  rt::Ref<rt::MovieClip> sittingModel;
  rt::Ref<rt::MovieClip> buddyModel;

 protected:
  DiningTakeOrderScreen(core::GameModule* gameObj, core::StandIn) : TakeOrderScreen(gameObj, core::StandIn{}) {}

 private:
  // Drops this screen's picture; the shared data stays with the serving screen.
  void dropBackdrop();
};

}  // namespace dinerGame::screens

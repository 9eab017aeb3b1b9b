#pragma once
// The dining room's serving table: the waiter brings the plate to the seated
// customer (and the buddy across the table). The serving itself is the
// counter's: the same presentation, grades, stars, tip and prize meter. Only
// the scene, the figures and their reactions differ, and the grades read the
// waiter's record, which carries the seated customer's number.
#include <string>

#include "dinerGame/screens/GiveOrderScreen.hpp"

namespace dinerGame::screens {

class DiningGiveOrderScreen : public GiveOrderScreen {
 public:
  explicit DiningGiveOrderScreen(core::GameModule* gameObj);

  void setupScreen() override;
  void initStationUpgrades() override;
  void deactivateScreen() override;
  void destroy() override;
  double getCustomerReactionNumber(const std::string& reaction) override;
  void showCustomerReaction() override;
  void showWorkerReaction() override;
  rt::Ref<rt::MovieClip> getChickenPieceContainer() override;
  GiveOrderScreen* getOtherScreen() override;
  rt::Ref<rt::Bitmap> createLobbyBackdropBitmap() override;
  double getClothingBonus() override;
  std::vector<std::string> getWorkerClothingTags() override;

  // Dresses a new seated figure of that look (the buddy's with `buddy`), taking
  // down the one it replaces.
  void setupCustomerModel(const std::string& clipName, bool buddy = false);
  // The buddy across the table with its cup, or both hidden.
  void setupBuddy();

  rt::Ref<rt::MovieClip> sittingModel;
  rt::Ref<rt::MovieClip> buddyModel;

 protected:
  DiningGiveOrderScreen(core::GameModule* gameObj, core::StandIn) : GiveOrderScreen(gameObj, core::StandIn{}) {}
  std::unique_ptr<models::Worker> newWorker() override;
  bool bringInPlate(ServedPlate& plate) override;
};

}  // namespace dinerGame::screens

#pragma once
// The content of the "SlotSelect" panel: the three save slots (continue,
// delete, back up a saved game; start a new game or restore a backup into an
// empty one) and the character page of a new game, with previews of the two
// preset chefs and of two custom samples. When the chosen page has slid out,
// it hands over to the saved game, the intro or the first-time chef editor.
#include <array>
#include <memory>
#include <string>

#include "marrowby/api/utils/PanelContent.hpp"
#include "rt/core/Value.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/events/MouseEvent.hpp"

namespace dinerGame::core {
class GameModule;
}
namespace dinerGame::data {
class WorkerData;
}
namespace dinerGame::models {
class Worker;
}

namespace dinerGame::screens {

class SlotSelectScreen : public marrowby::api::utils::PanelContent {
 public:
  static constexpr const char* CLIP_SYMBOL = "slotSelectMC";
  static constexpr const char* BACKUP_FILE_NAME = "tullosfrostelle_backup_";
  static constexpr int SLOT_COUNT = 3;

  SlotSelectScreen(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value params = nullptr);
  ~SlotSelectScreen() override;
  SlotSelectScreen(const SlotSelectScreen&) = delete;
  SlotSelectScreen& operator=(const SlotSelectScreen&) = delete;

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> container;
  rt::Ref<rt::MovieClip> clip;
  std::string currentMode = "slots";
  double selectedSlot = 0;
  bool isNewSlot = false;
  bool isClosing = false;
  std::string selectedCharacter = "zovid";
  // A preview figure with the look it is drawn from.
  struct Preview {
    std::unique_ptr<data::WorkerData> look;
    std::unique_ptr<models::Worker> figure;
    Preview();
    Preview(Preview&&) noexcept;
    Preview& operator=(Preview&&) noexcept;
    ~Preview();
    explicit operator bool() const { return figure != nullptr; }
  };
  Preview workerZadud;
  Preview workerVovez;
  Preview workerCustom1;
  Preview workerCustom2;
  rt::Ref<rt::Bitmap> rankText1;
  rt::Ref<rt::Bitmap> rankText2;
  rt::Ref<rt::Bitmap> rankText3;

  void setupScreen();
  void clickBack(rt::Event& e);
  void removeRankText();
  void getSlotData();
  void clickNewSlot(rt::MouseEvent& e);
  void clickExistingSlot(rt::MouseEvent& e);
  void clickSaveBackup(rt::MouseEvent& e);
  void clickLoadBackup(rt::MouseEvent& e);
  void clickDeleteSlot(rt::MouseEvent& e);
  void clickDeleteYes(rt::MouseEvent& e);
  void clickDeleteNo(rt::MouseEvent& e);
  void clickZovid(rt::MouseEvent& e);
  void clickDavo(rt::MouseEvent& e);
  void clickCustom(rt::MouseEvent& e);
  void showSlots();
  void showCharacter();
  void animateScreen(rt::Event& e);
  void destroy() override;
  void startClosingScreen();
  void closeSlotSelectScreen();

 private:
  rt::Ref<rt::MovieClip> slotGroup(int slot) const;
  // The slot (1 to 3) whose button at `path` was pressed; 0 for none.
  int slotOf(const rt::Event& e, const char* path) const;
  rt::Ref<rt::Bitmap>& rankText(int slot);
  void fillSlot(int slot, const rt::Value& labels);
  void choosePreset(const std::string& character, const std::string& name);
  Preview makePreview(const char* holder, void (*dress)(data::WorkerData&), double x, double y, bool flipped);
  void playSound(const char* name);

  rt::ListenerScope scope;
  // Held while the screen lives: a backup dialog that closes after the panel
  // has gone finds it expired and leaves the slots alone.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace dinerGame::screens

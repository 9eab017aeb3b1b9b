#pragma once
// The between-days panel, content of the "StartDayPanel" panel: continue to the
// next day, visit the shop, watch the parade, decorate the lobby or quit, with
// the chef in the character editor's embedded view beside the buttons. Stars
// mark a parade with unseen floats and a new lobby item. The panel runs on its
// own timeline: it waits open at frame 10, and an exit plays it out through the
// advertising step at frame 21 to its last frame, where the chosen screen opens.
#include <memory>
#include <string>

#include "marrowby/api/utils/PanelContent.hpp"
#include "rt/core/Value.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class Event;
}

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::screens {

class CharacterEditorScreen;

class StartDayPanel : public marrowby::api::utils::PanelContent {
 public:
  static constexpr const char* CLIP_SYMBOL = "startDayPanelMC";
  static constexpr const char* PANEL = "StartDayPanel";
  // As shipped the panel shows no advertisement and no promotion.
  static constexpr bool advertisingAllowed = false;
  static constexpr bool promotionInsteadOfAds = false;

  StartDayPanel(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value params = nullptr);
  ~StartDayPanel() override;
  StartDayPanel(const StartDayPanel&) = delete;
  StartDayPanel& operator=(const StartDayPanel&) = delete;

  void setupScreen();
  // The parade floats earned: those with a rider served at least once, 0 to 10.
  double getFloatsInParade() const;
  void updateScreen(rt::Event& event);
  void clickContinue(rt::Event& event);
  void clickShop(rt::Event& event);
  void clickParade(rt::Event& event);
  void clickEditLobby(rt::Event& event);
  void clickQuit(rt::Event& event);
  // The advertisement or promotion has ended: the panel plays on.
  void finishedAd();
  void destroy() override;

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> container;
  rt::Ref<rt::MovieClip> clip;
  std::string action = "continue";
  bool shouldEnableEditLobby = true;
  int stopFrame = 10;
  int adFrame = 21;
  rt::Ref<rt::MovieClip> paradetip;
  rt::Ref<rt::MovieClip> paradestar;
  rt::Ref<rt::MovieClip> newstar;
  std::unique_ptr<CharacterEditorScreen> editor;
  bool shouldShowAd = false;
  bool shouldShowClickaway = false;
  bool isShowingAd = false;
  bool didFail = false;

 private:
  // The step at frame 21: with nothing to show the clip plays straight on.
  void runAdvertisingStep();
  void leave(const std::string& exit, bool keepAdFlags);
  void closeClickaway(rt::Event& event);
  rt::ListenerScope buttons;
  rt::ListenerScope frames;
  rt::ListenerScope clickaway;
};

}  // namespace dinerGame::screens

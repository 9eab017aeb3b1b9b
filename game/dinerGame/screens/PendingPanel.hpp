#pragma once
// Common part of the panel contents whose screens are not yet built: it keeps
// what the library hands over and listens for nothing unless a subclass does.
// Each subclass names what is missing.
#include <utility>

#include "marrowby/api/utils/PanelContent.hpp"
#include "rt/core/Value.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::screens {

class PendingPanel : public marrowby::api::utils::PanelContent {
 public:
  PendingPanel(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value params)
      : gameObj(gameObj), container(std::move(container)), params(std::move(params)) {}
  ~PendingPanel() override { listeners.clear(); }
  void destroy() override { listeners.clear(); }

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> container;
  rt::Value params;

 protected:
  rt::ListenerScope listeners;
};

}  // namespace dinerGame::screens

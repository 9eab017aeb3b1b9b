#pragma once
// The content class of a named panel: the screen a panel creates by its full
// class name ("dinerGame.screens.ShopScreen") with the game object, the panel's
// screen clip and the caller's parameter object, and destroys first when the
// panel closes. It draws inside the screen clip, under the panels, and listens
// there for its buttons' event labels.
#include <memory>
#include <string>

#include "rt/core/ClassRegistry.hpp"
#include "rt/core/Value.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace marrowby::api::utils {

class PanelContent {
 public:
  virtual ~PanelContent() = default;
  // Removes the content's listeners and display; called once, by the panel.
  virtual void destroy() = 0;
  // The window changed shape: what the content anchors to the visible edges
  // follows them. Most content anchors nothing.
  virtual void placeEdgeElements() {}
};

using PanelClassRegistry =
    rt::ClassRegistry<PanelContent, dinerGame::core::GameModule*, rt::Ref<rt::MovieClip>, rt::Value>;

// The runtime's classes by full name, as getDefinitionByName finds them. The
// game registers its panel content classes at start-up.
PanelClassRegistry& panelClasses();

}  // namespace marrowby::api::utils

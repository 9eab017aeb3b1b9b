#pragma once
// The game's panel content classes, registered by full class name for the
// menu-screen library; each only when no class is registered under its name yet
// (tests register their doubles first). The game object's constructor calls it.
#include "marrowby/api/utils/PanelContent.hpp"

namespace dinerGame::core {

void registerPanelClasses(marrowby::api::utils::PanelClassRegistry& registry);

}  // namespace dinerGame::core

/*
 * Routes pointer releases to one callback through a listener on the area and another on the stage,
 * with the stage's listener skipping those the area has already heard.
 */
#include "dinerGame/utils/PointerRelease.hpp"

#include <memory>
#include <utility>

#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/events/MouseEvent.hpp"

namespace dinerGame::utils {

void listenForRelease(rt::ListenerScope& scope, rt::DisplayObjectContainer& area, rt::Stage& stage,
                      std::function<void(rt::MouseEvent&)> release) {
  // Both listeners hold the same function object, so state kept inside the callback is common to
  // them.
  auto shared = std::make_shared<std::function<void(rt::MouseEvent&)>>(std::move(release));
  scope.listen(area, rt::MouseEvent::MOUSE_UP, [shared](rt::Event& e) {
    if (auto* mouse = dynamic_cast<rt::MouseEvent*>(&e)) (*shared)(*mouse);
  });
  // Held weakly so that the stage's listener does not keep the area alive. The area must already
  // be owned by a shared_ptr, or shared_from_this throws.
  std::weak_ptr<rt::DisplayObjectContainer> heardOn =
      std::static_pointer_cast<rt::DisplayObjectContainer>(area.shared_from_this());
  scope.listen(stage, rt::MouseEvent::MOUSE_UP, [shared, heardOn](rt::Event& e) {
    // A release over the area bubbled through it and was heard there already.
    const auto* target = dynamic_cast<const rt::DisplayObject*>(e.target());
    const auto over = heardOn.lock();
    if (over && target && (target == over.get() || over->contains(target))) return;
    if (auto* mouse = dynamic_cast<rt::MouseEvent*>(&e)) (*shared)(*mouse);
  });
}

}  // namespace dinerGame::utils

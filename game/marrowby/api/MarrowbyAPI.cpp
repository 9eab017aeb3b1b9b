/*
 * Keeps the menu library's state: the panel definitions, the open panels, at most one message bar
 * and one scoreboard, and the mute flag. Definitions are registered first, and showing a label
 * looks up its definition and builds a panel from it. Requests to panels go by label or to "all"
 * through one helper that walks a copy of the open list. Closing takes the object out of its
 * member first, then queues it for later release, then destroys it, so handlers running inside a
 * closing object stay valid.
 */
#include "marrowby/api/MarrowbyAPI.hpp"

#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/MessageBar.hpp"
#include "marrowby/api/assets/Scoreboard.hpp"
#include "marrowby/api/data/MenuScreenData.hpp"
#include "marrowby/api/utils/APIUtility.hpp"
#include "marrowby/api/utils/BackupUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/Event.hpp"
#include "rt/net/LinkService.hpp"

namespace marrowby::api {

using utils::Tracer;

MarrowbyAPI::MarrowbyAPI(dinerGame::core::GameModule* root, rt::Ref<rt::DisplayObjectContainer> rootDisplay_,
                         rt::Ref<rt::DisplayObjectContainer> container_, double gameWidth_, double gameHeight_)
    : gameRoot(root),
      rootDisplay(std::move(rootDisplay_)),
      container(std::move(container_)),
      gameWidth(gameWidth_),
      gameHeight(gameHeight_) {
  // Runs in the body, once the display and size fields are set, because the backup utility is
  // handed `this`.
  initAPI();
}

// Drops the listeners before any member is destroyed, so no event can reach a half-destroyed
// object.
MarrowbyAPI::~MarrowbyAPI() { scope.clear(); }

void MarrowbyAPI::initAPI() {
  util = std::make_unique<utils::APIUtility>();
  backup = std::make_unique<utils::BackupUtility>(this);
  Tracer::info("[Marrowby API]: API Initialized.");
}

// The handlers for these two events only record the state and send nothing back, so the sound
// manager's news cannot loop.
void MarrowbyAPI::initMuteListeners(rt::EventDispatcher& soundManager) {
  scope.listen(soundManager, "soundIsMuted", this, &MarrowbyAPI::getSoundIsMuted);
  scope.listen(soundManager, "soundIsNotMuted", this, &MarrowbyAPI::getSoundIsNotMuted);
}

// --- registry and open panels ---

data::MenuScreenData& MarrowbyAPI::defineScreen(const std::string& label, const std::string& gameClass,
                                                bool showTitle, const std::string& titleLabel, bool showMute,
                                                const std::string& mutePosition, bool isSplash, bool isSlim,
                                                bool isPromo, bool isNoTop) {
  // Each definition has its own allocation, so the returned reference and the pointers given to
  // panels stay valid when the vector grows.
  screenDataFiles.push_back(std::make_unique<data::MenuScreenData>(
      this, label, gameClass, showTitle, titleLabel, showMute, mutePosition, isSplash, isSlim, isPromo, isNoTop));
  return *screenDataFiles.back();
}

// With duplicate labels the definition registered first wins. The result is null for an unknown
// label, and the registry keeps ownership.
data::MenuScreenData* MarrowbyAPI::getScreenData(const std::string& label) const {
  for (const auto& definition : screenDataFiles)
    if (definition->label == label) return definition.get();
  return nullptr;
}

// An empty registry or an unknown label leaves only a debug message; the caller gets no sign that
// no panel opened.
void MarrowbyAPI::showScreen(const std::string& label, rt::Value params) {
  if (screenDataFiles.empty()) {
    debugTrace("No Menu Screens are set up!");
    return;
  }
  data::MenuScreenData* definition = getScreenData(label);
  if (!definition) {
    debugTrace("Could not find a Menu Screen for " + label + ".");
    return;
  }
  createScreen(*definition, std::move(params));
}

// Does not look for an open panel with the same label, so showing a label twice gives two panels;
// hasScreen tells beforehand.
void MarrowbyAPI::createScreen(data::MenuScreenData& definition, rt::Value params) {
  screenSet.push_back(std::make_unique<assets::MenuScreen>(this, &definition, std::move(params)));
}

// The three ways of naming a panel are reduced to a label, with `label` taking precedence over
// `definition` and that over `panel`. One call closes at most one panel, and nothing happens when
// none matches or all three are missing.
void MarrowbyAPI::removeScreen(const std::optional<std::string>& label, const data::MenuScreenData* definition,
                               const assets::MenuScreen* panel) {
  std::string target;
  if (label)
    target = *label;
  else if (definition)
    target = definition->label;
  else if (panel)
    target = panel->getLabel();
  else
    return;
  for (auto it = screenSet.begin(); it != screenSet.end(); ++it) {
    if ((*it)->getLabel() != target) continue;
    // Out of the list and into the release queue first: the panel may be closed
    // from one of its own handlers, and its content may ask about open panels.
    std::shared_ptr<assets::MenuScreen> found(std::move(*it));
    // Erasing invalidates the iterator, so the loop must end with the return below and not go
    // round again.
    screenSet.erase(it);
    releaseLater(found);
    found->destroy();
    return;
  }
}

bool MarrowbyAPI::hasScreen(const std::string& label) const {
  for (const auto& panel : screenSet)
    if (panel->getLabel() == label) return true;
  return false;
}

// --- requests to one label or to "all" ---

void MarrowbyAPI::forEachChosen(const std::string& screenLabel, const std::function<void(assets::MenuScreen&)>& fn) {
  // The label "all" is reserved: a panel defined under that name could not be addressed alone
  // here. The raw pointers in the copy outlast a panel closed during the walk because removeScreen
  // puts it in the release queue. Panels opened during the walk are not visited.
  const bool all = screenLabel == "all";
  // A request may open or close panels; walk the panels open when it came.
  std::vector<assets::MenuScreen*> open;
  for (const auto& panel : screenSet) open.push_back(panel.get());
  for (assets::MenuScreen* panel : open) {
    if (!all && panel->getLabel() != screenLabel) continue;
    fn(*panel);
    // A single label stops at its first match, even if a second panel with that label is open.
    if (!all) return;
  }
}

void MarrowbyAPI::disableButtons(const std::string& screenLabel, const std::optional<std::vector<std::string>>& buttons,
                                 bool large, bool top) {
  forEachChosen(screenLabel, [&](assets::MenuScreen& panel) { panel.disableButtons(buttons, large, top); });
}

void MarrowbyAPI::enableButtons(const std::string& screenLabel,
                                const std::optional<std::vector<std::string>>& buttons) {
  forEachChosen(screenLabel, [&](assets::MenuScreen& panel) { panel.enableButtons(buttons); });
}

void MarrowbyAPI::setScreenTitle(const std::string& title, const std::string& screenLabel) {
  forEachChosen(screenLabel, [&](assets::MenuScreen& panel) { panel.setTitle(title); });
}

// Only starts the transition; the panel stays in the open list until removeScreen takes it out.
void MarrowbyAPI::transitionScreenOut(const std::string& screenLabel) {
  forEachChosen(screenLabel, [&](assets::MenuScreen& panel) { panel.startTransitionOut(); });
}

void MarrowbyAPI::placeEdgeElements() {
  forEachChosen("all", [](assets::MenuScreen& panel) { panel.placeEdgeElements(); });
  // The message bar is not among the open panels, so the walk above does not reach it.
  if (messageBar) messageBar->placeBar();
}

// --- events and mute ---

void MarrowbyAPI::broadcastEvent(const std::string& type) {
  Tracer::info("Broadcast an event: " + type);
  rt::Event event(type, true, false);
  dispatchEvent(event);
}

// The flag changes after the event has gone out, so a listener that reads isMuted during the
// dispatch still sees the earlier state.
void MarrowbyAPI::setSoundMute() {
  rt::Event event("muteSound", true, false);
  dispatchEvent(event);
  isMuted = true;
}

void MarrowbyAPI::setSoundUnmute() {
  rt::Event event("unmuteSound", true, false);
  dispatchEvent(event);
  isMuted = false;
}

void MarrowbyAPI::getSoundIsMuted(rt::Event&) { isMuted = true; }
void MarrowbyAPI::getSoundIsNotMuted(rt::Event&) { isMuted = false; }

// --- links, messages, score panel, backup ---

void MarrowbyAPI::goToLink(const std::string& url, const std::string&, const std::string&) {
  try {
    rt::navigateToURL(rt::URLRequest(url), "_blank");
  } catch (const std::exception& e) {
    Tracer::warn("[Marrowby API]: Could not open a web page: " + std::string(e.what()));
    // The player gets a notice in the message bar instead of an exception reaching the button that
    // was pressed.
    showMessageBar(LINK_REFUSED_NOTICE, true);
  }
}

// Only one bar exists at a time: the current one is closed before the new one is built.
void MarrowbyAPI::showMessageBar(const rt::Value& text, bool isHtml) {
  removeMessageBar();
  messageBar = std::make_unique<assets::MessageBar>(this, text, isHtml);
}

void MarrowbyAPI::removeMessageBar() {
  if (!messageBar) return;
  // The bar's own close button may be what called.
  std::shared_ptr<assets::MessageBar> closing(std::move(messageBar));
  // Moving the bar out has left `messageBar` null, so a second call made from within destroy
  // returns at the check above. The queue's reference keeps the bar alive while its own handler
  // finishes.
  releaseLater(closing);
  closing->destroy();
}

// With a scoreboard already open, a plain view request acts as a toggle: it closes the panel and
// stops. A submitting request closes the old panel and goes on to open a new one, so the score is
// not lost to the toggle.
void MarrowbyAPI::showScoreboard(const std::string& scoreTableName, Callback closeCallback, bool submitting,
                                 bool requireName, bool showPlace, const std::string& playerName, double playerScore,
                                 rt::Value extraData) {
  if (scoreboard) {
    Tracer::log("Scoreboard Already Existed, Remove.");
    removeScoreboard();
    if (!submitting) return;
  }
  scoreboard = std::make_unique<assets::Scoreboard>(this, scoreTableName, std::move(closeCallback), submitting,
                                                    requireName, showPlace, playerName, playerScore,
                                                    std::move(extraData));
}

void MarrowbyAPI::removeScoreboard() {
  if (!scoreboard) return;
  // Taken out first: the close callback may ask whether a panel is open.
  std::shared_ptr<assets::Scoreboard> closing(std::move(scoreboard));
  // The local pointer ends with this function, so the queue is what keeps the panel alive for a
  // handler still running on it.
  releaseLater(closing);
  closing->destroy();
}

void MarrowbyAPI::saveBackup(rt::Value record, const std::string& gameSKU, const std::string& defaultName,
                             Callback closeCallback) {
  backup->saveBackup(std::move(record), gameSKU, defaultName, std::move(closeCallback));
}

void MarrowbyAPI::loadBackup(double slot, const std::string& prefix, const std::string& directory,
                             Callback closeCallback) {
  backup->loadBackup(slot, prefix, directory, std::move(closeCallback));
}

void MarrowbyAPI::showHelpBackup(bool show) { backup->helpBackup(show); }

// --- other ---

void MarrowbyAPI::debugTrace(const std::string& message) { Tracer::debug("[Marrowby API]: " + message); }

// Only stores the settings and raises the flag; nothing is contacted here, and the third argument
// is ignored.
void MarrowbyAPI::initPlaytomic(double swfId, const std::string& guid, const std::string&) {
  usePlaytomic = true;
  playtomic_SWFID = swfId;
  playtomic_GUID = guid;
}

void MarrowbyAPI::onMochiServicesError(const std::string& message) {
  Tracer::error("Mochi Services Error: " + message);
}

// A shared_ptr<void> still remembers how to delete the original type, so panels, message bars and
// scoreboards can all go through this one queue.
void MarrowbyAPI::releaseLater(std::shared_ptr<void> object) { utils::releaseAfterTick(std::move(object)); }

}  // namespace marrowby::api

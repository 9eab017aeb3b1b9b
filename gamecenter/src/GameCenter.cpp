/*
 * Answers sign-in, reports, resets and view requests out of a local store. One process-wide state
 * holds the configuration, the store and the single instance. A report checks the sign-in and the
 * configuration, updates the store, arranges a flush if something changed, and answers with an
 * event. Events and flushes go through the runtime's queue when there is one and run at once when
 * there is none. configure() has to come before create(), and reports fail until
 * authenticateLocalUser() has succeeded.
 */
#include "gamecenter/GameCenter.hpp"

#include <algorithm>

#include "rt/app/Runtime.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace gamecenter {

namespace {

struct Singleton {
  GameCenterConfig config;
  std::shared_ptr<GameCenterStore> store;
  // Shared rather than unique, so that posted events can hold a weak reference and notice when the
  // instance is gone.
  std::shared_ptr<GameCenter> instance;
};

// Built on first use, so it is ready even for a call made while other statics are being
// initialised.
Singleton& state() {
  static Singleton s;
  return s;
}

// A flush outside a report: its failure is logged, and the changes wait for the next one.
void flushLogged(GameCenterStore& store) {
  try {
    store.flush();
  } catch (const std::exception& e) {
    rt::log::error("Game Center records could not be kept: {}", e.what());
  }
}

}  // namespace

// The instance copies the configuration and the store pointer when it is made. A later call leaves
// a living instance as it was, though isSupported() reads the new values at once.
void GameCenter::configure(GameCenterConfig config, std::shared_ptr<GameCenterStore> store) {
  state().config = config;
  state().store = std::move(store);
}

bool GameCenter::isSupported() { return state().config.supported; }

GameCenter& GameCenter::create(rt::Stage*) {
  auto& s = state();
  if (!s.instance) {
    // The default store is also kept in the shared state, so reset() flushes the same one the
    // instance writes to.
    if (!s.store) s.store = std::make_shared<MemoryGameCenterStore>();
    // The constructor is private, which rules out make_shared.
    s.instance.reset(new GameCenter(s.config, s.store));
  }
  return *s.instance;
}

GameCenter* GameCenter::gameCenter() { return state().instance.get(); }

// The order matters: the view is closed and the store flushed while both still exist. An event
// still waiting for its tick then finds the instance gone and is dropped.
void GameCenter::reset() {
  auto& s = state();
  if (s.instance) s.instance->closeView();
  if (s.store) flushLogged(*s.store);
  s = Singleton{};
}

GameCenter::GameCenter(GameCenterConfig config, std::shared_ptr<GameCenterStore> store)
    : config_(config), store_(std::move(store)) {}

bool GameCenter::isGameCenterAvailable() const { return config_.available; }

bool GameCenter::isUserAuthenticated() const { return signedIn_ && config_.userAuthenticated; }

// The event moves into a shared pointer so that the lambda can be copied. Locking the weak
// reference keeps the instance alive during the dispatch, even if a listener calls reset().
void GameCenter::postEvent(std::unique_ptr<rt::Event> event) {
  std::weak_ptr<GameCenter> self = state().instance;
  std::shared_ptr<rt::Event> e(std::move(event));
  auto deliver = [self, e] {
    if (auto gc = self.lock()) gc->dispatchEvent(*e);
  };
  if (rt::Runtime* runtime = rt::Runtime::current()) runtime->post(deliver);
  else deliver();
}

// The game reports every badge after each save and load, all in one go: the
// changes among them are written together once that work is done, on the next
// tick. Without a runtime there is no tick to wait for, and they are written
// at once.
void GameCenter::keepChanges() {
  rt::Runtime* runtime = rt::Runtime::current();
  if (!runtime) {
    // Not caught here: a failed write reaches the catch of the calling report and becomes its
    // failure event. With a runtime the write comes later, and a failure is only logged.
    store_->flush();
    return;
  }
  // The flush already waiting will cover this change too, so thirty changes in one tick still post
  // one flush.
  if (*flushPosted_) return;
  *flushPosted_ = true;
  std::weak_ptr<GameCenterStore> weak = store_;
  // The flag is shared with the lambda, so it outlives the instance. It is cleared before the
  // flush, so a failed write does not keep later changes from posting another.
  runtime->post([weak, posted = flushPosted_] {
    *posted = false;
    if (auto store = weak.lock()) flushLogged(*store);
  });
}

// The dialog flag is ignored. A failed attempt also ends an earlier sign-in, so reports after it
// are refused.
void GameCenter::authenticateLocalUser(bool) {
  if (config_.available && config_.authSucceeds) {
    signedIn_ = true;
    postEvent(std::make_unique<GameCenterEvent>(GameCenterEvent::AUTH_SUCCEEDED));
  } else {
    signedIn_ = false;
    postEvent(std::make_unique<GameCenterErrorEvent>(GameCenterErrorEvent::AUTH_FAILED, "Sign-in failed."));
  }
}

void GameCenter::reportScoreForCategory(std::int32_t score, const std::string& category, std::uint32_t) {
  try {
    // Thrown so that a refusal takes the same path as an error from the store.
    if (!signedIn_ || !config_.reportsSucceed) throw std::runtime_error("Game Center refused the score.");
    // A score that changes nothing skips the flush but is still answered as a success.
    if (store_->recordScore(category, score)) keepChanges();
    postEvent(std::make_unique<GameCenterEvent>(GameCenterEvent::SCORE_REPORT_SUCCEEDED));
  } catch (const std::exception& e) {
    postEvent(std::make_unique<GameCenterErrorEvent>(GameCenterErrorEvent::SCORE_REPORT_FAILED, e.what()));
  }
}

void GameCenter::reportAchievement(const std::string& id, double percent) {
  try {
    if (!signedIn_ || !config_.reportsSucceed) throw std::runtime_error("Game Center refused the achievement.");
    // A percent outside 0 to 100 makes the store throw, and the game gets the failure event with
    // that message.
    if (store_->recordAchievement(id, percent)) keepChanges();
    postEvent(std::make_unique<GameCenterEvent>(GameCenterEvent::ACHIEVEMENT_REPORT_SUCCEEDED));
  } catch (const std::exception& e) {
    postEvent(std::make_unique<GameCenterErrorEvent>(GameCenterErrorEvent::ACHIEVEMENT_REPORT_FAILED, e.what()));
  }
}

void GameCenter::resetAchievements() {
  try {
    if (!signedIn_ || !config_.reportsSucceed) throw std::runtime_error("Game Center refused the reset.");
    if (store_->resetAchievements()) keepChanges();
    postEvent(std::make_unique<GameCenterEvent>(GameCenterEvent::ACHIEVEMENT_RESET_SUCCEEDED));
  } catch (const std::exception& e) {
    postEvent(std::make_unique<GameCenterErrorEvent>(GameCenterErrorEvent::ACHIEVEMENT_RESET_FAILED, e.what()));
  }
}

// The time scope is ignored. The best score comes from its own map, since the capped history may
// have lost the entry.
void GameCenter::showLeaderboardForCategory(const std::string& category, std::optional<std::string>) {
  std::string body;
  auto it = store_->bestScores.find(category);
  body = it == store_->bestScores.end() ? "No score yet." : "Your best: " + rt::numberToText(it->second);
  int shown = 0;
  // Walks from the newest entry back. Entries of other boards are passed over without counting
  // towards the ten.
  for (auto h = store_->history.rbegin(); h != store_->history.rend() && shown < 10; ++h) {
    if (h->category != category) continue;
    body += "\n" + rt::numberToText(h->score);
    ++shown;
  }
  openView("Leaderboard", body, GameCenterEvent::LEADERBOARD_VIEW_OPENED, GameCenterEvent::LEADERBOARD_VIEW_CLOSED);
}

void GameCenter::showAchievements() {
  std::string body;
  int complete = 0;
  for (const auto& [id, percent] : store_->achievements)
    if (percent >= 100) ++complete;
  // The started count includes the complete ones: percents of 100, 40 and 100 read as 2 complete,
  // 3 started.
  body = rt::numberToText(complete) + " achievements complete, " + rt::numberToText(static_cast<double>(store_->achievements.size())) +
         " started.";
  openView("Achievements", body, GameCenterEvent::ACHIEVEMENTS_VIEW_OPENED, GameCenterEvent::ACHIEVEMENTS_VIEW_CLOSED);
}

void GameCenter::openView(const std::string& title, const std::string& body, const char* openedType,
                          const char* closedType) {
  // Must come before the next line, or the old view would report its closing under the new view's
  // type.
  closeView();
  viewClosedType_ = closedType;
  postEvent(std::make_unique<GameCenterEvent>(openedType));
  rt::Runtime* runtime = rt::Runtime::current();
  if (!runtime) {  // nothing to draw on: the view closes at once
    postEvent(std::make_unique<GameCenterEvent>(viewClosedType_));
    return;
  }
  rt::Stage& stage = runtime->stage();
  view_ = rt::make<rt::Sprite>();
  view_->setName("gamecenter_view");
  const double w = stage.stageWidth(), h = stage.stageHeight();
  // The shade covers the whole stage, so a tap anywhere lands on the view.
  view_->graphics().beginFill(0x000000, 0.75);
  view_->graphics().drawRect(0, 0, w, h);
  view_->graphics().endFill();
  auto text = rt::make<rt::TextField>();
  rt::TextFormat format;
  format.size = 20;
  format.color = 0xFFFFFF;
  format.align = "center";
  text->setDefaultTextFormat(format);
  text->setMultiline(true);
  text->setWordWrap(true);
  text->selectable = false;
  // Lets taps on the text go to the view behind it.
  text->setMouseEnabled(false);
  // The text stands in a box of its own, so that it reads the same over
  // whatever screen opened the view.
  const double boxW = w * 0.6, pad = 16;
  text->setX((w - boxW) / 2 + pad);
  text->setWidth(boxW - 2 * pad);
  text->setHeight(h * 0.7);
  text->setText("Game Center\n" + title + "\n\n" + body + "\n\n(tap to close)");
  // Shrinks the field to its text, with 4 pixels for the gutters, and keeps the box within 80% of
  // the stage. At h = 600 the field is at most 448 high; a text of 200 gives a field of 204, a box
  // of 236 and a box top of 182.
  text->setHeight(std::min(h * 0.8 - 2 * pad, text->textHeight() + 4));
  const double boxH = text->height() + 2 * pad;
  const double boxY = (h - boxH) / 2;
  text->setY(boxY + pad);
  view_->graphics().lineStyle(2, 0xF2C84B);
  view_->graphics().beginFill(0x2B1D10);
  view_->graphics().drawRect((w - boxW) / 2, boxY, boxW, boxH);
  view_->graphics().endFill();
  view_->addChild(text);
  view_->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event& e) {
    e.stopPropagation();
    closeView();
  });
  stage.addChild(view_);
}

// Does nothing when no view is open, so each view is reported closed once.
void GameCenter::closeView() {
  if (!view_) return;
  // view_ is emptied before the sprite leaves the stage, so a nested call returns at the check
  // above.
  rt::Ref<rt::Sprite> view = std::move(view_);
  view_ = {};
  if (view->parent()) view->parent()->removeChild(view);
  // The tap handler belongs to this very sprite and may still be running, so the runtime is handed
  // a reference to keep it alive past the call.
  if (rt::Runtime* runtime = rt::Runtime::current()) runtime->deferRelease(std::shared_ptr<void>(view.ptr()));
  postEvent(std::make_unique<GameCenterEvent>(viewClosedType_));
}

}  // namespace gamecenter

#pragma once
// The build station on the headless runtime: the game's art, a profile with
// every topping unlocked, the station shown with its plate set out, a ticket
// manager and a HUD that records the transitions and hints it is asked for.
// The pointer is the station's own coordinates: the game clip sits unscaled at
// the stage's origin. Also the captions a thing shows, for checks of what the
// stand-in art names.
#include <cctype>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "ScreenFixture.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/models/FoodItem.hpp"
#include "dinerGame/models/FoodPlate.hpp"
#include "dinerGame/models/WingOrder.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/GiveOrderScreen.hpp"
#include "rt/app/Runtime.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/events/MouseEvent.hpp"

namespace screens_test {

// The six meats the fryer makes.
inline const std::vector<std::string>& meats() {
  using dinerGame::data::FoodData;
  static const std::vector<std::string> all = {FoodData::MEAT_WING,   FoodData::MEAT_BONELESS, FoodData::MEAT_STRIPS,
                                               FoodData::MEAT_SHRIMP, FoodData::MEAT_HOGWING,  FoodData::MEAT_TOFU};
  return all;
}

// The looks with a caption that a thing shows, in drawing order.
inline std::vector<const rt::PlaceholderLook*> captionedLooks(const rt::DisplayObject& o) {
  std::vector<const rt::PlaceholderLook*> out;
  if (!o.visible()) return out;
  if (const auto* sprite = dynamic_cast<const rt::Sprite*>(&o))
    if (const auto& look = sprite->placeholderLook(); look && !look->caption.empty()) out.push_back(&*look);
  if (const auto* holder = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
    for (const auto& child : holder->children())
      for (const auto* look : captionedLooks(*child)) out.push_back(look);
  return out;
}

// A caption's letters as a tag spells them: "hog wing\nsmoky\nbacon" is hogwingsmokybacon.
inline std::string blanksLeftOut(std::string text) {
  std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
  return text;
}

class RecordingHUD : public dinerGame::screens::GameHUD {
 public:
  // A HUD clip with only the holder the tickets hang in, over the stations.
  explicit RecordingHUD(dinerGame::core::GameModule* game) : GameHUD(game, dinerGame::core::StandIn{}) {
    clip = rt::make<rt::MovieClip>();
    auto holder = rt::make<rt::MovieClip>();
    holder->setName("ticket_holder");
    clip->addChild(holder);
    currentStation = "build";
  }
  void startTransition(const std::string& name, bool) override { transitions.push_back(name); }
  void disableStationButtons() override { ++disabled; }
  void showContextTraining(const std::string& label) override {
    hints.push_back(label);
    whichContextTraining = label;
  }
  void removeContextTraining() override { whichContextTraining = "none"; }
  std::vector<std::string> transitions;
  std::vector<std::string> hints;
  int disabled = 0;
};

struct BuildFixture {
  ScreenFixture<> fx;
  dinerGame::core::GameModule& game = fx.game;
  dinerGame::data::UserData& user = *fx.game.userData;
  RecordingHUD* hud = nullptr;

  // The plate's centre in the station's coordinates, and its rim.
  static constexpr double cx = 244;
  static constexpr double cy = 220;

  BuildFixture() {
    user.createNewSlot(1, "Pat", "zovid");
    user.currentDay = 2;
    for (auto& t : user.toppingsUnlocked) t = 1;
    auto h = std::make_unique<RecordingHUD>(&game);
    hud = h.get();
    game.hud = rt::adoptOwned<dinerGame::screens::GameHUD>(std::move(h));
    game.gameOverlay->addChild(hud->clip);
    game.controls = rt::makeOwned<dinerGame::events::GameControls>(&game);
    game.ticketManager = rt::makeOwned<dinerGame::managers::TicketManager>(&game);
    game.buildScreen = rt::makeOwned<dinerGame::screens::BuildScreen>(&game);
  }
  ~BuildFixture() {
    if (game.buildScreen) {
      if (game.buildScreen->currentPlate) game.buildScreen->currentPlate->destroy();
      game.buildScreen->destroy();
    }
    game.ticketManager->destroy();
  }

  dinerGame::screens::BuildScreen& build() { return *game.buildScreen; }
  dinerGame::models::FoodPlate& plate() { return *build().currentPlate; }
  void show() { build().activateScreen(); }

  // One frame of the day: clips and their frame handlers, then the station.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      fx.host.runFrames(1);
      game.controls->gameplayTimer += 1;
      build().updateScreen();
    }
  }
  // The window at w x h, and the game laid out for it; "WxH".
  std::string windowAt(int w, int h) {
    fx.host.runtime().resize(w, h);
    frames(1);
    game.handleResize();
    return std::to_string(w) + "x" + std::to_string(h);
  }
  void pointTo(double x, double y) { fx.host.pointerMove(x, y); }
  // Moves the held thing to (x, y) for a frame and lets go there.
  void dropAt(double x, double y) {
    pointTo(x, y);
    frames(1);
    fx.host.pointerUp(x, y);
  }
  // A point `r` from the plate's centre at the plate's own angle: 0 below, 90 left, 180 above.
  static std::pair<double, double> onPlate(double angle, double r) {
    const double a = angle * std::numbers::pi / 180;
    return {cx - r * std::sin(a), cy + r * std::cos(a)};
  }

  // A held side taken from a bin under the pointer at (x, y).
  std::shared_ptr<dinerGame::models::FoodItem> side(const std::string& tag, double x = 500, double y = 80,
                                                    double rotation = 90) {
    pointTo(x, y);
    auto item = std::make_shared<dinerGame::models::FoodItem>(&game, tag, x, y, rotation);
    build().addToMovingItems(item);
    return item;
  }
  // A queued, sauced bowl at the station.
  std::shared_ptr<dinerGame::models::WingOrder> bowl(double pieces = 6, const std::string& sauce = "bbq",
                                                     double dialAngle = 180, const std::string& meat = "wing") {
    auto b = std::make_shared<dinerGame::models::WingOrder>(&game, meat, pieces, 1800);
    b->sauceType = sauce;
    b->sauceAmountValue = dialAngle;
    b->sauceSpinValue = 1;
    b->sauceTumbleValue = 1;
    build().addToWingQueue(b);
    b->createBowl();
    build().checkForBowlGaps();
    return b;
  }
  // A well sauced batch, not queued at the station: its dial at 6, spin and tumble perfect.
  std::shared_ptr<dinerGame::models::WingOrder> batch(const std::string& meat, const std::string& sauce,
                                                      double pieces = 6) {
    auto b = std::make_shared<dinerGame::models::WingOrder>(&game, meat, pieces, 1800);
    b->sauceType = sauce;
    b->sauceAmountValue = 180;
    b->sauceSpinValue = b->sauceTumbleValue = 1;
    return b;
  }
  // A held piece of the bowl's batch under the pointer at (x, y).
  std::shared_ptr<dinerGame::models::FoodItem> piece(const dinerGame::models::WingOrder& b, double x = 100,
                                                     double y = 400) {
    pointTo(x, y);
    auto item = std::make_shared<dinerGame::models::FoodItem>(&game, b.meatType, x, y, 0, b.cookAmount, b.sauceType,
                                                              b.sauceAmountValue, b.meatAmount, b.sauceSpinValue,
                                                              b.sauceTumbleValue, b.id);
    build().addToMovingItems(item);
    return item;
  }
};

}  // namespace screens_test

// The game as a player meets it, headless and by pointer input only: the title,
// the save slots, a new game with a preset chef, the intro skipped, the first
// day with its HUD, the pause menu and quitting back to the title.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Main.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/models/FoodPlate.hpp"
#include "dinerGame/models/Ticket.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/IntroScreen.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "dinerGame/screens/MainMenuScreen.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/models/FryerBasket.hpp"
#include "dinerGame/models/MeatBin.hpp"
#include "dinerGame/models/SauceBottle.hpp"
#include "dinerGame/models/WingOrder.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "gamecenter/GameCenter.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/Stage.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/SimpleButton.hpp"
#include "rt/events/Event.hpp"
#include "rt/net/LinkService.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "rt/render/Handles.hpp"
#include "rt/render/PngOut.hpp"
#include "rt/render/Renderer.hpp"
#include "support/ArtLibrary.hpp"
#include "rt/text/TextField.hpp"
#include "support/PointerInput.hpp"
#include "support/ProfileGame.hpp"

namespace {

// A fingerprint of everything the renderer reads on the display list, walked
// independently of the display change count: when it differs from the one taken
// at the last drawing, the picture on screen is stale.
class DrawnFingerprint {
 public:
  static std::uint64_t of(const rt::Stage& stage) {
    DrawnFingerprint f;
    f.mix(static_cast<std::uint64_t>(stage.stageWidth()) << 32 | static_cast<std::uint32_t>(stage.stageHeight()));
    f.text(stage.quality());
    f.walk(stage, stage);
    return f.h_;
  }

 private:
  void mix(std::uint64_t v) { h_ ^= v + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2); }
  void number(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    mix(bits);
  }
  void text(const std::string& t) { mix(std::hash<std::string>{}(t)); }
  void graphics(const rt::Graphics& g) {
    for (const auto& c : g.commands()) {
      mix(static_cast<std::uint64_t>(c.kind) << 32 | c.color);
      for (double v : c.v) number(v);
      number(c.alpha);
    }
  }
  // What lies under an invisible object is not drawn (a mask works whether or not it is visible).
  void walk(const rt::DisplayObject& o, const rt::Stage& stage, bool mask = false) {
    mix(reinterpret_cast<std::uintptr_t>(&o));
    const rt::Matrix& m = o.matrix();
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) number(v);
    const rt::ColorTransform& ct = o.colorTransform();
    for (double v : {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier, ct.redOffset,
                     ct.greenOffset, ct.blueOffset, ct.alphaOffset})
      number(v);
    mix(o.visible());
    if (!o.visible() && !mask) return;
    mix(o.filterList().size());
    if (auto shape = o.mask()) walk(*shape, stage, true);
    if (const auto* sprite = dynamic_cast<const rt::Sprite*>(&o)) {
      if (const auto& look = sprite->placeholderLook()) {
        text(look->shape + look->caption);
        for (double v : {look->bounds.x, look->bounds.y, look->bounds.width, look->bounds.height}) number(v);
        mix(look->fill);
        mix(look->showFrame);
        // The frame shows only in a frame caption.
        if (const auto* clip = dynamic_cast<const rt::MovieClip*>(&o); clip && look->showFrame && !look->caption.empty()) {
          mix(static_cast<std::uint64_t>(clip->currentFrame()));
          text(clip->currentLabel().value_or(""));
        }
      }
      if (const rt::Graphics* g = sprite->graphicsIfAny()) graphics(*g);
    }
    if (const auto* shape = dynamic_cast<const rt::Shape*>(&o)) graphics(shape->graphics());
    if (const auto* field = dynamic_cast<const rt::TextField*>(&o)) {
      text(field->htmlText());
      number(field->width());
      number(field->height());
      mix(static_cast<std::uint64_t>(field->caretIndex()));
      mix(stage.focus().get() == field);
    }
    if (const auto* bitmap = dynamic_cast<const rt::Bitmap*>(&o)) {
      mix(bitmap->smoothing);
      if (const auto& data = bitmap->bitmapData(); data && !data->disposed()) {
        cairo_surface_t* s = data->surface();
        cairo_surface_flush(s);
        const auto* px = cairo_image_surface_get_data(s);
        const auto bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(s) * cairo_image_surface_get_height(s));
        text(std::string(reinterpret_cast<const char*>(px), bytes));
      }
    }
    if (const auto* button = dynamic_cast<const rt::SimpleButton*>(&o))
      if (auto shown = button->currentStateObject()) walk(*shown, stage);
    if (const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
      for (const auto& child : container->children()) walk(*child, stage);
  }

  std::uint64_t h_ = 0;
};

rt::RuntimeOptions windowSized(int width, int height) {
  rt::RuntimeOptions options;
  options.stageWidth = width;
  options.stageHeight = height;
  return options;
}

struct Player {
  explicit Player(int width = 1024, int height = 768) : host(windowSized(width, height)) {
    host.stage().addChild(main);
    main->startup();
  }
  ~Player() {
    rt::detach(main);
    host.runFrames(1);
    gamecenter::GameCenter::reset();
  }
  dinerGame::core::GameModule& game() { return *main->gameModule; }
  // From now on every frame checks that the picture drawn last still shows the
  // display list as it is: frames skip drawing only when nothing drawn changed.
  void watchDrawing() {
    host.runtime().renderHook = [this](rt::Stage& stage) {
      drawnFingerprint = DrawnFingerprint::of(stage);
      ++framesDrawn;
    };
    host.runtime().requestRedraw();
    watching = true;
  }
  void frame() {
    host.runFrames(1);
    if (!watching) return;
    ++framesRun;
    if (DrawnFingerprint::of(host.stage()) != drawnFingerprint) ++staleFrames;
  }
  // Frames until the condition holds; false when it never does within `limit`.
  bool runUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  bool pressable(const std::string& path) {
    try {
      host.pointOn(path);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
  // Waits until the named object can be pressed, then presses it.
  void press(const std::string& path) {
    ASSERT_TRUE(runUntil([&] { return pressable(path); })) << path << " never became pressable";
    host.click(path);
  }
  // Presses an object that has no name of its own, at the middle of its bounds.
  void pressObject(const rt::DisplayObject& target) { testing_support::pressAtMiddle(host, target); }
  int openPanels(const std::string& label) {
    int n = 0;
    for (const auto& panel : game().apiHelper->api->screenSet)
      if (panel->getLabel() == label) ++n;
    return n;
  }
  marrowby::api::assets::MenuScreen* panel(const std::string& label) {
    for (const auto& open : game().apiHelper->api->screenSet)
      if (open->getLabel() == label) return open.get();
    return nullptr;
  }
  // From the title to the first day running, through a new game with a preset chef.
  void playUntilTheFirstDay() {
    press("play_btn");
    ASSERT_TRUE(runUntil([&] { return openPanels("SlotSelect") == 1; }));
    press("slots.slot1MC.new_btn");
    press("character.zovid_panel.select_btn");
    ASSERT_TRUE(runUntil([&] { return game().introScreen != nullptr; }));
    press("skip_btn");
    ASSERT_TRUE(runUntil([&] { return game().controls != nullptr && game().controls->gameplayTimer > 5; }));
  }
  void resize(int width, int height) {
    host.runtime().resize(width, height);
    host.runFrames(1);
  }

  rt::HeadlessHost host;
  assets::LibraryScope art{testing_support::gameArt().library, testing_support::gameArt().sounds};
  rt::SharedObjectRegistry saves{std::make_shared<rt::MemoryStore>()};
  rt::SharedObjectScope savesScope{saves};
  rt::RecordingLinkService links;
  rt::LinkServiceScope linkScope{links};
  rt::Ref<Main> main = rt::make<Main>();
  bool watching = false;
  std::uint64_t drawnFingerprint = 0;
  int framesRun = 0, framesDrawn = 0, staleFrames = 0;
};

TEST(GameFlow, TitleSlotsPresetChefIntroFirstDayMenuAndBackToTheTitle) {
  Player p;
  p.watchDrawing();
  ASSERT_TRUE(p.game().splashScreen);
  p.press("play_btn");
  ASSERT_TRUE(p.runUntil([&] { return p.openPanels("SlotSelect") == 1; }));
  EXPECT_FALSE(p.game().splashScreen);

  p.press("slots.slot1MC.new_btn");
  p.press("character.zovid_panel.select_btn");
  ASSERT_TRUE(p.runUntil([&] { return p.game().introScreen != nullptr; }));
  EXPECT_EQ(p.openPanels("SlotSelect"), 0);

  p.press("skip_btn");
  ASSERT_TRUE(p.runUntil([&] { return p.game().hud != nullptr && p.game().controls != nullptr; }));
  // Day one: training from its first step; the start of the day hands over to the running day.
  EXPECT_TRUE(p.game().training);
  ASSERT_TRUE(p.runUntil([&] { return p.game().controls->gameplayTimer > 5; }));
  EXPECT_FALSE(p.game().introScreen);

  p.press("menu_btn");
  ASSERT_TRUE(p.runUntil([&] { return p.openPanels("MainMenu") == 1; }));
  EXPECT_TRUE(p.game().isGamePaused());
  p.host.runFrames(30);  // the panels come to rest
  auto* menu = p.panel("MainMenu");
  p.pressObject(*menu->topButton);
  // QUIT asks first; YES ends the day.
  EXPECT_TRUE(p.game().hud);
  auto* content = dynamic_cast<dinerGame::screens::MainMenuScreen*>(menu->gameClass.get());
  ASSERT_NE(content, nullptr);
  p.pressObject(*content->confirmYesButton);
  EXPECT_FALSE(p.game().hud);
  EXPECT_FALSE(p.game().isGamePaused());
  EXPECT_TRUE(p.game().splashScreen);
  EXPECT_EQ(p.openPanels("MainMenu"), 0);
  p.runUntil([] { return false; }, 60);
  EXPECT_EQ(p.staleFrames, 0) << "frames that showed a picture the display list no longer matched";
  EXPECT_LT(p.framesDrawn, p.framesRun) << "still frames are not drawn";
}

// The first day's first customer walks in from the lobby's right side, queues at
// the counter on the counter rig and shows the take-order bubble, which the
// player presses; the order is stated into the ticket on the hanger. The lobby at
// the moment of the press is left in first_customer_queues.png.
TEST(GameFlow, TheFirstCustomerWalksInQueuesAndIsAskedForTheOrder) {
  Player p;
  p.press("play_btn");
  p.press("slots.slot1MC.new_btn");
  p.press("character.zovid_panel.select_btn");
  p.press("skip_btn");
  ASSERT_TRUE(p.runUntil([&] { return p.game().customerManager && !p.game().customerManager->orderline.empty(); }));
  auto figure = p.game().customerManager->orderline.front();
  EXPECT_EQ(figure->customerType, 8);
  EXPECT_EQ(figure->clip->symbolName(), "customerMC");
  EXPECT_EQ(figure->clip->parent(), p.game().orderScreen->clip->getChildByName("orderline_holder").get());
  EXPECT_EQ(figure->clip->currentLabel(), "walk");
  const double startX = figure->clip->x();
  p.host.runFrames(10);
  EXPECT_LT(figure->clip->x(), startX) << "walking towards the counter";

  ASSERT_TRUE(p.runUntil([&] { return p.pressable("takeorder_bubble.clip.takeorder_btn"); }));
  rt::SurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768));
  rt::renderStageTo(p.host.stage(), picture.get());
  rt::writePngFile(picture.get(), "first_customer_queues.png");

  p.press("takeorder_bubble.clip.takeorder_btn");
  EXPECT_EQ(figure->clip->x(), 105);
  EXPECT_EQ(figure->clip->currentLabel(), "stand");
  ASSERT_TRUE(p.runUntil([&] { return p.game().hud->currentStation == "takeOrder"; }));
  // The order is stated into a ticket that stays on the hanger, and the customer walks off to wait.
  auto ticket = p.game().ticketManager->hangerTicket;
  ASSERT_TRUE(ticket);
  EXPECT_EQ(ticket->customerType, 8);
  ASSERT_TRUE(p.runUntil([&] { return p.game().hud->currentStation == "order"; }));
  EXPECT_EQ(p.game().ticketManager->hangerTicket, ticket);
  EXPECT_FALSE(ticket->isDrawingOrder);
  EXPECT_TRUE(ticket->bitmap);
  EXPECT_NE(figure->currentLine, "orderline");
}

// Where the HUD's and an open panel's edge elements belong for the visible
// edges L and R, as their set-up places them.
void expectAtTheEdges(Player& p, double left, double right) {
  auto& hud = *p.game().hud;
  EXPECT_EQ(p.game().OFFSCREEN_LEFT, left);
  EXPECT_EQ(p.game().OFFSCREEN_RIGHT, right);
  const std::pair<const char*, double> hudEdges[] = {
      {"ticketline_left", left},  {"ticketline_right", right}, {"menu_btn", left + 9},
      {"photo_btn", right - 97},  {"pause_btn", right - 66},   {"mute_btn", right - 35},
      {"unmute_btn", right - 35}, {"photopopup", right - 84},
  };
  for (const auto& [name, x] : hudEdges) {
    SCOPED_TRACE(name);
    EXPECT_EQ(hud.clip->child(name)->x(), x);
  }
  // The corner buttons lie wholly inside the window.
  const rt::Stage& stage = p.host.stage();
  for (const char* name : {"menu_btn", "pause_btn", "mute_btn"}) {
    SCOPED_TRACE(name);
    const rt::Rectangle box = hud.clip->child(name)->getBounds(nullptr);
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.x + box.width, stage.stageWidth());
  }
  if (auto* menu = p.panel("MainMenu")) {
    EXPECT_EQ(menu->topButton->x(), left + 12);
    EXPECT_EQ(menu->muteButton->x(), right - 10 - menu->muteButton->width());
    EXPECT_EQ(menu->unmuteButton->x(), menu->muteButton->x());
  }
}

TEST(GameFlow, AResizeDuringTheDayKeepsTheHudAndTheMenuAtTheWindowsEdges) {
  Player p(1280, 720);
  p.playUntilTheFirstDay();
  ASSERT_TRUE(p.game().hud);
  {
    SCOPED_TRACE("started at 1280 x 720");
    expectAtTheEdges(p, -107, 747);
  }
  p.resize(1024, 768);
  {
    SCOPED_TRACE("narrowed to 1024 x 768");
    expectAtTheEdges(p, 0, 640);
  }
  p.press("menu_btn");
  ASSERT_TRUE(p.runUntil([&] { return p.openPanels("MainMenu") == 1; }));
  p.host.runFrames(30);
  p.resize(1280, 720);
  {
    SCOPED_TRACE("widened again, the menu open");
    expectAtTheEdges(p, -107, 747);
  }
  p.resize(1024, 768);
  {
    SCOPED_TRACE("narrowed again, the menu open");
    expectAtTheEdges(p, 0, 640);
  }
  // QUIT is where the panel's set-up would put it now, and presses there.
  p.pressObject(*p.panel("MainMenu")->topButton);
  EXPECT_TRUE(p.game().hud);
}

// Writes what the window shows now to a PNG in the test's working folder.
void snapshot(Player& p, const char* file) {
  const rt::Stage& stage = p.host.stage();
  rt::SurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, stage.stageWidth(), stage.stageHeight()));
  rt::renderStageTo(p.host.stage(), picture.get());
  rt::writePngFile(picture.get(), file);
}

// A second day's kitchen through the HUD and pointer input only: meat dragged
// from its bin onto a fryer, poured by the dial, fried, carried to the bowl; the
// bowl sauced, spun and tumbled at the sauce station and handed on to the build
// station. The stations are left in fryer_by_pointer.png and sauce_by_pointer.png.
TEST(GameFlow, ASecondDaysBatchIsFriedAndSaucedByPointer) {
  Player p;
  auto& user = *p.game().userData;
  user.createNewSlot(1, "Pat", "zovid");
  testing_support::playDaysUntil(user, 2);
  p.press("play_btn");
  p.press("slots.slot1MC.select_btn");
  // A later day opens on the between-days panel; its large button starts the day.
  ASSERT_TRUE(p.runUntil([&] { return p.openPanels("StartDayPanel") == 1; }));
  p.host.runFrames(30);  // the panel comes to rest
  p.pressObject(*p.panel("StartDayPanel")->largeButton);
  ASSERT_TRUE(p.runUntil([&] { return p.game().controls && p.game().controls->gameplayTimer > 5; }));
  ASSERT_FALSE(p.game().training);

  // Points of a station are given in its own clip's space; the pointer works in the window's.
  auto pointer = [&](const rt::DisplayObject& space, double x, double y) { return space.localToGlobal({x, y}); };
  auto down = [&](const rt::Point& at) { p.host.pointerDown(at.x, at.y); };
  auto move = [&](const rt::Point& at) { p.host.pointerMove(at.x, at.y); };
  auto up = [&](const rt::Point& at) { p.host.pointerUp(at.x, at.y); };

  // A station button answers once the HUD's last switch of station has ended.
  ASSERT_TRUE(p.runUntil([&] { return !p.game().hud->duringTransition; }));
  p.press("grill_btn");
  ASSERT_TRUE(p.runUntil([&] { return p.game().hud->currentStation == "grill" && !p.game().hud->duringTransition; }));
  auto& grill = *p.game().grillScreen;
  const rt::DisplayObject& fryerSpace = *grill.clip;
  dinerGame::models::MeatBin* wings = nullptr;
  for (auto& b : grill.bins)
    if (b->type == "wing") wings = b.get();
  ASSERT_TRUE(wings);
  down(pointer(*wings->clip, 48, 45));
  p.frame();
  ASSERT_TRUE(wings->isDragging);
  // The bin's centre over the second fryer of the top row: the first one's dial
  // would come up under the HUD's menu button.
  move(pointer(fryerSpace, 170, 60));
  p.frame();
  up(pointer(fryerSpace, 170, 60));
  ASSERT_TRUE(p.runUntil([&] { return wings->isShowingLid; }, 60));
  // The dial's knob turned to 130 degrees from the top: four pieces.
  const rt::DisplayObject& dial = *wings->clip->mc("dial");
  const rt::DisplayObject& knobAt = *wings->clip->mc("dial")->child("dial_btn");
  down(pointer(dial, knobAt.x(), knobAt.y() - 31));
  p.frame();
  ASSERT_TRUE(wings->isClickingDial);
  const double turn = 130 * 3.141592653589793 / 180;
  const rt::Point knob = pointer(dial, knobAt.x() + 40 * std::sin(turn), knobAt.y() - 40 * std::cos(turn));
  move(knob);
  p.frame();
  up(knob);
  auto& fryer = *grill.baskets[0][1];
  ASSERT_TRUE(p.runUntil([&] { return fryer.isCooking; }, 120));
  EXPECT_EQ(fryer.meatAmount, 4);
  p.runUntil([] { return false; }, 120);
  snapshot(p, "fryer_by_pointer.png");

  down(pointer(fryerSpace, 184, 115));
  ASSERT_TRUE(fryer.isDragging);
  move(pointer(fryerSpace, 520, 380));
  p.frame();
  up(pointer(fryerSpace, 520, 380));
  ASSERT_TRUE(p.runUntil([&] { return fryer.isFree(); }, 120));

  ASSERT_TRUE(p.runUntil([&] { return !p.game().hud->duringTransition; }));
  p.press("sauce_btn");
  ASSERT_TRUE(p.runUntil([&] { return p.game().hud->currentStation == "sauce" && !p.game().hud->duringTransition; }));
  auto& sauce = *p.game().sauceScreen;
  ASSERT_TRUE(p.runUntil([&] { return sauce.currentWingOrder != nullptr; }));
  const rt::DisplayObject& sauceSpace = *sauce.clip;
  dinerGame::models::SauceBottle* bbq = nullptr;
  for (auto& b : sauce.bottles)
    if (b->type == "bbq") bbq = b.get();
  ASSERT_TRUE(bbq);
  p.runUntil([] { return false; }, 12);  // the bowl slides in
  down(pointer(sauceSpace, bbq->shelfX, 270));
  ASSERT_TRUE(bbq->isDragging);
  move(pointer(sauceSpace, 245, 100));
  ASSERT_TRUE(p.runUntil([&] { return sauce.meterTimer >= 100; }, 200));
  up(pointer(sauceSpace, 245, 100));
  EXPECT_EQ(sauce.currentWingOrder->sauceType, "bbq");
  ASSERT_TRUE(p.runUntil([&] { return sauce.isMeterSpinning; }, 200));
  snapshot(p, "sauce_by_pointer.png");
  p.runUntil([] { return false; }, 30);
  // The STOP button's middle, wherever the art puts it.
  const auto stop = sauce.clip->getChildByName("spin_btn");
  down(pointer(sauceSpace, stop->x(), stop->y()));
  up(pointer(sauceSpace, stop->x(), stop->y()));
  ASSERT_TRUE(p.runUntil([&] { return sauce.isMeterTumbling; }, 200));
  p.runUntil([] { return false; }, 30);
  down(pointer(sauceSpace, stop->x(), stop->y()));
  up(pointer(sauceSpace, stop->x(), stop->y()));
  ASSERT_TRUE(p.runUntil([&] { return !sauce.currentWingOrder; }, 300));
  ASSERT_EQ(p.game().buildScreen->wingQueue.size(), 1u);
  EXPECT_EQ(p.game().buildScreen->wingQueue[0]->sauceType, "bbq");
  EXPECT_EQ(p.game().buildScreen->wingQueue[0]->meatAmount, 4);
}

}  // namespace

// The HUD's build button leads to the build station with its plate set out and
// its bins open; the station is left in build_station_in_day.png.
TEST(GameFlow, TheHudLeadsToTheBuildStationWithAPlateSetOut) {
  Player p;
  p.playUntilTheFirstDay();
  p.game().training = false;  // the lesson's own order of stations aside
  ASSERT_TRUE(p.runUntil([&] { return !p.game().hud->duringTransition; }));
  p.press("build_btn");
  ASSERT_TRUE(p.runUntil([&] { return p.game().hud->currentStation == "build"; }));
  ASSERT_TRUE(p.runUntil([&] { return p.game().buildScreen->isActive; }));
  auto& build = *p.game().buildScreen;
  ASSERT_TRUE(build.currentPlate);
  EXPECT_TRUE(build.clip->stage());
  p.host.runFrames(30);
  rt::SurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768));
  rt::renderStageTo(p.host.stage(), picture.get());
  rt::writePngFile(picture.get(), "build_station_in_day.png");
  // A side taken from its bin by the pointer and dropped on the plate.
  p.host.pointerDown(p.host.pointOn("bin_carrot").x, p.host.pointOn("bin_carrot").y);
  ASSERT_EQ(build.movingItems.size(), 1u);
  const rt::Point plate = p.game().gameStage->localToGlobal({244, 300});
  p.host.pointerMove(plate.x, plate.y);
  p.host.runFrames(2);
  p.host.pointerUp(plate.x, plate.y);
  EXPECT_EQ(build.currentPlate->foodItems.size(), 1u);
}

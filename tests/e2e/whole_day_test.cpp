// Whole days played as a player would, headless and by pointer input only:
// every customer's order taken, fried, sauced, built and served, up to the
// end-of-day results. With CRISPORA_FIRST_DAY_SCRIPT set, the first day's
// pointer moves up to the middle of its second serving are written there as
// the game's command-line options, for the check that replays them in the game.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Main.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/models/FoodPlate.hpp"
#include "dinerGame/models/FryerBasket.hpp"
#include "dinerGame/models/MeatBin.hpp"
#include "dinerGame/models/WingOrder.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/EndOfDayScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "gamecenter/GameCenter.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/text/TextField.hpp"
#include "rt/net/LinkService.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "rt/render/Handles.hpp"
#include "rt/render/PngOut.hpp"
#include "rt/render/Renderer.hpp"
#include "support/ArtLibrary.hpp"
#include "support/DayPlayer.hpp"
#include "support/PointerInput.hpp"
#include "support/ProfileGame.hpp"

namespace {

rt::RuntimeOptions window(int width = 1024, int height = 768) {
  rt::RuntimeOptions options;
  options.stageWidth = width;
  options.stageHeight = height;
  options.seed = 1;  // the same day every run, so that its moves replay in the game
  return options;
}

struct WholeDay {
  explicit WholeDay(int width = 1024, int height = 768) : host{window(width, height)} {
    host.stage().addChild(main);
    main->startup();
    player.emplace(host, game());
  }
  ~WholeDay() {
    rt::detach(main);
    host.runFrames(1);
    gamecenter::GameCenter::reset();
  }
  dinerGame::core::GameModule& game() { return *main->gameModule; }
  marrowby::api::assets::MenuScreen* panel(const std::string& label) {
    for (const auto& open : game().apiHelper->api->screenSet)
      if (open->getLabel() == label) return open.get();
    return nullptr;
  }
  // Slot 1 saved on the given day, continued from the title screen through
  // the between-days panel's large button.
  void continueSlotOnDay(double day, const std::function<void(dinerGame::data::UserData&)>& shape = nullptr) {
    auto& user = *game().userData;
    user.createNewSlot(1, "Pat", "zovid");
    if (shape) shape(user);
    testing_support::playDaysUntil(user, day);
    auto& p = *player;
    ASSERT_TRUE(p.press("play_btn"));
    ASSERT_TRUE(p.press("slots.slot1MC.select_btn"));
    ASSERT_TRUE(p.runUntil([&] { return panel("StartDayPanel") != nullptr; }, 600, "the between-days panel"));
    p.runUntil([] { return false; }, 30, "");  // the panel comes to rest
    testing_support::pressAtMiddle(host, *panel("StartDayPanel")->largeButton);
  }
  bool dayRunning() {
    return player->runUntil([&] { return game().controls && game().controls->gameplayTimer > 5; }, 600, "the day");
  }
  // Each dining scene the player meets is left in a PNG named after its station.
  void snapshotTables() {
    player->atTable = [this](const std::string& station) {
      if (station == "diningGiveOrder") player->runUntil([] { return false; }, 150, "");  // up to the reaction
      rt::SurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768));
      rt::renderStageTo(host.stage(), picture.get());
      rt::writePngFile(picture.get(), "whole_day_" + station + ".png");
      tablesSeen.insert(station);
    };
  }
  dinerGame::screens::EndOfDayScreen* results() {
    auto* shown = panel("EndOfDay");
    return shown ? dynamic_cast<dinerGame::screens::EndOfDayScreen*>(shown->gameClass.get()) : nullptr;
  }

  rt::HeadlessHost host;
  assets::LibraryScope art{testing_support::gameArt().library, testing_support::gameArt().sounds};
  rt::SharedObjectRegistry saves{std::make_shared<rt::MemoryStore>()};
  rt::SharedObjectScope savesScope{saves};
  rt::RecordingLinkService links;
  rt::LinkServiceScope linkScope{links};
  rt::Ref<Main> main = rt::make<Main>();
  std::optional<testing_support::DayPlayer> player;
  std::set<std::string> tablesSeen;
};

TEST(WholeDay, ALaterDayIsPlayedByPointerToItsResults) {
  WholeDay d;
  auto& user = *d.game().userData;
  ASSERT_NO_FATAL_FAILURE(d.continueSlotOnDay(2));
  auto& p = *d.player;
  ASSERT_TRUE(d.dayRunning());
  ASSERT_FALSE(d.game().training);
  const double tipsBefore = user.getTipsTotal(true);

  ASSERT_TRUE(p.playDay()) << p.failure << " (after " << p.ordersServed << " orders, frame " << p.framesRun << ")";
  EXPECT_TRUE(d.game().dayIsOver);
  auto* results = d.results();
  ASSERT_NE(results, nullptr);
  // Every customer of the day was served, each order graded into today's score.
  EXPECT_GE(p.ordersServed, 3);
  EXPECT_EQ(p.diningOrdersTaken, 0);
  EXPECT_EQ(results->customersToday, p.ordersServed);
  EXPECT_GT(results->scoreToday, 0);
  EXPECT_GT(user.getTipsTotal(true), tipsBefore) << "served orders bring tips";
}

// Pixels of two RGB24 surfaces of the same size that differ by more than a
// few levels in a channel: cairo clips a path to the area it draws in, so an
// antialiased edge crossing the border of a partial redraw may come out a few
// levels apart; what is stale differs by far more.
int differingPixels(cairo_surface_t* a, cairo_surface_t* b) {
  constexpr int kEdgeLevels = 24;
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  const int stride = cairo_image_surface_get_stride(a);
  const unsigned char* pa = cairo_image_surface_get_data(a);
  const unsigned char* pb = cairo_image_surface_get_data(b);
  int differ = 0;
  for (int y = 0; y < h; ++y) {
    const auto* ra = reinterpret_cast<const uint32_t*>(pa + static_cast<std::ptrdiff_t>(y) * stride);
    const auto* rb = reinterpret_cast<const uint32_t*>(pb + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x)
      for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) - static_cast<int>((rb[x] >> shift) & 0xFF)) >
            kEdgeLevels) {
          ++differ;
          break;
        }
  }
  return differ;
}

// A window draws again only the part of the picture that changed. Through the
// title, the between-days panel and a whole played day, the partly redrawn
// picture is checked against a whole new drawing pixel for pixel (every third
// drawing: a stale part stays until something covers it). The first stale
// picture is left in partial_redraw_stale.png beside partial_redraw_whole.png.
TEST(WholeDay, PartialRedrawsMatchWholeDrawingsThroughADay) {
  WholeDay d;
  rt::SurfacePtr partial(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768));
  rt::SurfacePtr whole(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768));
  int drawings = 0, partly = 0, checked = 0, staleDrawings = 0, firstStaleAt = -1;
  d.host.runtime().renderHook = [&](rt::Stage& stage) {
    const rt::DamageArea area = rt::takeStageDamage(stage, 1024, 768, d.host.runtime().redrawWhole());
    rt::renderStageArea(stage, partial.get(), area);
    ++drawings;
    partly += !area.whole;
    if (drawings % 3 != 0) return;
    rt::renderStageTo(stage, whole.get());
    ++checked;
    if (differingPixels(partial.get(), whole.get()) == 0) return;
    if (staleDrawings++ == 0) {
      firstStaleAt = drawings;
      rt::writePngFile(partial.get(), "partial_redraw_stale.png");
      rt::writePngFile(whole.get(), "partial_redraw_whole.png");
    }
  };
  // The game's last frame, as `d` goes, draws nothing into the pictures and counts above, gone by then.
  struct Unhook {
    rt::Runtime& runtime;
    ~Unhook() { runtime.renderHook = nullptr; }
  } unhook{d.host.runtime()};
  ASSERT_NO_FATAL_FAILURE(d.continueSlotOnDay(2));
  auto& p = *d.player;
  ASSERT_TRUE(d.dayRunning());
  ASSERT_TRUE(p.playDay()) << p.failure << " (after " << p.ordersServed << " orders, frame " << p.framesRun << ")";
  EXPECT_EQ(staleDrawings, 0) << "of " << checked << " checked, the first at drawing " << firstStaleAt;
  EXPECT_GT(partly, drawings / 2) << "most drawings redraw a part only";
}

// The hiring day: the player hires a waiter by pointer, and the day's dining
// guests are ordered for at their table and served there along with the counter.
TEST(WholeDay, TheHiringDayWithItsDiningRoomIsPlayedToItsResults) {
  WholeDay d;
  auto& user = *d.game().userData;
  ASSERT_NO_FATAL_FAILURE(d.continueSlotOnDay(3));
  auto& p = *d.player;
  ASSERT_TRUE(p.press("continue_btn"));
  // A "zovid" chef is offered a waitress first.
  ASSERT_TRUE(p.press("character.zovid_panel.select_btn"));
  ASSERT_TRUE(d.dayRunning());
  ASSERT_TRUE(user.didCreateWaiter);
  d.snapshotTables();
  const auto& badges = d.game().challengeManager->badges;
  const auto server = std::find_if(badges.begin(), badges.end(), [](const auto& b) { return b.title == "Super Server"; });
  ASSERT_NE(server, badges.end());
  const double tallyBefore = server->tally;
  const double tipsBefore = user.getTipsTotal(true);

  ASSERT_TRUE(p.playDay()) << p.failure << " (after " << p.ordersServed << " orders, frame " << p.framesRun << ")";
  auto* results = d.results();
  ASSERT_NE(results, nullptr);
  // The second arrival dines; on a day of five or more the second-to-last too.
  EXPECT_GE(p.diningOrdersServed, 1);
  EXPECT_EQ(p.diningOrdersServed, p.diningOrdersTaken);
  EXPECT_EQ(server->tally, tallyBefore + p.diningOrdersServed) << "each dining reaction counts for the badges";
  EXPECT_EQ(results->customersToday, p.ordersServed);
  EXPECT_GT(results->scoreToday, 0);
  EXPECT_GT(user.getTipsTotal(true), tipsBefore);
  EXPECT_EQ(d.tablesSeen, (std::set<std::string>{"diningTakeOrder", "diningGiveOrder"}));
}

// From rank 2 a day brings five customers, two of them dining guests, who come
// one after the other with the same waiter.
TEST(WholeDay, ADayWithTwoDiningGuestsServesBothAtTheirTables) {
  WholeDay d;
  ASSERT_NO_FATAL_FAILURE(d.continueSlotOnDay(5, [&](auto&) { testing_support::hireWaiterAtRank3(d.game()); }));
  auto& p = *d.player;
  ASSERT_TRUE(d.dayRunning());
  ASSERT_EQ(d.game().customerManager->customerLineup.size(), 5u);

  ASSERT_TRUE(p.playDay()) << p.failure << " (after " << p.ordersServed << " orders, frame " << p.framesRun << ")";
  auto* results = d.results();
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(p.ordersServed, 5);
  EXPECT_EQ(p.diningOrdersTaken, 2);
  EXPECT_EQ(p.diningOrdersServed, 2);
  EXPECT_EQ(results->customersToday, 5);
}

// Day one from a new game: its training leads through the first order step by
// step, gating every other control, and the second customer is served without
// it, up to the day's results.
TEST(WholeDay, TheFirstDayWithItsTrainingIsPlayedToItsResults) {
  WholeDay d;
  auto& p = *d.player;
  const char* scriptPath = std::getenv("CRISPORA_FIRST_DAY_SCRIPT");
  p.recordPointer = scriptPath != nullptr;
  ASSERT_TRUE(p.press("play_btn"));
  ASSERT_TRUE(p.press("slots.slot1MC.new_btn"));
  ASSERT_TRUE(p.press("character.zovid_panel.select_btn"));
  ASSERT_TRUE(p.press("skip_btn"));
  ASSERT_TRUE(p.runUntil([&] { return d.game().controls && d.game().controls->gameplayTimer > 5; }, 600, "the day"));
  ASSERT_TRUE(d.game().training);
  auto& user = *d.game().userData;
  const double tipsBefore = user.getTipsTotal(true);
  const std::vector<double> lineup = d.game().customerManager->customerLineup;

  ASSERT_TRUE(p.playDay()) << p.failure << " (after " << p.ordersServed << " orders, frame " << p.framesRun
                           << ", training step " << d.game().trainingStep << ")";
  EXPECT_FALSE(d.game().training);
  EXPECT_EQ(d.game().trainingStep, d.game().totalTrainingSteps + 1) << "every step of the lesson was finished";
  ASSERT_TRUE(d.panel("EndOfDay"));
  auto* results = dynamic_cast<dinerGame::screens::EndOfDayScreen*>(d.panel("EndOfDay")->gameClass.get());
  ASSERT_NE(results, nullptr);
  // The lesson's customer and the one after it, each graded, recorded and tipped.
  EXPECT_EQ(p.ordersServed, 2);
  EXPECT_EQ(results->customersToday, p.ordersServed);
  EXPECT_GT(results->scoreToday, 0);
  for (double customer : lineup) EXPECT_EQ(user.getCustomerTotalOrders(customer), 1) << "customer " << customer;
  EXPECT_GT(user.getTipsTotal(true), tipsBefore) << "served orders bring tips";

  if (scriptPath) {
    ASSERT_EQ(p.servingFrames.size(), 2u);
    // The second serving's grades and prize meter are up by then.
    const int snapshotAt = p.servingFrames[1] + 110;
    std::ofstream script(scriptPath);
    script << "--seed 1 --frames " << snapshotAt;
    for (const auto& option : p.pointerScript)
      if (std::stoi(option.substr(option.find('@') + 1)) < snapshotAt) script << ' ' << option;
    script << '\n';
    ASSERT_TRUE(script.good()) << scriptPath;
  }
}

namespace lesson {

using dinerGame::core::GameModule;

// The words a step's hint must hold for the thing its gate accepts; the
// gesture word comes from the move the player makes there.
struct StepThing {
  int step;
  std::vector<std::string> words;
};
const StepThing kThings[] = {
    {2, {"order"}},          {5, {"bin", "fryer"}},  {6, {"dial"}},    {8, {"basket", "bowl"}},
    {10, {"bottle", "bowl"}}, {11, {"bottle"}},       {17, {"bowl", "plate"}}, {18, {"dip", "plate"}},
    {20, {"ticket"}},        {22, {"order"}},
};

// What the gate of the step accepts: the object pressed or dropped on.
const rt::DisplayObject* acceptedTarget(rt::HeadlessHost& host, GameModule& game, int step) {
  auto* grill = game.grillScreen.get();
  auto* sauce = game.sauceScreen.get();
  auto* build = game.buildScreen.get();
  switch (step) {
    case 2:
    case 22: {  // the last customer of the day shows the closer's bubble instead
      auto closer = host.find("takeorder_bubble.clip.takeorder_closer_btn");
      if (closer->visible() && closer->stage()) return closer.get();
      return host.find("takeorder_bubble.clip.takeorder_btn").get();
    }
    case 4:
      return game.hud->clip->child("grill_btn").get();
    case 9:
      return game.hud->clip->child("sauce_btn").get();
    case 16:
      return game.hud->clip->child("build_btn").get();
    case 5:  // the one fryer the lesson lets a bin pour into
    case 8:
      return grill->baskets[1][2]->clip.get();
    case 6:
      for (auto& bin : grill->bins)
        if (bin->isShowingLid) return bin->clip->mc("dial")->child("dial_btn").get();
      return nullptr;
    case 10:
      return sauce->clip->child("bottom").get();
    case 11:  // the dial read when the bottle is let go
      return sauce->clip->mc("sauce_meter")->child("face").get();
    case 12:
    case 14:
      return sauce->clip->child("spin_btn").get();
    case 17:
      for (const auto& bowl : build->wingQueue)
        if (bowl->currentMeatAmount > 0 && bowl->clip && bowl->clip->stage()) return bowl->clip.get();
      return nullptr;
    case 18:
      return build->clip->child("bin_ranch").get();
    case 19:
      return build->clip->child("done_btn").get();
    case 20:
      return build->currentPlate ? build->currentPlate->ticketHolderClip.get() : nullptr;
    default:
      return nullptr;
  }
}

// The label a control shows a player, which a hint names as it stands.
std::vector<std::string> shownLabels(const rt::DisplayObject& target) {
  std::vector<std::string> labels;
  std::function<void(const rt::DisplayObject&)> walk = [&](const rt::DisplayObject& o) {
    if (!o.visible()) return;
    if (auto* field = dynamic_cast<const rt::TextField*>(&o); field && field->name() == "label_txt")
      labels.push_back(field->text());
    if (auto* box = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
      for (int i = 0; i < box->numChildren(); ++i) walk(*box->getChildAt(i));
  };
  walk(target);
  return labels;
}

bool holds(const std::string& text, const std::string& word) {
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  };
  return lower(text).find(lower(word)) != std::string::npos;
}

bool overlaps(const rt::Rectangle& a, const rt::Rectangle& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace lesson

// The first day's lesson as a newcomer meets it, at 4:3 and at 16:9: before
// the player's move at each step, the step's hint names that move's gesture
// (a tap, a drag, a let-go) and the thing it acts on (a button by its label as
// drawn), its mark lies over that thing, and the hint itself covers none of it.
// With CRISPORA_LESSON_SHOTS set to a folder, each step's scene is left there.
class FirstDayLesson : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(FirstDayLesson, EachStepNamesAndMarksWhatItsGateAccepts) {
  // Plain ints, not structured bindings: clang 14 does not let a lambda capture those.
  const int width = GetParam().first, height = GetParam().second;
  WholeDay d(width, height);
  auto& p = *d.player;
  auto& game = d.game();
  const char* shots = std::getenv("CRISPORA_LESSON_SHOTS");
  std::set<int> seen;
  p.beforePointer = [&](const std::string& gesture, const rt::Point&) {
    if (!game.training || !game.hud || !game.hud->trainingClip) return;
    const int step = static_cast<int>(game.trainingStep);
    if (!seen.insert(step).second) return;
    SCOPED_TRACE("step " + std::to_string(step) + ", " + gesture);
    if (shots) {
      rt::SurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
      rt::renderStageTo(d.host.stage(), picture.get());
      rt::writePngFile(picture.get(), std::string(shots) + "/lesson_" + std::to_string(width) + "x" +
                                          std::to_string(height) + "_step" + std::to_string(step) + ".png");
    }
    auto& hint = *game.hud->trainingClip;
    auto text = hint.getChildByName("hint_txt").tryAs<rt::TextField>();
    ASSERT_TRUE(text);
    const std::string said = text->text();
    SCOPED_TRACE(said);
    if (gesture == "--click") {
      EXPECT_TRUE(lesson::holds(said, "tap") || lesson::holds(said, "press"));
      EXPECT_FALSE(lesson::holds(said, "drag"));
    } else if (gesture == "--press") {
      EXPECT_TRUE(lesson::holds(said, "drag") || lesson::holds(said, "turn"));
    } else {
      EXPECT_TRUE(lesson::holds(said, "let go") || lesson::holds(said, "release"));
    }
    for (const auto& thing : lesson::kThings) {
      if (thing.step != step) continue;
      for (const auto& word : thing.words) EXPECT_TRUE(lesson::holds(said, word)) << word;
    }
    const rt::DisplayObject* target = lesson::acceptedTarget(d.host, game, step);
    ASSERT_TRUE(target);
    for (const auto& label : lesson::shownLabels(*target))
      EXPECT_NE(said.find(label), std::string::npos) << "the control reads " << label;
    const rt::Rectangle onScreen = target->getBounds(nullptr);
    EXPECT_FALSE(lesson::overlaps(text->getBounds(nullptr), onScreen)) << "the hint covers its target";
    // The next customer's bubble follows the visible left edge while the hint
    // clip stands at 0 on that step: no drawn mark could meet it at every width.
    if (step == 22) return;
    auto mark = hint.getChildByName("mark");
    ASSERT_TRUE(mark) << "the step marks no target";
    const rt::Rectangle m = mark->getBounds(nullptr);
    const rt::Point middle{m.x + m.width / 2, m.y + m.height / 2};
    EXPECT_TRUE(middle.x >= onScreen.x && middle.x <= onScreen.x + onScreen.width && middle.y >= onScreen.y &&
                middle.y <= onScreen.y + onScreen.height)
        << "the mark's middle " << middle.x << "," << middle.y << " lies off its target " << onScreen.x << ","
        << onScreen.y << " " << onScreen.width << "x" << onScreen.height;
  };
  ASSERT_TRUE(p.press("play_btn"));
  ASSERT_TRUE(p.press("slots.slot1MC.new_btn"));
  ASSERT_TRUE(p.press("character.zovid_panel.select_btn"));
  ASSERT_TRUE(p.press("skip_btn"));
  ASSERT_TRUE(p.runUntil([&] { return game.controls && game.controls->gameplayTimer > 5; }, 600, "the day"));
  ASSERT_TRUE(game.training);
  ASSERT_TRUE(p.playDay()) << p.failure << " (training step " << game.trainingStep << ")";
  // Every step the player acts at was looked at; the rest only wait.
  EXPECT_EQ(seen, (std::set<int>{2, 4, 5, 6, 8, 9, 10, 11, 12, 14, 16, 17, 18, 19, 20, 22}));
}

INSTANTIATE_TEST_SUITE_P(Windows, FirstDayLesson,
                         ::testing::Values(std::pair{1024, 768}, std::pair{1136, 640}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace

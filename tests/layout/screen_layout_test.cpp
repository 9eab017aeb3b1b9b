// Every screen a player reaches, walked by pointer as the player would, at a
// 4:3 and a 16:9 window: each is checked on the frame the walk settles on it
// (see LayoutCheck.hpp) and drawn to build/ci/layout/<screen>-<size>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "LayoutCheck.hpp"
#include "ScreenWalk.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/models/FurnitureItem.hpp"
#include "dinerGame/models/HotshotEnemy.hpp"
#include "dinerGame/models/SauceBottle.hpp"
#include "dinerGame/models/Ticket.hpp"
#include "dinerGame/models/WingOrder.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/GiveOrderScreen.hpp"
#include "dinerGame/screens/IntroScreen.hpp"
#include "dinerGame/screens/LobbyEditorScreen.hpp"
#include "dinerGame/screens/MiniGameScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "dinerGame/screens/StartDayScreen.hpp"
#include "dinerGame/screens/UnlockScreen.hpp"
#include "dinerGame/screens/minigames/MiniGame.hpp"
#include "dinerGame/screens/minigames/MiniGameHotshot.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/MessageBar.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "rt/text/TextField.hpp"
#include "rt/text/TextLayout.hpp"
#include "support/HeadlessCareer.hpp"
#include "support/MessageLines.hpp"
#include "support/PointerInput.hpp"
#include "support/ProfileGame.hpp"
#include "support/TempDir.hpp"

namespace {

using dinerGame::core::GameModule;
using testing_support::DayPlayer;

struct WindowSize {
  int w, h;
};
const WindowSize kSizes[] = {{1024, 768}, {1280, 720}};
// Where the hints are looked at as well: the hints keep to the visible edges,
// whose places in the stage differ with the window's shape and size.
const WindowSize kHintSizes[] = {{1024, 768}, {1600, 900}, {1920, 1080}};

rt::RuntimeOptions windowOf(WindowSize s) {
  rt::RuntimeOptions options;
  options.stageWidth = s.w;
  options.stageHeight = s.h;
  options.seed = 7;  // the same customers every run
  return options;
}

// The screen the game shows now, for the watch over a walk; empty while it moves.
std::string screenNow(GameModule& g) {
  if (g.apiHelper && g.apiHelper->api && !g.apiHelper->api->screenSet.empty()) {
    const auto& top = g.apiHelper->api->screenSet.back();
    if (top->isAnimating() || top->isTransitioningOut) return "";
    return "panel-" + top->getLabel();
  }
  if (g.hireWaiterScreen) return "hire";
  if (g.unlockScreen) return "unlock";
  if (g.miniGameScreen) return "minigame-offer";
  if (g.startDayScreen) return "start-day";
  if (g.introScreen) return "intro";
  if (g.hud && g.controls && !g.hud->duringTransition) {
    const std::string station = g.hud->currentStation;
    if (g.training) return "lesson" + std::to_string(static_cast<int>(g.trainingStep)) + "-" + station;
    return "day-" + station;
  }
  return "";
}

// Tickets parked on the rail: at rest there at its small scale.
bool onRail(const dinerGame::models::Ticket& t) {
  return t.clip && t.clip->stage() && !t.isMoving && !t.isDragging && !t.isOnTray &&
         std::abs(t.clip->scaleX() - t.lineScale) < 0.01 && std::abs(t.clip->y() - t.lineY) < 0.5;
}

// What lies across the screen a player looks at: the tickets parked on the
// rail, the hint showing (the day's, or the lobby editor's), the door-chime
// alert counting the customers who wait, and the fryer timer icons.
std::vector<layout_test::Cover> coversOf(GameModule& g,
                                         const std::vector<std::shared_ptr<dinerGame::models::Ticket>>& more) {
  std::vector<layout_test::Cover> out;
  // Tickets may be let go anywhere along the rail: what lies between two of
  // them lies in the rail's band too.
  std::optional<rt::Rectangle> band;
  auto addTicket = [&](const std::shared_ptr<dinerGame::models::Ticket>& t) {
    if (!t || !onRail(*t)) return;
    out.push_back({"rail ticket", t->clip.get()});
    const rt::Rectangle box = t->clip->getBounds(nullptr);
    band = band ? band->unionWith(box) : box;
  };
  if (g.ticketManager)
    for (const auto& t : g.ticketManager->tickets) addTicket(t);
  for (const auto& t : more) addTicket(t);
  if (band) out.push_back({"rail ticket", out.back().object->parent(), band});
  // A hint's bubble, its words and its arrow each lie where they are drawn:
  // what lies between them is not under the hint.
  auto addHint = [&](const rt::MovieClip& hint) {
    for (const auto& part : hint.children())
      if (part && part->visible()) out.push_back({"hint", part.get()});
  };
  if (g.hud && g.hud->trainingClip && g.hud->whichContextTraining != "none") addHint(*g.hud->trainingClip);
  if (g.lobbyEditorScreen && g.lobbyEditorScreen->trainingClip) addHint(*g.lobbyEditorScreen->trainingClip);
  if (g.hud && g.hud->clip) {
    if (const auto alert = g.hud->clip->child("doorchime_alert"); alert && alert->visible())
      out.push_back({"door-chime alert", alert.get()});
    for (const char* timer : {"blue_timer", "yellow_timer", "red_timer"})
      if (const auto icon = g.hud->clip->child(timer); icon && icon->visible())
        out.push_back({"timer alert", icon.get()});
  }
  return out;
}

// A bottle let go over the bowl pours where the player let it go, then glides
// back to the shelf over the bowl and its verdict.
bool bottleAway(const dinerGame::screens::SauceScreen& station) {
  return std::any_of(station.bottles.begin(), station.bottles.end(),
                     [](const auto& b) { return b->isDragging || b->isSquirting || b->isReturning; });
}

// One game in a window of one size, on a data folder of its own (a copy of a
// saved slot when given).
struct Walk {
  explicit Walk(WindowSize size, const char* savedSlot = nullptr) {
    if (savedSlot)
      std::filesystem::copy(std::filesystem::path(CRISPORA_TEST_DATA_DIR) / savedSlot, data.path(),
                            std::filesystem::copy_options::recursive);
    career.emplace(data.path(), windowOf(size));
  }
  // `pathLength`: the data folder is one nested in the temporary folder whose
  // path is that many characters long, as a player's own folder may be.
  Walk(WindowSize size, const std::function<void(const std::filesystem::path&)>& writeSlot,
       std::size_t pathLength = 0) {
    std::filesystem::path folder = data.path();
    for (std::size_t left; (left = pathLength - std::min(pathLength, folder.string().size() + 1)) > 0;)
      folder /= std::string("my-saved-games-kept-here-").substr(0, std::min<std::size_t>(left, 25));
    std::filesystem::create_directories(folder);
    writeSlot(folder);
    career.emplace(folder, windowOf(size));
  }
  GameModule& game() { return career->game(); }
  DayPlayer& player() { return *career->player; }
  rt::HeadlessHost& host() { return career->host; }

  void check(const std::string& screen) {
    settleBadgeNotice();
    layout_test::checkScreen(host(), prefix + screen, coversOf(game(), planted));
  }
  // A badge notice slides in from above the window and back out: the check
  // meets it at rest, or once it has gone.
  void settleBadgeNotice() {
    const auto& badges = *game().challengeManager;
    auto sliding = [&] {
      return badges.badgeDropdown && (badges.dropdownOnScreenTimer == 0 ||
                                      badges.dropdownOnScreenTimer >= badges.dropdownOnScreenWait);
    };
    for (int i = 0; i < 60 && sliding(); ++i) player().frame();
  }
  // Parks three more tickets on the rail, at its two ends and its middle. They
  // are not the day's: no order waits on them and the day closes without them.
  void parkTicketsOnRail() {
    const double types[] = {8, 9, 10};
    for (int i = 0; i < 3; ++i) {
      auto t = std::make_shared<dinerGame::models::Ticket>(&game(), types[i], 90 + i);
      t->finishDrawingTicket();
      t->moveToLine(t->lineStartX + (t->lineEndX - t->lineStartX) * i / 2);
      planted.push_back(t);
    }
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) player().frame();
  }
  // Checks each new screen the walk stays on for a few frames, once.
  void watch() {
    player().afterFrame = [this] {
      const std::string now = screenNow(game());
      if (now != watched) watched = now, steady = 0;
      // The sauce station is looked at with its bottles home.
      if (now == "day-sauce" && game().sauceScreen && bottleAway(*game().sauceScreen)) steady = 0;
      // A lesson step may last only a moment; panels and scenes come in with an animation.
      const int settled = watched.rfind("lesson", 0) == 0 ? 15 : kSettled;
      if (watched.empty() || ++steady != settled || seen.count(watched)) return;
      seen.insert(watched);
      check(watched);
    };
  }
  void stopWatching() { player().afterFrame = nullptr; }
  bool pressStrip(const std::string& panel, const std::string& label) {
    return layout_test::pressStrip(player(), panel, label);
  }

  static constexpr int kSettled = 40;
  std::string prefix;  // before each screen's name, for a walk that meets the screens of another
  testing_support::TempDir data;
  std::optional<testing_support::HeadlessCareer> career;
  std::string watched;
  int steady = 0;
  std::set<std::string> seen;
  std::vector<std::shared_ptr<dinerGame::models::Ticket>> planted;
};

bool titleReady(Walk& w) { return layout_test::titleReady(w.player()); }

TEST(ScreenLayout, Title) {
  for (const auto size : kSizes) {
    Walk w(size);
    ASSERT_TRUE(titleReady(w)) << w.player().failure;
    w.frames(30);
    w.check("title");
    ASSERT_TRUE(w.player().press("settings_btn")) << w.player().failure;
    w.frames(30);
    w.check("title-settings");
  }
}

TEST(ScreenLayout, Slots) {
  for (const auto size : kSizes)
    for (const char* slot : {static_cast<const char*>(nullptr), "days_after_day2"}) {
      Walk w(size, slot);
      ASSERT_TRUE(titleReady(w)) << w.player().failure;
      ASSERT_TRUE(w.player().press("play_btn")) << w.player().failure;
      w.frames(40);
      w.check(slot ? "slots-saved" : "slots-new");
    }
}

// A saved slot's file cut short: the slot list shows it empty and the message
// bar says which slot's file was damaged and where it is kept.
TEST(ScreenLayout, SlotsWithADamagedFileToldOnTheMessageBar) {
  for (const auto size : kSizes) {
    Walk w(size, [](const std::filesystem::path& dir) {
      std::filesystem::copy(std::filesystem::path(CRISPORA_TEST_DATA_DIR) / "days_after_day2", dir,
                            std::filesystem::copy_options::recursive);
      const auto file = dir / "sharedobjects" / "root" / "tulloscrisporahd1.rtso";
      std::vector<std::uint8_t> bytes = testing_support::readFileBytes(file);
      bytes.resize(bytes.size() - 100);
      testing_support::writeFileBytes(file, bytes);
    });
    ASSERT_TRUE(titleReady(w)) << w.player().failure;
    ASSERT_TRUE(w.player().press("play_btn")) << w.player().failure;
    w.frames(40);
    const auto& bar = w.game().apiHelper->api->messageBar;
    ASSERT_NE(bar, nullptr);
    const std::string said = bar->clip->tf("message_txt")->text();
    EXPECT_NE(said.find("slot 1 is damaged"), std::string::npos) << said;
    w.check("slots-damaged");
  }
}

// Two or three saved slots' files cut short, in a data folder whose path is 200
// characters long: the message bar names every slot and each kept copy, each
// name whole on a line of its own and the folder shortened to one line, all of
// it inside the bar and the bar inside the window.
TEST(ScreenLayout, SlotsWithSeveralDamagedFilesInALongDataFolderToldWhole) {
  namespace fs = std::filesystem;
  for (const WindowSize size : {WindowSize{1024, 768}, WindowSize{1600, 900}})
    for (const int damaged : {2, 3}) {
      SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + ", " + std::to_string(damaged));
      fs::path slots;
      Walk w(
          size,
          [&](const fs::path& dir) {
            fs::copy(fs::path(CRISPORA_TEST_DATA_DIR) / "days_after_day2", dir, fs::copy_options::recursive);
            slots = dir / "sharedobjects" / "root";
            const std::vector<std::uint8_t> saved = testing_support::readFileBytes(slots / "tulloscrisporahd1.rtso");
            for (int n = 1; n <= 3; ++n) {
              std::vector<std::uint8_t> bytes = saved;
              if (n <= damaged) bytes.resize(bytes.size() - 100);
              testing_support::writeFileBytes(slots / ("tulloscrisporahd" + std::to_string(n) + ".rtso"), bytes);
            }
          },
          200);
      ASSERT_EQ(slots.parent_path().parent_path().string().size(), 200u);
      ASSERT_TRUE(titleReady(w)) << w.player().failure;
      ASSERT_TRUE(w.player().press("play_btn")) << w.player().failure;
      w.frames(40);
      const auto& bar = w.game().apiHelper->api->messageBar;
      ASSERT_NE(bar, nullptr);
      const auto text = bar->clip->tf("message_txt");
      const std::string said = text->text();
      EXPECT_NE(said.find(damaged == 2 ? "slots 1 and 2 are damaged" : "slots 1, 2 and 3 are damaged"),
                std::string::npos)
          << said;
      const std::vector<std::string> lines = testing_support::linesAfterTheFirst(said);
      ASSERT_EQ(lines.size(), 1u + damaged) << said;
      EXPECT_NE(lines[0].find("…"), std::string::npos) << lines[0];
      EXPECT_TRUE(lines[0].ends_with("/sharedobjects/root")) << lines[0];
      for (int n = 1; n <= damaged; ++n) {
        std::string kept;
        for (const auto& entry : fs::directory_iterator(slots))
          if (entry.path().filename().string().starts_with("tulloscrisporahd" + std::to_string(n) + ".rtso.corrupt-"))
            kept = entry.path().filename().string();
        EXPECT_EQ(lines[n], "slot " + std::to_string(n) + " as " + kept);
      }
      for (const auto& line : lines) EXPECT_TRUE(testing_support::fitsOneLine(*text, line)) << line;
      EXPECT_LE(text->textHeight() + 4, text->height());
      EXPECT_LE(text->y() + text->height(), bar->clip->placeholderLook()->bounds.bottom());
      const rt::Rectangle box = bar->clip->getBounds(nullptr);
      EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.right() <= size.w && box.bottom() <= size.h)
          << box.x << "," << box.y << " " << box.width << "x" << box.height;
      // Nor does the taller bar hide the slot list's words: its title, each slot's.
      std::function<void(const rt::DisplayObject&)> noWordsUnder = [&](const rt::DisplayObject& o) {
        if (&o == bar->clip.get() || !o.visible()) return;
        if (const auto* t = dynamic_cast<const rt::TextField*>(&o); t && !t->text().empty()) {
          EXPECT_FALSE(box.intersects(t->getBounds(nullptr))) << layout_test::pathOf(o) << ": " << t->text();
        }
        if (const auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
          for (int i = 0; i < c->numChildren(); ++i) noWordsUnder(*c->getChildAt(i));
      };
      noWordsUnder(w.host().stage());
      w.check("slots-damaged-" + std::to_string(damaged));
    }
}

TEST(ScreenLayout, SlotDeleteBackupAndRestore) {
  const std::pair<const char*, const char*> presses[] = {{"slots.slot1MC.delete_btn", "slots-delete"},
                                                         {"slots.slot1MC.savebackup_btn", "backup-save"},
                                                         {"slots.slot2MC.loadbackup_btn", "backup-restore"}};
  for (const auto size : kSizes)
    for (const auto& [button, screen] : presses) {
      Walk w(size, "days_after_day2");
      auto& p = w.player();
      ASSERT_TRUE(titleReady(w)) << p.failure;
      ASSERT_TRUE(p.press("play_btn")) << p.failure;
      w.frames(40);
      ASSERT_TRUE(p.press(button)) << p.failure;
      w.frames(40);
      w.check(screen);
    }
}

TEST(ScreenLayout, NewChefAndIntro) {
  for (const auto size : kSizes) {
    Walk w(size);
    auto& p = w.player();
    ASSERT_TRUE(titleReady(w)) << p.failure;
    ASSERT_TRUE(p.press("play_btn")) << p.failure;
    ASSERT_TRUE(p.press("slots.slot1MC.new_btn")) << p.failure;
    w.frames(40);
    w.check("chef-choice");
    ASSERT_TRUE(p.press("character.zovid_panel.select_btn")) << p.failure;
    ASSERT_TRUE(p.runUntil([&] { return w.game().introScreen != nullptr; }, 600, "the intro")) << p.failure;
    for (int shot = 1; shot <= 3; ++shot) {
      w.frames(150);
      w.check("intro-" + std::to_string(shot));
    }
  }
}

// A new slot's character editor, open for the custom chef.
bool openEditor(Walk& w) {
  auto& p = w.player();
  return titleReady(w) && p.press("play_btn") && p.press("slots.slot1MC.new_btn") &&
         p.press("character.custom_panel.select_btn");
}

TEST(ScreenLayout, CharacterEditorAndKeyboard) {
  for (const auto size : kSizes) {
    Walk w(size);
    ASSERT_TRUE(openEditor(w)) << w.player().failure;
    w.frames(60);
    w.check("editor");
    // The colour palettes and the keyboard, each opened from a fresh editor.
    for (const char* button : {"haircolor_btn", "skincolor_btn", "changename_btn"}) {
      Walk e(size);
      auto& p = e.player();
      ASSERT_TRUE(openEditor(e)) << p.failure;
      e.frames(60);
      ASSERT_TRUE(p.press(button)) << p.failure;
      e.frames(40);
      e.check(std::string("editor-") + button);
    }
  }
}

TEST(ScreenLayout, FirstDayAndTheScreensAfterIt) {
  for (const auto size : kSizes) {
    Walk w(size);
    auto& p = w.player();
    ASSERT_TRUE(p.startNewGame(1)) << p.failure;
    w.watch();
    ASSERT_TRUE(p.playDay()) << p.failure;
    ASSERT_TRUE(p.playBetweenDays()) << p.failure;
    w.stopWatching();
  }
}

TEST(ScreenLayout, HireAndADayWithTheDiningRoom) {
  for (const auto size : kSizes) {
    Walk w(size, "days_after_day2");
    auto& p = w.player();
    ASSERT_TRUE(titleReady(w)) << p.failure;
    w.watch();
    ASSERT_TRUE(p.continueSavedGame(1)) << p.failure;
    ASSERT_TRUE(p.between.hired);
    ASSERT_TRUE(p.playDay()) << p.failure;
    w.stopWatching();
  }
}

// Told every frame, the station of the day the walk has stayed at for a while;
// "" while it moves or is elsewhere. The sauce station is looked at with its
// bottles home.
struct SettledStation {
  std::string operator()(GameModule& g) {
    const std::string now = screenNow(g);
    if (now != at) at = now, steady = 0;
    if (now.rfind("day-", 0) != 0 || ++steady < Walk::kSettled) return "";
    const std::string station = now.substr(4);
    if (station == "sauce" && bottleAway(*g.sauceScreen)) return "";
    return station;
  }
  std::string at;
  int steady = 0;
};

// Every station and both serving screens of a day with the dining room, with
// three more tickets parked along the rail, and each context hint at the
// station that shows it: nothing a player presses or reads lies under them.
TEST(ScreenLayout, RailTicketsAndHintsOverEveryStation) {
  const std::map<std::string, std::vector<std::string>> hints = {
      {"order", {"ribbon", "ticket"}},
      {"takeOrder", {"critic", "closer", "server"}},
      {"sauce", {"saucetraining", "saucetraining2", "saucegood", "saucebad"}},
      {"build", {"pattern2", "pattern3", "pattern4", "pattern5", "pattern6", "pattern7", "pattern8"}}};
  // The stations at a 4:3 and a 16:9 window; the hints at every size they are looked at in.
  struct Pass {
    WindowSize size;
    bool stations;
  };
  std::vector<Pass> passes;
  for (const auto size : kSizes) passes.push_back({size, true});
  for (const auto size : kHintSizes)
    if (std::none_of(passes.begin(), passes.end(), [&](const Pass& d) { return d.size.w == size.w && d.size.h == size.h; }))
      passes.push_back({size, false});
  for (const auto& [size, stations] : passes) {
    Walk w(size, "days_after_day2");
    auto& p = w.player();
    ASSERT_TRUE(titleReady(w)) << p.failure;
    ASSERT_TRUE(p.continueSavedGame(1)) << p.failure;
    w.parkTicketsOnRail();
    std::set<std::string> left = {"order",           "takeOrder", "grill",           "sauce", "build",
                                  "diningTakeOrder", "giveOrder", "diningGiveOrder"};
    SettledStation settled;
    p.afterFrame = [&] {
      auto& g = w.game();
      const std::string station = settled(g);
      if (!left.erase(station)) return;
      if (stations) w.check("rail-" + station);
      if (!hints.count(station)) return;
      // A hint the day shows by itself was checked with the station; it shows again after the others.
      const std::string shown = g.hud->whichContextTraining;
      for (const auto& label : hints.at(station)) {
        if (stations && label == shown) continue;
        g.hud->showContextTraining(label);
        w.check("rail-" + station + "-hint-" + label);
      }
      if (shown == "none")
        g.hud->removeContextTraining();
      else
        g.hud->showContextTraining(shown);
    };
    // The stations at work too, as the player presses: the spin's STOP, the fryers' counts.
    std::map<std::string, int> busy;
    p.beforePointer = [&](const std::string& gesture, const rt::Point&) {
      const std::string now = screenNow(w.game());
      if (!stations || gesture == "--release" || now.rfind("day-", 0) != 0 || busy[now] >= 4) return;
      w.check("rail-" + now.substr(4) + "-busy-" + std::to_string(++busy[now]));
    };
    for (int order = 0; order < 10 && !left.empty() && !w.game().dayIsOver; ++order)
      ASSERT_TRUE(p.playOrder()) << p.failure;
    p.afterFrame = nullptr;
    p.beforePointer = nullptr;
    EXPECT_TRUE(left.empty()) << "never settled at " << testing::PrintToString(left);
  }
}

// Slot 1 between days 2 and 3 with every meat, sauce, side and dip unlocked:
// the sauce shelf full and every bin of the build station open.
void everyToppingSlot(const std::filesystem::path& dir) {
  testing_support::ProfileGame game(std::make_shared<rt::FileStore>(dir));
  auto& user = game.user();
  // Rank 27 brings the last topping; the cheat replay gives each rank's.
  game.game.isCheatMode = true;
  user.createNewSlot(1, "Zolvimest27", "zovid");
  game.game.isCheatMode = false;
  user.saveData(false);
  user.flushSaveSlot();
}

TEST(ScreenLayout, ADayWithEveryTopping) {
  for (const auto size : kSizes) {
    Walk w(size, everyToppingSlot);
    w.prefix = "toppings-";
    auto& p = w.player();
    ASSERT_TRUE(titleReady(w)) << p.failure;
    ASSERT_TRUE(p.continueSavedGame(1)) << p.failure;
    w.watch();
    ASSERT_TRUE(p.playDay()) << p.failure;
    w.stopWatching();
  }
}

TEST(ScreenLayout, MainMenuSections) {
  for (const auto size : kSizes) {
    Walk w(size);
    auto& p = w.player();
    ASSERT_TRUE(p.startNewGame(1)) << p.failure;
    ASSERT_TRUE(p.press("menu_btn")) << p.failure;
    ASSERT_TRUE(p.runUntil([&] { return p.panel("MainMenu") && !p.panel("MainMenu")->isAnimating(); }, 600,
                           "the menu"))
        << p.failure;
    for (const char* section : {"INFO", "CUSTOMERS", "BADGES", "HELP", "CREDITS"}) {
      ASSERT_TRUE(w.pressStrip("MainMenu", section)) << p.failure;
      w.frames(30);
      w.check(std::string("menu-") + section);
      // Every page of the badges: their titles and descriptions are the longest texts.
      for (int page = 2; std::string(section) == "BADGES" && page <= 9; ++page) {
        ASSERT_TRUE(p.press("next_btn")) << p.failure;
        w.frames(20);
        w.check("menu-BADGES-" + std::to_string(page));
      }
      // Every page of the help book.
      for (int page = 1; std::string(section) == "HELP" && page <= 21; ++page) {
        ASSERT_TRUE(p.press("panel.next_btn")) << p.failure;
        w.frames(20);
        w.check("menu-HELP-" + std::to_string(page));
      }
    }
  }
}

using layout_test::shopperSlot;

bool openBetweenDays(Walk& w) { return layout_test::openBetweenDays(w.player()); }

// A panel of the between-days panel's strip, open.
bool openFromBetweenDays(Walk& w, const std::string& button, const std::function<bool()>& open) {
  auto& p = w.player();
  return openBetweenDays(w) && w.pressStrip("StartDayPanel", button) && p.runUntil(open, 600, button.c_str());
}

TEST(ScreenLayout, ShopTabsAndFilters) {
  for (const auto size : kSizes) {
    Walk w(size, shopperSlot);
    auto& p = w.player();
    ASSERT_TRUE(openFromBetweenDays(w, "Visit Shop", [&] { return p.panel("ShopScreen") != nullptr; })) << p.failure;
    for (const char* tab : {"upgrades", "furniture", "poster", "wallfloor", "clothing"}) {
      ASSERT_TRUE(p.press(std::string(tab) + "_btn")) << p.failure;
      w.frames(40);
      w.check(std::string("shop-") + tab);
    }
    // Each filter's list, open over the furniture (the open list covers the tabs: a shop of its own each).
    for (const char* filter : {"show", "theme"}) {
      Walk f(size, shopperSlot);
      auto& fp = f.player();
      ASSERT_TRUE(openFromBetweenDays(f, "Visit Shop", [&] { return fp.panel("ShopScreen") != nullptr; }))
          << fp.failure;
      ASSERT_TRUE(fp.press("furniture_btn")) << fp.failure;
      f.frames(20);
      ASSERT_TRUE(fp.press(std::string(filter) + "_dropdown.btn")) << fp.failure;
      f.frames(20);
      f.check(std::string("shop-filter-") + filter);
    }
  }
}

TEST(ScreenLayout, LobbyEditor) {
  for (const auto size : kSizes) {
    Walk w(size, shopperSlot);
    auto& p = w.player();
    ASSERT_TRUE(openFromBetweenDays(w, "Decorate Lobby", [&] { return w.game().lobbyEditorScreen != nullptr; }))
        << p.failure;
    w.frames(60);
    w.check("lobby-editor");
    // Each of the editor's hints, as it shows.
    auto& editor = *w.game().lobbyEditorScreen;
    for (const char* label : {"inventory", "toptrim", "lobbypoints", "poster", "furni"}) {
      editor.showContextTraining(label);
      w.check(std::string("lobby-editor-hint-") + label);
    }
    editor.removeContextTraining();
  }
}

// Pieces and posters placed from the drawer, each where the editor finds room,
// until neither the wall nor the floor takes one more: a piece stands wherever
// one may.
void furnishTheWholeLobby(GameModule& g) {
  using dinerGame::data::FurniData;
  auto& editor = *g.lobbyEditorScreen;
  auto& user = *g.userData;
  const auto tags = testing_support::lobbyPiecesAndPosters(*g.gameData);
  for (auto& row : user.furniInventory)
    if (std::find(tags.begin(), tags.end(), row.tag) != tags.end()) row.unplaced = 8;
  for (bool placed = true; placed;) {
    placed = false;
    for (const auto& tag : tags) {
      const FurniData& piece = *g.gameData->getFurniFromTag(tag);
      const auto spot = editor.getAvailableSpotForFurni(piece);
      if (!spot || user.getFurniAmount(tag, false) < 1) continue;
      editor.addFurni(piece, false, spot->x, spot->y, true);
      placed = true;
    }
  }
}

// An open palette lies over the pieces under it, by design, until it shuts:
// they go back to the drawer meanwhile. (The shut room is checked with every
// piece; a hint over the palette lies over the palette itself.)
void storePiecesUnder(GameModule& g, const rt::DisplayObject& palette) {
  auto& editor = *g.lobbyEditorScreen;
  const rt::Rectangle over = palette.getBounds(nullptr);
  for (std::size_t i = editor.furniItems.size(); i-- > 0;) {
    auto* item = editor.furniItems[i].get();
    const rt::Rectangle both = item->clip->getBounds(nullptr).intersection(over);
    if (both.width <= 2 || both.height <= 2) continue;
    editor.pickupFurni(item->data, item->xtile, item->ytile);
    editor.putAwayFurni(item);
  }
}

// The piece nearest the middle of the window that the pointer reaches at its middle.
const rt::DisplayObject* pieceNearTheMiddle(Walk& w) {
  const rt::DisplayObject* best = nullptr;
  double bestDistance = 1e18;
  const auto& stage = w.host().stage();
  for (const auto& item : w.game().lobbyEditorScreen->furniItems) {
    const rt::Rectangle box = item->clip->getBounds(nullptr);
    const double x = box.x + box.width / 2, y = box.y + box.height / 2;
    bool reached = false;
    for (const rt::DisplayObject* o = w.host().runtime().hitTarget(x, y); o; o = o->parent())
      reached = reached || o == item->clip.get();
    const double distance = std::hypot(x - stage.stageWidth() / 2.0, y - stage.stageHeight() / 2.0);
    if (reached && distance < bestDistance) best = item->clip.get(), bestDistance = distance;
  }
  return best;
}

// Each of the editor's hints over a lobby furnished wall to wall, with the
// drawer shut, with either colour palette open, with the remove panel unfolded
// and with a piece in hand: no hint lies over a control the player can use
// then (a piece, a swatch, a colour button, the put-away tray, ...), nor over
// the words of the points display.
TEST(ScreenLayout, LobbyEditorHintsLeaveEveryControlFree) {
  for (const auto size : kHintSizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    Walk w(size, testing_support::writeCollectorSlot);
    auto& p = w.player();
    ASSERT_TRUE(openFromBetweenDays(w, "Decorate Lobby", [&] { return w.game().lobbyEditorScreen != nullptr; }))
        << p.failure;
    w.frames(60);
    auto& editor = *w.game().lobbyEditorScreen;
    furnishTheWholeLobby(w.game());
    w.frames(40);  // the remove panel up, the match star run out
    auto checkEachHint = [&](const std::string& state) {
      for (const char* label : {"inventory", "toptrim", "lobbypoints", "poster", "furni"}) {
        editor.showContextTraining(label);
        w.check("lobby-editor-full-" + state + "-hint-" + label);
      }
      editor.removeContextTraining();
    };
    checkEachHint("shut");
    for (const char* button : {"trim_btn", "top_btn"}) {
      ASSERT_TRUE(p.press(button)) << p.failure;
      w.frames(5);
      ASSERT_TRUE(editor.clip->child("colorpanel")->visible()) << button;
      storePiecesUnder(w.game(), *editor.clip->child("colorpanel"));
      w.frames(2);
      checkEachHint(button);
      ASSERT_TRUE(p.press(button)) << p.failure;
      furnishTheWholeLobby(w.game());
      w.frames(40);
    }
    ASSERT_TRUE(p.press("removepanel.removeall_btn")) << p.failure;
    w.frames(20);
    ASSERT_TRUE(editor.removePanelExpanded);
    checkEachHint("remove-all");
    const rt::DisplayObject* piece = pieceNearTheMiddle(w);
    ASSERT_NE(piece, nullptr);
    rt::Point at;
    testing_support::holdAtMiddle(w.host(), *piece, &at);
    w.frames(30);  // the put-away tray out, the remove panel away
    ASSERT_TRUE(editor.activeFurni && editor.shouldShowPutAway);
    checkEachHint("in-hand");
    w.host().pointerUp(at.x, at.y);
    w.frames(5);
  }
}

// Every piece and poster the catalogue sells, owned, on every page of the
// editor's drawer: each thumbnail is the piece's own art, its title on it
// whole (a window's shows the sky instead). (Placed, a floor piece is drawn
// once into a picture, and the dining room shows the whole lobby as one: the
// check cannot read those, and
// LayoutCheck.TheLobbysPiecesAndTheShootingTargetsNameThemselvesWhole reads
// each piece's art instead.)
TEST(ScreenLayout, LobbyEditorDrawerShowsEveryPiecesNameWhole) {
  for (const auto size : kSizes) {
    Walk w(size, testing_support::writeCollectorSlot);
    auto& p = w.player();
    ASSERT_TRUE(openFromBetweenDays(w, "Decorate Lobby", [&] { return w.game().lobbyEditorScreen != nullptr; }))
        << p.failure;
    w.frames(60);
    ASSERT_TRUE(p.press("inventory_open_btn")) << p.failure;
    w.frames(40);
    auto& editor = *w.game().lobbyEditorScreen;
    // The page as the walk sees it, and the title on each of its thumbnails.
    auto checkPage = [&](const std::string& page) {
      w.check(page);
      const std::size_t first = static_cast<std::size_t>(editor.panelsPerSet * (editor.whichSet - 1));
      for (std::size_t i = first; i < std::min(first + editor.panelsPerSet, editor.workingArray.size()); ++i) {
        const std::string& tag = editor.workingArray[i];
        if (testing_support::namesNothing(tag)) continue;
        const auto thumb = editor.clip->path("inventory.panels.panel" + std::to_string(i - first + 1) + ".thumb");
        const auto words = layout_test::wordsShown(*thumb);
        const std::string& title = w.game().gameData->getFurniFromTag(tag)->title;
        EXPECT_NE(std::find(words.begin(), words.end(), title), words.end())
            << page << ": the thumbnail of " << tag << " shows " << testing::PrintToString(words) << ", not \""
            << title << "\"";
      }
    };
    std::size_t listed = 0;
    for (const char* tab : {"furni", "poster"}) {
      ASSERT_TRUE(p.press(std::string("inventory.") + tab + "_btn")) << p.failure;
      w.frames(40);
      std::size_t pages = 1;
      checkPage("lobby-editor-drawer-" + std::string(tab) + "-1");
      for (; editor.shouldShowNext; ++pages) {
        ASSERT_TRUE(p.press("inventory.next_btn")) << p.failure;
        w.frames(40);
        checkPage("lobby-editor-drawer-" + std::string(tab) + "-" + std::to_string(pages + 1));
      }
      const std::size_t items = editor.workingArray.size();
      EXPECT_EQ(pages, (items + editor.panelsPerSet - 1) / editor.panelsPerSet) << tab << ": a page left unseen";
      listed += items;
    }
    EXPECT_EQ(listed, testing_support::lobbyPiecesAndPosters(*w.game().gameData).size())
        << size.w << "x" << size.h << ": every piece and poster in the drawer";
  }
}

TEST(ScreenLayout, BetweenDaysPanelAndParade) {
  for (const auto size : kSizes) {
    Walk w(size, "days_after_day2");
    auto& p = w.player();
    ASSERT_TRUE(openBetweenDays(w)) << p.failure;
    w.check("between-days");
    ASSERT_TRUE(w.pressStrip("StartDayPanel", "View Parade")) << p.failure;
    ASSERT_TRUE(p.runUntil([&] { return w.game().paradeScreen != nullptr; }, 600, "the parade")) << p.failure;
    w.frames(120);
    w.check("parade-start");
    w.frames(180);
    w.check("parade");
  }
}

// The lobby between days with the panel put away, where a mini-game is offered.
bool betweenDaysLobby(Walk& w) {
  if (!openBetweenDays(w)) return false;
  w.game().apiHelper->api->removeScreen("StartDayPanel");
  return true;
}

// The mini-game's offer over the between-days lobby, checked; then its game,
// once PLAY is pressed and it shows.
void playMiniGame(Walk& w, const std::string& type) {
  auto& p = w.player();
  auto& game = w.game();
  game.userData->totalTickets = 3;
  game.showMiniGameScreen(type);
  auto& screen = *game.miniGameScreen;
  auto label = [&] { return screen.clip->currentLabel().value_or(""); };
  ASSERT_TRUE(p.runUntil([&] { return label() == "waiting"; }, 600, "the offer")) << type;
  w.check("minigame-" + type + "-offer");
  ASSERT_TRUE(p.pressObject(*screen.clip->child("play_btn"))) << p.failure;
  ASSERT_TRUE(p.runUntil([&] { return label() == "showgame" && screen.miniGame; }, 600, "the game")) << type;
}

TEST(ScreenLayout, EveryMiniGameAndItsPrize) {
  using dinerGame::screens::MiniGame;
  for (const auto size : kSizes) {
    Walk w(size, shopperSlot);
    auto& p = w.player();
    ASSERT_TRUE(betweenDaysLobby(w)) << p.failure;
    auto& game = w.game();
    for (const std::string& type : {MiniGame::TYPE_PACHINKO, MiniGame::TYPE_HOTSHOT, MiniGame::TYPE_HALLWAY,
                                    MiniGame::TYPE_SLIDER, MiniGame::TYPE_MESS, MiniGame::TYPE_ZOZUDODEVED,
                                    MiniGame::TYPE_CRAVINGS}) {
      ASSERT_NO_FATAL_FAILURE(playMiniGame(w, type));
      auto& screen = *game.miniGameScreen;
      auto label = [&] { return screen.clip->currentLabel().value_or(""); };
      w.frames(60);
      w.check("minigame-" + type);
      // The game's first prize, as if won.
      const auto& won = *screen.miniGame;
      ASSERT_FALSE(won.prizeSKUs.empty()) << type;
      screen.finishMiniGame(won.prizeSKUs.front(), 1, won.prizeIsClothing.front(), won.prizeClothingMode.front());
      ASSERT_TRUE(p.runUntil([&] { return label() == "showprize"; }, 600, "the prize")) << type;
      w.frames(60);
      w.check("minigame-" + type + "-prize");
      game.removeMiniGameScreen();
      w.frames(2);
    }
  }
}

// The shooting game at its third level, the first with every kind of target:
// each kind is looked at the first time one shows whole in the window, on a
// frame where no target is cut by the window's edge (one walking in shows
// only a part of it for a moment, by design), its name on it whole.
TEST(ScreenLayout, ShootingTargetsShowTheirNamesWhole) {
  const std::string hotshot = dinerGame::screens::MiniGame::TYPE_HOTSHOT;
  const auto& games = dinerGame::screens::MiniGameScreen::GAME_TYPES;
  const auto index = static_cast<std::size_t>(std::find(games.begin(), games.end(), hotshot) - games.begin());
  for (const auto size : kSizes) {
    Walk w(size, shopperSlot);
    ASSERT_TRUE(betweenDaysLobby(w)) << w.player().failure;
    // Two prizes won at it before: the game starts at level 3.
    auto& prizes = w.game().userData->minigamePrizes;
    prizes.resize(std::max(prizes.size(), index + 1), 0);
    prizes[index] = 2;
    ASSERT_NO_FATAL_FAILURE(playMiniGame(w, hotshot));
    auto& shooting = dynamic_cast<dinerGame::screens::MiniGameHotshot&>(*w.game().miniGameScreen->miniGame);
    ASSERT_EQ(shooting.whichDifficulty, 3);
    const rt::Rectangle window(0, 0, size.w, size.h);
    std::set<std::string> met;
    ASSERT_TRUE(w.player().runUntil(
        [&] {
          std::string whole;
          for (const auto& target : shooting.enemies) {
            if (!target->clip || !target->isActive || target->didHit) continue;
            const rt::Rectangle box = target->clip->getBounds(nullptr);
            if (window.containsRect(box)) {
              if (!met.count(target->type)) whole = target->type;
            } else if (window.intersects(box)) {
              return false;
            }
          }
          if (!whole.empty()) w.check("minigame-hotshot-" + whole), met.insert(whole);
          return met.size() == 4 || shooting.isDone;
        },
        1200, "every kind of target"))
        << w.player().failure;
    EXPECT_EQ(met, (std::set<std::string>{"habandito", "guacamonster", "pinto", "chilifeather"}))
        << size.w << "x" << size.h;
  }
}

// Wide windows. The screens whose art meets the edges of the visible area, at
// full HD, where the game shows the most of its world beside the 640 by 480
// frame; and windows resized while a day runs.
const WindowSize kWideSizes[] = {{1920, 1080}};

// Where an object is drawn on the stage.
rt::Rectangle onStage(rt::HeadlessHost& host, const std::string& path) { return host.find(path)->getBounds(nullptr); }

bool inside(const rt::Rectangle& outer, const rt::Rectangle& inner, double slack = 1) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

std::string boxText(const rt::Rectangle& r) {
  return "[" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + "]";
}

std::string sizeText(WindowSize s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// The columns of the window that the scene reaches, read from its picture: the
// first and last pixel that is not the black outside the game, on rows across
// the middle of the window (the HUD's bars run along the top and bottom).
struct SceneColumns {
  int first = -1, last = -1;
};
SceneColumns sceneColumns(rt::HeadlessHost& host) {
  const auto picture = rt::renderStage(host.stage());
  const int w = static_cast<int>(host.stage().stageWidth()), h = static_cast<int>(host.stage().stageHeight());
  SceneColumns out{w, -1};
  for (const double row : {0.3, 0.45, 0.6, 0.75}) {
    const int y = static_cast<int>(h * row);
    for (int x = 0; x < w; ++x)
      if ((picture->getPixel(x, y) & 0xFFFFFF) != 0) {
        out.first = std::min(out.first, x);
        break;
      }
    for (int x = w - 1; x >= 0; --x)
      if ((picture->getPixel(x, y) & 0xFFFFFF) != 0) {
        out.last = std::max(out.last, x);
        break;
      }
  }
  return out;
}

// The scene stands in the middle of the window, the day's rail runs over the
// scene only, and the hanging ticket's number is clear of the HUD's buttons.
void checkDayFits(Walk& w, const std::string& what) {
  auto& host = w.host();
  const int width = static_cast<int>(host.stage().stageWidth());
  const SceneColumns scene = sceneColumns(host);
  ASSERT_LT(scene.first, scene.last) << what << ": nothing drawn";
  const int left = scene.first, right = width - 1 - scene.last;
  EXPECT_LE(std::abs(left - right), 2) << what << ": the scene stands " << left << " px from the left edge and "
                                       << right << " px from the right";
  for (const char* line : {"ticketline_left", "ticketline_right"}) {
    const rt::Rectangle box = onStage(host, line);
    EXPECT_GE(box.x, scene.first - 1) << what << ": " << line << " " << boxText(box) << " runs past the scene's left";
    EXPECT_LE(box.x + box.width, scene.last + 2)
        << what << ": " << line << " " << boxText(box) << " runs past the scene's right";
  }
}

// The hanging ticket's number, where it is written on the ticket, lies under none of the HUD's buttons.
void checkHangingTicketNumber(Walk& w, const std::string& what) {
  auto& game = w.game();
  const auto ticket = game.ticketManager ? game.ticketManager->hangerTicket : nullptr;
  ASSERT_TRUE(ticket) << what << ": no ticket hangs";
  const rt::Rectangle number = ticket->clip->getChildByName("number_txt")->getBounds(nullptr);
  for (const char* button : {"menu_btn", "photo_btn", "pause_btn", "mute_btn", "unmute_btn"}) {
    const auto b = game.hud->clip->getChildByName(button);
    if (!b->visible()) continue;
    const rt::Rectangle over = number.intersection(b->getBounds(nullptr));
    EXPECT_TRUE(over.isEmpty()) << what << ": " << button << " " << boxText(b->getBounds(nullptr))
                                << " lies over the ticket's number " << boxText(number);
  }
}

bool atStation(Walk& w, const std::string& station) {
  auto& p = w.player();
  auto& hud = *w.game().hud;
  auto arrived = [&] { return hud.currentStation == station && !hud.duringTransition; };
  if (arrived()) return true;
  return p.runUntil([&] { return !hud.duringTransition; }, 600, "the HUD at rest") && p.press(station + "_btn") &&
         p.runUntil(arrived, 600, station.c_str());
}

// The saved game's next day, with its first order taken: a ticket hangs and the counter waits.
bool dayWithAHangingTicket(Walk& w) {
  auto& p = w.player();
  auto& game = w.game();
  if (!titleReady(w) || !p.continueSavedGame(1)) return false;
  if (!p.runUntil([&] { return p.pressable("takeorder_btn"); }, 6000, "the first customer at the counter") ||
      !p.press("takeorder_btn"))
    return false;
  return p.runUntil(
      [&] {
        const auto t = game.ticketManager->hangerTicket;
        return t && !t->isMoving && !t->isDrawingOrder && game.hud->currentStation == "order" &&
               !game.hud->duringTransition;
      },
      6000, "the order taken and its ticket hanging");
}

const char* const kStations[] = {"order", "grill", "sauce", "build"};

TEST(ScreenLayout, WideDayStationsAndTheHangingTicket) {
  for (const auto size : {WindowSize{1024, 768}, WindowSize{1920, 1080}}) {
    Walk w(size, "days_after_day2");
    ASSERT_TRUE(dayWithAHangingTicket(w)) << w.player().failure;
    for (const char* station : kStations) {
      ASSERT_TRUE(atStation(w, station)) << w.player().failure;
      w.frames(20);
      const std::string what = std::string("wide-day-") + station + "-" + std::to_string(size.w);
      w.check(std::string("wide-day-") + station);
      checkHangingTicketNumber(w, what);
      checkDayFits(w, what);
    }
  }
}

// A window resized while a day runs: each station's scene is fitted again, as
// it is in a window that starts at that size.
TEST(ScreenLayout, ADayKeepsItsSceneCentredWhenTheWindowIsResized) {
  struct Resize {
    WindowSize from, to;
  };
  const Resize resizes[] = {
      {{1024, 768}, {1400, 700}},   // wider than the world: black bars at both sides
      {{1400, 700}, {1024, 768}},   // back to 4:3
      {{1920, 1080}, {1280, 720}},  // a smaller 16:9
      {{1400, 700}, {1400, 700}},   // started at that size
  };
  for (const auto& r : resizes) {
    Walk w(r.from, "days_after_day2");
    ASSERT_TRUE(dayWithAHangingTicket(w)) << w.player().failure;
    w.host().runtime().resize(r.to.w, r.to.h);
    w.frames(5);
    const std::string size = std::to_string(r.from.w) + "x" + std::to_string(r.from.h) + " to " +
                             std::to_string(r.to.w) + "x" + std::to_string(r.to.h);
    for (const char* station : kStations) {
      ASSERT_TRUE(atStation(w, station)) << w.player().failure;
      w.frames(20);
      w.check("resized-from-" + std::to_string(r.from.w) + "x" + std::to_string(r.from.h) + "-day-" + station);
      checkDayFits(w, size + " at the " + station);
      checkHangingTicketNumber(w, size + " at the " + station);
      const auto& game = w.game();
      EXPECT_EQ(game.ticketManager->hangerTicket->clip->x(), game.OFFSCREEN_RIGHT - 82)
          << size << ": the ticket hangs by the visible right edge";
    }
  }
}

// Tickets a player leaves apart along the rail of a wide window stay apart and
// in their order while the window changes shape under them: the rail's ends
// follow the visible edges, and each ticket keeps its place along the rail,
// from its start to its end.
TEST(ScreenLayout, RailTicketsLeftApartStayApartWhenTheWindowIsResized) {
  Walk w({1920, 1080}, "days_after_day2");
  auto& p = w.player();
  ASSERT_TRUE(dayWithAHangingTicket(w)) << p.failure;
  // The day's first three tickets, each let go near a place along the rail.
  std::vector<std::shared_ptr<dinerGame::models::Ticket>> parked;
  for (const double place : {0.1, 0.7, 0.97}) {
    if (!parked.empty()) {
      ASSERT_TRUE(p.takeOrder()) << p.failure;
    }
    parked.push_back(w.game().ticketManager->hangerTicket);
    ASSERT_TRUE(parked.back() && p.hangTicketOnRail(parked.back(), place)) << p.failure;
  }
  const auto along = [](const dinerGame::models::Ticket& t) {
    return (t.clip->x() - t.lineStartX) / (t.lineEndX - t.lineStartX);
  };
  std::vector<double> left;
  for (const auto& t : parked) left.push_back(along(*t));
  // Each where it was left along the rail, and clear of the next one, to its right.
  const auto expectApartInOrder = [&](const std::string& what) {
    for (std::size_t i = 0; i < parked.size(); ++i) {
      const auto& t = *parked[i];
      EXPECT_NEAR(along(t), left[i], 1e-6) << what << ": ticket " << t.ticketNumber << " at x " << t.clip->x()
                                           << " on the rail " << t.lineStartX << " to " << t.lineEndX;
      if (i == 0) continue;
      const auto& before = *parked[i - 1];
      const rt::Rectangle a = before.clip->getBounds(nullptr), b = t.clip->getBounds(nullptr);
      EXPECT_LT(a.x + a.width, b.x) << what << ": ticket " << before.ticketNumber << " " << boxText(a)
                                    << " is not left of ticket " << t.ticketNumber << " " << boxText(b);
    }
  };
  w.check("rail-apart");
  expectApartInOrder("1920x1080, as left");
  for (const WindowSize size : {WindowSize{1024, 768}, WindowSize{1600, 900}, WindowSize{1920, 1080}}) {
    w.host().runtime().resize(size.w, size.h);
    w.frames(5);
    w.check("rail-apart-resized");
    expectApartInOrder("1920x1080 resized to " + sizeText(size));
  }
}

// The chef's section panels stand over the lobby picture behind the chef, as
// far as the window shows it, in a wide window and in one resized to 4:3 under the open panel.
void checkChefsPanelsOverThePicture(Walk& w, const std::string& what) {
  auto& host = w.host();
  const rt::Rectangle window(0, 0, host.stage().stageWidth(), host.stage().stageHeight());
  const rt::Rectangle picture =
      onStage(host, "bgholder").intersection(onStage(host, "bgmask")).intersection(window);
  for (const char* panel : {"menu.stats", "menu.tabs"}) {
    const rt::Rectangle box = onStage(host, panel);
    EXPECT_TRUE(inside(picture, box)) << what << ": " << panel << " " << boxText(box)
                                      << " sticks out of the lobby picture " << boxText(picture);
  }
}

TEST(ScreenLayout, WideBetweenDaysPanelKeepsTheChefsPanelsOverTheLobbyPicture) {
  for (const auto size : kWideSizes) {
    Walk w(size, "days_after_day2");
    auto& p = w.player();
    ASSERT_TRUE(openBetweenDays(w)) << p.failure;
    w.check("between-days");
    checkChefsPanelsOverThePicture(w, std::to_string(size.w) + "x" + std::to_string(size.h));
    w.host().runtime().resize(1024, 768);
    w.frames(5);
    w.check("between-days-resized");
    checkChefsPanelsOverThePicture(w, std::to_string(size.w) + "x" + std::to_string(size.h) + " resized to 1024x768");
  }
}

// The points and freshness bars show whole, beside their plates and inside the
// window, at 4:3 as in a wide window; the open drawer covers the remove panel.
TEST(ScreenLayout, WideLobbyEditorKeepsItsBarsWholeAndItsDrawerOverTheRemovePanel) {
  for (const auto size : {WindowSize{1024, 768}, WindowSize{1920, 1080}}) {
    Walk w(size, shopperSlot);
    auto& p = w.player();
    auto& host = w.host();
    ASSERT_TRUE(openFromBetweenDays(w, "Decorate Lobby", [&] { return w.game().lobbyEditorScreen != nullptr; }))
        << p.failure;
    w.frames(60);
    w.check("lobby-editor");
    const rt::Rectangle window(0, 0, size.w, size.h);
    for (const auto& [bar, plate] : {std::pair{"pointmask", "point_plate"}, std::pair{"freshmask", "fresh_plate"}}) {
      const rt::Rectangle shown = onStage(host, bar), divider = onStage(host, plate);
      EXPECT_TRUE(inside(window, shown)) << size.w << "x" << size.h << ": " << bar << " " << boxText(shown)
                                         << " runs out of the window";
      EXPECT_TRUE(shown.intersection(divider).isEmpty())
          << size.w << "x" << size.h << ": " << plate << " " << boxText(divider) << " cuts the bar " << boxText(shown);
    }
    // A piece placed from the drawer brings the remove panel up; the drawer opened again covers it.
    ASSERT_TRUE(p.press("inventory_open_btn")) << p.failure;
    w.frames(40);
    ASSERT_TRUE(p.press("inventory.panels.panel1")) << p.failure;
    w.frames(60);
    w.check("lobby-editor-furnished");
    ASSERT_TRUE(p.press("inventory_open_btn")) << p.failure;
    w.frames(40);
    w.check("lobby-editor-drawer");
    const rt::Rectangle drawer = onStage(host, "inventory.bg");
    const rt::Rectangle removeAll = onStage(host, "removepanel.removeall_btn");
    EXPECT_TRUE(inside(drawer, removeAll)) << size.w << "x" << size.h << ": Remove All " << boxText(removeAll)
                                           << " shows beside the open drawer " << boxText(drawer);
    EXPECT_FALSE(p.pressable("removepanel.removeall_btn")) << "Remove All can be pressed beside the open drawer";
  }
}

// The start-of-day scene in a wide window, and in one that changes shape while
// it plays: its picture reaches both visible edges and hides the day behind it
// (the rail's line and the HUD) on the whole width.

// The window columns of the visible area's first and last game units.
SceneColumns visibleColumns(GameModule& g, int windowWidth) {
  const auto column = [&](double x) { return g.appLeftOffset + x * g.upscaleAmount; };
  return {std::max(0, static_cast<int>(std::ceil(column(g.OFFSCREEN_LEFT)))),
          std::min(windowWidth - 1, static_cast<int>(std::floor(column(g.OFFSCREEN_RIGHT))) - 1)};
}

// The picture of the scene showing reaches the visible area's first and last columns.
void expectSceneReachesTheVisibleEdges(Walk& w, const std::string& what) {
  const int width = static_cast<int>(w.host().stage().stageWidth());
  const SceneColumns scene = sceneColumns(w.host()), visible = visibleColumns(w.game(), width);
  EXPECT_LE(scene.first, visible.first + 1)
      << what << ": the scene begins at column " << scene.first << ", the visible area at " << visible.first;
  EXPECT_GE(scene.last, visible.last - 1)
      << what << ": the scene ends at column " << scene.last << ", the visible area at " << visible.last;
}

// The scene, a clip on the overlay layer, reaches both visible edges and hides
// the day behind it.
void checkSceneCoversTheWindow(Walk& w, const rt::DisplayObject& scene, const std::string& what) {
  auto& host = w.host();
  auto& game = w.game();
  const int width = static_cast<int>(host.stage().stageWidth());
  const int height = static_cast<int>(host.stage().stageHeight());
  expectSceneReachesTheVisibleEdges(w, what);
  // Nothing of the day behind the scene (its stations, and the HUD with the
  // rail beneath the scene on its layer) shows: the picture is the same without it.
  const auto shown = rt::renderStage(host.stage());
  std::vector<std::pair<rt::DisplayObject*, bool>> behind = {{game.gameStage.get(), game.gameStage->visible()}};
  const auto& overlay = *game.gameOverlay;
  for (int i = 0; i < overlay.getChildIndex(scene); ++i)
    behind.emplace_back(overlay.getChildAt(i).get(), overlay.getChildAt(i)->visible());
  for (auto& [o, was] : behind) o->setVisible(false);
  const auto alone = rt::renderStage(host.stage());
  for (auto& [o, was] : behind) o->setVisible(was);
  int differ = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (shown->getPixel(x, y) != alone->getPixel(x, y) && differ++ == 0) firstX = x, firstY = y;
  EXPECT_EQ(differ, 0) << what << ": the day shows beside the scene, first at (" << firstX << "," << firstY << ")";
}

TEST(ScreenLayout, StartOfDaySceneCoversTheVisibleWidth) {
  struct Case {
    WindowSize from;
    std::optional<WindowSize> to;
  };
  const Case cases[] = {
      {{1280, 720}, std::nullopt},  // 16:9 from the start
      {{1024, 768}, WindowSize{1280, 720}},
      {{1920, 1080}, WindowSize{1400, 700}},  // wider than the world: black beyond its edges
  };
  for (const auto& c : cases) {
    Walk w(c.from, "days_after_day2");
    auto& p = w.player();
    ASSERT_TRUE(titleReady(w)) << p.failure;
    const std::string size = std::to_string(c.from.w) + "x" + std::to_string(c.from.h);
    int checked = 0;
    p.afterFrame = [&] {
      const auto& scene = w.game().startDayScreen;
      if (!scene || !scene->clip) return;
      const int frame = scene->clip->currentFrame();
      if (frame == 40 && checked == 0) {
        ++checked;
        w.check("start-day-from-" + size);
        checkSceneCoversTheWindow(w, *scene->clip, size);
        if (c.to) w.host().runtime().resize(c.to->w, c.to->h);
      } else if (frame == 50 && checked == 1 && c.to) {
        ++checked;
        w.check("start-day-resized-from-" + size);
        checkSceneCoversTheWindow(w, *scene->clip,
                                  size + " resized to " + std::to_string(c.to->w) + "x" + std::to_string(c.to->h));
      }
    };
    ASSERT_TRUE(p.continueSavedGame(1)) << p.failure;
    p.afterFrame = nullptr;
    EXPECT_EQ(checked, c.to ? 2 : 1) << size << ": the scene was not met";
  }
}

// Every scene of the new chef's story, the title card too, reaches both visible
// edges of a wide window.
TEST(ScreenLayout, TheIntroCoversTheVisibleWidth) {
  Walk w({1280, 720});
  auto& p = w.player();
  ASSERT_TRUE(titleReady(w)) << p.failure;
  ASSERT_TRUE(p.press("play_btn")) << p.failure;
  ASSERT_TRUE(p.press("slots.slot1MC.new_btn")) << p.failure;
  w.frames(40);
  ASSERT_TRUE(p.press("character.zovid_panel.select_btn")) << p.failure;
  ASSERT_TRUE(p.runUntil([&] { return w.game().introScreen != nullptr; }, 600, "the intro")) << p.failure;
  auto& intro = *w.game().introScreen;
  int scenes = 0;
  for (int target = 50; target < intro.clip->totalFrames(); target += 100) {
    ASSERT_TRUE(p.runUntil([&] { return intro.clip->currentFrame() >= target; }, 200, "the next scene")) << p.failure;
    expectSceneReachesTheVisibleEdges(w, "frame " + std::to_string(target));
    ++scenes;
  }
  EXPECT_EQ(scenes, 20);
}

// A customer walking off while the window widens leaves the lobby by the
// window's new edge, where it leaves in a window that started at that size,
// not by the old edge inside it.
TEST(ScreenLayout, ACustomerWalkingOffAsTheWindowWidensLeavesByTheNewEdge) {
  // The window column where the day's first customer is last drawn on its walk
  // off, a step before it leaves the lobby, in a window that ends up 1280 x 720.
  const auto lastSeen = [](WindowSize from) -> std::optional<double> {
    Walk w(from, "days_after_day2");
    auto& p = w.player();
    auto& game = w.game();
    const bool ready = dayWithAHangingTicket(w);
    EXPECT_TRUE(ready) << p.failure;
    if (!ready) return std::nullopt;
    const auto& line = game.customerManager->leaveline;
    EXPECT_FALSE(line.empty()) << "the first customer has already walked off";
    if (line.empty()) return std::nullopt;
    const auto leaving = line.front();
    w.host().runtime().resize(1280, 720);
    rt::Rectangle last = leaving->clip->getBounds(nullptr);
    const bool out = p.runUntil(
        [&] {
          if (leaving->currentLine != "leaveline") return true;
          last = leaving->clip->getBounds(nullptr);
          return false;
        },
        600, "the customer out of the lobby");
    EXPECT_TRUE(out) << p.failure;
    return last.x;
  };
  const auto started = lastSeen({1280, 720}), widened = lastSeen({1024, 768});
  ASSERT_TRUE(started && widened);
  EXPECT_NEAR(*widened, *started, 4 * 1.5 + 1) << "widened from 4:3, the customer vanishes at window column "
                                               << *widened << "; started at 16:9, at " << *started;
}

// The serving counter's results with prize tickets won: the meter's balls
// filled and the tickets fallen onto their stack, as the meter awards them.
// Nothing of the meter lies over the score bubbles.
TEST(ScreenLayout, ServingWithPrizeTickets) {
  for (const auto size : kSizes) {
    Walk w(size, "days_after_day2");
    auto& p = w.player();
    auto& game = w.game();
    ASSERT_TRUE(titleReady(w)) << p.failure;
    ASSERT_TRUE(p.continueSavedGame(1)) << p.failure;
    int sinceWon = -1;
    bool checked = false;
    p.afterFrame = [&] {
      auto& screen = *game.giveOrderScreen;
      if (checked || screenNow(game) != "day-giveOrder") return;
      if (sinceWon < 0 && screen.currentStep == "tip") {
        screen.addPrizeTickets(3);
        auto meter = screen.clip->mc("ticketmeter");
        meter->child("bar")->setScaleX(0.95);
        for (const char* ball : {"ball1", "ball2", "ball3"}) meter->mc(ball)->gotoAndPlay("earn");
        sinceWon = 0;
      }
      if (sinceWon < 0 || ++sinceWon != 30) return;
      checked = true;
      w.check("serving-prize-tickets");
      const rt::Rectangle meter = screen.clip->child("ticketmeter")->getBounds(nullptr);
      for (const char* bubble : {"order_score", "grill_score", "sauce_score", "build_score", "total_score"}) {
        const rt::Rectangle box = screen.clip->mc("bubbles")->child(bubble)->getBounds(nullptr);
        EXPECT_TRUE(box.intersection(meter).isEmpty())
            << size.w << "x" << size.h << ": the prize-ticket meter " << boxText(meter) << " lies over " << bubble
            << " " << boxText(box);
      }
    };
    for (int order = 0; order < 5 && !checked && !game.dayIsOver; ++order) ASSERT_TRUE(p.playOrder()) << p.failure;
    p.afterFrame = nullptr;
    EXPECT_TRUE(checked) << "no order was served";
  }
}

// A shop item bought today: its panel under the PURCHASED stamp. (The stamp
// covers the whole panel, its buttons included, so that it takes no presses.)
TEST(ScreenLayout, ShopItemBought) {
  for (const auto size : kSizes) {
    Walk w(size, shopperSlot);
    auto& p = w.player();
    ASSERT_TRUE(openFromBetweenDays(w, "Visit Shop", [&] { return p.panel("ShopScreen") != nullptr; })) << p.failure;
    ASSERT_TRUE(p.press("upgrades_btn")) << p.failure;
    w.frames(20);
    // The doorbell, bought with tips to spare: its BUY button waits under the stamp, which takes its presses.
    w.game().userData->totalTips = 100000;
    ASSERT_TRUE(p.press("panels.panel1.purchase_btn")) << p.failure;
    ASSERT_TRUE(p.press("panels.panel1.confirm.yes_btn")) << p.failure;
    w.frames(60);
    ASSERT_TRUE(w.host().find("panels.panel1.cover")->visible()) << "the bought item shows no stamp";
    w.check("shop-upgrades-bought");
  }
}

// The chef's other sections between days, each tab opened as a player does:
// every section's panel ends above the panel screen's bottom bar.
TEST(ScreenLayout, BetweenDaysChefSections) {
  for (const auto size : kSizes) {
    Walk w(size, "days_after_day2");
    auto& p = w.player();
    ASSERT_TRUE(openBetweenDays(w)) << p.failure;
    for (const char* tab : {"clothes_btn", "body_btn"}) {
      ASSERT_TRUE(p.press(std::string("menu.tabs.") + tab)) << p.failure;
      w.frames(20);
      w.check(std::string("between-days-") + tab);
    }
  }
}

// ---------------------------------------------------------------- sauce bottles
// Every bottle of a full shelf names its sauce whole in each pose it takes: on
// the shelf, tilting over in the hand, held upside down, squeezed, and righting
// itself on its way back to the shelf. Each pose is checked on all fourteen at once.
TEST(ScreenLayout, SauceBottlesNameTheirSauceWholeInEveryPose) {
  Walk w(kSizes[0], everyToppingSlot);
  ASSERT_TRUE(dayWithAHangingTicket(w)) << w.player().failure;
  ASSERT_TRUE(atStation(w, "sauce")) << w.player().failure;
  w.frames(20);
  auto& bottles = w.game().sauceScreen->bottles;
  ASSERT_EQ(bottles.size(), 14u);
  int checked = 0;
  auto checkCaptions = [&](const std::string& pose) {
    ++checked;
    for (const auto& f : layout_test::findLayoutFaults(w.host()))
      if (f.text.find(" caption ") != std::string::npos) ADD_FAILURE() << pose << ": " << f.text;
  };
  auto rotation = [&] { return std::to_string(bottles.front()->clip->rotation()); };
  checkCaptions("on the shelf");
  for (auto& b : bottles) b->isDragging = true;
  while (bottles.front()->clip->rotation() < 180) {
    for (auto& b : bottles) b->rotateBottle();
    checkCaptions("in the hand at " + rotation());
  }
  for (auto& b : bottles) b->isDragging = false, b->isSquirting = true, b->clip->gotoAndStop(2);
  checkCaptions("squeezed");
  for (auto& b : bottles) b->isSquirting = false, b->isReturning = true, b->clip->gotoAndStop(1);
  while (bottles.front()->clip->rotation() > 0) {
    for (auto& b : bottles) b->rotateBottle();
    checkCaptions("on the way back at " + rotation());
  }
  for (auto& b : bottles) b->isReturning = false;
  EXPECT_GT(checked, 10);
}

// ---------------------------------------------------------------- unlock cards
// Slot 1 saved before day 7 with no waiter hired: the next day brings the hire
// screen, then the hire and pay-day cards, and cards for the customer and the
// two toppings with the widest names.
void longNamesSlot(const std::filesystem::path& dir) {
  testing_support::ProfileGame game(std::make_shared<rt::FileStore>(dir));
  auto& user = game.user();
  // The cheat replay to rank 42 brings Ponna Dedazu, not yet seen, and with it day 42, a pay day.
  game.game.isCheatMode = true;
  user.createNewSlot(1, "Zolvimest42", "zovid");
  game.game.isCheatMode = false;
  const auto customer = static_cast<std::size_t>(game.game.customerData->getCustomerIndex("Ponna Dedazu"));
  EXPECT_EQ(user.customersUnlocked[customer], 1);
  EXPECT_EQ(user.customerFirstVisit[customer], 0);
  for (const char* tag : {"spicygarlic", "honeymustard"})
    user.toppingsRevealed[static_cast<std::size_t>(user.getToppingIndex(tag))] = 0;
  user.saveData(false);
  user.flushSaveSlot();
}

// The kind of the unlock card showing, or empty (no card, or a fade).
std::string cardShowing(GameModule& g) {
  const auto& cards = g.unlockScreen;
  if (!cards || !cards->subclip) return "";
  const std::string& kind = cards->lineupTypes[static_cast<std::size_t>(cards->currentLineupIndex)];
  return kind == "fadein" || kind == "fadeout" ? "" : kind;
}

// Each unlock card, in a window of each shape and in one that changes shape
// during the first card: the card reaches both visible edges and hides the day
// behind it (the rail's line, the HUD), and its names read whole.
TEST(ScreenLayout, UnlockCardsCoverTheVisibleWidth) {
  struct Case {
    WindowSize from;
    std::optional<WindowSize> to;
  };
  const Case cases[] = {
      {{1024, 768}, std::nullopt},            // 4:3: the cards fill it as they always did
      {{1280, 720}, std::nullopt},            // 16:9
      {{1920, 1080}, std::nullopt},           // 16:9 at full HD
      {{1024, 768}, WindowSize{1280, 720}},   // widened
      {{1920, 1080}, WindowSize{1400, 700}},  // wider than the world: black beyond its edges
  };
  for (const auto& c : cases) {
    Walk w(c.from, longNamesSlot);
    auto& p = w.player();
    ASSERT_TRUE(titleReady(w)) << p.failure;
    if (c.to) w.prefix = "resized-from-" + sizeText(c.from) + "-";
    std::string size = sizeText(c.from);
    std::vector<std::string> met;
    p.afterFrame = [&] {
      const std::string kind = cardShowing(w.game());
      if (kind.empty()) return;
      const auto& card = *w.game().unlockScreen;
      const int frame = card.subclip->currentFrame();
      if (c.to && met.empty() && frame == 30) {
        w.host().runtime().resize(c.to->w, c.to->h);
        size += " resized to " + sizeText(*c.to);
      }
      if (frame != 60) return;
      met.push_back(kind);
      w.check("unlock-" + std::to_string(met.size()) + "-" + kind);
      checkSceneCoversTheWindow(w, *card.clip, size + ", the " + kind + " card");
    };
    ASSERT_TRUE(p.continueSavedGame(1)) << p.failure;
    p.afterFrame = nullptr;
    EXPECT_EQ(met, (std::vector<std::string>{"hire", "payday", "customer", "topping", "topping"})) << size;
  }
}

// The topping's title on its picture (a text placed straight on it) lies
// inside the picture's oval.
void expectTitleInsideTheOval(const rt::MovieClip& picture, const std::string& what) {
  const auto& look = picture.placeholderLook();
  ASSERT_TRUE(look && look->shape == "ellipse") << what << ": the picture is no oval";
  const rt::Rectangle& oval = look->bounds;
  const double cx = oval.x + oval.width / 2, cy = oval.y + oval.height / 2;
  int titles = 0;
  for (const auto& child : picture.children()) {
    const auto* field = dynamic_cast<const rt::TextField*>(child.get());
    if (!field || !field->visible()) continue;
    ++titles;
    const rt::TextLayout& l = field->layout();
    const double left = field->x() + l.originX(), top = field->y() + l.originY();
    for (const double x : {left, left + l.textWidth()})
      for (const double y : {top, top + l.textHeight()}) {
        const double dx = (x - cx) / (oval.width / 2), dy = (y - cy) / (oval.height / 2);
        EXPECT_LE(dx * dx + dy * dy, 1.0) << what << ": \"" << field->text() << "\" runs out of the oval "
                                          << boxText(oval) << " at (" << x << "," << y << ")";
      }
  }
  EXPECT_EQ(titles, 1) << what;
}

// Every name a new-customer, new-topping or new-hire card can show reads whole
// there, at 4:3 and at 16:9: each customer the game introduces, each topping, by
// its title under the picture and on the picture, inside its oval, and the
// longest name the player can give the waiter.
TEST(ScreenLayout, UnlockCardsShowEveryNewcomersNameWhole) {
  for (const auto size : {WindowSize{1024, 768}, WindowSize{1280, 720}, WindowSize{1920, 1080}}) {
    Walk w(size, longNamesSlot);
    auto& p = w.player();
    auto& game = w.game();
    ASSERT_TRUE(titleReady(w)) << p.failure;
    const auto expectNoFault = [&](const std::string& what) {
      for (const auto& f : layout_test::findLayoutFaults(w.host()))
        ADD_FAILURE() << sizeText(size) << ", " << what << ": " << f.text;
    };
    std::set<std::string> cards;
    int customers = 0, toppings = 0;
    p.afterFrame = [&] {
      const std::string kind = cardShowing(game);
      if (kind != "customer" && kind != "topping" && kind != "hire") return;
      auto& card = *game.unlockScreen;
      if (card.subclip->currentFrame() != 60 || !cards.insert(kind).second) return;
      auto& name = *card.subclip->path<rt::TextField>("circleMC.customername");
      const std::string shown = name.text();
      // The new waiter's name is typed: the naming keyboard's widest letters, as many as it takes.
      for (const char* typed : {"WWWWWWWWWWWWWWWW", "MMMMMMMMMMMMMMMM", "Waiter"}) {
        if (kind != "hire") break;
        name.setText(typed);
        expectNoFault(std::string("the new waiter ") + typed);
      }
      for (const auto& row : game.gameData->unlockArray) {
        if (kind == "customer" && (row.type == "customer" || row.type == "filler")) {
          name.setText(game.customerData->getCustomerName(game.customerData->getCustomerIndex(row.tag)));
          expectNoFault("the new customer " + row.tag);
          ++customers;
        } else if (kind == "topping" && row.type == "topping") {
          card.toppingClip->gotoAndStop(row.tag);
          name.setText(row.title);
          expectNoFault("the new topping " + row.title);
          expectTitleInsideTheOval(*card.toppingClip, sizeText(size) + ", the picture of " + row.title);
          ++toppings;
        }
      }
      name.setText(shown);
      if (kind == "topping")
        card.toppingClip->gotoAndStop(card.lineupDetails[static_cast<std::size_t>(card.currentLineupIndex)].toText());
    };
    ASSERT_TRUE(p.continueSavedGame(1)) << p.failure;
    p.afterFrame = nullptr;
    EXPECT_EQ(customers, 89) << sizeText(size) << ": every customer of the unlock schedule";
    EXPECT_EQ(toppings, 34) << sizeText(size);
    EXPECT_TRUE(cards.count("hire")) << sizeText(size) << ": the new waiter's card";
  }
}

// ---------------------------------------------------------------- door chime
// Slot 1 between days 2 and 3 (the dining room comes with the day), with every
// topping unlocked and the doorbell bought: orders of two meats, so that two
// bowls wait at the build station, and the alert up whenever a customer walks
// in while the player is away from the counter.
void doorbellSlot(const std::filesystem::path& dir) {
  std::filesystem::copy(std::filesystem::path(CRISPORA_TEST_DATA_DIR) / "days_after_day2", dir,
                        std::filesystem::copy_options::recursive);
  testing_support::ProfileGame game(std::make_shared<rt::FileStore>(dir));
  auto& user = game.user();
  user.loadData(1);
  for (auto& unlocked : user.toppingsUnlocked) unlocked = 1;
  user.totalTips += 3000;
  ASSERT_TRUE(user.purchaseBonus("doorbell", true));
  user.saveData(false);
  user.flushSaveSlot();
}

// Plays a day of the doorbell slot in a window of the size and calls `meet` at
// each of the stations once the walk has settled there, until it answers that it
// met `what` there; a station where it never did is a failure.
void meetAtEveryStation(WindowSize size, const std::string& what, std::set<std::string> left,
                        const std::function<bool(Walk&, const std::string& station)>& meet) {
  Walk w(size, doorbellSlot);
  auto& p = w.player();
  ASSERT_TRUE(titleReady(w)) << p.failure;
  ASSERT_TRUE(p.continueSavedGame(1)) << p.failure;
  SettledStation settled;
  p.afterFrame = [&] {
    const std::string station = settled(w.game());
    if (left.count(station) && meet(w, station)) left.erase(station);
  };
  for (int order = 0; order < 12 && !left.empty() && !w.game().dayIsOver; ++order)
    ASSERT_TRUE(p.playOrder()) << p.failure;
  p.afterFrame = nullptr;
  EXPECT_TRUE(left.empty()) << size.w << "x" << size.h << ": " << what << " never met " << testing::PrintToString(left);
}

// Whether the door-chime alert is up: while a customer waits, the next one to
// walk in brings it up, as here.
bool doorChimeUp(GameModule& g) {
  const auto alert = g.hud->clip->child("doorchime_alert");
  if (!alert->visible()) g.hud->showCustomerAlert(false);
  return alert->visible();
}

// The alert shows at every screen away from the counter, over the station at
// work: it lies over nothing a player presses or reads there (it is one of the
// covers the check looks under).
TEST(ScreenLayout, DoorChimeAlertOverEveryStation) {
  for (const auto size : kSizes)
    meetAtEveryStation(size, "the alert",
                       {"takeOrder", "grill", "sauce", "build", "giveOrder", "diningTakeOrder", "diningGiveOrder"},
                       [](Walk& w, const std::string& station) {
                         if (!doorChimeUp(w.game())) return false;
                         w.check("doorchime-" + station);
                         return true;
                       });
}

// ---------------------------------------------------------------- fryer timers
// Bowls beside the day's at the build station, as many as fill its page (four
// meats waiting, the last by the bottom right corner). They are not the day's:
// they go again when this does.
struct FullBowlPage {
  explicit FullBowlPage(GameModule& g) : build(*g.buildScreen) {
    using dinerGame::data::FoodData;
    while (static_cast<double>(build.wingQueue.size()) < (build.currentBowlSet + 1) * build.bowlsPerScreen) {
      auto bowl = std::make_shared<dinerGame::models::WingOrder>(&g, FoodData::MEAT_WING, 3, 0);
      bowl->sauceType = FoodData::SAUCE_HONEYMUSTARD;
      build.addToWingQueue(bowl);
      planted.push_back(bowl);
    }
    build.populateBowls(false);
  }
  ~FullBowlPage() {
    for (const auto& bowl : planted) {
      bowl->detachBowl();
      std::erase(build.wingQueue, bowl);
    }
  }
  dinerGame::screens::BuildScreen& build;
  std::vector<std::shared_ptr<dinerGame::models::WingOrder>> planted;
};

// A fryer alarm that rings while the player is away from the grill brings up a
// timer icon: blue for the first, yellow over it for the second, red over both
// from the third. They show at every screen but the grill, over the station at
// work and, where a customer waits, beside the door-chime alert: they lie over
// nothing a player presses or reads there, nor over the alert's count.
TEST(ScreenLayout, FryerTimerAlertsOverEveryStation) {
  for (const auto size : kSizes)
    meetAtEveryStation(size, "the timer icons",
                       {"order", "takeOrder", "sauce", "build", "giveOrder", "diningTakeOrder", "diningGiveOrder"},
                       [](Walk& w, const std::string& station) {
                         auto& hud = *w.game().hud;
                         // Beside the door-chime alert, which never shows at the counter.
                         if (station != "order" && !doorChimeUp(w.game())) return false;
                         std::optional<FullBowlPage> bowls;
                         if (station == "build") bowls.emplace(w.game());
                         // Counted afresh, as after a visit to the grill.
                         hud.hideTimerAlerts();
                         for (const std::string icon : {"blue", "yellow", "red"}) {
                           hud.showTimerAlert(0);
                           EXPECT_TRUE(hud.clip->child(icon + "_timer")->visible()) << icon << " at " << station;
                           w.check("timers-" + station + "-" + icon);
                         }
                         return true;
                       });
}

// ---------------------------------------------------------------- open lids
// A bowl's lid slides down open for a while when the player takes a piece from
// it, or when a piece comes back: with a full page of bowls and every lid
// open, each count and sauce on a lid reads whole above the HUD's buttons.
TEST(ScreenLayout, OpenLidsAtTheBuildStation) {
  for (const auto size : kSizes)
    meetAtEveryStation(size, "the open lids", {"build"}, [](Walk& w, const std::string&) {
      FullBowlPage bowls(w.game());
      for (const auto& bowl : bowls.build.wingQueue) bowl->flipLid();
      w.check("build-lids-open");
      return true;
    });
}

}  // namespace

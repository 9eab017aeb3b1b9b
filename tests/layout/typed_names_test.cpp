// The names a player types on the naming keyboard, as long and as wide as it
// lets them be, read whole wherever the game shows them, in a 4:3 and a 16:9
// window: the slot list, the keyboard, the new chef's and the new waiter's name
// fields, the story's title, the new-hire card, and the chef's and the
// waiter's names in the editor between days and in the menu. Each of those
// screens is checked whole (see LayoutCheck.hpp) and drawn to
// build/ci/layout/names-<screen>-<size>.png; through a day and its end, any
// text that shows a name is checked where it comes to rest.
#include <gtest/gtest.h>
#include <pango/pango-layout.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "LayoutCheck.hpp"
#include "ScreenWalk.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/screens/CharacterEditorScreen.hpp"
#include "dinerGame/screens/HireWaiterScreen.hpp"
#include "dinerGame/screens/IntroScreen.hpp"
#include "dinerGame/screens/KeyboardScreen.hpp"
#include "dinerGame/screens/StartDayPanel.hpp"
#include "dinerGame/screens/UnlockScreen.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/text/Fonts.hpp"
#include "rt/text/TextField.hpp"
#include "rt/text/TextFormat.hpp"
#include "rt/text/TextLayout.hpp"
#include "support/HeadlessCareer.hpp"
#include "support/ProfileGame.hpp"
#include "support/TempDir.hpp"

namespace {

using dinerGame::screens::CharacterEditorScreen;
using dinerGame::screens::KeyboardScreen;
using testing_support::DayPlayer;

struct WindowSize {
  int w, h;
};
const WindowSize kSizes[] = {{1024, 768}, {1280, 720}};

std::string sizeText(WindowSize s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// Every character the naming keyboard types.
constexpr std::string_view kKeyboardCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 '-.";

// As many of the widest character the keyboard types as a name holds, in the
// game's font, plain or bold (names show in both).
std::string widestTypedName() {
  const std::size_t length = KeyboardScreen::MAX_LENGTH;
  char widest = 0;
  int most = 0;
  for (const bool bold : {false, true})
    for (const char c : kKeyboardCharacters) {
      rt::LayoutPtr layout = rt::Fonts::newLayout();
      rt::TextFormat format;
      format.font = rt::Fonts::kFamily;
      format.size = 24;
      format.bold = bold;
      pango_layout_set_font_description(layout.get(), rt::Fonts::describe(format).get());
      const std::string text(length, c);
      pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
      int width = 0, height = 0;
      pango_layout_get_pixel_size(layout.get(), &width, &height);
      if (width > most) most = width, widest = c;
    }
  return std::string(length, widest);
}

// The texts showing `name` on the screen, in drawing order.
void textsShowing(rt::DisplayObject& o, const std::string& name, std::vector<rt::TextField*>& out) {
  if (!o.visible()) return;
  if (auto* field = dynamic_cast<rt::TextField*>(&o); field && field->text().find(name) != std::string::npos)
    out.push_back(field);
  if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&o))
    for (const auto& child : c->children())
      if (child) textsShowing(*child, name, out);
}

// The window box around the ink the field's layout draws inside its box.
rt::Rectangle inkOnStage(const rt::TextField& field) {
  const rt::TextLayout& l = field.layout();
  PangoRectangle ink;
  pango_layout_get_pixel_extents(l.pango(), &ink, nullptr);
  const rt::Rectangle local = rt::Rectangle(l.originX() + ink.x, l.originY() + ink.y, ink.width, ink.height)
                                  .intersection(rt::Rectangle(0, 0, field.width(), field.height()));
  const rt::Point a = field.localToGlobal({local.x, local.y});
  const rt::Point b = field.localToGlobal({local.x + local.width, local.y + local.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The window box of the pixels the field changes: where it shows, not what is drawn over it.
rt::Rectangle shownOnStage(rt::HeadlessHost& host, rt::TextField& field) {
  const auto with = rt::renderStage(host.stage());
  field.setVisible(false);
  const auto without = rt::renderStage(host.stage());
  field.setVisible(true);
  const int w = static_cast<int>(host.stage().stageWidth()), h = static_cast<int>(host.stage().stageHeight());
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (with->getPixel(x, y) != without->getPixel(x, y))
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  return x1 < 0 ? rt::Rectangle() : rt::Rectangle(x0, y0, x1 + 1 - x0, y1 + 1 - y0);
}

std::string boxText(const rt::Rectangle& r) {
  return "[" + std::to_string(std::lround(r.x)) + "," + std::to_string(std::lround(r.y)) + " " +
         std::to_string(std::lround(r.width)) + "x" + std::to_string(std::lround(r.height)) + "]";
}

// One game in a window of one size, on a data folder of its own, where the
// names typed are `name`.
struct Walk {
  Walk(WindowSize size, std::string name, const std::function<void(const std::filesystem::path&)>& writeSlot = nullptr)
      : name(std::move(name)) {
    if (writeSlot) writeSlot(data.path());
    rt::RuntimeOptions options;
    options.stageWidth = size.w;
    options.stageHeight = size.h;
    options.seed = 7;
    career.emplace(data.path(), options);
  }
  dinerGame::core::GameModule& game() { return career->game(); }
  DayPlayer& player() { return *career->player; }
  rt::HeadlessHost& host() { return career->host; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) player().frame();
  }
  // The whole screen, and each text on it that shows the name.
  void check(const std::string& screen) {
    layout_test::checkScreen(host(), "names-" + screen, {}, {name});
    std::vector<rt::TextField*> texts;
    textsShowing(host().stage(), name, texts);
    int shown = 0;
    for (auto* field : texts) shown += expectShownWhole(*field, screen);
    EXPECT_GT(shown, 0) << screen << ": the name shows nowhere";
  }
  // Nothing drawn over the text hides a part of it: it shows out to each edge
  // of its ink (the layout check sees texts cut by their box or the window).
  // A text wholly under a panel drawn over it is not on this screen: false.
  bool expectShownWhole(rt::TextField& field, const std::string& screen) {
    constexpr double kSlack = 2;
    const rt::Rectangle ink =
        inkOnStage(field).intersection(rt::Rectangle(0, 0, host().stage().stageWidth(), host().stage().stageHeight()));
    const rt::Rectangle shown = shownOnStage(host(), field);
    if (shown.isEmpty()) return false;
    EXPECT_TRUE(shown.x <= ink.x + kSlack && shown.y <= ink.y + kSlack &&
                shown.x + shown.width >= ink.x + ink.width - kSlack &&
                shown.y + shown.height >= ink.y + ink.height - kSlack)
        << screen << ": " << layout_test::pathOf(field) << " \"" << field.text() << "\" shows only " << boxText(shown)
        << " of its ink " << boxText(ink) << "; something is drawn over the rest";
    return true;
  }

  std::string name;
  testing_support::TempDir data;
  std::optional<testing_support::HeadlessCareer> career;
};

// Slot 1 before day 3, a custom chef's: with a custom waiter hired, both
// called `name`; without, the day begins with the hire screen.
void namedSlot(const std::filesystem::path& dir, const std::string& name, bool waiter) {
  testing_support::ProfileGame game(std::make_shared<rt::FileStore>(dir));
  auto& user = game.user();
  user.createNewSlot(1, name, "custom");
  testing_support::playCareer(user, 1, false, 2);  // two days played, to day 3
  if (waiter) user.setWaiter(name, "custom", {});
  user.saveData(false);
  user.flushSaveSlot();
}

// Presses the keyboard's keys to replace what it shows with `name`.
bool typeName(DayPlayer& p, KeyboardScreen& keyboard, const std::string& name) {
  auto press = [&](const std::string& key) {
    const auto k = keyboard.clip->getChildByName("k_" + key);
    if (!k) p.failure = "no key " + key;
    return k && p.pressObject(*k);
  };
  while (!keyboard.currentText.empty())
    if (!press("delete")) return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u) && (std::isupper(u) != 0) != keyboard.isShift && !press("shift")) return false;
    const std::string key = c == ' '    ? "space"
                            : c == '\'' ? "apostrophe"
                            : c == '-'  ? "dash"
                            : c == '.'  ? "period"
                                        : std::string(1, static_cast<char>(std::tolower(u)));
    if (!press(key)) return false;
  }
  if (keyboard.currentText != name) p.failure = "the keyboard shows \"" + keyboard.currentText + "\"";
  return keyboard.currentText == name;
}

bool pressDone(DayPlayer& p, KeyboardScreen& keyboard) {
  if (!p.pressObject(*keyboard.clip->getChildByName("done_btn"))) return false;
  return p.runUntil([&] { return !keyboard.clip->visible(); }, 60, "the keyboard put away");
}

template <class Content>
Content* contentOf(DayPlayer& p, const std::string& panel) {
  auto* open = p.panel(panel);
  return open ? dynamic_cast<Content*>(open->gameClass.get()) : nullptr;
}

// The editor's shown name pressed to retype it: the keyboard, showing the
// name, is checked, then put away.
bool checkRetyping(Walk& w, CharacterEditorScreen& editor, const std::string& name, const std::string& screen) {
  auto& p = w.player();
  if (!p.pressObject(*editor.clip->getChildByName("namerollover_btn"))) return false;
  w.frames(20);
  if (editor.keyboardScreen->currentText != name) {
    p.failure = "the keyboard shows \"" + editor.keyboardScreen->currentText + "\"";
    return false;
  }
  w.check(screen);
  return pressDone(p, *editor.keyboardScreen);
}

// A new character's editor, in the panel of that label: the name typed on the
// keyboard, checked there and in the name field once the keyboard is put
// away, then the panel's Continue or Hire.
bool checkNaming(Walk& w, const std::string& panel, const std::string& name, const std::string& screen) {
  auto& p = w.player();
  if (!p.runUntil([&] { return contentOf<CharacterEditorScreen>(p, panel) != nullptr; }, 600, panel.c_str()))
    return false;
  auto& editor = *contentOf<CharacterEditorScreen>(p, panel);
  w.frames(40);
  if (!p.pressObject(*editor.clip->path("menu.customize.genderpanel.changename_btn")) ||
      !typeName(p, *editor.keyboardScreen, name))
    return false;
  w.check(screen + "-keyboard");
  if (!pressDone(p, *editor.keyboardScreen)) return false;
  w.frames(10);
  w.check(screen);
  return p.pressObject(*p.panel(panel)->largeButton);
}

// Looks after every frame for texts that show the name; each, once it has
// rested in place for a moment, is checked with the screen around it, once:
// no fault found there involves it, and it shows whole.
class NameWatch {
 public:
  explicit NameWatch(Walk& w) : w_(w) {}
  void operator()() {
    std::vector<rt::TextField*> texts;
    textsShowing(w_.host().stage(), w_.name, texts);
    std::map<std::string, Resting> still;
    for (auto* field : texts) {
      const std::string path = layout_test::pathOf(*field);
      Resting& r = still[path] = resting_[path];
      const rt::Rectangle box = field->getBounds(nullptr);
      if (box != r.box) r = {box, 0};
      if (++r.frames != kRest || !checked.insert(path).second) continue;
      for (const auto& f : layout_test::findLayoutFaults(w_.host(), {}, {w_.name}))
        if (f.text.find(path + " ") != std::string::npos) ADD_FAILURE() << f.text;
      w_.expectShownWhole(*field, path);
    }
    resting_ = std::move(still);
  }
  std::set<std::string> checked;  // the paths of the texts checked

 private:
  static constexpr int kRest = 20;
  struct Resting {
    rt::Rectangle box;
    int frames = 0;
  };
  Walk& w_;
  std::map<std::string, Resting> resting_;
};

// A saved game whose chef and waiter have the widest names: the slot list, the
// between-days panel's editor with each name and the keyboard that retypes it,
// the menu's editor, then the day, its end and the way to the next.
TEST(TypedNames, ASavedGameShowsBothNamesWhole) {
  const std::string name = widestTypedName();
  for (const auto size : kSizes) {
    SCOPED_TRACE(sizeText(size));
    Walk w(size, name, [&](const auto& dir) { namedSlot(dir, name, true); });
    auto& p = w.player();
    ASSERT_TRUE(layout_test::titleReady(p)) << p.failure;
    ASSERT_TRUE(p.press("play_btn")) << p.failure;
    w.frames(40);
    ASSERT_EQ(w.host().find("slots.slot1MC.name_txt").as<rt::TextField>()->text(), name);
    w.check("slots");
    ASSERT_TRUE(p.press("slots.slot1MC.select_btn")) << p.failure;
    ASSERT_TRUE(p.runUntil([&] { return p.panel("StartDayPanel") && !p.panel("StartDayPanel")->isAnimating(); }, 600,
                           "the between-days panel"))
        << p.failure;
    auto& editor = *contentOf<dinerGame::screens::StartDayPanel>(p, "StartDayPanel")->editor;
    w.frames(20);
    w.check("between-days-chef");
    ASSERT_TRUE(checkRetyping(w, editor, name, "between-days-keyboard-chef")) << p.failure;
    // The switch between chef and waiter shows in the clothes section.
    ASSERT_TRUE(p.pressObject(*editor.clip->path("menu.tabs.clothes_btn"))) << p.failure;
    ASSERT_TRUE(p.pressObject(*editor.clip->path("menu.switcher.slider.switch_btn"))) << p.failure;
    ASSERT_TRUE(p.runUntil([&] { return !editor.isRunning; }, 600, "the waiter at rest")) << p.failure;
    ASSERT_EQ(editor.whichMode, "waiter");
    w.frames(20);
    w.check("between-days-waiter");
    ASSERT_TRUE(checkRetyping(w, editor, name, "between-days-keyboard-waiter")) << p.failure;
    NameWatch watch(w);
    p.afterFrame = std::ref(watch);
    ASSERT_TRUE(p.startNextDay()) << p.failure;
    ASSERT_TRUE(p.press("menu_btn")) << p.failure;
    ASSERT_TRUE(p.runUntil([&] { return p.panel("MainMenu") && !p.panel("MainMenu")->isAnimating(); }, 600, "the menu"))
        << p.failure;
    w.frames(30);
    w.check("menu-info");
    ASSERT_TRUE(p.pressObject(*p.panel("MainMenu")->largeButton)) << p.failure;
    ASSERT_TRUE(p.playDay()) << p.failure;
    ASSERT_TRUE(p.playBetweenDays()) << p.failure;
    p.afterFrame = nullptr;
    // The menu's editor, the next between-days panel's at least.
    EXPECT_GE(watch.checked.size(), 2u) << testing::PrintToString(watch.checked);
  }
}

// A new game's custom chef named on the keyboard with the widest name: the
// keyboard, the name field, and the story's title that says whose it is.
TEST(TypedNames, ANewChefsNameReadsWholeFromTheKeyboardToTheStory) {
  const std::string name = widestTypedName();
  for (const auto size : kSizes) {
    SCOPED_TRACE(sizeText(size));
    Walk w(size, name);
    auto& p = w.player();
    ASSERT_TRUE(layout_test::titleReady(p)) << p.failure;
    ASSERT_TRUE(p.press("play_btn") && p.press("slots.slot1MC.new_btn") && p.press("character.custom_panel.select_btn"))
        << p.failure;
    ASSERT_TRUE(checkNaming(w, "CharacterEditor", name, "new-chef")) << p.failure;
    ASSERT_TRUE(p.runUntil([&] { return w.game().introScreen && w.game().introScreen->clip->currentFrame() >= 60; },
                           600, "the story's title"))
        << p.failure;
    ASSERT_EQ(w.game().userData->myName, name);
    w.check("story-title");
  }
}

// A custom waiter hired and named on the keyboard with the widest name: the
// keyboard, the name field, and the new-hire card.
TEST(TypedNames, ANewWaitersNameReadsWholeFromTheKeyboardToTheHireCard) {
  const std::string name = widestTypedName();
  for (const auto size : kSizes) {
    SCOPED_TRACE(sizeText(size));
    Walk w(size, name, [&](const auto& dir) { namedSlot(dir, "Chef", false); });
    auto& p = w.player();
    auto& game = w.game();
    ASSERT_TRUE(layout_test::openBetweenDays(p)) << p.failure;
    ASSERT_TRUE(p.pressObject(*p.panel("StartDayPanel")->largeButton)) << p.failure;
    ASSERT_TRUE(p.runUntil([&] { return game.hireWaiterScreen != nullptr; }, 2000, "the hire screen")) << p.failure;
    auto& hire = *game.hireWaiterScreen;
    ASSERT_TRUE(p.pressObject(*hire.clip->child("continue_btn"))) << p.failure;
    ASSERT_TRUE(p.pressObject(*hire.clip->path("character.custom_panel.select_btn"))) << p.failure;
    ASSERT_TRUE(checkNaming(w, "WaiterEditor", name, "new-waiter")) << p.failure;
    auto hireCard = [&] {
      const auto& cards = game.unlockScreen;
      return cards && cards->subclip &&
             cards->lineupTypes[static_cast<std::size_t>(cards->currentLineupIndex)] == "hire" &&
             cards->subclip->currentFrame() >= 60;
    };
    ASSERT_TRUE(p.runUntil(hireCard, 2000, "the new-hire card")) << p.failure;
    ASSERT_EQ(game.userData->waiterName, name);
    w.check("hire-card");
  }
}

}  // namespace

// The character editor on the headless game: first-time flows by pointer input,
// what each way out saves, the face controls, the picture pages, the clothes
// section, the stats page and the worker/waiter switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/CharacterEditorScreen.hpp"
#include "dinerGame/screens/IntroScreen.hpp"
#include "dinerGame/screens/KeyboardScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/text/TextField.hpp"
#include "TitleSlotsGame.hpp"
#include "support/PhysicalKeys.hpp"
#include "support/PointerInput.hpp"
#include "support/ShellGame.hpp"
#include "support/SoundLog.hpp"

namespace {

using dinerGame::data::WorkerData;
using dinerGame::screens::CharacterEditorScreen;

// Fixture for the editor tests. It joins the headless game with recorders for sounds and error
// lines, and offers two ways to get an editor: embedded() builds one that the fixture owns,
// panel() opens one that the game's panel owns. The helpers below take the editor as an argument,
// so they serve both kinds.
class Editor : public ::testing::Test, public testing_support::ShellGame {
 protected:
  // The sink stays registered for the life of the fixture, so an error logged from inside a frame
  // or a listener is kept even when the test body checks nothing about it.
  Editor() {
    errorSink_ = rt::log::addSink([this](rt::log::Level level, std::string_view line) {
      if (level == rt::log::Level::Error) uncaught.emplace_back(line);
    });
  }
  // The editor is destroyed while the game and the sink still exist. The sink's lambda holds this,
  // so it has to be removed before the members it writes to are gone.
  ~Editor() override {
    if (editor) editor->destroy();
    rt::log::removeSink(errorSink_);
  }
  // Runs after the test body while the fixture is still alive. One error line is enough to fail
  // the test, and comparing with an empty list prints the lines themselves.
  void TearDown() override { EXPECT_EQ(uncaught, std::vector<std::string>{}); }

  // An ordinary editor, as the between-days panel embeds it, on an open slot.
  CharacterEditorScreen& embedded(bool withWaiter = false) {
    // The waiter flag is set after createNewSlot, which resets the user's data, and before the
    // editor is built, which reads it. The slot's character is "custom", so the customise tab and
    // renaming are offered. The trace is emptied before construction and the sounds after it:
    // traced() sees the editor's start-up lines, while clicks() starts from zero.
    auto& user = *game.userData;
    user.createNewSlot(1, "Sam", "custom");
    user.didCreateWaiter = withWaiter;
    trace.lines.clear();
    host_ = rt::make<rt::MovieClip>();
    game.clip->addChild(host_);
    editor = std::make_unique<CharacterEditorScreen>(&game, host_, rt::Value());
    sounds.clear();
    return *editor;
  }
  // The first-time editor of the new-chef or new-waiter panel.
  CharacterEditorScreen& panel(bool waiter) {
    // A waiter is opened with -1 in place of a slot number, a chef on slot 1. The editor belongs
    // to the panel, so the returned reference is good only until that panel is removed.
    game.showCharacterEditorScreen(waiter ? -1 : 1, waiter);
    host.runFrames(1);
    sounds.clear();
    return opened();
  }
  // Finds the editor by its type, so it works for the chef and the waiter panel alike; the first
  // match wins. It throws when none is open, which ends the test with a message instead of handing
  // out a null reference.
  CharacterEditorScreen& opened() {
    for (auto& p : game.apiHelper->api->screenSet)
      if (auto* content = dynamic_cast<CharacterEditorScreen*>(p->gameClass.get())) return *content;
    throw std::runtime_error("no editor panel");
  }
  // Closing is the step that saves and announces changes, so tests check those after this call.
  // The reset keeps the destructor of the fixture from destroying the same editor a second time.
  void closeEmbedded() {
    editor->destroy();
    editor.reset();
  }
  // Real pointer input at the middle of an object that must be under the pointer there.
  void press(const rt::DisplayObject& target) { testing_support::pressAtMiddle(host, target); }
  // The trace puts the path into the message when the press fails, which a bare object could not
  // tell.
  void press(CharacterEditorScreen& e, const std::string& path) {
    SCOPED_TRACE(path);
    press(*e.clip->pathObject(path));
  }
  rt::MovieClip& at(CharacterEditorScreen& e, const std::string& path) { return *e.clip->path<rt::MovieClip>(path); }
  std::string text(CharacterEditorScreen& e, const std::string& path) {
    return e.clip->path<rt::TextField>(path)->text();
  }
  // Reads the visible flag of the object at the path itself, so the answer says nothing about
  // whether a parent is hidden.
  bool shown(CharacterEditorScreen& e, const std::string& path) { return e.clip->pathObject(path)->visible(); }
  // Counts the click sounds since the last sounds.clear(); other sounds are left out.
  int clicks() const {
    auto n = sounds.names();
    return static_cast<int>(std::count(n.begin(), n.end(), "buttonclick.wav"));
  }
  // Counts lines and not occurrences: a line that holds the text twice counts once.
  int traced(const std::string& text) const {
    return static_cast<int>(std::count_if(trace.lines.begin(), trace.lines.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  // Holds a knob, moves the pointer to knob x `localX` of its panel, runs a frame and lets go.
  void drag(CharacterEditorScreen& e, const std::string& panel, double localX) {
    // The knob is looked up where it stands now, so a drag can follow another one without putting
    // the slider back. Bounds against nullptr are in global coordinates, which is what the pointer
    // calls take.
    const auto& knob = *e.clip->pathObject("menu.customize." + panel + ".slider");
    const rt::Rectangle box = knob.getBounds(nullptr);
    host.pointerDown(box.x + box.width / 2, box.y + box.height / 2);
    // The editor names a slider by its panel without the ending, so "eyeheight_panel" must give
    // "eyeheight". If the press did not take the knob, the helper stops here, before it moves the
    // pointer.
    ASSERT_EQ(e.draggingWhichSlider, panel.substr(0, panel.find("_panel")));
    // localX is in the panel's coordinates, the same space as the knob's own x, so a test can
    // compare the two directly. The frame runs while the knob is still held, which lets the editor
    // follow the move before the release ends the drag.
    const rt::Point global = at(e, "menu.customize." + panel).localToGlobal(rt::Point(localX, 9));
    host.pointerMove(global.x, global.y);
    host.runFrames(1);
    host.pointerUp(global.x, global.y);
    EXPECT_EQ(e.draggingWhichSlider, "");
  }

  testing_support::SoundLog sounds;
  // Lines logged at the Error level since the fixture was built; TearDown expects none.
  std::vector<std::string> uncaught;
  // Set by embedded() and by the tests that build an editor themselves. It is empty for editors
  // opened with panel(), which the game removes.
  std::unique_ptr<CharacterEditorScreen> editor;

 private:
  // The clip the embedded editor is built into. Holding a reference keeps it alive as long as the
  // fixture needs it, whatever the display list does.
  rt::Ref<rt::MovieClip> host_;
  // The handle addSink gave out, needed to remove the same sink again.
  int errorSink_ = 0;
};

// Every child and label the editor looks up or plays is in its art.
TEST(EditorArt, HoldsEveryChildAndLabelTheEditorUses) {
  testing_support::ShellGame shell;
  auto clip = marrowby::api::utils::ClipUtility::getNewMovieClip(CharacterEditorScreen::CLIP_SYMBOL);
  // Dotted paths from the editor's root clip, gathered first and looked up together further down.
  // A renamed or deleted child in the art then shows up here by name and not as an exception in
  // some other test.
  std::vector<std::string> paths = {"holder", "mirror_holder", "bgholder", "bgmask", "mirrorbgholder", "name_txt",
                                    "namerollover_btn", "changeNameMC.input_txt", "poloroid", "fader",
                                    "menu.photo_btn", "menu.switcher.slider.switch_btn", "menu.tabs.stats_btn",
                                    "menu.tabs.clothes_btn", "menu.tabs.body_btn", "menu.tabs.newstar",
                                    "menu.stats.xpbar.bar", "menu.stats.xpbar.masker", "menu.clothes.prev_btn",
                                    "menu.clothes.next_btn", "menu.clothes.label_txt", "menu.clothes.amount_txt",
                                    "menu.customize.accd_label", "menu.customize.hairpanel.label_txt"};
  for (const char* c : {"male_btn", "female_btn", "input_txt", "changename_btn", "name_label", "noname"})
    paths.push_back(std::string("menu.customize.genderpanel.") + c);
  for (const char* p : {"eyeheight", "eyespacing", "mouthheight", "headforward", "headscale", "headheight", "weight"})
    paths.push_back(std::string("menu.customize.") + p + "_panel.slider");
  for (const char* p : {"eyetype", "eyedefault", "mouthdefault", "accd"})
    for (const char* c : {"prev_btn", "next_btn", "amount_txt"})
      paths.push_back(std::string("menu.customize.") + p + "_panel." + c);
  for (const char* c : {"skincolor_btn", "haircolor_btn", "skincolor_swatch", "haircolor_swatch",
                        "skincolor_palette.swatchholder", "haircolor_palette.swatchholder"})
    paths.push_back(std::string("menu.customize.") + c);
  // The swatches are numbered from 0, so the last ones are skincolor8 and haircolor31. The number
  // at the end of the name is also the index in the colour option tables, which later tests use.
  for (int i = 0; i < 9; ++i) paths.push_back("menu.customize.skincolor_palette.skincolor" + std::to_string(i));
  for (int i = 0; i < 32; ++i) paths.push_back("menu.customize.haircolor_palette.haircolor" + std::to_string(i));
  // The hair and bang panels share one layout: seven pictures to a page and ten page dots. The
  // paging tests below do their arithmetic with these two numbers.
  for (const char* panel : {"hair_panel", "bang_panel"}) {
    const std::string base = std::string("menu.customize.hairpanel.") + panel + ".";
    for (const char* c : {"prev_btn", "next_btn", "notsupported"}) paths.push_back(base + c);
    for (int i = 0; i < 7; ++i) paths.push_back(base + "thumb" + std::to_string(i) + ".thumb");
    for (int i = 0; i < 10; ++i) paths.push_back(base + "dot" + std::to_string(i));
  }
  for (const char* t : {"shirt", "pants", "shoes", "hat", "jacket", "accd", "accb", "accc", "acca"})
    for (const char* c : {"newstar", "theme"}) paths.push_back(std::string("menu.clothes.") + t + "_tab." + c);
  // A clothes page has fifteen slots, thumb0 to thumb14, so sixteen items already need a second
  // page.
  for (int i = 0; i < 15; ++i)
    for (const char* c : {"thumb", "theme", "theme_edge"})
      paths.push_back("menu.clothes.thumb" + std::to_string(i) + "." + c);
  for (int i = 0; i < 7; ++i)
    for (const char* c : {"payday", "circle", "day.day_txt", "calx"})
      paths.push_back("menu.stats.day" + std::to_string(i) + "." + c);
  for (const char* c : {"tipstoday_txt", "tipstotal_txt", "pointstoday_txt", "pointstotal_txt", "rank_txt",
                        "rank_title", "morepoints_txt", "wage_txt", "payday_txt"})
    paths.push_back(std::string("menu.stats.") + c);
  // pathObject throws on a missing child. EXPECT lets the loop go on, so one run lists each
  // missing path.
  for (const auto& path : paths) EXPECT_NO_THROW(clip->pathObject(path)) << path;

  const auto labels = [&](const std::string& path) {
    std::vector<std::string> out;
    for (const auto& l : clip->path<rt::MovieClip>(path)->currentLabels()) out.push_back(l.name);
    return out;
  };
  // The third section is labelled "customize" although its tab button is named body_btn. The
  // editor goes to these frames by label, so spelling and order are both compared.
  EXPECT_EQ(labels("menu.tabs"), (std::vector<std::string>{"stats", "clothes", "customize"}));
  EXPECT_EQ(labels("fader"), std::vector<std::string>{"quickfadeout"});
  EXPECT_EQ(labels("menu.clothes.thumb0.theme").front(), "g");
  // These are lower limits, because the editor goes to numbered frames: a thumbnail needs frame 3
  // for the chosen item and frame 4 for an empty slot, and the missing-name sign needs a second
  // frame.
  EXPECT_GE(clip->path<rt::MovieClip>("menu.stats.day6")->totalFrames(), 2);
  EXPECT_GE(clip->path<rt::MovieClip>("menu.clothes.thumb0")->totalFrames(), 4);
  EXPECT_GE(clip->path<rt::MovieClip>("menu.customize.genderpanel.noname")->totalFrames(), 2);

  auto lobby = marrowby::api::utils::ClipUtility::getNewMovieClip(CharacterEditorScreen::BACKDROP_SYMBOL);
  // A part with a single frame could show just one design, so each wall and floor piece must have
  // more than one.
  for (int n = 1; n <= 12; ++n) EXPECT_GT(lobby->path<rt::MovieClip>("holder.wallparts.wall" + std::to_string(n))->totalFrames(), 1);
  for (int n = 1; n <= 9; ++n) EXPECT_GT(lobby->path<rt::MovieClip>("holder.floorparts.floor" + std::to_string(n))->totalFrames(), 1);
  for (const char* c : {"holder.trim", "holder.wallmask", "holder.floormask"}) EXPECT_NO_THROW(lobby->pathObject(c)) << c;
}

// --- first-time flows ---

TEST_F(Editor, ANewChefOpensOnTheCustomiseSectionWithNoHatAndRandomHair) {
  // Put on before the editor opens, so that the empty hat checked below is the result of opening
  // it and not merely the starting state.
  game.workerData->hat = "hat01";
  auto& e = panel(false);
  EXPECT_TRUE(e.firsttime);
  EXPECT_FALSE(e.firstwaiter);
  EXPECT_EQ(e.whichMode, "worker");
  EXPECT_EQ(e.workerData, game.workerData.get());
  EXPECT_EQ(game.workerData->hat, "");
  for (const char* hidden : {"menu.tabs", "menu.switcher", "menu.photo_btn", "menu.stats", "menu.clothes", "name_txt",
                             "namerollover_btn", "poloroid", "changeNameMC"})
    EXPECT_FALSE(shown(e, hidden)) << hidden;
  for (const char* visible : {"menu.customize", "menu.customize.genderpanel", "menu.customize.accd_panel"})
    EXPECT_TRUE(shown(e, visible)) << visible;
  EXPECT_EQ(text(e, "menu.customize.genderpanel.name_label"), "CHEF'S NAME:");
  EXPECT_EQ(text(e, "menu.customize.genderpanel.input_txt"), "You");
  const auto& field = *e.clip->path<rt::TextField>("menu.customize.genderpanel.input_txt");
  EXPECT_EQ(field.maxChars, 16);
  // The pattern admits digits, letters, the blank, the apostrophe and the hyphen, the last one
  // escaped because a plain hyphen marks a range. It limits what is typed into the field and not
  // text set by code, which is how a full stop from the on-screen keyboard can still get in.
  EXPECT_EQ(field.restrict, std::optional<std::string>("0-9A-Za-z '\\-"));
  EXPECT_EQ(field.defaultTextFormat().size, std::optional<double>(24));
  // The fader must still stand on its first frame: it starts on Continue, and its last frame is
  // what hands over to the next screen.
  EXPECT_EQ(at(e, "fader").currentFrame(), 1);
}

struct NameCase {
  std::string name;
  bool accepted;
};

// The rule is narrower than a test for blanks. One or two blanks are refused, three are taken, and
// a blank followed by a letter is taken as typed. A fresh panel is opened for each name, because
// an accepted one locks the editor.
TEST_F(Editor, ContinueRefusesOnlyTheEmptyNameAndOneOrTwoBlanks) {
  for (const NameCase& c : std::vector<NameCase>{
           {"", false}, {" ", false}, {"  ", false}, {"   ", true}, {" a", true}, {"You", true}}) {
    SCOPED_TRACE("'" + c.name + "'");
    auto& e = panel(false);
    e.clip->path<rt::TextField>("menu.customize.genderpanel.input_txt")->setText(c.name);
    // Sent to the container, the object on which the editor listens for its panel's buttons.
    rt::Event cont("clickContinue");
    e.container->dispatchEvent(cont);
    EXPECT_EQ(e.endaction, c.accepted ? "continue" : "none");
    // A refusal plays the missing-name sign, so it has left frame 1. Both sides are booleans: the
    // sign must have moved exactly when the name was refused.
    EXPECT_EQ(at(e, "menu.customize.genderpanel.noname").currentFrame() >= 2, !c.accepted);
    EXPECT_EQ(registry.getLocal("tulloscrisporahd1", "/")->data().has("playername"), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(game.userData->myName, c.name);
      // After an accepted Continue the controls are locked while the fader plays, so the look and
      // the name cannot change after they were saved.
      EXPECT_FALSE(e.clip->mouseChildren());
      sounds.clear();
      e.container->dispatchEvent(cont);  // a second Continue only clicks
      EXPECT_EQ(sounds.names(), std::vector<std::string>{"buttonclick.wav"});
    }
    // The saved data is emptied between cases. Without that, the "playername" stored for three
    // blanks would still be there for the next name, and its check would pass even if nothing had
    // been saved.
    game.removeCharacterEditorScreen();
    host.runFrames(1);
    registry.getLocal("tulloscrisporahd1", "/")->clear();
  }
}

// The name field and the on-screen keyboard edit one name: what the keyboard
// hands back leaves the field's caret at its end, where the next physical key
// types; a caret the player moved stays when the keyboard changed nothing.
TEST_F(Editor, PhysicalKeysTypeWhereTheOnScreenKeyboardLeftTheName) {
  auto& e = panel(false);
  auto& field = *e.clip->path<rt::TextField>("menu.customize.genderpanel.input_txt");
  auto& keyboard = *e.keyboardScreen;
  auto& input = host.runtime();
  auto onScreen = [&](std::initializer_list<const char*> keys) {
    for (const char* k : keys) press(*keyboard.clip->child(k));
  };

  press(field);  // the field takes the focus with its caret after "You"
  // Three backspaces remove "You" letter by letter, which works only if the press left the caret
  // behind the last letter.
  for (int i = 0; i < 3; ++i) testing_support::pressKey(input, rt::Keyboard::BACKSPACE);
  testing_support::typeKeys(input, "Mira");
  EXPECT_EQ(field.text(), "Mira");
  press(e, "menu.customize.genderpanel.changename_btn");
  ASSERT_TRUE(keyboard.clip->visible());
  // "Mira" loses its last letter and gains three. The first letter pressed comes out as a capital,
  // the next one small, and k_shift makes the b a capital, so "Mir" becomes "MirNaB".
  onScreen({"k_delete", "k_n", "k_a", "k_shift", "k_b"});
  // The physical Enter key closes the on-screen keyboard just as its done button does, and the
  // text goes back to the field.
  testing_support::pressKey(input, rt::Keyboard::ENTER);  // done
  EXPECT_FALSE(keyboard.clip->visible());
  EXPECT_EQ(field.text(), "MirNaB");
  // Six is the length of "MirNaB", so the caret stands behind the last letter.
  EXPECT_EQ(field.caretIndex(), 6);
  testing_support::typeKeys(input, "k");
  EXPECT_EQ(field.text(), "MirNaBk");

  // Left twice, then the keyboard shown and closed with no change: the caret stays.
  testing_support::pressKey(input, rt::Keyboard::LEFT);
  testing_support::pressKey(input, rt::Keyboard::LEFT);
  press(e, "menu.customize.genderpanel.changename_btn");
  onScreen({"done_btn"});
  // The name has seven letters and the caret was moved back from 7 to 5, so the hyphen lands
  // between the a and the B. A caret put at the end would give "MirNaBk-".
  testing_support::typeKeys(input, "-");
  EXPECT_EQ(field.text(), "MirNa-Bk");
  // A change made on the keyboard puts it at the end again.
  press(e, "menu.customize.genderpanel.changename_btn");
  // The full stop is not in the field's typing pattern, yet it stays, because it arrives with the
  // text the keyboard hands back. Typing then goes on behind it.
  onScreen({"k_period", "done_btn"});
  testing_support::typeKeys(input, "'o");
  EXPECT_EQ(field.text(), "MirNa-Bk.'o");
}

TEST_F(Editor, TheChefHandsOverToTheIntroOnceOnTheFadersLastFrame) {
  auto& e = panel(false);
  // Kept in a reference of its own, since the editor and its clip have been closed by the time the
  // frame is read.
  auto fader = e.clip->mc("fader");
  rt::Event cont("clickContinue");
  e.container->dispatchEvent(cont);
  int frames = 0;
  // Stops at the first frame on which the intro exists, so the fader's position is read at the
  // moment of the hand-over. The limit of 60 keeps a hand-over that does not come from hanging the
  // test.
  while (!game.introScreen && frames < 60) {
    host.runFrames(1);
    ++frames;
  }
  ASSERT_TRUE(game.introScreen);
  EXPECT_EQ(fader->currentFrame(), fader->totalFrames());
  EXPECT_LE(frames, fader->totalFrames());
  EXPECT_EQ(openPanels("CharacterEditor"), 0);
  host.runFrames(5);  // nothing of the closed editor runs on
  EXPECT_EQ(openPanels("CharacterEditor"), 0);
}

TEST_F(Editor, ANewWaiterIsHiredAndHandsOverToTheUnlockCardsOnce) {
  auto& e = panel(true);
  EXPECT_EQ(e.whichMode, "waiter");
  EXPECT_EQ(e.workerData, game.waiterData.get());
  EXPECT_EQ(text(e, "menu.customize.genderpanel.name_label"), "SERVER'S NAME:");
  EXPECT_EQ(text(e, "menu.customize.genderpanel.input_txt"), "Server");
  // Empties the call log, so the calls counted below come from Continue and the frames after it.
  log.take();
  rt::Event cont("clickContinue");
  e.container->dispatchEvent(cont);
  // The hiring is done inside the Continue event itself, before the fader has run a single frame;
  // only the unlock cards wait for the fade.
  EXPECT_TRUE(game.userData->didCreateWaiter);
  EXPECT_EQ(game.userData->waiterName, "Server");
  EXPECT_EQ(game.userData->whichWaiter, "custom");
  // Enough frames for the fade to end and for a second hand-over to show up, which is why the
  // unlock call is counted and not merely looked for.
  host.runFrames(30);
  const auto calls = log.take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "new unlock(true)"), 1);
  EXPECT_EQ(openPanels("WaiterEditor"), 0);
}

TEST_F(Editor, BackReturnsWithoutSaving) {
  panel(false);
  rt::Event back("clickBack");
  // Back works at once, without the fade, so the panels are checked with no frame run in between.
  opened().container->dispatchEvent(back);
  EXPECT_EQ(openPanels("CharacterEditor"), 0);
  EXPECT_EQ(openPanels("SlotSelect"), 1);
  EXPECT_FALSE(registry.getLocal("tulloscrisporahd1", "/")->data().has("playername"));

  panel(true);
  log.take();
  opened().container->dispatchEvent(back);
  EXPECT_EQ(openPanels("WaiterEditor"), 0);
  // The whole log is compared, not searched: opening the hire screen must be the one call that
  // Back makes.
  EXPECT_EQ(log.take(), std::vector<std::string>{"new hire"});
  EXPECT_FALSE(game.userData->didCreateWaiter);
}

TEST_F(Editor, TheGenderButtonsSetTheLookAndMarkTheirChoice) {
  auto& e = panel(false);
  // Choosing a woman clears the facial hair and picks bangs; choosing a man clears the bangs
  // again. The chosen button stands on frame 1 and the other one on frame 2, and the lower hair
  // panel changes its title with the gender.
  press(e, "menu.customize.genderpanel.female_btn");
  EXPECT_EQ(game.workerData->gender, WorkerData::GENDER_FEMALE);
  EXPECT_EQ(game.workerData->facialhair, "");
  EXPECT_NE(game.workerData->bangs, "");
  EXPECT_EQ(at(e, "menu.customize.genderpanel.female_btn").currentFrame(), 1);
  EXPECT_EQ(at(e, "menu.customize.genderpanel.male_btn").currentFrame(), 2);
  EXPECT_TRUE(e.didChange);
  EXPECT_EQ(text(e, "menu.customize.hairpanel.label_txt"), "BANG STYLE");

  // After the hair palette was opened the colour stays as chosen.
  press(e, "menu.customize.haircolor_btn");
  press(e, "menu.customize.haircolor_palette.haircolor31");
  press(e, "menu.customize.genderpanel.male_btn");
  EXPECT_EQ(game.workerData->hairColor, WorkerData::hairColorOptions[31]);
  EXPECT_EQ(game.workerData->bangs, "");
  EXPECT_EQ(text(e, "menu.customize.hairpanel.label_txt"), "FACIAL HAIR");
}

// --- closing an ordinary editor ---

struct ExitCase {
  const char* what;
  bool rename;
  // The text the keyboard hands back; it is read only when rename is set.
  std::string typed;
  bool changeColour;
  // How many trace lines of each kind closing must write. At most one of the two is 1: a changed
  // look is saved as a change and takes a new name with it.
  int saveNewName, saveChange;
  std::string storedName;
};

// Opening the keyboard is enough to count as a rename, so "SAVE NEW NAME" is written even when the
// text is the same or is refused. Three blanks keep the old name here, while the first-time form
// accepts them; four blanks are stored.
TEST_F(Editor, WhatClosingAnOrdinaryEditorSavesAndAnnounces) {
  for (const ExitCase& c : std::vector<ExitCase>{
           {"nothing changed", false, "", false, 0, 0, "Sam"},
           {"renamed", true, "Kit", false, 1, 0, "Kit"},
           {"keyboard opened, no edit", true, "Sam", false, 1, 0, "Sam"},
           {"renamed to three blanks", true, "   ", false, 1, 0, "Sam"},
           {"renamed to four blanks", true, "    ", false, 1, 0, "    "},
           {"a full stop is kept", true, "K.t", false, 1, 0, "K.t"},
           {"colour changed", false, "", true, 0, 1, "Sam"},
           {"renamed and colour changed", true, "Kit", true, 0, 1, "Kit"}}) {
    SCOPED_TRACE(c.what);
    // Swatch 25 below has to differ from the current colour, because a press on the current one
    // closes the palette without marking a change.
    game.workerData->hairColor = WorkerData::hairColorOptions[0];
    auto& e = embedded();
    int broadcasts = 0;
    // The listener is on the api object, which outlives the editor, so it still hears what is sent
    // while the editor closes. The scope ends with each pass, and no probe counts the events of
    // the next case.
    rt::ListenerScope probe;
    probe.listen(*game.apiHelper->api, "workerChange", [&](rt::Event&) { ++broadcasts; });
    if (c.rename) {
      press(e, "namerollover_btn");
      EXPECT_TRUE(e.keyboardScreen->clip->visible());
      // Sets the keyboard's text directly, which allows a case such as four blanks without key
      // presses; done_btn then returns it by the normal way.
      e.keyboardScreen->currentText = c.typed;
      press(*e.keyboardScreen->clip->child("done_btn"));
    }
    if (c.changeColour) {
      e.clickSectionCustomize();
      press(e, "menu.customize.haircolor_btn");
      press(e, "menu.customize.haircolor_palette.haircolor25");
    }
    closeEmbedded();
    EXPECT_EQ(traced("SAVE NEW NAME"), c.saveNewName);
    EXPECT_EQ(traced("SAVE CHANGE"), c.saveChange);
    // A look change is broadcast once. A new name alone is stored without a broadcast.
    EXPECT_EQ(broadcasts, c.changeColour ? 1 : 0);
    EXPECT_EQ(game.userData->myName, c.storedName);
  }
}

// --- face controls ---

struct SliderCase {
  const char* panel;
  // Where the pointer takes the knob, in the panel's coordinates; it may lie outside the track.
  double knobX;
  // A pointer to the member of the look that this slider writes, so one loop can check different
  // fields.
  double WorkerData::*field;
  double stored;
  // Where the knob must stand after the release, which differs from knobX when the track's end
  // stopped it.
  double knobAt;
};

// The track runs from 8.5 to 92.5 with its middle at 50.5. Eye height is -4 at the left end and 0
// in the middle, so 55.75 is 5.25 / 42 * 4 = 0.5, which is stored as the whole number 1. The knob
// itself is not snapped and stays at 55.75. Head scale is continuous: 0.9 at the left end, 1.1 at
// the right.
TEST_F(Editor, SlidersClampTheKnobAndStoreWholeOrContinuousValues) {
  auto& e = embedded();
  e.clickSectionCustomize();
  for (const SliderCase& c : std::vector<SliderCase>{
           {"eyeheight_panel", 50.5, &WorkerData::eyeHeight, 0, 50.5},
           {"eyeheight_panel", 55.75, &WorkerData::eyeHeight, 1, 55.75},
           {"eyeheight_panel", -40, &WorkerData::eyeHeight, -4, 8.5},
           {"headscale_panel", 8.5, &WorkerData::headScale, 0.9, 8.5},
           {"headscale_panel", 50.5, &WorkerData::headScale, 1.0, 50.5},
           {"headscale_panel", 300, &WorkerData::headScale, 1.1, 92.5},
           {"weight_panel", 92.5, &WorkerData::weightScale, 1.35, 92.5},
           {"headheight_panel", 8.5, &WorkerData::headHeight, -10, 8.5}}) {
    SCOPED_TRACE(std::string(c.panel) + " at " + std::to_string(c.knobX));
    // One editor serves the whole table, so a drag starts wherever the last one left its knob, for
    // example at the clamped left end.
    drag(e, c.panel, c.knobX);
    EXPECT_NEAR((*game.workerData).*c.field, c.stored, 1e-9);
    EXPECT_NEAR(at(e, std::string("menu.customize.") + c.panel + ".slider").x(), c.knobAt, 1e-9);
  }
  EXPECT_TRUE(e.didChange);
}

TEST_F(Editor, ReleasingThePointerEndsTheDragWithAClick) {
  auto& e = embedded();
  e.clickSectionCustomize();
  sounds.clear();
  press(e, "menu.customize.mouthheight_panel.slider");
  EXPECT_EQ(e.draggingWhichSlider, "");  // the press let go over the game at once
  // One click comes from taking the knob and one from letting it go.
  EXPECT_EQ(clicks(), 2);
}

// A slider's knob let go beside the art of a wide window, or outside the window,
// where the release reaches only the stage, ends the drag all the same.
TEST_F(Editor, ASliderEndsOnAReleaseAwayFromTheArt) {
  auto& e = embedded();
  e.clickSectionCustomize();
  // The wide window leaves room beside the art, where no object of the game is under the pointer.
  // handleResize then lets the game lay itself out for the new size before the points are worked
  // out.
  host.runtime().resize(1136, 640);
  host.runFrames(1);
  game.handleResize();
  for (const rt::Point& up : testing_support::releasesBesideTheArt(host)) {
    SCOPED_TRACE(std::to_string(up.x) + ", " + std::to_string(up.y));
    testing_support::holdAtMiddle(host, *e.clip->pathObject("menu.customize.mouthheight_panel.slider"));
    ASSERT_EQ(e.draggingWhichSlider, "mouthheight");
    // Cleared while the knob is held, so the sound of taking it is gone and the single click
    // counted below is that of the release.
    sounds.clear();
    testing_support::releaseAt(host, up);
    EXPECT_EQ(e.draggingWhichSlider, "");
    EXPECT_EQ(clicks(), 1);
  }
}

struct StepperCase {
  const char* what;
  // The path below menu.customize. The part before the dot is the panel, which also holds the text
  // that shows the count.
  const char* button;
  double WorkerData::*field;
  double before, after;
  const char* text;
};

// A step past either end goes round to the other. A stored eye look that is not in the offered
// list has no place to step from, so next goes to the first entry and back goes to the last.
TEST_F(Editor, SteppersWrapAtBothEnds) {
  auto& e = embedded();
  e.clickSectionCustomize();
  for (const StepperCase& c : std::vector<StepperCase>{
           {"eye type forward past 40", "eyetype_panel.next_btn", &WorkerData::eyeStyle, 40, 1, "1/40"},
           {"eye type back past 1", "eyetype_panel.prev_btn", &WorkerData::eyeStyle, 1, 40, "40/40"},
           {"mouth forward past 21", "mouthdefault_panel.next_btn", &WorkerData::mouthDefaultExpression, 21, 1,
            "1/21"},
           {"mouth back past 1", "mouthdefault_panel.prev_btn", &WorkerData::mouthDefaultExpression, 1, 21, "21/21"},
           {"eye look not offered, next", "eyedefault_panel.next_btn", &WorkerData::eyeDefaultExpression, 7, 1,
            "1/12"},
           {"eye look not offered, back", "eyedefault_panel.prev_btn", &WorkerData::eyeDefaultExpression, 7, 12,
            "12/12"}}) {
    SCOPED_TRACE(c.what);
    (*game.workerData).*c.field = c.before;
    sounds.clear();
    press(e, std::string("menu.customize.") + c.button);
    EXPECT_EQ((*game.workerData).*c.field, c.after);
    // Cuts the path at the dot: "eyetype_panel.next_btn" gives "eyetype_panel".
    const std::string panel = std::string(c.button).substr(0, std::string(c.button).find('.'));
    EXPECT_EQ(text(e, "menu.customize." + panel + ".amount_txt"), c.text);
    EXPECT_EQ(clicks(), 1);
  }
  // While figures run every stepper ignores presses, silently.
  e.isRunning = true;
  game.workerData->eyeStyle = 5;
  sounds.clear();
  for (const char* b : {"eyetype_panel.next_btn", "eyedefault_panel.next_btn", "mouthdefault_panel.next_btn"})
    press(e, std::string("menu.customize.") + b);
  // Called directly, since the accessory panel is hidden in an ordinary editor and a press could
  // not reach it. The temporary event lives until the end of this statement, which covers the
  // call.
  e.clickChangeAccessory(*std::make_unique<rt::Event>("mouseDown"));
  EXPECT_EQ(game.workerData->eyeStyle, 5);
  EXPECT_EQ(clicks(), 0);
}

TEST_F(Editor, TheAccessoryStepperShowsZeroForAnUnofferedTagAndAlwaysApplies) {
  // A first-time panel is used because that is where the accessory stepper is shown.
  auto& e = panel(false);
  ASSERT_GE(e.available_accd.size(), 1u);
  EXPECT_EQ(e.available_accd.front(), "");
  game.workerData->accd = "no-such-glasses";
  // The list and the worn index are rebuilt first, then the panels are filled from them. A tag
  // that is not in the list has index -1, and as the text shows the index plus one, it reads "0/"
  // and the count.
  e.getAvailableClothing(true);
  e.populateCustomizePanels();
  const std::string count = std::to_string(e.available_accd.size());
  EXPECT_EQ(text(e, "menu.customize.accd_panel.amount_txt"), "0/" + count);
  EXPECT_EQ(e.which_accd, -1);
  // From -1 a step forward gives index 0, the empty tag that means no accessory. The step back
  // from 0 then wraps to the last entry, where the text shows the count on both sides.
  press(e, "menu.customize.accd_panel.next_btn");
  EXPECT_EQ(game.workerData->accd, "");
  EXPECT_EQ(text(e, "menu.customize.accd_panel.amount_txt"), "1/" + count);
  press(e, "menu.customize.accd_panel.prev_btn");
  EXPECT_EQ(game.workerData->accd, e.available_accd.back());
  EXPECT_EQ(text(e, "menu.customize.accd_panel.amount_txt"), count + "/" + count);
  EXPECT_EQ(e.worker->clip->currentLabel(), std::optional<std::string>("react2"));

  // With nothing offered the stepper stays on no accessory.
  e.available_accd.clear();
  for (const char* b : {"prev_btn", "next_btn"}) {
    press(e, std::string("menu.customize.accd_panel.") + b);
    EXPECT_EQ(e.which_accd, 0) << b;
    EXPECT_EQ(game.workerData->accd, "") << b;
  }
}

TEST_F(Editor, PalettesOpenOneAtATimeAndTheCurrentColourOnlyCloses) {
  auto& e = embedded();
  e.clickSectionCustomize();
  press(e, "menu.customize.skincolor_btn");
  EXPECT_TRUE(shown(e, "menu.customize.skincolor_palette"));
  EXPECT_FALSE(shown(e, "menu.customize.haircolor_palette"));
  const int current = 0;
  game.workerData->skinTone = WorkerData::skinToneOptions[current];
  e.updatePaletteSelection();
  // Updating the selection closes an open palette as well, so it has to be opened again before its
  // swatches can be pressed.
  EXPECT_FALSE(shown(e, "menu.customize.skincolor_palette"));
  press(e, "menu.customize.skincolor_btn");
  // Frame 3 marks the swatch of the current colour, frame 1 an ordinary one.
  EXPECT_EQ(at(e, "menu.customize.skincolor_palette.skincolor0").currentFrame(), 3);
  sounds.clear();
  // Pressing the current colour makes its click and closes the palette but must not mark a change,
  // or closing the editor would save and broadcast for nothing.
  press(e, "menu.customize.skincolor_palette.skincolor0");
  EXPECT_FALSE(e.didChange);
  EXPECT_FALSE(shown(e, "menu.customize.skincolor_palette"));
  EXPECT_EQ(clicks(), 1);

  press(e, "menu.customize.skincolor_btn");
  press(e, "menu.customize.skincolor_palette.skincolor4");
  EXPECT_EQ(game.workerData->skinTone, 0x926041u);
  EXPECT_TRUE(e.didChange);
  EXPECT_EQ(at(e, "menu.customize.skincolor_palette.skincolor4").currentFrame(), 3);
  EXPECT_EQ(at(e, "menu.customize.skincolor_palette.skincolor0").currentFrame(), 1);
  // The swatch is tinted by multipliers, one for each colour channel. The red part of 0x926041 is
  // 0x92, or 146, so the multiplier is 146 / 255, about 0.573.
  EXPECT_NEAR(e.clip->path("menu.customize.skincolor_swatch")->colorTransform().redMultiplier, 0x92 / 255.0, 1e-9);

  // A new hair colour redraws the pictures on the page shown, without moving it.
  e.hairPage = 1;
  // With false the page stays as set; true would jump to the page of the worn style.
  e.populateHairPanels(false);
  // A copy of the list with its references, so the old pictures still exist after the redraw and
  // can be asked whether their pixels were let go.
  const auto before = e.hairThumbs;
  press(e, "menu.customize.haircolor_btn");
  press(e, "menu.customize.haircolor_palette.haircolor0");
  EXPECT_EQ(e.hairPage, 1);
  for (const auto& old : before) EXPECT_FALSE(old->bitmapData()) << "an old picture was kept";
  EXPECT_LE(e.hairThumbs.size(), 7u);
}

TEST_F(Editor, RandomHairFollowsTheGenderAndTheNaturalColours) {
  auto& e = embedded();
  auto& look = *game.workerData;
  // The draw is random, so one pass proves little; forty rounds give a bad table entry a fair
  // chance to come up.
  for (int round = 0; round < 40; ++round) {
    look.gender = WorkerData::GENDER_FEMALE;
    // Set anew before both draws: a woman's draw must remove it, a man's must leave it alone.
    look.facialhair = "goatee2";
    e.randomizeHair(true);
    // The tables hold style names without the "hair_" at the front, so the first five characters
    // are cut off before the comparison.
    EXPECT_TRUE(std::count(e.randomGirlHair.begin(), e.randomGirlHair.end(), look.hair.substr(5)));
    EXPECT_EQ(look.bangs.rfind("hairparts_b_", 0), 0u);
    EXPECT_TRUE(game.clothingData->clothingExists(look.bangs)) << look.bangs;
    EXPECT_EQ(look.facialhair, "");
    bool natural = false;
    // The table holds indexes into the colour options, not colours, so each index is looked up
    // before it is compared.
    for (int i : e.randomHairColors) natural |= WorkerData::hairColorOptions[static_cast<std::size_t>(i)] == look.hairColor;
    EXPECT_TRUE(natural);

    look.gender = WorkerData::GENDER_MALE;
    look.facialhair = "goatee2";
    look.hairColor = 0xFFFFFF;
    // With false just the style is drawn. White is set first to show that the hair colour is left
    // as it was.
    e.randomizeHair(false);
    EXPECT_TRUE(std::count(e.randomGuyHair.begin(), e.randomGuyHair.end(), look.hair.substr(5)));
    EXPECT_EQ(look.bangs, "");
    EXPECT_EQ(look.facialhair, "goatee2");
    EXPECT_EQ(look.hairColor, 0xFFFFFFu);
  }
  // The start-up check names the one table entry the catalogue lacks; it is never drawn.
  EXPECT_TRUE(trace.has("ERROR - Could not find hairparts_b_bettie for randomizer"));
  EXPECT_FALSE(trace.has("ERROR - There is no Hair Color"));
}

// --- offer lists and picture pages ---

TEST_F(Editor, OfferListsAndWhichAreHeadedByTheEmptyTag) {
  auto& e = embedded();
  // A worn item that the catalogue does not offer, to reach the case where the index is -1.
  game.workerData->jacket = "no-such-jacket";
  e.getAvailableClothing(true);
  struct Row {
    const char* type;
    // True when the list starts with the empty tag, which means the item can be left off. Hair,
    // shirt, pants and shoes have no such entry, so something is worn there.
    bool headedByNothing;
  };
  for (const Row& r : std::vector<Row>{{"hair", false}, {"accd", true}, {"facialhair", true}, {"bangs", true},
                                       {"pants", false}, {"shirt", false}, {"jacket", true}, {"shoes", false},
                                       {"acca", true}, {"accb", true}, {"accc", true}, {"hat", true}}) {
    SCOPED_TRACE(r.type);
    const auto& list = e.availableList(r.type);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().empty(), r.headedByNothing);
    const std::string& worn = e.wornTag(r.type);
    const auto at = std::find(list.begin(), list.end(), worn);
    // The index is the place of the worn tag in the offered list, counting the empty tag as 0
    // where there is one, or -1 when the tag is not listed.
    EXPECT_EQ(e.whichIndex(r.type), at == list.end() ? -1 : static_cast<double>(at - list.begin()));
  }
  EXPECT_EQ(e.which_jacket, -1);

  // A first-time flow builds only hair, face accessory, facial hair and bangs.
  closeEmbedded();
  auto& first = panel(false);
  EXPECT_TRUE(first.available_shirt.empty());
  EXPECT_TRUE(first.available_hat.empty());
  EXPECT_FALSE(first.available_bangs.empty());
  // The list built by the first-time editor must be exactly the catalogue's answer plus one entry,
  // the empty tag at its head.
  const auto defaults = game.clothingData->getAvailableClothingTags("accd", game.workerData->gender, false, true);
  EXPECT_EQ(first.available_accd.size(), defaults.size() + 1);
}

TEST_F(Editor, HairPagesWrapAndResetToTheWornStyle) {
  auto& e = embedded();
  e.clickSectionCustomize();
  // The list is brought to exactly nine styles, and places added by the resize get a real tag,
  // because an empty one has no picture.
  e.available_hair.resize(9);
  for (std::size_t i = 0; i < 9; ++i) e.available_hair[i] = e.available_hair[i].empty() ? "hair_short01" : e.available_hair[i];
  // Index 8 at seven to a page is page 1, slot 1. So thumb1 is marked as worn on frame 3, and
  // thumb2 and those after it are past the end of the list: frame 4, and deaf to the pointer.
  game.workerData->hair = e.available_hair[8];
  e.populateHairPanels(true);
  auto& hair = at(e, "menu.customize.hairpanel.hair_panel");
  EXPECT_EQ(e.hairPage, 1);
  EXPECT_EQ(hair.mc("thumb1")->currentFrame(), 3);
  EXPECT_EQ(hair.mc("thumb2")->currentFrame(), 4);
  EXPECT_FALSE(hair.mc("thumb2")->mouseEnabled());
  // Two pages need two dots. The one of the current page is on frame 2, and dot2 is hidden.
  EXPECT_EQ(hair.mc("dot1")->currentFrame(), 2);
  EXPECT_TRUE(hair.child("dot0")->visible());
  EXPECT_FALSE(hair.child("dot2")->visible());
  sounds.clear();
  // Page 1 is the last page, so next goes round to 0 and back goes round to 1 again. Turning pages
  // makes no click, unlike the steppers.
  press(e, "menu.customize.hairpanel.hair_panel.next_btn");
  EXPECT_EQ(e.hairPage, 0);
  press(e, "menu.customize.hairpanel.hair_panel.prev_btn");
  EXPECT_EQ(e.hairPage, 1);
  EXPECT_EQ(clicks(), 0);
  EXPECT_LE(e.hairThumbs.size(), 7u);

  // An empty list stays on page 0 both ways.
  e.available_hair.clear();
  for (const char* b : {"prev_btn", "next_btn"}) {
    press(e, std::string("menu.customize.hairpanel.hair_panel.") + b);
    EXPECT_EQ(e.hairPage, 0) << b;
  }

  // More pages than dots: none lit past the tenth page.
  e.available_hair.assign(75, "hair_short01");
  // 75 styles fill ten pages of seven and put five on an eleventh. Its index is 10, but the dots
  // end at dot9, so drawing it must light none and must not look for a missing dot.
  e.hairPage = 10;
  e.populateHairPanels(false);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(hair.mc("dot" + std::to_string(i))->currentFrame(), 1);
}

TEST_F(Editor, TheNoBangsSignFollowsAWomansHair) {
  auto& e = panel(false);
  // The sign matters for a woman, whose lower hair panel offers bangs; a man's offers facial hair.
  press(e, "menu.customize.genderpanel.female_btn");
  std::string plain, taking;
  for (const auto& item : game.clothingData->clothing) {
    if (item.type != "hair") continue;
    // Each hair style in the catalogue goes into one of the two strings by whether it supports
    // bangs. Later styles overwrite earlier ones, so one example of each kind is left.
    const bool takes = game.clothingData->clothingHasOption(item.tag, dinerGame::data::ClothingItem::OPTIONS_SUPPORTS_BANGS);
    (takes ? taking : plain) = item.tag;
  }
  ASSERT_FALSE(plain.empty());
  ASSERT_FALSE(taking.empty());
  auto sign = e.clip->pathObject("menu.customize.hairpanel.bang_panel.notsupported");
  const std::string bangs = game.workerData->bangs;
  for (const auto& [tag, signShown] : std::vector<std::pair<std::string, bool>>{
           {plain, true}, {taking, false}, {"hair_vovez", false}}) {
    SCOPED_TRACE(tag);
    game.workerData->hair = tag;
    // Called directly after changing the tag, to check that the sign is worked out from the worn
    // hair. The bangs tag itself must survive, as the check after the loop shows.
    e.populateBangsPanels(true);
    EXPECT_EQ(sign->visible(), signShown);
  }
  EXPECT_EQ(game.workerData->bangs, bangs);
  // A hair choice sets the sign as well.
  e.hairPage = 0;
  // A list of one puts the plain style in slot 0, where the press finds it.
  e.available_hair = {plain};
  e.populateHairPanels(false);
  press(e, "menu.customize.hairpanel.hair_panel.thumb0");
  EXPECT_EQ(game.workerData->hair, plain);
  EXPECT_TRUE(sign->visible());
}

TEST_F(Editor, ClosingFreesEveryThumbnail) {
  auto& e = embedded();
  // These references keep the pictures alive after the editor is gone, so the test can see that
  // closing let go of their pixels and took them off the display list.
  std::vector<rt::Ref<rt::Bitmap>> all;
  for (auto* list : {&e.hairThumbs, &e.bangsThumbs, &e.clothingThumbs}) {
    EXPECT_LE(list->size(), 15u);
    all.insert(all.end(), list->begin(), list->end());
  }
  ASSERT_FALSE(all.empty());
  // The pixel data is held apart from its bitmap, since the check asks whether the data itself was
  // disposed.
  auto backdrop = e.backdropBitmap->bitmapData();
  closeEmbedded();
  for (const auto& picture : all) {
    EXPECT_FALSE(picture->bitmapData());
    EXPECT_EQ(picture->parent(), nullptr);
  }
  EXPECT_TRUE(backdrop->disposed());
}

// --- clothes ---

TEST_F(Editor, AFullyChangedOutfitReportsTheBadgeTagAfterEveryChoice) {
  auto& e = embedded();
  auto& look = *game.workerData;
  // Reads the running count of the clothes badge, or -1 if the game has no such badge. Only the
  // change between two readings is used.
  const auto tally = [&] {
    for (const auto& b : game.challengeManager->badges)
      if (b.tagName == "changeclothes") return b.tally;
    return -1.0;
  };
  // A catalogue item of the type for the chef's gender, other than `not`.
  const auto item = [&](const std::string& type, const std::string& notThis) {
    for (const auto& c : game.clothingData->clothing)
      if (c.type == type && c.tag != notThis && (c.gender == "all" || c.gender == look.gender || c.gender == "swap"))
        return c.tag;
    return std::string();
  };
  // Puts an item on by a real press. The editor's own list is replaced through the reference by
  // two entries, so the item is in slot 1 of page 0 whatever the catalogue offers. The list is
  // rebuilt before it is replaced, as a later rebuild would undo it.
  const auto wear = [&](const std::string& type, const std::string& tag) {
    ASSERT_FALSE(tag.empty()) << type;
    e.clothingMode = type;
    e.getAvailableClothing(true);
    auto& list = e.availableList(type);
    list = {"", tag};
    e.clothingPage = 0;
    e.populateClothingPanels(false);
    press(e, "menu.clothes.thumb1");
    EXPECT_EQ(e.wornTag(type), tag);
  };
  look.shirt = "shirt_00";
  look.pants = "pants_01";
  look.shoes = "shoes1";
  look.hat = "";
  e.clickSectionClothes();
  const double start = tally();
  wear("shirt", item("shirt", "shirt_00"));
  wear("pants", item("pants", "pants_01"));
  wear("shoes", item("shoes", "shoes1"));
  // Shirt, pants and shoes differ from the starting outfit, but the hat is still empty, so the
  // outfit is not yet fully changed.
  EXPECT_EQ(tally(), start);
  wear("hat", "hat01");
  EXPECT_EQ(tally(), start);
  // Neither no hat nor "hat01" counts as a change. This one is a different hat, so the choice
  // raises the badge's count.
  wear("hat", item("hat", "hat01"));
  EXPECT_GT(tally(), start);
  EXPECT_EQ(e.worker->clip->currentLabel(), std::optional<std::string>("react2"));
  // While a figure runs, the item is worn but nobody reacts.
  e.isRunning = true;
  // The label shows what the figure is doing. wear() still checks that the shirt was put on, and
  // the label must stay at "run".
  e.worker->playAnimation("run");
  wear("shirt", "shirt_00");
  EXPECT_EQ(e.worker->clip->currentLabel(), std::optional<std::string>("run"));
  e.isRunning = false;
}

TEST_F(Editor, ClothingPagesShowEmptySlotsAndWrap) {
  auto& e = embedded();
  e.clickSectionClothes();
  // Sixteen shirts fill one page of fifteen and leave one for the second. On that page slot 0
  // holds the worn shirt, on frame 3, and the other fourteen slots are empty, on frame 4, and
  // ignore the pointer.
  e.available_shirt.assign(16, "shirt_00");
  e.clothingMode = "shirt";
  e.clothingPage = 1;
  e.populateClothingPanels(false);
  auto& clothes = at(e, "menu.clothes");
  EXPECT_EQ(clothes.mc("thumb0")->currentFrame(), 3);
  for (int i = 1; i < 15; ++i) {
    EXPECT_EQ(clothes.mc("thumb" + std::to_string(i))->currentFrame(), 4);
    EXPECT_FALSE(clothes.mc("thumb" + std::to_string(i))->mouseEnabled());
  }
  EXPECT_EQ(text(e, "menu.clothes.amount_txt"), "2/2");
  EXPECT_EQ(text(e, "menu.clothes.label_txt"), "SHIRTS");
  // From the second of two pages next wraps to the first, which the text shows as "1/2" because it
  // counts pages from one.
  press(e, "menu.clothes.next_btn");
  EXPECT_EQ(text(e, "menu.clothes.amount_txt"), "1/2");
  EXPECT_LE(e.clothingThumbs.size(), 15u);
}

TEST_F(Editor, NewClothingStarsClearWhenTheirTabIsOpened) {
  game.userData->hasNewClothingTypes = {"hat", "shirt"};
  auto& e = embedded();
  // createNewSlot reset the flags: set them again and rebuild the section.
  game.userData->hasNewClothingTypes = {"hat", "shirt"};
  // false takes the section down and true builds it again, which is when the stars are set from
  // the flags.
  e.setupClothingMenu(false);
  e.setupClothingMenu(true);
  auto& hatStar = at(e, "menu.clothes.hat_tab.newstar");
  EXPECT_TRUE(hatStar.visible());
  EXPECT_TRUE(hatStar.isPlaying());
  EXPECT_FALSE(shown(e, "menu.clothes.pants_tab.newstar"));
  // The clothes section opens on the shirts, so opening it counts as having looked at them: the
  // star and the stored flag both go. The hat's star stays until its own tab is pressed.
  press(e, "menu.tabs.clothes_btn");
  EXPECT_FALSE(shown(e, "menu.clothes.shirt_tab.newstar"));
  EXPECT_FALSE(game.userData->hasNewClothingFlag("shirt"));
  press(e, "menu.clothes.hat_tab");
  EXPECT_FALSE(hatStar.visible());
  EXPECT_FALSE(game.userData->hasNewClothingFlag("hat"));
  EXPECT_EQ(e.clothingMode, "hat");
  // Frame 3 marks the open tab and frame 1 a closed one.
  EXPECT_EQ(at(e, "menu.clothes.hat_tab").currentFrame(), 3);
  EXPECT_EQ(at(e, "menu.clothes.shirt_tab").currentFrame(), 1);
  EXPECT_EQ(text(e, "menu.clothes.label_txt"), "HATS");
}

// --- sections and the switch ---

TEST_F(Editor, TheSwitchShowsOnlyInClothesAndCustomiseWithAWaiter) {
  for (bool withWaiter : {false, true}) {
    SCOPED_TRACE(withWaiter);
    // The editor opens on the stats, where the switch is hidden even when there is a waiter. The
    // gender and accessory panels belong to the first-time flow and stay hidden here.
    auto& e = embedded(withWaiter);
    EXPECT_TRUE(shown(e, "menu.stats"));
    EXPECT_FALSE(shown(e, "menu.switcher"));
    EXPECT_FALSE(shown(e, "menu.customize.genderpanel"));
    EXPECT_FALSE(shown(e, "menu.customize.accd_panel"));
    EXPECT_EQ(at(e, "menu.tabs").currentLabel(), std::optional<std::string>("stats"));
    press(e, "menu.tabs.clothes_btn");
    EXPECT_EQ(shown(e, "menu.switcher"), withWaiter);
    press(e, "menu.tabs.body_btn");
    EXPECT_EQ(shown(e, "menu.switcher"), withWaiter);
    EXPECT_TRUE(shown(e, "menu.customize"));
    press(e, "menu.tabs.stats_btn");
    EXPECT_FALSE(shown(e, "menu.switcher"));
    closeEmbedded();
  }
}

TEST_F(Editor, APremadeChefOffersNoCustomiseTabNorRenaming) {
  game.userData->createNewSlot(1, "", "zovid");
  trace.lines.clear();
  auto container = rt::make<rt::MovieClip>();
  game.clip->addChild(container);
  // Built by hand, because embedded() makes a slot with a custom chef. The character is read at
  // construction, so the slot has to be set up first.
  editor = std::make_unique<CharacterEditorScreen>(&game, container, rt::Value());
  EXPECT_FALSE(shown(*editor, "menu.tabs.body_btn"));
  EXPECT_FALSE(shown(*editor, "namerollover_btn"));
  EXPECT_TRUE(shown(*editor, "name_txt"));
}

TEST_F(Editor, SwitchingRunsTheFiguresAcross) {
  auto& e = embedded(true);
  game.userData->waiterName = "Wes";
  press(e, "menu.tabs.clothes_btn");
  // A bare pointer, used just to compare identities: the figure that was in front must become the
  // leaving one and not be a new object.
  auto* oldFront = e.worker.get();
  sounds.clear();
  press(e, "menu.switcher.slider.switch_btn");
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(e.whichMode, "waiter");
  EXPECT_EQ(e.workerData, game.waiterData.get());
  EXPECT_TRUE(e.isRunning);
  EXPECT_EQ(e.leavingWorker.get(), oldFront);
  // The new figure starts 220 to the left of its resting place at 185, which is -35, and runs in
  // from there.
  EXPECT_DOUBLE_EQ(e.worker->clip->x(), 185 - 220);
  EXPECT_EQ(text(e, "name_txt"), "Wes");

  // Presses while the figures run or the switch moves do nothing, silently.
  sounds.clear();
  press(e, "menu.switcher.slider.switch_btn");
  EXPECT_EQ(e.whichMode, "waiter");
  EXPECT_EQ(clicks(), 0);

  int frames = 0;
  while (e.leavingWorker && frames < 100) {
    host.runFrames(1);
    ++frames;
  }
  // The old figure is gone after 22 frames and the new one comes to rest six frames later, at 28.
  // The loops stop at 100, so a figure that does not arrive fails the count instead of hanging the
  // test.
  EXPECT_EQ(frames, 22);
  while (e.isRunning && frames < 100) {
    host.runFrames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 28);
  EXPECT_DOUBLE_EQ(e.worker->clip->x(), 185);
  EXPECT_DOUBLE_EQ(e.workerReverse->clip->x(), 104);
  EXPECT_EQ(e.worker->clip->currentLabel(), std::optional<std::string>("react1"));
  auto& slider = at(e, "menu.switcher.slider");
  EXPECT_EQ(slider.currentFrame(), slider.totalFrames());
}

// The whole switch is its button: a tap on either caption, on the track or on
// the knob flips it, whichever end the knob is at.
TEST_F(Editor, ATapAnywhereOnTheSwitchFlipsIt) {
  auto& e = embedded(true);
  press(e, "menu.tabs.clothes_btn");
  const auto& face = at(e, "menu.switcher");
  const rt::Rectangle box = face.getBounds(nullptr);
  std::string mode = e.whichMode;
  // Fractions of the switch's width, from one caption to the other. The mode flips with each tap,
  // so the points are tried with the knob at alternating ends.
  for (double along : {0.03, 0.2, 0.4, 0.5, 0.65, 0.85, 0.97}) {
    SCOPED_TRACE(along);
    const double x = box.x + box.width * along, y = box.y + box.height / 2;
    // The hit may be a piece of art inside the button, so the search climbs through the parents.
    // It ends with null when the press would land outside switch_btn.
    const rt::DisplayObject* hit = host.runtime().hitTarget(x, y);
    while (hit && hit->name() != "switch_btn") hit = hit->parent();
    ASSERT_TRUE(hit) << "the switch does not take the press at " << x << ", " << y;
    host.pointerDown(x, y);
    host.pointerUp(x, y);
    EXPECT_NE(e.whichMode, mode);
    mode = e.whichMode;
    // Presses are ignored while the figures run or the knob moves, so both must have ended before
    // the next tap can count.
    for (int frames = 0; (e.isRunning || e.leavingWorker) && frames < 200; ++frames) host.runFrames(1);
    host.runFrames(10);  // the knob reaches its end
  }
}

TEST_F(Editor, ARenamedChefIsStoredAtTheSwitch) {
  auto& e = embedded(true);
  game.userData->waiterName = "Wes";
  press(e, "namerollover_btn");
  e.keyboardScreen->currentText = "Kit";
  press(*e.keyboardScreen->clip->child("done_btn"));
  // After the keyboard closes the new name is held by the editor and the user's data still has the
  // old one. Switching stores it, since the name shown from then on is the waiter's.
  EXPECT_EQ(game.userData->myName, "Sam");
  e.switchWorkerMode("waiter");
  EXPECT_EQ(game.userData->myName, "Kit");
  EXPECT_EQ(text(e, "name_txt"), "Wes");
}

TEST_F(Editor, SwitchingToAPremadeWaiterLeavesCustomiseForClothes) {
  auto& e = embedded(true);
  game.userData->whichWaiter = "davo";
  game.isSmallScreen = true;
  press(e, "menu.tabs.body_btn");
  sounds.clear();
  // The customise section is open and a premade waiter cannot be customised, so the switch moves
  // to the clothes first. That section change makes its own click.
  e.clickSwitchWorkerMode();
  EXPECT_EQ(clicks(), 2);  // the section's click and the switch's
  EXPECT_TRUE(shown(e, "menu.clothes"));
  EXPECT_FALSE(shown(e, "menu.customize"));
  EXPECT_FALSE(shown(e, "menu.tabs.body_btn"));
  EXPECT_FALSE(shown(e, "namerollover_btn"));
  // A small screen swaps at once: no run, no reaction.
  EXPECT_FALSE(e.isRunning);
  EXPECT_FALSE(e.leavingWorker);
  EXPECT_DOUBLE_EQ(e.worker->clip->x(), 185);
  EXPECT_NE(e.worker->clip->currentLabel(), std::optional<std::string>("react1"));

  // Lets the knob finish its move, because a switch during it would be ignored.
  host.runFrames(10);
  e.clickSwitchWorkerMode();
  EXPECT_EQ(e.whichMode, "worker");
  EXPECT_TRUE(shown(e, "menu.tabs.body_btn"));
  EXPECT_TRUE(shown(e, "namerollover_btn"));
  // Coming back to the custom chef offers the customise tab and renaming again but does not reopen
  // that section.
  EXPECT_TRUE(shown(e, "menu.clothes"));
}

// --- stats and backdrop ---

struct DayCase {
  double day;
  // The cell of the current day, counted from 0: (day - 1) % 7.
  int today;
  const char* payday;
};

// Payday is the last cell of the week. Day 9 gives (9 - 1) % 7 = 1, so cell 1 is circled, cell 0
// is crossed out and 6 - 1 = 5 days are left. Day 14 falls on cell 6: the text says today, and the
// payday mark gives way to the circle.
TEST_F(Editor, TheCalendarMarksThisWeek) {
  for (const DayCase& c : std::vector<DayCase>{{1, 0, "Payday in 6 Days!"},
                                               {7, 6, "Payday Today!"},
                                               {8, 0, "Payday in 6 Days!"},
                                               {9, 1, "Payday in 5 Days!"},
                                               {14, 6, "Payday Today!"}}) {
    SCOPED_TRACE(c.day);
    game.userData->createNewSlot(1, "Sam", "custom");
    // Set after the new slot, which resets the user, and before the editor is built, since the
    // calendar is filled at construction.
    game.userData->currentDay = c.day;
    auto container = rt::make<rt::MovieClip>();
    game.clip->addChild(container);
    editor = std::make_unique<CharacterEditorScreen>(&game, container, rt::Value());
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE(i);
      const std::string cell = "menu.stats.day" + std::to_string(i);
      EXPECT_EQ(shown(*editor, cell + ".circle"), i == c.today);
      EXPECT_EQ(shown(*editor, cell + ".day"), i == c.today);
      EXPECT_EQ(shown(*editor, cell + ".calx"), i < c.today);
      EXPECT_EQ(shown(*editor, cell + ".payday"), i == 6 && c.today != 6);
    }
    // The circled cell shows the day of the whole game, not of the week: on day 8 cell 0 reads
    // "8".
    EXPECT_EQ(text(*editor, "menu.stats.day" + std::to_string(c.today) + ".day.day_txt"),
              rt::numberToText(c.day));
    EXPECT_EQ(text(*editor, "menu.stats.payday_txt"), c.payday);
    closeEmbedded();
  }
}

TEST_F(Editor, TheStatsShowTodayAsDashesAndNoNegativePoints) {
  auto& user = *game.userData;
  user.createNewSlot(1, "Sam", "custom");
  // Far more points than rank 4 needs, so the points still missing would be negative and must be
  // shown as 0.
  user.totalScore = 1'000'000;
  user.myRank = 3;
  auto container = rt::make<rt::MovieClip>();
  game.clip->addChild(container);
  editor = std::make_unique<CharacterEditorScreen>(&game, container, rt::Value());
  EXPECT_EQ(text(*editor, "menu.stats.tipstoday_txt"), "--");
  EXPECT_EQ(text(*editor, "menu.stats.pointstoday_txt"), "--");
  EXPECT_EQ(text(*editor, "menu.stats.pointstotal_txt"), "1,000,000");
  EXPECT_EQ(text(*editor, "menu.stats.morepoints_txt"), "0 more points to Rank 4");
  // The text from the art is hidden and rankText stands in its place in the same panel. It is
  // scaled to three quarters and centred on x = 70, so its left edge moves with its width.
  EXPECT_FALSE(shown(*editor, "menu.stats.rank_txt"));
  EXPECT_EQ(editor->rankText->parent(), editor->clip->path("menu.stats").get());
  EXPECT_DOUBLE_EQ(editor->rankText->scaleX(), 0.75);
  EXPECT_DOUBLE_EQ(editor->rankText->x() + editor->rankText->width() / 2, 70);
  // A full bar stands past the end of the track.
  EXPECT_DOUBLE_EQ(editor->clip->path("menu.stats.xpbar.bar")->x(), 408);
}

TEST_F(Editor, TheBackdropShowsThePlayersLobbyOrTheStartingOneInThePlayersTrim) {
  // Wall design 1 and 3 and floor design 1 and 2 of the lobby art (their base colours), and a trim colour.
  constexpr uint32_t kWall1 = 0xE0D7AD, kWall3 = 0xF2E6C8, kFloor1 = 0x956B47, kFloor2 = 0x3F8F3A;
  struct Row {
    bool firstTime;
    uint32_t wall, floor;
  };
  for (const Row& r : {Row{false, kWall3, kFloor2}, Row{true, kWall1, kFloor1}}) {
    SCOPED_TRACE(r.firstTime);
    auto& user = *game.userData;
    CharacterEditorScreen* e = nullptr;
    if (r.firstTime) {
      // The first-time editor draws its backdrop while it opens, so the lobby is set before. It
      // must use wall and floor design 1 in spite of these values and take just the trim from the
      // player.
      user.lobbyWallpaper = 3;
      user.lobbyFlooring = 2;
      user.lobbyTrim = 0x3366CC;
      e = &panel(false);
    } else {
      // embedded() makes a new slot, so the lobby can be set only afterwards, and the backdrop has
      // to be drawn again to show it.
      e = &embedded();
      user.lobbyWallpaper = 3;
      user.lobbyFlooring = 2;
      user.lobbyTrim = 0x3366CC;
      e->createBackdrop();
    }
    const auto& back = *e->backdropBitmap->bitmapData();
    // Three points across the width, to catch a wall or floor piece left on another design. Row 10
    // lies on the wall, row 326 on the trim and row 400 on the floor.
    for (int x : {10, 500, 930}) {
      EXPECT_EQ(back.getPixel(x, 10), r.wall) << x;
      EXPECT_EQ(back.getPixel(x, 326), 0x3366CCu) << x;
    }
    for (int x : {80, 504, 928}) EXPECT_EQ(back.getPixel(x, 400), r.floor) << x;
    if (r.firstTime) game.removeCharacterEditorScreen();
  }
}

TEST_F(Editor, TheMirrorIsALightenedCropOfTheBackdrop) {
  auto& e = embedded();
  const auto& back = *e.backdropBitmap->bitmapData();
  const auto& mirror = *e.mirrorBitmap->bitmapData();
  EXPECT_EQ(back.width(), 942);
  EXPECT_EQ(mirror.width(), 120);
  EXPECT_DOUBLE_EQ(e.backdropBitmap->x(), -151);
  EXPECT_DOUBLE_EQ(e.mirrorBitmap->x(), -20);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {60, 100}, {119, 269}}) {
    // The crop starts at 33, 80 in the backdrop, so mirror pixel 60, 100 comes from backdrop pixel
    // 93, 180.
    const uint32_t src = back.getPixel(33 + x, 80 + y);
    const uint32_t dst = mirror.getPixel(x, y);
    for (int shift : {16, 8, 0}) {
      const uint32_t s = (src >> shift) & 0xFF;
      // 100 is added to each channel and the sum stops at 255: 64 becomes 164, while 200 becomes
      // 255 and not 300, which would spill into the next channel.
      EXPECT_EQ((dst >> shift) & 0xFF, std::min<uint32_t>(255, s + 100)) << x << "," << y;
    }
  }
}

// A player makes a custom chef by pointer input alone and starts the game with it.
class CustomChef : public title_slots_test::TitleSlotsGame {
 protected:
  // Looked up again at each use, so no reference is kept across the frames in which panels open
  // and close.
  CharacterEditorScreen& editor() {
    for (auto& p : api().screenSet)
      if (auto* content = dynamic_cast<CharacterEditorScreen*>(p->gameClass.get())) return *content;
    throw std::runtime_error("no editor");
  }
  void pressIn(const std::string& path) { press(*editor().clip, path); }
  void key(const std::string& name) { pressObject(*editor().keyboardScreen->clip->child(name)); }
};

TEST_F(CustomChef, IsMadeInTheEditorAndGoesIntoTheIntro) {
  openSlotScreen();
  press(slotClip(), "slots.slot1MC.new_btn");
  frames(20);
  press(slotClip(), "character.custom_panel.select_btn");
  // Waits for the panel to appear, for 60 frames at most; the assertion after it reports a panel
  // that did not come.
  for (int i = 0; i < 60 && openPanels("CharacterEditor") == 0; ++i) frames(1);
  ASSERT_EQ(openPanels("CharacterEditor"), 1);
  frames(30);  // the panel slides in

  // The gender comes first because choosing it also sets hair, bangs and facial hair, and would
  // overwrite choices made before it.
  pressIn("menu.customize.genderpanel.female_btn");
  pressIn("menu.customize.skincolor_btn");
  pressIn("menu.customize.skincolor_palette.skincolor3");
  pressIn("menu.customize.haircolor_btn");
  pressIn("menu.customize.haircolor_palette.haircolor29");
  for (const char* stepper : {"eyetype_panel", "eyedefault_panel", "mouthdefault_panel", "accd_panel"})
    pressIn(std::string("menu.customize.") + stepper + ".next_btn");
  pressIn("menu.customize.hairpanel.hair_panel.next_btn");
  pressIn("menu.customize.hairpanel.hair_panel.thumb2");
  // This slot offers bangs because the chef is a woman.
  pressIn("menu.customize.hairpanel.bang_panel.thumb3");
  for (const char* panel : {"eyeheight_panel", "eyespacing_panel", "mouthheight_panel", "headforward_panel",
                            "headscale_panel", "headheight_panel", "weight_panel"}) {
    const auto& knob = *editor().clip->pathObject(std::string("menu.customize.") + panel + ".slider");
    const rt::Rectangle box = knob.getBounds(nullptr);
    host.pointerDown(box.x + box.width / 2, box.y + box.height / 2);
    // Far past the end of the track, so the knob is stopped there and the slider stores its
    // largest value, as the maximum checks below expect.
    host.pointerMove(box.x + box.width / 2 + 400, box.y + box.height / 2);
    frames(1);
    host.pointerUp(box.x + box.width / 2 + 400, box.y + box.height / 2);
  }
  pressIn("menu.customize.genderpanel.changename_btn");
  // Three deletes remove "You". The first letter typed comes out as a capital and the next ones
  // small, which gives "Kit.".
  for (const char* k : {"k_delete", "k_delete", "k_delete", "k_k", "k_i", "k_t", "k_period", "done_btn"}) key(k);
  EXPECT_EQ(editor().clip->path<rt::TextField>("menu.customize.genderpanel.input_txt")->text(), "Kit.");

  // A copy, not a reference, so that a change made to the look during the hand-over would show in
  // the comparisons at the end.
  const WorkerData chosen = *game.workerData;
  EXPECT_EQ(chosen.gender, WorkerData::GENDER_FEMALE);
  EXPECT_EQ(chosen.skinTone, WorkerData::skinToneOptions[3]);
  EXPECT_EQ(chosen.hairColor, WorkerData::hairColorOptions[29]);
  EXPECT_EQ(chosen.weightScale, WorkerData::WEIGHT_SCALE_MAX);
  EXPECT_EQ(chosen.headHeight, WorkerData::HEAD_HEIGHT_MAX);
  EXPECT_EQ(chosen.hat, "");

  // Presses the panel's own large button, which sends Continue as a player would and not as a
  // hand-made event.
  for (auto& p : api().screenSet)
    if (p->getLabel() == "CharacterEditor") pressObject(*p->largeButton);
  for (int i = 0; i < 60 && !game.introScreen; ++i) frames(1);
  ASSERT_TRUE(game.introScreen);
  EXPECT_EQ(openPanels("CharacterEditor"), 0);
  EXPECT_EQ(game.userData->myName, "Kit.");
  EXPECT_EQ(game.userData->whichCharacter, "custom");
  EXPECT_EQ(*game.workerData, chosen);
  // The look is built again from the record of slot 1, so this checks what was saved, while the
  // comparison before it checks what is in memory.
  EXPECT_EQ(dinerGame::data::WorkerData(record(1)["workerdata"]), chosen);
  frames(10);
}

}  // namespace

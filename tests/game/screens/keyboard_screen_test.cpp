#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dinerGame/screens/KeyboardScreen.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/text/TextField.hpp"
#include "ScreenFixture.hpp"
#include "support/PhysicalKeys.hpp"

namespace {

using dinerGame::screens::KeyboardScreen;

struct Keyboard : screens_test::ScreenFixture<> {
  rt::Ref<rt::Sprite> editor = rt::make<rt::Sprite>();
  KeyboardScreen keyboard{&game, editor.get()};

  Keyboard() { host.stage().addChild(editor); }
  ~Keyboard() { keyboard.destroy(); }

  void press(const std::string& key) { host.click("k_" + key); }
  // Turns shift on or off with its key, forgetting the click.
  void setShift(bool on) {
    if (keyboard.isShift != on) press("shift");
    sounds.clear();
  }
  std::string shown() { return keyboard.clip->tf("name_txt")->text(); }
  // Keys of a physical keyboard, as the window delivers them: a key press, then
  // the text it types.
  void type(const std::string& typed) {
    for (char c : typed) {
      const auto code = static_cast<int>(std::toupper(static_cast<unsigned char>(c)));
      host.runtime().keyDown(code, static_cast<uint32_t>(static_cast<unsigned char>(c)));
      host.runtime().textInput(std::string(1, c));
      host.runtime().keyUp(code, static_cast<uint32_t>(static_cast<unsigned char>(c)));
    }
    host.runtime().deliverInput();
  }
  void typeKey(uint32_t code) {
    host.runtime().keyDown(static_cast<int>(code), code);
    host.runtime().deliverInput();
  }
  int labelsFrame() { return keyboard.clip->mc("labels")->currentFrame(); }
  // A name field on the stage, focused or not, with the keyboard shown over it
  // holding `start`, its shift as given.
  rt::Ref<rt::TextField> showOverAField(bool focused, bool shift, const std::string& start) {
    auto field = rt::make<rt::TextField>();
    field->setType(rt::TextFieldType::INPUT);
    host.stage().addChild(field);
    if (focused) host.stage().setFocus(field);
    keyboard.showKeyboard("", nullptr);
    setShift(shift);
    keyboard.showKeyboard(start, nullptr);
    return field;
  }
};

TEST(KeyboardScreen, StartsHiddenInItsOwnersClipWithShiftOn) {
  Keyboard k;
  EXPECT_EQ(k.keyboard.clip->parent(), k.editor.get());
  EXPECT_FALSE(k.keyboard.clip->visible());
  EXPECT_TRUE(k.keyboard.isShift);
  EXPECT_EQ(k.labelsFrame(), 1);
  EXPECT_FALSE(k.keyboard.clip->mc("labels")->mouseEnabled());
}

struct Typing {
  const char* what;
  std::string start;
  bool shift;
  std::vector<std::string> keys;
  std::string text;
  bool shiftAfter;
};

TEST(KeyboardScreen, TypingTable) {
  const std::string sixteen = "Abcdefghijklmnop";
  const std::string twenty = "Abcdefghijklmnopqrst";
  const std::vector<Typing> rows = {
      {"shift capitalises the first letter only", "", true, {"s", "a", "m"}, "Sam", false},
      {"space keeps shift on", "", false, {"shift", "space", "j"}, " J", false},
      {"shift twice changes nothing", "Sam", true, {"shift", "shift"}, "Sam", true},
      {"shift twice with shift off", "Sam", false, {"shift", "shift"}, "Sam", false},
      {"delete on empty text", "", false, {"delete"}, "", false},
      {"delete keeps shift on", "Sam", true, {"delete"}, "Sa", true},
      {"a digit ends shift unchanged", "", true, {"7"}, "7", false},
      {"a dash ends shift", "", true, {"dash", "b"}, "-b", false},
      {"period and apostrophe", "O", false, {"apostrophe", "period"}, "O'.", false},
      {"lower case without shift", "", false, {"q", "z", "0"}, "qz0", false},
      {"a 17th character is cut", sixteen, false, {"q"}, sixteen, false},
      {"a 17th space is cut", sixteen, false, {"space"}, sixteen, false},
      {"an over-long start is cut at the next key", twenty, false, {"shift"}, twenty.substr(0, 16), true},
      {"delete on an over-long start", twenty, false, {"delete"}, twenty.substr(0, 16), false},
      {"deleting more than there is", "Ab", false, {"delete", "delete", "delete"}, "", false},
      {"a name with more than ASCII loses whole characters", "Zoë", false, {"delete"}, "Zo", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Keyboard k;
    k.keyboard.showKeyboard("", nullptr);
    k.setShift(row.shift);
    k.keyboard.showKeyboard(row.start, nullptr);
    EXPECT_EQ(k.shown(), row.start);
    for (const auto& key : row.keys) k.press(key);
    EXPECT_EQ(k.keyboard.currentText, row.text);
    EXPECT_EQ(k.shown(), row.text);
    EXPECT_EQ(k.keyboard.isShift, row.shiftAfter);
    EXPECT_EQ(k.labelsFrame(), row.shiftAfter ? 1 : 2);
  }
}

// Every key of the art can be reached by the pointer and types its own character.
TEST(KeyboardScreen, EveryCharacterKeyTypesItself) {
  Keyboard k;
  k.keyboard.showKeyboard("", nullptr);
  k.setShift(false);
  for (char c : k.keyboard.possibleLetters) {
    k.keyboard.showKeyboard("", nullptr);
    k.press(std::string(1, c));
    EXPECT_EQ(k.keyboard.currentText, std::string(1, c));
  }
  const std::vector<std::pair<std::string, std::string>> marks = {
      {"dash", "-"}, {"period", "."}, {"apostrophe", "'"}, {"space", " "}};
  for (const auto& [key, text] : marks) {
    k.keyboard.showKeyboard("", nullptr);
    k.press(key);
    EXPECT_EQ(k.keyboard.currentText, text) << key;
  }
}

// A physical keyboard types through the keyboard's own keys, under the same
// rules and limits: letters (a capital stays one) and digits, space, Backspace
// for delete and Enter for done. Nothing else reaches the name, and nothing reaches a
// focused field behind the keyboard.
TEST(KeyboardScreen, APhysicalKeyboardPressesItsKeys) {
  struct Row {
    const char* what;
    std::string start;
    std::string typed;
    int backspaces;
    std::string text;
  };
  const std::vector<Row> rows = {
      {"shift on the first letter only", "", "sam", 0, "Sam"},
      {"a typed capital stays one with shift spent", "", "SAM", 0, "SAM"},
      {"digits and a space", "Al", " 2", 0, "Al 2"},
      {"Backspace deletes", "Sam", "", 1, "Sa"},
      {"a 17th character is cut", "Abcdefghijklmnop", "q", 0, "Abcdefghijklmnop"},
      {"keys the keyboard lacks do nothing", "Al", "!_,;/=`\t", 0, "Al"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Keyboard k;
    k.keyboard.showKeyboard(row.start, nullptr);
    k.type(row.typed);
    for (int i = 0; i < row.backspaces; ++i) k.typeKey(rt::Keyboard::BACKSPACE);
    EXPECT_EQ(k.keyboard.currentText, row.text);
    EXPECT_EQ(k.shown(), row.text);
  }

  Keyboard k;
  std::vector<std::string> returned;
  auto field = rt::make<rt::TextField>();
  field->setType(rt::TextFieldType::INPUT);
  k.host.stage().addChild(field);
  k.host.stage().setFocus(field);
  k.keyboard.showKeyboard("", [&](const std::string& text) { returned.push_back(text); });
  k.type("jo");
  k.typeKey(rt::Keyboard::BACKSPACE);
  k.typeKey(rt::Keyboard::BACKSPACE);
  EXPECT_EQ(field->text(), "");  // the keyboard took every key
  k.type("Jo");
  k.typeKey(rt::Keyboard::ENTER);
  EXPECT_EQ(returned, (std::vector<std::string>{"Jo"}));  // shift went with the first j; J was typed a capital
  EXPECT_FALSE(k.keyboard.clip->visible());
  // Hidden, it takes nothing: the field has the keys again.
  k.sounds.clear();
  k.type("x");
  EXPECT_EQ(k.keyboard.currentText, "Jo");
  EXPECT_EQ(field->text(), "x");
  EXPECT_TRUE(k.sounds.names().empty());
}

// The hyphen, full stop and apostrophe of a physical keyboard press the dash,
// period and apostrophe keys: their sound, the 16-character cut, and shift
// spent on them as on any key but shift, space and delete.
TEST(KeyboardScreen, PhysicalPunctuationPressesItsKeys) {
  struct Row {
    const char* what;
    std::string start;
    bool shift;
    std::string typed;
    std::string text;
  };
  const std::vector<Row> rows = {
      {"a hyphen", "Ann", false, "-", "Ann-"},
      {"an apostrophe and a full stop", "O", false, "'.", "O'."},
      {"punctuation spends shift", "", true, "-a", "-a"},
      {"a name with all three", "", true, "o'neil-smith jr.", "O'neil-smith jr."},
      {"nothing past 16 characters", "Abcdefghijklmnop", false, "-.'", "Abcdefghijklmnop"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Keyboard k;
    const auto field = k.showOverAField(true, row.shift, row.start);
    testing_support::typeKeys(k.host.runtime(), row.typed);
    EXPECT_EQ(k.keyboard.currentText, row.text);
    EXPECT_EQ(k.shown(), row.text);
    EXPECT_FALSE(k.keyboard.isShift);
    EXPECT_EQ(k.labelsFrame(), 2);
    EXPECT_EQ(k.sounds.names(), std::vector<std::string>(row.typed.size(), "grabtopping.wav"));
    EXPECT_EQ(field->text(), "");  // the keyboard took them
  }
}

// What a key types on the player's layout (the text the window host passes on)
// presses the keyboard's key for it, once, under the keyboard's rules: a typed
// capital stays one, shift is spent on anything but space and delete, the name
// stops at 16 characters, and characters it has no key for are refused without
// a sound. It is the same with a name field focused behind the keyboard, which
// gets none of it.
TEST(KeyboardScreen, PhysicalKeysTypeWhatTheLayoutShows) {
  using testing_support::Stroke;
  struct Row {
    const char* what;
    std::string start;
    bool shift;
    std::vector<Stroke> strokes;
    std::string text;
    bool shiftAfter;
    std::size_t sounds;
  };
  const std::vector<Row> rows = {
      {"US: Shift+a with shift off types a capital", "", false, {{65, 'A', "A"}, {66, 'b', "b"}}, "Ab", false, 2},
      {"US: shift on makes the first letter a capital", "", true, {{65, 'a', "a"}, {66, 'b', "b"}}, "Ab", false, 2},
      {"US: Shift+' and Shift+1 type marks it has no key for", "", true, {{222, 0, "\""}, {49, 0, "!"}}, "", true, 0},
      {"US: Ctrl+a types nothing", "Al", false, {{65, 'a', ""}}, "Al", false, 0},
      {"US: space and Backspace keep shift on", "Al", true, {{32, ' ', " "}, {8, 8, ""}}, "Al", true, 2},
      {"AZERTY: Shift+the top row types digits", "", true, {{0, 0, "1"}, {0, 0, "2"}}, "12", false, 2},
      {"AZERTY: the top row unshifted is refused", "Al", false, {{0, 0, "&"}, {0, 0, "é"}}, "Al", false, 0},
      {"AZERTY: the 6 key's hyphen and Shift+;'s full stop", "Al", true, {{189, '-', "-"}, {186, 0, "."}}, "Al-.",
       false, 2},
      {"QWERTZ: Shift+# types an apostrophe", "O", false, {{0, 0, "'"}}, "O'", false, 1},
      {"QWERTZ: ß is refused", "Stra", false, {{0, 0, "ß"}}, "Stra", false, 0},
      {"QWERTZ: z where US has y", "", false, {{90, 'Z', "Z"}, {90, 'z', "z"}}, "Zz", false, 2},
      {"nothing past 16 characters", "Abcdefghijklmnop", false, {{0, 0, "'"}, {49, '1', "1"}}, "Abcdefghijklmnop",
       false, 2},
      {"a text of several characters types each it has keys for", "", true, {{0, 0, "Zoë k"}}, "Zo k", false, 4},
  };
  for (const bool focused : {false, true}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.what) + (focused ? ", a field focused" : ""));
      Keyboard k;
      const auto field = k.showOverAField(focused, row.shift, row.start);
      testing_support::strike(k.host.runtime(), row.strokes);
      EXPECT_EQ(k.keyboard.currentText, row.text);
      EXPECT_EQ(k.shown(), row.text);
      EXPECT_EQ(k.keyboard.isShift, row.shiftAfter);
      EXPECT_EQ(k.sounds.names().size(), row.sounds);
      EXPECT_EQ(field->text(), "");
    }
  }
}

TEST(KeyboardScreen, EachKeyPlaysItsSound) {
  Keyboard k;
  k.keyboard.showKeyboard("", nullptr);
  for (const char* key : {"shift", "delete", "a", "7", "space", "dash", "period", "apostrophe"}) k.press(key);
  EXPECT_EQ(k.sounds.names(),
            (std::vector<std::string>{"buttonclick.wav", "droptopping.wav", "grabtopping.wav", "grabtopping.wav",
                                      "grabtopping.wav", "grabtopping.wav", "grabtopping.wav", "grabtopping.wav"}));
}

TEST(KeyboardScreen, DoneHandsTheTextBackAndHides) {
  Keyboard k;
  std::vector<std::string> returned;
  k.keyboard.showKeyboard("Al", [&](const std::string& text) { returned.push_back(text); });
  EXPECT_TRUE(k.keyboard.clip->visible());
  k.setShift(false);
  k.press("i");
  k.sounds.clear();
  k.host.click("done_btn");
  EXPECT_EQ(returned, (std::vector<std::string>{"Ali"}));
  EXPECT_FALSE(k.keyboard.clip->visible());
  EXPECT_EQ(k.sounds.names(), (std::vector<std::string>{"buttonclick.wav"}));

  // Shown again: the shift state carries over, the new text replaces the old.
  k.keyboard.showKeyboard("Bo", nullptr);
  EXPECT_FALSE(k.keyboard.isShift);
  k.press("b");
  EXPECT_EQ(k.keyboard.currentText, "Bob");
  k.host.click("done_btn");
  EXPECT_FALSE(k.keyboard.clip->visible());
  EXPECT_EQ(returned.size(), 1u);
}

TEST(KeyboardScreen, AnOwnerMayDestroyItFromTheReturnFunction) {
  Keyboard k;
  k.keyboard.showKeyboard("Al", [&](const std::string&) { k.keyboard.destroy(); });
  k.host.click("done_btn");
  EXPECT_FALSE(k.keyboard.clip);
  EXPECT_EQ(k.editor->numChildren(), 0);
}

TEST(KeyboardScreen, DestroyUnwiresAndDetaches) {
  Keyboard k;
  k.keyboard.showKeyboard("Al", nullptr);
  auto clip = k.keyboard.clip;
  auto key = clip->child("k_a");
  k.keyboard.destroy();
  k.keyboard.destroy();
  EXPECT_EQ(k.editor->numChildren(), 0);
  EXPECT_FALSE(key->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
  EXPECT_FALSE(clip->child("done_btn")->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
}

}  // namespace

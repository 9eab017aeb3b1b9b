#pragma once
// The on-screen keyboard the character editor names the chef and the waiter
// with. The owner shows it with a starting text and a function to hand the
// finished text to; "done" calls that function and hides the keyboard again.
// Shift capitalises one character and then turns itself off; names are cut to
// 16 characters at the next key press. While it shows, what a physical keyboard
// types presses its own keys: the letters (a capital stays one), digits, space,
// hyphen, full stop and apostrophe typed on the player's layout, Backspace and Enter.
#include <functional>
#include <string>
#include <vector>

#include "rt/display/MovieClip.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/events/MouseEvent.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::screens {

class KeyboardScreen {
 public:
  using ReturnFunction = std::function<void(const std::string&)>;
  static constexpr std::size_t MAX_LENGTH = 16;

  // The keyboard clip goes into `container` when one is given.
  explicit KeyboardScreen(core::GameModule* gameObj, rt::DisplayObjectContainer* container = nullptr,
                          bool startHidden = true);
  KeyboardScreen(const KeyboardScreen&) = delete;
  KeyboardScreen& operator=(const KeyboardScreen&) = delete;
  ~KeyboardScreen();

  void setupKeyboard(bool enable = true);
  // Shows the keyboard with `text`; the shift state carries over from the last showing.
  void showKeyboard(const std::string& text, ReturnFunction returnFunction);
  void clickKey(rt::MouseEvent& event);
  void clickDone(rt::MouseEvent& event);
  // A key of a physical keyboard, while the keyboard shows: Backspace presses
  // delete, Enter done; other keys are left alone.
  void typeKey(rt::KeyboardEvent& event);
  // Text a physical keyboard typed, while the keyboard shows: each character
  // presses its key ("-" dash, "." period, "'" apostrophe, " " space), a typed
  // capital giving a capital whatever shift shows; characters it has no key
  // for are refused. None of the text reaches a focused field.
  void typeText(rt::TextEvent& event);
  void destroy();

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  ReturnFunction returnFunction;
  std::string currentText;
  const std::vector<std::string> possibleKeys{"letters", "dash", "period", "apostrophe", "shift", "space", "delete"};
  const std::string possibleLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  bool isShift = true;

 private:
  // The instance names of every key, in wiring order.
  std::vector<std::string> keyNames() const;
  bool showing() const;
  // Applies a key; `capital` makes a letter upper case even with shift off.
  void pressKey(const std::string& key, bool capital);
  // The key that types `c` ("a", "7", "dash"...), or "" for none.
  std::string keyTyping(char32_t c) const;
  void showLabels();
  void showText();
  void playSound(const std::string& name);
  void listenForTyping();
  rt::ListenerScope scope;
  rt::ListenerScope typingScope_;
};

}  // namespace dinerGame::screens

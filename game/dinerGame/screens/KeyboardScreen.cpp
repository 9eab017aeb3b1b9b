/*
 * Edits one short text through an on-screen keyboard and hands it to a callback. Clicked keys and
 * typed characters meet in pressKey, which holds the rules for shift, deletion and length;
 * Backspace and Enter are replayed as presses on the drawn keys. The owner calls showKeyboard with
 * a starting text and a callback, and the done button passes the text back and hides the clip. The
 * stage listeners stay on while the keyboard is hidden, so both test showing before they act.
 */
#include "dinerGame/screens/KeyboardScreen.hpp"

#include <cctype>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/text/TextField.hpp"
#include "rt/text/Utf8.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

KeyboardScreen::KeyboardScreen(core::GameModule* gameObj, rt::DisplayObjectContainer* container, bool startHidden)
    : gameObj(gameObj) {
  clip = ClipUtility::getNewMovieClip("editorKeyboardMC");
  if (container) container->addChild(clip);
  if (startHidden) clip->setVisible(false);
  setupKeyboard(true);
  listenForTyping();
}

KeyboardScreen::~KeyboardScreen() {
  scope.clear();
  typingScope_.clear();
}

// Without a game object there is no stage to listen to: drawn keys still work by mouse, but typing
// and sounds are off.
void KeyboardScreen::listenForTyping() {
  if (!gameObj) return;
  rt::Stage& stage = gameObj->appStage();
  typingScope_.listen(stage, rt::KeyboardEvent::KEY_DOWN, this, &KeyboardScreen::typeKey);
  typingScope_.listen(stage, rt::TextEvent::TEXT_INPUT, this, &KeyboardScreen::typeText);
}

bool KeyboardScreen::showing() const { return clip && clip->visible() && clip->stage(); }

std::vector<std::string> KeyboardScreen::keyNames() const {
  std::vector<std::string> names;
  for (const auto& key : possibleKeys) {
    if (key == "letters") {
      for (char c : possibleLetters) names.push_back(std::string("k_") + c);
    } else {
      names.push_back("k_" + key);
    }
  }
  return names;
}

// The labels ignore the mouse so that a click on one reaches the key. Enabling and disabling walk
// the same names, and a missing key is logged only on enabling.
void KeyboardScreen::setupKeyboard(bool enable) {
  if (!clip) return;
  if (auto labels = clip->getChildByName("labels").tryAs<rt::MovieClip>()) {
    labels->setMouseEnabled(false);
    labels->setMouseChildren(false);
  }
  for (const auto& name : keyNames()) {
    auto key = clip->getChildByName(name);
    if (!key) {
      if (enable) Tracer::error("Keyboard has no key " + name);
      continue;
    }
    if (enable)
      scope.listen(*key, rt::MouseEvent::MOUSE_DOWN, this, &KeyboardScreen::clickKey);
    else
      scope.unlisten(*key, rt::MouseEvent::MOUSE_DOWN, this, &KeyboardScreen::clickKey);
  }
  if (auto done = clip->getChildByName("done_btn")) {
    if (enable)
      scope.listen(*done, rt::MouseEvent::MOUSE_DOWN, this, &KeyboardScreen::clickDone);
    else
      scope.unlisten(*done, rt::MouseEvent::MOUSE_DOWN, this, &KeyboardScreen::clickDone);
  } else if (enable) {
    Tracer::error("Keyboard has no done_btn");
  }
  showLabels();
}

// Needs a live clip, so it must not follow destroy. The text is shown as given; the length limit
// is applied at the next key press. Shift keeps its state from earlier use.
void KeyboardScreen::showKeyboard(const std::string& text, ReturnFunction fn) {
  clip->setVisible(true);
  currentText = text;
  showText();
  returnFunction = std::move(fn);
}

void KeyboardScreen::clickKey(rt::MouseEvent& event) {
  // The key the listener sits on, named "k_" + its key.
  auto* target = event.currentTargetAs<rt::DisplayObject>();
  if (!target) return;
  const std::string& instance = target->name();
  const auto underscore = instance.find('_');
  pressKey(underscore == std::string::npos ? instance : instance.substr(underscore + 1), false);
}

// The capital flag raises this one letter even with shift off. Shift lasts for one key, except
// that space and delete leave it on: shift, space, a gives a blank and A, while shift, dash, a
// gives -a.
void KeyboardScreen::pressKey(const std::string& key, bool capital) {
  playSound(key == "shift" ? "buttonclick.wav" : key == "delete" ? "droptopping.wav" : "grabtopping.wav");

  if (key == "shift") {
    isShift = !isShift;
    showLabels();
  } else if (key == "delete") {
    // Whole characters: a name brought from elsewhere may hold more than ASCII.
    const std::size_t length = rt::utf8::length(currentText);
    if (length > 0) currentText = rt::utf8::substr(currentText, 0, length - 1);
  } else if (key == "space") {
    currentText += " ";
  } else if (key == "apostrophe") {
    currentText += "'";
  } else if (key == "dash") {
    currentText += "-";
  } else if (key == "period") {
    currentText += ".";
  } else if (key.size() == 1 && possibleLetters.find(key[0]) != std::string::npos) {
    const auto c = static_cast<unsigned char>(key[0]);
    currentText += static_cast<char>(isShift || capital ? std::toupper(c) : std::tolower(c));
  } else {
    Tracer::error("Keyboard key not known: " + key);
  }

  if (key != "shift" && key != "delete" && key != "space" && isShift) {
    isShift = false;
    showLabels();
  }
  // Counts characters, not bytes. A key pressed at the limit is added and cut off again, leaving
  // the text as it was.
  if (rt::utf8::length(currentText) > MAX_LENGTH) currentText = rt::utf8::substr(currentText, 0, MAX_LENGTH);
  showText();
}

void KeyboardScreen::clickDone(rt::MouseEvent&) {
  playSound("buttonclick.wav");
  // The owner may destroy the keyboard from its return function.
  auto keep = clip;
  if (returnFunction) returnFunction(currentText);
  if (keep) keep->setVisible(false);
}

void KeyboardScreen::typeKey(rt::KeyboardEvent& event) {
  if (!showing()) return;
  // Characters come with the text the key types (typeText), never from the key itself.
  std::string name;
  if (event.keyCode == rt::Keyboard::BACKSPACE) {
    name = "k_delete";
  } else if (event.keyCode == rt::Keyboard::ENTER) {
    name = "done_btn";
  } else {
    return;
  }
  auto key = clip->getChildByName(name);
  if (!key) return;
  event.preventDefault();
  // A press of that key itself, so the same rules apply.
  rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN, false);
  // The press reaches clickKey or clickDone through their own listeners, so it does nothing once
  // setupKeyboard has removed them.
  key->dispatchEvent(press);
}

// Returns the key's name, or an empty string if no key types the character: é gives nothing. Codes
// from 128 up are turned away before tolower, which accepts only EOF and values an unsigned char
// can hold.
std::string KeyboardScreen::keyTyping(char32_t c) const {
  switch (c) {
    case ' ': return "space";
    case '-': return "dash";
    case '.': return "period";
    case '\'': return "apostrophe";
    default: break;
  }
  if (c >= 128) return {};
  const char lower = static_cast<char>(std::tolower(static_cast<int>(c)));
  if (possibleLetters.find(lower) == std::string::npos) return {};
  return std::string(1, lower);
}

// One event may carry several characters. The capital comes from the character itself: Al is
// pressed as a with capital set, then l without.
void KeyboardScreen::typeText(rt::TextEvent& event) {
  if (!showing()) return;
  event.preventDefault();  // the keyboard has the name: none of it goes into a focused field behind
  const std::string& text = event.text;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = rt::utf8::next(text, pos);
    const std::string key = keyTyping(c);
    // A character the keyboard has no key for is left out, as is one whose key the art lacks.
    if (key.empty() || !clip->getChildByName("k_" + key)) continue;
    pressKey(key, c >= 'A' && c <= 'Z');
  }
}

// Unhooking the keys needs the clip to find them, so it comes before the clip is dropped. On a
// second call setupKeyboard finds no clip and returns at once.
void KeyboardScreen::destroy() {
  setupKeyboard(false);
  scope.clear();
  typingScope_.clear();
  if (clip) {
    rt::detach(clip);
    clip = nullptr;
  }
}

// Frame 1 goes with shift on, frame 2 with shift off.
void KeyboardScreen::showLabels() {
  if (auto labels = clip->getChildByName("labels").tryAs<rt::MovieClip>()) labels->gotoAndStop(isShift ? 1 : 2);
}

void KeyboardScreen::showText() {
  if (auto field = clip->getChildByName("name_txt").tryAs<rt::TextField>()) field->setText(currentText);
}

void KeyboardScreen::playSound(const std::string& name) {
  if (gameObj) playScreenSound(*gameObj, name);
}

}  // namespace dinerGame::screens

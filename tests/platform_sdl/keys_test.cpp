// What the window host tells the runtime of a key press: its key code and the
// character it carries; and of what the key types on the player's layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform_sdl/SdlHost.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/text/TextField.hpp"

namespace {

SDL_Keysym keysym(SDL_Keycode key, Uint16 mod) {
  SDL_Keysym sym{};
  sym.sym = key;
  sym.mod = mod;
  return sym;
}

// A shifted letter is its capital; a shifted digit or mark types a character of
// the layout that the key does not tell, so it carries none rather than its own
// (a shifted hyphen is no hyphen).
TEST(SdlKeys, AKeyCarriesItsOwnCharacterOnlyWhenThatIsWhatItTypes) {
  struct Row {
    SDL_Keycode key;
    Uint16 mod;
    uint32_t keyCode;
    uint32_t charCode;
  };
  const Row rows[] = {
      {SDLK_a, KMOD_NONE, rt::Keyboard::A, 'a'},
      {SDLK_m, KMOD_LSHIFT, rt::Keyboard::A + 12, 'M'},
      {SDLK_z, KMOD_RSHIFT, rt::Keyboard::A + 25, 'Z'},
      {SDLK_7, KMOD_NONE, rt::Keyboard::NUMBER_0 + 7, '7'},
      {SDLK_1, KMOD_LSHIFT, rt::Keyboard::NUMBER_0 + 1, 0},
      {SDLK_MINUS, KMOD_NONE, 189, '-'},
      {SDLK_MINUS, KMOD_LSHIFT, 189, 0},
      {SDLK_PERIOD, KMOD_NONE, 190, '.'},
      {SDLK_PERIOD, KMOD_RSHIFT, 190, 0},
      {SDLK_QUOTE, KMOD_NONE, 222, '\''},
      {SDLK_QUOTE, KMOD_LSHIFT, 222, 0},
      {SDLK_SPACE, KMOD_LSHIFT, rt::Keyboard::SPACE, ' '},
      {SDLK_BACKSPACE, KMOD_LSHIFT, rt::Keyboard::BACKSPACE, 8},
      {SDLK_RETURN, KMOD_NONE, rt::Keyboard::ENTER, 13},
      {SDLK_LSHIFT, KMOD_LSHIFT, rt::Keyboard::SHIFT, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.key) + (row.mod ? " with shift" : ""));
    EXPECT_EQ(rt::runtimeKeyCode(row.key), row.keyCode);
    EXPECT_EQ(rt::charCodeOf(keysym(row.key, row.mod)), row.charCode);
  }
}

// One key as SDL delivers it: SDL_KEYDOWN with the layout's key code, then
// SDL_TEXTINPUT with what the key types (none for keys that type nothing), then
// SDL_KEYUP.
struct Stroke {
  const char* what;
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  Uint16 mod;
  const char* text;                // null: no SDL_TEXTINPUT
  std::vector<std::string> heard;  // what the stage hears of it, with nothing focused
};

void strike(rt::Runtime& runtime, const Stroke& s) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = s.scancode;
  e.key.keysym.sym = s.keycode;
  e.key.keysym.mod = s.mod;
  rt::forwardKeyboardInput(runtime, e);
  if (s.text) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    SDL_strlcpy(t.text.text, s.text, sizeof t.text.text);
    rt::forwardKeyboardInput(runtime, t);
  }
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  rt::forwardKeyboardInput(runtime, e);
  runtime.deliverInput();
}

// The character a key types on the player's layout reaches the game once, as
// the text SDL made of it with the layout and Shift, whether a field has the
// focus or not; the key event carries the key's code, and a shifted digit or
// mark no character of its own.
TEST(SdlKeys, WhatAKeyTypesOnEachLayoutArrivesOnceAsText) {
  struct Layout {
    const char* name;
    std::vector<Stroke> strokes;
    std::string field;  // what a focused name field holds after them all
  };
  const std::vector<Layout> layouts = {
      {"US",
       {
           {"Shift+a", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, "A", {"key 65 'A'", "text A"}},
           {"'", SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, KMOD_NONE, "'", {"key 222 '''", "text '"}},
           {"Shift+' types a double quote", SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, KMOD_RSHIFT, "\"",
            {"key 222", "text \""}},
           {"Shift+1 types !", SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT, "!", {"key 49", "text !"}},
           {"Ctrl+a types nothing", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, nullptr, {"key 65 'a'"}},
           {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, nullptr, {"key 8 '\b'"}},
           {"7", SDL_SCANCODE_7, SDLK_7, KMOD_NONE, "7", {"key 55 '7'", "text 7"}},
           {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, nullptr, {"key 13 '\r'"}},
       },
       "A7"},
      {"AZERTY",
       {
           {"Shift+the 1 key types 1", SDL_SCANCODE_1, SDLK_AMPERSAND, KMOD_LSHIFT, "1", {"text 1"}},
           {"the 1 key types &", SDL_SCANCODE_1, SDLK_AMPERSAND, KMOD_NONE, "&", {"text &"}},
           {"the 2 key types é", SDL_SCANCODE_2, 0xE9, KMOD_NONE, "é", {"text é"}},
           {"the 6 key types -", SDL_SCANCODE_6, SDLK_MINUS, KMOD_NONE, "-", {"key 189 '-'", "text -"}},
           {"Shift+; types .", SDL_SCANCODE_COMMA, SDLK_SEMICOLON, KMOD_LSHIFT, ".", {"key 186", "text ."}},
           {"the q key, where US has a", SDL_SCANCODE_A, SDLK_q, KMOD_NONE, "q", {"key 81 'q'", "text q"}},
       },
       "1-q"},  // the name field takes no full stop
      {"QWERTZ",
       {
           {"Shift+# types '", SDL_SCANCODE_BACKSLASH, SDLK_HASH, KMOD_LSHIFT, "'", {"text '"}},
           {"the ß key", SDL_SCANCODE_MINUS, 0xDF, KMOD_NONE, "ß", {"text ß"}},
           {"Shift+z, where US has y", SDL_SCANCODE_Y, SDLK_z, KMOD_RSHIFT, "Z", {"key 90 'Z'", "text Z"}},
           {"- where US has /", SDL_SCANCODE_SLASH, SDLK_MINUS, KMOD_NONE, "-", {"key 189 '-'", "text -"}},
           {"Shift+0 types =", SDL_SCANCODE_0, SDLK_0, KMOD_LSHIFT, "=", {"key 48", "text ="}},
       },
       "'Z-"},
  };
  for (const Layout& layout : layouts) {
    rt::HeadlessHost host;
    std::vector<std::string> heard;
    host.stage().addEventListener(rt::KeyboardEvent::KEY_DOWN, [&](rt::Event& e) {
      const auto& key = static_cast<rt::KeyboardEvent&>(e);
      heard.push_back("key " + std::to_string(key.keyCode) +
                      (key.charCode ? " '" + std::string(1, static_cast<char>(key.charCode)) + "'" : ""));
    });
    host.stage().addEventListener(rt::TextEvent::TEXT_INPUT, [&](rt::Event& e) {
      heard.push_back("text " + static_cast<rt::TextEvent&>(e).text);
    });
    for (const Stroke& s : layout.strokes) {
      SCOPED_TRACE(std::string(layout.name) + ": " + s.what);
      heard.clear();
      strike(host.runtime(), s);
      EXPECT_EQ(heard, s.heard);
    }

    // A focused name field takes the text through its own limits, as ever.
    SCOPED_TRACE(layout.name);
    auto field = rt::make<rt::TextField>();
    field->setType(rt::TextFieldType::INPUT);
    field->restrict = "0-9A-Za-z '\\-";
    field->maxChars = 16;
    host.stage().addChild(field);
    host.stage().setFocus(field);
    for (const Stroke& s : layout.strokes) strike(host.runtime(), s);
    EXPECT_EQ(field->text(), layout.field);
  }
}

}  // namespace

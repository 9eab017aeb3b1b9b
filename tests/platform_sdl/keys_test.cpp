// What the window host tells the runtime of a key press: its key code and the
// character it carries.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform_sdl/SdlHost.hpp"
#include "rt/events/Keyboard.hpp"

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

}  // namespace

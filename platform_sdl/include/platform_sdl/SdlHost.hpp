#pragma once
// The window: an SDL2 window that is the stage. Each frame in which anything
// seen changed, the part of the picture that changed (takeStageDamage) is drawn
// again onto an RGB24 cairo surface and only that part is shown; a frame with
// no change leaves the last picture on screen and costs no drawing. Without a
// GPU (and unscaled) cairo draws straight into the window's own pixels, which
// SDL puts on screen rect by rect; on a GPU, or scaled, the surface is
// uploaded into a streaming texture of the same 32-bit layout and presented. Mouse input (left button, captured while held),
// keys and typed text go to the runtime; resizing resizes the stage; minimising
// sends the application to the background and restoring brings it back. The
// pointer shows a hand over buttons. F11 toggles fullscreen; in development
// builds F1 toggles the placeholder captions and F2 outlines the pointer's
// target with its name path.
//
// Frames follow the runtime's clock (it drops frames that are more than 5 late);
// with frame rate 0 the host still ticks about every 10 ms for input and timers.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "rt/app/Runtime.hpp"
#include "rt/render/Handles.hpp"
#include "rt/render/Renderer.hpp"

namespace rt {

struct SdlHostOptions {
  int width = 1024;
  int height = 768;
  std::string title = "Crispora";
  // Below 1, a smaller surface is drawn and SDL scales it up (for slow machines).
  double renderScale = 1;
};

class SdlHost {
 public:
  // Null when SDL cannot open a window (no display); the reason is logged.
  // rt::Error, naming the package to install, when the DejaVu fonts are missing.
  static std::unique_ptr<SdlHost> open(Runtime& runtime, SdlHostOptions options = {});
  ~SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Runs until the window closes, quit() is called, the application asks to
  // exit, or `maxFrames` frames have been shown (0: no limit).
  void run(int maxFrames = 0);
  // One turn of the loop: waits for input or the next frame, then ticks once.
  // False once the window has been closed or quit() was called.
  bool step();
  void quit() { running_ = false; }

  // Frames run while the window showed them: drawn anew, or kept on screen when
  // nothing drawn had changed.
  int framesShown() const { return framesShown_; }
  // Frames drawn, uploaded and presented.
  int framesDrawn() const { return framesDrawn_; }
  // The sum over those frames of the share of the window drawn again.
  double areaDrawn() const { return areaDrawn_; }
  // The last frame drawn, as a PNG (IOError when it cannot be written).
  void writeSnapshot(const std::filesystem::path& path) const;
  RenderOptions& renderOptions() { return renderOptions_; }
  SDL_Window* window() const { return window_; }

 private:
  SdlHost(Runtime& runtime, SdlHostOptions options);
  bool createSurface(int windowW, int windowH);
  void handle(const SDL_Event& e);
  // The window's own keys (fullscreen, developer keys); false for the game's.
  bool handleWindowKey(const SDL_KeyboardEvent& key);
  void upload();
  void present();
  // The window's own pixels as the drawing surface; false when they do not fit.
  bool useWindowPixels();
  void drawHitOutline();

  Runtime& runtime_;
  SdlHostOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Surface* windowPixels_ = nullptr;  // without renderer: the window's surface, drawn into directly
  SurfacePtr surface_;
  DamageArea damage_;
  RenderOptions renderOptions_;
  bool running_ = true;
  bool active_ = true;
  bool frameDrawn_ = false;
  int framesShown_ = 0;
  int framesDrawn_ = 0;
  double areaDrawn_ = 0;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  bool handShown_ = false;
  bool outlineTarget_ = false;
  double pointerX_ = 0, pointerY_ = 0;
};

// The runtime's key code (rt::Keyboard) for an SDL key; 0 for keys it has none for.
uint32_t runtimeKeyCode(SDL_Keycode key);
// The character a key press carries (KeyboardEvent::charCode): the key's own
// ASCII character, upper case for a shifted letter; 0 for a shifted digit or
// mark, whose character depends on the layout (the typed text carries it); the
// control code of Backspace, Tab, Enter, Escape and Delete; else 0.
uint32_t charCodeOf(const SDL_Keysym& sym);
// Hands SDL's key presses, releases and typed text to the runtime: a key as its
// key code and charCode (keys the runtime has no code for are dropped), the
// text SDL_TEXTINPUT carries, already made by the layout and Shift, as typed
// text. Other events are ignored.
void forwardKeyboardInput(Runtime& runtime, const SDL_Event& event);

}  // namespace rt

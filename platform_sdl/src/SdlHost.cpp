#include "platform_sdl/SdlHost.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <filesystem>
#include <string_view>

#include "rt/core/Log.hpp"
#include "rt/display/DisplayObject.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/render/PngOut.hpp"
#include "rt/system/Multitouch.hpp"
#include "rt/system/NativeApplication.hpp"
#include "rt/text/Fonts.hpp"
#include "rt/text/TextFormat.hpp"

namespace rt {

uint32_t runtimeKeyCode(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return Keyboard::A + static_cast<uint32_t>(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return Keyboard::NUMBER_0 + static_cast<uint32_t>(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return Keyboard::F1 + static_cast<uint32_t>(key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + static_cast<uint32_t>(key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE: return Keyboard::BACKSPACE;
    case SDLK_TAB: return Keyboard::TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Keyboard::ENTER;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Keyboard::SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Keyboard::CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return Keyboard::ALTERNATE;
    case SDLK_ESCAPE: return Keyboard::ESCAPE;
    case SDLK_SPACE: return Keyboard::SPACE;
    case SDLK_PAGEUP: return Keyboard::PAGE_UP;
    case SDLK_PAGEDOWN: return Keyboard::PAGE_DOWN;
    case SDLK_END: return Keyboard::END;
    case SDLK_HOME: return Keyboard::HOME;
    case SDLK_LEFT: return Keyboard::LEFT;
    case SDLK_UP: return Keyboard::UP;
    case SDLK_RIGHT: return Keyboard::RIGHT;
    case SDLK_DOWN: return Keyboard::DOWN;
    case SDLK_INSERT: return Keyboard::INSERT;
    case SDLK_DELETE: return Keyboard::DELETE;
    case SDLK_KP_0: return 96;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    default: return 0;
  }
}

uint32_t charCodeOf(const SDL_Keysym& sym) {
  const SDL_Keycode k = sym.sym;
  const bool shift = (sym.mod & KMOD_SHIFT) != 0;
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<uint32_t>(shift ? k - SDLK_a + 'A' : k);
  // A shifted digit or mark types another character of the keyboard's layout,
  // which the key does not tell: none rather than the key's own.
  if (k > SDLK_SPACE && k < 127 && shift) return 0;
  if (k >= SDLK_SPACE && k < 127) return static_cast<uint32_t>(k);
  switch (k) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_DELETE: return 127;
    default: return 0;
  }
}

void forwardKeyboardInput(Runtime& runtime, const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const uint32_t code = runtimeKeyCode(event.key.keysym.sym);
      if (code == 0) return;
      if (event.type == SDL_KEYDOWN) runtime.keyDown(static_cast<int>(code), charCodeOf(event.key.keysym));
      else runtime.keyUp(static_cast<int>(code), charCodeOf(event.key.keysym));
      return;
    }
    case SDL_TEXTINPUT: runtime.textInput(event.text.text); return;
    default: return;
  }
}

namespace {

// SDL's stand-in video drivers draw nowhere: without a display SDL falls back
// to them and the game would run unseen. They are used only when asked for by
// name in SDL_VIDEODRIVER.
bool invisibleDriverRefused() {
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver != "offscreen" && driver != "dummy") return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  std::string list = asked ? asked : "";
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    if (list.compare(start, end - start, driver) == 0) return false;
    start = end + 1;
  }
  log::error("window: no display found; SDL offers only its invisible \"{}\" driver", driver);
  return true;
}

// Whether the renderer draws through a GL that rasterizes in software (llvmpipe
// under a virtual display or without a GPU driver).
bool rasterizesInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string_view gl(reinterpret_cast<const char*>(name));
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (gl.find(soft) != std::string_view::npos) return true;
  return false;
}

// The window's renderer when it runs on a GPU; null otherwise. A GL that
// rasterizes in software spends several cores on copying and sampling the
// picture, and its driver alone keeps some 60 MB resident. Without a GPU device
// GL is not even tried. SDL_RENDER_DRIVER, when set, decides instead.
SDL_Renderer* gpuRenderer(SDL_Window* window) {
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return SDL_CreateRenderer(window, -1, 0);
  std::error_code noGpu;
  if (std::filesystem::exists("/dev/dri", noGpu)) {
    if (SDL_Renderer* gl = SDL_CreateRenderer(window, -1, 0)) {
      if (!rasterizesInSoftware(gl)) return gl;
      SDL_DestroyRenderer(gl);
    }
  }
  return nullptr;
}

// SDL's software renderer, when the window's own pixels cannot be drawn into.
SDL_Renderer* softwareRenderer(SDL_Window* window) {
  if (SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) return software;
  return SDL_CreateRenderer(window, -1, 0);
}

// Whether cairo's RGB24 can be drawn straight into pixels of this layout.
bool cairoLayout(const SDL_Surface* s) {
  return s && s->format->BytesPerPixel == 4 && s->format->Rmask == 0xFF0000 && s->format->Gmask == 0xFF00 &&
         s->format->Bmask == 0xFF && s->pitch % 4 == 0;
}

// Starts SDL's video for one more window. Once a display has been found it
// stays open for the rest of the process (one start is never undone): taking
// SDL's video down and up again between windows lost the X display now and
// then, and SDL fell back to its invisible drivers. A first start that finds
// no display is tried again a few times, since a display server under load
// may refuse a connection for a moment.
bool startVideo() {
  static bool held = false;
  for (int attempt = 0;; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      log::error("window: SDL cannot start its video ({})", SDL_GetError());
      return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool invisible = driver == "offscreen" || driver == "dummy";
    if (!invisible || attempt == 3) break;
    if (held || std::getenv("SDL_VIDEODRIVER") || !(std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))) break;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Delay(100);
  }
  if (invisibleDriverRefused()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  if (!held && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) held = true;
  return true;
}

}  // namespace

std::unique_ptr<SdlHost> SdlHost::open(Runtime& runtime, SdlHostOptions options) {
  Fonts::checkInstalled();  // without DejaVu Sans no text can be drawn: stop here, naming the package
  // Ctrl-C and SIGTERM are the game's own (rt/app/Interrupt.hpp).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!startVideo()) return nullptr;
  std::unique_ptr<SdlHost> host(new SdlHost(runtime, std::move(options)));
  if (!host->window_ || !host->surface_) return nullptr;  // logged; the destructor cleans up
  return host;
}

SdlHost::SdlHost(Runtime& runtime, SdlHostOptions options) : runtime_(runtime), options_(std::move(options)) {
  options_.width = std::max(1, options_.width);
  options_.height = std::max(1, options_.height);
  if (!(options_.renderScale > 0 && options_.renderScale <= 1)) options_.renderScale = 1;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, options_.width,
                             options_.height, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    log::error("window: cannot open a window ({})", SDL_GetError());
    return;
  }
  // The window's own surface goes to the screen through X directly, not through GL again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_ = gpuRenderer(window_);
  if (!renderer_ && !(options_.renderScale == 1 && useWindowPixels())) renderer_ = softwareRenderer(window_);
  if (!renderer_ && !windowPixels_) {
    log::error("window: no renderer for the window ({})", SDL_GetError());
    return;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (!createSurface(options_.width, options_.height)) return;
  runtime_.resize(options_.width, options_.height);
  runtime_.renderHook = [this](Stage& stage) {
    const int w = cairo_image_surface_get_width(surface_.get()), h = cairo_image_surface_get_height(surface_.get());
    damage_ = takeStageDamage(stage, w, h, runtime_.redrawWhole() || outlineTarget_);
    if (damage_.empty()) return;  // what changed shows nowhere
    renderStageArea(stage, surface_.get(), damage_, renderOptions_);
    if (outlineTarget_) drawHitOutline();
    frameDrawn_ = true;
  };
  arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  Multitouch::setTouchDeviceCount(SDL_GetNumTouchDevices());
  SDL_StartTextInput();
  // The window's own pixels are shown black at once: a display server takes
  // longest over the first picture of a window, and it is better paid now,
  // while the game is still starting. (A texture holds nothing before the first frame.)
  if (windowPixels_) present();
}

SdlHost::~SdlHost() {
  runtime_.renderHook = nullptr;
  SDL_StopTextInput();
  if (hand_) SDL_FreeCursor(hand_);
  if (arrow_) SDL_FreeCursor(arrow_);
  surface_.reset();  // may lie on the window's pixels
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlHost::useWindowPixels() {
  SDL_Surface* pixels = SDL_GetWindowSurface(window_);
  if (!cairoLayout(pixels)) return false;
  windowPixels_ = pixels;
  return true;
}

bool SdlHost::createSurface(int windowW, int windowH) {
  if (windowPixels_) {
    surface_.reset();
    // SDL makes the window's surface anew for a new size.
    SDL_Surface* pixels = SDL_GetWindowSurface(window_);
    if (!cairoLayout(pixels)) {
      log::error("window: the window's pixels cannot be drawn into ({})", SDL_GetError());
      return false;
    }
    windowPixels_ = pixels;
    surface_.reset(cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels->pixels), CAIRO_FORMAT_RGB24,
                                                       pixels->w, pixels->h, pixels->pitch));
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
      surface_.reset();
      return false;
    }
    // Black until the first frame; clearing it here also maps its memory now,
    // while the game is still starting, rather than inside the first frame.
    CairoPtr cr(cairo_create(surface_.get()));
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    cairo_paint(cr.get());
    runtime_.requestRedraw();
    return true;
  }
  const int w = std::max(1, static_cast<int>(std::lround(windowW * options_.renderScale)));
  const int h = std::max(1, static_cast<int>(std::lround(windowH * options_.renderScale)));
  if (texture_) SDL_DestroyTexture(texture_);
  // RGB888 is 32-bit XRGB, the layout of cairo's RGB24: the pixels go up unchanged.
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!texture_) {
    log::error("window: cannot create a {}x{} texture ({})", w, h, SDL_GetError());
    return false;
  }
  surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  CairoPtr cr(cairo_create(surface_.get()));
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_paint(cr.get());
  runtime_.requestRedraw();  // the new texture is empty
  return true;
}

void SdlHost::run(int maxFrames) {
  while (step()) {
    if (maxFrames > 0 && framesShown_ >= maxFrames) break;
  }
}

bool SdlHost::step() {
  if (!running_) return false;
  // Sleep until input arrives or the next frame is due.
  const double wait = runtime_.msUntilNextFrame();
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(std::ceil(wait))))) {
    handle(e);
  }
  while (running_ && SDL_PollEvent(&e)) handle(e);
  if (!running_) return false;
  frameDrawn_ = false;
  // The outline follows the pointer, which the display changes do not count.
  if (outlineTarget_) runtime_.requestRedraw();
  const std::uint64_t framesBefore = runtime_.frameCount();
  runtime_.tick();
  if (frameDrawn_) upload();
  // A frame with nothing changed keeps the last picture on screen: it is shown all the same.
  framesShown_ += static_cast<int>(runtime_.frameCount() - framesBefore);
  const bool hand = runtime_.pointerWantsHand();
  if (hand != handShown_ && arrow_ && hand_) SDL_SetCursor(hand ? hand_ : arrow_);
  handShown_ = hand;
  if (NativeApplication::nativeApplication().exitRequested()) running_ = false;
  return running_;
}

// Only the part drawn again goes up.
void SdlHost::upload() {
  cairo_surface_flush(surface_.get());
  const SDL_Rect area{damage_.x, damage_.y, damage_.width, damage_.height};
  if (windowPixels_) {
    SDL_UpdateWindowSurfaceRects(window_, &area, 1);
  } else {
    const int stride = cairo_image_surface_get_stride(surface_.get());
    const unsigned char* pixels = cairo_image_surface_get_data(surface_.get()) +
                                  static_cast<std::ptrdiff_t>(area.y) * stride + static_cast<std::ptrdiff_t>(area.x) * 4;
    SDL_UpdateTexture(texture_, &area, pixels, stride);
    present();
  }
  ++framesDrawn_;
  areaDrawn_ += static_cast<double>(area.w) * area.h /
                (static_cast<double>(cairo_image_surface_get_width(surface_.get())) * cairo_image_surface_get_height(surface_.get()));
}

void SdlHost::present() {
  if (windowPixels_) {
    SDL_UpdateWindowSurface(window_);  // the window's pixels still hold the last picture
    return;
  }
  // The picture covers the whole window, so there is nothing to clear first.
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlHost::handle(const SDL_Event& e) {
  // The window is the stage, pixel for pixel.
  switch (e.type) {
    case SDL_QUIT: running_ = false; break;
    case SDL_MOUSEMOTION:
      pointerX_ = e.motion.x, pointerY_ = e.motion.y;
      runtime_.pointerMove(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      SDL_CaptureMouse(SDL_TRUE);  // so the release arrives even outside the window
      runtime_.pointerDown(e.button.x, e.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      SDL_CaptureMouse(SDL_FALSE);
      runtime_.pointerUp(e.button.x, e.button.y);
      break;
    case SDL_KEYDOWN:
      if (!handleWindowKey(e.key)) forwardKeyboardInput(runtime_, e);
      break;
    case SDL_KEYUP:
    case SDL_TEXTINPUT: forwardKeyboardInput(runtime_, e); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (createSurface(e.window.data1, e.window.data2)) runtime_.resize(e.window.data1, e.window.data2);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          if (active_) runtime_.setActive(false);
          active_ = false;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (!active_) runtime_.setActive(true);
          active_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          // The texture or the window's pixels still hold the last picture. Before
          // the first frame there is none: that frame is drawn and sent up whole.
          if (surface_ && framesDrawn_ > 0) present();
          break;
        default: break;  // focus loss alone does not pause the game
      }
      break;
    default: break;
  }
}

bool SdlHost::handleWindowKey(const SDL_KeyboardEvent& key) {
  if (key.repeat) return false;
  if (key.keysym.sym == SDLK_F11) {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return true;
  }
#ifndef NDEBUG
  if (key.keysym.sym == SDLK_F1) {
    renderOptions_.captions = !renderOptions_.captions;
    runtime_.requestRedraw();
    return true;
  }
  if (key.keysym.sym == SDLK_F2) {
    outlineTarget_ = !outlineTarget_;
    runtime_.requestRedraw();  // the outline drawn last goes
    return true;
  }
#endif
  return false;
}

// The pointer's target outlined in red, with its name path ("game.menu.start_btn").
void SdlHost::drawHitOutline() {
  InteractiveObject* target = runtime_.hitTarget(pointerX_, pointerY_);
  if (!target) return;
  std::string path;
  for (const DisplayObject* o = target; o && o->parent(); o = o->parent())
    path = o->name() + (path.empty() ? "" : "." + path);
  if (path.empty()) path = "stage";
  const Rectangle b = target->getBounds(nullptr);
  const double s = options_.renderScale;
  CairoPtr cr(cairo_create(surface_.get()));
  cairo_scale(cr.get(), s, s);
  cairo_set_source_rgb(cr.get(), 1, 0.1, 0.1);
  cairo_set_line_width(cr.get(), 2);
  cairo_rectangle(cr.get(), b.x, b.y, b.width, b.height);
  cairo_stroke(cr.get());
  LayoutPtr layout = Fonts::newLayout();
  TextFormat f;
  f.size = 12;
  f.bold = true;
  pango_layout_set_font_description(layout.get(), Fonts::describe(f).get());
  pango_layout_set_text(layout.get(), path.c_str(), -1);
  cairo_move_to(cr.get(), std::max(0.0, b.x), std::max(0.0, b.y - 16));
  pango_cairo_show_layout(cr.get(), layout.get());
}

void SdlHost::writeSnapshot(const std::filesystem::path& path) const { writePngFile(surface_.get(), path); }

}  // namespace rt

// Opens the game window on a small scene of placeholder art and text, shows it
// for a number of frames, writes the last frame as a PNG and checks the picture:
// the window's size and more than one colour. Run by CTest under xvfb-run.
//   windowcheck [--frames N] [--snapshot PATH]
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "platform_sdl/SdlHost.hpp"
#include "rt/app/Runtime.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/render/Handles.hpp"
#include "rt/text/TextField.hpp"

namespace {

// Gives a sprite its look and position and returns it. A caller that needs a richer object, such
// as a MovieClip with a timeline, passes it in; with null a plain sprite is made. The look's
// rectangle starts at the sprite's own origin, so x and y alone place it in the parent.
rt::Ref<rt::Sprite> placeholder(const char* caption, const char* shape, double x, double y, double w, double h,
                                uint32_t fill, rt::Ref<rt::Sprite> sprite = nullptr) {
  if (!sprite) sprite = rt::make<rt::Sprite>();
  sprite->setPlaceholderLook(rt::PlaceholderLook{shape, rt::Rectangle(0, 0, w, h), fill, caption, true});
  sprite->setX(x);
  sprite->setY(y);
  return sprite;
}

void buildScene(rt::Stage& stage) {
  // The game's 640 x 480 art, scaled to the window as the game does.
  auto game = rt::make<rt::Sprite>();
  // Read once, so the stage must already have its final size: at 1024 x 768 both factors are 1.6.
  game->setScaleX(stage.stageWidth() / 640.0);
  game->setScaleY(stage.stageHeight() / 480.0);
  stage.addChild(game);
  game->addChild(placeholder("lobby_backdrop", "rect", 0, 0, 640, 480, 0xFF6B4E3A));
  game->addChild(placeholder("counter_top", "rect", 0, 330, 640, 60, 0xFFB08850));
  auto clip = rt::make<rt::MovieClip>();
  auto timeline = std::make_shared<rt::TimelineDef>();
  timeline->totalFrames = 30;
  // The labels split the 30 frames in half: "walk" covers 1 to 15 and "wait" 16 to 30.
  timeline->labels = {{"walk", 1}, {"wait", 16}};
  clip->attachTimeline(timeline);
  game->addChild(placeholder("customer_body", "ellipse", 260, 150, 120, 170, 0xFF4A8FD0, clip));
  auto tilted = placeholder("ticket", "rect", 480, 60, 90, 60, 0xFFF2EEDC);
  tilted->setRotation(-12);
  game->addChild(tilted);
  auto label = rt::make<rt::TextField>();
  rt::TextFormat f;
  f.font = "Arial Black";
  f.size = 24;
  f.color = 0xFFFFFF;
  f.align = "center";
  label->setDefaultTextFormat(f);
  label->setWidth(640);
  label->setHeight(40);
  label->setY(400);
  label->setHtmlText("<b>12,345</b> Pts.");
  game->addChild(label);
}

bool checkPng(const char* path, int width, int height) {
  rt::SurfacePtr png(cairo_image_surface_create_from_png(path));
  // Cairo reports a failed load through the surface's status, not a null pointer, so this comes
  // before any use of size or pixels.
  if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "windowcheck: cannot read %s\n", path);
    return false;
  }
  const int w = cairo_image_surface_get_width(png.get()), h = cairo_image_surface_get_height(png.get());
  if (w != width || h != height) {
    std::fprintf(stderr, "windowcheck: the snapshot is %dx%d, not %dx%d\n", w, h, width, height);
    return false;
  }
  std::set<uint32_t> colours;
  const unsigned char* data = cairo_image_surface_get_data(png.get());
  const int stride = cairo_image_surface_get_stride(png.get());
  // Samples each seventh pixel both ways and stops at the second distinct colour. A flat 1024 x
  // 768 picture costs the full 147 x 110 = 16170 samples.
  for (int y = 0; y < h && colours.size() < 2; y += 7)
    for (int x = 0; x < w && colours.size() < 2; x += 7) {
      uint32_t p;
      // Rows lie stride bytes apart, which may be more than 4 * w; memcpy reads the pixel without
      // an aliasing or alignment problem.
      std::memcpy(&p, data + y * stride + 4 * x, 4);
      // The mask drops the top byte, so pixels differing only in alpha count as one colour.
      colours.insert(p & 0xFFFFFF);
    }
  if (colours.size() < 2) {
    std::fprintf(stderr, "windowcheck: the snapshot is one flat colour\n");
    return false;
  }
  return true;
}

}  // namespace

// Exit status 2 means bad arguments, 1 a window, frame count or picture that failed, 0 success.
int main(int argc, char** argv) {
  int frames = 90;
  std::string snapshot = "windowcheck.png";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (a == "--snapshot" && i + 1 < argc) snapshot = argv[++i];
    else {
      std::fprintf(stderr, "usage: windowcheck [--frames N] [--snapshot PATH]\n");
      return 2;
    }
  }
  rt::Runtime runtime;
  auto host = rt::SdlHost::open(runtime);
  if (!host) return 1;
  // Must come before buildScene, which computes its scale from the stage size just once.
  runtime.deliverInput();  // the stage takes the window's size
  buildScene(runtime.stage());
  host->run(frames);
  // The run can end before the requested count, and a short run fails here before a snapshot is
  // written.
  if (host->framesShown() < frames) {
    std::fprintf(stderr, "windowcheck: only %d of %d frames were shown\n", host->framesShown(), frames);
    return 1;
  }
  host->writeSnapshot(snapshot);
  if (!checkPng(snapshot.c_str(), 1024, 768)) return 1;
  std::printf("windowcheck: %d frames, snapshot %s\n", host->framesShown(), snapshot.c_str());
  return 0;
}

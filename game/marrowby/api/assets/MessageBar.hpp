#pragma once
// The library's banner with a close button, on top of the whole game: storage
// warnings of the save slots, and the notice when a web page did not open. It
// grows taller for a message of more lines than it holds, and a line of plain
// text that is a path too wide for the bar is shortened in its middle.
#include "rt/core/Value.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/events/MouseEvent.hpp"

namespace marrowby::api {
class MarrowbyAPI;
}

namespace marrowby::api::assets {

class MessageBar {
 public:
  // `text` shows as HTML when `isHtml`, else literally (tags and all); a value
  // that is not text shows its text form.
  MessageBar(MarrowbyAPI* api, const rt::Value& text, bool isHtml = false);
  ~MessageBar();
  MessageBar(const MessageBar&) = delete;
  MessageBar& operator=(const MessageBar&) = delete;

  void setupScreen(const rt::Value& text);
  // Sizes and places the bar for the game frame as it is now, where it covers
  // no control (or the least); it stays put while its place stays clear.
  void placeBar();
  // The close button: the library removes this bar.
  void closeBanner(rt::MouseEvent& e);
  void destroy();

  bool formatted = false;
  rt::Ref<rt::MovieClip> clip;
  MarrowbyAPI* api = nullptr;

 private:
  rt::ListenerScope scope;
  // Its place in frame units, once chosen.
  bool placedOnce_ = false;
  double frameX_ = 0, frameY_ = 0, covered_ = 0, coveredWords_ = 0;
  // Frames since it appeared; a screen's panels come to rest within the first ones.
  int framesShown_ = 0;
  static constexpr int kSettlingFrames = 45;
};

}  // namespace marrowby::api::assets

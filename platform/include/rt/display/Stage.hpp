#pragma once
#include <memory>
#include <string>

#include "rt/display/DisplayObjectContainer.hpp"

namespace rt {

struct StageQuality {
  static constexpr const char* LOW = "low";
  static constexpr const char* MEDIUM = "medium";
  static constexpr const char* HIGH = "high";
  static constexpr const char* BEST = "best";
};
struct StageAlign {
  static constexpr const char* TOP_LEFT = "TL";
  static constexpr const char* TOP = "T";
  static constexpr const char* LEFT = "L";
};
struct StageScaleMode {
  static constexpr const char* NO_SCALE = "noScale";
  static constexpr const char* SHOW_ALL = "showAll";
  static constexpr const char* EXACT_FIT = "exactFit";
  static constexpr const char* NO_BORDER = "noBorder";
};
struct StageAspectRatio {
  static constexpr const char* LANDSCAPE = "landscape";
  static constexpr const char* PORTRAIT = "portrait";
  static constexpr const char* ANY = "any";
};

// The root of the display list. Its size is the window's; the frame loop sets it.
class Stage : public DisplayObjectContainer {
 public:
  explicit Stage(const MakeKey& key);

  int stageWidth() const { return stageWidth_; }
  int stageHeight() const { return stageHeight_; }
  // Changes the size and dispatches RESIZE when it differs.
  void setStageSize(int w, int h);

  // Frames per second; 0 stops all frames (timers and input go on).
  double frameRate() const { return frameRate_; }
  void setFrameRate(double fps);
  // "low", "medium", "high" or "best"; other texts are ignored.
  const std::string& quality() const { return quality_; }
  void setQuality(std::string_view q);
  std::string align;
  std::string scaleMode = StageScaleMode::SHOW_ALL;
  bool stageFocusRect = true;
  std::string aspectRatio = StageAspectRatio::ANY;
  void setAspectRatio(std::string ratio) { aspectRatio = std::move(ratio); }

  // The keyboard focus; empty when none (keys then go to the stage).
  Ref<InteractiveObject> focus() const { return Ref<InteractiveObject>(focus_.lock()); }
  void setFocus(const Ref<InteractiveObject>& object);
  void setFocus(InteractiveObject* object);  // the object must be held by a Ref
  // Clears the focus when it lies in a subtree that leaves the stage.
  void focusLeaving(const DisplayObject& subtreeRoot);

  // What changed on this stage where a player can see it (DisplayChanges.hpp).
  StageChanges& changes() const { return changes_; }

 private:
  mutable StageChanges changes_;
  int stageWidth_ = 640;
  int stageHeight_ = 480;
  double frameRate_ = 30;
  std::string quality_ = StageQuality::HIGH;
  std::weak_ptr<InteractiveObject> focus_;
};

}  // namespace rt

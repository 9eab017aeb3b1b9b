#pragma once
// The chef or the waiter on screen: a workerModel rig placed in a holder clip,
// tinted, given a face and dressed from an appearance record, animated by the
// rig's labels. The rig's frame scripts name an eye, mouth, hand and shoe frame
// in six variables; animateModel copies changed values onto the face, hand and
// foot clips once a frame and blinks while the timeline asks for no expression.
// Every live figure re-dresses itself on "workerChange" from the menu library.
#include <string>
#include <vector>

#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/geom/ColorTransform.hpp"

namespace rt {
class Bitmap;
class DisplayObjectContainer;
class Event;
class EventDispatcher;
class MovieClip;
}  // namespace rt

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::data {
class WorkerData;
}

namespace dinerGame::models {

class Worker {
 public:
  static constexpr const char* WORKER_CHANGE = "workerChange";

  // `lookChanges` is the menu library object on which the character editor broadcasts
  // "workerChange"; the figure listens there until it is destroyed. The record is read
  // at every rebuild and must outlive the figure.
  Worker(core::GameModule* gameObj, rt::EventDispatcher& lookChanges, rt::Ref<rt::DisplayObjectContainer> holder,
         data::WorkerData& workerData, double x, double y, double scale, bool backwards = false, bool flipped = false,
         bool isIntroWorker = false);
  // Destroys the figure if its screen has not.
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  core::GameModule* gameObj = nullptr;
  data::WorkerData* workerData = nullptr;
  rt::Ref<rt::DisplayObjectContainer> holder;
  // The rig; empty after destroy. Screens move or hide the figure through it.
  rt::Ref<rt::MovieClip> clip;
  double x = 0;
  double y = 0;
  double scale = 1;
  bool flipped = false;
  bool backwards = false;
  rt::ColorTransform skinToneTransform;
  rt::ColorTransform hairColorTransform;
  rt::ColorTransform facialHairColorTransform;
  double blinkTimer = 0;
  double blinkTimerMax = 100;
  double eyesOffsetY = -23;
  double eyesOffsetX = -18;
  double mouthOffsetY = -9;
  double mouthOffsetX = -26;
  rt::Ref<rt::MovieClip> mouthClip;
  rt::Ref<rt::MovieClip> eyeLeftClip;
  rt::Ref<rt::MovieClip> eyeRightClip;
  rt::Ref<rt::MovieClip> eyeBaseLeftClip;
  rt::Ref<rt::MovieClip> eyeBaseRightClip;
  rt::Ref<rt::MovieClip> hairClip;
  rt::Ref<rt::MovieClip> backHairClip;
  rt::Ref<rt::MovieClip> facialHairMouthClip;
  rt::Ref<rt::MovieClip> facialHairBaseClip;
  rt::Ref<rt::MovieClip> faceAccClip;
  rt::Ref<rt::MovieClip> faceAccBackClip;
  rt::Ref<rt::MovieClip> hatClip;
  rt::Ref<rt::MovieClip> bangsClip;
  rt::Ref<rt::MovieClip> backBangsClip;
  double lastEyeFrame = 0;
  double lastMouthFrame = 0;
  double lastFrontShoeFrame = 1;
  double lastBackShoeFrame = 1;
  double lastFrontHandFrame = 1;
  double lastBackHandFrame = 1;
  // Rasterised clothing pieces still shown, oldest first.
  std::vector<rt::Ref<rt::Bitmap>> clothingBitmaps;
  bool isIntroWorker = false;

  void playAnimation(const std::string& label);
  void stopAnimation();
  // Moves the rig on top of a new holder (the waiter joining a customer's clip).
  void attachClip(rt::Ref<rt::DisplayObjectContainer> newHolder);
  void detachClip();
  // One frame of face, hand and shoe animation; screens call it from their frame handlers.
  void animateModel(rt::Event* event = nullptr);
  // Lets the rig's own frame event drive animateModel instead.
  void runOwnAnimations();
  // Re-applies the whole look from the record ("workerChange").
  void updateModelLook(rt::Event* event = nullptr);
  // Listeners off, clothing, face and rig released. The figure is not used afterwards.
  void destroy();

  void updateSkinTone();
  void updateHairColor();
  void removeFacialParts();
  // Re-creates the eyes and/or the mouth and lays the face out; the last three flags do nothing.
  void updateFacialParts(bool eyes = true, bool mouth = true, bool unused1 = true, bool unused2 = true,
                         bool unused3 = true);
  void updateFacialLayout();
  void updateWeight();
  static rt::ColorTransform createColorTransform(double color);

  // Clothing layers: the head group ("facialhair", "hair", "bangs", "accd", "hat"), the
  // feet group ("shoes") or the body group (anything else), then updateWeight.
  void redoClothing(const std::string& type);
  // "worker_" + part on top of target at `frame` (-1: 2 from behind, else 1); tinted as
  // `sku`; drawn once into a bitmap on small screens when useBitmap allows. A piece that
  // cannot be made is logged and skipped, leaving target as it was.
  void addClothing(const rt::Ref<rt::MovieClip>& target, const std::string& part, int frame = -1,
                   const std::string& sku = "", bool useBitmap = false);
  // Removes every child of target whose name lacks "skin", disposing its bitmaps.
  void removeExistingClothing(const rt::Ref<rt::MovieClip>& target);
  void removeExistingHeadItems();
  // The ground shadow drawn under the rig (the character editor's figures).
  void addShadow();

 private:
  void createModel();
  void applyLook();
  rt::Ref<rt::MovieClip> part(const char* dotted) const;
  void eyesToFrame(double frame);
  void redoHead();
  void redoFeet();
  void redoBody();
  // A head piece, or empty (logged) when the library has no such symbol.
  rt::Ref<rt::MovieClip> newHeadPiece(const std::string& symbol, const rt::Ref<rt::MovieClip>& target);
  void frameByFacing(rt::MovieClip& piece) const;
  rt::Ref<rt::MovieClip> addHairPiece(const std::string& symbol, const char* holder);
  void placeFaceAccessory();
  void placeHat();
  static void releaseBitmap(rt::Bitmap& bitmap);

  rt::EventDispatcher* lookChanges_ = nullptr;
  rt::ListenerScope listeners_;
};

}  // namespace dinerGame::models

/*
 * Builds a figure from a rig clip, dresses it from an appearance record and keeps its face, hands
 * and feet in step with the rig's timeline. The constructor builds everything at once and a later
 * look change runs the same dressing pass, so clips from the previous pass are removed before new
 * ones are added. Clothing is redone by group, head, feet or body, because the order in which
 * pieces enter a holder is their stacking order. A null part clip means that the piece is absent.
 * Teardown stops the listeners before it releases clips, and it may run twice.
 */
#include "dinerGame/models/Worker.hpp"

#include <algorithm>
#include <memory>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/ClothingItem.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/models/WorkerLook.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/Graphics.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace dinerGame::models {

using data::ClothingData;
using data::ClothingItem;
using data::WorkerData;
using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;
using rt::MovieClip;
using rt::Ref;

namespace {

// The holders every clothing piece of the feet and body groups sits in; destroy empties them all.
constexpr const char* kClothingHolders[] = {
    "front_foot", "back_foot", "body", "front_bicep", "front_forearm", "back_bicep", "back_forearm", "neck",
    "back_acca",  "front_acca", "front_hand.cuffholder", "back_hand.cuffholder"};

// The head's layers that the face numbers move and scale together.
constexpr const char* kHeadLayers[] = {"head.inside", "back_hair.inside", "back_beard.inside", "back_hat.inside"};

// A child that is missing or is not a movie clip is skipped, so art may come without a `hair` or
// `notint` layer.
void setChildFrame(MovieClip& piece, const char* child, int frame) {
  if (auto c = piece.getChildByName(child).tryAs<MovieClip>()) c->gotoAndStop(frame);
}

}  // namespace

Worker::Worker(core::GameModule* gameObj, rt::EventDispatcher& lookChanges, Ref<rt::DisplayObjectContainer> holder,
               WorkerData& workerData, double x, double y, double scale, bool backwards, bool flipped,
               bool isIntroWorker)
    : gameObj(gameObj),
      workerData(&workerData),
      holder(std::move(holder)),
      x(x),
      y(y),
      scale(scale),
      flipped(flipped),
      backwards(backwards),
      isIntroWorker(isIntroWorker),
      lookChanges_(&lookChanges) {
  // Runs in the body because the build reads the fields set above, among them the record, the
  // holder, the facing and the scale.
  createModel();
}

Worker::~Worker() { destroy(); }

// ---------------------------------------------------------------- building

Ref<MovieClip> Worker::part(const char* dotted) const { return clip->path<MovieClip>(dotted); }

// The rig enters its holder only once it is dressed and positioned. The listener is added last, so
// an exception on the way leaves no callback behind.
void Worker::createModel() {
  clip = ClipUtility::getNewMovieClip("workerModel");
  applyLook();

  // Skin layers show their facing by frame, and the frame differs by part: from behind the body
  // and neck use 2, the front hand 3 and the back hand 4, while from the front they all use 1.
  const int bodyFrame = backwards ? 2 : 1;
  for (const char* skin : {"body.male_skin", "body.female_skin", "neck.skin"}) part(skin)->gotoAndStop(bodyFrame);
  part("front_hand.skin")->gotoAndStop(backwards ? 3 : 1);
  part("back_hand.skin")->gotoAndStop(backwards ? 4 : 1);
  clip->gotoAndPlay(backwards ? "turnaround" : "stand");

  clip->setX(x);
  clip->setY(y);
  // A negative horizontal scale mirrors the rig: with scale 0.8 a flipped figure gets -0.8 across
  // and 0.8 down.
  clip->setScaleX(flipped ? -scale : scale);
  clip->setScaleY(scale);
  holder->addChild(clip);

  // The rig's variables and the last seen values start equal, so animateModel changes nothing
  // until the timeline writes a different number. With unequal starts, the first call would send
  // the hand skins to frame 1 and undo frames 3 and 4 chosen above for a figure seen from behind.
  clip->prop("eyeFrame") = 0.0;
  clip->prop("mouthFrame") = 0.0;
  clip->prop("frontShoeFrame") = 1.0;
  clip->prop("backShoeFrame") = 1.0;
  clip->prop("frontHandFrame") = 1.0;
  clip->prop("backHandFrame") = 1.0;
  lastEyeFrame = lastMouthFrame = 0;
  lastFrontShoeFrame = lastBackShoeFrame = lastFrontHandFrame = lastBackHandFrame = 1;

  // A change of look reaching a figure whose rig fails to rebuild must not stop the broadcast.
  listeners_.listen(*lookChanges_, WORKER_CHANGE, [this](rt::Event& e) {
    try {
      updateModelLook(&e);
    } catch (const std::exception& err) {
      Tracer::error("Error updating worker look: " + std::string(err.what()));
    }
  });
}

// The event is ignored, so a direct call needs none. An exception passes on to the caller here;
// only the listener catches it.
void Worker::updateModelLook(rt::Event*) {
  Tracer::info("UPDATE MODEL LOOK");
  applyLook();
}

// Body skins by gender, tints, face and the three clothing groups. Position, scale,
// facing and the playing label are not touched.
void Worker::applyLook() {
  // Exactly one body skin is shown, and a gender other than GENDER_MALE shows the female one.
  const bool male = workerData->gender == WorkerData::GENDER_MALE;
  clip->path("body.male_skin")->setVisible(male);
  clip->path("body.female_skin")->setVisible(!male);
  updateSkinTone();
  updateHairColor();
  updateFacialParts(true, true, true, true, true);
  redoClothing(ClothingItem::TYPE_SHIRT);
  redoClothing(ClothingItem::TYPE_HAIR);
  redoClothing(ClothingItem::TYPE_SHOES);
}

// ---------------------------------------------------------------- playing

void Worker::playAnimation(const std::string& label) { clip->gotoAndPlay(label); }

void Worker::stopAnimation() { clip->stop(); }

void Worker::attachClip(Ref<rt::DisplayObjectContainer> newHolder) {
  // The new holder is remembered even when there is no rig to move. An empty holder leaves the rig
  // where it is, and one that already contains the rig keeps its stacking order.
  holder = std::move(newHolder);
  if (clip && holder && !holder->contains(clip)) holder->addChild(clip);
}

// The clip reference is kept, so the rig survives off screen and attachClip can show it again.
void Worker::detachClip() {
  if (clip && clip->parent()) rt::detach(clip);
}

void Worker::runOwnAnimations() {
  // A second listener would run animateModel twice a frame and make the blinks come twice as fast.
  // For the same reason a figure driven from here should not be driven by its screen as well.
  if (clip->hasEventListener(rt::Event::ENTER_FRAME)) return;
  listeners_.listen(*clip, rt::Event::ENTER_FRAME, [this](rt::Event& e) { animateModel(&e); });
}

// The tinted bases and the eyes above them must show the same frame, so they move together.
void Worker::eyesToFrame(double frame) {
  for (auto* eye : {&eyeLeftClip, &eyeRightClip, &eyeBaseLeftClip, &eyeBaseRightClip})
    if (*eye) (*eye)->gotoAndStop(frame);
}

// Works by comparison: each variable is read from the rig and applied only when it differs from
// the last value seen. After destroy the clip is empty and the call returns at once.
void Worker::animateModel(rt::Event*) {
  if (!clip) return;
  MovieClip& rig = *clip;
  const WorkerData& d = *workerData;

  // Zero means that the timeline asks for no expression. Going from 5 to 0 moves the eyes from
  // frame 5 to eyeDefaultExpression and lets the blinking below go on.
  const double eye = rig.prop("eyeFrame").toNumber();
  if (eye != lastEyeFrame) {
    lastEyeFrame = eye;
    eyesToFrame(eye == 0 ? d.eyeDefaultExpression : eye);
  }
  const double mouth = rig.prop("mouthFrame").toNumber();
  if (mouth != lastMouthFrame) {
    lastMouthFrame = mouth;
    const double shown = mouth == 0 ? d.mouthDefaultExpression : mouth;
    if (mouthClip) mouthClip->gotoAndStop(shown);
    // From behind, the facial hair stays on frame 23, where redoHead put it, instead of following
    // the mouth.
    if (facialHairMouthClip && !backwards) facialHairMouthClip->gotoAndStop(shown);
  }
  // `last` is taken by reference, so each hand keeps its own memory. The skin is a separate clip
  // inside the hand and has to be sent to the frame on its own.
  auto hand = [&](const char* var, double& last, const char* handPath, const char* skinPath) {
    const double f = rig.prop(var).toNumber();
    if (f == last) return;
    last = f;
    part(handPath)->gotoAndStop(f);
    part(skinPath)->gotoAndStop(f);
  };
  hand("frontHandFrame", lastFrontHandFrame, "front_hand", "front_hand.skin");
  hand("backHandFrame", lastBackHandFrame, "back_hand", "back_hand.skin");
  auto shoe = [&](const char* var, double& last, const char* footPath) {
    const double f = rig.prop(var).toNumber();
    // Seen from behind, shoes hold frame 4 from redoFeet, so the timeline's numbers are dropped
    // without being recorded.
    if (f == last || backwards) return;
    last = f;
    auto foot = part(footPath);
    // The foot clip itself stays on its frame; the number goes to the movie clips inside it.
    for (int i = 0; i < foot->numChildren(); ++i)
      if (auto c = foot->getChildAt(i).tryAs<MovieClip>()) c->gotoAndStop(f);
  };
  shoe("frontShoeFrame", lastFrontShoeFrame, "front_foot");
  shoe("backShoeFrame", lastBackShoeFrame, "back_foot");

  // The blink count advances only while no expression is set. An expression pauses it, and it
  // continues from the same count afterwards.
  if (lastEyeFrame != 0) return;
  blinkTimer += 1;
  const double m = blinkTimerMax;
  // With blinkTimerMax at 100, counts 100 to 104 show frames 2, 3, 3, 2 and then the default
  // expression, and counting restarts from 0. The tests are for equality, so blinkTimerMax must be
  // a whole number or the count would pass it without a blink.
  if (blinkTimer == m || blinkTimer == m + 3) {
    eyesToFrame(2);
  } else if (blinkTimer == m + 1 || blinkTimer == m + 2) {
    eyesToFrame(3);
  } else if (blinkTimer == m + 4) {
    eyesToFrame(d.eyeDefaultExpression);
    blinkTimer = 0;
  }
}

// ---------------------------------------------------------------- colours and face

rt::ColorTransform Worker::createColorTransform(double color) { return ClothingData::createColorTransform(color); }

// Both body skins are tinted although just one is visible, so showing the other needs no new tint.
void Worker::updateSkinTone() {
  skinToneTransform = createColorTransform(workerData->skinTone);
  for (const char* skin : {"head.inside.skin", "neck.skin", "front_bicep.skin", "back_bicep.skin",
                           "front_forearm.skin", "back_forearm.skin", "front_hand.skin", "back_hand.skin",
                           "body.male_skin", "body.female_skin"})
    clip->pathObject(skin)->setColorTransform(skinToneTransform);
  // The beard's colour depends on the skin too.
  redoClothing(ClothingItem::TYPE_HAIR);
}

// Hair and bangs are coloured through their `hair` child, which leaves the `notint` layer alone,
// while facial hair is coloured as a whole. Absent clips are skipped, so this may run before the
// head is complete; redoHead runs it last because new pieces arrive untinted.
void Worker::updateHairColor() {
  hairColorTransform = createColorTransform(workerData->hairColor);
  facialHairColorTransform = createColorTransform(workerData->getFacialHairColor());
  // Each piece on its own: one without its `hair` child leaves the others coloured.
  auto tint = [](const Ref<MovieClip>& piece, const char* path, const rt::ColorTransform& ct) {
    if (!piece) return;
    try {
      (*path ? piece->pathObject(path) : Ref<rt::DisplayObject>(piece))->setColorTransform(ct);
    } catch (const std::exception&) {
    }
  };
  tint(hairClip, "hair", hairColorTransform);
  tint(backHairClip, "hair", hairColorTransform);
  tint(facialHairBaseClip, "", facialHairColorTransform);
  tint(facialHairMouthClip, "", facialHairColorTransform);
  tint(bangsClip, "hair", hairColorTransform);
  tint(backBangsClip, "hair", hairColorTransform);
  tint(eyeLeftClip, "hair.inside", hairColorTransform);
  tint(eyeRightClip, "hair.inside", hairColorTransform);
}

// Clearing the references matters as much as detaching, since other methods take a non-null clip
// to be part of the face.
void Worker::removeFacialParts() {
  for (auto* p : {&eyeLeftClip, &eyeRightClip, &eyeBaseLeftClip, &eyeBaseRightClip, &mouthClip}) {
    if (*p) rt::detach(*p);
    *p = nullptr;
  }
}

// New parts go on top of what head.inside already holds, so redoHead calls this after the facial
// hair base and before the pieces that must cover the face. Old clips are detached first;
// otherwise a rebuild would leave two faces stacked.
void Worker::updateFacialParts(bool eyes, bool mouth, bool, bool, bool) {
  const FaceSet face = faceSetFor(*workerData);
  auto inside = part("head.inside");
  if (eyes) {
    for (auto* p : {&eyeLeftClip, &eyeRightClip, &eyeBaseLeftClip, &eyeBaseRightClip}) {
      if (*p) rt::detach(*p);
      *p = nullptr;
    }
    const rt::ColorTransform eyeTint = createColorTransform(face.eyeColor);
    eyeBaseLeftClip = ClipUtility::getNewMovieClip("worker_eyes_L_base", false, false);
    eyeBaseRightClip = ClipUtility::getNewMovieClip("worker_eyes_R_base", false, false);
    // Bases go in before the eyes so that the eyes lie over them. Only the bases take the eye
    // colour; updateHairColor tints the `hair.inside` layer of the eyes.
    for (const auto& base : {eyeBaseLeftClip, eyeBaseRightClip}) {
      base->setColorTransform(eyeTint);
      base->stop();
      inside->addChild(base);
    }
    eyeLeftClip = ClipUtility::getNewMovieClip(face.leftEye(), false, false);
    eyeRightClip = ClipUtility::getNewMovieClip(face.rightEye(), false, false);
    for (const auto& eye : {eyeLeftClip, eyeRightClip}) {
      eye->stop();
      inside->addChild(eye);
    }
  }
  if (mouth) {
    if (mouthClip) rt::detach(mouthClip);
    mouthClip = ClipUtility::getNewMovieClip(face.mouth());
    mouthClip->stop();
    inside->addChild(mouthClip);
  }
  // New clips have neither position nor expression yet, so the layout has to follow.
  updateFacialLayout();
}

// Values are set from the record, not adjusted step by step, so repeated calls give the same
// result.
void Worker::updateFacialLayout() {
  const WorkerData& d = *workerData;
  // The offsets mark the midpoint between the eyes and the record shifts from there: with
  // eyesOffsetX at -18 and an eyeSpacing of 4, the left eye stands at -22 and the right one at
  // -14.
  const double eyeY = eyesOffsetY + d.eyeHeight;
  auto place = [](const Ref<MovieClip>& c, double px, double py) {
    if (!c) return;
    c->setX(px);
    c->setY(py);
  };
  place(eyeLeftClip, eyesOffsetX - d.eyeSpacing, eyeY);
  place(eyeBaseLeftClip, eyesOffsetX - d.eyeSpacing, eyeY);
  place(eyeRightClip, eyesOffsetX + d.eyeSpacing, eyeY);
  place(eyeBaseRightClip, eyesOffsetX + d.eyeSpacing, eyeY);
  place(mouthClip, mouthOffsetX, mouthOffsetY + d.mouthHeight);
  // Back hair, beard and hat layers lie outside the head clip, so they need the same shift and
  // scale or they would come away from it.
  for (const char* layer : kHeadLayers) {
    auto l = part(layer);
    l->setY(d.headHeight);
    l->setX(d.headForward);
    l->setScaleX(d.headScale);
    l->setScaleY(d.headScale);
  }
  eyesToFrame(d.eyeDefaultExpression);
  if (mouthClip) mouthClip->gotoAndStop(d.mouthDefaultExpression);
  if (facialHairMouthClip) {
    facialHairMouthClip->gotoAndStop(backwards ? 23 : d.mouthDefaultExpression);
    place(facialHairMouthClip, mouthOffsetX, mouthOffsetY + d.mouthHeight);
  }
  if (faceAccClip && gameObj->clothingData->clothingHasOption(d.accd, ClothingItem::OPTIONS_TRACKEYES)) {
    faceAccClip->setY(d.eyeHeight);
    if (faceAccBackClip) faceAccBackClip->setY(d.eyeHeight);
  }
  // Must follow the loop above, which places the layers for the front view. A headForward of 3
  // first gives x 3 and is then turned to -3, because forward points the other way from behind.
  if (backwards) {
    for (const auto* c : {&eyeLeftClip, &eyeRightClip, &eyeBaseLeftClip, &eyeBaseRightClip, &mouthClip})
      if (*c) (*c)->setVisible(false);
    for (const char* layer : kHeadLayers) part(layer)->setX(-d.headForward);
  }
}

// Must run after body or neck clothing changes, because new pieces arrive with their own scale;
// redoClothing sees to that. Scales are set, not multiplied, so running it again does no harm. A
// failure is logged and ends the remaining steps.
void Worker::updateWeight() {
  try {
    const WorkerData& d = *workerData;
    auto body = part("body");
    for (int i = 0; i < body->numChildren(); ++i) body->getChildAt(i)->setScaleX(d.weightScale);
    auto neck = part("neck");
    // Starts at 1 because child 0 gets neckScale as well, just below.
    for (int i = 1; i < neck->numChildren(); ++i) neck->getChildAt(i)->setScaleX(d.weightScale);
    auto base = neck->getChildAt(0);
    base->setScaleX(d.neckScale * d.weightScale);
    // Expresses the neck's scale as 0 to 1 within the weight range and shifts the piece by it: the
    // lower limit gives x 0.7, the middle -0.7 and the upper limit -2.1. The clamp matters because
    // neckScale can take the product outside that range.
    const double t = std::clamp((base->scaleX() - WorkerData::WEIGHT_SCALE_MIN) /
                                    (WorkerData::WEIGHT_SCALE_MAX - WorkerData::WEIGHT_SCALE_MIN),
                                0.0, 1.0);
    base->setX(-(t * 2.8 - 0.7));
  } catch (const std::exception& e) {
    Tracer::error("Error updating body weight: " + std::string(e.what()));
  }
}

// ---------------------------------------------------------------- clothing layers

void Worker::redoClothing(const std::string& type) {
  // A whole group is rebuilt even for one changed piece, since a single new clip would land on top
  // of the others.
  if (type == ClothingItem::TYPE_FACIALHAIR || type == ClothingItem::TYPE_HAIR || type == ClothingItem::TYPE_BANGS ||
      type == ClothingItem::TYPE_ACC_FACE || type == ClothingItem::TYPE_HAT)
    redoHead();
  else if (type == ClothingItem::TYPE_SHOES)
    redoFeet();
  else
    redoBody();
  updateWeight();
}

void Worker::frameByFacing(MovieClip& piece) const { piece.gotoAndStop(backwards ? 2 : 1); }

// The target only lends its name to the log message. Callers test the result and add the piece
// themselves, so a missing symbol costs that piece alone.
Ref<MovieClip> Worker::newHeadPiece(const std::string& symbol, const Ref<MovieClip>& target) {
  try {
    return ClipUtility::getNewMovieClip(symbol, false, false);
  } catch (const std::exception& e) {
    Tracer::error("Error adding clothing " + symbol + " to " + target->name() + ": Error: " + e.what());
    return nullptr;
  }
}

Ref<MovieClip> Worker::addHairPiece(const std::string& symbol, const char* holder) {
  auto target = part(holder);
  auto piece = newHeadPiece(symbol, target);
  if (!piece) return nullptr;
  target->addChild(piece);
  frameByFacing(*piece);
  // Frame 1 is the start for a head without a hat; placeHat moves both children later if the hat
  // calls for another frame.
  setChildFrame(*piece, "hair", 1);
  setChildFrame(*piece, "notint", 1);
  return piece;
}

void Worker::placeFaceAccessory() {
  const WorkerData& d = *workerData;
  const std::string art = "worker_" + gameObj->clothingData->formatTag(d.accd, d.gender);
  auto inside = part("head.inside");
  faceAccClip = newHeadPiece(art, inside);
  if (faceAccClip) inside->addChild(faceAccClip);
  // The back piece goes to index 0, behind everything else in the head, the skin included.
  faceAccBackClip = newHeadPiece(art + "_back", inside);
  if (faceAccBackClip) inside->addChildAt(faceAccBackClip, 0);
  // updateFacialLayout ran earlier in redoHead, while these clips were still null, so the eye
  // height has to be applied here too.
  const bool tracksEyes = gameObj->clothingData->clothingHasOption(d.accd, ClothingItem::OPTIONS_TRACKEYES);
  for (const auto& p : {faceAccClip, faceAccBackClip}) {
    if (!p) continue;
    frameByFacing(*p);
    if (tracksEyes) p->setY(d.eyeHeight);
  }
}

// Needs hair and bangs in place, because the hat's rule changes them as well.
void Worker::placeHat() {
  const WorkerData& d = *workerData;
  const HatRule rule = hatRuleFor(*gameObj->clothingData, d.hat);
  // A plain hat seen from the front goes behind the body, in the layer that follows the head.
  const char* holderPath = rule.onHead || backwards ? "head.inside" : "back_hat.inside";
  auto target = part(holderPath);
  hatClip = newHeadPiece("worker_" + gameObj->clothingData->formatTag(d.hat, d.gender), target);
  if (hatClip) {
    target->addChild(hatClip);
    frameByFacing(*hatClip);
  }
  // Sends both hair layers to the frame that suits the hat, for example 2 under a cap and 3 under
  // a helmet.
  for (const auto& piece : {hairClip, backHairClip, bangsClip, backBangsClip}) {
    if (!piece) continue;
    // Hidden together with its `hair` child: a piece without one stays visible under a mask.
    if (auto h = piece->getChildByName("hair").tryAs<MovieClip>()) {
      h->gotoAndStop(rule.hairFrame);
      if (rule.hideHair) piece->setVisible(false);
    }
    setChildFrame(*piece, "notint", rule.hairFrame);
  }
}

// The sequence fixes the stacking in head.inside from bottom to top: facial hair base, eyes and
// mouth, facial hair at the mouth, face accessory, hair, bangs, hat. Moving a block changes what
// covers what. Old pieces go first, which also nulls their references, so updateFacialLayout does
// not touch clips of the previous look.
void Worker::redoHead() {
  const WorkerData& d = *workerData;
  const ClothingData& clothing = *gameObj->clothingData;
  auto has = [&](const std::string& tag, uint32_t mask) { return clothing.clothingHasOption(tag, mask); };
  removeExistingHeadItems();

  if (!d.facialhair.empty() && has(d.facialhair, ClothingItem::OPTIONS_HAS_BASE_FACIALHAIR)) {
    auto inside = part("head.inside");
    facialHairBaseClip = newHeadPiece("worker_" + d.facialhair + "_base", inside);
    if (facialHairBaseClip) {
      inside->addChild(facialHairBaseClip);
      frameByFacing(*facialHairBaseClip);
    }
  }
  updateFacialParts(true, true, true, true, true);
  if (!d.facialhair.empty() && has(d.facialhair, ClothingItem::OPTIONS_HAS_MOUTH_FACIALHAIR)) {
    auto target = part(backwards ? "back_beard.inside" : "head.inside");
    facialHairMouthClip = newHeadPiece("worker_" + d.facialhair + "_mouth", target);
    if (facialHairMouthClip) {
      // The face was laid out before this clip existed, so its frame and position are set here.
      facialHairMouthClip->gotoAndStop(backwards ? 23 : d.mouthDefaultExpression);
      target->addChild(facialHairMouthClip);
      facialHairMouthClip->setX(mouthOffsetX);
      facialHairMouthClip->setY(mouthOffsetY + d.mouthHeight);
    }
  }
  // Zadud's own glasses sit over his own hair; every other face accessory under the hair.
  const bool glassesOverHair = d.hair == "hair_zadud" && d.accd == "glasses_zadud";
  if (!d.accd.empty() && !glassesOverHair) placeFaceAccessory();
  if (!d.hair.empty()) {
    hairClip = addHairPiece("worker_" + d.hair + "_fg", "head.inside");
    if (has(d.hair, ClothingItem::OPTIONS_HAS_BACK_HAIR))
      backHairClip = addHairPiece("worker_" + d.hair + "_bg", "back_hair.inside");
  }
  // The hair decides whether bangs are allowed; the bangs decide whether they have a back part.
  if (!d.bangs.empty() && has(d.hair, ClothingItem::OPTIONS_SUPPORTS_BANGS)) {
    bangsClip = addHairPiece("worker_" + d.bangs + "_fg", "head.inside");
    if (has(d.bangs, ClothingItem::OPTIONS_HAS_BACK_HAIR))
      backBangsClip = addHairPiece("worker_" + d.bangs + "_bg", "back_hair.inside");
  }
  if (glassesOverHair) placeFaceAccessory();
  if (!d.hat.empty()) placeHat();
  updateHairColor();
}

void Worker::redoFeet() {
  const WorkerData& d = *workerData;
  auto front = part("front_foot");
  auto back = part("back_foot");
  removeExistingClothing(front);
  removeExistingClothing(back);
  // Both feet are already cleared, so a record without shoes leaves no old pair behind.
  if (d.shoes.empty()) return;
  const std::string art = gameObj->clothingData->formatTag(d.shoes, d.gender);
  // Shoes stay clips and are not drawn into bitmaps, because animateModel has to step their
  // frames.
  for (const auto& foot : {front, back}) addClothing(foot, art, backwards ? 4 : 1, d.shoes, false);
  // Hides the foot's skin beneath the shoe; removeExistingClothing spares that clip because of its
  // name.
  for (const auto& foot : {front, back}) foot->child("skin")->setVisible(false);
}

// Clears the holders before adding anything, then follows the plan's order, which is the stacking
// order within each holder. Planning may write default pants or a default shirt into the record.
void Worker::redoBody() {
  for (const auto& h : kBodyHolders) removeExistingClothing(part(h.c_str()));
  for (const ClothingPlacement& p : planBodyClothing(*workerData, *gameObj->clothingData, backwards))
    addClothing(part(p.holder.c_str()), p.part, p.frame, p.sku, p.useBitmap);
}

// ---------------------------------------------------------------- pieces and bitmaps

void Worker::addClothing(const Ref<MovieClip>& target, const std::string& part, int frame, const std::string& sku,
                         bool useBitmap) {
  // `part` names the art and `sku` the item whose colours apply; they can differ because the art
  // name has been through formatTag and may carry a suffix.
  ClothingData& clothing = *gameObj->clothingData;
  const bool tinting = clothing.clothingIsTinting(sku);
  const std::string symbol = "worker_" + part;
  try {
    auto piece = ClipUtility::getNewMovieClip(symbol, false, false);
    piece->gotoAndStop(frame > -1 ? frame : backwards ? 2 : 1);
    // Tinting comes before drawing, as a bitmap keeps the pixels of that moment.
    if (tinting) clothing.tintThumbnailPart(true, piece, *clothing.getItemFromSKU(sku));
    if (!(useBitmap && gameObj->isSmallScreen && !isIntroWorker)) {
      target->addChild(piece);
      return;
    }
    // Drawn once at the size it is shown at, then shown scaled back to its layout size.
    const double s = scale * gameObj->upscaleAmount;
    // A piece at scale 1 with bounds -10, -20, 40, 60 and s at 0.5 becomes 20 by 30 pixels. The
    // matrix shifts it by 5 and 10 so that its top left corner falls on pixel 0, 0. The bitmap,
    // scaled by 2 and put at -10, -20, then covers 40 by 60 again.
    const rt::Rectangle bounds = piece->getBounds(piece.get());
    const double sx = piece->scaleX() * s, sy = piece->scaleY() * s;
    const double w = rt::num::round(sx * bounds.width), h = rt::num::round(sy * bounds.height);
    auto bitmap = rt::make<rt::Bitmap>(nullptr, "auto", true);
    // Art without extent gives an empty bitmap rather than a refused zero-size allocation.
    if (w >= 1 && h >= 1) {
      auto data = std::make_shared<rt::BitmapData>(static_cast<int>(w), static_cast<int>(h), true, 0);
      const rt::Matrix m(sx, 0, 0, sy, -sx * bounds.x, -sy * bounds.y);
      data->draw(*piece, &m, nullptr, nullptr, true);
      bitmap->setBitmapData(std::move(data));
    }
    bitmap->setScaleX(1 / s);
    bitmap->setScaleY(1 / s);
    bitmap->setX(bounds.x);
    bitmap->setY(bounds.y);
    // The wrapper takes the scale that updateWeight sets on a holder's children; set on the bitmap
    // itself, it would overwrite 1 / s. The list entry lets removeExistingClothing recognise the
    // wrapper and free the pixels.
    auto wrapper = rt::make<MovieClip>();
    wrapper->addChild(bitmap);
    target->addChild(wrapper);
    clothingBitmaps.push_back(bitmap);
  } catch (const std::exception& e) {
    Tracer::error("Error adding clothing " + symbol + " to " + target->name() + ": Error: " + e.what());
  }
}

// Frees the pixels at once instead of waiting for the last reference to go. A bitmap already
// released has neither data nor parent, so a second call changes nothing.
void Worker::releaseBitmap(rt::Bitmap& bitmap) {
  if (auto data = bitmap.bitmapData()) {
    data->dispose();
    bitmap.setBitmapData(nullptr);
  }
  if (bitmap.parent()) rt::detach(&bitmap);
}

void Worker::removeExistingClothing(const Ref<MovieClip>& target) {
  // Runs from the top down because a removal shifts the indexes of the children above it.
  for (int i = target->numChildren() - 1; i >= 0; --i) {
    auto child = target->getChildAt(i);
    // A rasterised piece is a wrapper whose only child is a listed bitmap.
    if (auto wrapper = child.tryAs<MovieClip>(); wrapper && wrapper->numChildren() > 0) {
      auto first = wrapper->getChildAt(0);
      auto listed = std::find_if(clothingBitmaps.begin(), clothingBitmaps.end(),
                                 [&](const Ref<rt::Bitmap>& b) { return b.get() == first.get(); });
      if (listed != clothingBitmaps.end()) {
        // Releasing and erasing together keeps the list to bitmaps still shown, so teardown does
        // not meet this one again.
        releaseBitmap(**listed);
        clothingBitmaps.erase(listed);
      }
    }
    // Tests for part of the name, so `male_skin` stays as well as `skin`.
    if (child->name().find("skin") == std::string::npos) target->removeChild(child);
  }
}

// Eyes and mouth are not included; updateFacialParts replaces those itself.
void Worker::removeExistingHeadItems() {
  for (auto* p : {&hairClip, &hatClip, &facialHairBaseClip, &facialHairMouthClip, &faceAccClip, &faceAccBackClip,
                  &backHairClip, &bangsClip, &backBangsClip}) {
    if (!*p) continue;
    rt::detach(*p);
    *p = nullptr;
  }
}

// Draws into the rig's own graphics, with x and y as the ellipse's top left corner: from the front
// it spans 15 to 143 across and 256 to 325 down. Nothing is cleared first, so a second call would
// darken the shadow.
void Worker::addShadow() {
  auto& g = clip->graphics();
  if (backwards) {
    g.beginFill(0x000000, 0.2);
    g.drawEllipse(25, 250, 128, 69);
  } else {
    g.beginFill(0x000000, 0.3);
    g.drawEllipse(15, 256, 128, 69);
  }
  g.endFill();
}

// ---------------------------------------------------------------- the end

void Worker::destroy() {
  // Listeners go first, because their callbacks hold `this` and must not run on a figure half
  // taken apart.
  listeners_.clear();
  // An empty clip means that this has already run, as when the destructor follows an explicit
  // call.
  if (!clip) return;
  try {
    stopAnimation();
    removeExistingHeadItems();
    for (const char* h : kClothingHolders) removeExistingClothing(part(h));
  } catch (const std::exception&) {
  }
  // Releases what the loop above did not reach, for instance when an exception cut it short.
  for (auto it = clothingBitmaps.rbegin(); it != clothingBitmaps.rend(); ++it)
    if (*it) releaseBitmap(**it);
  clothingBitmaps.clear();
  removeFacialParts();
  // Wherever the screen moved the rig, it leaves with the figure.
  if (clip->parent()) rt::detach(clip);
  // Cleared last, since part and the removal steps above reach the rig through it.
  clip = nullptr;
}

}  // namespace dinerGame::models

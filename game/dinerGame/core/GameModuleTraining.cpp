// The day-one training script: 22 steps, each shown by one frame of the HUD's
// hint clip and finished by the action it teaches, and the drag demonstration
// that some hint frames carry.
#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Errors.hpp"
#include "rt/events/Event.hpp"

namespace dinerGame::core {

using marrowby::api::utils::Tracer;

namespace {

// The demonstration's timeline, in frames of the hint clip.
constexpr double kPressAt = 5;
constexpr double kArrowAt = 30;
constexpr double kGlideFrom = 47;
constexpr double kGlideTo = 87;
constexpr double kReleaseAt = 97;
constexpr double kLoopAt = 112;
// The demonstration arrow's length at horizontal scale 1, and its largest scale.
constexpr double kArrowLength = 250;
constexpr double kArrowMaxScale = 2;

struct DragPoints {
  double startX, startY, endX, endY;
};

}  // namespace

bool GameModule::isTrainingAt(std::span<const double> steps) const {
  return training && std::find(steps.begin(), steps.end(), trainingStep) != steps.end();
}

void GameModule::finishTrainingStepAt(std::span<const double> steps) {
  if (isTrainingAt(steps)) nextTrainingStep();
}

void GameModule::nextTrainingStep() {
  // Each part stands alone: a missing hint clip or arrow never holds up the
  // step change.
  auto hintClip = [this]() -> rt::Ref<rt::MovieClip> {
    if (!hud || !hud->trainingClip) rt::throwNullReference("training clip");
    return hud->trainingClip;
  };
  trainingStep += 1;
  try {
    hintClip()->nextFrame();
  } catch (const std::exception&) {
  }
  try {
    if (hud) hud->showTrainingWarning("hidden");
  } catch (const std::exception&) {
  }
  try {
    // Arrows are drawn against the 640 frame's right edge; keep their distance
    // from the visible right edge.
    if (auto arrow = hintClip()->getChildByName("arrow"))
      arrow->setX(OFFSCREEN_RIGHT - (originalScreenWidth - arrow->x()));
  } catch (const std::exception& e) {
    Tracer::error(std::string("Error adjusting arrow for resolution: ") + e.what());
  }
  try {
    hintClip()->setX(trainingStep == 2 ? OFFSCREEN_LEFT : 0);
  } catch (const std::exception&) {
  }
  trainingTimer = 0;
  if (trainingStep > totalTrainingSteps) {
    Tracer::info("Training Complete!");
    training = false;
  }
}

void GameModule::animateTraining(rt::Event&) {
  try {
    rt::Ref<rt::MovieClip> dragger;
    if (hud && hud->trainingClip) dragger = hud->trainingClip->getChildByName("dragger").tryAs<rt::MovieClip>();
    if (dragger) {
      // A point's x is plain, measured from the visible left edge ("left") or
      // inward from the visible right edge ("right").
      auto edgeX = [&](const char* xKey, const char* styleKey) {
        const double x = dragger->prop(xKey).toNumber();
        const rt::Value* style = dragger->findProp(styleKey);
        const std::string how = style ? style->toText() : "";
        if (how == "left") return x + OFFSCREEN_LEFT;
        if (how == "right") return OFFSCREEN_RIGHT - x;
        return x;
      };
      auto points = [&] {
        return DragPoints{edgeX("startX", "startOffsetStyle"), dragger->prop("startY").toNumber(),
                          edgeX("endX", "endOffsetStyle"), dragger->prop("endY").toNumber()};
      };
      auto mouseicon = dragger->slot("mouseicon");
      auto pulse = dragger->slot("pulse");
      auto arrow = dragger->slot("arrow");
      const double t = trainingTimer;
      if (t < kPressAt) {
        const DragPoints p = points();
        mouseicon->setX(p.startX);
        mouseicon->setY(p.startY);
        pulse->setX(p.startX);
        pulse->setY(p.startY);
        arrow->setX(p.endX);
        arrow->setY(p.endY);
        const double dx = p.endX - p.startX;
        const double dy = p.endY - p.startY;
        const double distance = std::sqrt(dx * dx + dy * dy);
        arrow->setScaleX(std::min(kArrowMaxScale, distance / kArrowLength));
        arrow->setRotation(std::atan2(dy, dx) * 180 / std::numbers::pi);
        mouseicon->gotoAndStop(1);
        pulse->gotoAndStop(1);
        arrow->gotoAndStop(1);
      } else if (t == kPressAt) {
        mouseicon->gotoAndStop(2);
        pulse->gotoAndPlay("pulse");
      } else if (t == kArrowAt) {
        arrow->gotoAndPlay(2);
      } else if (t >= kGlideFrom && t <= kGlideTo) {
        // Quadratic ease-out from the start to the end point.
        const DragPoints p = points();
        const double u = (t - kGlideFrom) / (kGlideTo - kGlideFrom);
        mouseicon->setX(-(p.endX - p.startX) * u * (u - 2) + p.startX);
        mouseicon->setY(-(p.endY - p.startY) * u * (u - 2) + p.startY);
      } else if (t == kReleaseAt) {
        mouseicon->gotoAndStop(3);
      } else if (t >= kLoopAt) {
        trainingTimer = 0;
      }
    }
    trainingTimer += 1;
  } catch (const std::exception&) {
    Tracer::error("Error animating training!");
  }
}

}  // namespace dinerGame::core

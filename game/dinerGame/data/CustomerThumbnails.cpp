// The customer thumbnail sheet of the catalogue: every customer's portrait and,
// below it, the same portrait as a black silhouette, drawn once from the counter
// rig and cut out one cell at a time by the customer gallery.
#include <algorithm>
#include <cmath>
#include <exception>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/CustomerDressing.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"

namespace dinerGame::data {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

// A thumbnail at scale 1 is 41 by 55 pixels.
constexpr double kThumbWidth = 41;
constexpr double kThumbHeight = 55;

}  // namespace

double CustomerData::getThumbScale() const { return std::min(maxThumbUpscale, gameObj->upscaleAmount); }

void CustomerData::generateCustomerBitmap() {
  const int t0 = rt::getTimer();
  const std::string gender = gameObj->workerData->gender;
  const double u = getThumbScale();
  // A window resized since the last sheet needs cells of the new size, or the
  // gallery would cut wrong rectangles.
  if (thumbBMP && thumbGender == gender && thumbScale == u) {
    Tracer::info("using old customer thumbs.");
    return;
  }
  if (thumbBMP) {
    thumbBMP->dispose();
    thumbBMP = nullptr;
  }

  thumbGender = gender;
  thumbScale = u;
  const double n = static_cast<double>(customersIncluded.size());
  const double w = std::ceil(kThumbWidth * u);
  const double h = std::ceil(kThumbHeight * u);
  thumbWidth = w;
  thumbHeight = h;
  thumbsPerRow = std::floor(maxThumbBitmapWidth / w);
  const double rows = std::ceil(n / thumbsPerRow);

  thumbBMP = std::make_shared<rt::BitmapData>(rt::num::toInt32(w * thumbsPerRow), rt::num::toInt32(2 * h * rows), true,
                                              0x00000000);
  rt::BitmapData work(rt::num::toInt32(w), rt::num::toInt32(h), true, 0x00000000);
  const rt::Rectangle cell = work.rect();
  const rt::ColorTransform black(0, 0, 0, 1);

  for (double c = 1; c <= n; ++c) {
    const double i = c - 1;
    const double r = std::floor(i / thumbsPerRow);
    const double k = i - r * thumbsPerRow;
    // A customer whose art is missing keeps an empty cell; the others are still drawn.
    try {
      auto rig = ClipUtility::getNewMovieClip("customerMC");
      CustomerDressing::dress(*rig, getCustomerClipName(c));
      rig->gotoAndStop("portrait");
      rig->setScaleX(0.3 * u);
      rig->setScaleY(0.3 * u);
      const auto headPart = rig->mc("head")->getChildAt(0);
      const rt::Rectangle head = headPart->getBounds(headPart.get());
      rig->setX((-25 - head.x) * rig->scaleX());

      // The cells start fully transparent, so plain copies equal alpha blending here.
      work.fillRect(cell, 0x00000000);
      const rt::Matrix matrix = rig->matrix();
      const rt::ColorTransform plain = rig->colorTransform();
      work.draw(*rig, &matrix, &plain, nullptr, true);
      thumbBMP->copyPixels(work, cell, rt::Point(w * k, 2 * h * r));

      work.fillRect(cell, 0x00000000);
      rig->setColorTransform(black);
      work.draw(*rig, &matrix, &black, nullptr, false);
      thumbBMP->copyPixels(work, cell, rt::Point(w * k, 2 * h * r + h));
    } catch (const std::exception& e) {
      Tracer::error("Error drawing the thumbnail of customer " + rt::numberToText(c) + ": " + e.what());
    }
  }
  work.dispose();
  Tracer::info("Generate Customer Thumbs: " + rt::numberToText(rt::getTimer() - t0) + " ms. (" + rt::numberToText(n) +
               " Customers) " + rt::numberToText(thumbBMP->width()) + " x " + rt::numberToText(thumbBMP->height()));
}

std::shared_ptr<rt::BitmapData> CustomerData::getCustomerBitmap(double customerNumber, bool silhouette) const {
  if (!thumbBMP) {
    Tracer::error("No customer thumbnail sheet to cut customer " + rt::numberToText(customerNumber) + " from.");
    return nullptr;
  }
  const double w = thumbWidth;
  const double h = thumbHeight;
  auto bitmap = std::make_shared<rt::BitmapData>(rt::num::toInt32(w), rt::num::toInt32(h), true, 0x00000000);
  const double i = rt::num::toInt32(customerNumber - 1);
  const double r = std::floor(i / thumbsPerRow);
  const double k = i - r * thumbsPerRow;
  const rt::Rectangle source(w * k, 2 * h * r + (silhouette ? h : 0), w, h);
  bitmap->copyPixels(*thumbBMP, source, rt::Point(0, 0));
  return bitmap;
}

double CustomerData::drawRandomCustomer() const { return drawRandomCustomer(rt::mathRandom()); }

double CustomerData::drawRandomCustomer(double r) const {
  const double choices = getCustomerTotal() - 1;
  return std::clamp(std::floor(r * choices) + 1, 1.0, choices);
}

}  // namespace dinerGame::data

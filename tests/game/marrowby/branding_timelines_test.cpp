// The branding art's scripted timelines each stop on their frame.
#include <gtest/gtest.h>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetSearch.hpp"
#include "assets/SymbolClassRegistry.hpp"
#include "rt/display/MovieClip.hpp"
#include "timelines/MarrowbyAPI_and_Branding_fla/BrandingTimelines.hpp"

namespace {

TEST(BrandingTimelines, EachStopsOnItsFrame) {
  assets::SymbolClassRegistry registry;
  MarrowbyAPI_and_Branding_fla::registerBrandingTimelineClasses(registry);
  const auto dir = assets::findAssetDir(std::nullopt);
  ASSERT_TRUE(dir);
  const auto library = assets::AssetLibrary::loadDirectory(*dir, registry);
  const auto stops = MarrowbyAPI_and_Branding_fla::brandingStops();
  ASSERT_EQ(stops.size(), 10u);
  for (const auto& stop : stops) {
    SCOPED_TRACE(stop.symbol);
    ASSERT_TRUE(registry.has(stop.symbol));
    const int frames = library.def(stop.symbol).totalFrames;
    // The stop must lie before the last frame, so that resting there cannot be mistaken for a
    // timeline that ran to its end.
    ASSERT_GT(frames, stop.frame);
    auto clip = rt::Ref<rt::MovieClip>(registry.make(stop.symbol));
    // A bare timeline with nothing but a length, so whatever halts the clip comes from its class's
    // own script.
    auto def = std::make_shared<rt::TimelineDef>();
    def->totalFrames = frames;
    clip->attachTimeline(def);
    // Five ticks more than a full pass: a clip that missed its stop would have moved on from that
    // frame.
    for (int i = 0; i < frames + 5; ++i) {
      rt::MovieClip::runPendingScripts();
      rt::MovieClip::advanceAll();
    }
    // Once more, for the frame reached by the last advance.
    rt::MovieClip::runPendingScripts();
    EXPECT_EQ(clip->currentFrame(), stop.frame);
    EXPECT_FALSE(clip->isPlaying());
  }
}

}  // namespace

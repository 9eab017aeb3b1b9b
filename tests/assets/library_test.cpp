/*
 * Checks that asking for an unknown name throws, both from the library and when a registered class
 * is made. Each library case builds its own small library from inline JSON, so a change made to
 * one, such as switching on autocreation, does not reach the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "assets/AssetLibrary.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"

namespace {

// Holds one movie clip, one sound and one bitmap, so a request for a sound can also meet a symbol
// of the wrong kind.
assets::AssetLibrary sampleLibrary() {
  assets::DataLoader loader;
  loader.addText(R"({ "symbols": { "clip": { "frames": 2 }, "beep.wav": { "kind": "sound", "ms": 80, "synth": "chime" },
                      "sheet": { "kind": "bitmap", "w": 2, "h": 2, "gen": { "type": "solid", "color": "#000000" } } } })",
                 "t.json");
  return assets::AssetLibrary(loader.finish(), {});
}

TEST(AssetLibrary, LookupsAreStrict) {
  auto lib = sampleLibrary();
  EXPECT_TRUE(lib.has("clip"));
  EXPECT_FALSE(lib.has("Clip"));
  EXPECT_EQ(lib.def("clip").totalFrames, 2);
  // The names come back sorted, although the text lists "clip" first.
  EXPECT_EQ(lib.names(), (std::vector<std::string>{"beep.wav", "clip", "sheet"}));
  EXPECT_EQ(lib.newSound("beep.wav").soundMs, 80);
  EXPECT_EQ(lib.newSound("beep.wav").synth, "chime");

  struct Case {
    std::function<void()> call;
    const char* message;
    bool reference;  // ReferenceError, else TypeError
  } cases[] = {
      {[&] { lib.def("customer_Vizi_back_hair"); }, "Variable customer_Vizi_back_hair is not defined.", true},
      {[&] { lib.newSound("nothing.wav"); }, "Variable nothing.wav is not defined.", true},
      {[&] { lib.newSound("clip"); }, "symbol clip is a movieclip, not a sound", false},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // Reached when the call returns without throwing, which would otherwise pass unnoticed.
      ADD_FAILURE() << c.message;
    } catch (const rt::ReferenceError& e) {
      EXPECT_TRUE(c.reference) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    } catch (const rt::TypeError& e) {
      EXPECT_FALSE(c.reference) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(AssetLibrary, PlaceholdersForMissingArtAreRefusedUnderTests) {
  ::setenv("CRISPORA_TESTING", "1", 1);  // as ctest sets it
  auto lib = sampleLibrary();
  rt::log::setStderrFallback(false);
  lib.setAutocreate(true, "");
  rt::log::setStderrFallback(true);
  // The request to autocreate is ignored, so a missing sound still throws below instead of
  // yielding a placeholder.
  EXPECT_FALSE(lib.autocreate());
  EXPECT_THROW(lib.newSound("missing.wav"), rt::ReferenceError);
}

TEST(SymbolClassRegistry, KnowsItsClassesAndTheirLabels) {
  assets::SymbolClassRegistry reg;
  // The maker returns a null clip, which does no harm: make() is called here just for a name that
  // was not registered.
  reg.add("trainingMC", [] { return std::shared_ptr<rt::MovieClip>(); }, {"loop", "done"});
  EXPECT_TRUE(reg.has("trainingMC"));
  EXPECT_EQ(reg.labelsUsed("trainingMC"), (std::vector<std::string>{"loop", "done"}));
  EXPECT_TRUE(reg.labelsUsed("other").empty());
  EXPECT_THROW(reg.make("other"), rt::ReferenceError);
}

}  // namespace

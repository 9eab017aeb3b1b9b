// The library's text button: skin geometry by width and variant, looks by state,
// and what a press does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "marrowby/api/assets/SmartButton.hpp"
#include "marrowby/api/data/MenuButtonData.hpp"
#include "marrowby/api/events/MenuButtonEvent.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/filters/GlowFilter.hpp"
#include "rt/geom/Matrix.hpp"
#include "support/MenuFixture.hpp"

using marrowby::api::assets::SmartButton;
using marrowby::api::data::MenuButtonData;
using testing_support::MenuFixture;

namespace {

struct SmartButtons : MenuFixture, ::testing::Test {};

// One skin piece as placed in a layer. The defaulted comparison is exact for the doubles too, so
// expected positions must be the precise values.
struct Piece {
  std::string symbol;
  double x, width;
  bool operator==(const Piece&) const = default;
};

// Lists the children from the bottom up, which for the button layers is left cap, middle, right
// cap.
std::vector<Piece> pieces(const rt::MovieClip& layer) {
  std::vector<Piece> out;
  for (int i = 0; i < layer.numChildren(); ++i) {
    auto p = layer.getChildAt(i);
    out.push_back({p->symbolName(), p->x(), p->width()});
  }
  return out;
}

// Returns 0 when the field has no filter, more than one, or one that is not a glow. A black glow
// would also read as 0, so compare only against other colours.
uint32_t glowColor(const rt::DisplayObject& field) {
  auto filters = field.filters();
  if (filters.size() != 1) return 0;
  auto* glow = dynamic_cast<rt::GlowFilter*>(filters[0].get());
  return glow ? glow->color : 0;
}

// The frame of each skin piece: 1 for the enabled look, 2 for the disabled one. Every piece must
// change together, or the button would show a mix of both.
std::vector<int> skinFrames(const SmartButton& b) {
  std::vector<int> out;
  for (int i = 0; i < b.skinParts_mc->numChildren(); ++i)
    out.push_back(b.skinParts_mc->getChildAt(i).as<rt::MovieClip>()->currentFrame());
  return out;
}

// Small skins grow in steps of 16: a width of 80 is 5 steps and stays, 81 needs 6 and becomes 96,
// 130 needs 9 and becomes 144. The two raised buttons come out at 184 whether -1 or 50 is asked
// for.
TEST_F(SmartButtons, WidthsRoundUpToWholeSkinSegments) {
  struct Case {
    const char* label;
    const char* size;
    double fixedWidth;
    bool raised;
    double width;
  } cases[] = {
      {"YES", "small", 80, false, 80},        {"NO", "small", 81, false, 96},
      {"Hire ►", "large", 130, false, 138},   {"Play ►", "large", -1, true, 184},
      {"Anything", "large", 50, true, 184},   {"Visit Shop", "small", 130, false, 144},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The fixed width is the last argument, so the ones before it have to be written out; red is
    // the sixth, raised the seventh and disabled the tenth.
    auto b = rt::make<SmartButton>(c.label, c.size, "button", "click", "", false, c.raised, false, nullptr, false,
                                   c.fixedWidth);
    EXPECT_EQ(b->width(), c.width);
    // The label field spans the whole rounded width from x 0, which keeps its centred text in the
    // middle of the skin.
    EXPECT_EQ(b->labelField->width(), c.width);
    EXPECT_EQ(b->labelField->x(), 0);
    EXPECT_EQ(b->labelField->y(), 3);
  }
}

TEST_F(SmartButtons, TheMiddleOverlapsEachCapByOnePixel) {
  // The caps take 16 each, leaving 48 between them. The skin's middle is 50 wide from x 15, so it
  // runs to 65 and covers the last pixel of the left cap and the first of the right one.
  auto b = rt::make<SmartButton>("YES", "small", "button", "clickYesQuit", "", false, false, false, nullptr, false, 80);
  EXPECT_EQ(pieces(*b->skinParts_mc), (std::vector<Piece>{{"api_smallbutton_left", 0, 16},
                                                         {"api_smallbutton_middle", 15, 50},
                                                         {"api_smallbutton_right", 64, 16}}));
  // The overlay's middle fills the gap exactly, from 16 to 64, with no overlap.
  EXPECT_EQ(pieces(*b->overlayParts_mc), (std::vector<Piece>{{"api_smallbutton_left_overlay", 0, 16},
                                                            {"api_smallbutton_middle_overlay", 16, 48},
                                                            {"api_smallbutton_right_overlay", 64, 16}}));
  EXPECT_FALSE(b->overlayParts_mc->visible());
  // The flash layer is made only for buttons that ask for it, so code that uses it must allow for
  // null.
  EXPECT_EQ(b->flashParts_mc, nullptr);
  // skin, label, overlay from the bottom
  EXPECT_EQ(b->getChildIndex(b->skinParts_mc), 0);
  EXPECT_EQ(b->getChildIndex(b->labelField), 1);
  EXPECT_EQ(b->getChildIndex(b->overlayParts_mc), 2);
}

TEST_F(SmartButtons, AFittedLabelTakesItsTextWidthPlusPadding) {
  // Both 0 and -1 stand for no fixed width, so the label decides.
  for (double fixed : {0.0, -1.0}) {
    auto b = rt::make<SmartButton>("CUSTOMERS", "small", "button", "c", "", false, false, false, nullptr, false, fixed);
    // The padding is added before rounding up: a text 100 wide would need 118 and so get a button
    // 128 wide.
    const double w = b->labelField->textWidth() + 18;
    EXPECT_EQ(b->width(), std::ceil(w / 16) * 16) << fixed;
    EXPECT_GT(b->width(), 0);
  }
}

TEST_F(SmartButtons, RedAndFlashingVariants) {
  MenuButtonData quit("QUIT", "small", true, false, "button", "clickQuit", "", nullptr, false, true, false);
  auto red = rt::make<SmartButton>(quit);
  const auto skin = pieces(*red->skinParts_mc);
  // Stops here if a piece is missing, since the next line indexes into the list.
  ASSERT_EQ(skin.size(), 3u);
  EXPECT_EQ(skin[0].symbol, "api_redbutton_left");
  // Red changes the skin pieces only; the overlay uses the same symbols as a plain small button.
  EXPECT_EQ(pieces(*red->overlayParts_mc)[1].symbol, "api_smallbutton_middle_overlay");
  EXPECT_EQ(std::fmod(red->width(), 16), 0);
  EXPECT_EQ(red->labelField->textColor(), 0x972121u);
  EXPECT_EQ(glowColor(*red->labelField), 0xE8D3D3u);
  EXPECT_TRUE(red->isTopButton);

  MenuButtonData go("Continue ►", "large", false, false, "button", "clickContinue", "", nullptr, true, false, false,
                    -1, true);
  auto flashing = rt::make<SmartButton>(go);
  // Must hold before the layer is dereferenced below.
  ASSERT_NE(flashing->flashParts_mc, nullptr);
  EXPECT_FALSE(flashing->flashParts_mc->visible());
  // Index 3 puts the flash above the skin, label and overlay, which take 0 to 2.
  EXPECT_EQ(flashing->getChildIndex(flashing->flashParts_mc), 3);
  // The flash layer keeps its pieces in a child named "inside", with the same symbols, positions
  // and widths as the overlay.
  EXPECT_EQ(pieces(*flashing->flashParts_mc->mc("inside")), pieces(*flashing->overlayParts_mc));
  EXPECT_EQ(flashing->labelField->getTextFormat().size, 24);

  // A size with no skin pieces still gives a usable button: the skin layer stays empty and the
  // label is set.
  auto medium = rt::make<SmartButton>("Odd", "medium");
  EXPECT_EQ(medium->skinParts_mc->numChildren(), 0);
  EXPECT_EQ(medium->labelField->text(), "Odd");
}

TEST_F(SmartButtons, DisablingAndEnablingSwapTheLooks) {
  auto b = rt::make<SmartButton>("HELP", "small", "button", "clickHelp");
  // A copy taken before disabling, so the format after enable() can be compared as a whole and not
  // only by colour.
  const rt::TextFormat enabled = b->labelField->getTextFormat();
  EXPECT_EQ(enabled.color, 0x6E3B0Au);
  EXPECT_EQ(enabled.font, "Arial Black");
  EXPECT_EQ(enabled.align, "center");
  EXPECT_EQ(enabled.letterSpacing, -0.5);
  EXPECT_EQ(glowColor(*b->labelField), 0xFFF6A2u);
  EXPECT_EQ(skinFrames(*b), (std::vector<int>{1, 1, 1}));

  b->disable();
  EXPECT_FALSE(b->isEnabled);
  EXPECT_EQ(b->labelField->textColor(), 0x333333u);
  // The glow goes away with the enabled colour and has to be put back by enable().
  EXPECT_TRUE(b->labelField->filters().empty());
  EXPECT_EQ(skinFrames(*b), (std::vector<int>{2, 2, 2}));

  b->enable();
  EXPECT_TRUE(b->isEnabled);
  EXPECT_EQ(b->labelField->getTextFormat(), enabled);
  EXPECT_EQ(glowColor(*b->labelField), 0xFFF6A2u);
  EXPECT_EQ(skinFrames(*b), (std::vector<int>{1, 1, 1}));
  EXPECT_FALSE(b->overlayParts_mc->visible());
}

TEST_F(SmartButtons, PressesDispatchOpenOrDoNothingByType) {
  // The listener sits on the parent, so it hears a press only if the button's event bubbles. That
  // is why the buttons must be added to this holder before they are pressed.
  auto holder = rt::make<rt::Sprite>();
  overlay->addChild(holder);
  std::vector<std::string> heard;
  holder->addEventListener("clickContinue", [&](rt::Event& e) {
    heard.push_back(e.type());
    EXPECT_TRUE(e.bubbles());
    EXPECT_FALSE(e.cancelable());
  });
  int customCalls = 0;
  // The last argument starts the button disabled, so the first press below must stay silent until
  // enable() is called.
  auto button = rt::make<SmartButton>("Continue", "large", "button", "clickContinue", "", false, false, false,
                                      nullptr, true);
  auto link = rt::make<SmartButton>("Site", "small", "link", "", "https://example.org/");
  auto badLink = rt::make<SmartButton>("Bad", "small", "link", "", "file:///etc/passwd");
  auto custom = rt::make<SmartButton>("Own", "small", "custom", "", "", false, false, false, [&] { ++customCalls; });
  for (auto* b : {&button, &link, &badLink, &custom}) holder->addChild(*b);

  EXPECT_EQ(button->labelField->textColor(), 0x333333u);  // disabled at start
  EXPECT_EQ(skinFrames(*button), (std::vector<int>{2, 2, 2}));
  rt::MouseEvent down(rt::MouseEvent::MOUSE_DOWN);
  button->dispatchEvent(down);
  EXPECT_TRUE(heard.empty());
  button->enable();
  button->dispatchEvent(down);
  EXPECT_EQ(heard, std::vector<std::string>{"clickContinue"});

  link->dispatchEvent(down);
  badLink->dispatchEvent(down);
  // Both links were pressed but only the web address was opened; the one with the file: scheme is
  // refused and logged by its label.
  EXPECT_EQ(links.opened, std::vector<std::string>{"https://example.org/"});
  EXPECT_TRUE(log.has("Button \"Bad\" could not open its link"));
  custom->dispatchEvent(down);
  // A press on a "custom" button does not run the callback it was given.
  EXPECT_EQ(customCalls, 0);
}

TEST_F(SmartButtons, DestroyTakesTheButtonApartAndStopsPresses) {
  auto holder = rt::make<rt::Sprite>();
  int heard = 0;
  holder->addEventListener("clickYes", [&](rt::Event&) { ++heard; });
  auto b = rt::make<SmartButton>("YES", "small", "button", "clickYes");
  holder->addChild(b);
  // Removes the button from its parent, empties it and clears its part pointers, so the layers
  // must not be used afterwards.
  b->destroy();
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(b->numChildren(), 0);
  EXPECT_EQ(b->skinParts_mc, nullptr);
  // With this listener gone a later press has nothing to start. The count stays 0 because
  // destroy() itself sends no event either.
  EXPECT_FALSE(b->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
  b->destroy();  // again: nothing left to do
  EXPECT_EQ(heard, 0);
}

}  // namespace

namespace {

// The skin's pieces meet without a seam: across the middle of the button, at
// the frame's 1.6 scale, every pixel between the outer outlines is the face's
// colour, in both states.
TEST_F(SmartButtons, TheSkinPiecesDrawAsOneShape) {
  // Both sizes and the red variant are drawn, each enabled and disabled, because every state has
  // its own picture for each piece.
  struct Case {
    const char* size;
    bool red;
    double fixedWidth;
  } cases[] = {{"small", false, 80}, {"large", false, 130}, {"small", true, 80}};
  for (const auto& c : cases) {
    for (bool disabled : {false, true}) {
      SCOPED_TRACE(std::string(c.size) + (c.red ? " red" : "") + (disabled ? " disabled" : ""));
      auto btn = rt::make<SmartButton>("BACK", c.size, "button", "clickBack", "", c.red, false, false, nullptr, disabled,
                                       c.fixedWidth);
      const double scale = 1.6;
      // Rounded up so that a partly covered last column is kept: 138 at this scale is 220.8 and
      // gives 221 pixels.
      const int w = static_cast<int>(std::ceil(btn->skinParts_mc->width() * scale));
      const int h = static_cast<int>(std::ceil(btn->skinParts_mc->height() * scale));
      rt::BitmapData picture(w, h, true, 0);
      const rt::Matrix m(scale, 0, 0, scale, 0, 0);
      // Only the skin layer is drawn; the label's letters would otherwise count as seams on the
      // middle line.
      picture.draw(*btn->skinParts_mc, &m);
      const int y = h / 2;
      // The reference colour comes from the centre of the button, inside the middle piece and far
      // from both joints.
      const uint32_t face = picture.getPixel32(w / 2, y);
      // An outline is far darker than the face; edge smoothing changes a channel by a step or two.
      auto differs = [&](uint32_t argb) {
        // Checks blue, green, red and alpha in turn, so a transparent gap is found as well as a
        // dark line. A channel may be off by 16; 17 counts as different.
        for (int shift : {0, 8, 16, 24})
          if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((face >> shift) & 0xFF)) > 16)
            return true;
        return false;
      };
      int seams = 0;
      // Three pixels at each end are skipped for the outer outline. For a picture 128 wide this
      // checks x from 3 to 124, which includes both joints.
      for (int x = 3; x < w - 3; ++x)
        if (differs(picture.getPixel32(x, y))) ++seams;
      EXPECT_EQ(seams, 0);
    }
  }
}

}  // namespace

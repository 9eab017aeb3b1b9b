// The build station on the headless runtime: its art, the bowl pages and the
// bowls' own side (lid, taking pieces, dropping away), the bins and the napkin
// holder, the training gates, throwing a plate away, the pattern lessons, and a
// whole plate built by pointer input and sent out, drawn to a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildFixture.hpp"
#include "assets/Current.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/models/DipItem.hpp"
#include "dinerGame/models/Napkin.hpp"
#include "dinerGame/models/Ticket.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/geom/Rectangle.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/PngOut.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/text/TextField.hpp"
#include "support/Contrast.hpp"
#include "support/PartsDrawn.hpp"
#include "support/PointerInput.hpp"

namespace {

using dinerGame::data::FoodData;
using dinerGame::models::WingOrder;
using screens_test::BuildFixture;

// The words a thing shows: its visible text fields, in drawing order.
std::vector<rt::TextField*> wordsShownBy(rt::DisplayObject& o) {
  std::vector<rt::TextField*> out;
  if (!o.visible()) return out;
  if (auto* text = dynamic_cast<rt::TextField*>(&o)) out.push_back(text);
  if (const auto* holder = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
    for (const auto& child : holder->children())
      for (auto* text : wordsShownBy(*child)) out.push_back(text);
  return out;
}

// A word as its tag spells it: "Smoky Bacon" and "HOG WING" read smokybacon and hogwing.
std::string spelt(const std::string& text) {
  std::string read = screens_test::blanksLeftOut(text);
  std::transform(read.begin(), read.end(), read.begin(), [](unsigned char c) { return std::tolower(c); });
  return read;
}

// Words' letters as the stage draws them: the pixels of each field's box that
// change when its text is taken away (a box the field fills itself stays), the
// lowest contrast of the letters' colour with what lies there without them,
// and how many rows and columns of pixels the letters reach over.
struct Letters {
  int pixels = 0;
  double worst = 21;
  int rows = 0, columns = 0;
};

std::vector<Letters> lettersOf(const rt::Stage& stage, const std::vector<rt::TextField*>& words) {
  const auto with = rt::renderStage(stage);
  std::vector<std::string> texts;
  for (auto* word : words) texts.push_back(word->text()), word->setText("");
  const auto without = rt::renderStage(stage);
  for (std::size_t i = 0; i < words.size(); ++i) words[i]->setText(texts[i]);
  std::vector<Letters> out;
  for (auto* word : words) {
    Letters seen;
    const rt::Rectangle box = word->getBounds(nullptr);
    int left = with->width(), right = -1, top = with->height(), bottom = -1;
    for (int y = std::max(0, static_cast<int>(box.y) - 1);
         y < std::min(with->height(), static_cast<int>(box.bottom()) + 2); ++y)
      for (int x = std::max(0, static_cast<int>(box.x) - 1);
           x < std::min(with->width(), static_cast<int>(box.right()) + 2); ++x) {
        if (with->getPixel(x, y) == without->getPixel(x, y)) continue;
        ++seen.pixels;
        seen.worst = std::min(seen.worst, testing_support::contrast(word->textColor(), without->getPixel(x, y)));
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    seen.rows = bottom - top + 1;
    seen.columns = right - left + 1;
    out.push_back(seen);
  }
  return out;
}

struct Build : ::testing::Test, BuildFixture {
  rt::MouseEvent press{rt::MouseEvent::MOUSE_DOWN};
  rt::Ref<rt::MovieClip> part(const std::string& name) { return build().clip->mc(name); }
  bool shown(const std::string& name) { return build().clip->child(name)->visible(); }
  // Presses an object where the pointer reaches it, and holds.
  void pressOn(const rt::DisplayObject& target) {
    const rt::Rectangle box = target.getBounds(nullptr);
    fx.host.pointerDown(box.x + box.width / 2, box.y + box.height / 2);
  }
  void layCarrot() {
    side("carrot");
    dropAt(cx, cy + 100);
  }
  void click(const std::string& name) { testing_support::pressAtMiddle(fx.host, *build().clip->child(name)); }
  std::vector<double> slots() {
    std::vector<double> xs;
    for (const auto& b : build().wingQueue)
      if (b->isAttached) xs.push_back(b->clipTargetX);
    return xs;
  }
};

TEST_F(Build, ArtHoldsEverySymbolChildAndFrameTheStationUses) {
  const auto& lib = assets::library();
  struct Symbol {
    std::string name;
    int frames;
    std::vector<std::string> children;
  };
  std::vector<Symbol> census = {
      {"buildScreenMC", 1, {"plateholder", "bowlholder", "topholder", "bin_napkin", "trash_btn", "done_btn",
                            "next_btn", "prev_btn"}},
      {"build_plate", 1, {"plateinside", "splatholder", "lettuce", "frontholder", "backholder", "dipholder"}},
      {"ticketHolderMC", 1, {}},
      {"build_napkin", 1, {}},
      {"build_meat_bowl", 14, {"lid", "holder"}},
      {"build_meat_lid", 14, {"num_txt"}},
  };
  for (const auto& tag : build().sides) census.push_back({"build_side_" + tag, tag == "cheesecubes" ? 4 : 1, {}});
  for (const char* meat : {"wing", "boneless", "strips", "shrimp", "hogwing", "tofu"}) {
    census.push_back({std::string("buildbowl_meat_") + meat, 1, {"meat1", "meat2", "meat3"}});
    census.push_back({std::string("meat_") + meat + "_splat", 14, {}});
  }
  for (const auto& s : census) {
    ASSERT_TRUE(lib.has(s.name)) << s.name;
    EXPECT_EQ(lib.def(s.name).totalFrames, s.frames) << s.name;
    auto clip = lib.newMovieClip(s.name);
    for (const auto& c : s.children) EXPECT_TRUE(clip->getChildByName(c)) << s.name << " needs " << c;
  }
  for (const auto* list : {&build().sides, &build().dips})
    for (const auto& tag : *list) EXPECT_TRUE(build().clip->getChildByName("bin_" + tag)) << tag;
  auto inside = lib.newMovieClip("build_plate")->mc("plateinside");
  EXPECT_EQ(inside->totalFrames(), 3);
  EXPECT_EQ(rt::num::toInt32(lib.newMovieClip("build_plate")->width()), 266);
  EXPECT_TRUE(lib.newMovieClip("crisporahd_gameassets_fla_fla::build_bin_napkin_42")->getChildByName("num_txt"));
}

// The order ticket on the hanger covers the station's right side while the
// plate is built: every bin stands clear of it, or the player cannot reach it.
TEST_F(Build, NoBinLiesUnderTheTicketOnTheHanger) {
  auto ticket = marrowby::api::utils::ClipUtility::getNewMovieClip("ticketMC");
  rt::Rectangle hung = ticket->getBounds(ticket.get());
  hung.x += 558;
  hung.y += 58;
  int bins = 0;
  for (const auto& child : build().clip->children()) {
    if (!child->name().starts_with("bin_")) continue;
    ++bins;
    EXPECT_TRUE(child->getBounds(build().clip.get()).intersection(hung).isEmpty()) << child->name();
  }
  EXPECT_EQ(bins, 15);
}

// A bowl's lid slides down as far as it opens and stays inside the 480-high
// frame: the window's bottom edge cuts none of it.
TEST_F(Build, ABowlOpenedWideStaysInTheFrame) {
  show();
  bowl(2);
  frames(12);
  const auto& open = *build().wingQueue[0];
  open.clip->child("lid")->setY(open.lidMaxY);
  const rt::Rectangle box = open.clip->getBounds(build().clip.get());
  EXPECT_LE(box.y + box.height, 480) << "the open bowl reaches down to " << box.y + box.height;
}

// An emptied bowl drops away and is left where its drop ends: wholly below the
// 480-high frame, not a sliver along the window's bottom edge.
TEST_F(Build, AnEmptiedBowlDropsWhollyOutOfTheFrame) {
  show();
  auto b = bowl(2);
  frames(12);
  b->currentMeatAmount = 1;
  pressOn(*b->clip);
  dropAt(cx, cy + 100);
  ASSERT_TRUE(b->isFinishing);
  frames(12);
  ASSERT_TRUE(build().wingQueue.empty()) << "the drop has not ended";
  ASSERT_TRUE(b->clip->parent()) << "the emptied bowl is no longer left in its holder";
  const rt::Rectangle box = b->clip->getBounds(build().clip.get());
  EXPECT_GE(box.y, 480) << "the emptied bowl shows from " << box.y << " down";
}

TEST_F(Build, BinTagsAreTheNamePartAfterBin) {
  const std::pair<const char*, const char*> rows[] = {
      {"bin_redpepper", "redpepper"}, {"bin_napkin", "napkin"}, {"bin_a_b", "a"}, {"bin", ""}, {"bin_", ""}};
  for (const auto& [name, tag] : rows) EXPECT_EQ(dinerGame::screens::BuildScreen::binTag(name), tag) << name;
}

TEST_F(Build, BowlPagesOfFour) {
  show();
  for (int i = 0; i < 5; ++i) bowl(2);
  EXPECT_EQ(slots(), (std::vector<double>{33, 177, 321, 465}));
  EXPECT_TRUE(shown("next_btn"));
  EXPECT_FALSE(shown("prev_btn"));
  EXPECT_EQ(build().wingQueue[3]->clip->x(), 465 + 640) << "a new bowl slides in from the right";
  frames(12);
  EXPECT_EQ(build().wingQueue[3]->clip->x(), 465);

  click("next_btn");
  EXPECT_EQ(build().currentBowlSet, 1);
  EXPECT_EQ(slots(), std::vector<double>{33});
  EXPECT_TRUE(shown("prev_btn"));
  EXPECT_FALSE(shown("next_btn"));
  EXPECT_EQ(build().transitionLids.size(), 4u);
  EXPECT_EQ(part("bowlholder")->x(), game.OFFSCREEN_RIGHT);
  build().clickNextBowls(press);
  EXPECT_EQ(build().currentBowlSet, 1) << "no page beyond the last";
  frames(30);
  EXPECT_EQ(part("bowlholder")->x(), 0);
  EXPECT_TRUE(build().transitionLids.empty());

  // Emptying the last page leaves it on show, empty.
  auto last = build().wingQueue[4];
  last->currentMeatAmount = 1;
  pressOn(*last->clip);
  dropAt(cx, cy + 100);
  EXPECT_TRUE(last->isFinishing);
  frames(12);
  EXPECT_EQ(build().wingQueue.size(), 4u);
  EXPECT_EQ(build().currentBowlSet, 1);
  EXPECT_TRUE(shown("prev_btn"));
  EXPECT_FALSE(shown("next_btn"));

  // Back on the first page, a bowl leaving eases the later ones left.
  frames(30);
  click("prev_btn");
  frames(30);
  bowl(2);
  build().removeWingOrderBowl(build().wingQueue[1]->id);
  EXPECT_EQ(slots(), (std::vector<double>{33, 177, 321, 465}));
  EXPECT_EQ(build().wingQueue[1]->clip->x(), 321) << "eases from its old slot";
  EXPECT_EQ(build().wingQueue[3]->clip->x(), 465 + 640) << "pulled in from the next page";
}

TEST_F(Build, BowlLidPeeksAndTheEmptiedBowlDropsAway) {
  show();
  auto b = bowl(3);
  frames(12);
  EXPECT_EQ(b->clip->mc("lid")->tf("num_txt")->text(), "3");
  pressOn(*b->clip);
  dropAt(cx, cy + 100);  // one frame of the lid opening
  EXPECT_EQ(b->currentMeatAmount, 2);
  EXPECT_FALSE(b->meatClip->child("meat3")->visible());
  EXPECT_EQ(plate().foodItems.size(), 1u);
  int open = 1;
  while (b->clip->child("lid")->y() != b->lidMaxY && open < 20) {
    frames(1);
    ++open;
  }
  EXPECT_EQ(open, 7);
  int shut = 0;
  while (b->clip->child("lid")->y() != 0 && shut < 20) {
    frames(1);
    ++shut;
  }
  EXPECT_EQ(shut, 7);

  // A piece coming back to a dropping bowl puts it back up once the drop ends.
  b->currentMeatAmount = 1;
  pressOn(*b->clip);
  dropAt(cx - 100, cy);
  EXPECT_TRUE(b->isFinishing);
  b->returnMeatToBowl();
  frames(12);
  EXPECT_FALSE(b->isFinishing);
  EXPECT_EQ(b->clip->y(), 0);
  EXPECT_EQ(build().wingQueue.size(), 1u);

  // Changing the page while a bowl drops ends it at once.
  b->currentMeatAmount = 1;
  pressOn(*b->clip);
  dropAt(cx + 100, cy);
  build().populateBowls(false, 0);
  EXPECT_TRUE(build().wingQueue.empty());

  // Return points: off the page to the left and right, else the slot's middle.
  for (int i = 0; i < 9; ++i) bowl(2);
  build().currentBowlSet = 1;
  EXPECT_EQ(build().wingQueue[0]->getReturnPoint().x, -100);
  EXPECT_EQ(build().wingQueue[8]->getReturnPoint().x, 740);
  EXPECT_EQ(build().wingQueue[5]->getReturnPoint().x, 33 + 144 + 55);
  EXPECT_EQ(build().wingQueue[5]->getReturnPoint().y, part("bowlholder")->y() + 30);
}

// A bowl says what it holds, for every meat in every sauce: its lid names its
// sauce in letters that stand out from the lid's band of the sauce's colour (at
// least the 4.5 to 1 that WCAG asks of text), and its meat, seen as the lid peeks
// open, names the meat and the sauce once, on its first piece, which shows while
// any piece is left and is drawn over the other two.
TEST_F(Build, ABowlNamesItsSauceOnItsLidAndItsMeatAndSauceInside) {
  show();
  for (const auto& sauce : FoodData::getSauces()) {
    auto b = bowl(3, sauce);
    frames(12);
    rt::TextField* name = nullptr;
    for (const auto& child : b->clip->mc("lid")->children())
      if (auto* text = dynamic_cast<rt::TextField*>(child.get()); text && text->visible() && text->name() != "num_txt")
        name = text;
    ASSERT_TRUE(name) << sauce;
    std::string read = screens_test::blanksLeftOut(name->text());
    std::transform(read.begin(), read.end(), read.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(read, sauce);
    const auto seen = testing_support::wordsAgainstWhatIsBehind(fx.host.stage(), *name);
    EXPECT_GT(seen.letters, 0) << sauce;
    EXPECT_GE(seen.worst, 4.5) << "\"" << name->text() << "\" on its lid";
    build().removeWingOrderBowl(b->id);
    b->detachBowl();

    for (const auto& meat : screens_test::meats())
      for (const double pieces : {1, 3}) {
        auto sauced = batch(meat, sauce, pieces);
        sauced->createBowl();
        auto inside = sauced->meatClip;
        inside->setVisible(true);  // as the lid peeks open
        const auto looks = screens_test::captionedLooks(*inside);
        ASSERT_EQ(looks.size(), 1u) << pieces << " of " << meat << " in " << sauce;
        EXPECT_EQ(screens_test::blanksLeftOut(looks[0]->caption), meat + sauce);
        EXPECT_EQ(screens_test::captionedLooks(*inside->child("meat1")).size(), 1u) << meat << " in " << sauce;
        EXPECT_EQ(inside->getChildIndex(inside->child("meat1")), inside->numChildren() - 1);
        // The name printed on the meat, which the closed lid's sticker shows, lies under the coat.
        const auto printed = wordsShownBy(*inside);
        ASSERT_FALSE(printed.empty()) << meat << ": the bowl's meat has no name printed on it";
        EXPECT_EQ(testing_support::pixelsShownBy(*inside, {printed.begin(), printed.end()},
                                                 rt::Matrix(3, 0, 0, 3, 150, 60), 300, 120),
                  0u)
            << pieces << " of " << meat << " in " << sauce << " show the meat's printed name past its coat";
        sauced->destroy();
      }
  }
}

// A closed bowl says what it holds, so that two bowls of one sauce tell their
// meats apart: its lid names its sauce on its band and its meat on its sticker,
// for every meat in every sauce, in a 4:3 window and in wide ones. Each name
// spells its tag, and its letters stand out from what they are drawn on and are
// big enough to read: as tall as the capitals of the station's smallest
// captions, the bins' (6 pixels in a 1024 x 768 window), and 3 pixels wide a
// letter at the least. The count is the lid's only other word. Popped open, the
// lid keeps its sauce's name in sight and takes the sticker in out of sight.
TEST_F(Build, EveryClosedBowlNamesItsMeatAndItsSauceOnItsLidAtEveryWindowSize) {
  constexpr int kLeastRows = 6, kLeastColumnsALetter = 3;
  game.resizerClip = game.clip;
  show();
  const auto& sauces = FoodData::getSauces();
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1600, 900}, std::pair{1920, 1080}}) {
    const std::string size = windowAt(w, h);
    for (const auto& meat : screens_test::meats())
      for (std::size_t first = 0; first < sauces.size(); first += 4) {
        // A page of four closed bowls of the meat.
        std::vector<std::shared_ptr<WingOrder>> page;
        for (std::size_t i = first; i < std::min(first + 4, sauces.size()); ++i) {
          page.push_back(batch(meat, sauces[i], 3));
          build().addToWingQueue(page.back());
          page.back()->createBowl();
        }
        build().populateBowls(false);
        frames(1);
        std::vector<rt::TextField*> names;
        std::vector<std::string> said;
        for (const auto& b : page) {
          const std::string what = size + ": the closed bowl of " + meat + " in " + b->sauceType;
          rt::TextField *sauceName = nullptr, *meatName = nullptr;
          for (auto* word : wordsShownBy(*b->clip->mc("lid"))) {
            if (word->name() == "num_txt") continue;
            const std::string read = spelt(word->text());
            if (read == b->sauceType && !sauceName)
              sauceName = word;
            else if (read == meat && !meatName)
              meatName = word;
            else
              ADD_FAILURE() << what << " also says \"" << word->text() << "\"";
          }
          ASSERT_TRUE(sauceName) << what << " does not name its sauce";
          ASSERT_TRUE(meatName) << what << " does not name its meat";
          for (auto* name : {sauceName, meatName})
            names.push_back(name), said.push_back(what + " says \"" + name->text() + "\"");
        }
        const auto seen = lettersOf(fx.host.stage(), names);
        for (std::size_t n = 0; n < names.size(); ++n) {
          ASSERT_GT(seen[n].pixels, 0) << said[n] << ", drawn nowhere";
          EXPECT_GE(seen[n].worst, 4.5) << said[n] << ", too faint to read";
          EXPECT_GE(seen[n].rows, kLeastRows) << said[n] << ", too small to read";
          const int letters = static_cast<int>(screens_test::blanksLeftOut(names[n]->text()).size());
          EXPECT_GE(seen[n].columns, kLeastColumnsALetter * letters) << said[n] << ", too narrow to read";
        }
        // Popped open, a lid slides down into its bowl's front: its sauce's name
        // stays at the rim, and the sticker, low on the lid, goes in out of sight.
        for (const auto& b : page) b->flipLid();
        const auto open = lettersOf(fx.host.stage(), names);
        for (std::size_t n = 0; n < names.size(); n += 2) {
          EXPECT_GT(open[n].pixels, 0) << said[n] << ", hidden while its lid is open";
          EXPECT_EQ(open[n + 1].pixels, 0) << said[n + 1] << " below its bowl while its lid is open";
        }
        for (const auto& b : page) {
          build().removeWingOrderBowl(b->id);
          b->detachBowl();
        }
      }
  }
}

TEST_F(Build, BinsOpenForANewPlateAndCloseWhenItIsFinished) {
  user.toppingsUnlocked[static_cast<std::size_t>(user.getToppingIndex("potatoskin"))] = 0;
  game.buildScreen = rt::makeOwned<dinerGame::screens::BuildScreen>(&game);
  EXPECT_EQ(part("bin_potatoskin")->currentFrame(), 5);
  EXPECT_FALSE(part("bin_potatoskin")->mouseEnabled());
  show();
  frames(10);
  EXPECT_EQ(part("bin_carrot")->currentFrame(), 1);
  EXPECT_EQ(part("bin_potatoskin")->currentFrame(), 5);
  EXPECT_FALSE(shown("done_btn"));
  EXPECT_FALSE(shown("trash_btn"));

  // Roll-over highlights, press takes a side held under the pointer.
  pointTo(part("bin_carrot")->x() + 20, part("bin_carrot")->y() + 20);
  frames(1);
  EXPECT_EQ(part("bin_carrot")->currentFrame(), 2);
  pressOn(*part("bin_carrot"));
  ASSERT_EQ(build().movingItems.size(), 1u);
  EXPECT_TRUE(build().movingItems[0]->isDragging);
  EXPECT_EQ(build().movingItems[0]->clip->rotation(), 90);
  EXPECT_EQ(part("bin_carrot")->currentFrame(), 1);
  dropAt(cx, cy + 100);
  EXPECT_TRUE(shown("done_btn"));
  EXPECT_TRUE(shown("trash_btn"));

  click("done_btn");
  EXPECT_TRUE(plate().isFinished);
  EXPECT_FALSE(shown("done_btn"));
  frames(10);
  EXPECT_EQ(part("bin_carrot")->currentFrame(), 5);
  EXPECT_FALSE(part("bin_carrot")->mouseEnabled());
  build().clickSide(press);
  EXPECT_TRUE(build().movingItems.empty());

  // Thrown away: one flat picture flies up, a new plate is set out with the bins open.
  click("trash_btn");
  ASSERT_TRUE(build().trashBitmap);
  EXPECT_FALSE(plate().isFinished);
  EXPECT_EQ(build().trashBitmap->x(), 111);
  frames(30);
  EXPECT_FALSE(build().trashBitmap);
  EXPECT_EQ(part("bin_carrot")->currentFrame(), 1);
}

// A cup let go off the lettuce is seen flying home: over everything on the
// station all the way, for some frames, and put away inside the bin it came from.
TEST_F(Build, ACupLetGoOffTheLettuceFliesIntoItsOwnBin) {
  show();
  frames(10);
  for (const char* name : {"bin_bluecheese", "bin_ranch", "bin_mangochili", "bin_awesomesauce", "bin_kungpao",
                           "bin_zestypesto"}) {
    SCOPED_TRACE(name);
    const rt::Rectangle home = part(name)->getBounds(nullptr);
    testing_support::holdAtMiddle(fx.host, *part(name));
    ASSERT_FALSE(plate().dipItems.empty());
    auto dip = std::dynamic_pointer_cast<dinerGame::models::DipItem>(plate().dipItems.back());
    ASSERT_TRUE(dip && dip->isDragging);
    dropAt(cx, cy + 100);  // on the plate, off the lettuce
    ASSERT_TRUE(dip->isReturning);
    int flight = 0;
    rt::Point last;
    for (; dip->clip && flight < 60; ++flight) {
      const rt::Rectangle box = dip->clip->getBounds(nullptr);
      last = {box.x + box.width / 2, box.y + box.height / 2};
      bool onTop = false;
      for (const rt::DisplayObject* o = fx.host.runtime().hitTarget(last.x, last.y); o; o = o->parent())
        onTop = onTop || o == dip->clip.get();
      EXPECT_TRUE(onTop) << "hidden at " << last.x << ", " << last.y << " in frame " << flight;
      frames(1);
    }
    EXPECT_EQ(dip->clip, nullptr) << "put away at its bin";
    EXPECT_GE(flight, 4);
    EXPECT_TRUE(home.contains(last.x, last.y)) << "ends at " << last.x << ", " << last.y << ", the bin is at "
                                               << home.x << ", " << home.y << " " << home.width << "x" << home.height;
  }
}

// What the player carries here, a side, a dip cup and a napkin, let go beside
// the art of a wide window or outside the window (the release reaches only the
// stage there), goes back where it came from.
TEST_F(Build, CarriedItemsEndOnAReleaseAwayFromTheArt) {
  user.bonusUpgrades.push_back(rt::Value("napkinholder"));
  user.numNapkins = 5;
  build().initStationUpgrades();
  show();
  fx.wideWindow();
  frames(10);
  for (const rt::Point& up : testing_support::releasesBesideTheArt(fx.host)) {
    SCOPED_TRACE(std::to_string(up.x) + ", " + std::to_string(up.y));
    testing_support::holdAtMiddle(fx.host, *part("bin_carrot"));
    ASSERT_EQ(build().movingItems.size(), 1u);
    auto side = build().movingItems[0];
    ASSERT_TRUE(side->isDragging);
    testing_support::releaseAt(fx.host, up);
    EXPECT_FALSE(side->isDragging);
    EXPECT_TRUE(side->isReturning);
    frames(60);

    testing_support::holdAtMiddle(fx.host, *part("bin_ranch"));
    ASSERT_FALSE(plate().dipItems.empty());
    auto dip = std::dynamic_pointer_cast<dinerGame::models::DipItem>(plate().dipItems.back());
    ASSERT_TRUE(dip && dip->isDragging);
    testing_support::releaseAt(fx.host, up);
    EXPECT_FALSE(dip->isDragging);
    EXPECT_TRUE(dip->isReturning);
    frames(60);

    testing_support::holdAtMiddle(fx.host, *part("bin_napkin"));
    auto napkin = build().napkin;
    ASSERT_TRUE(napkin && napkin->isDragging);
    testing_support::releaseAt(fx.host, up);
    EXPECT_FALSE(napkin->isDragging);
    EXPECT_TRUE(napkin->isReturning);
    frames(60);
  }
}

TEST_F(Build, NapkinHolderCountsDownAndCloses) {
  user.bonusUpgrades.push_back(rt::Value("napkinholder"));
  user.numNapkins = 2;
  build().initStationUpgrades();
  show();
  frames(10);
  EXPECT_TRUE(shown("bin_napkin"));
  EXPECT_EQ(part("bin_napkin")->tf("num_txt")->text(), "2");
  pressOn(*part("bin_napkin"));
  auto first = build().napkin;
  ASSERT_TRUE(first);
  build().clickNapkin(press);  // a second one replaces the first
  EXPECT_NE(build().napkin, first);
  EXPECT_EQ(first->clip, nullptr);
  EXPECT_EQ(user.numNapkins, 0);
  EXPECT_EQ(part("bin_napkin")->tf("num_txt")->text(), "0");
  EXPECT_FALSE(part("bin_napkin")->mouseEnabled());
  fx.host.pointerUp(600, 440);

  // A damaged stored count gives no napkins.
  build().removeNapkin();
  user.numNapkins = rt::num::nan();
  build().initStationUpgrades();
  build().clickNapkin(press);
  EXPECT_FALSE(build().napkin);
  EXPECT_FALSE(part("bin_napkin")->mouseEnabled());

  user.bonusUpgrades.clear();
  build().initStationUpgrades();
  EXPECT_FALSE(shown("bin_napkin"));
}

TEST_F(Build, TrainingGatesDipsFinishAndTrash) {
  game.training = true;
  game.trainingStep = 17;
  show();
  frames(10);
  pressOn(*part("bin_ranch"));
  fx.host.pointerUp(600, 440);
  EXPECT_TRUE(plate().dipItems.empty()) << "dips wait for their step";
  layCarrot();
  click("trash_btn");
  EXPECT_FALSE(build().trashBitmap) << "training never throws a plate away";
  EXPECT_EQ(plate().foodItems.size(), 1u);
  click("done_btn");
  EXPECT_FALSE(plate().isFinished);

  game.trainingStep = 18;
  pointTo(part("bin_ranch")->x(), part("bin_ranch")->y());
  pressOn(*part("bin_ranch"));
  dropAt(cx, cy);
  EXPECT_EQ(game.trainingStep, 18) << "the first cup does not end the step";
  pressOn(*part("bin_ranch"));
  dropAt(cx + 20, cy);
  EXPECT_EQ(plate().dipItems.size(), 2u);
  EXPECT_EQ(game.trainingStep, 19);
  click("done_btn");
  EXPECT_TRUE(plate().isFinished);
  EXPECT_EQ(game.trainingStep, 20);
}

TEST_F(Build, PatternLessonsShowForTheirExactRankToppingAndCustomer) {
  const double vizi = game.customerData->getCustomerIndex("Vizi");
  ASSERT_GT(vizi, 0);
  auto hanger = game.ticketManager->addTicket(vizi);
  bowl(2);
  struct Case {
    double rank;
    bool shows;
  };
  for (const Case c : {Case{2, true}, {3, false}, {1, false}}) {
    user.myRank = c.rank;
    hud->hints.clear();
    show();
    EXPECT_EQ(!hud->hints.empty() && hud->hints.back() == "pattern3", c.shows) << "rank " << c.rank;
    build().deactivateScreen();
  }
  // Shown again and again: nothing marks it learnt.
  user.myRank = 2;
  hud->hints.clear();
  show();
  build().checkForPatternTraining();
  EXPECT_EQ(hud->hints, (std::vector<std::string>{"pattern3", "pattern3"}));
  EXPECT_EQ(build().lastPattern, 3);
  // Day one's second ticket.
  user.myRank = 1;
  user.currentDay = 1;
  hanger->ticketNumber = 2;
  hud->hints.clear();
  build().checkForPatternTraining();
  EXPECT_EQ(hud->hints, std::vector<std::string>{"pattern2"});
  // Finishing the plate takes the hint away.
  layCarrot();
  click("done_btn");
  EXPECT_EQ(hud->whichContextTraining, "none");
}

TEST_F(Build, TakingTheStationDownStopsWhatIsInTheAir) {
  show();
  auto held = side("carrot");
  pointTo(54, 300);
  build().createNapkin(54, 300);
  build().destroy();
  EXPECT_EQ(held->clip, nullptr);
  EXPECT_FALSE(build().napkin);
  EXPECT_TRUE(build().movingItems.empty());
  fx.host.pointerUp(cx, cy);
  frames(2);
}

TEST_F(Build, WholePlateByPointerGoesOutToBeServed) {
  user.bonusUpgrades.push_back(rt::Value("napkinholder"));
  user.bonusUpgrades.push_back(rt::Value("plateguide1"));
  user.numNapkins = 5;
  build().initStationUpgrades();
  show();
  auto wings = bowl(4, "bbq", 120);
  auto extra = bowl(1, "buffalo", 330);  // 11 units on 1 piece: oversauced
  frames(15);
  for (double angle : {20.0, 65.0, 110.0, 155.0}) {
    pressOn(*wings->clip);
    auto [x, y] = onPlate(angle, 95);
    dropAt(x, y);
  }
  pressOn(*extra->clip);
  dropAt(onPlate(250, 95).first, onPlate(250, 95).second);
  for (double angle : {215.0, 290.0, 330.0}) {
    pressOn(*part("bin_celery"));
    auto [x, y] = onPlate(angle, 100);
    dropAt(x, y);
  }
  for (const char* dip : {"ranch", "bluecheese"}) {
    pressOn(*part(std::string("bin_") + dip));
    dropAt(cx + (dip[0] == 'r' ? -14 : 14), cy);
  }
  frames(20);
  EXPECT_EQ(plate().foodItems.size(), 8u);
  EXPECT_EQ(plate().dipItems.size(), 2u);
  EXPECT_EQ(plate().splatsAdded, 2);
  EXPECT_EQ(plate().clip->mc("plateinside")->currentFrame(), 2);

  std::filesystem::create_directories("build_station");
  auto snapshot = [&](const char* file) {
    auto picture = rt::renderStage(fx.host.stage());
    rt::writePngFile(picture->surface(), std::filesystem::path("build_station") / file);
  };
  snapshot("full_plate.png");

  // A napkin over the splats.
  pressOn(*part("bin_napkin"));
  for (int i = 0; i <= 10; ++i) {
    auto [x, y] = onPlate(250, 95 + (i % 2) * 4);
    pointTo(x + i, y);
    frames(1);
  }
  EXPECT_LT(plate().splatsAdded, 2);
  fx.host.pointerUp(0, 0);

  click("done_btn");
  frames(8);
  EXPECT_EQ(plate().ticketHolderClip->x(), -99);
  snapshot("finished_plate.png");
  // The order's ticket, dragged from the hanger onto the holder's tray.
  auto ticket = game.ticketManager->addTicket(12);
  ticket->finishDrawingTicket();
  frames(40);
  const rt::Rectangle box = ticket->clip->getBounds(nullptr);
  fx.host.pointerDown(box.x + box.width / 2, box.y + 20);
  pointTo(60, 200);
  frames(2);
  fx.host.pointerUp(60, 200);
  EXPECT_TRUE(ticket->isOnTray);
  EXPECT_FALSE(shown("trash_btn"));
  ASSERT_TRUE(build().currentPlate);
  int run = 0;
  while (hud->transitions.empty() && run < 60) {
    frames(1);
    ++run;
  }
  EXPECT_EQ(plate().attachedTicket, ticket);
  EXPECT_EQ(ticket->clip->parent(), plate().ticketHolderClip.get()) << "the ticket rides out with the plate";
  EXPECT_EQ(hud->transitions, std::vector<std::string>{"giveOrder"});
  EXPECT_TRUE(build().wingQueue.empty());
}

}  // namespace

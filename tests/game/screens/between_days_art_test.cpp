// What the art between days shows a player, checked on the real screens: every
// text inside its box, nothing written over anything else, the marks on the
// buttons they mark, the hire offers centred on the stage and a badge notice
// that holds each badge's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "BetweenDaysGame.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/screens/CharacterEditorScreen.hpp"
#include "dinerGame/screens/EndOfDayScreen.hpp"
#include "dinerGame/screens/HireWaiterScreen.hpp"
#include "dinerGame/screens/IntroScreen.hpp"
#include "dinerGame/screens/StartDayPanel.hpp"
#include "marrowby/api/utils/StringUtility.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace {

using dinerGame::screens::EndOfDayScreen;
using dinerGame::screens::StartDayPanel;

// The part of a field its text covers, in the coordinates of `space`.
rt::Rectangle inkBounds(const rt::TextField& field, const rt::DisplayObject& space) {
  const rt::Rectangle box = field.getBounds(&space);
  const double sx = field.width() > 0 ? box.width / field.width() : 1;
  const double sy = field.height() > 0 ? box.height / field.height() : 1;
  const double w = (field.textWidth() + 4) * sx;
  const double h = (field.textHeight() + 4) * sy;
  const std::string align = field.defaultTextFormat().align.value_or("left");
  const double x = align == "center" ? box.x + (box.width - w) / 2 : align == "right" ? box.right() - w : box.x;
  return {x, box.y, w, h};
}

bool shown(const rt::DisplayObject& o) {
  for (const rt::DisplayObject* p = &o; p; p = p->parent())
    if (!p->visible() || p->alpha() <= 0) return false;
  return true;
}

struct Drawn {
  std::string name;
  rt::Rectangle box;
};

// Every shown text must fit its field; texts and pictures (the drawn numbers)
// must not lie over one another. Answers what was looked at.
std::vector<Drawn> expectReadable(const rt::DisplayObject& root, const rt::DisplayObject& space) {
  std::vector<Drawn> drawn;
  std::function<void(const rt::DisplayObject&, const std::string&)> walk = [&](const rt::DisplayObject& o,
                                                                               const std::string& path) {
    if (!shown(o)) return;
    const std::string here = path + "." + o.name();
    if (auto* field = dynamic_cast<const rt::TextField*>(&o)) {
      if (field->text().empty()) return;
      SCOPED_TRACE(here + ": " + field->text());
      if (field->multiline())
        EXPECT_LE(field->textHeight() + 4, field->height() + 0.5);
      else
        EXPECT_LE(field->textWidth() + 4, field->width() + 0.5);
      drawn.push_back({here + " \"" + field->text() + "\"", inkBounds(*field, space)});
      return;
    }
    if (dynamic_cast<const rt::Bitmap*>(&o)) {
      drawn.push_back({here, o.getBounds(&space)});
      return;
    }
    if (auto* clip = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
      for (int i = 0; i < clip->numChildren(); ++i) walk(*clip->getChildAt(i), here);
  };
  walk(root, "");
  for (std::size_t a = 0; a < drawn.size(); ++a)
    for (std::size_t b = a + 1; b < drawn.size(); ++b)
      EXPECT_FALSE(drawn[a].box.intersection(drawn[b].box).width > 1 &&
                   drawn[a].box.intersection(drawn[b].box).height > 1)
          << drawn[a].name << " over " << drawn[b].name;
  return drawn;
}

struct ArtDays : screens_test::BetweenDaysShell {
  dinerGame::data::UserData& user = *game.userData;
  explicit ArtDays(double day, const std::string& chef = "zovid") {
    user.createNewSlot(1, "Pat", chef);
    user.currentDay = day;
    user.lastMonthSeen = 1;
  }
};

// The new-float and new-lobby-item marks move to the top layer where the art
// put them: there they must sit on their buttons, read NEW whole and leave a
// press on the button to the button.
TEST(BetweenDaysArt, NewMarksLieOnTheirButtons) {
  ArtDays t(29);
  t.user.recordCustomerVisit(t.game.customerData->getCustomerIndex("Dod"));
  t.user.hasNewFurni = true;
  t.user.furniInventory.push_back(t.user.furniInventory.front());
  t.game.showStartDayPanel();
  t.host.runFrames(15);
  StartDayPanel& panel = *t.panel<StartDayPanel>(StartDayPanel::PANEL);
  rt::DisplayObject& top = *t.game.resizerClip;
  auto button = [&](const std::string& label) -> rt::Ref<marrowby::api::assets::SmartButton> {
    for (const auto& p : t.game.apiHelper->api->screenSet)
      if (p->getLabel() == StartDayPanel::PANEL)
        for (const auto& child : p->buttonStrip->children())
          if (auto b = child.template as<marrowby::api::assets::SmartButton>(); b && b->getLabel() == label) return b;
    return nullptr;
  };
  const struct {
    rt::Ref<rt::MovieClip> mark;
    const char* button;
  } rows[] = {{panel.paradestar, "View Parade"}, {panel.newstar, "Decorate Lobby"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    auto target = button(row.button);
    ASSERT_TRUE(target);
    ASSERT_TRUE(row.mark->visible());
    const rt::Rectangle mark = row.mark->getBounds(&top);
    const rt::Rectangle on = target->getBounds(&top);
    EXPECT_TRUE(mark.intersects(on));
    EXPECT_GE(mark.x + mark.width / 2, on.x);
    EXPECT_LE(mark.x + mark.width / 2, on.right());
    // It marks that button alone: it touches no other.
    for (const char* other : {"View Parade", "Visit Shop", "Decorate Lobby"}) {
      if (std::string(other) == row.button) continue;
      auto neighbour = button(other);
      ASSERT_TRUE(neighbour);
      EXPECT_FALSE(mark.intersects(neighbour->getBounds(&top))) << "also on " << other;
    }
    const auto ink = expectReadable(*row.mark, top);
    ASSERT_EQ(ink.size(), 1U);
    EXPECT_NE(ink.front().name.find("\"NEW\""), std::string::npos);
    // The button's own label stays clear of the mark.
    for (const auto& text : expectReadable(*target, top)) EXPECT_FALSE(text.box.intersects(mark)) << text.name;
    // A press on the middle of the button reaches the button.
    const rt::Point middle = top.localToGlobal({on.x + on.width / 2, on.y + on.height / 2});
    rt::InteractiveObject* hit = t.host.runtime().hitTarget(middle.x, middle.y);
    bool onButton = false;
    for (const rt::DisplayObject* o = hit; o; o = o->parent()) onButton = onButton || o == target.get();
    EXPECT_TRUE(onButton);
  }
}

// The chef's stats beside the panel: the drawn rank (two digits at the top
// ranks) stands clear of the week calendar, today's coin and the texts.
TEST(BetweenDaysArt, RankStandsClearOfTheWeek) {
  ArtDays t(29);
  t.user.myRank = 48;
  t.game.showStartDayPanel();
  t.host.runFrames(15);
  auto& editor = *t.panel<StartDayPanel>(StartDayPanel::PANEL)->editor;
  ASSERT_TRUE(editor.rankText);
  auto stats = rt::Ref<rt::MovieClip>(editor.rankText->parent()->as<rt::MovieClip>());
  ASSERT_TRUE(stats);
  stats->setVisible(true);
  const rt::Rectangle rank = editor.rankText->getBounds(stats.get());
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(rank.intersects(stats->child("day" + std::to_string(i))->getBounds(stats.get())));
  }
  expectReadable(*stats, *stats);
}

// With two offers the code moves the choice to x 227; the art's spacing must
// centre those two panels on the 640-wide stage, as it centres all three.
TEST(BetweenDaysArt, HireOffersAreCentredAndTheCaptionCoversTheMessage) {
  for (const char* chef : {"zovid", "davo", "custom"}) {
    SCOPED_TRACE(chef);
    ArtDays t(3, chef);
    t.game.realUnlock = false;
    t.game.realHire = true;
    t.game.showNewHireScreen();
    auto& hire = *t.game.hireWaiterScreen;
    rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
    hire.clip->child("continue_btn")->dispatchEvent(press);
    t.host.runFrames(30);
    auto character = hire.clip->mc("character");
    rt::Rectangle offers;
    for (const char* name : {"zovid_panel", "davo_panel", "custom_panel"}) {
      auto panel = character->child(name);
      if (panel->visible()) offers = offers.isEmpty() ? panel->getBounds(hire.clip.get()) : offers.unionWith(panel->getBounds(hire.clip.get()));
    }
    EXPECT_NEAR(offers.x + offers.width / 2, 320, 1);
    EXPECT_GE(offers.x, 10);
    const rt::Rectangle caption = hire.clip->child("chooselabel")->getBounds(hire.clip.get());
    const rt::Rectangle board = hire.clip->path<rt::DisplayObject>("info.board")->getBounds(hire.clip.get());
    EXPECT_LE(caption.x, board.x + 0.5);
    EXPECT_LE(caption.y, board.y + 0.5);
    EXPECT_GE(caption.right(), board.right() - 0.5);
    EXPECT_GE(caption.bottom(), board.bottom() - 0.5);
    EXPECT_LE(board.bottom(), offers.y);
    expectReadable(*character, *hire.clip);
  }
}

// The hire screen hides the dining room's customer name: whatever frames the
// name (a plate behind it) goes with it, and no empty box is left at its place.
TEST(BetweenDaysArt, TheHireRoomLeavesNothingWhereTheNameWas) {
  ArtDays t(3);
  t.game.realUnlock = false;
  t.game.realHire = true;
  t.game.showNewHireScreen();
  t.host.runFrames(2);
  rt::MovieClip& room = *t.game.hireWaiterScreen->diningClip;
  auto name = room.child("customername_txt");
  ASSERT_FALSE(name->visible());
  const rt::Rectangle place = name->getBounds(&room);
  for (int i = 0; i < room.numChildren(); ++i) {
    const rt::DisplayObject& piece = *room.getChildAt(i);
    if (!shown(piece)) continue;
    const rt::Rectangle box = piece.getBounds(&room);
    // The room itself (its backdrop) runs behind everything.
    if (box.width * box.height >= 640 * 480 / 4) continue;
    EXPECT_FALSE(box.containsRect(place)) << piece.name() << " stands around the hidden name";
  }
}

// The notice holds the title, the description, the reward and the tickets of
// every one of the ninety badges, within the stage.
TEST(BetweenDaysArt, ABadgeNoticeHoldsEveryBadge) {
  ArtDays t(5);
  auto& badges = *t.game.challengeManager;
  ASSERT_EQ(badges.badges.size(), 90U);
  for (int n = 0; n < 90; ++n) {
    SCOPED_TRACE(n);
    auto notice = testing_support::gameArt().library.newMovieClip("badgeDropdownMC");
    notice->setX(badges.dropdownX);
    t.game.badgeOverlay->addChild(notice);
    auto panel = notice->mc("panel");
    panel->tf("title_txt")->setText(badges.getChallengeTitle(n));
    panel->tf("description_txt")->setText(badges.getChallengeDescription(n));
    panel->tf("reward_txt")->setText("+ $" + marrowby::api::utils::StringUtility::addCommasToNumber(
                                                 badges.getChallengeRewardAmount(n) / 100));
    panel->tf("tickets_txt")->setText("10");
    panel->mc("graybox")->setVisible(false);
    panel->mc("mochipanel")->setVisible(false);
    panel->mc("thumb")->gotoAndStop(n + 1);
    expectReadable(*notice, *t.game.badgeOverlay);
    const rt::Rectangle box = notice->getBounds(t.game.badgeOverlay.get());
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.right(), 640);
    EXPECT_LE(box.height, badges.dropdownHeight);
    rt::detach(notice);
  }
}

// The results board, the tips and the points after the whole reveal of a big
// day: every text in its box, nothing over anything else, all above the
// panel's bottom bar.
TEST(BetweenDaysArt, ResultsReadWithoutOverlaps) {
  ArtDays t(6);
  t.user.myRank = 59;
  t.user.addToDailyScore(100, 100, 100, 100, 9999999, 12345678, 0);
  t.user.todayCustomers = 1;
  t.user.totalTips = 987654321;
  t.game.startEndOfDay();
  EndOfDayScreen* results = t.panel<EndOfDayScreen>(EndOfDayScreen::PANEL);
  ASSERT_TRUE(results);
  ASSERT_TRUE(t.runUntil([&] { return results->clip->path<rt::MovieClip>("scoreclip.points.nextrank")->visible(); }));
  t.host.runFrames(5);
  for (const char* part : {"taco", "scoreclip"}) {
    const auto drawn = expectReadable(*results->clip->child(part), *results->clip);
    for (const auto& d : drawn) EXPECT_LE(d.box.bottom(), 380) << d.name;
  }
  // The tips and the points clear of the board's texts and numbers.
  std::vector<Drawn> all = expectReadable(*results->clip->child("taco"), *results->clip);
  for (const auto& d : expectReadable(*results->clip->child("scoreclip"), *results->clip)) all.push_back(d);
  for (std::size_t a = 0; a < all.size(); ++a)
    for (std::size_t b = a + 1; b < all.size(); ++b) EXPECT_FALSE(all[a].box.intersects(all[b].box)) << all[a].name << " over " << all[b].name;
}

// Each card's texts fit, and its title stands below the strip a badge notice
// covers.
TEST(BetweenDaysArt, CardTitlesStandBelowTheBadgeNotice) {
  ArtDays t(2);
  for (const char* card : {"newhire_screen", "payday_screen", "newseason_screen", "newholiday_screen",
                           "newcustomer_screen", "newtopping_screen"}) {
    SCOPED_TRACE(card);
    auto clip = testing_support::gameArt().library.newMovieClip(card);
    clip->gotoAndStop(clip->totalFrames());
    const auto drawn = expectReadable(*clip, *clip);
    EXPECT_GE(clip->child("title_txt")->y(), t.game.challengeManager->dropdownHeight);
    EXPECT_FALSE(drawn.empty());
  }
}

}  // namespace

namespace {

// Every scene of the opening story says in a line what happens, and the line
// stays clear of the skip button and above the chef's figure.
TEST(IntroArt, EverySceneTellsWhatHappens) {
  rt::HeadlessHost host;
  assets::LibraryScope installed{testing_support::gameArt().library, testing_support::gameArt().sounds};
  auto intro = testing_support::gameArt().library.newMovieClip("introMC");
  const rt::Rectangle skip = intro->child("skip_btn")->getBounds(intro.get());
  std::set<std::string> lines;
  for (int scene = 1; scene <= 19; ++scene) {
    SCOPED_TRACE(scene);
    auto clip = testing_support::gameArt().library.newMovieClip("intro_scene" + std::to_string(scene));
    auto line = clip->tf("caption_txt");
    ASSERT_TRUE(line);
    EXPECT_GT(line->text().size(), 20U);
    lines.insert(line->text());
    const auto drawn = expectReadable(*clip, *clip);
    EXPECT_FALSE(inkBounds(*line, *clip).intersects(skip));
    for (const auto& shown : dinerGame::screens::IntroScreen::SCENES) {
      if (std::string(shown.child) == "frame" + std::to_string(scene)) {
        EXPECT_LT(clip->getChildIndex(*clip->child("holder")), clip->getChildIndex(*line));
      }
    }
  }
  EXPECT_EQ(lines.size(), 19U);
}

}  // namespace

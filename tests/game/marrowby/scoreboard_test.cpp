// The online score panel: its pages without a score service, the name page, the
// rows of a reply, tabs, ages and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marrowby/api/assets/Scoreboard.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "rt/display/Stage.hpp"
#include "rt/text/TextField.hpp"
#include "support/MenuFixture.hpp"

using marrowby::api::assets::Scoreboard;
using testing_support::MenuFixture;

namespace {

// A fixed clock keeps the expected ages the same whenever the tests run.
constexpr double kNow = 1700000000000;  // the service's clock in the replies below

// The timestamp is counted back from kNow, so an age of 90000 gives 1699999910000. A test that
// needs a calendar date overwrites the field afterwards.
rt::Value entry(const std::string& name, double score, double ageMs) {
  rt::Value e = rt::Value::newObject();
  e["name"] = name;
  e["score"] = score;
  e["timestamp"] = kNow - ageMs;
  return e;
}

// Puts the entries, in the order given, into one list under "scores", next to the service's "now".
// The other lists are left out altogether, which the tab test relies on for its weekly page.
rt::Value replyWith(const std::string& list, std::vector<rt::Value> entries) {
  rt::Value scores = rt::Value::newObject();
  scores["now"] = kNow;
  rt::Value items = rt::Value::newArray();
  for (auto& e : entries) items.array().push_back(e);
  scores[list] = items;
  rt::Value reply = rt::Value::newObject();
  reply["scores"] = scores;
  return reply;
}

// The helpers look parts up by a dotted path from the open panel's clip and dereference the result
// unchecked. Call them only while a panel is open, and only with paths that exist in it.
struct ScorePanel : MenuFixture, ::testing::Test {
  Scoreboard& board() { return *api.scoreboard; }
  rt::MovieClip& part(const std::string& path) { return *board().clip->path<rt::MovieClip>(path); }
  std::string text(const std::string& path) { return board().clip->path<rt::TextField>(path)->text(); }
  bool shown(const std::string& path) { return board().clip->path<rt::DisplayObject>(path)->visible(); }
  // Raised by the callbacks that capture this fixture, so it counts how many times the panel
  // reported its closing.
  int closed = 0;
};

TEST_F(ScorePanel, ViewingWithoutAServiceSaysLeaderboardsAreNotAvailable) {
  api.showScoreboard("Points", [this] { ++closed; });
  rt::MovieClip& clip = *board().clip;
  EXPECT_EQ(clip.parent(), overlay.get());
  EXPECT_EQ(clip.y(), 75);
  // Centred on a stage 640 wide, using the width the clip really has.
  EXPECT_EQ(clip.x(), (640 - clip.width()) / 2);
  EXPECT_EQ(part("bg").currentLabel(), "small");
  EXPECT_TRUE(shown("message"));
  // The two flags are joined so that the check fails if either page is visible beside the message.
  EXPECT_FALSE(shown("content") || shown("entername"));
  EXPECT_EQ(text("message.message_txt"), "Sorry, Leaderboards are not available for this game.");
  EXPECT_FALSE(shown("message.spinner"));
  EXPECT_FALSE(shown("content.next_btn") || shown("content.prev_btn"));

  // The clip reference above belongs to this first panel, so the checks after the second opening
  // go through board() again.
  api.removeScoreboard();
  // This call gets the large background and sits 28 pixels higher, at 47 instead of 75, although
  // the message is the same.
  api.showScoreboard("Points", nullptr, true, false, true, "Sam", 1200);  // submitting at once, with the own row
  EXPECT_EQ(board().clip->y(), 47);
  EXPECT_EQ(part("bg").currentLabel(), "large");
  EXPECT_EQ(text("message.message_txt"), "Sorry, Leaderboards are not available for this game.");
}

TEST_F(ScorePanel, TheNamePageTakesARestrictedNameAndSubmitsIt) {
  api.showScoreboard("Points", nullptr, true, true);
  EXPECT_TRUE(shown("entername"));
  EXPECT_FALSE(shown("content") || shown("message"));
  rt::TextField& input = *board().enterNameText;
  EXPECT_EQ(input.text(), "Anonymous");
  EXPECT_EQ(input.maxChars, 16);
  // Compares object identity: the keyboard focus must be on this very field, so that a player can
  // type at once.
  EXPECT_EQ(host.stage().focus().get(), &input);
  EXPECT_EQ(board().enterNameButton->label, "SUBMIT SCORE");
  EXPECT_EQ(board().enterNameButton->x(), 57);
  EXPECT_EQ(board().enterNameButton->y(), 46);

  // Emptied first so that the default "Anonymous" does not use up 9 of the 16 characters.
  input.setText("");
  // Dropping < and > leaves "Jo bO'Neil-Smith", which is exactly 16 characters, so the rest of the
  // typed text is cut off. The typed text is handed over by deliverInput() before the field is
  // read.
  host.runtime().textInput("Jo <b>O'Neil-Smith & Co 12345");
  host.runtime().deliverInput();
  EXPECT_EQ(input.text(), "Jo bO'Neil-Smith");  // only letters, digits, blank, ' and -; 16 at most
  press(*board().enterNameButton);
  EXPECT_EQ(board().playerName, input.text());
  EXPECT_TRUE(shown("message"));
  EXPECT_EQ(text("message.message_txt"), "Sorry, Leaderboards are not available for this game.");
}

// Ages are cut down to whole units, not rounded: 5500 ms is 5 secs and 90000 ms is 1 min. The
// pairs 999/1000 and 59999/90000 lie on both sides of a change of unit, and a count of one takes
// the singular.
TEST_F(ScorePanel, AgesOfTodaysEntries) {
  struct Case {
    double ms;
    const char* text;
  } cases[] = {
      {0, "<B>just now</B>"},           {999, "<B>just now</B>"},        {1000, "<B>1 sec ago</B>"},
      {5500, "<B>5 secs ago</B>"},      {59999, "<B>59 secs ago</B>"},   {90000, "<B>1 min ago</B>"},
      {120000, "<B>2 mins ago</B>"},    {3600000, "<B>1 hour ago</B>"},  {7300000, "<B>2 hours ago</B>"},
      {86400000, "<B>1 day ago</B>"},   {2 * 86400000.0 + 5, "<B>2 days ago</B>"},
  };
  // The milliseconds are printed on failure, since the expected text alone would not tell which
  // input was used.
  for (const auto& c : cases) EXPECT_EQ(Scoreboard::ageText(c.ms), c.text) << c.ms;
}

TEST_F(ScorePanel, AReplyFillsItsRowsAndHidesTheRest) {
  api.showScoreboard("Points", nullptr, false, false, true, "<i>Me</i>", 2500);
  // The reply is handed straight to the callback, so no service is needed to fill the panel.
  board().loadScoresCallback(replyWith(
      "daily", {entry("Wenna", 12345, 90000), entry("<b>Bo</b> & co", 900, 0), entry("Zed", 5, 2 * 86400000.0)}));
  EXPECT_TRUE(shown("content"));
  EXPECT_FALSE(shown("message"));
  EXPECT_EQ(board().todayTotal, 3);
  // The panel has ten rows; the three entries fill rows 0 to 2 and the other seven must be hidden.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(shown("content.panel" + std::to_string(i)), i < 3) << i;
  EXPECT_EQ(text("content.panel0.place_txt"), "1.");
  EXPECT_EQ(text("content.panel0.name_txt"), "Wenna");
  // Scores in the list get thousands separators and the "Pts." ending, while the player's own row
  // below shows 2500 as plain "2,500".
  EXPECT_EQ(text("content.panel0.score_txt"), "12,345 Pts.");
  // The <B> tags that ageText() returns are not part of the text the field reports.
  EXPECT_EQ(text("content.panel0.date_txt"), "1 min ago");
  EXPECT_EQ(text("content.panel1.name_txt"), "<b>Bo</b> & co");  // shown as typed, not as markup
  EXPECT_EQ(text("content.panel1.date_txt"), "just now");
  EXPECT_EQ(text("content.panel2.date_txt"), "2 days ago");
  EXPECT_TRUE(shown("content.yourscore"));
  EXPECT_EQ(text("content.yourscore.panel.name_txt"), "<i>Me</i>");
  EXPECT_EQ(text("content.yourscore.panel.score_txt"), "2,500");
  // The own row comes from the arguments of showScoreboard() and not from the reply, and its place
  // stays blank.
  EXPECT_EQ(text("content.yourscore.panel.place_txt"), "");
  EXPECT_TRUE(log.has("Show scores: 3 total"));
}

TEST_F(ScorePanel, TabsSwitchListsAndHighlightOnlyOtherTabs) {
  api.showScoreboard("Points");
  rt::Value reply = replyWith("daily", {entry("Wenna", 10, 0)});
  rt::Value alltime = rt::Value::newArray();
  rt::Value old = entry("Old", 7, 0);
  // Replaces the timestamp that entry() derived from kNow, making the entry old enough to be shown
  // by date.
  old["timestamp"] = 1262304000000;  // 1 January 2010
  alltime.array().push_back(old);
  // replyWith() makes a single list, so the second one is added to the finished reply.
  reply["scores"]["alltime"] = alltime;
  board().loadScoresCallback(reply);
  // No player name or score was passed when opening, so there is no own row.
  EXPECT_FALSE(shown("content.yourscore"));
  rt::MovieClip& today = part("content.today_btn");
  rt::MovieClip& weekly = part("content.weekly_btn");
  // The highlight has three strengths: 1 for the tab shown, 0.4 for another tab under the pointer
  // and 0 for the rest.
  EXPECT_EQ(today.mc("tab")->alpha(), 1);
  EXPECT_EQ(weekly.mc("tab")->alpha(), 0);

  rt::MouseEvent over(rt::MouseEvent::ROLL_OVER, false);
  today.dispatchEvent(over);
  EXPECT_EQ(today.mc("tab")->alpha(), 1);  // the tab shown keeps its highlight
  weekly.dispatchEvent(over);
  EXPECT_EQ(weekly.mc("tab")->alpha(), 0.4);
  rt::MouseEvent out(rt::MouseEvent::ROLL_OUT, false);
  weekly.dispatchEvent(out);
  EXPECT_EQ(weekly.mc("tab")->alpha(), 0);

  press(weekly);  // never received: no rows
  EXPECT_EQ(board().viewingMode, "weekly");
  EXPECT_EQ(weekly.mc("tab")->alpha(), 1);
  EXPECT_EQ(today.mc("tab")->alpha(), 0);
  // The reply had no weekly list. The daily row must disappear instead of staying under the wrong
  // tab.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(shown("content.panel" + std::to_string(i)));

  press(part("content.alltime_btn"));
  EXPECT_TRUE(shown("content.panel0"));
  EXPECT_EQ(text("content.panel0.date_txt"), "1/1/10");
  press(part("content.alltime_btn"));  // already shown: nothing changes
  EXPECT_EQ(board().viewingMode, "alltime");
}

TEST_F(ScorePanel, RepliesWithoutScoresShowTheirProblem) {
  api.showScoreboard("Points");
  rt::Value failed = rt::Value::newObject();
  // A reply that reports an error gives the "loading" message and logs its code; the empty value
  // further down gives the "displaying" message. The two texts differ only in that word.
  failed["error"] = true;
  failed["errorCode"] = 404;
  board().loadScoresCallback(failed);
  EXPECT_EQ(text("message.message_txt"), "There was a problem loading the high scores.  Please try again later.");
  EXPECT_TRUE(log.has("3:Load Scores Error: 404"));

  board().loadScoresCallback(rt::Value());  // no reply at all
  EXPECT_EQ(text("message.message_txt"), "There was a problem displaying the high scores.  Please try again later.");
  EXPECT_TRUE(log.has("3:Load Scores Callback Error: "));
  EXPECT_TRUE(shown("message"));
}

TEST_F(ScorePanel, ClosingCallsTheCloseCallbackOnce) {
  api.showScoreboard("Points", [this] { ++closed; });
  press(*board().clip->child("close_btn"));
  EXPECT_FALSE(api.scoreboardIsOpen());
  EXPECT_EQ(overlay->numChildren(), 0);
  EXPECT_EQ(closed, 1);
  // The panel is already gone, so neither this second removal nor the frame after it may raise the
  // count above 1.
  api.removeScoreboard();
  host.runFrames(1);
  EXPECT_EQ(closed, 1);

  api.showScoreboard("Points");  // without a callback nothing visible happens
  api.removeScoreboard();
  EXPECT_EQ(overlay->numChildren(), 0);
}

}  // namespace

/*
 * Runs a high-score panel with one clip and three pages: a message, a name form and a score table,
 * of which one shows at a time. The constructor builds the clip and picks the first page from its
 * flags. A reply handed to loadScoresCallback fills the per-tab lists and then draws the today
 * tab; later tab clicks redraw from those stored lists. viewingMode ties the parts together, since
 * it selects the date style of the rows and marks the tab that hovering must leave alone. After
 * destroy the clip is null, so no page method may run.
 */
#include "marrowby/api/assets/Scoreboard.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "marrowby/api/utils/APIUtility.hpp"
#include "marrowby/api/utils/StringUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/Stage.hpp"
#include "rt/text/HtmlToMarkup.hpp"
#include "rt/text/TextFormat.hpp"

namespace marrowby::api::assets {

using utils::StringUtility;
using utils::Tracer;

namespace {

// Marks a number that has not arrived. NaN is unequal even to itself, so test it with std::isnan
// or std::isfinite, not with ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Each mode is both a value of viewingMode and the start of a tab button's name, so the two must
// stay in step. The reply calls the first list "daily", not "today".
const char* const kModes[] = {"today", "weekly", "monthly", "alltime"};

std::string bold(const std::string& html) { return "<B>" + html + "</B>"; }

// A member of a score record as a number; NaN when it is missing or not a number.
double numberIn(const rt::Value& record, std::string_view key) {
  // A record that is not an object counts as one without the member, so a malformed entry in a
  // list gives NaN here instead of failing.
  const rt::Value* v = record.isObject() ? record.find(key) : nullptr;
  return v && v->isNumber() ? v->asNumber() : kNaN;
}

std::string textIn(const rt::Value& record, std::string_view key) {
  const rt::Value* v = record.isObject() ? record.find(key) : nullptr;
  return v ? v->toText() : std::string();
}

// Anything but an array has length 0, which lets a list that was never loaded go through the same
// drawing code as an empty one.
std::size_t lengthOf(const rt::Value& list) { return list.isArray() ? list.array().size() : 0; }

}  // namespace

// An empty close callback is replaced by one that does nothing, so destroy can call it unchecked;
// calling an empty std::function would throw. The totals start as NaN to tell "not loaded" from a
// count.
Scoreboard::Scoreboard(MarrowbyAPI* owner, std::string tableName, Callback onClose, bool isSubmitting,
                       bool nameRequired, bool withPlace, std::string name, double score, rt::Value extra)
    : api(owner),
      scoreTableName(std::move(tableName)),
      closeCallback(onClose ? std::move(onClose) : Callback([] {})),
      submitting(isSubmitting),
      requireName(nameRequired),
      showPlace(withPlace),
      playerName(std::move(name)),
      playerScore(score),
      extraData(std::move(extra)),
      todayTotal(kNaN),
      weeklyTotal(kNaN),
      monthlyTotal(kNaN),
      alltimeTotal(kNaN),
      timestamp(kNaN) {
  setupScoreboard();
}

// Only drops the listeners, which hold this object's address. Taking the clip off the screen and
// calling the close callback is left to destroy.
Scoreboard::~Scoreboard() { scope.clear(); }

void Scoreboard::setupScoreboard() {
  clip = utils::APIUtility::getNewMovieClip(scoreboardClassName);
  // Centres the panel: with a game 700 wide and a clip 500 wide, x is (700 - 500) * 0.5 = 100.
  clip->setX((api->gameWidth - clip->width()) * 0.5);
  clip->setY(showPlace ? largeScoreboardY : smallScoreboardY);
  scope.listen(*clip->child("close_btn"), rt::MouseEvent::MOUSE_DOWN, this, &Scoreboard::closeScoreboard);

  rt::Ref<rt::MovieClip> enterName = clip->mc("entername");
  enterNameText = rt::make<rt::TextField>();
  enterNameText->setType(rt::TextFieldType::INPUT);
  enterNameText->setWidth(294);
  enterNameText->setHeight(39);
  rt::TextFormat format;
  format.font = "Arial";
  format.size = 24;
  format.bold = true;
  format.align = "center";
  enterNameText->setDefaultTextFormat(format);
  enterNameText->maxChars = 16;
  enterNameText->restrict = nameRestriction;
  enterNameText->setText(playerName);
  enterName->addChild(enterNameText);

  enterNameButton = rt::make<SmartButton>("SUBMIT SCORE", "small", "button", "clickNameOK", "", false, false, false,
                                          nullptr, false, 180);
  enterNameButton->setX(57);
  enterNameButton->setY(46);
  enterName->addChild(enterNameButton);
  // The event name must match the one given to the button's constructor above, or the click never
  // reaches the handler.
  scope.listen(*enterNameButton, "clickNameOK", this, &Scoreboard::clickEnterNameOK);

  for (const char* mode : kModes) {
    rt::Ref<rt::MovieClip> tab = tabButton(mode);
    scope.listen(*tab, rt::MouseEvent::MOUSE_DOWN, this, &Scoreboard::clickMode);
    scope.listen(*tab, rt::MouseEvent::ROLL_OVER, this, &Scoreboard::rolloverMode);
    scope.listen(*tab, rt::MouseEvent::ROLL_OUT, this, &Scoreboard::rolloutMode);
    tab->buttonMode = true;
    tab->useHandCursor = true;
    // The tab's inner clips take no mouse events of their own, so the whole tab acts as one
    // target.
    tab->setMouseChildren(false);
  }
  // showScores draws only the first rows of a list, so the paging buttons stay hidden.
  clip->path<rt::DisplayObject>("content.next_btn")->setVisible(false);
  clip->path<rt::DisplayObject>("content.prev_btn")->setVisible(false);

  // The clip joins the display list before a page is chosen, because showEnterName needs
  // clip->stage() to give the name field the focus.
  api->container->addChild(clip);
  clip->mc("bg")->gotoAndStop(showPlace ? "large" : "small");

  if (submitting && requireName) showEnterName();
  else if (submitting) submitScore();
  else loadScores();
}

rt::Ref<rt::MovieClip> Scoreboard::tabButton(const std::string& mode) const {
  return clip->path<rt::MovieClip>("content." + mode + "_btn");
}

// The reference is to the stored list itself, not a copy. A mode that matches none of the names
// gets today's list.
rt::Value& Scoreboard::listFor(const std::string& mode) {
  if (mode == "weekly") return weeklyScores;
  if (mode == "monthly") return monthlyScores;
  if (mode == "alltime") return alltimeScores;
  return todayScores;
}

// --- the score service ---

void Scoreboard::loadScores() {
  if (api->useMochiScores) showMessage("Getting High Scores...", true);
  else showMessage(notAvailableText, false);
}

void Scoreboard::submitScore() {
  if (api->useMochiScores) showMessage("Submitting Score...", true);
  else showMessage(notAvailableText, false);
}

// Two kinds of failure get different messages: a reply without a scores object shows the loading
// problem, while an exception, including the one thrown here for a reply that is not an object,
// shows the display problem. The page is drawn inside the try as well, so an error while filling
// rows also ends in a message.
void Scoreboard::loadScoresCallback(const rt::Value& reply) {
  try {
    Tracer::log("-- Start Callback");
    if (!reply.isObject()) throw rt::TypeError(1009, "Cannot access a property or method of a null object reference.");
    const rt::Value* scores = reply.find("scores");
    if (!scores || !scores->isObject()) {
      if (const rt::Value* error = reply.find("error"); error && error->toBoolean())
        Tracer::error("Load Scores Error: " + textIn(reply, "errorCode"));
      showMessage(loadProblemText, false);
      return;
    }
    const double now = numberIn(*scores, "now");
    timestamp = std::isnan(now) ? 0 : now;
    scoreData = *scores;
    struct Tab {
      const char* key;
      rt::Value& list;
      double& total;
    } tabs[] = {{"daily", todayScores, todayTotal},
                {"weekly", weeklyScores, weeklyTotal},
                {"monthly", monthlyScores, monthlyTotal},
                {"alltime", alltimeScores, alltimeTotal}};
    for (Tab& t : tabs) {
      const rt::Value* list = scores->find(t.key);
      // An empty or absent list leaves the tab's earlier list and total as they were.
      if (list && lengthOf(*list) > 0) {
        t.list = *list;
        t.total = static_cast<double>(lengthOf(*list));
      }
    }
    showScores("today");
  } catch (const std::exception& e) {
    showMessage(displayProblemText, false);
    Tracer::error(std::string("Load Scores Callback Error: ") + e.what());
  }
}

// --- pages ---

void Scoreboard::showMessage(const std::string& text, bool spinner) {
  // The three pages share the same space, so whichever is shown must hide the other two;
  // showEnterName and showScores do the same.
  clip->mc("content")->setVisible(false);
  clip->mc("entername")->setVisible(false);
  rt::Ref<rt::MovieClip> message = clip->mc("message");
  message->setVisible(true);
  message->tf("message_txt")->setText(text);
  message->child("spinner")->setVisible(spinner);
}

void Scoreboard::showEnterName() {
  clip->mc("content")->setVisible(false);
  clip->mc("message")->setVisible(false);
  clip->mc("entername")->setVisible(true);
  enterNameText->setText(playerName);
  if (rt::Stage* stage = clip->stage()) stage->setFocus(enterNameText);
}

void Scoreboard::clickEnterNameOK(rt::Event&) {
  // The name is stored before submitting, and the player's own row in showScores reads it from
  // there.
  playerName = enterNameText->text();
  submitScore();
}

std::string Scoreboard::ageText(double ageMs) {
  // Each figure is the whole age in that unit, not a remainder, and the largest unit that reaches
  // 1 is used. An age of 5,400,000 ms gives 0 days, 1 hour and 90 minutes, so the text is "1 hour
  // ago".
  const double days = std::floor(ageMs / 86400000);
  const double hours = std::floor(ageMs / 3600000);
  const double minutes = std::floor(ageMs / 60000);
  const double seconds = std::floor(ageMs / 1000);
  auto counted = [](double n, const char* one, const char* many) {
    return bold(rt::numberToText(n) + (n == 1 ? one : many));
  };
  if (days >= 1) return counted(days, " day ago", " days ago");
  if (hours >= 1) return counted(hours, " hour ago", " hours ago");
  if (minutes >= 1) return counted(minutes, " min ago", " mins ago");
  if (seconds == 1) return bold("1 sec ago");
  // Rounding down makes any age from 0 to 999 ms "just now".
  if (seconds == 0) return bold("just now");
  return bold(rt::numberToText(seconds) + " secs ago");
}

void Scoreboard::fillRow(rt::MovieClip& row, const rt::Value& entry, int index) {
  row.tf("place_txt")->setHtmlText(bold(rt::numberToText(index + 1) + "."));
  // Names come from other players: markup in them is shown as text.
  row.tf("name_txt")->setHtmlText(bold(rt::escapeMarkup(textIn(entry, "name"))));
  row.tf("score_txt")->setHtmlText(
      bold(rt::escapeMarkup(scorePrefix) + StringUtility::addCommasToNumber(numberIn(entry, "score")) +
           rt::escapeMarkup(scoreSuffix)));
  std::string date;
  const double when = numberIn(entry, "timestamp");
  // Without a usable timestamp the date stays empty, and it is still written below, because rows
  // are reused and would otherwise keep the previous tab's date.
  if (showDate && std::isfinite(when)) {
    // The age is measured from the service's own time in the reply, so the clock of the player's
    // machine does not affect it.
    if (viewingMode == "today") date = ageText(timestamp - when);
    else if (viewingMode == "alltime") date = bold(StringUtility::convertTimestampToDate(when, "mm/dd/YY"));
    else date = bold(StringUtility::convertTimestampToDate(when, "m dd"));
  }
  row.tf("date_txt")->setHtmlText(date);
}

void Scoreboard::showScores(const std::string& mode) {
  // Set before the rows are filled, since fillRow reads it to choose the date style.
  viewingMode = mode;
  for (const char* m : kModes) tabButton(m)->mc("tab")->setAlpha(0);
  tabButton(mode)->mc("tab")->setAlpha(1);
  clip->mc("message")->setVisible(false);
  clip->mc("entername")->setVisible(false);
  rt::Ref<rt::MovieClip> content = clip->mc("content");
  content->setVisible(true);

  // A tab whose list never came shows no rows.
  const rt::Value& list = listFor(mode);
  const std::size_t length = lengthOf(list);
  Tracer::log("Show scores: " + rt::numberToText(static_cast<double>(length)) + " total");
  // Rows past the end of the list are hidden and never read from it: with 3 scores, panel0 to
  // panel2 show and the rest vanish. With 25, only the first 10 appear at the default page size.
  for (int i = 0; i < static_cast<int>(scoresPerPage); ++i) {
    rt::Ref<rt::MovieClip> row = content->mc("panel" + std::to_string(i));
    const bool filled = static_cast<std::size_t>(i) < length;
    row->setVisible(filled);
    if (filled) fillRow(*row, list.at(static_cast<std::size_t>(i)), i);
  }

  rt::Ref<rt::MovieClip> own = content->mc("yourscore");
  own->setVisible(showPlace);
  if (showPlace) {
    rt::Ref<rt::MovieClip> row = own->mc("panel");
    row->tf("place_txt")->setHtmlText("");
    row->tf("name_txt")->setHtmlText(bold(rt::escapeMarkup(playerName)));
    row->tf("date_txt")->setHtmlText("");
    row->tf("score_txt")->setHtmlText(bold(StringUtility::addCommasToNumber(playerScore)));
  }
}

// --- tabs ---

void Scoreboard::clickMode(rt::MouseEvent& e) {
  auto* tab = e.currentTargetAs<rt::DisplayObject>();
  if (!tab) return;
  const std::string name = tab->name();
  // Takes the part before the underscore, so "weekly_btn" gives "weekly".
  const std::string mode = name.substr(0, name.find('_'));
  if (mode != viewingMode) showScores(mode);
}

void Scoreboard::rolloverMode(rt::MouseEvent& e) {
  auto* tab = e.currentTargetAs<rt::MovieClip>();
  // The highlight has three strengths: 1 for the selected tab, 0.4 under the mouse and 0
  // otherwise. Skipping the selected tab here and in rolloutMode keeps it fully lit.
  if (tab && tab->name() != viewingMode + "_btn") tab->mc("tab")->setAlpha(0.4);
}

void Scoreboard::rolloutMode(rt::MouseEvent& e) {
  auto* tab = e.currentTargetAs<rt::MovieClip>();
  if (tab && tab->name() != viewingMode + "_btn") tab->mc("tab")->setAlpha(0);
}

// --- closing ---

void Scoreboard::closeScoreboard(rt::MouseEvent&) { api->removeScoreboard(); }

void Scoreboard::destroy() {
  if (destroyed) return;
  // Set before anything else, so a close callback that leads back here returns at once.
  destroyed = true;
  try {
    scope.clear();
    if (enterNameText) {
      rt::detach(enterNameText);
      enterNameText = nullptr;
    }
    if (enterNameButton) {
      enterNameButton->destroy();
      enterNameButton = nullptr;
    }
    if (clip && clip->parent() == api->container.get()) api->container->removeChild(clip);
    clip = nullptr;
    // Called last, when the listeners are gone and the clip is released, so the callback finds the
    // panel already taken down. An exception from it is logged and goes no further.
    closeCallback();
  } catch (const std::exception&) {
    Tracer::error("Error with close callback.");
  }
}

}  // namespace marrowby::api::assets

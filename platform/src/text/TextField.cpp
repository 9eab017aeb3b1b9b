/*
 * Implements a text field with formatted content, lazy layout, keyboard input and drawing.
 * Positions count characters rather than bytes, and runs_ holds the formats as adjoining ranges
 * that cover the text, with one empty run when there is none. Edits go through replaceAll(),
 * replace() or applyFormat() and then changed(), which clamps the caret, marks the layout stale
 * and refits the box if autoSize asks for it. Otherwise layout() rebuilds when a reader or the
 * drawing needs it. User input takes the same path and ends in userEdited(), which also dispatches
 * CHANGE.
 */
#include "rt/text/TextField.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "rt/core/Errors.hpp"
#include "rt/display/DisplayChanges.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/text/HtmlToMarkup.hpp"
#include "rt/text/Restrict.hpp"
#include "rt/text/Utf8.hpp"

namespace rt {

namespace {

std::string htmlColor(uint32_t rgb) {
  static const char* hex = "0123456789ABCDEF";
  std::string s = "#";
  for (int shift = 20; shift >= 0; shift -= 4) s += hex[(rgb >> shift) & 0xF];
  return s;
}

// Works byte by byte, which suits UTF-8 because only ASCII characters are replaced. Both kinds of
// line break become br, so a carriage return comes back from setHtmlText() as a line feed.
std::string htmlEscape(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n' || c == '\r') out += "<br>";
    else if (c == '"') out += "&quot;";
    else out += escapeMarkup(std::string_view(&c, 1));
  }
  return out;
}

}  // namespace

TextField::TextField(const MakeKey& key) : InteractiveObject(key), defaultFormat_(TextFormat::defaults()) {
  runs_.push_back({0, 0, defaultFormat_});
  // An input field takes the keyboard focus when it is pressed.
  addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) {
    if (type_ != TextFieldType::INPUT) return;
    if (Stage* s = stage())
      if (auto me = self().tryAs<InteractiveObject>()) s->setFocus(me);
  });
}

TextField::~TextField() = default;

// ---- content ----------------------------------------------------------------

void TextField::setText(std::string_view text) {
  replaceAll(utf8::sanitize(text));
  changed();
}

void TextField::setHtmlText(std::string_view html) {
  const HtmlText converted = htmlToMarkup(html);
  // Has to come first: it resets the runs to the default format, over which each span lays what
  // its tags set. The spans index this same converted text, so their positions fit.
  replaceAll(converted.text);
  for (const HtmlSpan& span : converted.spans) applyFormat(span.format, span.begin, span.end);
  changed();
}

void TextField::replaceAll(std::string text) {
  // A caret left at its old index would stand somewhere in the new text that the
  // player never put it: it goes after the new text. The same text keeps it.
  const bool same = text == text_;
  // Moving may empty the argument, so the comparison has to come before this.
  text_ = std::move(text);
  length_ = utf8::length(text_);
  runs_.assign(1, TextRun{0, length_, defaultFormat_});
  if (!same) caret_ = length_;
}

std::string TextField::htmlText() const {
  std::string out;
  for (const TextRun& run : runs_) {
    if (run.end <= run.begin) continue;
    const TextFormat& f = run.format;
    out += "<font face=\"" + htmlEscape(f.font.value_or("")) + "\" size=\"" +
           std::to_string(static_cast<int>(f.size.value_or(12))) + "\" color=\"" + htmlColor(f.color.value_or(0)) +
           "\">";
    const bool bold = f.bold.value_or(false);
    if (bold) out += "<b>";
    out += htmlEscape(utf8::substr(text_, run.begin, run.end));
    if (bold) out += "</b>";
    out += "</font>";
  }
  return out;
}

void TextField::appendText(std::string_view text) {
  replace(length_, length_, text, defaultFormat_);
  changed();
}

// Expects begin <= end <= length_ and leaves changed() to the caller. Runs are cut at the old
// range, and those behind it shift by the difference in length: putting "X" over 1..3 of "abcd"
// turns the run 0..4 into 0..1, 1..2 for the X and 2..3.
void TextField::replace(std::size_t begin, std::size_t end, std::string_view text, const TextFormat& format) {
  const std::string clean = utf8::sanitize(text);
  const std::size_t added = utf8::length(clean);
  const std::size_t b = utf8::byteOffset(text_, begin), e = utf8::byteOffset(text_, end);
  text_.replace(b, e - b, clean);
  std::vector<TextRun> runs;
  for (const TextRun& r : runs_) {
    if (r.begin < begin) runs.push_back({r.begin, std::min(r.end, begin), r.format});
  }
  runs.push_back({begin, begin + added, format});
  for (const TextRun& r : runs_) {
    // max() comes before the subtraction because the values are unsigned: a run that starts ahead
    // of end would wrap around.
    if (r.end > end) runs.push_back({std::max(r.begin, end) - end + begin + added, r.end - end + begin + added, r.format});
  }
  runs_ = std::move(runs);
  length_ = length_ - (end - begin) + added;
  normalizeRuns();
}

// Drops empty runs and joins neighbours of equal format, so callers may cut runs freely and leave
// the tidying to this.
void TextField::normalizeRuns() {
  std::vector<TextRun> out;
  for (TextRun& r : runs_) {
    if (r.end <= r.begin) continue;
    if (!out.empty() && out.back().format == r.format && out.back().end == r.begin) out.back().end = r.end;
    else out.push_back(std::move(r));
  }
  // An empty text keeps one empty run so its format still sizes the line.
  if (out.empty()) out.push_back({0, 0, runs_.empty() ? defaultFormat_ : runs_.front().format});
  runs_ = std::move(out);
}

// dirty_ must be set before relayout(), which with autoSize calls layout() at once. The clamp is
// for edits that shorten the text.
void TextField::changed() {
  caret_ = std::min(caret_, length_);
  dirty_ = true;
  relayout();
}

void TextField::setType(std::string_view type) {
  type_ = type == TextFieldType::INPUT ? TextFieldType::INPUT : TextFieldType::DYNAMIC;
  noteDisplayChange(*this);
}

void TextField::setAutoSize(std::string_view autoSize) {
  const char* kept = TextFieldAutoSize::NONE;
  for (const char* named : {TextFieldAutoSize::LEFT, TextFieldAutoSize::CENTER, TextFieldAutoSize::RIGHT})
    if (autoSize == named) kept = named;
  autoSize_ = kept;
  relayout();
}

void TextField::setWordWrap(bool wrap) {
  wordWrap_ = wrap;
  relayout();
}

// ---- formats ------------------------------------------------------------------

void TextField::setDefaultTextFormat(const TextFormat& format) { defaultFormat_.applyFrom(format); }

// A negative beginIndex means the whole text, and a negative endIndex just the one character at
// beginIndex: (2, -1) covers 2..3. With beginIndex at length_, that reaches past the end and
// throws.
void TextField::setTextFormat(const TextFormat& format, int beginIndex, int endIndex) {
  std::size_t begin = 0, end = length_;
  if (beginIndex >= 0) {
    begin = static_cast<std::size_t>(beginIndex);
    end = endIndex >= 0 ? static_cast<std::size_t>(endIndex) : begin + 1;
  }
  if (begin > length_ || end > length_ || end < begin) throw RangeError(2006, "The supplied index is out of bounds.");
  applyFormat(format, begin, end);
  changed();
}

void TextField::applyFormat(const TextFormat& format, std::size_t begin, std::size_t end) {
  if (length_ == 0) return;  // an empty text takes its looks from defaultTextFormat
  std::vector<TextRun> runs;
  for (const TextRun& r : runs_) {
    // Split each run at the range's ends and apply the format to the middle part.
    const std::size_t cuts[] = {r.begin, std::clamp(begin, r.begin, r.end), std::clamp(end, r.begin, r.end), r.end};
    // For the range 2..4, a run 0..5 is cut into 0..2, 2..4 and 4..5. A run 5..8 gives 5..5, 5..5
    // and 5..8, and normalizeRuns() discards the empty parts.
    for (int i = 0; i < 3; ++i) {
      TextRun part{cuts[i], cuts[i + 1], r.format};
      if (i == 1) part.format.applyFrom(format);
      runs.push_back(std::move(part));
    }
  }
  runs_ = std::move(runs);
  normalizeRuns();
}

// Reads its indices as setTextFormat() does. The formats of all runs overlapping the range are
// combined with intersectWith(); if none overlaps, as in an empty text, the default format is
// returned.
TextFormat TextField::getTextFormat(int beginIndex, int endIndex) const {
  std::size_t begin = 0, end = length_;
  if (beginIndex >= 0) {
    begin = static_cast<std::size_t>(beginIndex);
    end = endIndex >= 0 ? static_cast<std::size_t>(endIndex) : begin + 1;
  }
  if (begin > length_ || end > length_) throw RangeError(2006, "The supplied index is out of bounds.");
  std::optional<TextFormat> shared;
  for (const TextRun& r : runs_) {
    if (r.end <= begin || r.begin >= end) continue;
    if (!shared) shared = r.format;
    else shared->intersectWith(r.format);
  }
  return shared.value_or(defaultFormat_);
}

uint32_t TextField::textColor() const {
  const TextFormat& f = length_ > 0 ? runs_.front().format : defaultFormat_;
  return f.color.value_or(0);
}

void TextField::setTextColor(uint32_t rgb) {
  TextFormat f;
  f.color = rgb & 0xFFFFFF;
  // Changing the default as well lets text added later take the colour.
  defaultFormat_.applyFrom(f);
  applyFormat(f, 0, length_);
  changed();
}

// ---- layout and box -------------------------------------------------------------------

const TextLayout& TextField::layout() const {
  // The cached layout holds while text and formats are unchanged and it was built with the current
  // wrapping and box width. Height is not compared, since TextLayout is not given it. A rebuild
  // destroys the old layout, so a returned reference must not be kept across edits.
  if (!dirty_ && layout_ && laidWrap_ == wordWrap_ && laidWidth_ == boxWidth_) return *layout_;
  layout_ = std::make_unique<TextLayout>(text_, runs_, boxWidth_, wordWrap_);
  laidWrap_ = wordWrap_;
  laidWidth_ = boxWidth_;
  dirty_ = false;
  return *layout_;
}

void TextField::relayout() {
  noteDisplayChange(*this);
  // Without autoSize the layout waits until something reads or draws it.
  if (autoSize_ == TextFieldAutoSize::NONE) return;
  const TextLayout& laid = layout();
  const double margins = 2 * TextLayout::kMargin;
  boxHeight_ = laid.textHeight() + margins;
  if (wordWrap_) return;  // a wrapping field keeps its width
  const double oldWidth = boxWidth_, newWidth = laid.textWidth() + margins;
  if (newWidth == oldWidth) return;
  boxWidth_ = newWidth;  // the next layout() realigns the text in the new box
  // "left" keeps the left edge, "center" the middle, "right" the right edge.
  double shift = 0;
  // Shrinking from 100 to 60 gives a shift of 20 for center and 40 for right. It is multiplied by
  // scaleX() below because box widths are unscaled while x is not.
  if (autoSize_ == TextFieldAutoSize::CENTER) shift = (oldWidth - newWidth) / 2;
  else if (autoSize_ == TextFieldAutoSize::RIGHT) shift = oldWidth - newWidth;
  if (shift != 0) setX(x() + shift * scaleX());
}

double TextField::textWidth() const { return layout().textWidth(); }
double TextField::textHeight() const { return layout().textHeight(); }
int TextField::numLines() const { return layout().numLines(); }

double TextField::width() const { return boxWidth_ * std::abs(scaleX()); }

double TextField::height() const { return boxHeight_ * std::abs(scaleY()); }

// Takes the scaled width and stores the unscaled one: 200 at scaleX 2 stores 100. At scale zero w
// is stored as it is, negatives become 0, and NaN or infinity is ignored. With autoSize and no
// wrapping, relayout() puts the fitted width back at once.
void TextField::setWidth(double w) {
  if (!std::isfinite(w)) return;
  const double s = std::abs(scaleX());
  boxWidth_ = std::max(0.0, s > 0 ? w / s : w);
  relayout();
}

// Works like setWidth(), except that autoSize overrides the height whether the text wraps or not.
void TextField::setHeight(double h) {
  if (!std::isfinite(h)) return;
  const double s = std::abs(scaleY());
  boxHeight_ = std::max(0.0, s > 0 ? h / s : h);
  relayout();
}

std::optional<Rectangle> TextField::contentBounds(bool) const { return Rectangle(0, 0, boxWidth_, boxHeight_); }

// The whole box takes hits, edges included, so an empty field can still be pressed.
bool TextField::contentHit(const Point& local, bool) const {
  return local.x >= 0 && local.y >= 0 && local.x <= boxWidth_ && local.y <= boxHeight_;
}

// ---- input ------------------------------------------------------------------------------

void TextField::focusChanged(bool hasFocus) {
  focused_ = hasFocus;
  if (hasFocus) caret_ = length_;
}

// The filters come before the length limit, so that refused characters use up none of the room
// maxChars leaves.
void TextField::textInputDefault(std::string_view typed) {
  if (type_ != TextFieldType::INPUT) return;
  std::string text = restrict ? Restrict(*restrict).filter(typed) : utf8::sanitize(typed);
  std::string kept;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = utf8::next(text, pos);
    const bool lineBreak = c == '\n' || c == '\r';
    if ((c < 0x20 && !lineBreak) || (lineBreak && !multiline_)) continue;
    utf8::append(kept, c);
  }
  std::size_t count = utf8::length(kept);
  if (maxChars > 0) {
    // setText() does not apply maxChars, so length_ may exceed it and a bare subtraction would
    // wrap. With maxChars 5 and three characters present, typing "abcd" keeps "ab".
    const std::size_t room = length_ >= static_cast<std::size_t>(maxChars) ? 0 : maxChars - length_;
    if (count > room) kept = utf8::substr(kept, 0, room), count = room;
  }
  if (count == 0) return;
  replace(caret_, caret_, kept, defaultFormat_);
  // replace() leaves the caret alone, and it has to move before userEdited() so that listeners
  // find it behind the typed text.
  caret_ += count;
  userEdited();
}

void TextField::keyDownDefault(const KeyboardEvent& event) {
  if (type_ != TextFieldType::INPUT) return;
  switch (event.keyCode) {
    case Keyboard::BACKSPACE:
      if (caret_ == 0) return;
      replace(caret_ - 1, caret_, "", defaultFormat_);
      --caret_;
      userEdited();
      return;
    case Keyboard::LEFT:
      if (caret_ > 0) --caret_;
      break;
    case Keyboard::RIGHT:
      if (caret_ < length_) ++caret_;
      break;
    case Keyboard::HOME: caret_ = 0; break;
    case Keyboard::END: caret_ = length_; break;
    case Keyboard::ENTER:
      // Takes the same path as typed text, so restrict and maxChars can also refuse the line
      // break.
      if (multiline_) textInputDefault("\n");
      return;
    default: return;
  }
  noteDisplayChange(*this);  // the caret moved
}

// The user's edits dispatch CHANGE, while setText() and the other setters stop at changed().
// Listeners run last, when text, caret and any autoSize box are up to date.
void TextField::userEdited() {
  changed();
  Event change(Event::CHANGE, true);
  dispatchEvent(change);
}

// ---- drawing -----------------------------------------------------------------------------

void TextField::renderContent(RenderState& st) const {
  const TextLayout& l = layout();
  const Rectangle box(0, 0, boxWidth_, boxHeight_);
  if (!st.visible(box)) return;
  cairo_t* cr = st.cr;
  st.applyMatrix();
  // Comes after applyMatrix(), so the restore at the end undoes the clip and colours but not the
  // matrix.
  cairo_save(cr);
  // Clipping a rotated box is costly; most fields hold their text anyway.
  const bool overflows = l.originX() < 0 || l.originX() + l.textWidth() > boxWidth_ ||
                         l.originY() + l.textHeight() > boxHeight_;
  if (overflows) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, boxWidth_, boxHeight_);
    cairo_clip(cr);
  }
  cairo_move_to(cr, l.originX(), l.originY());
  if (const auto color = l.uniformColor()) {
    st.setSourceColor(0xFF000000u | *color);
    pango_cairo_show_layout(cr, l.pango());
  } else {
    // Colours set inside a Pango layout override cairo's source colour, so with several of them
    // each is transformed on its own and drawn from a separate layout.
    const LayoutPtr colored = l.colored([&](uint32_t rgb) { return st.transformed(0xFF000000u | rgb); });
    pango_cairo_show_layout(cr, colored.get());
  }
  if (focused_ && type_ == TextFieldType::INPUT) {
    const TextLayout::Caret caret = l.caretAt(caret_);
    cairo_new_path(cr);
    cairo_rectangle(cr, std::floor(caret.x), caret.y, 1, caret.height);
    st.setSourceColor(0xFF000000u | defaultFormat_.color.value_or(0));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace rt

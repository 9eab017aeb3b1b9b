#include <gtest/gtest.h>
#include <pango/pango.h>

#include <string>
#include <string_view>
#include <vector>

#include "rt/app/HeadlessHost.hpp"
#include "rt/core/Errors.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/text/TextField.hpp"
#include "rt/text/Utf8.hpp"

namespace {

using rt::TextField;
using rt::TextFormat;

TextFormat boldFormat() {
  TextFormat f;
  f.bold = true;
  return f;
}

TEST(TextField, TextAndFormatsByRange) {
  auto fHeld = rt::make<TextField>();
  TextField& f = *fHeld;
  f.setText("Caf\xC3\xA9");
  EXPECT_EQ(f.length(), 4);
  f.setText("Hello");
  f.appendText(" there");
  EXPECT_EQ(f.text(), "Hello there");
  EXPECT_EQ(f.length(), 11);

  f.setTextFormat(boldFormat(), 0, 5);
  TextFormat red;
  red.color = 0xFF0000;
  f.setTextFormat(red, 6);  // one character
  EXPECT_EQ(f.getTextFormat(0, 5).bold, true);
  EXPECT_EQ(f.getTextFormat(6, 11).bold, false);
  EXPECT_EQ(f.getTextFormat().bold, std::nullopt);  // mixed over the whole text
  EXPECT_EQ(f.getTextFormat().size, 12);            // shared by all
  EXPECT_EQ(f.getTextFormat(6).color, 0xFF0000u);
  EXPECT_EQ(f.getTextFormat(7).color, 0u);
  EXPECT_EQ(f.defaultTextFormat().bold, false);  // formats by range leave the default alone
  EXPECT_THROW(f.setTextFormat(red, 20, 25), rt::RangeError);
  EXPECT_THROW(f.getTextFormat(0, 50), rt::RangeError);

  // A copy through htmlText keeps text and formats.
  auto copyHeld = rt::make<TextField>();
  TextField& copy = *copyHeld;
  copy.setHtmlText(f.htmlText());
  EXPECT_EQ(copy.text(), f.text());
  for (int i = 0; i < f.length(); ++i) EXPECT_EQ(copy.getTextFormat(i), f.getTextFormat(i)) << i;

  f.setText("plain again");
  EXPECT_EQ(f.getTextFormat().bold, false);
  EXPECT_EQ(f.getTextFormat().color, 0u);
}

TEST(TextField, HtmlTextSetsPlainTextAndFormats) {
  auto fHeld = rt::make<TextField>();
  TextField& f = *fHeld;
  TextFormat base;
  base.font = "Arial";
  base.size = 14;
  f.setDefaultTextFormat(base);
  f.setHtmlText("<B>12,345 Pts.</B> <font color='#00B000' size='20'>up</font>");
  EXPECT_EQ(f.text(), "12,345 Pts. up");
  EXPECT_EQ(f.getTextFormat(0, 11).bold, true);
  EXPECT_EQ(f.getTextFormat(0, 11).font, "Arial");
  EXPECT_EQ(f.getTextFormat(12, 14).color, 0x00B000u);
  EXPECT_EQ(f.getTextFormat(12, 14).size, 20);
  EXPECT_EQ(f.getTextFormat(11).bold, false);

  f.setTextColor(0xB63FFF);  // the whole text, and what comes after
  EXPECT_EQ(f.getTextFormat().color, 0xB63FFFu);
  EXPECT_EQ(f.getTextFormat(0, 11).bold, true);
  f.appendText("!");
  EXPECT_EQ(f.textColor(), 0xB63FFFu);
  EXPECT_EQ(f.getTextFormat(14).color, 0xB63FFFu);
}

TEST(TextField, TheBoxIsSizedNotScaled) {
  auto fHeld = rt::make<TextField>();
  TextField& f = *fHeld;
  f.setText("Continue");
  EXPECT_EQ(f.width(), 100);
  f.setWidth(200);
  f.setHeight(f.textHeight() + 4);
  EXPECT_EQ(f.width(), 200);
  EXPECT_EQ(f.scaleX(), 1);
  EXPECT_DOUBLE_EQ(f.height(), f.textHeight() + 4);
  f.setX(10);
  const rt::Rectangle b = f.getBounds(nullptr);
  EXPECT_EQ(b, rt::Rectangle(10, 0, 200, f.textHeight() + 4));
  EXPECT_EQ(f.numLines(), 1);
}

TEST(TextField, AutoSizeFollowsTheTextFromTheNamedEdge) {
  struct Case {
    const char* autoSize;
    double share;  // of the lost width that moves x
  } cases[] = {{"left", 0}, {"center", 0.5}, {"right", 1}};
  for (const auto& c : cases) {
    auto fHeld = rt::make<TextField>();
    TextField& f = *fHeld;
    f.setX(100);
    f.setAutoSize(c.autoSize);
    f.setText("Hi");
    const double w = f.textWidth() + 4;
    EXPECT_DOUBLE_EQ(f.width(), w) << c.autoSize;
    EXPECT_DOUBLE_EQ(f.height(), f.textHeight() + 4) << c.autoSize;
    EXPECT_DOUBLE_EQ(f.x(), 100 + c.share * (100 - w)) << c.autoSize;
  }
  auto wrappedHeld = rt::make<TextField>();
  TextField& wrapped = *wrappedHeld;
  wrapped.setWordWrap(true);
  wrapped.setAutoSize("left");
  wrapped.setText("several words that need more than one line here");
  EXPECT_EQ(wrapped.width(), 100);
  EXPECT_GT(wrapped.numLines(), 1);
  EXPECT_DOUBLE_EQ(wrapped.height(), wrapped.textHeight() + 4);
}

TEST(TextField, SizedThroughADisplayObjectReferenceTheBoxIsSet) {
  // The game reaches fields by name or path, as plain display objects.
  auto field = rt::make<TextField>();
  field->setText("Continue");
  rt::Ref<rt::DisplayObject> object = field;
  object->setWidth(240);
  object->setHeight(30);
  EXPECT_EQ(object->scaleX(), 1);
  EXPECT_EQ(object->scaleY(), 1);
  EXPECT_EQ(object->width(), 240);
  EXPECT_EQ(object->height(), 30);
  EXPECT_EQ(object->getBounds(nullptr), rt::Rectangle(0, 0, 240, 30));
  // A scaled field keeps its scale: the box takes the size in the parent's space.
  object->setScaleX(2);
  object->setWidth(100);
  EXPECT_EQ(object->scaleX(), 2);
  EXPECT_EQ(object->width(), 100);
}

TEST(TextField, LayoutSettersApplyAtOnceAndReadingMovesNothing) {
  struct Case {
    const char* autoSize;
    double share;  // of the lost width that moves x
  } cases[] = {{"left", 0}, {"center", 0.5}, {"right", 1}, {"none", 0}, {"sideways", 0}};
  for (const auto& c : cases) {
    auto fHeld = rt::make<TextField>();
    TextField& f = *fHeld;
    f.setText("Hi");
    f.setX(100);
    f.setAutoSize(c.autoSize);  // after the text: the box follows it here, not at the next read
    const bool fits = c.share > 0 || std::string_view(c.autoSize) == "left";
    const double w = fits ? f.textWidth() + 4 : 100;
    EXPECT_DOUBLE_EQ(f.x(), 100 + c.share * (100 - w)) << c.autoSize;
    const double x = f.x();
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(f.width(), w) << c.autoSize;
      EXPECT_EQ(f.getBounds(nullptr).x, x) << c.autoSize;
    }
    EXPECT_EQ(f.x(), x) << c.autoSize;
    EXPECT_EQ(f.autoSize(), fits ? c.autoSize : "none");
  }

  // A wrapping field keeps its width; wrapping turned off fits the box at once.
  auto wrappedHeld = rt::make<TextField>();
  TextField& wrapped = *wrappedHeld;
  wrapped.setWordWrap(true);
  wrapped.setAutoSize("left");
  wrapped.setText("several words that need more than one line here");
  EXPECT_EQ(wrapped.width(), 100);
  const double tall = wrapped.height();
  EXPECT_DOUBLE_EQ(tall, wrapped.textHeight() + 4);
  wrapped.setWordWrap(false);
  EXPECT_GT(wrapped.width(), 200);
  EXPECT_LT(wrapped.height(), tall / 1.5);
  EXPECT_DOUBLE_EQ(wrapped.height(), wrapped.textHeight() + 4);

  auto typedHeld = rt::make<TextField>();
  TextField& typed = *typedHeld;
  typed.setType("password");  // unknown kinds are dynamic
  EXPECT_EQ(typed.type(), rt::TextFieldType::DYNAMIC);
  typed.setType(rt::TextFieldType::INPUT);
  EXPECT_EQ(typed.type(), rt::TextFieldType::INPUT);
}

TEST(TextField, NulAndBrokenUtf8CountAndLayOutAlike) {
  struct Case {
    std::string given;
    std::string text;
    int length;
  } cases[] = {
      {std::string("ab\0cd", 5), "ab\xEF\xBF\xBD" "cd", 5},  // a NUL from a restored name
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b", 3},
      {"\xC3", "\xEF\xBF\xBD", 1},  // cut short
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 3},  // a surrogate, byte by byte
      {"Caf\xC3\xA9", "Caf\xC3\xA9", 4},
  };
  for (const auto& c : cases) {
    auto fHeld = rt::make<TextField>();
    TextField& f = *fHeld;
    f.setText(c.given);
    EXPECT_EQ(f.text(), c.text);
    EXPECT_EQ(f.length(), c.length);
    EXPECT_EQ(pango_layout_get_character_count(f.layout().pango()), c.length);
    f.appendText(c.given);
    EXPECT_EQ(f.length(), 2 * c.length);
    EXPECT_EQ(pango_layout_get_character_count(f.layout().pango()), 2 * c.length);
  }
  // The text after a NUL is laid out too.
  auto cutHeld = rt::make<TextField>();
  TextField& cut = *cutHeld;
  auto wholeHeld = rt::make<TextField>();
  TextField& whole = *wholeHeld;
  cut.setText("ab");
  whole.setText(std::string("ab\0cd", 5));
  EXPECT_GT(whole.textWidth(), cut.textWidth() + 10);
}

TEST(Utf8, HelpersAgreeOnBrokenText) {
  const std::string broken("N\0\xFFo\xC3\xA9", 6);  // N, NUL, a stray byte, o, e acute
  EXPECT_EQ(rt::utf8::length(broken), 5u);
  EXPECT_EQ(rt::utf8::sanitize(broken), "N\xEF\xBF\xBD\xEF\xBF\xBDo\xC3\xA9");
  const std::string clean = rt::utf8::sanitize(broken);
  EXPECT_EQ(rt::utf8::substr(clean, 3, 5), "o\xC3\xA9");
  EXPECT_EQ(rt::utf8::byteOffset(clean, 99), clean.size());
  std::vector<char32_t> decoded;
  for (std::size_t pos = 0; pos < broken.size();) decoded.push_back(rt::utf8::next(broken, pos));
  EXPECT_EQ(decoded, (std::vector<char32_t>{U'N', rt::utf8::kReplacement, rt::utf8::kReplacement, U'o', 0xE9}));
  std::string out;
  for (char32_t cp : {char32_t{0}, char32_t{0xD800}, char32_t{0x110000}, char32_t{0x1F600}}) rt::utf8::append(out, cp);
  EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

// Opens the input hooks that the frame loop calls for the focused field.
struct Typed : TextField {
  using TextField::TextField;
  void typeText(std::string_view s) { textInputDefault(s); }
  void key(uint32_t code) { keyDownDefault(rt::KeyboardEvent(rt::KeyboardEvent::KEY_DOWN, true, false, 0, code)); }
  void focus() { focusChanged(true); }
};

TEST(TextField, InputEditsAtTheCaretWithinItsLimits) {
  auto fHeld = rt::make<Typed>();
  Typed& f = *fHeld;
  int changes = 0;
  f.addEventListener(rt::Event::CHANGE, [&](rt::Event&) { ++changes; });
  f.typeText("ignored");  // a dynamic field takes no typing
  EXPECT_EQ(f.text(), "");

  f.setType(rt::TextFieldType::INPUT);
  f.maxChars = 16;
  f.restrict = "0-9A-Za-z '\\-";
  f.setText("You");
  f.focus();
  EXPECT_EQ(f.caretIndex(), 3);
  struct Step {
    const char* typed;  // or a key when null
    uint32_t key;
    const char* text;
    int caret;
  } steps[] = {
      {nullptr, rt::Keyboard::BACKSPACE, "Yo", 2},
      {nullptr, rt::Keyboard::LEFT, "Yo", 1},
      {"-_!x", 0, "Y-xo", 3},  // refused characters vanish
      {nullptr, rt::Keyboard::HOME, "Y-xo", 0},
      {nullptr, rt::Keyboard::BACKSPACE, "Y-xo", 0},
      {"O'Neil ", 0, "O'Neil Y-xo", 7},
      {nullptr, rt::Keyboard::END, "O'Neil Y-xo", 11},
      {"ABCDEFGH", 0, "O'Neil Y-xoABCDE", 16},  // cut at 16 characters
      {"Z", 0, "O'Neil Y-xoABCDE", 16},
      {nullptr, rt::Keyboard::RIGHT, "O'Neil Y-xoABCDE", 16},
      {nullptr, rt::Keyboard::ENTER, "O'Neil Y-xoABCDE", 16},  // single line
  };
  for (const auto& s : steps) {
    if (s.typed) f.typeText(s.typed);
    else f.key(s.key);
    EXPECT_EQ(f.text(), s.text) << (s.typed ? s.typed : "key");
    EXPECT_EQ(f.caretIndex(), s.caret) << (s.typed ? s.typed : "key");
  }
  EXPECT_EQ(changes, 4);  // each edit that changed the text

  f.setText("code sets text beyond every limit: !!!");
  EXPECT_EQ(f.length(), 38);
}

// Text set by code while the player edits: a new text puts the caret after it,
// so the next typed character follows it; the same text leaves the caret where
// the player put it.
TEST(TextField, TextSetByCodeLeavesTheCaretAtItsEndUnlessUnchanged) {
  struct Row {
    const char* what;
    bool html;
    const char* set;
    int caret;
    const char* afterTyping;
  };
  const Row rows[] = {
      {"a longer text", false, "MirNaB", 6, "MirNaBk"},
      {"a shorter text", false, "Mi", 2, "Mik"},
      {"an empty text", false, "", 0, "k"},
      {"the same text", false, "Mira", 2, "Mikra"},
      {"a new htmlText", true, "<b>Bo</b>", 2, "Bok"},
      {"the same text as htmlText", true, "<b>Mira</b>", 2, "Mikra"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto f = rt::make<Typed>();
    f->setType(rt::TextFieldType::INPUT);
    f->setText("Mira");
    f->focus();
    f->key(rt::Keyboard::LEFT);
    f->key(rt::Keyboard::LEFT);
    ASSERT_EQ(f->caretIndex(), 2);
    if (row.html) f->setHtmlText(row.set);
    else f->setText(row.set);
    EXPECT_EQ(f->caretIndex(), row.caret);
    f->typeText("k");
    EXPECT_EQ(f->text(), row.afterTyping);
  }
}

}  // namespace

namespace {

TEST(TextField, TypingReachesTheFocusedFieldThroughTheFrameLoop) {
  rt::HeadlessHost host;
  auto field = rt::make<TextField>();
  field->setName("instance");
  field->setType(rt::TextFieldType::INPUT);
  field->maxChars = 16;
  field->restrict = "0-9A-Za-z '\\-";
  host.stage().addChild(field);
  rt::Runtime& rt = host.runtime();

  rt.textInput("lost");  // no focus: nowhere to go
  rt.deliverInput();
  EXPECT_EQ(field->text(), "");

  host.click("instance");  // pressing the field gives it the focus
  EXPECT_EQ(host.stage().focus().get(), field.get());
  rt.textInput("Chef_Bo!");
  rt.keyDown(static_cast<int>(rt::Keyboard::BACKSPACE), 8);
  rt.keyDown(static_cast<int>(rt::Keyboard::HOME), 0);
  rt.textInput("'");
  rt.deliverInput();
  EXPECT_EQ(field->text(), "'ChefB");

  // A listener that prevents the default keeps the field as it is.
  field->addEventListener(rt::TextEvent::TEXT_INPUT, [](rt::Event& e) { e.preventDefault(); });
  rt.textInput("x");
  rt.deliverInput();
  EXPECT_EQ(field->text(), "'ChefB");
}

}  // namespace

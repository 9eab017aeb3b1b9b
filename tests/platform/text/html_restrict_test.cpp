/*
 * Runs rt::htmlToMarkup and rt::Restrict over tables of inputs and expected results. Each HTML
 * input is converted and compared, then Pango parses the markup, and the plain text it finds must
 * equal the converter's own. A separate test looks at the format spans of a conversion, and the
 * last one feeds filters with strings that must pass whole or vanish whole.
 */
#include <gtest/gtest.h>
#include <pango/pango.h>

#include "rt/text/HtmlToMarkup.hpp"
#include "rt/text/Restrict.hpp"

namespace {

// Writes text only on success, so a failed parse leaves the caller's string as it was. g_free
// accepts the null that plain keeps on failure, while g_error_free needs a real error, hence the
// check.
bool pangoAccepts(const std::string& markup, std::string* text) {
  char* plain = nullptr;
  GError* error = nullptr;
  const bool ok = pango_parse_markup(markup.c_str(), -1, 0, nullptr, &plain, nullptr, &error);
  if (ok) *text = plain;
  g_free(plain);
  if (error) g_error_free(error);
  return ok;
}

TEST(HtmlToMarkup, MapsTheSubsetAndAlwaysGivesValidMarkup) {
  // Pango markup counts size in 1024ths of a point, so size 20 is expected as 20 * 1024 = 20480.
  struct Case {
    const char* html;
    const char* markup;
    const char* text;
  } cases[] = {
      {"<B>12,345 Pts.</B>", "<b>12,345 Pts.</b>", "12,345 Pts."},
      {"<b>Version 1.0.3</b>", "<b>Version 1.0.3</b>", "Version 1.0.3"},
      {"a<br>b<BR/>c<br />", "a\nb\nc\n", "a\nb\nc\n"},
      {"<font color=\"#FF0000\" size=\"20\" face=\"Arial Black\">Hi</font>",
       "<span foreground=\"#FF0000\" size=\"20480\" font_family=\"DejaVu Sans\" weight=\"bold\">Hi</span>", "Hi"},
      {"<FONT COLOR='#00b000' FACE=Arial>x</FONT>", "<span foreground=\"#00B000\" font_family=\"DejaVu Sans\">x</span>",
       "x"},
      // Unusable attribute values are dropped, the tag stays balanced.
      {"<font color='red' size='+2'>x</font>", "<span>x</span>", "x"},
      {"<font color='#000001' color='#000002'>x</font>", "<span foreground=\"#000002\">x</span>", "x"},
      {"&lt;b&gt; &amp; &#65;&#x42; &quot;q&apos;", "&lt;b&gt; &amp; AB \"q'", "<b> & AB \"q'"},
      {"&unknown; & &#0;", "&amp;unknown; &amp; ", "&unknown; & "},
      {"a < b && c > d", "a &lt; b &amp;&amp; c &gt; d", "a < b && c > d"},
      {"<p align='center'>x</p><i>y</i><a href='u'>z</a>", "xyz", "xyz"},
      {"<!-- note -->x", "x", "x"},
      // Crossed tags are closed and reopened; unclosed ones closed at the end; strays ignored.
      {"<b>bold <font color='#00ff00'>green</b> plain</font>",
       "<b>bold <span foreground=\"#00FF00\">green</span></b><span foreground=\"#00FF00\"> plain</span>",
       "bold green plain"},
      {"<b>open", "<b>open</b>", "open"},
      {"</b>stray</font>", "stray", "stray"},
      {"cut <b", "cut &lt;b", "cut <b"},
      {"\x01" "ctl\xff", "ctl\xEF\xBF\xBD", "ctl\xEF\xBF\xBD"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    const rt::HtmlText out = rt::htmlToMarkup(c.html);
    EXPECT_EQ(out.markup, c.markup) << c.html;
    EXPECT_EQ(out.text, c.text) << c.html;
    std::string parsed;
    EXPECT_TRUE(pangoAccepts(out.markup, &parsed)) << c.html;
    EXPECT_EQ(parsed, out.text) << c.html;
  }
}

TEST(HtmlToMarkup, SpansCarryTheTagsFormatsForTextFields) {
  const rt::HtmlText out = rt::htmlToMarkup("<b>a<font color='#FF0000' face='Arial Black'>\xC3\xA9</font></b>c<b>d</b>");
  rt::TextFormat bold, red = {};
  bold.bold = true;
  red.bold = true;
  red.color = 0xFF0000;
  red.font = "Arial Black";
  EXPECT_EQ(out.text, "a\xC3\xA9" "cd");
  // Offsets count characters and leave out the end: the e acute takes two bytes but spans 1 to 2,
  // so "d" is 3 to 4. The unformatted "c" at 2 gets no span, and the span keeps the font name from
  // the HTML, not the DejaVu name used in markup.
  EXPECT_EQ(out.spans, (std::vector<rt::HtmlSpan>{{0, 1, bold}, {1, 2, red}, {3, 4, bold}}));
}

TEST(Restrict, AcceptsOnlyWhatThePatternNames) {
  // A caret turns accepting into refusing: "A-Z^Q" takes A to Z without Q, and a leading caret
  // starts from everything. A hyphen at the end stands for itself, a reversed range works like the
  // ordered one, and a backslash makes the next character literal.
  struct Case {
    const char* pattern;
    const char* accepted;
    const char* refused;
  } cases[] = {
      // The name field.
      {"0-9A-Za-z '\\-", "09AZaz '-mQ5", "!_\\^\xC3\xA9\t"},
      {"^0-9", "aZ!\xC3\xA9", "0459"},
      {"A-Z^Q", "APZ", "Qa1"},
      {"a-", "a-", "bz"},
      {"\\^\\\\", "^\\", "a-"},
      {"z-a", "amz", "A"},
      {"", "", "a0 "},
      {"^", "a0 ", ""},
  };
  for (const auto& c : cases) {
    const rt::Restrict r(c.pattern);
    EXPECT_EQ(r.filter(c.accepted), c.accepted) << c.pattern;
    EXPECT_EQ(r.filter(c.refused), "") << c.pattern;
  }
  // Refused characters drop out one by one and the rest keep their order: "_" and "!" go, the 2
  // between them stays.
  EXPECT_EQ(rt::Restrict("0-9A-Za-z '\\-").filter("Jo-Ann O'Neil_2!"), "Jo-Ann O'Neil2");
}

}  // namespace

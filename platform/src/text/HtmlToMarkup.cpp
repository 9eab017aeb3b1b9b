/*
 * Turns a small HTML subset into three matching results: plain text, Pango markup and format spans
 * over the text. Converter walks the input once, with each reader returning the index where the
 * next one goes on. Text reaches the output through emitText(), which gives it the formats of the
 * tags open at that moment. The b and font tags go on the open_ stack, br becomes a line break,
 * and other tags vanish while their content stays. Tags that cross or stay open are mended, so the
 * markup stays properly nested.
 */
#include "rt/text/HtmlToMarkup.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "rt/text/Fonts.hpp"
#include "rt/text/Utf8.hpp"

namespace rt {

namespace {

// The casts matter here and below: the cctype functions are undefined for negative char values,
// which UTF-8 bytes can be.
bool isAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Characters that markup (XML) cannot carry are dropped.
bool allowedInText(char32_t c) { return c >= 0x20 || c == '\t' || c == '\n' || c == '\r'; }

// Takes the name between the ampersand and the semicolon. A number must be valid to its last digit
// and fit 32 bits, so "#x41" gives 0x41 while "#4z" gives nothing, and readEntity() then leaves
// the text as written.
std::optional<char32_t> decodeEntity(std::string_view name) {
  if (name.empty()) return std::nullopt;
  if (name[0] == '#') {
    std::string_view digits = name.substr(1);
    int base = 10;
    if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) base = 16, digits.remove_prefix(1);
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return static_cast<char32_t>(value);
  }
  static const std::pair<std::string_view, char32_t> named[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
  for (const auto& [n, c] : named)
    if (n == name) return c;
  return std::nullopt;
}

// Decodes the entity at html[i] == '&' into `out`; returns the index after it.
std::size_t readEntity(std::string_view html, std::size_t i, std::string& out) {
  const std::size_t semi = html.find(';', i + 1);
  // Ten places leave room for a name of nine characters: in "&#x1F600;" the semicolon stands at 8.
  // The limit keeps a stray ampersand from pairing with a distant semicolon.
  if (semi != std::string_view::npos && semi - i <= 10) {
    if (auto c = decodeEntity(html.substr(i + 1, semi - i - 1))) {
      if (allowedInText(*c)) utf8::append(out, *c);
      return semi + 1;
    }
  }
  out += '&';  // a lone ampersand stays as written
  return i + 1;
}

std::string decodeEntities(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '&') i = readEntity(s, i, out);
    else out += s[i++];
  }
  return out;
}

struct Tag {
  std::string name;  // lower case
  bool closing = false;
  std::vector<std::pair<std::string, std::string>> attrs;  // lower-case names, decoded values
};

// Takes what stands between the angle brackets. Malformed input still yields a tag: a value
// without a name is dropped, and a name without a value gets an empty one.
Tag parseTag(std::string_view body) {
  Tag tag;
  std::size_t i = 0;
  if (i < body.size() && body[i] == '/') tag.closing = true, ++i;
  const std::size_t nameStart = i;
  while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])) != 0)) ++i;
  tag.name = lower(body.substr(nameStart, i - nameStart));
  while (i < body.size()) {
    while (i < body.size() && (isSpace(body[i]) || body[i] == '/')) ++i;
    const std::size_t an = i;
    while (i < body.size() && !isSpace(body[i]) && body[i] != '=' && body[i] != '/') ++i;
    std::string name = lower(body.substr(an, i - an));
    while (i < body.size() && isSpace(body[i])) ++i;
    std::string value;
    if (i < body.size() && body[i] == '=') {
      ++i;
      while (i < body.size() && isSpace(body[i])) ++i;
      if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
        const char quote = body[i++];
        // Without a closing quote the value runs to the end of the body; i then lands one past the
        // end, which the loop conditions allow for.
        const std::size_t end = std::min(body.find(quote, i), body.size());
        value = decodeEntities(body.substr(i, end - i));
        i = end + 1;
      } else {
        const std::size_t vs = i;
        while (i < body.size() && !isSpace(body[i])) ++i;
        value = decodeEntities(body.substr(vs, i - vs));
      }
    }
    if (!name.empty()) tag.attrs.emplace_back(std::move(name), std::move(value));
  }
  return tag;
}

// Wants exactly six hex digits after # or 0x: both "#FF8000" and "0xFF8000" give 0xFF8000, and
// anything else leaves the colour unset.
std::optional<uint32_t> parseColor(std::string_view v) {
  if (v.size() == 7 && v[0] == '#') v.remove_prefix(1);
  else if (v.size() == 8 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) v.remove_prefix(2);
  else return std::nullopt;
  uint32_t rgb = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), rgb, 16);
  if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
  return rgb;
}

std::optional<int> parseSize(std::string_view v) {
  int px = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), px);
  // The digit test also rejects a minus sign, which from_chars would take. After it, "0" becomes 1
  // and "5000" becomes 1000, while a number too large for int is refused.
  if (v.empty() || !std::isdigit(static_cast<unsigned char>(v[0])) || ec != std::errc() || end != v.data() + v.size())
    return std::nullopt;  // relative sizes ("+2") are not part of the subset
  return std::clamp(px, 1, 1000);
}

// What a <font> tag sets; markup refuses a repeated attribute, so the last of each kind wins.
TextFormat fontFormat(const Tag& tag) {
  TextFormat f;
  for (const auto& [name, value] : tag.attrs) {
    if (name == "color") {
      if (auto rgb = parseColor(value)) f.color = *rgb;
    } else if (name == "size") {
      if (auto px = parseSize(value)) f.size = *px;
    } else if (name == "face") {
      f.font = value;
    }
  }
  return f;
}

std::string spanFor(const TextFormat& f) {
  std::string span = "<span";
  if (f.color) span += fmt::format(" foreground=\"#{:06X}\"", *f.color);
  // Pango counts this size in 1024ths of a point, so 14 becomes 14336.
  if (f.size) span += fmt::format(" size=\"{}\"", static_cast<int>(*f.size) * 1024);
  // The requested name itself does not enter the markup, only the resolved family and, for "Arial
  // Black", the bold weight.
  if (f.font) {
    const Fonts::Face face = Fonts::resolve(*f.font, false);
    span += fmt::format(" font_family=\"{}\"", face.family);
    if (face.bold) span += " weight=\"bold\"";
  }
  return span + ">";
}

// Good for a single run(): the result is moved out at the end and length_ is not reset.
class Converter {
 public:
  HtmlText run(std::string_view html) {
    for (std::size_t i = 0; i < html.size();) {
      const char c = html[i];
      if (c == '<') i = readTag(html, i);
      else if (c == '&') i = entity(html, i);
      else i = plain(html, i);
    }
    while (!open_.empty()) closeTop();
    return std::move(out_);
  }

 private:
  struct Open {
    std::string html;    // "b" or "font"
    std::string markup;  // the opening markup, replayed when a crossed tag is mended
    std::string close;
    TextFormat format;
  };

  // Appends to text, markup and spans together, which keeps them in step. Formats are applied from
  // the outermost tag inwards, so inner tags come last. Since plain() sends one character at a
  // time, a span is extended when the next piece adjoins it with an equal format: for a plain "a"
  // followed by a bold "bc", the span 1..2 grows to 1..3.
  void emitText(std::string_view decoded) {
    if (decoded.empty()) return;
    out_.text.append(decoded);
    out_.markup += escapeMarkup(decoded);
    const std::size_t begin = length_;
    length_ += utf8::length(decoded);
    TextFormat f;
    for (const Open& o : open_) f.applyFrom(o.format);
    if (f == TextFormat()) return;
    if (!out_.spans.empty() && out_.spans.back().end == begin && out_.spans.back().format == f)
      out_.spans.back().end = length_;
    else
      out_.spans.push_back({begin, length_, f});
  }

  std::size_t plain(std::string_view html, std::size_t i) {
    std::size_t pos = i;
    const char32_t cp = utf8::next(html, pos);
    if (allowedInText(cp)) {
      std::string s;
      utf8::append(s, cp);
      emitText(s);
    }
    return pos;
  }

  std::size_t entity(std::string_view html, std::size_t i) {
    std::string decoded;
    const std::size_t next = readEntity(html, i, decoded);
    emitText(decoded);
    return next;
  }

  std::size_t readTag(std::string_view html, std::size_t i) {
    if (html.substr(i, 4) == "<!--") {
      const std::size_t end = html.find("-->", i + 4);
      return end == std::string_view::npos ? html.size() : end + 3;
    }
    const char after = i + 1 < html.size() ? html[i + 1] : '\0';
    const std::size_t close = html.find('>', i + 1);
    // The sign opens a tag only if a letter, slash, exclamation or question mark follows and a
    // closing bracket comes later, so "1 < 2" keeps its text.
    if (!(isAlpha(after) || after == '/' || after == '!' || after == '?') || close == std::string_view::npos) {
      emitText("<");  // not a tag: a literal "<"
      return i + 1;
    }
    handle(parseTag(html.substr(i + 1, close - i - 1)));
    return close + 1;
  }

  void handle(const Tag& tag) {
    if (tag.name == "br") {
      emitText("\n");
    } else if (tag.name == "b" || tag.name == "font") {
      if (tag.closing) closeTag(tag.name);
      else if (tag.name == "b") push({"b", "<b>", "</b>", boldFormat()});
      else {
        TextFormat f = fontFormat(tag);
        // A braced list is evaluated left to right, so spanFor() reads f before it is moved.
        push({"font", spanFor(f), "</span>", std::move(f)});
      }
    }
    // Any other tag is dropped; its content stays.
  }

  void push(Open o) {
    out_.markup += o.markup;
    open_.push_back(std::move(o));
  }

  void closeTop() {
    out_.markup += open_.back().close;
    open_.pop_back();
  }

  // Mends crossed tags, which Pango markup would refuse. Closing b while the stack holds b, font
  // gives k = 0: font is copied to reopen, both are closed from the top down, and font is pushed
  // again with its stored markup.
  void closeTag(const std::string& name) {
    auto it = std::find_if(open_.rbegin(), open_.rend(), [&](const Open& o) { return o.html == name; });
    if (it == open_.rend()) return;  // a stray closing tag
    const std::size_t k = static_cast<std::size_t>(open_.rend() - it) - 1;
    std::vector<Open> reopen(open_.begin() + static_cast<std::ptrdiff_t>(k) + 1, open_.end());
    while (open_.size() > k) closeTop();
    for (auto& o : reopen) push(std::move(o));
  }

  static TextFormat boldFormat() {
    TextFormat f;
    f.bold = true;
    return f;
  }

  HtmlText out_;
  std::vector<Open> open_;
  std::size_t length_ = 0;  // characters of plain text so far
};

}  // namespace

// Quotes pass through, so the result suits text content but not attribute values.
std::string escapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

HtmlText htmlToMarkup(std::string_view html) { return Converter().run(html); }

}  // namespace rt

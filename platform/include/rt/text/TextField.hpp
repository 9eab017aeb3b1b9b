#pragma once
// A text field: plain or htmlText with per-range formats, laid out with Pango.
//
// The box is the field's own size (width and height set the box, they do not
// scale the text). The text sits 2 px inside it; textWidth and textHeight leave
// those margins out. Input fields ("input") take typed text at the caret through
// maxChars and restrict, and edit with backspace, left, right, home and end; both
// limits apply to the player's typing only, never to text set by code. Text set
// by code that differs from the old puts the caret at its end.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/display/InteractiveObject.hpp"
#include "rt/text/TextFormat.hpp"
#include "rt/text/TextLayout.hpp"

namespace rt {

struct TextFieldType {
  static constexpr const char* DYNAMIC = "dynamic";
  static constexpr const char* INPUT = "input";
};
struct TextFieldAutoSize {
  static constexpr const char* NONE = "none";
  static constexpr const char* LEFT = "left";
  static constexpr const char* CENTER = "center";
  static constexpr const char* RIGHT = "right";
};

class TextField : public InteractiveObject {
 public:
  explicit TextField(const MakeKey& key);
  ~TextField() override;

  const std::string& text() const { return text_; }
  void setText(std::string_view text);
  // A compact HTML form of the text and its formats.
  std::string htmlText() const;
  // The small HTML subset: <b>, <font color size face>, <br>, entities.
  void setHtmlText(std::string_view html);
  void appendText(std::string_view text);
  // Characters, not bytes.
  int length() const { return static_cast<int>(length_); }

  // The format of text set or typed from now on; unset fields keep their values.
  const TextFormat& defaultTextFormat() const { return defaultFormat_; }
  void setDefaultTextFormat(const TextFormat& format);
  // Applies the set fields to [begin, end): the whole text with (-1, -1), one
  // character with (i, -1). RangeError outside the text.
  void setTextFormat(const TextFormat& format, int beginIndex = -1, int endIndex = -1);
  // The fields shared by the whole range; the default format for an empty text.
  TextFormat getTextFormat(int beginIndex = -1, int endIndex = -1) const;

  // The colour of the first character (or the default format's); setting it
  // colours the whole text and the default format.
  uint32_t textColor() const;
  void setTextColor(uint32_t rgb);

  double textWidth() const;
  double textHeight() const;
  int numLines() const;

  // The box, whatever the reference the field is reached through: a text field
  // is never rescaled by a size.
  double width() const override;
  void setWidth(double w) override;
  double height() const override;
  void setHeight(double h) override;

  // TextFieldType: "dynamic" or "input" (only an input field takes typing and the focus).
  const std::string& type() const { return type_; }
  void setType(std::string_view type);
  // TextFieldAutoSize: with "left", "center" or "right" the box fits the text at
  // once, keeping that edge; a wrapping field keeps its width. Other texts: "none".
  const std::string& autoSize() const { return autoSize_; }
  void setAutoSize(std::string_view autoSize);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool wrap);
  // Whether typing may break lines.
  bool multiline() const { return multiline_; }
  void setMultiline(bool multiline) { multiline_ = multiline; }

  std::string antiAliasType = "normal";  // accepted, no effect
  std::string gridFitType = "pixel";     // accepted, no effect
  int maxChars = 0;                      // 0: no limit
  std::optional<std::string> restrict;   // unset: any character
  bool selectable = true;
  bool embedFonts = false;  // accepted, no effect: DejaVu is always used

  // The caret of an input field, in characters.
  int caretIndex() const { return static_cast<int>(caret_); }

  // The laid-out text (built on demand).
  const TextLayout& layout() const;
  void renderContent(RenderState& state) const override;

 protected:
  std::optional<Rectangle> contentBounds(bool includeStrokes) const override;
  bool contentHit(const Point& local, bool shapeFlag) const override;
  void focusChanged(bool hasFocus) override;
  void textInputDefault(std::string_view text) override;
  void keyDownDefault(const KeyboardEvent& event) override;

 private:
  void applyFormat(const TextFormat& format, std::size_t begin, std::size_t end);
  void replace(std::size_t begin, std::size_t end, std::string_view text, const TextFormat& format);
  // The whole text set by code, in the default format.
  void replaceAll(std::string text);
  void changed();
  // Lays the text out and, with autoSize, fits the box to it (moving x to keep the edge).
  void relayout();
  void normalizeRuns();
  void userEdited();

  std::string text_;
  std::size_t length_ = 0;
  std::vector<TextRun> runs_;  // cover the text in order, every field set
  TextFormat defaultFormat_;
  std::string type_ = TextFieldType::DYNAMIC;
  std::string autoSize_ = TextFieldAutoSize::NONE;
  bool wordWrap_ = false;
  bool multiline_ = false;
  double boxWidth_ = 100, boxHeight_ = 100;
  std::size_t caret_ = 0;
  bool focused_ = false;

  // The layout and what it was built from.
  mutable std::unique_ptr<TextLayout> layout_;
  mutable bool dirty_ = true;
  mutable double laidWidth_ = -1;
  mutable bool laidWrap_ = false;
};

}  // namespace rt

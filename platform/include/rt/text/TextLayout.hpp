#pragma once
// A laid-out text: the runs of formatted characters turned into one Pango layout.
// Text fields keep one and rebuild it when their text, formats or size change.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/render/Handles.hpp"
#include "rt/text/TextFormat.hpp"

namespace rt {

// Characters [begin, end) drawn in `format` (every field set).
struct TextRun {
  std::size_t begin = 0;
  std::size_t end = 0;
  TextFormat format;
  bool operator==(const TextRun&) const = default;
};

class TextLayout {
 public:
  // The inner margin of a text field, on each side.
  static constexpr double kMargin = 2;

  // `boxWidth` is the whole field's width; lines wrap inside its margins only
  // when `wordWrap` is set. Runs must cover the text in order.
  TextLayout(std::string_view text, const std::vector<TextRun>& runs, double boxWidth, bool wordWrap);

  // The laid-out size without the margins.
  double textWidth() const { return width_; }
  double textHeight() const { return height_; }
  int numLines() const { return lines_; }
  // Where the text starts inside the field: the margin plus the alignment shift.
  double originX() const { return originX_; }
  double originY() const { return kMargin; }
  // The caret before character `index`, in field coordinates.
  struct Caret {
    double x = 0, y = 0, height = 0;
  };
  Caret caretAt(std::size_t index) const;

  PangoLayout* pango() const { return layout_.get(); }
  // The one colour of all runs (0xRRGGBB), or nothing when they differ.
  std::optional<uint32_t> uniformColor() const;
  // A copy of the layout with each run's colour passed through `color` (0xAARRGGBB out).
  template <class F>
  LayoutPtr colored(F&& color) const {
    std::vector<uint32_t> argb;
    argb.reserve(runs_.size());
    for (const auto& r : runs_) argb.push_back(color(r.format.color.value_or(0)));
    return coloredCopy(argb);
  }

 private:
  LayoutPtr coloredCopy(const std::vector<uint32_t>& argb) const;

  std::string text_;
  std::vector<TextRun> runs_;
  LayoutPtr layout_;
  double width_ = 0, height_ = 0, originX_ = kMargin;
  int lines_ = 0;
};

}  // namespace rt

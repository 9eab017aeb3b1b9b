/*
 * Shapes a text and its format runs into a Pango layout, then measures it and places it in a box.
 * The constructor does all of this; the const methods afterwards read the result or colour a copy
 * of it. Run bounds and caret indices count characters, while Pango counts bytes, so they go
 * through utf8::byteOffset on the sanitized text. Colour stays out of the stored layout, so one
 * layout can be drawn in different colours.
 */
#include "rt/text/TextLayout.hpp"

#include <algorithm>

#include "rt/text/Fonts.hpp"
#include "rt/text/Utf8.hpp"

namespace rt {

namespace {

int pangoUnits(double px) { return static_cast<int>(px * PANGO_SCALE); }

// The indices are bytes, with end exclusive. The list takes ownership of attr, so callers must not
// free it.
void insert(PangoAttrList* list, PangoAttribute* attr, std::size_t begin, std::size_t end) {
  attr->start_index = static_cast<guint>(begin);
  attr->end_index = static_cast<guint>(end);
  pango_attr_list_insert(list, attr);
}

double alignFactor(const std::string& align) {
  if (align == "center") return 0.5;
  if (align == "right") return 1;
  return 0;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const std::vector<TextRun>& runs, double boxWidth, bool wordWrap)
    : text_(utf8::sanitize(text)), runs_(runs), layout_(Fonts::newLayout()) {
  const std::size_t length = utf8::length(text_);
  // At least one run must exist, since front() is called below and in uniformColor.
  if (runs_.empty()) runs_.push_back(TextRun{0, length, TextFormat::defaults()});
  TextFormat first = TextFormat::defaults();
  first.applyFrom(runs_.front().format);

  PangoLayout* layout = layout_.get();
  pango_layout_set_text(layout, text_.data(), static_cast<int>(text_.size()));
  // The first run's font also sizes an empty line.
  pango_layout_set_font_description(layout, Fonts::describe(first).get());

  AttrListPtr attrs(pango_attr_list_new());
  for (const TextRun& run : runs_) {
    const std::size_t b = utf8::byteOffset(text_, run.begin);
    const std::size_t e = utf8::byteOffset(text_, run.end);
    if (e <= b) continue;
    const TextFormat& f = run.format;
    insert(attrs.get(), pango_attr_font_desc_new(Fonts::describe(f).get()), b, e);
    if (const double ls = f.letterSpacing.value_or(0); ls != 0)
      insert(attrs.get(), pango_attr_letter_spacing_new(pangoUnits(ls)), b, e);
    // Kerning is switched off explicitly, also when unset, because fonts are kerned by default.
    if (!f.kerning.value_or(false)) insert(attrs.get(), pango_attr_font_features_new("kern=0"), b, e);
    if (f.underline.value_or(false)) insert(attrs.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), b, e);
  }
  // A word too long for its line breaks where the line ends, with no hyphen
  // added: a typed name may hold a hyphen of its own, and one it lacks would
  // misspell it.
  insert(attrs.get(), pango_attr_insert_hyphens_new(FALSE), 0, text_.size());
  pango_layout_set_attributes(layout, attrs.get());

  // Alignment and leading hold for the whole layout, so the first run alone decides them.
  const std::string align = first.align.value_or("left");
  pango_layout_set_alignment(layout, align == "center"  ? PANGO_ALIGN_CENTER
                                     : align == "right" ? PANGO_ALIGN_RIGHT
                                                        : PANGO_ALIGN_LEFT);
  pango_layout_set_justify(layout, align == "justify");
  pango_layout_set_spacing(layout, pangoUnits(first.leading.value_or(0)));
  const double inner = std::max(0.0, boxWidth - 2 * kMargin);
  if (wordWrap) {
    // The width excludes both margins; without wrapping it stays unset and lines break only where
    // the text does.
    pango_layout_set_width(layout, pangoUnits(inner));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }

  PangoRectangle logical{};
  pango_layout_get_extents(layout, nullptr, &logical);
  width_ = static_cast<double>(logical.width) / PANGO_SCALE;
  height_ = static_cast<double>(logical.height) / PANGO_SCALE;
  lines_ = pango_layout_get_line_count(layout);
  // Pango aligns lines within the wrap width; an unwrapped block is placed in the box here.
  originX_ = kMargin;
  // With inner 96 and a measured width of 40, centring adds 28 and right alignment 56. Centred or
  // right-aligned text wider than inner gets a negative shift and starts left of the margin.
  if (!wordWrap) originX_ += alignFactor(align) * (inner - width_);
}

// An unset colour counts as black, so unset and 0x000000 runs agree.
std::optional<uint32_t> TextLayout::uniformColor() const {
  const uint32_t c = runs_.front().format.color.value_or(0);
  for (const auto& r : runs_)
    if (r.format.color.value_or(0) != c) return std::nullopt;
  return c;
}

TextLayout::Caret TextLayout::caretAt(std::size_t index) const {
  PangoRectangle pos{};
  pango_layout_get_cursor_pos(layout_.get(), static_cast<int>(utf8::byteOffset(text_, index)), &pos, nullptr);
  return Caret{originX_ + static_cast<double>(pos.x) / PANGO_SCALE, originY() + static_cast<double>(pos.y) / PANGO_SCALE,
               static_cast<double>(pos.height) / PANGO_SCALE};
}

LayoutPtr TextLayout::coloredCopy(const std::vector<uint32_t>& argb) const {
  LayoutPtr copy(pango_layout_copy(layout_.get()));
  // Working on a copied list leaves the attributes of layout_ untouched.
  AttrListPtr attrs(pango_attr_list_copy(pango_layout_get_attributes(layout_.get())));
  if (!attrs) attrs.reset(pango_attr_list_new());
  // Colours are matched to runs by position; runs beyond the end of argb get none.
  for (std::size_t i = 0; i < runs_.size() && i < argb.size(); ++i) {
    const std::size_t b = utf8::byteOffset(text_, runs_[i].begin);
    const std::size_t e = utf8::byteOffset(text_, runs_[i].end);
    if (e <= b) continue;
    // Multiplying by 257 widens 8 bits to the full 16: 0xFF becomes 0xFFFF and 0x80 becomes
    // 0x8080.
    auto channel = [&](int shift) { return static_cast<guint16>(((argb[i] >> shift) & 0xFF) * 257); };
    insert(attrs.get(), pango_attr_foreground_new(channel(16), channel(8), channel(0)), b, e);
    // Pango reads an alpha of 0 as "not set" and would draw opaque.
    insert(attrs.get(), pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(24))), b, e);
  }
  pango_layout_set_attributes(copy.get(), attrs.get());
  return copy;
}

}  // namespace rt

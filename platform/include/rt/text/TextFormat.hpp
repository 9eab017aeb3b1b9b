#pragma once
// A text format: every field is optional. An unset field leaves the text's own
// value alone when the format is applied, and getTextFormat leaves a field unset
// where the range mixes values.
#include <cstdint>
#include <optional>
#include <string>

namespace rt {

struct TextFormat {
  std::optional<std::string> font;
  std::optional<double> size;
  std::optional<uint32_t> color;  // 0xRRGGBB
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<std::string> align;  // "left", "center", "right", "justify"
  std::optional<double> letterSpacing;
  std::optional<double> leading;
  std::optional<bool> kerning;

  // The runtime's defaults, every field set: Times New Roman 12, black, left, no kerning.
  static TextFormat defaults();
  // Copies the fields that `other` sets.
  void applyFrom(const TextFormat& other);
  // Clears the fields whose values differ from `other`'s.
  void intersectWith(const TextFormat& other);

  bool operator==(const TextFormat&) const = default;
};

}  // namespace rt

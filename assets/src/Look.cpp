/*
 * Turns text and JSON into display values: a name hashes to a repeatable 0xRRGGBB colour, a JSON
 * value yields a checked colour or nothing, and a qualified symbol is cut to its last part. The
 * functions keep no state, so equal input gives equal output.
 */
#include "assets/Look.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assets {

uint32_t colourForName(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // Hue from the hash at fixed saturation and lightness: never too dark for the caption.
  const double hue = static_cast<double>(h % 360u) / 60.0;
  const double s = 0.45 + static_cast<double>((h >> 9) % 20u) / 100.0;
  const double l = 0.55 + static_cast<double>((h >> 17) % 10u) / 100.0;
  const double c = (1 - std::fabs(2 * l - 1)) * s;
  const double x = c * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
  // (r, g, b) is (c, x, 0) in the order the hue's sextant gives.
  static constexpr int kOrder[6][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}};
  const double parts[3] = {c, x, 0};
  // Hue stays below 6, so its whole part picks one of the six rows. With hue 3.5, s 0.45 and l
  // 0.55, c is 0.405, x 0.2025 and m 0.3475; row 3 gives (0, x, c), and the result is 0x598CC0.
  const auto& o = kOrder[std::min(5, static_cast<int>(hue))];
  const double r = parts[o[0]], g = parts[o[1]], b = parts[o[2]];
  const double m = l - c / 2;
  auto channel = [&](double v) { return static_cast<uint32_t>(std::lround((v + m) * 255)); };
  return channel(r) << 16 | channel(g) << 8 | channel(b);
}

std::optional<uint32_t> parseColour(const nlohmann::json& j) {
  if (j.is_number_integer()) {
    auto v = j.get<long long>();
    if (v < 0 || v > 0xFFFFFF) return std::nullopt;
    return static_cast<uint32_t>(v);
  }
  if (!j.is_string()) return std::nullopt;
  std::string s = j.get<std::string>();
  std::string_view digits = s;
  // A prefix is required and its x must be lower case; exactly six digits follow, so "#12ab3" and
  // "12ab34" both fail.
  if (digits.starts_with("#"))
    digits.remove_prefix(1);
  else if (digits.starts_with("0x"))
    digits.remove_prefix(2);
  else
    return std::nullopt;
  if (digits.size() != 6) return std::nullopt;
  uint32_t v = 0;
  for (char ch : digits) {
    int d = (ch >= '0' && ch <= '9')   ? ch - '0'
            : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
            : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                       : -1;
    if (d < 0) return std::nullopt;
    v = v << 4 | static_cast<uint32_t>(d);
  }
  return v;
}

// The result points into the caller's text and lives no longer than it.
std::string_view shortName(std::string_view symbol) {
  auto p = symbol.rfind("::");
  return p == std::string_view::npos ? symbol : symbol.substr(p + 2);
}

}  // namespace assets

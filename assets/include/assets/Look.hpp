#pragma once
// Placeholder looks: every symbol draws as a plain shape in a colour of its
// own, so the screens stay readable without the original art.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "assets/SymbolDef.hpp"

namespace assets {

// Screens and scenes cover the whole 640 x 480 game area, so a pointer release
// over "nothing" still lands on the game and not on the stage.
inline const rt::Rectangle kScreenBounds{0, 0, 640, 480};
inline const rt::Rectangle kDefaultBounds{-20, -20, 40, 40};
// Placeholders made for unknown names in development runs.
inline constexpr uint32_t kMissingGrey = 0x808080;

// A stable, mid-bright colour (0xRRGGBB) from the name, so neighbouring parts differ.
uint32_t colourForName(std::string_view name);
// "#rrggbb", "0xrrggbb" or a number 0..0xFFFFFF.
std::optional<uint32_t> parseColour(const nlohmann::json& j);
// The symbol name without its package: "pkg::fry_oil_128" -> "fry_oil_128".
std::string_view shortName(std::string_view symbol);

}  // namespace assets

#pragma once
// No recorded audio ships with the game: every sound symbol is synthesised from
// its recipe. Effects are short soft blips whose pitch comes from the name, so
// different sounds are told apart; music tracks are quiet seamless loops.
#include <string_view>

#include "rt/media/PcmBuffer.hpp"

namespace rt {

// recipe: "blip" (default), "click", "chime", "buzz", "whoosh", "music", "silence".
// lengthMs <= 0 picks the recipe's own length.
PcmRef synthesize(std::string_view recipe, std::string_view name, double lengthMs);

}  // namespace rt

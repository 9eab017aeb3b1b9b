#pragma once
// There is no embedded browser: the game's more-games page opens in the
// player's browser instead.
namespace rt {

class StageWebView {
 public:
  static bool isSupported() { return false; }
};

}  // namespace rt

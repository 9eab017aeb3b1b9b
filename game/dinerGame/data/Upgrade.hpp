#pragma once
// One row of the shop's upgrade table. The profile stores bought upgrades by tag.
#include <optional>
#include <string>
#include <utility>

namespace dinerGame::data {

class Upgrade {
 public:
  Upgrade(std::string tag, std::string title, int price, std::string effect, std::string description,
          int waitingOffset = 0, bool inLobby = false, std::optional<std::string> lobbyClipName = std::nullopt,
          std::optional<std::string> toppingType = std::nullopt)
      : inLobby(inLobby),
        tag(std::move(tag)),
        title(std::move(title)),
        effect(std::move(effect)),
        description(std::move(description)),
        lobbyClipName(std::move(lobbyClipName)),
        toppingType(std::move(toppingType)),
        price(price),
        waitingOffset(waitingOffset) {}

  bool inLobby = false;
  std::string tag;
  std::string title;
  std::string effect;
  std::string description;
  std::optional<std::string> lobbyClipName;
  // Food tag that must be unlocked before the shop offers the upgrade; none means no requirement.
  std::optional<std::string> toppingType;
  int price = 0;          // cents
  int waitingOffset = 0;  // seconds of extra customer patience
  // 1-based position in the shop table, written when the table lookup finds the row.
  int index = -1;
};

}  // namespace dinerGame::data

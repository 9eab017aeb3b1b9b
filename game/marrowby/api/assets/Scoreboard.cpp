#include "marrowby/api/assets/Scoreboard.hpp"

#include "marrowby/api/utils/Tracer.hpp"

namespace marrowby::api::assets {

Scoreboard::Scoreboard(MarrowbyAPI* api, std::string scoreTableName, Callback closeCallback, bool submitting,
                       bool requireName, bool showPlace, std::string playerName, double playerScore,
                       rt::Value extraData)
    : api(api),
      scoreTableName(std::move(scoreTableName)),
      closeCallback(std::move(closeCallback)),
      submitting(submitting),
      requireName(requireName),
      showPlace(showPlace),
      playerName(std::move(playerName)),
      playerScore(playerScore),
      extraData(std::move(extraData)) {
  utils::Tracer::error("[Marrowby API]: The score panel is not available in this build.");
}

Scoreboard::~Scoreboard() = default;

void Scoreboard::destroy() {
  if (auto callback = std::exchange(closeCallback, nullptr)) callback();
}

}  // namespace marrowby::api::assets

#pragma once
// The online score panel. Only its interface lives here so far: the library opens
// and closes it; the panel itself comes with the score-panel work.
#include <functional>
#include <string>

#include "rt/core/Value.hpp"

namespace marrowby::api {
class MarrowbyAPI;
}

namespace marrowby::api::assets {

class Scoreboard {
 public:
  using Callback = std::function<void()>;

  Scoreboard(MarrowbyAPI* api, std::string scoreTableName, Callback closeCallback = nullptr, bool submitting = false,
             bool requireName = false, bool showPlace = false, std::string playerName = "Anonymous",
             double playerScore = 0, rt::Value extraData = nullptr);
  virtual ~Scoreboard();
  Scoreboard(const Scoreboard&) = delete;
  Scoreboard& operator=(const Scoreboard&) = delete;

  // Closes the panel and calls the close callback, once.
  void destroy();

  MarrowbyAPI* api;
  std::string scoreTableName;
  Callback closeCallback;
  bool submitting;
  bool requireName;
  bool showPlace;
  std::string playerName;
  double playerScore;
  rt::Value extraData;
};

}  // namespace marrowby::api::assets

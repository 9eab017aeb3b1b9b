#pragma once
// The story that opens a new save slot before its first day: one long timeline
// into which the player's chef is placed, scene by scene. At fixed frames the
// screen moves one of three figures of the chef (facing, mirrored, from behind;
// all dressed in the intro outfit) into the scene's holder, sizes and poses it.
// It writes the player's name into the title card, changes the music at three
// frames, can be skipped, and at the last frame starts the first day.
#include <array>
#include <memory>
#include <string>

#include "rt/display/MovieClip.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/events/MouseEvent.hpp"

namespace dinerGame::core {
class GameModule;
}
namespace dinerGame::data {
class WorkerData;
}
namespace dinerGame::models {
class Worker;
}

namespace dinerGame::screens {

class IntroScreen {
 public:
  enum class Figure { Normal, Flipped, Turned };
  // One scene that shows the chef: on `frame` the figure goes into `child`.holder
  // at this size and place (holder coordinates) and stops its rig on `label`.
  struct Scene {
    int frame;
    const char* child;
    Figure figure;
    double scaleX, scaleY, x, y;
    const char* label;
  };
  static const std::array<Scene, 14> SCENES;
  // Frames on which the music changes, and to which track.
  struct MusicCue {
    int frame;
    const char* track;
  };
  static const std::array<MusicCue, 3> MUSIC_CUES;

  explicit IntroScreen(core::GameModule* gameObj);
  IntroScreen(const IntroScreen&) = delete;
  IntroScreen& operator=(const IntroScreen&) = delete;
  ~IntroScreen();

  void setupScreen();
  void checkFrame(rt::Event& event);
  void clickSkip(rt::MouseEvent& event);
  void destroy();

  // The title card's text for a player name: "Your" for no name (up to two
  // blanks) or "You" in any of its three spellings, else the name and "'s".
  static std::string getTitleText(const std::string& myName);
  // Dresses an intro copy of the chef's look for the preset character chosen.
  static void dressForIntro(data::WorkerData& look, const std::string& whichCharacter);

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  std::unique_ptr<models::Worker> worker;
  std::unique_ptr<models::Worker> workerFlipped;
  std::unique_ptr<models::Worker> workerTurned;

 private:
  models::Worker* figure(Figure which) const;
  void placeFigure(const Scene& scene);

  // The look the figures are drawn from: a dressed copy, so the slot's own
  // record never changes. It outlives the figures.
  std::unique_ptr<data::WorkerData> introLook;
  rt::ListenerScope scope;
};

}  // namespace dinerGame::screens

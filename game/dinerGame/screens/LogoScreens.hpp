#pragma once
// The studio and sponsor logo animations that once played before the title.
// Nothing in the game shows them (start-up goes straight to the title screen);
// they exist with the game object's show and remove operations.
//
// Each places its art over the scaled frame at its own frame rate, opens its
// page on a press of the art's `btn` and hands over at its end:
// SponsorLogoScreen ("sponsorLogoMC", 45 frames a second) at its last frame,
// back to 30 frames a second, to the studio logo; MarrowbyLogoScreen
// ("marrowbyLogoMC", 24 frames a second) at the label "stopframe", where the
// clip stops, back to 30 frames a second, to the panel "SplashScreen".
#include <string>

#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class Event;
class MouseEvent;
}  // namespace rt

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::screens {

class LogoScreen {
 public:
  LogoScreen(const LogoScreen&) = delete;
  LogoScreen& operator=(const LogoScreen&) = delete;
  virtual ~LogoScreen();
  void destroy();

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;

 protected:
  // The page a press opens and the names the link is reported under.
  struct Link {
    std::string url, name, category;
  };
  LogoScreen(core::GameModule* gameObj, const char* symbol, double frameRate, Link link);
  virtual bool atEnd() const = 0;
  // Opens what follows and removes this screen.
  virtual void handOver() = 0;

 private:
  void updateScreen(rt::Event& event);
  void clickLogo(rt::MouseEvent& event);
  Link link;
  rt::ListenerScope listeners;
};

class SponsorLogoScreen : public LogoScreen {
 public:
  explicit SponsorLogoScreen(core::GameModule* gameObj);

 private:
  bool atEnd() const override;
  void handOver() override;
};

class MarrowbyLogoScreen : public LogoScreen {
 public:
  explicit MarrowbyLogoScreen(core::GameModule* gameObj);

 private:
  bool atEnd() const override;
  void handOver() override;
};

}  // namespace dinerGame::screens

#pragma once
// Duvoriz Evor: the memory game in the hallway. Customers stand in front of four
// doors and the wanted one is shown; in the dark only their eyes (and decoy
// eyes) wander, then each pair of eyes goes home through the door its customer
// hides behind. The player taps a door: the wanted customer behind it wins the
// prize, any other shows where the customer was.
#include <optional>
#include <string>
#include <vector>

#include "dinerGame/screens/minigames/MiniGame.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class MouseEvent;
}

namespace dinerGame::screens {

class MiniGameHallway : public MiniGame {
 public:
  MiniGameHallway(MiniGameScreen* screen, rt::Ref<rt::MovieClip> container, std::string type);
  ~MiniGameHallway() override;

  void setupScreen() override;
  void updateScreen() override;
  void destroy() override;

  void clickDoor(rt::MouseEvent& event);
  // A tap on door `door` (1 to 4).
  void chooseDoor(int door);
  void decideDifficulty();
  void setupCustomers();
  void startWalking();
  void checkSuccess();
  void clearCustomers();

  // A dressed customer figure; a portrait shows the head only and stands still.
  rt::Ref<rt::MovieClip> buildCustomer(double customerNumber, bool isHeadshot = false);
  // Takes the parts out of a figure; each group of parts fails on its own.
  void clearCustomer(const rt::Ref<rt::MovieClip>& figure);

  // The customers the lineup is drawn from: the regulars, then closers and the
  // food critic by day.
  std::vector<double> customerPool() const;
  // The wanted customer's door, 1 to 4; 0 when not known.
  int wantedDoor() const;

  double lookForWhichCustomer = -1;
  double choseWhichDoor = -1;
  double whichDifficulty = 1;
  std::vector<double> doorX{0, 243, 397, 88, 552};
  double doorY = 232;
  double doorMaxY = 300;
  double doorBackY = 180;
  std::vector<rt::Ref<rt::MovieClip>> outsideCustomers;
  std::vector<double> outsideCustomerNumbers;
  std::vector<rt::Ref<rt::MovieClip>> insideCustomers;
  std::vector<double> insideCustomerNumbers;
  std::vector<double> eyeballDirections{1, 0, 1, -1};
  std::vector<double> eyeballDirY{0, 0, 0, 0};
  std::vector<double> eyeballYspeeds{2, 2, 2, 2};
  std::vector<double> eyeballSpeeds{5, 4, 5, 4};
  std::vector<double> eyeballDurations{0, 0, 0, 0};
  std::vector<bool> eyeballReturning{false, false, false, false};
  double maxDuration = 60;
  double minDuration = 15;
  std::vector<double> extraEyeDirections{1, -1, 1, -1};
  std::vector<double> extraEyeDirY{1, 0, 1, -1};
  std::vector<double> extraEyeDurations{0, 0, 0, 0};
  std::vector<double> extraEyeSpeeds{9, 8, 9, 8};
  std::vector<double> extraEyeYspeeds{4, 3, 4, 3};
  double extraEyesToUse = 0;
  rt::Ref<rt::MovieClip> headshot;
  double gameTimer = 0;
  double timeBeforeBlack = 100;
  double timeBlack = 180;
  double delayBeforeMoving = 15;
  double fadeUpSpeed = 0.05;
  bool isDoneHiding = false;
  bool isHiding = false;
  bool isOpened = false;
  double openedTimer = 0;
  double wrongDelayTimerMax = 40;
  double openedTimerMax = 80;
  double amountToUse = 4;

  // The month the holiday outfits are matched against; none asks the profile.
  std::optional<double> monthForOutfits;

 private:
  void moveEyes();
  void moveDecoy(std::size_t i, bool darkOver, int& finished);
  void reveal();
  void updateDoorTimer();
  // Door (1 to 4) of `customer` behind the doors; 0 when it is not there.
  int doorOf(double customer) const;

  rt::ListenerScope scope;
};

}  // namespace dinerGame::screens

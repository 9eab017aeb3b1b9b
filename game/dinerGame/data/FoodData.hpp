#pragma once
// The food vocabulary: the tags by which orders, stations, the unlock schedule
// and the profile name every meat, sauce, dip, side and plate arrangement, plus
// the fryer's cook-time constants. Tags are exact, case-sensitive texts.
#include <string>
#include <vector>

namespace dinerGame::data {

class FoodData {
 public:
  FoodData() = default;

  static inline const std::string MEAT_SHRIMP = "shrimp";
  static inline const std::string MEAT_STRIPS = "strips";
  static inline const std::string MEAT_BONELESS = "boneless";
  static inline const std::string MEAT_WING = "wing";
  static inline const std::string MEAT_HOGWING = "hogwing";
  static inline const std::string MEAT_TOFU = "tofu";

  static inline const std::string SAUCE_PARMESAN = "parmesan";
  static inline const std::string SAUCE_TERIYAKI = "teriyaki";
  static inline const std::string SAUCE_BBQ = "bbq";
  static inline const std::string SAUCE_CALYPSO = "calypso";
  static inline const std::string SAUCE_ATOMIC = "atomic";
  static inline const std::string SAUCE_BUFFALO = "buffalo";
  static inline const std::string SAUCE_MEDIUM = "medium";
  static inline const std::string SAUCE_SPICYGARLIC = "spicygarlic";
  static inline const std::string SAUCE_HONEYMUSTARD = "honeymustard";
  static inline const std::string SAUCE_WILDONION = "wildonion";
  static inline const std::string SAUCE_WASABI = "wasabi";
  static inline const std::string SAUCE_SMOKYBACON = "smokybacon";
  static inline const std::string SAUCE_THAICHILI = "thaichili";
  static inline const std::string SAUCE_SCORCHBERRY = "scorchberry";

  static inline const std::string DIP_MANGOCHILI = "mangochili";
  static inline const std::string DIP_RANCH = "ranch";
  static inline const std::string DIP_KUNGPAO = "kungpao";
  static inline const std::string DIP_ZESTYPESTO = "zestypesto";
  static inline const std::string DIP_BLUECHEESE = "bluecheese";
  static inline const std::string DIP_AWESOMESAUCE = "awesomesauce";

  static inline const std::string SIDE_CARROT = "carrot";
  static inline const std::string SIDE_FRY = "fry";
  static inline const std::string SIDE_GREENPEPPER = "greenpepper";
  static inline const std::string SIDE_CELERY = "celery";
  static inline const std::string SIDE_CHEESECUBES = "cheesecubes";
  static inline const std::string SIDE_REDPEPPER = "redpepper";
  static inline const std::string SIDE_CURLYFRY = "curlyfry";
  static inline const std::string SIDE_POTATOSKIN = "potatoskin";

  static inline const std::string DISTRO_ALL = "distroall";
  static inline const std::string DISTRO_LEFT = "distroleft";
  static inline const std::string DISTRO_RIGHT = "distroright";

  // The fryer counts one unit a frame at basic speed: 3600 units are two minutes.
  static constexpr double MAX_COOK_TIME = 3600;
  static constexpr double SAFE_REMOVE_BUFFER = 210;

  // A new list of the fourteen sauces in the order the daily order builder
  // draws replacements from (not the frame order).
  static std::vector<std::string> getSauces();

  static bool isMeat(const std::string& tag);
  static bool isSide(const std::string& tag);
  static bool isDip(const std::string& tag);

  // Frame 1 to 14 of the sauce clips; anything that is not a sauce shows frame 1.
  static int getSauceFrame(const std::string& sauce);

  // Pieces (1 to 12) a sauce dial angle in degrees stands for: twelve positions
  // 30 degrees apart, position n centred on 30 * n, so 12 also covers 0 to 15.
  static int getSauceNumberAmount(double angle);

  static double getMaxCookTime(const std::string& meat);
  static double getTargetCookTime(const std::string& meat);
  static double getSafeRemoveBuffer();
};

}  // namespace dinerGame::data

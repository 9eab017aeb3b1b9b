#pragma once
// What lies on a plate, as the serving counter reads it: the pieces and sides
// with their angle around the plate, cook time, sauce measures and substitute
// marks, the dip cups with their positions, and the splat count. The build
// station's plate and plate items extend these records with their clips; the
// grades read only what is here, so they can be worked out on a plate that
// was never drawn.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dinerGame::data {
class CustomerOrder;
struct WingRow;
}

namespace dinerGame::models {

// One piece of meat or one side on the plate.
class PlateItem {
 public:
  virtual ~PlateItem() = default;

  std::string type;       // the meat actually fried, or the side
  std::string sauceType;  // the piece's sauce ("" for a side)
  double cookAmount = 0;  // frames the piece cooked
  // Set by the building grade when the piece stands in for a missing ordered row.
  std::optional<std::string> subMeatType;
  std::optional<std::string> subSauceType;
  double sauceAmountValue = 0;  // the sauce dial's angle for the piece's bowl
  double orderMeatAmount = 0;   // pieces in the piece's bowl
  double sauceSpinValue = 0;    // 1.0 for a perfect spin press
  double sauceTumbleValue = 0;  // 1.0 for a perfect tumble press
  // Where the item lies around the plate centre when no clip says otherwise.
  double rotationOnPlate = 0;

  bool isMeat() const;
  // Two sauce units or more beyond the pieces fried; never a side.
  bool isOversauced() const;
  // 5 (best) to 1, from the batch's amount, spin and tumble.
  double getSauceQualityFrame() const;
  void setMeatSubstitute(const std::string& meat, const std::string& sauce);
  // The meat and sauce the piece counts as: its substitute marks when set.
  std::string getType() const;
  std::string getSauce() const;
  // "wing_bbq" for a piece (the substitute pair when both marks are set), the tag for a side.
  std::string getTypeString() const;
  // Degrees in [0, 360): 0 below the centre, 90 left, 180 above, 270 right.
  virtual double getRotationOnPlate() const;

  // A piece belongs to a wing row by its own tags or by its substitute marks.
  bool matchesWingRow(const data::WingRow& row) const;
};

// One dip cup on the plate.
class PlateDip {
 public:
  virtual ~PlateDip() = default;

  std::string type;
  double plateCenterX = 133;
  double plateCenterY = 133;
  double x = 0;  // the cup's centre in the plate's coordinates
  double y = 0;

  virtual double getX() const { return x; }
  virtual double getY() const { return y; }
};

class PlateContents {
 public:
  virtual ~PlateContents() = default;

  // In the order the items were placed.
  std::vector<std::shared_ptr<PlateItem>> foodItems;
  std::vector<std::shared_ptr<PlateDip>> dipItems;
  double splatsAdded = 0;

  std::vector<std::shared_ptr<PlateItem>> getMeatItems() const;
  // Items that belong to the order's rows of that arrangement, by angle; an item
  // is listed once for every row it belongs to.
  std::vector<std::shared_ptr<PlateItem>> getItemsOfDistro(const data::CustomerOrder& order,
                                                           const std::string& distro) const;
  // Items of any ordered row lying on "distroleft" (below 180) or "distroright".
  std::vector<std::shared_ptr<PlateItem>> getItemsOnHalf(const data::CustomerOrder& order,
                                                         const std::string& half) const;
};

}  // namespace dinerGame::models

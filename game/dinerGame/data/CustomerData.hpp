#pragma once
// The customer catalogue: one definition per customer number, and every
// question the game asks about a customer (names, art, flags, holiday outfit,
// gallery text, who orders a topping), today's order of a customer and the
// food critic's order of a day. It also owns the seeded generator behind the
// critic's order and the state of the customer thumbnail sheet.
//
// Customer numbers: 0 is a placeholder with the base defaults and no recipe,
// 1 the food critic, 2 to 7 the closers, 8 to 89 the regular customers.
#include "rt/display/MovieClip.hpp"
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/data/CustomerDataFile.hpp"
#include "dinerGame/data/CustomerOrder.hpp"
#include "dinerGame/data/customers/CustomerDefinition.hpp"
#include "rt/core/Value.hpp"

namespace rt {
class BitmapData;
}

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::data {

class UserData;

class CustomerData {
 public:
  explicit CustomerData(core::GameModule* gameObj);
  CustomerData(const CustomerData&) = delete;
  CustomerData& operator=(const CustomerData&) = delete;
  virtual ~CustomerData();

  core::GameModule* gameObj;
  // The definitions in customer-number order. The order is part of the save
  // format: every per-customer list of a slot is indexed by it.
  const std::vector<customers::CustomerDefinitionRow>& customersIncluded;
  std::vector<std::unique_ptr<CustomerDataFile>> customerDataFiles;
  double randomSeed = 1020304;
  // The customer thumbnail sheet.
  std::shared_ptr<rt::BitmapData> thumbBMP;
  std::string thumbGender = "???";
  double maxThumbUpscale = 2;
  double thumbsPerRow = 999;
  double maxThumbBitmapWidth = 2048;
  // The cell size and scale the sheet was drawn with.
  double thumbWidth = 0;
  double thumbHeight = 0;
  double thumbScale = 0;

  void setupCustomerData();

  // --- lookups by customer number ---
  std::string getCustomerName(double n) const;
  std::string getCustomerClipName(double n) const;
  std::string getCustomerFirstGame(double n) const;
  std::string getCustomerColor(double n) const;
  bool isCloser(double n) const;
  bool isHuge(double n) const;
  double getCustomerTotal() const;
  // The number whose name (or, failing that, clip name) matches; -1 for none.
  double getCustomerIndex(const std::string& name) const;

  // --- today's order ---
  // The regular recipe cut down to what the player has unlocked (and, with
  // mustBeRevealed, been shown): locked meats, sides and dips are dropped, a
  // locked sauce takes an unlocked sauce the recipe never names.
  CustomerOrder getAvailableOrder(double n, bool mustBeRevealed = false);
  // Today's order; the critic's order of the day for number 1.
  CustomerOrder getCustomerOrderData(double n);
  OrderItems getCustomerOrder(double n);
  // The stored recipe for the calendar, unadapted; none for the placeholder.
  const CustomerOrder* getCustomerCompleteOrderData(double n) const;
  OrderItems getCustomerCompleteOrder(double n);

  // --- the food critic ---
  // The critic's order of `day`, or of the current day for -1. The same day
  // always gives the same order for the same unlocked toppings.
  CustomerOrder getFoodCriticOrder(double day = -1);

  // --- toppings ---
  std::string getToppingRealName(const std::string& tag) const;
  // The gallery's favourites text: "BBQ Wings, Celery and Ranch Dip".
  std::string getCustomerToppingString(double n);
  // `customers` is one number or a list of numbers; any other value counts as
  // an empty list.
  bool customersHaveTopping(double customer, const std::string& tag);
  bool customersHaveTopping(const std::vector<double>& customers, const std::string& tag);
  bool customersHaveTopping(const rt::Value& customers, const std::string& tag);
  double getCustomerWithTopping(const std::string& tag, const std::vector<double>& customers);

  // --- holidays ---
  bool customersHaveHolidayOrder(double customer, double month);
  bool customersHaveHolidayOrder(const std::vector<double>& customers, double month);
  bool customersHaveHolidayOrder(const rt::Value& customers, double month);
  double getCustomerWithHolidayOrder(double month, const std::vector<double>& customers);
  std::vector<double> getCustomersWithHolidayOrder(double month, const std::vector<double>& customers);
  // 13 stands for no favourite holiday.
  double getCustomerFavoriteHoliday(double n) const;
  double getCustomerHolidayOutfitMonth(double n) const;
  // Empty for none.
  std::string getCustomerHolidayHandExtra(double n, double month = -1) const;
  bool getCustomerHolidayOutfitPart(const std::string& clipName, double month, const std::string& part) const;
  // A new clip of "customer_<clipName>_<part>", or of its "_holiday" variant when
  // the customer wears one for that part in that month. rt::ReferenceError when
  // the library has no such art.
  rt::Ref<rt::MovieClip> getCustomerPart(const std::string& clipName, const std::string& part, double month = 0) const;

  // --- seeded generator (Park-Miller) ---
  double randomize(bool useSeed = true);
  void setRandomSeed(double seed);

  // Walks every definition's recipes at start-up; only logs.
  void outputTallies() const;

  // --- the thumbnail sheet ---
  // Draws the sheet of every customer's portrait and silhouette when there is
  // none yet, or when the chef's gender or the screen's upscaling changed since.
  void generateCustomerBitmap();
  // A new bitmap of one customer's portrait (or silhouette), cut from the sheet
  // with the cell size the sheet was drawn with; null before any sheet exists.
  std::shared_ptr<rt::BitmapData> getCustomerBitmap(double customerNumber, bool silhouette = false) const;
  // The thumbnail scale for the game's current upscaling.
  double getThumbScale() const;

  // A customer number drawn at random from 1 to getCustomerTotal() - 1: never
  // the art-less placeholder 0. `r` is a uniform number in [0, 1).
  double drawRandomCustomer() const;
  double drawRandomCustomer(double r) const;

 private:
  // The definition of a number; nullptr outside the catalogue.
  const CustomerDataFile* find(double n) const;
  // The definition of a number; the placeholder, with a logged error, outside it.
  const CustomerDataFile& definition(double n) const;
  UserData& profile() const;
  static std::vector<double> customerList(const rt::Value& customers);
};

}  // namespace dinerGame::data

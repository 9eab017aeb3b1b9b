#pragma once
// Number, money, time and date texts.
#include <string>

namespace marrowby::api::utils {

class StringUtility {
 public:
  // 1234567 -> "1,234,567"; no comma straight after a minus sign.
  static std::string addCommasToNumber(double value);
  // 1250 -> "$12.50"; no thousands separators.
  static std::string convertCentsToDollarString(double cents);
  // Frames at 30 per second -> "MM:SS:hh", optionally with hours in front.
  static std::string convertFramesToTimecode(double frames, bool showHundredths = true, bool showHours = false);
  // Milliseconds since 1970 -> the format with its first month, day and year tokens replaced.
  static std::string convertTimestampToDate(double timestamp, const std::string& format = "MM-DD-YYYY",
                                            bool universalTime = true);
};

}  // namespace marrowby::api::utils

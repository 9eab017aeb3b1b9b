/*
 * Builds display texts from numbers without keeping any state. Each method splits its value into
 * whole units with floor, largest unit first, and turns the parts into text, padding where a fixed
 * width is wanted. Dates work differently: tokens are looked up in the format and then replaced in
 * a copy of it.
 */
#include "marrowby/api/utils/StringUtility.hpp"

#include <cmath>
#include <ctime>

#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"

namespace marrowby::api::utils {

namespace {

std::string padTwo(double v) { return (v < 10 ? "0" : "") + rt::numberToText(v); }

void replaceFirst(std::string& text, const std::string& token, const std::string& with) {
  // An absent token arrives as an empty string; find would match that at position 0 and put the
  // text in front of the date.
  if (token.empty()) return;
  auto pos = text.find(token);
  if (pos != std::string::npos) text.replace(pos, token.size(), with);
}

}  // namespace

std::string StringUtility::addCommasToNumber(double value) {
  const std::string s = rt::numberToText(value);
  std::string out;
  const std::size_t n = s.size();
  // Walks from the last digit to the first, putting a comma before every third one. For -123456
  // the minus sign comes up at k = 6, where the test on c prevents "-,123,456".
  for (std::size_t k = 0; k < n; ++k) {
    char c = s[n - 1 - k];
    if (k > 0 && k % 3 == 0 && c != '-') out.insert(out.begin(), ',');
    out.insert(out.begin(), c);
  }
  return out;
}

std::string StringUtility::convertCentsToDollarString(double cents) {
  double dollars = std::floor(cents / 100);
  double rest = cents - dollars * 100;
  std::string restText = rt::numberToText(rest);
  // 1205 cents leaves a rest of 5, which has to read "$12.05" and not "$12.5".
  if (restText.size() == 1) restText = "0" + restText;
  return "$" + rt::numberToText(dollars) + "." + restText;
}

std::string StringUtility::convertFramesToTimecode(double frames, bool showHundredths, bool showHours) {
  double hours = 0;
  if (showHours) {
    // 108000 is 30 frames times 3600 seconds. Without hours this step is skipped and the minutes
    // run past 59.
    hours = std::floor(frames / 108000);
    frames -= hours * 108000;
  }
  double minutes = std::floor(frames / 1800);
  frames -= minutes * 1800;
  double seconds = std::floor(frames / 30);
  // The frames left within the second, as hundredths: 1845 frames are 1 minute, 1 second and 15
  // frames, so 15 / 30 * 100 = 50 and the text is "01:01:50".
  double hundredths = rt::num::round((frames - seconds * 30) / 30 * 100);
  std::string out;
  if (showHours) out += padTwo(hours) + ":";
  out += padTwo(minutes) + ":" + padTwo(seconds);
  if (showHundredths) out += ":" + padTwo(hundredths);
  return out;
}

std::string StringUtility::convertTimestampToDate(double timestamp, const std::string& format, bool universalTime) {
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  // floor keeps times before 1970 in the right second: -1 ms becomes second -1, where a plain cast
  // would give 0.
  std::time_t secs = static_cast<std::time_t>(std::floor(timestamp / 1000));
  std::tm tm{};
  if (universalTime) gmtime_r(&secs, &tm);
  else localtime_r(&secs, &tm);
  const int day = tm.tm_mday;
  const int month = tm.tm_mon + 1;
  const int year = tm.tm_year + 1900;

  std::string monthToken;
  // Longer tokens are tried first, since "M" would also be found inside "MM". MM is the padded
  // number, mm the plain number, M the full name and m its first three letters.
  for (const char* t : {"MM", "mm", "M", "m"}) {
    if (format.find(t) != std::string::npos) {
      monthToken = t;
      break;
    }
  }
  std::string dayToken = format.find("DD") != std::string::npos ? "DD" : format.find("dd") != std::string::npos ? "dd" : "";
  std::string yearToken =
      format.find("YYYY") != std::string::npos ? "YYYY" : format.find("YY") != std::string::npos ? "YY" : "";

  std::string monthText;
  if (monthToken == "MM") monthText = padTwo(month);
  else if (monthToken == "mm") monthText = std::to_string(month);
  else if (monthToken == "M") monthText = kMonths[month - 1];
  else if (monthToken == "m") monthText = std::string(kMonths[month - 1]).substr(0, 3);
  std::string dayText = dayToken == "DD" ? padTwo(day) : std::to_string(day);
  std::string yearText = std::to_string(year);
  // Drops the first two digits: 2015 becomes "15".
  if (yearToken == "YY") yearText = yearText.size() > 2 ? yearText.substr(2) : yearText;

  std::string out = format;
  replaceFirst(out, monthToken, monthText);
  replaceFirst(out, dayToken, dayText);
  replaceFirst(out, yearToken, yearText);
  return out;
}

}  // namespace marrowby::api::utils

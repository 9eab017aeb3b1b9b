/*
 * Passes finished log lines to one shared sink and builds the prefix that goes before them.
 */
#include "marrowby/api/utils/Tracer.hpp"

#include <cmath>

#include "rt/core/Context.hpp"
#include "rt/core/NumberText.hpp"

namespace marrowby::api::utils {

namespace {
// A function-local static is built on first use, so lines logged during start-up already find it.
Tracer::Sink& sink() {
  static Tracer::Sink s;
  return s;
}
}  // namespace

void Tracer::setOutputSink(Sink s) { sink() = std::move(s); }

void Tracer::traceMessage(const std::string& line) {
  if (sink()) sink()(line);
}

std::string Tracer::getTracePrefix() {
  std::string prefix;
  // The time code comes first, then the game's own prefix.
  if (useTimeCode) prefix += "[" + getTimeCode() + "]   ";
  if (prefixFunction) prefix += prefixFunction();
  return prefix;
}

std::string Tracer::getTimeCode() { return getTimeCode(rt::getTimer()); }

std::string Tracer::getTimeCode(double t) {
  // 61005 ms gives 61 seconds and 5 ms, then 1 minute and 1 second: "01:01:005". Minutes are not
  // carried into hours.
  double seconds = std::floor(t / 1000);
  double ms = t - seconds * 1000;
  double minutes = std::floor(seconds / 60);
  seconds -= minutes * 60;
  auto two = [](double v) { return (v < 10 ? "0" : "") + rt::numberToText(v); };
  std::string msText = rt::numberToText(ms);
  if (ms < 10) msText = "00" + msText;
  else if (ms < 100) msText = "0" + msText;
  return two(minutes) + ":" + two(seconds) + ":" + msText;
}

}  // namespace marrowby::api::utils

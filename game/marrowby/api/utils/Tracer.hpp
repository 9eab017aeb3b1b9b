#pragma once
// The game's one logger. Messages pass by level; each line gets an optional time
// code and the game's prefix (the day's frame counter). The output step drops
// every line unless a sink is attached (tests, and the --log flag).
#include <functional>
#include <string>
#include <utility>

#include "rt/core/Value.hpp"

namespace marrowby::api::utils {

class Tracer {
 public:
  static constexpr int ALL = 99;
  static constexpr int OUTPUT_LEVEL = 5;
  static constexpr int DEBUG_LEVEL = 4;
  static constexpr int INFO_LEVEL = 3;
  static constexpr int WARN_LEVEL = 2;
  static constexpr int ERROR_LEVEL = 1;
  static constexpr int OFF = 0;

  static inline bool useTimeCode = false;
  static inline std::function<std::string()> prefixFunction;
  static inline int level = ALL;

  template <class... A>
  static void debug(const A&... args) {
    if (level >= DEBUG_LEVEL) traceMessage(getTracePrefix() + join(args...));
  }
  template <class... A>
  static void log(const A&... args) {
    traceMessage(join(args...));
  }
  template <class... A>
  static void info(const A&... args) {
    if (level >= INFO_LEVEL) traceMessage(getTracePrefix() + join(args...));
  }
  template <class... A>
  static void warn(const A&... args) {
    if (level >= WARN_LEVEL) traceMessage(getTracePrefix() + join(args...));
  }
  template <class... A>
  static void error(const A&... args) {
    if (level >= ERROR_LEVEL) traceMessage("3:" + getTracePrefix() + join(args...));
  }
  template <class... A>
  static void output(const A&... args) {
    if (level >= OUTPUT_LEVEL) traceMessage(getTracePrefix() + join(args...));
  }
  static void msg(const std::string& message, int messageLevel = ALL) {
    if (level >= messageLevel) traceMessage(getTracePrefix() + message);
  }

  // The output step: drops the line (or hands it to the attached sink).
  static void traceMessage(const std::string& line);
  static std::string getTracePrefix();
  static std::string getTimeCode();
  static std::string getTimeCode(double elapsedMs);
  static void setLevel(int newLevel, bool withTimeCode = true) {
    level = newLevel;
    useTimeCode = withTimeCode;
  }
  static void setPrefixFunction(std::function<std::string()> fn) { prefixFunction = std::move(fn); }

  // Where passing lines go instead of nowhere; an empty function detaches.
  using Sink = std::function<void(const std::string&)>;
  static void setOutputSink(Sink sink);

 private:
  template <class... A>
  static std::string join(const A&... args) {
    std::string out;
    bool first = true;
    ((out += (first ? "" : ","), out += text(args), first = false), ...);
    return out;
  }
  static std::string text(const std::string& s) { return s; }
  static std::string text(const char* s) { return s; }
  static std::string text(const std::exception& e) { return e.what(); }
  template <class T>
  static std::string text(const T& v) {
    return rt::Value(v).toText();
  }
};

}  // namespace marrowby::api::utils

#include "rt/core/Log.hpp"

#include <cstdio>
#include <map>

namespace rt::log {

namespace {
std::map<int, Sink>& sinks() {
  static std::map<int, Sink> s;
  return s;
}
int g_next = 1;
bool g_stderr = true;
const char* levelName(Level l) {
  switch (l) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warn: return "warning";
    case Level::Error: return "error";
  }
  return "?";
}
}  // namespace

int addSink(Sink sink) {
  int id = g_next++;
  sinks().emplace(id, std::move(sink));
  return id;
}

void removeSink(int id) { sinks().erase(id); }

void setStderrFallback(bool on) { g_stderr = on; }

void write(Level level, std::string_view message) {
  if (sinks().empty()) {
    if (g_stderr && level >= Level::Warn)
      std::fprintf(stderr, "crispora %s: %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
    return;
  }
  // Copy: a sink may remove itself.
  auto copy = sinks();
  for (auto& [id, s] : copy) s(level, message);
}

}  // namespace rt::log

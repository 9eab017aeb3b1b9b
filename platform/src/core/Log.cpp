#include "rt/core/Log.hpp"

#include <cstdio>
#include <map>
#include <mutex>

namespace rt::log {

namespace {
std::map<int, Sink>& sinks() {
  static std::map<int, Sink> s;
  return s;
}
// The asset data may be read on a worker thread while the window opens, and either may log.
std::mutex g_sinksMutex;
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
  std::lock_guard lock(g_sinksMutex);
  int id = g_next++;
  sinks().emplace(id, std::move(sink));
  return id;
}

void removeSink(int id) {
  std::lock_guard lock(g_sinksMutex);
  sinks().erase(id);
}

void setStderrFallback(bool on) { g_stderr = on; }

void write(Level level, std::string_view message) {
  std::unique_lock lock(g_sinksMutex);
  if (sinks().empty()) {
    lock.unlock();
    if (g_stderr && level >= Level::Warn)
      std::fprintf(stderr, "crispora %s: %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
    return;
  }
  // Copy: a sink may remove itself.
  auto copy = sinks();
  lock.unlock();
  for (auto& [id, s] : copy) s(level, message);
}

}  // namespace rt::log

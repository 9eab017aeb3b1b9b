/*
 * Sets the session bus address to "disabled:" for this process when neither the environment nor
 * the runtime directory offers a bus, and builds an environment for child processes without that
 * setting. g_added ties the two together, so an inherited address is passed on.
 */
#include "rt/system/SessionBus.hpp"

#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace rt {

namespace {
constexpr const char* kAddress = "DBUS_SESSION_BUS_ADDRESS";
bool g_added = false;
}  // namespace

void leaveSessionBusUnstarted() {
  if (std::getenv(kAddress)) return;
  // The user's bus of a systemd session, which D-Bus finds on its own.
  if (const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR")) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(runtimeDir) / "bus", ec)) return;
  }
  g_added = setenv(kAddress, "disabled:", 1) == 0;
}

std::vector<std::string> environmentForChildren() {
  std::vector<std::string> out;
  const std::size_t nameLength = std::strlen(kAddress);
  for (char** e = environ; e && *e; ++e) {
    // The "=" test spares variables whose names merely begin with kAddress.
    if (g_added && std::strncmp(*e, kAddress, nameLength) == 0 && (*e)[nameLength] == '=') continue;
    out.emplace_back(*e);
  }
  return out;
}

}  // namespace rt

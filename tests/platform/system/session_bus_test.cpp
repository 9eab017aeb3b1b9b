/*
 * Checks what rt::leaveSessionBusUnstarted does to the session bus address when it is set, when
 * only a socket file exists and when there is neither. The test changes the environment of its own
 * process, so it puts the former values back at the end. The cases depend on their order, as each
 * starts from the environment the one before it left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "support/TempDir.hpp"
#include "rt/system/SessionBus.hpp"

namespace {

bool childrenSee(const std::string& entry) {
  const auto env = rt::environmentForChildren();
  return std::find(env.begin(), env.end(), entry) != env.end();
}

// A bus that is named, or whose socket exists, is left to D-Bus; with neither,
// the game's own process is told there is none, and programs it starts are not.
TEST(SessionBus, OnlyAMissingBusIsLeftUnstartedAndOnlyForTheGame) {
  testing_support::TempDir runtimeDir;
  const char* oldAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied now, since the setenv calls below may invalidate what getenv returned. The old pointer
  // is later used only to tell an unset variable from an empty one.
  const std::string keptAddress = oldAddress ? oldAddress : "";
  const char* oldRuntimeDir = std::getenv("XDG_RUNTIME_DIR");
  const std::string keptRuntimeDir = oldRuntimeDir ? oldRuntimeDir : "";
  setenv("XDG_RUNTIME_DIR", runtimeDir.path().c_str(), 1);

  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/somewhere/bus", 1);
  rt::leaveSessionBusUnstarted();
  EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/somewhere/bus");

  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // An empty ordinary file is enough to stand for the socket; nothing listens on it.
  std::ofstream(runtimeDir.path() / "bus") << "";
  rt::leaveSessionBusUnstarted();
  EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);

  std::filesystem::remove(runtimeDir.path() / "bus");
  rt::leaveSessionBusUnstarted();
  EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
  EXPECT_FALSE(childrenSee("DBUS_SESSION_BUS_ADDRESS=disabled:"));
  EXPECT_TRUE(childrenSee("XDG_RUNTIME_DIR=" + runtimeDir.path().string()));

  for (const auto& [name, had, value] : {std::tuple{"DBUS_SESSION_BUS_ADDRESS", oldAddress != nullptr, keptAddress},
                                          std::tuple{"XDG_RUNTIME_DIR", oldRuntimeDir != nullptr, keptRuntimeDir}}) {
    if (had)
      setenv(name, value.c_str(), 1);
    else
      unsetenv(name);
  }
}

}  // namespace

#pragma once
// Where no D-Bus session bus runs (a bare X server, a virtual display), the
// D-Bus library starts one for the first program that asks: it forks the
// whole process to run dbus-launch, a tenth of a second or more, and SDL asks
// while opening the window, for screen-saver and input-method services that
// nothing serves there. The window's program tells D-Bus there is no bus to
// start, and SDL goes on without it as it does where D-Bus is missing.
#include <string>
#include <vector>

namespace rt {

// Call before any thread starts: it changes the environment. Does nothing
// where a session bus is named or its socket exists.
void leaveSessionBusUnstarted();

// The environment for programs the game starts (a browser for a link): the one
// the game was given, without what leaveSessionBusUnstarted added.
std::vector<std::string> environmentForChildren();

}  // namespace rt

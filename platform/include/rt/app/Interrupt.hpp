#pragma once
// Ctrl-C and SIGTERM, for the window and the headless run alike: the first asks
// the game to stop after its frame, so the run ends cleanly; a second one ends
// the process at once, in case a frame never ends.

namespace rt {

// Replaces the handlers of SIGINT and SIGTERM (SDL, told to leave them alone,
// installs none of its own).
void installInterruptHandlers();
// Whether a first signal has come since the handlers were installed.
bool interruptRequested();

}  // namespace rt

#include "rt/app/Interrupt.hpp"

#include <signal.h>

#include <csignal>

namespace rt {

namespace {

volatile std::sig_atomic_t g_interrupts = 0;

void onInterrupt(int sig) {
  if (g_interrupts != 0) {
    // The second one: the default action, which ends the process now. The signal
    // is blocked while this handler runs and is delivered as it returns.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return;
  }
  g_interrupts = 1;
}

}  // namespace

void installInterruptHandlers() {
  g_interrupts = 0;
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  // Either signal counts for both: Ctrl-C and then SIGTERM ends it too.
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

bool interruptRequested() { return g_interrupts != 0; }

}  // namespace rt

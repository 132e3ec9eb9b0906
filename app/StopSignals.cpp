/*
 * One process-wide flag joins the signal handler to the code that polls it, so Install must run
 * first and EndByReceived needs a signal already noted.
 */
#include "app/StopSignals.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// A volatile sig_atomic_t is a type that a handler may write while other code reads it.
volatile std::sig_atomic_t receivedSignal = 0;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

void Note(int signal) { receivedSignal = signal; }

}  // namespace

void StopSignals::Install() {
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) sigaction(signal, &action, nullptr);
}

int StopSignals::received() { return receivedSignal; }

const char* StopSignals::Name(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

void StopSignals::EndByReceived() {
  const int signal = receivedSignal;
  std::fflush(stdout);
  std::fflush(stderr);
  // With Note still installed, raise would only set the flag again and return.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);  // not reached: the default action of these signals ends the process
}

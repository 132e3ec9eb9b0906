#pragma once
// SIGINT, SIGTERM and SIGHUP end a run as a quit does. The handler only notes the signal; the frame
// loop sees it and quits the game (its quit handlers run, the save is written), and the process then
// ends by the same signal, so whoever started it sees the conventional status (the shell shows
// 128 + the signal's number).
class StopSignals {
 public:
  static void Install();
  // The signal received since Install, or 0.
  static int received();
  // "SIGTERM", ...
  static const char* Name(int signal);
  // Flushes the output and ends the process by the received signal, with its default action.
  [[noreturn]] static void EndByReceived();
};

// tarmac: runs the game headless; development subcommands hang off the same executable.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>

#include "app/Commands.hpp"
#include "app/StopSignals.hpp"

int main(int argc, char** argv) {
  // Progress lines reach a pipe as they are printed, not when the run ends.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  CLI::App app{"Tarmac, an open-city driving game, run headless"};
  int exitCode = 0;
  AddPlayOptions(app, exitCode);
  AddSaveCommands(app, exitCode);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    fmt::print(stderr, "tarmac: {}\nRun with --help for the options.\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    // Commands run inside parse; a failure of theirs ends the run with a message, not a crash.
    fmt::print(stderr, "tarmac: {}\n", e.what());
    return 1;
  }
  if (StopSignals::received()) StopSignals::EndByReceived();
  return exitCode;
}

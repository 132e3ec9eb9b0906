// `tarmac save ...`: development tools for save and damage files.
#include "app/Commands.hpp"

void AddSaveCommands(CLI::App& app, int& /*exitCode*/) {
  app.add_subcommand("save", "Development tools for save and damage files")->require_subcommand(1);
}

#pragma once
// Each command registers its options on the executable and sets the exit code when it runs.
#include <CLI/CLI.hpp>

// The game itself: runs when no subcommand is given.
void AddPlayOptions(CLI::App& app, int& exitCode);
// `tarmac save ...`: development tools for save and damage files.
void AddSaveCommands(CLI::App& app, int& exitCode);

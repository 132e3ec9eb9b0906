// `tarmac save ...`: development tools for save and damage files.
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Commands.hpp"
#include "data/FileData.hpp"
#include "engine/serialization/NrbfJson.hpp"
#include "engine/serialization/NrbfReader.hpp"

namespace {

// Prints the graph of a save or damage file as JSON, members under their stored names.
int Dump(const std::string& file) {
  std::string error;
  const auto bytes = FileData::ReadBytes(file, engine::NrbfLimits{}.maxBytes, error);
  const auto graph = bytes ? engine::NrbfReader::Read(*bytes, &error) : std::nullopt;
  if (!graph) {
    fmt::print(stderr, "tarmac save dump: cannot read {}: {}\n", file, error);
    return 1;
  }
  try {
    fmt::print("{}\n", engine::NrbfJson::ToJson(*graph).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  } catch (const engine::NrbfError& e) {
    fmt::print(stderr, "tarmac save dump: cannot show {}: {}\n", file, e.what());
    return 1;
  }
  return 0;
}

}  // namespace

void AddSaveCommands(CLI::App& app, int& exitCode) {
  CLI::App* save = app.add_subcommand("save", "Development tools for save and damage files");
  auto file = std::make_shared<std::string>();
  CLI::App* dump = save->add_subcommand("dump", "Print a save or damage file as JSON");
  dump->add_option("FILE", *file, "The file to print")->required();
  dump->callback([file, &exitCode] { exitCode = Dump(*file); });
  // A word that is no command gets this message instead of CLI11's "A subcommand is required".
  save->allow_extras();
  save->callback([save] {
    const std::vector<std::string> extras = save->remaining();
    if (save->get_subcommands().empty() && extras.empty())
      throw CLI::ValidationError("save", "a command is needed (the commands are: dump)");
    if (save->get_subcommands().empty() && !extras.front().starts_with('-'))
      throw CLI::ValidationError("save", fmt::format("unknown command '{}' (the commands are: dump)", extras.front()));
    if (!extras.empty()) throw CLI::ExtrasError("save", extras);
  });
}

// `tarmac save ...`: development tools for save and damage files.
#include <fmt/format.h>

#include <memory>
#include <string>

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
  CLI::App* save = app.add_subcommand("save", "Development tools for save and damage files")->require_subcommand(1);
  auto file = std::make_shared<std::string>();
  CLI::App* dump = save->add_subcommand("dump", "Print a save or damage file as JSON");
  dump->add_option("FILE", *file, "The file to print")->required();
  dump->callback([file, &exitCode] { exitCode = Dump(*file); });
}

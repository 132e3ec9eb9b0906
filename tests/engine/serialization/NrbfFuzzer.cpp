// libFuzzer entry point for the stream reader, built in the fuzz configuration (clang) and run by
// scripts/fuzz, which CI calls after the tests, seeded with corpus/ (NrbfCorpus.hpp); new inputs go
// to a scratch folder.
// Whatever the reader accepts must write and read back as the same graph.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/serialization/NrbfJson.hpp"
#include "engine/serialization/NrbfReader.hpp"
#include "engine/serialization/NrbfWriter.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::NrbfLimits limits;
  limits.maxArrayLength = 1 << 16;
  const auto graph = engine::NrbfReader::Read(bytes, nullptr, limits);
  if (!graph) return 0;
  const std::string again = engine::NrbfWriter::Write(*graph);
  const auto reread = engine::NrbfReader::Read(again, nullptr, limits);
  if (!reread) std::abort();
  try {
    if (engine::NrbfJson::ToJson(*reread) != engine::NrbfJson::ToJson(*graph)) std::abort();
  } catch (const engine::NrbfError&) {
    // a chain of references too deep to show
  }
  return 0;
}

// libFuzzer entry point for the stream reader, for runs by hand with clang:
//   cmake --build --preset debug --target tarmac_nrbf_fuzz
//   mkdir -p build/fuzz
//   build/debug/tests/engine/serialization/nrbf_fuzzer -max_total_time=60 -rss_limit_mb=512 build/fuzz tests/engine/serialization/corpus
// New inputs go to the first folder; the second holds the seeds (NrbfCorpus.hpp).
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

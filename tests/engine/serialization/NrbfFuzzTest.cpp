#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/NrbfJson.hpp"
#include "engine/serialization/NrbfReader.hpp"
#include "engine/serialization/NrbfWriter.hpp"
#include "tests/engine/serialization/NrbfCorpus.hpp"
#include "tests/engine/serialization/NrbfMutator.hpp"
#include "tests/engine/serialization/NrbfTestGraphs.hpp"

namespace tarmac::test {
namespace {

// Mutated streams, ours and the reference writer's, never break the reader, and whatever it accepts
// writes and reads back as the same graph. Runs under the sanitizers of the debug build.
TEST(NrbfFuzz, MutatedStreamsNeverBreakTheReader) {
  // The small seeds: every round shows the graph as JSON twice, which costs too much for whole
  // saves; those go through the save loop (SaveFuzzTest), which binds them as well.
  std::vector<std::string> seeds = NrbfCorpus(4096);
  ASSERT_FALSE(seeds.empty());
  seeds.push_back(engine::NrbfWriter::Write(VariedGraph()));
  engine::NrbfLimits limits;
  limits.maxArrayLength = 1 << 16;  // keeps the JSON of a long run of nulls small
  NrbfMutator mutator(20260601);
  int accepted = 0;
  for (int round = 0; round < 15000; ++round) {
    std::string bytes = seeds[mutator.Below(static_cast<std::uint32_t>(seeds.size()))];
    for (std::uint32_t edits = 1 + mutator.Below(3); edits > 0; --edits) mutator.Mutate(bytes);
    const auto graph = engine::NrbfReader::Read(bytes, nullptr, limits);
    if (!graph) continue;
    ++accepted;
    nlohmann::ordered_json json;
    try {
      json = engine::NrbfJson::ToJson(*graph);
    } catch (const engine::NrbfError&) {
      continue;  // a chain of references too deep to show
    }
    const std::string again = engine::NrbfWriter::Write(*graph);
    const auto reread = engine::NrbfReader::Read(again, nullptr, limits);
    ASSERT_TRUE(reread) << "round " << round;
    ASSERT_EQ(engine::NrbfJson::ToJson(*reread), json) << "round " << round;
  }
  EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace tarmac::test

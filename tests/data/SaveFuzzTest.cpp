#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cars/CarDamageSaver.hpp"
#include "data/GameData.hpp"
#include "data/SaveGraphBuilder.hpp"
#include "data/SaveGraphReader.hpp"
#include "engine/core/Log.hpp"
#include "engine/serialization/NrbfReader.hpp"
#include "engine/serialization/NrbfWriter.hpp"
#include "tests/data/SaveProbes.hpp"
#include "tests/engine/serialization/NrbfCorpus.hpp"
#include "tests/engine/serialization/NrbfMutator.hpp"

namespace tarmac::test {
namespace {

template <class T>
void BindAndRoundTrip(const engine::NrbfGraph& graph, int round) {
  const auto record = SaveGraphReader::Read<T>(graph);
  if (!record) return;
  const std::string again = engine::NrbfWriter::Write(SaveGraphBuilder::Build(*record));
  const auto reread = engine::NrbfReader::Read(again);
  ASSERT_TRUE(reread) << "round " << round;
  const auto back = SaveGraphReader::Read<T>(*reread);
  ASSERT_TRUE(back) << "round " << round;
  ASSERT_EQ(SaveDump::Of(*back), SaveDump::Of(*record)) << "round " << round;
}

// Mutated save and damage files, ours and the reference writer's, never break reading and binding,
// and whatever binds saves and reads back the same. Runs under the sanitizers of the debug build.
TEST(SaveFuzz, MutatedFilesNeverBreakLoading) {
  std::vector<std::string> seeds = NrbfCorpus();
  ASSERT_FALSE(seeds.empty());
  seeds.push_back(engine::NrbfWriter::Write(SaveGraphBuilder::Build(SaveFiller::Make<GameData>())));
  seeds.push_back(engine::NrbfWriter::Write(SaveGraphBuilder::Build(SaveFiller::Make<CarDamageSaver>())));
  NrbfMutator mutator(1103);
  const engine::LogCapture quiet;  // numbers that are no enumeration value are logged
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = seeds[mutator.Below(static_cast<std::uint32_t>(seeds.size()))];
    for (std::uint32_t edits = 1 + mutator.Below(3); edits > 0; --edits) mutator.Mutate(bytes);
    const auto graph = engine::NrbfReader::Read(bytes);
    if (!graph) continue;
    BindAndRoundTrip<GameData>(*graph, round);
    BindAndRoundTrip<CarDamageSaver>(*graph, round);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace tarmac::test

// The save file codec against the standard's reference writer and reader (mono): writing and reading
// one full save graph of 6 and of 60 vehicles. After the benchmarks, the reference program times
// the same files and the ratios are printed.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/save/FullSave.hpp"
#include "data/SaveGraphBuilder.hpp"
#include "data/SaveGraphReader.hpp"
#include "engine/serialization/NrbfReader.hpp"
#include "engine/serialization/NrbfWriter.hpp"

namespace {

std::string Encode(const GameData& data) { return engine::NrbfWriter::Write(SaveGraphBuilder::Build(data)); }

void BM_WriteSave(benchmark::State& state) {
  const GameData data = FullSave(static_cast<int>(state.range(0)));
  std::string bytes;
  for (auto _ : state) {
    bytes.clear();
    engine::NrbfWriter::Write(SaveGraphBuilder::Build(data), bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_WriteSave)->Arg(6)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_ReadSave(benchmark::State& state) {
  const std::string bytes = Encode(FullSave(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    const auto graph = engine::NrbfReader::Read(bytes);
    auto data = SaveGraphReader::Read<GameData>(*graph);
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_ReadSave)->Arg(6)->Arg(60)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration in nanoseconds, by benchmark name.
class Recorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions, the median stands for the benchmark.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if ((run.run_type == Run::RT_Iteration || median) && run.iterations > 0) {
        nanoseconds[run.run_name.str()] = run.GetAdjustedRealTime() * TimeUnitToNanoseconds(run.time_unit);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  static double TimeUnitToNanoseconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      case benchmark::kNanosecond: return 1.0;
    }
    return 1.0;
  }
  std::map<std::string, double> nanoseconds;
};

// Runs the reference program's timing mode on `file`; false when it cannot run.
bool ReferenceTimes(const std::filesystem::path& file, int loops, double& readNs, double& writeNs) {
#ifdef TARMAC_INTEROP_EXE
  const std::string command = fmt::format("'{}' '{}' bench '{}' {}", TARMAC_MONO, TARMAC_INTEROP_EXE, file.string(), loops);
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char line[256] = {};
  const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
  const bool ok = ::pclose(pipe) == 0 && got;
  return ok && std::sscanf(line, "read_ns=%lf write_ns=%lf", &readNs, &writeNs) == 2;
#else
  (void)file, (void)loops, (void)readNs, (void)writeNs;
  return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("tarmac-bench-save-{}", ::getpid());
  std::filesystem::create_directories(folder);
  fmt::print("\nreference writer and reader (mono) on the same graphs:\n");
  for (int vehicles : {6, 60}) {
    const std::filesystem::path file = folder / fmt::format("save{}.gd", vehicles);
    std::ofstream(file, std::ios::binary) << Encode(FullSave(vehicles));
    double readNs = 0, writeNs = 0;
    if (!ReferenceTimes(file, vehicles == 6 ? 400 : 60, readNs, writeNs)) {
      fmt::print("  {} vehicles: the reference program is not available\n", vehicles);
      continue;
    }
    const double ourWrite = recorder.nanoseconds[fmt::format("BM_WriteSave/{}", vehicles)];
    const double ourRead = recorder.nanoseconds[fmt::format("BM_ReadSave/{}", vehicles)];
    fmt::print("  {:2} vehicles: write {:8.1f} us (ours {:6.1f} us, {:5.1f}x faster), read {:8.1f} us (ours {:6.1f} us, {:5.1f}x faster)\n",
               vehicles, writeNs / 1e3, ourWrite / 1e3, ourWrite > 0 ? writeNs / ourWrite : 0.0, readNs / 1e3, ourRead / 1e3,
               ourRead > 0 ? readNs / ourRead : 0.0);
  }
  std::filesystem::remove_all(folder);
  return 0;
}

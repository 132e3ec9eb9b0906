// The save file codec against the standard's reference writer and reader (mono), both on the same
// files: a long-played game's save of 6 and of 60 vehicles as the reference writer writes it (with
// its shared texts and empty arrays). Ours reads a file into records and writes those records; the
// reference program then times its own read of the file and write of what it read, and the ratios
// are printed. Both sides report the best of several rounds, so that a busy machine disturbs the
// ratios less.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/FileData.hpp"
#include "data/GameData.hpp"
#include "data/SaveGraphBuilder.hpp"
#include "data/SaveGraphReader.hpp"
#include "engine/serialization/NrbfReader.hpp"
#include "engine/serialization/NrbfWriter.hpp"

namespace {

constexpr int kVehicles[] = {6, 60};
constexpr int kRounds = 5;

std::optional<GameData> Decode(const std::string& bytes) {
  const auto graph = engine::NrbfReader::Read(bytes);
  return graph ? SaveGraphReader::Read<GameData>(*graph) : std::nullopt;
}

void ReadSave(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) {
    auto data = Decode(bytes);
    benchmark::DoNotOptimize(data);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void WriteSave(benchmark::State& state, const GameData& data) {
  std::string bytes;
  for (auto _ : state) {
    bytes.clear();
    engine::NrbfWriter::Write(SaveGraphBuilder::Build(data), bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

// Keeps each run's time per iteration in nanoseconds, by benchmark name.
class Recorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
        nanoseconds[run.run_name.function_name] = run.GetAdjustedRealTime() * TimeUnitToNanoseconds(run.time_unit);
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

// Runs the reference program with `arguments`; its first line of output, or none when it cannot run.
std::optional<std::string> Reference(const std::string& arguments) {
#ifdef TARMAC_INTEROP_EXE
  const std::string command = fmt::format("'{}' '{}' {}", TARMAC_MONO, TARMAC_INTEROP_EXE, arguments);
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  if (::pclose(pipe) != 0) return std::nullopt;
  return output.substr(0, output.find('\n'));
#else
  (void)arguments;
  return std::nullopt;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("tarmac-bench-save-{}", ::getpid());
  std::filesystem::create_directories(folder);
  std::map<int, std::string> files;
  std::map<int, GameData> records;
  for (int vehicles : kVehicles) {
    const std::filesystem::path file = folder / fmt::format("save{}.gd", vehicles);
    std::string error;
    const auto written = Reference(fmt::format("write-full '{}' {}", file.string(), vehicles));
    const auto bytes = written ? FileData::ReadBytes(file, engine::NrbfLimits{}.maxBytes, error) : std::nullopt;
    auto data = bytes ? Decode(*bytes) : std::nullopt;
    if (!data) {
      fmt::print(stderr, "the benchmark needs the reference program (mcs and mono) to write its files\n");
      std::filesystem::remove_all(folder);
      return 1;
    }
    files[vehicles] = *bytes;
    records[vehicles] = std::move(*data);
    for (auto* b : {benchmark::RegisterBenchmark(fmt::format("BM_ReadSave/{}", vehicles).c_str(), ReadSave, files[vehicles]),
                    benchmark::RegisterBenchmark(fmt::format("BM_WriteSave/{}", vehicles).c_str(), WriteSave, records[vehicles])}) {
      b->Unit(benchmark::kMicrosecond)->Repetitions(kRounds)->ReportAggregatesOnly(true)->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
      });
    }
  }
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();

  fmt::print("\nreference writer and reader (mono) on the same files:\n");
  for (int vehicles : kVehicles) {
    const std::filesystem::path file = folder / fmt::format("save{}.gd", vehicles);
    double readNs = 0, writeNs = 0;
    const auto line = Reference(fmt::format("bench '{}' {} {}", file.string(), vehicles == 6 ? 200 : 40, kRounds));
    if (!line || std::sscanf(line->c_str(), "read_ns=%lf write_ns=%lf", &readNs, &writeNs) != 2) {
      fmt::print("  {} vehicles: the reference program did not time the file\n", vehicles);
      continue;
    }
    const double ourWrite = recorder.nanoseconds[fmt::format("BM_WriteSave/{}", vehicles)];
    const double ourRead = recorder.nanoseconds[fmt::format("BM_ReadSave/{}", vehicles)];
    fmt::print("  {:2} vehicles, {:.1f} KB: write {:8.1f} us (ours {:6.1f} us, {:5.1f}x faster), read {:8.1f} us (ours {:6.1f} us, {:5.1f}x faster)\n",
               vehicles, static_cast<double>(files[vehicles].size()) / 1024.0, writeNs / 1e3, ourWrite / 1e3,
               ourWrite > 0 ? writeNs / ourWrite : 0.0, readNs / 1e3, ourRead / 1e3, ourRead > 0 ? readNs / ourRead : 0.0);
  }
  std::filesystem::remove_all(folder);
  return 0;
}

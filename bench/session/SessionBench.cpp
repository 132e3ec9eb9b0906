// Whole sessions of the default game as `tarmac --autoplay` plays them, from the first scene, in a
// fresh data folder, on the main thread's loop at 60 frames a second of game time:
//   BM_SessionSpeed      ten game minutes; game_to_real is game seconds per wall second (the issue
//                        asks for 20 or more in a release build on one core)
//   BM_SessionMemory     an hour of game time; the process's peak resident memory at the 10th and
//                        the 60th minute, and the growth between them (flat is the goal)
// The free-roam frame with full traffic beside the physics step alone is tarmac_traffic_bench.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/DefaultContent.hpp"
#include "content/autoplay/SessionPlayer.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Application.hpp"
#include "engine/scene/SceneManager.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string FreshDataFolder() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarmac_session_bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

// The peak resident memory of the process so far, in MiB (VmHWM).
double PeakResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}

// One session from the first scene; `atMinute` runs at each whole minute of game time.
template <class AtMinute>
autoplay::SessionSummary PlaySession(double gameSeconds, AtMinute atMinute) {
  engine::Application::SetDataDir(FreshDataFolder());
  engine::Runtime runtime;
  engine::Random::InitState(1);
  RegisterDefaultContent();
  autoplay::SessionPlayer player(nullptr);
  engine::SceneManager::LoadScene(0);
  int minute = 0;
  while (runtime.time().time < gameSeconds) {
    player.BeforeFrame();
    runtime.Frame(kFrame);
    if (runtime.time().time >= (minute + 1) * 60.0) atMinute(++minute);
  }
  return player.summary();
}

void BM_SessionSpeed(benchmark::State& state) {
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    const autoplay::SessionSummary s = PlaySession(10 * 60.0, [](int) {});
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.counters["game_to_real"] = s.gameSeconds / real;
    state.counters["missions"] = s.results;
    state.counters["frames"] = static_cast<double>(s.frames);
  }
}
BENCHMARK(BM_SessionSpeed)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SessionMemory(benchmark::State& state) {
  for (auto _ : state) {
    double at10 = 0.0, at60 = 0.0;
    const autoplay::SessionSummary s = PlaySession(60 * 60.0, [&at10, &at60](int minute) {
      if (minute == 10) at10 = PeakResidentMiB();
      if (minute == 60) at60 = PeakResidentMiB();
    });
    state.counters["peak_MiB_min10"] = at10;
    state.counters["peak_MiB_min60"] = at60;
    state.counters["growth_MiB"] = at60 - at10;
    state.counters["missions"] = s.results;
  }
}
BENCHMARK(BM_SessionMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

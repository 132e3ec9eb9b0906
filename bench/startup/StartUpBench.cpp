// The start-up of the default game, from the first scene to free roam, as the executable runs it
// with every outside service answering. Time is wall time; the CPU column is the main thread's.
//   BM_StartUpToFreeRoam  the work of one launch in a fresh data folder: the data load, the services,
//                         consent, the ad networks, the opening interstitial (loaded and shown), the
//                         main and game scenes and the gameplay controller's start. Frames are
//                         stepped with simulated time, so the deliberate waits (the polls, the
//                         services' and the ad's scripted delays) cost only the frames they span.
//   Counters (of the median launch):
//     frames, simulated_s    the frames of the last launch and the game time they stand for.
//     wait_frames_ms         what the frames cost as frames: each at the median of the frames
//                            around it. While the start-up waits, the game runs beneath it (the
//                            splash over the city, its traffic already driving), and those frames
//                            cost what any frame of that moment costs.
//     startup_minus_idle_ms  the start-up's own work: what the frames cost above their
//                            neighbours' median (the data load, the services' answers, the scene
//                            loads, the car's arrival). Every frame's excess counts, noise too, so
//                            the figure errs high. This is the figure read against the 50 ms
//                            start-up budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/startup/AdsSplash.hpp"
#include "content/DefaultContent.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Application.hpp"
#include "engine/scene/SceneManager.hpp"
#include "framework/GameStateManager.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameLimit = 3600;

std::string FreshDataFolder() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarmac_startup_bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Frames on each side whose median stands for what a frame of that moment costs.
constexpr int kNeighbours = 30;

struct FrameCosts {
  double frames = 0.0;  // each frame at its neighbours' median
  double excess = 0.0;  // what frames cost above that
};

// Of the launches, the middle one: a launch that another process on the machine slowed down
// does not move it.
double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

FrameCosts Split(const std::vector<double>& ms) {
  FrameCosts costs;
  std::vector<double> around;
  const int n = static_cast<int>(ms.size());
  for (int i = 0; i < n; ++i) {
    around.assign(ms.begin() + std::max(0, i - kNeighbours), ms.begin() + std::min(n, i + kNeighbours + 1));
    const auto middle = around.begin() + static_cast<std::ptrdiff_t>(around.size() / 2);
    std::nth_element(around.begin(), middle, around.end());
    costs.frames += std::min(ms[i], *middle);
    costs.excess += std::max(0.0, ms[i] - *middle);
  }
  return costs;
}

void BM_StartUpToFreeRoam(benchmark::State& state) {
  std::vector<double> frameMs;
  std::vector<double> waits, excesses;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Application::SetDataDir(FreshDataFolder());
    frameMs.clear();
    {
      engine::Runtime runtime;
      state.ResumeTiming();
      Clock::time_point frame = Clock::now();
      RegisterDefaultContent();
      engine::SceneManager::LoadScene(0);
      // The game scene's controller enters free roam at once; the start-up ends after it.
      const auto starting = [] { return AdsSplash::IsShowing() || GameStateManager::CurrentState() != GameState::Play; };
      while (static_cast<int>(frameMs.size()) < kFrameLimit && starting()) {
        runtime.Frames(1, kFrame);
        frameMs.push_back(MillisecondsSince(frame));  // the first also holds the content and the first scene
        frame = Clock::now();
      }
      state.PauseTiming();
      if (starting()) state.SkipWithError("the game did not reach free roam");
    }
    const FrameCosts launch = Split(frameMs);
    waits.push_back(launch.frames);
    excesses.push_back(launch.excess);
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frameMs.size());
  state.counters["simulated_s"] = static_cast<double>(frameMs.size()) * kFrame;
  state.counters["wait_frames_ms"] = Median(waits);
  state.counters["startup_minus_idle_ms"] = Median(excesses);
}
BENCHMARK(BM_StartUpToFreeRoam)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

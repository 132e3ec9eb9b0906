// The start-up of the default game, from the first scene to free roam, as the executable runs it
// with every outside service answering. Time is wall time; the CPU column is the main thread's.
//   BM_StartUpToFreeRoam  the work of one launch in a fresh data folder: the data load, the services,
//                         consent, the ad networks, the opening interstitial (loaded and shown), the
//                         main and game scenes and the gameplay controller's start. Frames are
//                         stepped with simulated time, so the deliberate waits (the polls, the
//                         services' and the ad's scripted delays) cost only the frames they span.
//   Counters (of the median of the five launches):
//     frames, simulated_s    the frames of the launch and the game time they stand for.
//     wait_frames_ms         what the frames cost as frames: each at the median of the 61 frames
//                            around it. While the start-up waits, the game runs beneath it (the
//                            splash over the city, its traffic already driving), and those frames
//                            cost what any frame of that moment costs.
//     startup_minus_idle_ms  the start-up's own work: what the frames that stand out from their
//                            neighbours (more than three median absolute deviations above their
//                            median) cost above that median — the data load, the services'
//                            answers, the scene loads, the car's arrival. This is the figure read
//                            against the 50 ms start-up budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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
// A frame does work of its own when it stands this many median absolute deviations of its
// neighbours above their median; below that it is a frame like the others, give or take noise.
constexpr double kStandsOut = 3.0;

struct FrameCosts {
  double frames = 0.0;  // each frame at its neighbours' median
  double excess = 0.0;  // what the frames that stand out cost above that
};

double Median(std::vector<double>& values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// The first `counted` frames of `ms`; the frames after them serve as neighbours only.
FrameCosts Split(const std::vector<double>& ms, int counted) {
  FrameCosts costs;
  std::vector<double> around, deviations;
  const int n = static_cast<int>(ms.size());
  for (int i = 0; i < counted; ++i) {
    around.assign(ms.begin() + std::max(0, i - kNeighbours), ms.begin() + std::min(n, i + kNeighbours + 1));
    const double median = Median(around);
    deviations.clear();
    for (double t : around) deviations.push_back(std::fabs(t - median));
    const double spread = Median(deviations);
    costs.frames += std::min(ms[i], median);
    if (ms[i] - median > kStandsOut * spread) costs.excess += ms[i] - median;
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
    int launchFrames = 0;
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
      launchFrames = static_cast<int>(frameMs.size());
      state.PauseTiming();
      if (starting()) state.SkipWithError("the game did not reach free roam");
      // Free-roam frames after the launch, the neighbours of its last frames.
      frame = Clock::now();
      for (int i = 0; i < kNeighbours; ++i) {
        runtime.Frames(1, kFrame);
        frameMs.push_back(MillisecondsSince(frame));
        frame = Clock::now();
      }
    }
    const FrameCosts launch = Split(frameMs, launchFrames);
    waits.push_back(launch.frames);
    excesses.push_back(launch.excess);
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frameMs.size() - kNeighbours);
  state.counters["simulated_s"] = static_cast<double>(frameMs.size() - kNeighbours) * kFrame;
  // Of the launches, the middle one: a launch that another process on the machine slowed down
  // does not move it.
  state.counters["wait_frames_ms"] = Median(waits);
  state.counters["startup_minus_idle_ms"] = Median(excesses);
}
BENCHMARK(BM_StartUpToFreeRoam)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

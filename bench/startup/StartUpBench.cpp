// The start-up of the default game, from the first scene to free roam, as the executable runs it
// with every outside service answering. Time is wall time; the CPU column is the main thread's.
//   BM_StartUpToFreeRoam  the work of one launch in a fresh data folder: the data load, the services,
//                         consent, the ad networks, the opening interstitial (loaded and shown), the
//                         main and game scenes and the gameplay controller's start. Frames are
//                         stepped with simulated time, so the deliberate waits (the polls, the
//                         services' and the ad's scripted delays) cost only their idle frames; the
//                         counters give the frames and the simulated seconds they stand for.
//   Counters:
//     idle_frames_ms         the same number of free-roam frames, stepped right after in the same
//                            runtime: what the idle frames behind the waits cost (the birth-year
//                            screen and the polls run over a city already in free roam).
//     startup_minus_idle_ms  the start-up's own work: the time of the launch less its idle frames.
//                            This is the figure read against the 50 ms start-up budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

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

void BM_StartUpToFreeRoam(benchmark::State& state) {
  int frames = 0;
  double launchMs = 0.0;
  double idleMs = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Application::SetDataDir(FreshDataFolder());
    {
      engine::Runtime runtime;
      state.ResumeTiming();
      const Clock::time_point launch = Clock::now();
      RegisterDefaultContent();
      engine::SceneManager::LoadScene(0);
      // The game scene's controller enters free roam at once; the start-up ends after it.
      const auto starting = [] { return AdsSplash::IsShowing() || GameStateManager::CurrentState() != GameState::Play; };
      for (frames = 0; frames < kFrameLimit && starting(); ++frames) runtime.Frames(1, kFrame);
      launchMs += MillisecondsSince(launch);
      state.PauseTiming();
      if (starting()) state.SkipWithError("the game did not reach free roam");
      const Clock::time_point idle = Clock::now();
      runtime.Frames(frames, kFrame);
      idleMs += MillisecondsSince(idle);
    }
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["frames"] = frames;
  state.counters["simulated_s"] = frames * kFrame;
  state.counters["idle_frames_ms"] = idleMs / runs;
  state.counters["startup_minus_idle_ms"] = (launchMs - idleMs) / runs;
}
BENCHMARK(BM_StartUpToFreeRoam)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

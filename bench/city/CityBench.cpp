// The default game's city, as the executable runs it.
//   BM_CityLoad       loads the City scene again in a running game and steps its first frame: the
//                     streets, blocks, buildings, ramps and quest zones, the navigation mesh built
//                     from them, and the gameplay controller's start with the free-roam map
//   BM_FreeRoamFrame  one 1/60 s frame of the whole game in free roam, from the first scene through
//                     the main scene to the city, with the player's car driving down its street from
//                     the start (put back there, untimed, every 10 s before it leaves the city)
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "cars/Player.hpp"
#include "content/DefaultContent.hpp"
#include "content/scenes/CityScene.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Application.hpp"
#include "engine/scene/SceneManager.hpp"
#include "framework/GameStateManager.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/InputManager.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kDriveFrames = 600;

// A data folder of its own, so that no player's save is touched.
std::string DataFolder() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarmac_city_bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

// The game from its first scene to free roam with the player's car; false (the benchmark skipped)
// when it does not get there.
bool ToFreeRoam(engine::Runtime& runtime, benchmark::State& state) {
  RegisterDefaultContent();
  engine::SceneManager::LoadScene(0);
  for (int i = 0; i < 1800 && GameStateManager::CurrentState() != GameState::Play; ++i) runtime.Frames(1, kFrame);
  if (Player::playerController()) return true;
  state.SkipWithError("the game did not reach free roam with the player's car");
  return false;
}

void BM_CityLoad(benchmark::State& state) {
  engine::Application::SetDataDir(DataFolder());
  engine::Runtime runtime;
  if (!ToFreeRoam(runtime, state)) return;
  for (auto _ : state) {
    engine::SceneManager::LoadScene(CityScene::kBuildIndex);
    runtime.Frames(1, kFrame);
  }
}
BENCHMARK(BM_CityLoad)->Unit(benchmark::kMillisecond);

void BM_FreeRoamFrame(benchmark::State& state) {
  engine::Application::SetDataDir(DataFolder());
  engine::Runtime runtime;
  if (!ToFreeRoam(runtime, state)) return;
  PlayerControllerBase* car = Player::playerController();
  const engine::Vector3 start = car->transform()->position();
  const engine::Quaternion heading = car->transform()->rotation();
  vehicle::InputManager::inputs()->throttleInput = 0.5f;
  int frames = 0;
  float fastest = 0.0f;
  for (auto _ : state) {
    runtime.Frames(1, kFrame);
    fastest = std::fmax(fastest, car->carController->speed());
    if (++frames % kDriveFrames != 0) continue;
    state.PauseTiming();
    car->SetPosition(start, heading);
    runtime.Frames(1, kFrame);
    state.ResumeTiming();
  }
  state.counters["top_speed_kmh"] = fastest;
}
BENCHMARK(BM_FreeRoamFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The default game's city, as the executable runs it.
//   BM_CityLoad       loads the City scene on its own: its streets, blocks, buildings, ramps and quest
//                     zones, and the navigation mesh built from them
//   BM_FreeRoamFrame  one 1/60 s frame of the whole game in free roam, from the first scene through
//                     the main scene to the city, with the player's car driving round its streets
#include <benchmark/benchmark.h>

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

// A data folder of its own, so that no player's save is touched.
std::string DataFolder() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarmac_city_bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

void BM_CityLoad(benchmark::State& state) {
  engine::Application::SetDataDir(DataFolder());
  engine::Runtime runtime;
  RegisterDefaultContent();
  for (auto _ : state) {
    engine::SceneManager::LoadScene(CityScene::kBuildIndex);
    runtime.Frames(1, kFrame);
  }
}
BENCHMARK(BM_CityLoad)->Unit(benchmark::kMillisecond);

void BM_FreeRoamFrame(benchmark::State& state) {
  engine::Application::SetDataDir(DataFolder());
  engine::Runtime runtime;
  RegisterDefaultContent();
  engine::SceneManager::LoadScene(0);
  for (int i = 0; i < 1800 && GameStateManager::CurrentState() != GameState::Play; ++i) runtime.Frames(1, kFrame);
  if (!Player::playerController()) {
    state.SkipWithError("the game did not reach free roam with the player's car");
    return;
  }
  // A wide circle at a steady part throttle keeps the car on the move through the streets.
  vehicle::InputManager::inputs()->throttleInput = 0.5f;
  vehicle::InputManager::inputs()->steerInput = 0.2f;
  runtime.Frames(300, kFrame);
  for (auto _ : state) runtime.Frames(1, kFrame);
  state.counters["speed_kmh"] = Player::playerController()->carController->speed();
}
BENCHMARK(BM_FreeRoamFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

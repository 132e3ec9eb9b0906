/*
 * Builds each test's world in a fixed order: the calendar and data folder are set before the
 * runtime is constructed, and the random stream is seeded after it.
 */
#include "tests/support/EngineFixture.hpp"

#include <atomic>
#include <unistd.h>

#include "engine/device/Application.hpp"

namespace tarmac::test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("tarmac-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Clears leftovers of an earlier process that had the same id.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

EngineTest::EngineTest() { Launch(engine::Clock::FromDate(2026, 6, 1, 12, 0, 0)); }

void EngineTest::Launch(std::int64_t calendarTicks) {
  engine::Clock::SetFixed(calendarTicks);
  engine::Application::SetDataDir(dataDir.path().string());
  runtime = std::make_unique<engine::Runtime>();
  engine::Random::InitState(12345);
}

void EngineTest::Relaunch() {
  // Read before the reset, since ending the runtime puts the clock back.
  const std::int64_t now = engine::Clock::NowTicks();
  runtime.reset();
  Launch(now);
}

}  // namespace tarmac::test

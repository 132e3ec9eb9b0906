#pragma once
// A fresh, seeded world per test: a runtime, a log capture, a fixed calendar clock, a seeded
// random stream and default device facts, with the persistent data folder in a temporary folder.
// The runtime puts the device back when it ends, so nothing here is reset by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"

namespace tarmac::test {

// A temporary folder that lives as long as the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  // The game ends before the test's own members go, as it would before its content.
  void TearDown() override { runtime.reset(); }

  // The next launch on the same device: the runtime ends and a new one starts with the same data
  // folder, the calendar where it stood and the test's seed.
  void Relaunch();

  // Steps frames of `seconds` real time each (60 fps by default).
  void Step(int frames = 1, float seconds = 1.0f / 60.0f) { runtime->Frames(frames, seconds); }

  // Steps frames until `done` holds, for work another thread finishes; the bound of wall time keeps
  // a broken worker or transfer from hanging the suite. False when it ran out.
  template <class F>
  bool StepUntil(F done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Declared first so the data folder outlives the runtime that writes into it.
  TempDir dataDir;
  std::unique_ptr<engine::LogCapture> log = std::make_unique<engine::LogCapture>();
  std::unique_ptr<engine::Runtime> runtime;

 private:
  void Launch(std::int64_t calendarTicks);
};

}  // namespace tarmac::test

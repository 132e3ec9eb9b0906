// tarmac: runs the game headless from the first scene, as fast as possible or at real time.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"

namespace {

struct Options {
  std::optional<int> frames;
  std::optional<double> seconds;
  bool realtime = false;
  double fps = 60.0;
  std::string dataDir;
  std::uint32_t seed = 1;
};

int Run(const Options& options) {
  engine::Random::InitState(options.seed);
  engine::Runtime runtime;
  runtime.CreateScene("Start", 0);

  const float frameSeconds = static_cast<float>(1.0 / options.fps);
  const int frameLimit = options.frames.value_or(-1);
  const double gameSecondsLimit = options.seconds.value_or(-1.0);
  const bool unbounded = frameLimit < 0 && gameSecondsLimit < 0;

  auto next = std::chrono::steady_clock::now();
  int frames = 0;
  while (!runtime.quitRequested()) {
    if (frameLimit >= 0 && frames >= frameLimit) break;
    if (gameSecondsLimit >= 0 && runtime.time().time >= gameSecondsLimit) break;
    if (unbounded && frames >= 600) break;
    runtime.Frame(frameSeconds);
    ++frames;
    if (options.realtime) {
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(frameSeconds));
      std::this_thread::sleep_until(next);
    }
  }
  runtime.Quit();
  fmt::print("tarmac: {} frames, {:.2f} s of game time\n", frames, runtime.time().time);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Tarmac, an open-city driving game, run headless"};
  Options options;
  app.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", options.seconds, "Stop after this much game time")->check(CLI::NonNegativeNumber);
  app.add_flag("--realtime", options.realtime, "Pace frames at real time (default: as fast as possible)");
  app.add_option("--fps", options.fps, "Frames per second of the loop")->check(CLI::Range(1.0, 1000.0));
  app.add_option("--data-dir", options.dataDir, "Folder for the save file and settings");
  app.add_option("--seed", options.seed, "Seed of the random numbers");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    fmt::print(stderr, "tarmac: {}\nRun with --help for the options.\n", e.what());
    return 2;
  }
  return Run(options);
}

// The main job: the game from its first scene, as fast as possible or paced at real time.
#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

#include <unistd.h>

#include "app/Commands.hpp"
#include "app/StopSignals.hpp"
#include "content/DefaultContent.hpp"
#include "content/autoplay/SessionPlayer.hpp"
#include "data/DataManager.hpp"
#include "data/FileData.hpp"
#include "data/UserData.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Application.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/storage/FolderLock.hpp"

namespace {

// An empty optional means the option was not given, which differs from a given 0: `--frames 0`
// runs no frame at all, while giving neither limit falls back to kDefaultFrames.
struct PlayOptions {
  std::optional<int> frames;
  std::optional<double> seconds;
  bool realtime = false;
  double fps = 60.0;
  std::string dataDir;
  std::uint32_t seed = 1;
  bool autoplay = false;
};

// With neither --frames nor --seconds the run stops after this many frames.
constexpr int kDefaultFrames = 600;
// Game seconds between the progress lines of an autoplay session on a terminal.
constexpr double kProgressSeconds = 60.0;

// Whether the whole text is one number, read into `value`.
template <class N>
bool ReadNumber(const std::string& text, N& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12abc" converts 12 but leaves
  // `stop` short of the end and is refused. Empty text and a number too large for N come back as
  // an error.
  return error == std::errc() && stop == end;
}

// Option checks with messages that say what is wanted; they run on the text before CLI11 converts it.
CLI::Validator WholeNumber(std::int64_t low, std::int64_t high, std::string wanted) {
  return CLI::Validator(
      [low, high, wanted](std::string& text) -> std::string {
        std::int64_t value = 0;
        if (ReadNumber(text, value) && value >= low && value <= high) return {};
        return "'" + text + "' is not " + wanted;
      },
      "");
}

// from_chars also reads "inf" and "nan" as doubles; the isfinite test turns both away with the
// same message as any other bad text.
CLI::Validator FiniteNumber(double low, double high, std::string wanted) {
  return CLI::Validator(
      [low, high, wanted](std::string& text) -> std::string {
        double value = 0;
        if (ReadNumber(text, value) && std::isfinite(value) && value >= low && value <= high) return {};
        return "'" + text + "' is not " + wanted;
      },
      "");
}

// Play takes an empty dataDir to mean that the option was not given, so `--data-dir ""` has to be
// stopped here or it would quietly select the default folder.
CLI::Validator NotEmpty(std::string what) {
  return CLI::Validator([what](std::string& text) { return text.empty() ? what + " is empty" : std::string(); }, "");
}

// One line on what the load found.
void ReportLoad() {
  const std::string path = FileData::PathOf(DataManager::SAVEFILE()).string();
  switch (DataManager::lastRead()) {
    case DataManagerBase::SaveFileState::Read: {
      // The profile may be null even after a read; the counts then print as 0.
      const UserData* profile = DataManager::UserData();
      fmt::print("tarmac: loaded {} ({} plays, {} wins)\n", path, profile ? profile->totalPlay() : 0,
                 profile ? profile->totalWin : 0);
      break;
    }
    case DataManagerBase::SaveFileState::Damaged:
      fmt::print("tarmac: {} could not be read and was kept aside as .damaged; a new player starts\n", path);
      break;
    default: fmt::print("tarmac: no save file at {}; a new player starts\n", path); break;
  }
}

// Returns the exit code: 2 for an unusable data folder, 1 for a folder lock not obtained, a failed
// save on quitting or a stuck autoplay session, otherwise 0.
int Play(const PlayOptions& options) {
  if (!options.dataDir.empty()) engine::Application::SetDataDir(options.dataDir);
  // Resolving the folder creates it; a folder that cannot be made is a bad option.
  const std::string dataFolder = engine::Application::persistentDataPath();
  // The error_code overload does not throw, so a path that cannot be examined takes the same exit
  // as one that is no folder.
  if (std::error_code ec; !std::filesystem::is_directory(dataFolder, ec)) {
    fmt::print(stderr, "tarmac: cannot use the data folder {}\n", dataFolder);
    return 2;
  }
  // One game per data folder for the whole run; a second one changes nothing and says why.
  std::string lockError;
  // Declared before the runtime, so it is destroyed after it: the folder stays locked through the
  // save in Quit and the runtime's own destruction.
  const std::optional<engine::FolderLock> lock = engine::FolderLock::Acquire(dataFolder, lockError);
  if (!lock) {
    fmt::print(stderr, "tarmac: cannot use the data folder {}: {}\n", dataFolder, lockError);
    return 1;
  }
  // From here a signal is only noted. One that comes during the start-up below ends the loop
  // before its first frame, and the run still goes through Quit.
  StopSignals::Install();
  engine::Runtime runtime;
  engine::Random::InitState(options.seed);
  RegisterDefaultContent();
  engine::SceneManager::LoadScene(0);
  // Serves twice: its address is the key that Add and Remove share, and its value keeps later
  // loads in the same run from being reported again.
  bool reported = false;
  DataManager::OnLoaded().Add(&reported, [&reported] {
    if (!reported) ReportLoad();
    reported = true;
  });

  const float frameSeconds = static_cast<float>(1.0 / options.fps);
  // A negative limit means none. `--seconds 30` alone gives -1 here and leaves the end to game
  // time; with both options the first limit reached wins; with neither, 600 frames at 60 fps make
  // about 10 s.
  const int frameLimit = options.frames.value_or(options.seconds ? -1 : kDefaultFrames);
  const double gameSecondsLimit = options.seconds.value_or(-1.0);

  std::unique_ptr<autoplay::SessionPlayer> player;
  if (options.autoplay)
    player = std::make_unique<autoplay::SessionPlayer>([](const std::string& line) { fmt::print("autoplay: {}\n", line); });
  // The progress line is for a person watching; a log file gets the play's own lines only.
  const bool progress = player && isatty(fileno(stdout));
  double nextProgress = kProgressSeconds;

  const auto started = std::chrono::steady_clock::now();
  auto next = started;
  int frames = 0;
  while (!runtime.quitRequested() && !StopSignals::received()) {
    // Both limits are tested before a frame is run, so a limit of 0 goes straight to the quit.
    if (frameLimit >= 0 && frames >= frameLimit) break;
    if (gameSecondsLimit >= 0 && runtime.time().time >= gameSecondsLimit) break;
    if (player) player->BeforeFrame();
    runtime.Frame(frameSeconds);
    if (progress && runtime.time().time >= nextProgress) {
      // Moves on from the last mark, not from the current time, so the lines stay tied to whole
      // minutes. At 125.4 s the clock part reads 02:05.
      nextProgress += kProgressSeconds;
      fmt::print("autoplay: [{:02}:{:02} of game time, {} missions done]\n", static_cast<int>(runtime.time().time) / 60,
                 static_cast<int>(runtime.time().time) % 60, player->summary().results);
    }
    ++frames;
    if (options.realtime) {
      // The deadline advances by one frame from the previous deadline, not from now. After a slow
      // frame it may already have passed; sleep_until then returns at once and the following
      // frames catch up, so the pace does not drift.
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(frameSeconds));
      std::this_thread::sleep_until(next);
    }
  }
  if (const int signal = StopSignals::received()) fmt::print("tarmac: {} received; quitting\n", StopSignals::Name(signal));
  // Taken just before Quit, so that the difference afterwards covers only what quitting wrote;
  // writes earlier in the run affect neither the message nor the exit code.
  const int writesBefore = DataManager::writeCount();
  const int failuresBefore = DataManager::failedWriteCount();
  runtime.Quit();
  int exitCode = 0;
  const std::string savePath = FileData::PathOf(DataManager::SAVEFILE()).string();
  // Failures are tested first: if quitting made one good write and one failed one, the run still
  // reports the failure.
  if (DataManager::failedWriteCount() > failuresBefore) {
    fmt::print(stderr, "tarmac: the save could not be written to {}: {}\n", savePath, DataManager::lastWriteError());
    exitCode = 1;
  } else if (DataManager::writeCount() > writesBefore) {
    fmt::print("tarmac: saved {}\n", savePath);
  } else {
    fmt::print("tarmac: nothing saved\n");
  }
  // The listener holds a reference to the local `reported`, so it has to go before this function
  // returns.
  DataManager::OnLoaded().Remove(&reported);
  fmt::print("tarmac: {} frames, {:.2f} s of game time\n", frames, runtime.time().time);
  if (player) {
    // Real time counts from just before the loop and includes the quit and its save.
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    fmt::print("autoplay: summary\n{}\n", player->summary().Describe(real));
    // A game that sat in a state past its time-out is a failed session.
    if (player->summary().stuck > 0 && exitCode == 0) exitCode = 1;
  }
  return exitCode;
}

}  // namespace

void AddPlayOptions(CLI::App& app, int& exitCode) {
  // CLI11 keeps references to these fields and fills them during parse, after this function has
  // returned. The copy of the pointer held by the callback keeps them alive as long as the app.
  auto options = std::make_shared<PlayOptions>();
  app.add_option("--frames", options->frames, "Stop after this many frames")
      ->check(WholeNumber(0, std::numeric_limits<int>::max(), "a whole number of frames, 0 or more"));
  app.add_option("--seconds", options->seconds, "Stop after this much game time")
      ->check(FiniteNumber(0.0, std::numeric_limits<double>::max(), "a number of seconds, 0 or more"));
  app.add_flag("--realtime", options->realtime, "Pace frames at real time (default: as fast as possible)");
  app.add_option("--fps", options->fps, "Frames per second of the loop")
      ->check(FiniteNumber(1.0, 1000.0, "a number of frames per second from 1 to 1000"));
  app.add_option("--data-dir", options->dataDir, "Folder for the save file and settings (default: $TARMAC_DATA_DIR, else $XDG_DATA_HOME/tarmac)")
      ->check(NotEmpty("the folder name"));
  // The check reads the text as a 64-bit integer, so 4294967296 and -1 are seen as they are and
  // refused before the conversion to 32 bits.
  app.add_option("--seed", options->seed, "Seed of the random numbers")
      ->check(WholeNumber(0, std::numeric_limits<std::uint32_t>::max(), "a whole number from 0 to 4294967295"));
  app.add_flag("--autoplay", options->autoplay,
               "Play a whole session as a player would: missions, police chases, end screens and ads, with a log and a summary");
  app.callback([&app, options, &exitCode] {
    // The app's callback also runs when a subcommand was parsed; the empty list is what keeps
    // `tarmac save dump FILE` from starting the game too.
    if (app.get_subcommands().empty()) exitCode = Play(*options);
  });
}

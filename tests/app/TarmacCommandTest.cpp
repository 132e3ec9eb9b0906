// The `tarmac` executable end to end: exit codes and what it prints for good and bad command lines,
// how a run ends (signals, a failed save) and several runs on one data folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/FileData.hpp"
#include "data/GameData.hpp"
#include "data/SaveGraphReader.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/serialization/NrbfReader.hpp"
#include "engine/storage/FolderLock.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSaveName = "com.tarmac.game";

struct RunResult {
  int exitCode = -1;  // -1 when it ended by a signal
  int signal = 0;     // the signal that ended it
  std::string output;  // stdout and stderr together
};

// A `tarmac` process, started without a shell; everything it prints is collected through a pipe.
class Tarmac {
 public:
  // `fileSizeLimit` caps the size of every file it writes, as a full disk would.
  explicit Tarmac(const std::vector<std::string>& args, std::optional<rlim_t> fileSizeLimit = {}) {
    std::vector<std::string> argv{TARMAC_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::dup2(fds[1], STDERR_FILENO);
      if (fileSizeLimit) {
        const rlimit limit{*fileSizeLimit, *fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
      }
      ::execv(raw[0], raw.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~Tarmac() {
    if (pid_ > 0) Wait();
  }
  Tarmac(const Tarmac&) = delete;
  Tarmac& operator=(const Tarmac&) = delete;

  // Reads what it prints until that holds `text`; false when it ends first.
  bool WaitForOutput(std::string_view text) {
    while (result_.output.find(text) == std::string::npos) {
      if (!ReadSome()) return false;
    }
    return true;
  }
  void Signal(int signal) const { ::kill(pid_, signal); }

  const RunResult& Wait() {
    while (ReadSome()) {
    }
    int status = 0;
    if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) {
      if (WIFEXITED(status)) result_.exitCode = WEXITSTATUS(status);
      if (WIFSIGNALED(status)) result_.signal = WTERMSIG(status);
    }
    pid_ = -1;
    return result_;
  }

 private:
  bool ReadSome() {
    if (out_ < 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n > 0) {
      result_.output.append(buffer, static_cast<std::size_t>(n));
      return true;
    }
    ::close(out_);
    out_ = -1;
    return false;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  RunResult result_;
};

RunResult RunTarmac(const std::vector<std::string>& args) { return Tarmac(args).Wait(); }

bool Has(const RunResult& run, std::string_view text) { return run.output.find(text) != std::string::npos; }

// The save root of the folder's save file (or its backup), checked against its checksum.
std::optional<GameData> ReadSave(const fs::path& folder, const std::string& suffix = "") {
  std::string error;
  const auto bytes = FileData::ReadChecked(folder / (std::string(kSaveName) + ".gd" + suffix), error);
  if (!bytes) return std::nullopt;
  const auto graph = engine::NrbfReader::Read(*bytes, &error);
  return graph ? SaveGraphReader::Read<GameData>(*graph, &error) : std::nullopt;
}

TEST(TarmacCommand, RunsTheGivenNumberOfFrames) {
  TempDir data;
  const RunResult run = RunTarmac({"--frames", "100", "--data-dir", data.path().string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(Has(run, "100 frames")) << run.output;
}

TEST(TarmacCommand, WritesTheSaveWhenItQuitsAndLoadsItNextTime) {
  TempDir data;
  const std::string save = (data.path() / "com.tarmac.game.gd").string();
  const RunResult first = RunTarmac({"--frames", "5", "--data-dir", data.path().string()});
  EXPECT_EQ(first.exitCode, 0) << first.output;
  EXPECT_TRUE(Has(first, "no save file at " + save + "; a new player starts")) << first.output;
  EXPECT_TRUE(Has(first, "saved " + save)) << first.output;

  const RunResult second = RunTarmac({"--frames", "5", "--data-dir", data.path().string()});
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_TRUE(Has(second, "loaded " + save)) << second.output;
}

TEST(TarmacCommand, BadOptionExitsTwoWithAMessage) {
  const RunResult run = RunTarmac({"--no-such-option"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(Has(run, "--no-such-option")) << run.output;
  EXPECT_TRUE(Has(run, "--help")) << run.output;
}

struct BadValue {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

class TarmacBadValue : public ::testing::TestWithParam<BadValue> {};

// Each is refused before the game starts, with a message that says what is wanted.
TEST_P(TarmacBadValue, ExitsTwoWithAClearMessage) {
  TempDir data;
  std::vector<std::string> args = GetParam().args;
  if (args.front() != "save" && args.front() != "--data-dir") args.insert(args.end(), {"--data-dir", data.path().string()});
  const RunResult run = RunTarmac(args);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_TRUE(Has(run, std::string("tarmac: ") + GetParam().message + "\n")) << run.output;
  EXPECT_TRUE(fs::is_empty(data.path())) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    TarmacCommand, TarmacBadValue,
    ::testing::Values(BadValue{"SecondsNaN", {"--seconds", "NaN"}, "--seconds: 'NaN' is not a number of seconds, 0 or more"},
                      BadValue{"SecondsInfinite", {"--seconds", "inf"}, "--seconds: 'inf' is not a number of seconds, 0 or more"},
                      BadValue{"SecondsNegative", {"--seconds", "-1"}, "--seconds: '-1' is not a number of seconds, 0 or more"},
                      BadValue{"FpsNaN", {"--fps", "NaN"}, "--fps: 'NaN' is not a number of frames per second from 1 to 1000"},
                      BadValue{"FramesNegative", {"--frames", "-5"}, "--frames: '-5' is not a whole number of frames, 0 or more"},
                      BadValue{"FramesText", {"--frames", "ten"}, "--frames: 'ten' is not a whole number of frames, 0 or more"},
                      BadValue{"SeedNegative", {"--seed", "-1"}, "--seed: '-1' is not a whole number from 0 to 4294967295"},
                      BadValue{"EmptyDataDir", {"--data-dir", ""}, "--data-dir: the folder name is empty"},
                      BadValue{"UnknownSaveCommand", {"save", "bogus"}, "save: unknown command 'bogus' (the commands are: dump)"},
                      BadValue{"NoSaveCommand", {"save"}, "save: a command is needed (the commands are: dump)"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TarmacCommand, DataFolderThatCannotBeMadeExitsTwo) {
  TempDir dir;
  const std::string blocked = (dir.path() / "file").string();
  ASSERT_TRUE(std::ofstream(blocked).good());
  const std::string folder = blocked + "/data";
  const RunResult run = RunTarmac({"--frames", "5", "--data-dir", folder});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(Has(run, "cannot use the data folder " + folder)) << run.output;
}

TEST(TarmacCommand, DumpOfAMissingFileFailsClearly) {
  TempDir dir;
  const std::string missing = (dir.path() / "missing.dat").string();
  const RunResult run = RunTarmac({"save", "dump", missing});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(Has(run, "cannot read " + missing)) << run.output;
}

// Opening a named pipe for reading waits for a writer: both would hang for ever.
TEST(TarmacCommand, ANamedPipeAtTheSavePathIsRefusedByTheGameAndByDump) {
  TempDir data;
  const fs::path save = data.path() / "com.tarmac.game.gd";
  ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0);
  const RunResult dump = RunTarmac({"save", "dump", save.string()});
  EXPECT_EQ(dump.exitCode, 1);
  EXPECT_TRUE(Has(dump, "cannot read " + save.string() + ": not a regular file")) << dump.output;

  const RunResult run = RunTarmac({"--frames", "5", "--data-dir", data.path().string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(Has(run, "a new player starts")) << run.output;
  EXPECT_TRUE(ReadSave(data.path()));
}

TEST(TarmacCommand, ASecondGameOnTheSameFolderSaysSoAndChangesNothing) {
  TempDir data;
  std::string error;
  const auto held = engine::FolderLock::Acquire(data.path(), error);
  ASSERT_TRUE(held) << error;
  const RunResult run = RunTarmac({"--frames", "5", "--data-dir", data.path().string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Has(run, "tarmac: cannot use the data folder " + data.path().string() +
                           ": it is in use by another game (process " + std::to_string(::getpid()) + ")"))
      << run.output;
  EXPECT_FALSE(fs::exists(data.path() / "com.tarmac.game.gd"));
  EXPECT_FALSE(fs::exists(data.path() / "settings.sqlite"));
}

// Three games started at once on one folder, twenty times: one plays, the others step back, and
// the save with its backup holds the player all along.
TEST(TarmacCommand, GamesStartedTogetherOnOneFolderLoseNothing) {
  TempDir data;
  GameData player;
  player.userData.name = "Keeper";
  player.userData.totalWin = 7;
  {
    const engine::Runtime writer;  // the folder override is the writer's and goes with it
    FileData::SetPersistentDataPath(data.path());
    FileData::Save(kSaveName, player);
  }

  int refused = 0;
  for (int round = 0; round < 20; ++round) {
    std::vector<std::unique_ptr<Tarmac>> games;
    for (int i = 0; i < 3; ++i) games.push_back(std::make_unique<Tarmac>(std::vector<std::string>{"--frames", "30", "--data-dir", data.path().string()}));
    int played = 0;
    for (auto& game : games) {
      const RunResult& run = game->Wait();
      if (run.exitCode == 0) {
        ++played;
        EXPECT_TRUE(Has(run, "tarmac: loaded ")) << run.output;
      } else {
        ++refused;
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(Has(run, "it is in use by another game")) << run.output;
      }
    }
    EXPECT_GE(played, 1) << "round " << round;
    for (const char* file : {"", ".bak"}) {
      const auto saved = ReadSave(data.path(), file);
      ASSERT_TRUE(saved) << "round " << round << file;
      EXPECT_EQ(saved->userData.name, "Keeper") << "round " << round << file;
      EXPECT_EQ(saved->userData.totalWin, 7) << "round " << round << file;
    }
  }
  EXPECT_GT(refused, 0);  // the games did overlap
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(data.path())) left.insert(entry.path().filename().string());
  left.erase("analytics.jsonl");  // the analytics journal: whether 30 frames reach its first write is timing
  EXPECT_EQ(left, (std::set<std::string>{"com.tarmac.game.gd", "com.tarmac.game.gd.sum", "com.tarmac.game.gd.bak",
                                         "com.tarmac.game.gd.bak.sum", "settings.sqlite", "tarmac.lock"}));
}

class TarmacSignal : public ::testing::TestWithParam<int> {};

// A signal is a quit: the game's quit handlers run and the save is written, then the process ends
// by that signal.
TEST_P(TarmacSignal, QuitsWithTheSaveAndEndsByTheSignal) {
  TempDir data;
  Tarmac game({"--realtime", "--seconds", "600", "--data-dir", data.path().string()});
  ASSERT_TRUE(game.WaitForOutput("a new player starts\n"));
  game.Signal(GetParam());
  const RunResult& run = game.Wait();
  EXPECT_EQ(run.signal, GetParam()) << run.output;
  EXPECT_TRUE(Has(run, std::string("tarmac: SIG") + sigabbrev_np(GetParam()) + " received; quitting")) << run.output;
  EXPECT_TRUE(Has(run, "tarmac: saved ")) << run.output;
  EXPECT_TRUE(ReadSave(data.path()));
}

INSTANTIATE_TEST_SUITE_P(TarmacCommand, TarmacSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& row) { return std::string("SIG") + sigabbrev_np(row.param); });

TEST(TarmacCommand, AQuitSaveThatFailsSaysSoAndExitsOne) {
  TempDir data;
  Tarmac game({"--frames", "5", "--data-dir", data.path().string()}, 4096);  // the save is larger
  const RunResult& run = game.Wait();
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(Has(run, "tarmac: the save could not be written to " + (data.path() / "com.tarmac.game.gd").string() + ": "))
      << run.output;
  EXPECT_FALSE(Has(run, "nothing saved")) << run.output;
  EXPECT_FALSE(fs::exists(data.path() / "com.tarmac.game.gd"));
}

}  // namespace
}  // namespace tarmac::test

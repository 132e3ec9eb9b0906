// The `tarmac` executable end to end: exit codes and what it prints for good and bad command lines.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.hpp"

extern char** environ;

namespace tarmac::test {
namespace {

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs the executable with `args`, without a shell, and collects everything it prints.
RunResult RunTarmac(const std::vector<std::string>& args) {
  std::vector<std::string> argv{TARMAC_EXECUTABLE};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (auto& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);

  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);

  RunResult result;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  if (spawned != 0) return result;
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

TEST(TarmacCommand, RunsTheGivenNumberOfFrames) {
  TempDir data;
  const RunResult run = RunTarmac({"--frames", "100", "--data-dir", data.path().string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("100 frames"), std::string::npos) << run.output;
}

TEST(TarmacCommand, WritesTheSaveWhenItQuitsAndLoadsItNextTime) {
  TempDir data;
  const std::string save = (data.path() / "com.tarmac.game.gd").string();
  const RunResult first = RunTarmac({"--frames", "5", "--data-dir", data.path().string()});
  EXPECT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("no save file at " + save + "; a new player starts"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("saved " + save), std::string::npos) << first.output;

  const RunResult second = RunTarmac({"--frames", "5", "--data-dir", data.path().string()});
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("loaded " + save), std::string::npos) << second.output;
}

TEST(TarmacCommand, BadOptionExitsTwoWithAMessage) {
  const RunResult run = RunTarmac({"--no-such-option"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("--no-such-option"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("--help"), std::string::npos) << run.output;
}

TEST(TarmacCommand, DataFolderThatCannotBeMadeExitsTwo) {
  TempDir dir;
  const std::string blocked = (dir.path() / "file").string();
  ASSERT_TRUE(std::ofstream(blocked).good());
  const std::string folder = blocked + "/data";
  const RunResult run = RunTarmac({"--frames", "5", "--data-dir", folder});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("cannot use the data folder " + folder), std::string::npos) << run.output;
}

TEST(TarmacCommand, DumpOfAMissingFileFailsClearly) {
  TempDir dir;
  const std::string missing = (dir.path() / "missing.dat").string();
  const RunResult run = RunTarmac({"save", "dump", missing});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("cannot read " + missing), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tarmac::test

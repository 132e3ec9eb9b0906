/*
 * Exercises saving, loading and deleting named files in a temporary folder on the real disk. After
 * two saves four files lie there: the data, its checksum, and the previous pair as the backup. A
 * load takes the main file if its checksum and its stream are good and otherwise turns to the
 * backup. Most tests save a totalWin of 1 and then 2, damage or block something in between or
 * afterwards, and tell from the number they read which file was used.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cars/CarDamageSaver.hpp"
#include "data/FileChecksum.hpp"
#include "data/FileData.hpp"
#include "data/GameData.hpp"
#include "engine/serialization/NrbfWriter.hpp"
#include "tests/data/SaveProbes.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

namespace fs = std::filesystem;

class FileDataTest : public EngineTest {
 protected:
  // Points the file code at this test's own folder, so that each test starts empty. The override
  // hides the engine's data folder until it is cleared again.
  FileDataTest() { FileData::SetPersistentDataPath(dir.path()); }

  // The number of wins serves as a mark that tells one save from another.
  static GameData Save(int totalWin) {
    GameData data;
    data.userData.totalWin = totalWin;
    return data;
  }
  fs::path File(const std::string& suffix = "") const { return dir.path() / ("game.gd" + suffix); }
  // This process's temporary file of the save.
  fs::path Temporary() const { return File(".tmp." + std::to_string(::getpid())); }
  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Replaces the file alone. Its checksum is left as it was, so new bytes put over a checked save
  // make it count as damaged.
  static void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

  TempDir dir;
};

TEST_F(FileDataTest, LoadReturnsWhatWasSaved) {
  const auto data = SaveFiller::Make<GameData>();
  FileData::Save("game", data);
  const auto loaded = FileData::Load<GameData>("game");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(SaveDump::Of(*loaded), SaveDump::Of(data));
}

// The fourth argument of Save turns the log lines on, and the empty braces stand for no error
// callback. Only the second save has a file to replace, and only its line carries a time. A
// missing file is a warning, not an error.
TEST_F(FileDataTest, DebugLogLinesNameTheFileAndItsPath) {
  FileData::Save("game", Save(1), {}, true);
  FileData::Save("game", Save(2), {}, true);
  ASSERT_TRUE(FileData::Load<GameData>("game", true));
  EXPECT_FALSE(FileData::Load<GameData>("other", true));
  const std::string path = File().string();
  EXPECT_EQ(log->messages(engine::LogType::Log),
            (std::vector<std::string>{"[FileData] Save Done: game\n" + path,
                                      "[FileData] Save Done: game 06/01/2026 12:00:00\n" + path, "[LoadData] Done: game"}));
  EXPECT_EQ(log->messages(engine::LogType::Warning), std::vector<std::string>{"[LoadData] Error other NOT found"});
}

TEST_F(FileDataTest, WithoutDebugLogAMissingFileIsQuiet) {
  EXPECT_FALSE(FileData::Load<GameData>("game"));
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(FileDataTest, ASaveReplacesTheFileWholeAndKeepsThePreviousOneAsBackup) {
  GameData longer = Save(1);
  // Makes the first file clearly longer than the second, so writing over it in place would leave
  // old bytes at the end.
  longer.wheelDatas.resize(20);
  FileData::Save("game", longer);
  const std::string first = Contents(File());
  FileData::Save("game", Save(2));
  EXPECT_EQ(Contents(File()), engine::NrbfWriter::Write(SaveGraphBuilder::Build(Save(2))));  // no old tail
  EXPECT_EQ(Contents(File(".bak")), first);
  EXPECT_EQ(Contents(File(".sum")), FileChecksum::Text(Contents(File())));
  EXPECT_EQ(Contents(File(".bak.sum")), FileChecksum::Text(first));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 4);  // no temporary left
}

// A byte flipped in a text still makes a readable stream: only the checksum tells.
TEST_F(FileDataTest, AFlippedByteInACheckedFileFallsBackToTheBackupAndUncheckedItReadsAsItStands) {
  FileData::Save("game", Save(1));
  FileData::Save("game", Save(2));
  std::string bytes = Contents(File());
  const auto at = bytes.find("YOU");
  ASSERT_NE(at, std::string::npos);
  // Swaps one letter for another, so lengths and structure stay valid and the stream still parses.
  bytes[at] = 'X';
  Put(File(), bytes);

  const auto loaded = FileData::Load<GameData>("game");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->userData.totalWin, 1);
  EXPECT_TRUE(log->Contains("[LoadData] Error game " + File().string() + ": does not match its checksum " +
                            File(".sum").string()));

  // Without a checksum beside it a file is accepted if its stream can be read. The load now
  // returns the newer save with the changed letter in it, where before it went to the backup.
  fs::remove(File(".sum"));
  const auto unchecked = FileData::Load<GameData>("game");
  ASSERT_TRUE(unchecked);
  EXPECT_EQ(unchecked->userData.totalWin, 2);
  EXPECT_EQ(unchecked->userData.name, "XOU");
}

// A checksum that is missing is allowed, but one that is there and cannot be used is not. Only one
// save was made, so there is no backup and the load returns nothing.
TEST_F(FileDataTest, AChecksumThatCannotBeReadMakesTheFileDamaged) {
  FileData::Save("game", Save(1));
  Put(File(".sum"), "crc32 not a checksum\n");
  EXPECT_FALSE(FileData::Load<GameData>("game"));
  fs::remove(File(".sum"));
  // A folder under the checksum's name exists but cannot be read as a file, and it must not be
  // taken for a missing one.
  fs::create_directory(File(".sum"));
  std::string error;
  EXPECT_FALSE(FileData::ReadChecked(File(), error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

// Opening a named pipe for reading would wait for a writer for ever.
TEST_F(FileDataTest, ANamedPipeIsRefusedWithoutOpeningIt) {
  FileData::Save("game", Save(1));
  FileData::Save("game", Save(2));
  fs::remove(File());
  // The pipe takes the place of the save and has no writer. The kind of file has to be checked
  // before opening; otherwise this test would hang instead of failing.
  ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0);
  std::string error;
  EXPECT_FALSE(FileData::ReadBytes(File(), 1024, error));
  EXPECT_EQ(error, "not a regular file");
  const auto loaded = FileData::Load<GameData>("game");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->userData.totalWin, 1);
}

TEST_F(FileDataTest, ADamagedFileFallsBackToTheBackup) {
  FileData::Save("game", Save(1));
  FileData::Save("game", Save(2));
  const std::string bytes = Contents(File());
  Put(File(), bytes.substr(0, bytes.size() / 2));
  const auto loaded = FileData::Load<GameData>("game");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->userData.totalWin, 1);
  // One error for the main file, and the backup is then read without another.
  EXPECT_EQ(log->messages(engine::LogType::Error).size(), 1u);
  EXPECT_TRUE(log->Contains("[LoadData] game read from its backup"));
}

TEST_F(FileDataTest, AMissingFileWithABackupReadsTheBackup) {
  FileData::Save("game", Save(1));
  FileData::Save("game", Save(2));
  fs::remove(File());  // as a crash between keeping the backup and putting the new file in place leaves it
  const auto loaded = FileData::Load<GameData>("game");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->userData.totalWin, 1);
}

TEST_F(FileDataTest, AFileCutShortAfterItsHeaderReadsAsNone) {
  // The comma makes the save happen first and then hands over the path, so the bytes exist when
  // they are read. They are all in memory before Put empties the same file. 17 bytes is exactly
  // the stream's header record, so the data breaks off where the first object should begin.
  Put(File(), Contents((FileData::Save("game", Save(1)), File())).substr(0, 17));
  fs::remove(File(".sum"));  // unchecked, as a file of the reference writer: the stream itself tells
  EXPECT_FALSE(FileData::Load<GameData>("game"));
  EXPECT_TRUE(log->Contains("[LoadData] Error game " + File().string() + ": stream ends early (at byte 17)"));
}

// The file is intact and matches its checksum; only the type of its root object decides. The
// single error comes from the first load, as the second asks for the right type.
TEST_F(FileDataTest, AFileWithAnotherRootReadsAsNone) {
  FileData::Save("car", CarDamageSaver{});
  EXPECT_FALSE(FileData::Load<GameData>("car"));
  EXPECT_TRUE(FileData::Load<CarDamageSaver>("car"));
  EXPECT_EQ(log->messages(engine::LogType::Error).size(), 1u);
}

TEST_F(FileDataTest, AFailedSaveReportsAndLeavesThePreviousFile) {
  FileData::Save("game", Save(1));
  fs::create_directory(Temporary());  // the temporary file cannot be created
  std::string reported;
  // The failure reaches the caller through the callback and the log as well, and it does not
  // throw.
  FileData::Save("game", Save(2), [&reported](const std::string& error) { reported = error; });
  EXPECT_NE(reported.find("cannot create"), std::string::npos) << reported;
  EXPECT_EQ(log->messages(engine::LogType::Error).size(), 1u);
  const auto loaded = FileData::Load<GameData>("game");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->userData.totalWin, 1);
}

TEST_F(FileDataTest, ALeftoverTemporaryFileIsIgnoredAndReplaced) {
  FileData::Save("game", Save(1));
  // Carries the name this process would use itself, so the next save has to write over it and then
  // move it into place.
  Put(Temporary(), "half a save");
  ASSERT_TRUE(FileData::Load<GameData>("game"));
  FileData::Save("game", Save(2));
  EXPECT_EQ(FileData::Load<GameData>("game")->userData.totalWin, 2);
  EXPECT_FALSE(fs::exists(Temporary()));
}

// A temporary file belongs to the save if its name ends in .tmp, or in .tmp. followed by a number,
// and this goes for the checksum and backup names too. The ending old is no number, so that file
// stays.
TEST_F(FileDataTest, DeleteRemovesTheFileAndItsBackup) {
  FileData::Save("game", Save(1));
  FileData::Save("game", Save(2));
  Put(File(".tmp"), "left by an older build");
  Put(File(".tmp.4242"), "left by a killed process");
  Put(File(".sum.tmp.4242"), "left by a killed process");
  Put(File(".bak.tmp.17"), "left by a killed process");
  Put(File(".tmp.old"), "someone else's");
  FileData::Delete("game");
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir.path()), fs::directory_iterator()),
            std::vector<fs::path>{File(".tmp.old")});
  fs::remove(File(".tmp.old"));
  EXPECT_FALSE(FileData::Load<GameData>("game"));
  FileData::Delete("game");  // nothing left: nothing happens
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(FileDataTest, WithoutAnOverrideFilesGoToTheEngineDataFolder) {
  // An empty path clears the override; the files then go to the engine's data folder and not to
  // the working directory.
  FileData::SetPersistentDataPath({});
  FileData::Save("game", Save(1));
  EXPECT_TRUE(fs::exists(dataDir.path() / "game.gd"));
  EXPECT_TRUE(FileData::Load<GameData>("game"));
  EXPECT_FALSE(fs::exists("game.gd"));
}

// A name is a plain file name and not a path. The save reports the refusal through its callback,
// the load returns nothing, and no file appears in the folder or above it.
TEST_F(FileDataTest, NamesThatLeaveTheFolderAreRefused) {
  std::string reported;
  FileData::Save("../game", Save(1), [&reported](const std::string& error) { reported = error; });
  EXPECT_FALSE(reported.empty());
  EXPECT_FALSE(fs::exists(dir.path().parent_path() / "game.gd"));
  EXPECT_FALSE(FileData::Load<GameData>("a/b"));
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace tarmac::test

/*
 * Checks when preferences reach the settings file: on an explicit Save, on pause and on quit, but
 * not on resume. Tests set values through the static PlayerPrefs and then look with OnDisk, which
 * opens a separate store on the same file and gives -1 for a key that is not there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/device/Application.hpp"
#include "engine/storage/PlayerPrefs.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

using engine::PlayerPrefs;

class PlayerPrefsTest : public tarmac::test::EngineTest {
 protected:
  // What another process would read from the file now.
  int OnDisk(const std::string& key) const { return engine::SettingsStore(file).GetInt(key, -1); }

  // Built from the base fixture's data folder, which exists by the time this member is
  // initialized.
  std::filesystem::path file = dataDir.path() / PlayerPrefs::kFileName;
};

// Sets a value from its own quit handler, as the game's components do.
class QuitWriter : public engine::MonoBehaviour {
 public:
  void OnApplicationQuit() override { PlayerPrefs::SetInt("writtenOnQuit", 1); }
};

TEST_F(PlayerPrefsTest, LivesInTheDataFolderAndSurvivesANewRuntime) {
  PlayerPrefs::SetInt("coins", 25);
  PlayerPrefs::SetString("name", "Driver");
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::store().file(), file);
  EXPECT_EQ(OnDisk("coins"), 25);

  Relaunch();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 25);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Driver");
  EXPECT_EQ(PlayerPrefs::GetFloat("missing", 0.75f), 0.75f);
}

TEST_F(PlayerPrefsTest, WrittenOnPauseButNotOnResume) {
  PlayerPrefs::SetInt("a", 1);
  runtime->SetApplicationPaused(true);
  EXPECT_EQ(OnDisk("a"), 1);

  // Set after the pause has already written the file, so only a write on resume could bring it to
  // disk.
  PlayerPrefs::SetInt("b", 2);
  runtime->SetApplicationPaused(false);
  EXPECT_EQ(OnDisk("b"), -1);
}

TEST_F(PlayerPrefsTest, WrittenOnQuitAfterTheQuitHandlers) {
  engine::GameObject::Create("Writer")->AddComponent<QuitWriter>();
  PlayerPrefs::SetInt("beforeQuit", 1);
  runtime->Quit();
  EXPECT_EQ(OnDisk("beforeQuit"), 1);
  // Would be -1 if the file were written before the quit handlers ran.
  EXPECT_EQ(OnDisk("writtenOnQuit"), 1);
}

TEST_F(PlayerPrefsTest, DeleteAllEmptiesTheStore) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetFloat("b", 2.0f);
  PlayerPrefs::Save();
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  PlayerPrefs::Save();
  // The first Save put 1 on disk, so -1 shows that the second one carried the deletion over.
  EXPECT_EQ(OnDisk("a"), -1);
}

}  // namespace

// The executable's first scene: the state machine and the data hub with the default catalogues,
// from the save file on disk through a few plays to the save written on pause.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "ads/startup/AdsSplash.hpp"
#include "content/DefaultContent.hpp"
#include "content/scenes/SplashScene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/UiDriver.hpp"
#include "tests/data/HubFixture.hpp"

namespace tarmac::test {

namespace fs = std::filesystem;
namespace {

class FirstScene : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    RegisterDefaultContent();
  }
};

TEST_F(FirstScene, LoadsTheSavePlaysAndSavesOnPause) {
  GameData saved;
  saved.userData.set_versionCurrent(SplashScene::kBundleVersion);
  saved.userData.set_totalPlay(4);
  saved.userData.totalWin = 2;
  saved.userData.totalComplete = 3;
  saved.userData.set_totalSoftCurrency(120);
  WriteSave(saved);

  engine::SceneManager::LoadScene(SplashScene::kBuildIndex);
  Step(2);
  ASSERT_TRUE(DataManager::IsLoaded());
  ASSERT_NE(GameStateManager::instance(), nullptr);
  ASSERT_NE(DataManager::VehicleDatas(), nullptr);
  EXPECT_FALSE(DataManager::VehicleDatas()->list.empty());
  EXPECT_FALSE(DataManager::StageDatas()->list.empty());
  EXPECT_EQ(DataManager::lastRead(), DataManagerBase::SaveFileState::Read);
  EXPECT_EQ(DataManager::UserData()->totalPlay(), 4);
  EXPECT_TRUE(log->messages(engine::LogType::Error).empty()) << log->messages(engine::LogType::Error).front();

  GameStateManager::Main();
  GameStateManager::Init();
  GameStateManager::Ready();
  GameStateManager::Play();
  GameStateManager::WaitComplete();
  GameStateManager::Complete();
  GameStateManager::Ready();
  GameStateManager::Play();
  GameStateManager::WaitGameOver();
  GameStateManager::GameOver();
  Step();
  runtime->SetApplicationPaused(true);

  const std::optional<GameData> back = ReadSave();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->userData.totalPlay(), 6);
  EXPECT_EQ(back->userData.totalWin, 3);
  EXPECT_EQ(back->userData.totalComplete, 5);
  EXPECT_EQ(back->userData.totalSoftCurrency(), 120);
  EXPECT_FALSE(back->userData.isNew());
  ASSERT_FALSE(back->vehicleDatas.empty()) << "the starter car is owned";
  EXPECT_EQ(back->vehicleDatas.front().id, DataManager::VehicleDatas()->current()->id);
  EXPECT_EQ(back->stageDatas.size(), DataManager::StageDatas()->list.size());
}

TEST_F(FirstScene, AFreshFolderStartsANewPlayerAndTheQuitSaveWritesIt) {
  engine::SceneManager::LoadScene(SplashScene::kBuildIndex);
  Step(2);
  ASSERT_TRUE(DataManager::IsLoaded());
  EXPECT_EQ(DataManager::lastRead(), DataManagerBase::SaveFileState::Missing);
  EXPECT_TRUE(DataManager::UserData()->isNew());
  runtime->Quit();
  const std::optional<GameData> back = ReadSave();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->userData.versionCurrent(), SplashScene::kBundleVersion);
}

// The save on pause fails in a data folder that cannot be written; the player reads the box and
// dismisses it, and the next pause saves once the folder is writable again.
TEST_F(FirstScene, AFailedSaveShowsTheSaveErrorBoxWhichThePlayerDismisses) {
  using engine::ui::UiDriver;
  engine::SceneManager::LoadScene(SplashScene::kBuildIndex);
  // The start-up saves what remote configuration brings; it is over before the folder is blocked.
  for (int frame = 0; frame < 60 * 60 && AdsSplash::IsShowing(); ++frame) Step();
  ASSERT_TRUE(DataManager::IsLoaded());
  ASSERT_FALSE(AdsSplash::IsShowing());
  // Write permission alone does not stop a privileged user: a folder at the temporary file's name
  // makes the write fail whoever runs the test.
  fs::path blocker = SavePath();
  blocker += ".tmp." + std::to_string(::getpid());
  fs::create_directory(blocker);
  fs::permissions(dataDir.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);

  const int failedBefore = DataManager::failedWriteCount();
  runtime->SetApplicationPaused(true);
  runtime->SetApplicationPaused(false);
  Step(60);
  EXPECT_EQ(UiDriver::ReadText("PopupMessage/Title"), "SAVE GAME ERROR");
  EXPECT_FALSE(UiDriver::ReadText("PopupMessage/Message").empty());
  EXPECT_EQ(UiDriver::ReadText("PopupMessage/ButtonConfirm"), "OKIE");
  EXPECT_EQ(UiDriver::ReadText("PopupMessage/ButtonCancel"), "CANCEL");
  EXPECT_GT(DataManager::failedWriteCount(), failedBefore);

  UiDriver::Click("PopupMessage/ButtonConfirm");
  Step(60);
  EXPECT_FALSE(UiDriver::IsVisible("PopupMessage"));

  fs::permissions(dataDir.path(), fs::perms::owner_write, fs::perm_options::add);
  fs::remove(blocker);
  runtime->SetApplicationPaused(true);
  EXPECT_TRUE(ReadSave());
}

}  // namespace
}  // namespace tarmac::test

// Whole play sessions from the first scene, played by the game's own session player as `tarmac
// --autoplay` plays them: every mission offered is taken and driven to its result through the real
// physics, the police are rammed and escaped, the end screens are pressed through, and the ad
// networks' stand-ins show the ads the game asks for. The session is checked against the rules it
// went through, and a second session on the same seed plays the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/DefaultContent.hpp"
#include "content/GameWiring.hpp"
#include "content/autoplay/SessionPlayer.hpp"
#include "content/scenes/SplashScene.hpp"
#include "data/DataManager.hpp"
#include "data/UserData.hpp"
#include "engine/core/Clock.hpp"
#include "engine/device/Application.hpp"
#include "engine/scene/SceneManager.hpp"
#include "sdk/ServiceWorker.hpp"
#include "tests/data/HubFixture.hpp"

namespace tarmac::test {
namespace {

class Session : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    RegisterDefaultContent();
    calendar_ = engine::Clock::NowTicks();
  }

  // Plays from the first scene until `gameSeconds` of game time; the log lines go to `lines`.
  autoplay::SessionSummary Play(double gameSeconds) {
    lines.clear();
    autoplay::SessionPlayer player([this](const std::string& line) { lines.push_back(line); });
    engine::SceneManager::LoadScene(SplashScene::kBuildIndex);
    while (runtime->time().time < gameSeconds) {
      player.BeforeFrame();
      Step();
    }
    return player.summary();
  }

  // A new device: the runtime ends, the data folder is emptied and a new game starts on the same
  // calendar and seed.
  void FreshDevice() {
    runtime.reset();
    for (const auto& entry : std::filesystem::directory_iterator(dataDir.path())) std::filesystem::remove_all(entry);
    engine::Clock::SetFixed(calendar_);
    engine::Application::SetDataDir(dataDir.path().string());
    runtime = std::make_unique<engine::Runtime>();
    engine::Random::InitState(12345);
    // As the services fixture sets up its runtime.
    runtime->AddSystem(engine::FramePhase::FrameStart, 0, [] { sdk::ServiceWorker::Current().WaitIdle(); });
    WireGame();
    HubTest::SetUp();
    RegisterDefaultContent();
  }

  // The sum of the wallet changes the log holds ("wallet +50 -> 1050").
  int LoggedWalletChanges() const {
    int sum = 0;
    for (const std::string& line : lines) {
      const std::size_t at = line.find("wallet ");
      int delta = 0, balance = 0;
      if (at != std::string::npos && std::sscanf(line.c_str() + at, "wallet %d -> %d", &delta, &balance) == 2)
        sum += delta;
    }
    return sum;
  }

  std::vector<std::string> lines;

 private:
  std::int64_t calendar_ = 0;
};

TEST_F(Session, ThirtyGameMinutesPlayEveryModeToItsResultWithoutASoftLock) {
  const autoplay::SessionSummary s = Play(30.0 * 60.0);
  std::cout << "[session]\n" << s.Describe() << std::endl;

  EXPECT_EQ(s.stuck, 0) << "the game sat in a state past its time-out";
  // Every mission taken reached its result; the last may still be under way when the time is up.
  EXPECT_EQ(s.quit, 0);
  EXPECT_GE(s.results, s.accepted - 1);
  EXPECT_LE(s.results, s.accepted);
  EXPECT_EQ(s.modes, (std::set<std::string>{"JumpCrash", "Megaramp", "Parking", "Pvp", "Trial"}));
  EXPECT_GT(s.won, 0);
  EXPECT_GE(s.chases, 1);
  EXPECT_GE(s.escapes, 1);
  EXPECT_GT(s.rewardedVideos, 0);
  EXPECT_GT(s.distanceMeters, 3000.0);

  // The wallet is what it started with plus every change logged, and the save read back holds it.
  EXPECT_GT(s.earned, 0);
  EXPECT_EQ(s.wallet, s.walletStart + LoggedWalletChanges());
  EXPECT_EQ(s.wallet, s.walletStart + s.earned - s.spent);
  ASSERT_NE(DataManager::UserData(), nullptr);
  EXPECT_EQ(DataManager::UserData()->totalSoftCurrency(), s.wallet);
  ASSERT_TRUE(DataManager::Save());
  const std::optional<GameData> saved = ReadSave();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->userData.totalSoftCurrency(), s.wallet);
}

TEST_F(Session, TheSameSeedPlaysTheSameSession) {
  const std::string first = Play(4.0 * 60.0).Describe();
  const std::vector<std::string> firstLines = lines;
  FreshDevice();
  const std::string second = Play(4.0 * 60.0).Describe();
  EXPECT_EQ(first, second);
  // The first line where the two plays part.
  const std::size_t common = std::min(firstLines.size(), lines.size());
  std::size_t at = 0;
  while (at < common && firstLines[at] == lines[at]) ++at;
  EXPECT_EQ(at, firstLines.size()) << "first: " << (at < firstLines.size() ? firstLines[at] : "(end)")
                                   << "\nsecond: " << (at < lines.size() ? lines[at] : "(end)");
  EXPECT_EQ(firstLines.size(), lines.size());
}

}  // namespace
}  // namespace tarmac::test

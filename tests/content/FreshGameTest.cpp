// A new runtime is a new game: two runtimes one after the other, with no reset anywhere in between,
// and nothing the first one left in any layer is seen by the second.
#include <gtest/gtest.h>

#include <cstdint>

#include "ads/AdsDataSource.hpp"
#include "ads/AdsManager.hpp"
#include "ads/AdsPendingShow.hpp"
#include "content/GameWiring.hpp"
#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "data/FileData.hpp"
#include "data/ItemDatas.hpp"
#include "data/UserData.hpp"
#include "data/UserDataBase.hpp"
#include "data/VehicleBase.hpp"
#include "data/WalletService.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Application.hpp"
#include "framework/EventDispatcher.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/MessageBox.hpp"
#include "framework/NoticeToast.hpp"
#include "framework/ObjectPool.hpp"
#include "framework/Wiring.hpp"
#include "services/DataHubLink.hpp"
#include "services/DebugMode.hpp"
#include "services/FirebaseManager.hpp"
#include "tests/support/EngineFixture.hpp"
#include "ui/framework/PopupMessage.hpp"
#include "ui/hud/UIToast.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;

// In ticks of 100 ns counted from the start of year 1: 730,119 days of 864,000,000,000 ticks each.
constexpr std::int64_t kPinnedDate = 630'822'816'000'000'000;  // 2000-01-01

// Leaves a mark in every layer: live instances, subscribers, counters, switches, the wiring between
// layers, the tests' stand-ins for the hub and the device.
void PlayTheFirstGame(const TempDir& elsewhere, UserData& strayProfile) {
  WireGame();
  GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
  // The address of `elsewhere` only serves as the subscriber's key, here and below. Nothing
  // unsubscribes it, so the entry is still in place when the first runtime ends.
  GameStateManager::OnGameStateChanged().Add(&elsewhere, [](GameState, GameState, const GameStateData&) {});
  GameStateManager::Play();
  EventDispatcher::instance()->RegisterListener(7, &elsewhere, [](const std::any&) {});
  ObjectPool::instance();

  DataManager::OnLoaded().Add(&elsewhere, [] {});
  // The accessor returns a reference, so this writes the stored name itself; the second runtime
  // must read "game" again.
  DataManagerBase::SAVEFILE() = "first";
  // A directory other than the one given to SetDataDir, so that a path left over from the first
  // game cannot pass for the second's own.
  FileData::SetPersistentDataPath(elsewhere.path());
  CurrencyManager::AddSoftEarned(40);
  UserDataBase::OnVIPChanged().Add(&elsewhere, [](bool) {});
  // Captures the profile by reference, so the profile has to outlive the first runtime. A source
  // that survived would hand the second game a profile where null is expected.
  WalletService::SetProfileSource([&strayProfile] { return &strayProfile; });
  ItemDatas<ItemData>::OnChanged().Add(&elsewhere, [](ItemData*) {});
  VehicleBase::OnUpgradeChanged().Add(&elsewhere, [](UpgradeItem*) {});

  GameObject::Create("DebugMode")->AddComponent<DebugMode>();
  // Inverted instead of set to a fixed value, so the switch differs from its starting state
  // whichever build runs the test.
  DebugMode::SetDeveloperBuild(!DebugMode::DeveloperBuild());
  FirebaseManager::AnalyticStatus() = FirebaseStatus::Initialized;
  FirebaseManager::DefaultRemoteConfig().emplace_back("rewardByAd", std::int32_t{500});

  GameObject::Create("UIToast")->AddComponent<UIToast>();
  GameObject::Create("PopupMessage")->AddComponent<PopupMessage>();

  AdsManager::SetTotalSuccess(3);
  AdsManager::SetIsInit(true);
  AdsPendingShow::Begin({}, AdType::Reward);
  // The profile and the constant true both differ from what the second runtime expects, null and
  // false.
  AdsDataSource::Install({nullptr, [&strayProfile] { return &strayProfile; }, [] { return true; }});

  // Moves the generator off its starting state in two ways, by a seed and by a draw from a named
  // stream.
  engine::Random::InitState(99);
  engine::Random::Stream("traffic").NextUInt();
  engine::Clock::SetFixed(kPinnedDate);
  engine::Application::set_identifier("com.first.game");
}

// The directories and the profile are declared ahead of both runtimes. Locals are destroyed in
// reverse order, so the keys and references the first game leaves behind stay valid until both
// runtimes are gone.
TEST(FreshGame, ASecondRuntimeSeesNothingOfTheFirst) {
  const engine::LogCapture log;
  const TempDir data;
  const TempDir elsewhere;
  UserData strayProfile;
  bool developerBuild = false;
  {
    // Set before the runtime is constructed, for the second one as well; the data path is later
    // expected to be this directory.
    engine::Application::SetDataDir(data.path().string());
    engine::Runtime first;
    // Read before PlayTheFirstGame inverts it; this is the value the second runtime has to show.
    developerBuild = DebugMode::DeveloperBuild();
    PlayTheFirstGame(elsewhere, strayProfile);
    first.Frames(2);
    // Proves that the first game really left marks. Without it the checks on the second runtime
    // could pass because nothing had been set.
    ASSERT_EQ(GameStateManager::CurrentState(), GameState::Play);
    ASSERT_TRUE(AdsPendingShow::IsPending());
  }

  engine::Application::SetDataDir(data.path().string());
  engine::Runtime second;
  EXPECT_EQ(GameStateManager::instance(), nullptr);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::None);
  EXPECT_TRUE(GameStateManager::OnGameStateChanged().Empty());
  EXPECT_EQ(EventDispatcher::instance()->EntryCount(DispatcherType::Normal), 0);
  EXPECT_EQ(GameObject::Find("ObjectPool"), nullptr);
  // WireGame is not called for the second runtime, so a filled slot could only come from the
  // first.
  EXPECT_EQ(Wiring<NoticeToast>::Get(), nullptr);
  EXPECT_EQ(Wiring<MessageBox>::Get(), nullptr);
  EXPECT_EQ(Wiring<DataHubLink>::Get(), nullptr);

  EXPECT_TRUE(DataManager::OnLoaded().Empty());
  EXPECT_EQ(DataManager::UserData(), nullptr);
  EXPECT_EQ(DataManagerBase::SAVEFILE(), "game");
  EXPECT_EQ(FileData::persistentDataPath(), data.path());
  EXPECT_EQ(CurrencyManager::SoftEarned(), 0);
  EXPECT_TRUE(UserDataBase::OnVIPChanged().Empty());
  EXPECT_EQ(WalletService::Profile(), nullptr);
  EXPECT_TRUE(ItemDatas<ItemData>::OnChanged().Empty());
  EXPECT_TRUE(VehicleBase::OnUpgradeChanged().Empty());

  EXPECT_EQ(DebugMode::instance(), nullptr);
  EXPECT_EQ(DebugMode::DeveloperBuild(), developerBuild);
  EXPECT_EQ(FirebaseManager::AnalyticStatus(), FirebaseStatus::Initialing);
  EXPECT_TRUE(FirebaseManager::DefaultRemoteConfig().empty());

  EXPECT_EQ(UIToast::instance(), nullptr);
  EXPECT_EQ(PopupMessage::instance(), nullptr);

  EXPECT_EQ(AdsManager::TotalSuccess(), 0);
  EXPECT_FALSE(AdsManager::IsInit());
  EXPECT_FALSE(AdsPendingShow::IsPending());
  EXPECT_EQ(AdsDataSource::HubUserData(), nullptr);
  EXPECT_FALSE(AdsDataSource::InReview());

  engine::RandomStream unseeded;
  // Compared with a fresh default stream, not with a literal. It has to be the second runtime's
  // first draw: another one above this line would put the two sequences out of step.
  EXPECT_EQ(engine::Random::NextUInt(), unseeded.NextUInt());
  EXPECT_NE(engine::Clock::NowTicks(), kPinnedDate);
  EXPECT_EQ(engine::Application::identifier(), "com.tarmac.game");
}

}  // namespace
}  // namespace tarmac::test

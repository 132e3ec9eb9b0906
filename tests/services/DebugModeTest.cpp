// The developer mode: the tap sequence, the stored setting, one event per change, the listener, the
// panel switches and the shortcuts that release builds refuse.
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/storage/PlayerPrefs.hpp"
#include "services/DataHubLink.hpp"
#include "services/DebugMode.hpp"
#include "services/DebugModeListenner.hpp"
#include "services/NoticeLink.hpp"
#include "tests/services/ServicesFixture.hpp"

namespace tarmac::test {
namespace {

using engine::LogType;
constexpr int N = DebugMode::kTapsToOpen;

class DebugModeTest : public ServicesTest {
 protected:
  DebugModeTest() {
    DebugMode::OnChanged.Add(this, [this](bool on) { changes.push_back(on); });
    NoticeLink::Install([this](const std::string& message, float seconds) {
      notices.push_back(message + " " + std::to_string(static_cast<int>(seconds)));
    });
  }

  static DebugMode* CreateMode() { return engine::GameObject::Create("DebugMode")->AddComponent<DebugMode>(); }
  static void Tap(int times = 1) {
    for (int i = 0; i < times; ++i) DebugMode::SetCount(DebugMode::Count() + 1);
  }
  static int Stored() { return engine::PlayerPrefs::GetInt(DebugMode::kSettingsKey, -1); }

  std::vector<bool> changes;
  std::vector<std::string> notices;
};

TEST_F(DebugModeTest, TapSeriesSwitchesOnAndTheNextTapSwitchesOff) {
  CreateMode();
  Step();  // Start announces the stored state
  ASSERT_EQ(changes, std::vector<bool>{false});
  changes.clear();

  Tap(N - 1);
  EXPECT_FALSE(DebugMode::IsOn());
  EXPECT_TRUE(changes.empty());
  Tap();
  EXPECT_TRUE(DebugMode::IsOn());
  EXPECT_EQ(Stored(), 1);
  EXPECT_EQ(notices, std::vector<std::string>{"Debug mode is ON 3"});
  Tap();
  EXPECT_FALSE(DebugMode::IsOn());
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(DebugMode::Count(), 0);
  Tap(N);
  EXPECT_TRUE(DebugMode::IsOn());
  EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(log->messages(LogType::Log),
            (std::vector<std::string>{"Debug mode is ON", "Debug mode is OFF", "Debug mode is ON"}));
}

TEST_F(DebugModeTest, StoredModeIsOnAtOnceAndAFullSeriesOnlyShowsTheNotice) {
  engine::PlayerPrefs::SetInt(DebugMode::kSettingsKey, 1);
  EXPECT_TRUE(DebugMode::IsOn());
  CreateMode();
  Step();
  EXPECT_EQ(changes, std::vector<bool>{true});
  Tap(N);
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_EQ(changes, std::vector<bool>{true});  // unchanged state: no event
  Tap();
  EXPECT_FALSE(DebugMode::IsOn());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(DebugModeTest, SetterRaisesOncePerChange) {
  DebugMode::SetIsOn(true);
  DebugMode::SetIsOn(true);
  DebugMode::SetIsOn(false);
  DebugMode::SetIsOn(false);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_EQ(Stored(), 0);
}

TEST_F(DebugModeTest, WithoutServiceTapsAreNotCountedAndSwitchesReadOff) {
  engine::PlayerPrefs::SetInt(DebugMode::kSettingsKey, 1);
  Tap(N + 1);
  EXPECT_EQ(DebugMode::Count(), 0);
  EXPECT_TRUE(DebugMode::IsOn());
  EXPECT_FALSE(DebugMode::IsAutoPlay());
  EXPECT_FALSE(DebugMode::IsSlowMotion());
  EXPECT_TRUE(notices.empty());
}

TEST_F(DebugModeTest, ListenerFiresItsSlotsFromTheStartAnnouncementOn) {
  auto* listener = engine::GameObject::Create("Panel")->AddComponent<DebugModeListenner>();
  std::vector<std::string> fired;
  listener->debugIsOn.Bind([&] { fired.push_back("on"); });
  listener->debugIsOff.Bind([&] { fired.push_back("off"); });
  CreateMode();
  Step();
  Tap(N);
  Tap();
  EXPECT_EQ(fired, (std::vector<std::string>{"off", "on", "off"}));
  engine::Destroy(listener->gameObject());
  Step();
  Tap(N);
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(DebugModeTest, SwitchesCountOnlyWhileOnAndLeavingResetsThem) {
  DebugMode* mode = CreateMode();
  Step();
  mode->SetAutoPlay(true);
  mode->SetSlowMotion(true);
  EXPECT_FALSE(DebugMode::IsAutoPlay());  // the mode is off
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  DebugMode::SetIsOn(true);
  EXPECT_TRUE(DebugMode::IsAutoPlay());
  EXPECT_TRUE(DebugMode::IsSlowMotion());
  Tap(N + 1);  // off
  EXPECT_FALSE(DebugMode::IsAutoPlay());
  EXPECT_FALSE(DebugMode::IsSlowMotion());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  DebugMode::SetIsOn(true);
  EXPECT_FALSE(DebugMode::IsAutoPlay());  // the switches stayed off
}

TEST_F(DebugModeTest, LeavingWithoutSlowMotionKeepsTheTimeScale) {
  CreateMode();
  DebugMode::SetIsOn(true);
  engine::Time::set_timeScale(0.25f);
  DebugMode::SetIsOn(false);
  EXPECT_EQ(engine::Time::timeScale(), 0.25f);
}

TEST_F(DebugModeTest, HideSwitchTogglesThePanelButItself) {
  DebugMode* mode = CreateMode();
  auto* panel = engine::GameObject::Create("Panel", mode->transform());
  auto* hide = engine::GameObject::Create("ShowHide", panel->transform());
  auto* slow = engine::GameObject::Create("SlowMotion", panel->transform());
  auto* nitro = engine::GameObject::Create("Nitro99", panel->transform());
  mode->ShowHideButtons("ShowHide", false);
  EXPECT_TRUE(hide->activeSelf());
  EXPECT_FALSE(slow->activeSelf());
  EXPECT_FALSE(nitro->activeSelf());
  mode->ShowHideButtons("ShowHide", true);
  EXPECT_TRUE(slow->activeSelf());
  EXPECT_TRUE(nitro->activeSelf());
}

TEST_F(DebugModeTest, ShortcutsActOnlyInDevelopmentBuilds) {
  int nitro = 0;
  int repairs = 0;
  DataHubLink::Operations hub;
  hub.addNitro = [&](int amount) {
    nitro += amount;
    return true;
  };
  DataHubLink::Install(hub);
  DebugMode::SetRepairCarAction([&] { ++repairs; });
  DebugMode* mode = CreateMode();

  DebugMode::SetDeveloperBuild(false);
  mode->Nitro99();
  mode->RepairCar();
  EXPECT_EQ(nitro, 0);
  EXPECT_EQ(repairs, 0);
  EXPECT_EQ(log->messages(LogType::Warning).size(), 2u);

  DebugMode::SetDeveloperBuild(true);
  mode->Nitro99();
  mode->Nitro99();
  mode->RepairCar();
  EXPECT_EQ(nitro, 2 * DebugMode::kNitroShortcut);
  EXPECT_EQ(repairs, 1);
}

TEST_F(DebugModeTest, SecondServiceDestroysItself) {
  DebugMode* first = CreateMode();
  DebugMode* second = CreateMode();
  engine::Ref<engine::GameObject> secondObject = second->gameObject();
  Step();
  EXPECT_EQ(DebugMode::instance(), first);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(changes.size(), 1u);  // one announcement, from the live service
}

}  // namespace
}  // namespace tarmac::test

// The graphics tier: the pick by device memory, the stored setting, one announcement per change, the
// panel's steps and the listeners that switch objects by the tier.
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include "framework/SettingsKeys.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/device/Application.hpp"
#include "engine/device/QualitySettings.hpp"
#include "engine/device/SystemInfo.hpp"
#include "engine/storage/PlayerPrefs.hpp"
#include "services/QualityListener.hpp"
#include "services/QualityManager.hpp"
#include "tests/services/ServicesFixture.hpp"

namespace tarmac::test {
namespace {

using engine::RuntimePlatform;

// Checks how the graphics tier is chosen, stored, applied and announced. PickQuality is tested
// alone as a function of platform and memory; the other tests set a tier through SetQuality, the
// store or the panel's buttons, then read it back from the manager, the preferences and the
// engine's quality level. The fixture records the announcements, and CreatePanel starts a manager,
// which settles the tier on its start. The listener tests need no panel, since SetQuality reaches
// listeners without one.
struct PickCase {
  const char* name;
  RuntimePlatform platform;
  int systemMB;
  int graphicsMB;
  Quality expected;
  friend void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }
};

class QualityPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(QualityPick, FollowsThePlatformsMemoryTable) {
  const PickCase& c = GetParam();
  EXPECT_EQ(QualityManager::PickQuality(c.platform, c.systemMB, c.graphicsMB), c.expected);
}

// The rows sit next to the limits, which are exclusive: on Android 4096 MB of system memory is
// still Normal, while 4097 with 2049 of graphics memory is High. Both figures must pass, so the
// weaker one decides: 8000 MB of system memory gives High with 2049 of graphics memory and Low
// with 1024. Other platforms have lower limits, with 3073 and 1537 already Ultra.
INSTANTIATE_TEST_SUITE_P(
    Tiers, QualityPick,
    ::testing::Values(PickCase{"Android4096Is_NotAbove4096", RuntimePlatform::Android, 4096, 3072, Quality::Normal},
                      PickCase{"Android4097High", RuntimePlatform::Android, 4097, 2049, Quality::High},
                      PickCase{"Android6145Ultra", RuntimePlatform::Android, 6145, 3073, Quality::Ultra},
                      PickCase{"AndroidSmallSystemLow", RuntimePlatform::Android, 2048, 4000, Quality::Low},
                      PickCase{"AndroidSmallGraphicsLow", RuntimePlatform::Android, 8000, 1024, Quality::Low},
                      PickCase{"AndroidBigSystemSmallGraphicsHigh", RuntimePlatform::Android, 8000, 2049, Quality::High},
                      PickCase{"OtherUltra", RuntimePlatform::IPhonePlayer, 3073, 1537, Quality::Ultra},
                      PickCase{"OtherGraphics1024Normal", RuntimePlatform::IPhonePlayer, 2049, 1024, Quality::Normal},
                      PickCase{"OtherSmallSystemLow", RuntimePlatform::LinuxPlayer, 1024, 4096, Quality::Low},
                      PickCase{"OtherSmallGraphicsLow", RuntimePlatform::LinuxPlayer, 4096, 512, Quality::Low}),
    [](const auto& row) { return std::string(row.param.name); });

class QualityManagerTest : public ServicesTest {
 protected:
  QualityManagerTest() {
    // Subscribed before a manager exists, so the tier picked during its start is recorded too.
    QualityManager::OnQualityChanged().Add(this, [this](Quality q) { changes.push_back(q); });
  }

  // The panel with its label and three buttons.
  QualityManager* CreatePanel() {
    engine::GameObject* go = engine::GameObject::Create("QualityManager");
    // Kept inactive while the label and buttons are assigned, so the manager finds them when it
    // first runs.
    go->SetActive(false);
    auto* panel = go->AddComponent<QualityManager>();
    panel->status = engine::GameObject::Create("Status")->AddComponent<engine::ui::TextLabel>();
    panel->next = engine::GameObject::Create("Next")->AddComponent<engine::ui::Button>();
    panel->prev = engine::GameObject::Create("Prev")->AddComponent<engine::ui::Button>();
    panel->reset = engine::GameObject::Create("Reset")->AddComponent<engine::ui::Button>();
    go->SetActive(true);
    Step();
    return panel;
  }

  std::vector<Quality> changes;
};

TEST_F(QualityManagerTest, TheFirstLaunchPicksFromMemoryAndStoresThePick) {
  engine::Application::set_platform(RuntimePlatform::Android);
  // Both figures lie above the Android Ultra rows of the pick table (6145 and 3073), so the pick
  // must be Ultra.
  engine::SystemInfo::set_systemMemorySize(6200);
  engine::SystemInfo::set_graphicsMemorySize(3100);
  engine::QualitySettings::set_resolutionScalingFixedDPIFactor(1.5f);
  engine::QualitySettings::set_antiAliasing(2);
  // Nothing is picked until a manager starts. Until then the tier is Unknown, which the integer
  // getter reports as 0.
  EXPECT_EQ(QualityManager::Quality(), Quality::Unknown);
  EXPECT_EQ(QualityManager::QualityInt(), 0);
  CreatePanel();
  EXPECT_EQ(QualityManager::Quality(), Quality::Ultra);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(SettingsKeys::GRAPHIC_TIER.name), -1), 3);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
  EXPECT_EQ(changes, std::vector<Quality>{Quality::Ultra});
  // The first message is written before the pick is applied and shows level 1; the second comes
  // after and shows level 3. The scaling factor and antialiasing were set above so that the whole
  // text is known.
  EXPECT_TRUE(log->Contains("AutoCheckQuality --> DPIFactor: 1.5 systemMemorySize 6200 graphicsMemorySize 3100 "
                            "antiAliasing 2 getQualityLevel: 1"));
  EXPECT_TRUE(log->Contains("OnQualityChanged --> DPIFactor: 1.5 antiAliasing 2 getQualityLevel: 3"));
}

struct StoredCase {
  const char* name;
  int stored;
  Quality expected;
  friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }
};

class QualityFromStore : public QualityManagerTest, public ::testing::WithParamInterface<StoredCase> {};

// With 1000 MB a fresh pick gives Low, so High can only come from the store. A stored 7 lies above
// the range and is brought down to Ultra, while -1 counts as no choice and leads to a new pick.
TEST_P(QualityFromStore, ALaterLaunchUsesTheStoredTier) {
  engine::Application::set_platform(RuntimePlatform::Android);
  engine::SystemInfo::set_systemMemorySize(1000);  // an automatic pick would say Low
  engine::PlayerPrefs::SetInt(std::string(SettingsKeys::GRAPHIC_TIER.name), GetParam().stored);
  CreatePanel();
  EXPECT_EQ(QualityManager::Quality(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Stored, QualityFromStore,
                         ::testing::Values(StoredCase{"High", 2, Quality::High},
                                           StoredCase{"FromANewerVersionIsUltra", 7, Quality::Ultra},
                                           StoredCase{"NegativePicksAgain", -1, Quality::Low}),
                         [](const auto& row) { return std::string(row.param.name); });

// Runs without a panel: the static setter alone applies, stores and announces. The second call
// changes nothing and so adds no entry to the list.
TEST_F(QualityManagerTest, EachChangeIsAppliedStoredAndAnnouncedOnce) {
  QualityManager::SetQuality(Quality::High);
  QualityManager::SetQuality(Quality::High);
  EXPECT_EQ(changes, std::vector<Quality>{Quality::High});
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(SettingsKeys::GRAPHIC_TIER.name), -1), 2);

  QualityManager::SetQuality(Quality::Unknown);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(SettingsKeys::GRAPHIC_TIER.name), -1), 0) << "stored clamped to 0..3";
}

// A starting tier, one press and the state after it. The two flags describe the buttons after the
// step: the back button is off at Low and the next button at Ultra.
struct StepCase {
  const char* name;
  Quality from;
  bool up;
  Quality to;
  bool prevUsable;
  bool nextUsable;
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class QualitySteps : public QualityManagerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(QualitySteps, StepTheTierWithTheButtonsFollowing) {
  const StepCase& c = GetParam();
  QualityManager* panel = CreatePanel();
  // Set only after the panel has started, because the start settles a tier of its own from the
  // device's memory.
  QualityManager::SetQuality(c.from);
  // Invoke raises the click event directly, whether or not the button is usable. The row that
  // steps down from Low relies on this: the button is already off, yet the handler runs and must
  // itself stop at the lowest tier. No frame follows, so the label and buttons have to be updated
  // within the click.
  if (c.up) panel->next->onClick.Invoke();
  else panel->prev->onClick.Invoke();
  EXPECT_EQ(QualityManager::Quality(), c.to);
  EXPECT_EQ(panel->status->text(), QualityName(c.to));
  EXPECT_EQ(panel->prev->interactable(), c.prevUsable);
  EXPECT_EQ(panel->next->interactable(), c.nextUsable);
}

INSTANTIATE_TEST_SUITE_P(
    Panel, QualitySteps,
    ::testing::Values(StepCase{"DownFromNormalIsLow", Quality::Normal, false, Quality::Low, false, true},
                      StepCase{"DownFromLowStays", Quality::Low, false, Quality::Low, false, true},
                      StepCase{"DownFromUltraIsHigh", Quality::Ultra, false, Quality::High, true, true},
                      StepCase{"UpFromUnknownIsLow", Quality::Unknown, true, Quality::Low, false, true},
                      StepCase{"UpFromNormalIsHigh", Quality::Normal, true, Quality::High, true, true},
                      StepCase{"UpFromHighIsUltra", Quality::High, true, Quality::Ultra, true, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(QualityManagerTest, ResetPicksAutomaticallyAgain) {
  QualityManager* panel = CreatePanel();  // default device: a mid-range phone
  const Quality picked = QualityManager::Quality();
  // Any tier other than the picked one will do, so that the reset has something to undo. The
  // memory figures stay the same, and the new pick must therefore equal the first.
  QualityManager::SetQuality(picked == Quality::Ultra ? Quality::Low : Quality::Ultra);
  panel->reset->onClick.Invoke();
  EXPECT_EQ(QualityManager::Quality(), picked);
}

struct ListenerCase {
  const char* name;
  MatchType match;
  Quality tier;
  bool holds;
  friend void PrintTo(const ListenerCase& c, std::ostream* os) { *os << c.name; }
};

class QualityListenerRelation : public QualityManagerTest, public ::testing::WithParamInterface<ListenerCase> {};

// The current tier is compared with the listener's Normal: Lower holds at Low, Higher at High.
// When the relation fails the objects are switched off, not left alone, and the event stays
// silent.
TEST_P(QualityListenerRelation, SwitchesItsObjectsAndFiresWhileTheRelationHolds) {
  const ListenerCase& c = GetParam();
  auto* listener = engine::GameObject::Create("Listener")->AddComponent<QualityListener>();
  listener->matchType = c.match;
  listener->qualitySetting = Quality::Normal;
  engine::GameObject* shadows = engine::GameObject::Create("Shadows");
  listener->activeGameObjects = {shadows};
  int fired = 0;
  // Bound after the listener was enabled, so the count covers only the SetQuality call below.
  listener->events.Bind([&] { ++fired; });
  QualityManager::SetQuality(c.tier);
  EXPECT_EQ(shadows->activeSelf(), c.holds);
  EXPECT_EQ(fired, c.holds ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Relations, QualityListenerRelation,
                         ::testing::Values(ListenerCase{"LowerAtLow", MatchType::Lower, Quality::Low, true},
                                           ListenerCase{"LowerAtHigh", MatchType::Lower, Quality::High, false},
                                           ListenerCase{"EqualAtNormal", MatchType::Equal, Quality::Normal, true},
                                           ListenerCase{"EqualAtUltra", MatchType::Equal, Quality::Ultra, false},
                                           ListenerCase{"HigherAtHigh", MatchType::Higher, Quality::High, true},
                                           ListenerCase{"HigherAtLow", MatchType::Higher, Quality::Low, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(QualityManagerTest, AListenerAppliesTheRawTierWhenEnabledAndSkipsDestroyedObjects) {
  engine::GameObject* host = engine::GameObject::Create("Listener");
  // The listener applies the tier on being enabled, so it has to be set up while its host is
  // inactive.
  host->SetActive(false);
  auto* listener = host->AddComponent<QualityListener>();
  listener->matchType = MatchType::Lower;
  engine::GameObject* gone = engine::GameObject::Create("Gone");
  engine::GameObject* kept = engine::GameObject::Create("Kept");
  kept->SetActive(false);
  // The destroyed object stands first: if the listener stopped there, the second would stay
  // inactive.
  listener->activeGameObjects = {gone, kept};
  engine::DestroyImmediate(gone);
  host->SetActive(true);  // Unknown is lower than Normal
  EXPECT_TRUE(kept->activeSelf());
}

// An exception from one listener's event must not leave SetQuality. It ends up in the log, the
// other listener still switches its object on, and the tier is stored as 3 and announced once.
TEST_F(QualityManagerTest, AFailingDesignerSlotLeavesTheOtherListenersAndTheStoreConsistent) {
  auto* failing = engine::GameObject::Create("Failing")->AddComponent<QualityListener>();
  failing->events.Bind([] { throw std::runtime_error("broken slot"); });
  auto* later = engine::GameObject::Create("Later")->AddComponent<QualityListener>();
  engine::GameObject* detail = engine::GameObject::Create("Detail");
  // Starts inactive, so finding it active later proves that the second listener was reached.
  detail->SetActive(false);
  later->activeGameObjects = {detail};

  QualityManager::SetQuality(Quality::Ultra);
  EXPECT_TRUE(detail->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(SettingsKeys::GRAPHIC_TIER.name), -1), 3);
  EXPECT_EQ(changes, std::vector<Quality>{Quality::Ultra});
  EXPECT_TRUE(log->Contains("broken slot"));
}

}  // namespace
}  // namespace tarmac::test

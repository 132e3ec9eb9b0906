// The developer mode: the tap sequence, the stored setting, one event per change, the listener, the
// panel switches and the shortcuts that release builds refuse.
#include <algorithm>
#include <memory>

#include "framework/SettingsKeys.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "engine/device/Application.hpp"
#include "engine/storage/PlayerPrefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/Wiring.hpp"
#include "services/DebugMode.hpp"
#include "services/DebugModeListenner.hpp"
#include "services/PlayerCarLink.hpp"
#include "services/VersionInfo.hpp"
#include "tests/framework/FakeNoticeToast.hpp"
#include "tests/services/FakeDataHub.hpp"
#include "tests/services/ServicesFixture.hpp"

namespace tarmac::test {
namespace {

using engine::LogType;
// Tap counts in the tests are built from the service's own constant, so changing the length of the
// series there does not break them.
constexpr int N = DebugMode::kTapsToOpen;

// A player's car that counts its repairs.
class CountedRepair final : public PlayerCarLink {
 public:
  // The counter is held by reference because the link is moved into the wiring and the test can no
  // longer reach it. The counter has to outlive the link.
  explicit CountedRepair(int& repairs) : repairs_(repairs) {}
  bool RepairCar() override {
    ++repairs_;
    return true;
  }

 private:
  int& repairs_;
};

// Fixture that records what the mode tells the outside: each change event goes into `changes` and
// each notice into `notices`, both in order of arrival. Tests compare the whole lists, so an extra
// event fails them just as a missing one does.
class DebugModeTest : public ServicesTest {
 protected:
  DebugModeTest() {
    // Subscribing here, before a test creates the service, means the state announced by Start
    // becomes the first entry of `changes`. Tests that create a service have to expect that entry
    // or clear it.
    DebugMode::OnChanged().Add(this, [this](bool on) { changes.push_back(on); });
    FakeNoticeToast::Wire([this](const std::string& message, float seconds) {
      // Text and duration are joined into one string so that a single comparison covers both. The
      // cast drops fractions: 3.0 seconds gives "Debug mode is ON 3".
      notices.push_back(message + " " + std::to_string(static_cast<int>(seconds)));
    });
  }

  // Start has not run when this returns; the next Step runs it, so fields set in between are
  // already in place for it.
  static DebugMode* CreateMode() { return engine::GameObject::Create("DebugMode")->AddComponent<DebugMode>(); }

  // The service with its panel: an image, the three switches (off) and the two shortcut buttons.
  struct Panel {
    DebugMode* mode;
    engine::ui::Image* image;
    engine::ui::Toggle* slow;
    engine::ui::Toggle* autoPlay;
    engine::ui::Toggle* hide;
    engine::ui::Button* nitro;
    engine::ui::Button* repair;
  };
  // Builds the widgets under a child of the service's object and assigns them to its fields before
  // the first Step. Tests press and switch them through the returned pointers, which the game
  // objects own.
  static Panel CreateModeWithPanel() {
    DebugMode* mode = CreateMode();
    auto* panel = engine::GameObject::Create("Panel", mode->transform());
    auto toggle = [&](const char* name) {
      auto* t = engine::GameObject::Create(name, panel->transform())->AddComponent<engine::ui::Toggle>();
      // Set without notification, so building the panel does not count as a user moving the
      // switch.
      t->SetIsOnWithoutNotify(false);
      return t;
    };
    auto pushButton = [&](const char* name) {
      return engine::GameObject::Create(name, panel->transform())->AddComponent<engine::ui::Button>();
    };
    // Braces evaluate their elements from left to right, so the children are created in this
    // order. The order must match the fields of Panel: the three toggles share one type, and
    // swapping two of them would still compile.
    Panel p{mode, panel->AddComponent<engine::ui::Image>(), toggle("SlowMotion"), toggle("AutoPlay"),
            toggle("ShowHide"), pushButton("Nitro99"), pushButton("RepairCar")};
    mode->slowMotionToggle = p.slow;
    mode->autoPlayToggle = p.autoPlay;
    mode->showHideToggle = p.hide;
    mode->Nitro99 = p.nitro;
    mode->RepairCar = p.repair;
    return p;
  }
  // Goes through the public counter as a tapping widget would. The count is read again for each
  // tap because the setter can reset it: the tap that switches the mode off leaves 0, and the next
  // one then writes 1.
  static void Tap(int times = 1) {
    for (int i = 0; i < times; ++i) DebugMode::SetCount(DebugMode::Count() + 1);
  }
  // The default of -1 tells a setting that was never written from a stored 0, which means off.
  static int Stored() { return engine::PlayerPrefs::GetInt(std::string(SettingsKeys::DEBUG_MODE.name), -1); }

  std::vector<bool> changes;
  std::vector<std::string> notices;
};

// Tap N switches the mode on and the tap after it switches it off and returns the count to 0, so
// coming back on takes a full series again. Hence N taps, one tap and N taps give on, off, on.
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
  engine::PlayerPrefs::SetInt(std::string(SettingsKeys::DEBUG_MODE.name), 1);
  // The state comes from the stored setting, so it is on before a service exists.
  EXPECT_TRUE(DebugMode::IsOn());
  CreateMode();
  Step();
  EXPECT_EQ(changes, std::vector<bool>{true});
  // Taps below N do not switch off a mode that is already on. The N-th reaches the threshold and
  // shows the notice again, and the one after it switches off as usual.
  Tap(N);
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_EQ(changes, std::vector<bool>{true});  // unchanged state: no event
  Tap();
  EXPECT_FALSE(DebugMode::IsOn());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

// No service is created, so no announcement comes before the first change. Four calls with two
// real changes must give two events, and the setting is stored even without a service.
TEST_F(DebugModeTest, SetterRaisesOncePerChange) {
  DebugMode::SetIsOn(true);
  DebugMode::SetIsOn(true);
  DebugMode::SetIsOn(false);
  DebugMode::SetIsOn(false);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_EQ(Stored(), 0);
}

TEST_F(DebugModeTest, WithoutServiceTapsAreNotCountedAndSwitchesReadOff) {
  engine::PlayerPrefs::SetInt(std::string(SettingsKeys::DEBUG_MODE.name), 1);
  // With a service, N + 1 taps would switch the stored mode off. Here each tap leaves the count at
  // 0, so the mode stays on and no notice appears.
  Tap(N + 1);
  EXPECT_EQ(DebugMode::Count(), 0);
  EXPECT_TRUE(DebugMode::IsOn());
  EXPECT_FALSE(DebugMode::IsAutoPlay());
  EXPECT_FALSE(DebugMode::IsSlowMotion());
  EXPECT_TRUE(notices.empty());
}

TEST_F(DebugModeTest, ListenerFiresItsSlotsFromTheStartAnnouncementOn) {
  // The listener exists before the service, so the announcement made by Start reaches it as the
  // first "off".
  auto* listener = engine::GameObject::Create("Panel")->AddComponent<DebugModeListenner>();
  std::vector<std::string> fired;
  listener->debugIsOn.Bind([&] { fired.push_back("on"); });
  listener->debugIsOff.Bind([&] { fired.push_back("off"); });
  CreateMode();
  Step();
  Tap(N);
  Tap();
  EXPECT_EQ(fired, (std::vector<std::string>{"off", "on", "off"}));
  // The following series switches the mode on once more. The list must stay at three entries,
  // which shows that a destroyed listener no longer receives the event.
  engine::Destroy(listener->gameObject());
  Step();
  Tap(N);
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(DebugModeTest, SwitchesCountOnlyWhileOnAndLeavingResetsThem) {
  const Panel p = CreateModeWithPanel();
  Step();
  // The two switches differ while the mode is off: auto play keeps its position but reads as off,
  // whereas slow motion springs back and leaves the time scale at 1.
  p.autoPlay->set_isOn(true);
  p.slow->set_isOn(true);
  EXPECT_FALSE(DebugMode::IsAutoPlay());  // the mode is off
  EXPECT_FALSE(DebugMode::IsSlowMotion());
  EXPECT_FALSE(p.slow->isOn()) << "slow motion refuses to switch on while the mode is off";
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  DebugMode::SetIsOn(true);
  // The auto-play switch was left on above, so turning on the mode is enough to make it count.
  // Slow motion has to be switched again.
  EXPECT_TRUE(DebugMode::IsAutoPlay());
  p.slow->set_isOn(true);
  EXPECT_TRUE(DebugMode::IsSlowMotion());
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  // The mode came on through the setter, so the count starts at 0: N taps leave it on and the
  // extra one switches it off.
  Tap(N + 1);  // off
  EXPECT_FALSE(p.autoPlay->isOn());
  EXPECT_FALSE(p.slow->isOn());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  DebugMode::SetIsOn(true);
  EXPECT_FALSE(DebugMode::IsAutoPlay());  // the switches stayed off
  EXPECT_FALSE(DebugMode::IsSlowMotion());
}

TEST_F(DebugModeTest, LeavingLetsGoOfItsOwnSlowMotionOnly) {
  const Panel p = CreateModeWithPanel();
  Step();
  DebugMode::SetIsOn(true);
  p.slow->set_isOn(true);
  // A second holder asks for 0.25 while the mode's own 0.5 is still in force. Leaving the mode
  // must withdraw its own request and not set the scale to 1, or the popup would lose its slow
  // motion.
  engine::TimeScaleRequest popup = engine::TimeScaleOwner::Slow("popup", 0.25f);
  DebugMode::SetIsOn(false);
  EXPECT_EQ(engine::Time::timeScale(), 0.25f);
  EXPECT_EQ(engine::TimeScaleOwner::Holders(), std::vector<std::string>{"popup"});
}

TEST_F(DebugModeTest, HideSwitchTogglesThePanelButItself) {
  const Panel p = CreateModeWithPanel();
  Step();
  // On means shown and off means hidden. The switch starts off, so it goes on first to make the
  // following off a real change.
  p.hide->set_isOn(true);
  p.hide->set_isOn(false);
  // The hide switch itself has to stay active, since it is the way to bring the panel back. The
  // background is hidden through its alpha, 0 when hidden and 0.1 when shown.
  EXPECT_TRUE(p.hide->gameObject()->activeSelf());
  EXPECT_FALSE(p.slow->gameObject()->activeSelf());
  EXPECT_FALSE(p.repair->gameObject()->activeSelf());
  EXPECT_EQ(p.image->color().a, 0.0f);
  p.hide->set_isOn(true);
  EXPECT_TRUE(p.slow->gameObject()->activeSelf());
  EXPECT_TRUE(p.nitro->gameObject()->activeSelf());
  EXPECT_EQ(p.image->color().a, 0.1f);
}

TEST_F(DebugModeTest, ShortcutsActOnlyInDevelopmentBuilds) {
  int nitro = 0;
  int repairs = 0;
  FakeDataHub::Wire().nitro = [&](int amount) {
    nitro += amount;
    return true;
  };
  Wiring<PlayerCarLink>::Wire(std::make_unique<CountedRepair>(repairs));
  const Panel p = CreateModeWithPanel();
  Step();

  // The build kind can be set at run time, which lets one test cover both sides. A refused press
  // leaves one warning naming the shortcut and reaches neither the hub nor the car.
  DebugMode::SetDeveloperBuild(false);
  p.nitro->Press();
  p.repair->Press();
  EXPECT_EQ(nitro, 0);
  EXPECT_EQ(repairs, 0);
  EXPECT_EQ(log->messages(LogType::Warning),
            (std::vector<std::string>{"DebugMode: Nitro99 is only for development builds",
                                      "DebugMode: RepairCar is only for development builds"}));

  DebugMode::SetDeveloperBuild(true);
  p.nitro->Press();
  p.nitro->Press();
  p.repair->Press();
  EXPECT_EQ(nitro, 2 * DebugMode::kNitroShortcut);
  EXPECT_EQ(repairs, 1);
}

TEST_F(DebugModeTest, PanelWithoutWidgetsIsSkipped) {
  // None of the widget fields is assigned, so switching on, hiding and switching off all have to
  // cope with missing widgets.
  DebugMode* mode = CreateMode();
  Step();
  DebugMode::SetIsOn(true);
  EXPECT_FALSE(DebugMode::IsAutoPlay());
  mode->ShowHideButtons("ShowHide", false);  // no panel child
  DebugMode::SetIsOn(false);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(DebugModeTest, VersionLabelShowsTheVersionsAndCountsTaps) {
  engine::Application::set_version("1.2.3");
  FakeDataHub& hub = FakeDataHub::Wire();
  hub.bundle = 45;
  CreateMode();
  auto* labelObject = engine::GameObject::Create("Version");
  auto* label = labelObject->AddComponent<engine::ui::TextLabel>();
  auto* button = labelObject->AddComponent<engine::ui::Button>();
  // Label, button and version component share one object. The button presses below drive the same
  // tap counter as the other tests, through the component.
  labelObject->AddComponent<VersionInfo>();
  Step();
  EXPECT_EQ(label->text(), "VERSION 1.2.3 [45]");
  hub.bundle = 46;
  // The loaded event makes the label read the bundle number again, so 45 becomes 46.
  hub.loaded.Invoke();
  EXPECT_EQ(label->text(), "VERSION 1.2.3 [46]");

  for (int i = 0; i < N + 1; ++i) button->Press();
  // The first false is the announcement from Start, then press N switches on and press N + 1
  // switches off.
  EXPECT_EQ(changes, (std::vector<bool>{false, true, false}));
  const auto lines = log->messages(LogType::Log);
  EXPECT_EQ(lines.front(), "VersionInfo 1 click");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "VersionInfo " + std::to_string(N) + " click"), lines.end());
  // The line is written after the tap has been counted: the last press switches the mode off,
  // which resets the count, so it logs 0 and not N + 1.
  EXPECT_EQ(lines.back(), "VersionInfo 0 click");
}

// With neither label nor button on the object, setting the text and receiving the loaded event
// must pass without a log entry of any kind.
TEST_F(DebugModeTest, VersionLabelWithoutWidgetsWritesNothing) {
  auto* info = engine::GameObject::Create("Version")->AddComponent<VersionInfo>();
  Step();
  info->set_text("x");
  FakeDataHub::Wire().loaded.Invoke();
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(DebugModeTest, SecondServiceDestroysItself) {
  DebugMode* first = CreateMode();
  DebugMode* second = CreateMode();
  // The reference turns false once the object is destroyed, which a raw pointer could not show.
  engine::Ref<engine::GameObject> secondObject = second->gameObject();
  Step();
  EXPECT_EQ(DebugMode::instance(), first);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(changes.size(), 1u);  // one announcement, from the live service
}

}  // namespace
}  // namespace tarmac::test

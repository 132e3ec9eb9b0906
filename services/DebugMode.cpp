/*
 * Keeps the on/off state of the developer mode and works the panel's switches. Taps arrive through
 * SetCount, which calls SetIsOn at the threshold; SetIsOn stores a changed state and raises
 * OnChanged. The state and its event are shared and work without a component, while the tap count,
 * the widgets and the slow-motion request belong to the instance. The autoplay and slow-motion
 * queries need both their toggle and the mode to be on.
 */
#include "services/DebugMode.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "framework/GameSettings.hpp"
#include "framework/NoticeToast.hpp"
#include "framework/PersistentSingleton.hpp"
#include "framework/Wiring.hpp"
#include "services/DataHubLink.hpp"
#include "services/PlayerCarLink.hpp"

namespace {
#ifdef NDEBUG
constexpr bool kDeveloperBuildDefault = false;
#else
constexpr bool kDeveloperBuildDefault = true;
#endif

struct Statics {
  DebugMode::OnDelegateChanged onChanged;
  int isOn = -1;  // -1 until read, then 1 or 0
  engine::Ref<DebugMode> instance;
  bool developerBuild = kDeveloperBuildDefault;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }
}  // namespace

DebugMode::OnDelegateChanged& DebugMode::OnChanged() { return statics().onChanged; }
DebugMode* DebugMode::instance() { return statics().instance.get(); }

void DebugMode::Awake() { ClaimPersistentInstance(statics().instance, this); }

void DebugMode::Start() {
  statics().onChanged.Invoke(IsOn());
  if (slowMotionToggle) slowMotionToggle->onValueChanged.Bind(this, &DebugMode::OnSlowMotion);
  if (showHideToggle) showHideToggle->onValueChanged.Bind(this, &DebugMode::OnShowHide);
  if (Nitro99) Nitro99->onClick.Bind(this, &DebugMode::OnNitro99);
  if (RepairCar) RepairCar->onClick.Bind(this, &DebugMode::OnRepairCar);
}

void DebugMode::OnDestroy() {
  // A duplicate that is destroyed must not clear the reference to the component that stays.
  if (statics().instance == this) statics().instance.reset();
}

bool DebugMode::IsOn() {
  // A stored value other than 1, such as 2, counts as off.
  if (statics().isOn < 0) statics().isOn = GameSettings::Get(SettingsKeys::DEBUG_MODE) == 1 ? 1 : 0;
  return statics().isOn == 1;
}

void DebugMode::SetIsOn(bool on) {
  if (!on) {
    if (DebugMode* self = instance()) {
      self->count_ = 0;
      // This runs while IsOn still reads true: turning the toggle off leads to
      // OnSlowMotion(false), which gives the time scale back only with the mode on. Done after the
      // state change, the slow-motion request would stay held.
      self->ResetSwitches();
    }
  }
  if (IsOn() == on) return;
  // Set before the event, so a subscriber that reads IsOn sees the new state.
  statics().isOn = on ? 1 : 0;
  GameSettings::Set(SettingsKeys::DEBUG_MODE, statics().isOn);
  GameSettings::Save();
  engine::Debug::Log(on ? "Debug mode is ON" : "Debug mode is OFF");
  statics().onChanged.Invoke(on);
}

int DebugMode::Count() {
  const DebugMode* self = instance();
  return self ? self->count_ : 0;
}

void DebugMode::SetCount(int value) {
  DebugMode* self = instance();
  if (!self) return;
  self->count_ = value;
  // A count of 7 switches the mode on and stays at 7; the next tap gives 8, which puts the count
  // back to 0 and switches the mode off, so opening it again takes seven more taps. Lower values
  // are only stored.
  if (value == kTapsToOpen) {
    SetIsOn(true);
    NoticeToast::ShowNotice("Debug mode is ON", kNoticeSeconds);
  } else if (value > kTapsToOpen) {
    self->count_ = 0;
    SetIsOn(false);
  }
}

bool DebugMode::IsAutoPlay() {
  const DebugMode* self = instance();
  return self && self->autoPlayToggle && self->autoPlayToggle->isOn() && IsOn();
}

bool DebugMode::IsSlowMotion() {
  const DebugMode* self = instance();
  return self && self->slowMotionToggle && self->slowMotionToggle->isOn() && IsOn();
}

bool DebugMode::DeveloperBuild() { return statics().developerBuild; }
void DebugMode::SetDeveloperBuild(bool on) { statics().developerBuild = on; }

void DebugMode::ResetSwitches() {
  // A toggle reports only a change, so a scale that another part of the game has set is left alone
  // when slow motion was already off.
  if (autoPlayToggle) autoPlayToggle->set_isOn(false);
  if (slowMotionToggle) slowMotionToggle->set_isOn(false);
}

// With the mode off the switch is put back and the time scale left alone, so a hidden panel can
// never slow the game while IsSlowMotion reads false.
void DebugMode::OnSlowMotion(bool on) {
  if (!IsOn()) {
    // Put back without notifying, or the correction would call this handler again.
    if (on && slowMotionToggle) slowMotionToggle->SetIsOnWithoutNotify(false);
    return;
  }
  if (on)
    slowRequest_ = engine::TimeScaleOwner::Slow("DebugMode", slowMotion);
  else
    slowRequest_.Release();
}

void DebugMode::OnShowHide(bool on) { ShowHideButtons(showHideToggle ? showHideToggle->name() : std::string(), on); }

void DebugMode::ShowHideButtons(const std::string& buttonName, bool active) {
  const auto& children = gameObject()->children();
  if (children.empty()) return;
  engine::GameObject* panel = children.front().get();
  if (auto* image = panel->GetComponent<engine::ui::Image>()) {
    engine::Color c = image->color();
    c.a = active ? 0.1f : 0.0f;
    image->set_color(c);
  }
  // The switch that was pressed stays visible, since hiding it would leave no way to bring the
  // panel back.
  for (const auto& child : panel->children())
    if (child->name() != buttonName) child->SetActive(active);
}

void DebugMode::OnNitro99() {
  if (!DeveloperBuild()) return engine::Debug::LogWarning("DebugMode: Nitro99 is only for development builds");
  if (!DataHubLink::AddNitro(kNitroShortcut)) engine::Debug::LogWarning("DebugMode: Nitro99 without a profile");
}

void DebugMode::OnRepairCar() {
  if (!DeveloperBuild()) return engine::Debug::LogWarning("DebugMode: RepairCar is only for development builds");
  PlayerCarLink* car = Wiring<PlayerCarLink>::Get();
  if (!car || !car->RepairCar()) engine::Debug::LogWarning("DebugMode: RepairCar without a player's car");
}

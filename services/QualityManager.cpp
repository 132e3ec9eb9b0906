/*
 * Holds one tier per runtime and sends each change through SetQuality, whether it comes from the
 * stored key, the memory check or the step buttons. SetQuality records the tier first and then
 * hands it to the engine, the store, the panel and the listeners, in that order. The static
 * functions reach the panel through the registered instance and leave it alone when there is none.
 */
#include "services/QualityManager.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/device/QualitySettings.hpp"
#include "engine/device/SystemInfo.hpp"
#include "engine/text/NumberFormat.hpp"
#include "framework/GameSettings.hpp"

namespace {

// The tier and the event outlive the panel; `instance` is the panel that woke last, or none.
struct State {
  Quality quality = Quality::Unknown;
  QualityManager::QualityDelegate onQualityChanged;
  engine::Ref<QualityManager> instance;
};

State& state() { return engine::PerRuntime<State>::Get(); }

// The minimum memories (MB) of the upper tiers and the maximum memories of the lowest one.
struct MemoryTable {
  int ultraSystem, ultraGraphics, highSystem, highGraphics, lowSystem, lowGraphics;
};
// The minimums are inclusive, so exactly 4096 MB of system memory falls short of High on Android.
constexpr MemoryTable kAndroidTable{6145, 3073, 4097, 2049, 2048, 1024};
constexpr MemoryTable kOtherTable{3073, 1537, 2049, 1025, 1024, 512};

std::string RenderingFacts() {
  using engine::QualitySettings;
  using engine::text::ToString;
  return "DPIFactor: " + ToString(QualitySettings::resolutionScalingFixedDPIFactor()) + " antiAliasing " +
         ToString(QualitySettings::antiAliasing()) + " getQualityLevel: " + ToString(QualitySettings::GetQualityLevel());
}

// Runs one step of a tier change; a failure is logged and the change goes on with its next step.
template <class Step>
void Guarded(Step step) {
  // Only exceptions derived from std::exception are held back here.
  try {
    step();
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

}  // namespace

QualityManager::QualityDelegate& QualityManager::OnQualityChanged() { return state().onQualityChanged; }
QualityManager* QualityManager::instance() { return state().instance.get(); }
std::string QualityManager::TAG() { return instance() ? "[QualityManager] " : ""; }

Quality QualityManager::Quality() { return engine::PerRuntime<State>::Peek().quality; }
int QualityManager::QualityInt() { return std::clamp(static_cast<int>(Quality()), 0, 3); }

void QualityManager::SetQuality(::Quality quality) {
  State& s = state();
  // A repeated tier ends here, with nothing stored or announced. The state starts as Unknown, so
  // the first real tier of a run gets through.
  if (quality == s.quality) return;
  // Must precede the steps below: QualityInt and UpdateStatus read the tier back from the state.
  s.quality = quality;
  Guarded([] { engine::QualitySettings::SetQualityLevel(QualityInt(), true); });
  Guarded([] {
    GameSettings::Set(SettingsKeys::GRAPHIC_TIER, QualityInt());
    GameSettings::Save();
  });
  engine::Debug::Log("OnQualityChanged --> " + RenderingFacts());
  Guarded([] {
    if (QualityManager* self = instance()) self->UpdateStatus();
  });
  // Listeners come last, after the engine level, the store and the panel have had their turn.
  Guarded([quality] { state().onQualityChanged.Invoke(quality); });
}

Quality QualityManager::PickQuality(engine::RuntimePlatform platform, int systemMB, int graphicsMB) {
  const MemoryTable& t = platform == engine::RuntimePlatform::Android ? kAndroidTable : kOtherTable;
  // Both memories must reach the minimum: on Android, 8000 MB system with 2500 MB graphics misses
  // Ultra's 3073 and gets High.
  if (systemMB >= t.ultraSystem && graphicsMB >= t.ultraGraphics) return ::Quality::Ultra;
  if (systemMB >= t.highSystem && graphicsMB >= t.highGraphics) return ::Quality::High;
  // One memory at or below its limit is enough for Low. On Android, 6000 and 1024 give Low, while
  // 3000 and 1500 give Normal.
  if (systemMB <= t.lowSystem || graphicsMB <= t.lowGraphics) return ::Quality::Low;
  return ::Quality::Normal;
}

void QualityManager::AutoCheckQuality() {
  using engine::SystemInfo;
  using engine::text::ToString;
  engine::Debug::Log("AutoCheckQuality --> DPIFactor: " +
                     ToString(engine::QualitySettings::resolutionScalingFixedDPIFactor()) + " systemMemorySize " +
                     ToString(SystemInfo::systemMemorySize()) + " graphicsMemorySize " +
                     ToString(SystemInfo::graphicsMemorySize()) + " antiAliasing " +
                     ToString(engine::QualitySettings::antiAliasing()) + " getQualityLevel: " +
                     ToString(engine::QualitySettings::GetQualityLevel()));
  SetQuality(PickQuality(engine::Application::platform(), SystemInfo::systemMemorySize(),
                         SystemInfo::graphicsMemorySize()));
}

void QualityManager::Next() {
  const ::Quality now = Quality();
  // High already counts as the top because the step from it lands on Ultra, where no step up
  // remains. Normal (1) goes to High with `next` still usable; Unknown (-1) goes to Low (0).
  const bool atTop = now >= ::Quality::High;
  const ::Quality up = atTop ? ::Quality::Ultra : static_cast<::Quality>(static_cast<int>(now) + 1);
  // Runs before SetQuality so that UpdateStatus has the last word: stepping from Unknown to Low
  // enables `prev` here, and UpdateStatus turns it off again.
  SetButtons(true, !atTop);
  SetQuality(up);
}

void QualityManager::Prev() {
  const ::Quality now = Quality();
  // Normal counts as the bottom since its step lands on Low; Unknown lands there too. High (2)
  // goes to Normal (1) with `prev` still usable.
  const bool atBottom = now <= ::Quality::Normal;
  const ::Quality down = atBottom ? ::Quality::Low : static_cast<::Quality>(static_cast<int>(now) - 1);
  SetButtons(!atBottom, true);
  SetQuality(down);
}

void QualityManager::Reset() { AutoCheckQuality(); }

void QualityManager::SetButtons(bool canStepDown, bool canStepUp) {
  QualityManager* self = instance();
  if (!self) return;
  if (self->prev) self->prev->set_interactable(canStepDown);
  if (self->next) self->next->set_interactable(canStepUp);
}

void QualityManager::UpdateStatus() {
  if (status) status->SetText(std::string(QualityName(Quality())));
  if (prev) prev->set_interactable(QualityInt() > 0);
  if (next) next->set_interactable(QualityInt() < 3);
}

void QualityManager::Awake() {
  // Registered first, so that the panel step of SetQuality below finds this component.
  state().instance = this;
  const int stored = GameSettings::Get(SettingsKeys::GRAPHIC_TIER);
  // A stored value above the range is cut to Ultra: 7 becomes 3.
  if (stored < 0) AutoCheckQuality();
  else SetQuality(static_cast<::Quality>(std::min(stored, 3)));
}

void QualityManager::Start() {
  if (next) next->onClick.Bind([] { Next(); }, this);
  if (prev) prev->onClick.Bind([] { Prev(); }, this);
  if (reset) reset->onClick.Bind([] { Reset(); }, this);
}

// Fills the panel even when SetQuality in Awake stopped at an unchanged tier, as for a second
// panel in the same run.
void QualityManager::OnEnable() { UpdateStatus(); }

void QualityManager::OnDestroy() {
  // A newer panel may have registered already; it keeps its place.
  if (state().instance == this) state().instance.reset();
}

#pragma once
// The graphics tier of the whole app. The first launch picks it from the device's memory; the player
// steps it up and down (or back to the automatic pick) in the settings panel. Every change is applied
// to the engine's quality level, stored in the settings store under "GraphicManager" (0..3; absent or
// negative means "pick automatically") and announced through OnQualityChanged, which the app flow
// (frame rate) and every QualityListener follow. Traffic and mission preparation read QualityInt.
//
// A change is made of independent steps (engine level, stored key, panel, event); a step that fails
// is logged and the others still run, so the store, the panel and the listeners never disagree with
// the tier.
//
// The component is the settings panel; the tier itself lives in the runtime and is read statically.
#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/device/Application.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"
#include "services/Quality.hpp"

class QualityManager : public engine::MonoBehaviour {
 public:
  using QualityDelegate = engine::Event<::Quality>;


  static QualityDelegate& OnQualityChanged();
  static QualityManager* instance();
  // "[QualityManager] " while an instance exists, else empty.
  static std::string TAG();

  // The raw tier; Unknown until a quality service has been created.
  static ::Quality Quality();
  static void SetQuality(::Quality quality);
  // The tier clamped to 0..3 (Unknown reads as 0).
  static int QualityInt();

  // The tier the device's memory (megabytes) calls for, by the platform's table.
  static ::Quality PickQuality(engine::RuntimePlatform platform, int systemMemoryMB, int graphicsMemoryMB);
  // Logs the device facts and sets the tier the device calls for.
  static void AutoCheckQuality();
  // One tier up (Unknown goes to Low) or down, at most Ultra and at least Low; the panel's buttons
  // follow.
  static void Next();
  static void Prev();
  // Back to the automatic pick.
  static void Reset();

  // The panel: the tier's name, and the step buttons usable while a step remains.
  void UpdateStatus();

  // The panel's widgets, designer-set; each one missing is skipped.
  engine::Ref<engine::ui::TextLabel> status;
  engine::Ref<engine::ui::Button> next;
  engine::Ref<engine::ui::Button> prev;
  engine::Ref<engine::ui::Button> reset;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  static void SetButtons(bool canStepDown, bool canStepUp);
};

/*
 * Draws the garage's details for a vehicle and leaves for a race on the play button. Awake
 * subscribes to the catalogue's change event, whose handler passes the announced vehicle to
 * UpdateInfo, so each announcement redraws the view from that vehicle and no copy of it is kept
 * here. PlayClick closes the popup and lets the game flow mode pick what opens next.
 */
#include "ui/garage/PopupVehicle.hpp"

#include <algorithm>

#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/GameStateManager.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/garage/UpgradeStep.hpp"
#include "ui/levels/PopupStageLevel.hpp"

namespace {

struct Statics {
  engine::Ref<PopupVehicle> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

void SetText(const engine::Ref<engine::ui::TextLabel>& label, const std::string& text) {
  if (engine::ui::TextLabel* l = label.get()) l->set_text(text);
}

std::string Stage(std::int32_t number) { return engine::text::ToString(number, "#00"); }

}  // namespace

PopupVehicle* PopupVehicle::instance() { return statics().instance.get(); }

void PopupVehicle::Awake() {
  statics().instance = this;
  if (!anim) anim = GetComponent<UIAnim>();
  VehicleDatas::OnChanged().Add(this, &PopupVehicle::VehicleDatas_OnChanged);
}

void PopupVehicle::Start() {
  if (engine::ui::Button* b = buttonPlay.get()) b->onClick.Bind(this, &PopupVehicle::PlayClick);
}

void PopupVehicle::OnDestroy() {
  VehicleDatas::OnChanged().Remove(this, &PopupVehicle::VehicleDatas_OnChanged);
  if (statics().instance == this) statics().instance.reset();
}

void PopupVehicle::UpdateInfo(VehicleBase* vehicle) {
  if (!vehicle) return;
  if (engine::ui::Image* image = currentThumnail.get()) image->set_sprite(vehicle->thumbnail());
  SetText(currentNameLabel, engine::text::ToUpperInvariant(vehicle->name));
  SetText(currentRankLabel, engine::text::ToUpperInvariant(vehicle->rank()));
  if (engine::ui::Image* image = currentStar.get(); image && !stars.empty()) {
    // The star count is itself the index, held inside the list: with 5 sprites a star of 7 shows
    // index 4 and a negative one shows index 0.
    const int last = static_cast<int>(stars.size()) - 1;
    image->set_sprite(stars[static_cast<std::size_t>(std::clamp(vehicle->star, 0, last))].get());
  }

  const std::int32_t level = vehicle->totalUpgradeLevel();
  const std::int32_t maxLevel = vehicle->totalMaxUpgradeLevel();
  for (std::size_t i = 0; i < upgradeSteps.size(); ++i) {
    UpgradeStep* pip = upgradeSteps[i].get();
    if (!pip) continue;
    const auto position = static_cast<std::int32_t>(i);
    // At level 3 of 12, pips 0 to 2 are lit, 3 to 11 show unlit and later ones are hidden.
    pip->gameObject()->SetActive(position < maxLevel);
    pip->set_isOn(position < level);
  }
  // Stages count from 1 while levels count from 0, so level 3 of 12 reads "STAGE 04/13"; at level
  // 12 this label reads "STAGE 13/13" and the last step reads "MAX".
  SetText(currentDescriptionLabel, "STAGE " + Stage(level + 1) + "/" + Stage(maxLevel + 1));
  SetText(currentUpgradeStep, Stage(level + 1));
  SetText(maxUpgradeStep, level >= maxLevel ? "MAX" : Stage(maxLevel + 1));
}

void PopupVehicle::ShowClick() {
  if (UIAnim* a = anim.get()) a->SetShow();
}

void PopupVehicle::HideClick() {
  if (UIAnim* a = anim.get()) a->Hide();
}

void PopupVehicle::PlayClick() {
  UIAnim* a = anim.get();
  if (!a) return;
  // The choice runs in Hide's callback, so the next screen waits for the popup; without a config,
  // play starts directly.
  a->Hide([] {
    const GameConfig* config = DataManager::GameConfig();
    if (config && config->gameFlowMode() == GameFlowMode::StageList) {
      PopupStageLevel::Show();
    } else {
      GameStateManager::Init();
    }
  });
}

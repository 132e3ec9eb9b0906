#pragma once
// The garage's vehicle details: picture, name, rank letter, star sprite, the upgrade rows of its
// tracks and one pip per upgrade level of all tracks together, with the stage reached ("STAGE 04/13"),
// the next stage and the last one ("MAX" once every level is bought). It shows whichever vehicle the
// catalogue announced last: the current one, or one the carousel previews. Its play button leaves
// the garage for a race: the level list in the stage-list flow, else straight into play. One
// instance (`instance`).
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class UIAnim;
class UpgradeListener;
class UpgradeStep;
class VehicleBase;
namespace engine {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
class TextLabel;
}  // namespace engine::ui

class PopupVehicle : public engine::MonoBehaviour {
 public:
  // Designer references; every one may be missing.
  engine::Ref<UIAnim> anim;  // its own object's animator when unset
  engine::Ref<engine::ui::Image> currentThumnail;
  engine::Ref<engine::ui::TextLabel> currentRankLabel;
  engine::Ref<engine::ui::TextLabel> currentNameLabel;
  engine::Ref<engine::ui::TextLabel> currentDescriptionLabel;  // "STAGE " progress
  engine::Ref<engine::ui::Image> currentStar;
  std::vector<engine::Ref<engine::Sprite>> stars;  // by star count
  engine::Ref<engine::ui::Button> buttonPlay;
  engine::Ref<engine::ui::TextLabel> currentUpgradeStep;
  engine::Ref<engine::ui::TextLabel> maxUpgradeStep;
  // The upgrade rows, one per track in track order; they follow the same announcements.
  engine::Ref<UpgradeListener> upgradesItems;
  std::vector<engine::Ref<UpgradeStep>> upgradeSteps;  // the pips of the total progress

  static PopupVehicle* instance();

  // Nothing without a vehicle.
  void UpdateInfo(VehicleBase* vehicle);
  void ShowClick();
  void HideClick();
  // Hides the popup, then opens the level list or starts play.
  void PlayClick();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void VehicleDatas_OnChanged(VehicleBase* vehicle) { UpdateInfo(vehicle); }
};

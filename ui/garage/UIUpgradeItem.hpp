#pragma once
// One upgrade row of the garage: a vehicle's track with its name, the gain of the next level, the
// current and maximum values, one pip per level and the price of the next level. Its button buys
// that level with soft currency (hard currency only from a control bound in the scene). A paid
// level lowers the player's level point by 0.2, announces the track and the vehicle and saves; after
// every click the two new-vehicle suggestions are stored once the current vehicle is fully upgraded.
#include <string>
#include <vector>

#include "data/CurrencyType.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class UpgradeItem;
class UpgradeStep;
class VehicleBase;
namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class TextLabel;
}  // namespace engine::ui

class UIUpgradeItem : public engine::MonoBehaviour {
 public:
  static constexpr float kLevelPointPerUpgrade = 0.2f;

  engine::Ref<engine::ui::TextLabel> nameLabel;     // optional
  engine::Ref<engine::ui::TextLabel> changeLabel;   // optional
  engine::Ref<engine::ui::TextLabel> currentLabel;  // optional
  engine::Ref<engine::ui::TextLabel> maxLabel;      // optional
  std::string currentFormat = "#00.0";
  engine::Ref<engine::ui::Button> upgradeButton;
  engine::Ref<engine::ui::TextLabel> updatePrice;
  engine::Ref<engine::GameObject> maxObject;
  engine::Ref<engine::GameObject> lockObject;
  std::string soundFxOnUpgrade = "sfx_upgrade";
  std::vector<engine::Ref<UpgradeStep>> upgradeSteps;

  // The track shown and the vehicle it belongs to. The track is held by its id on that vehicle, so a
  // catalogue restore never leaves the row on a stale record.
  UpgradeItem* data() const;
  VehicleBase* current() const { return current_; }

  // A track given replaces the shown one; the vehicle always replaces the held one.
  void FillData(UpgradeItem* track, VehicleBase* vehicle);
  void UpgradeClick(CurrencyType currency);

  void Awake() override;

 private:
  bool Pay(UpgradeItem& track, CurrencyType currency);
  void Refresh();

  VehicleBase* current_ = nullptr;  // a catalogue item of the data hub, alive for the run
  std::string trackId_;
};

#pragma once
// The new-vehicle offer: once the current vehicle is fully upgraded, three vehicle cards, the current
// vehicle (its buy button declines) and the two vehicles the catalogue suggests, each for cash or for
// a number of rewarded videos. Buying either clears both suggestions. It opens only after the
// first-vehicle choice and while both suggestions name vehicles the player does not own; hiding it
// always announces the current vehicle again, so the garage returns to it. One instance (`instance`).
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class UIAnim;
class UISelectVehicle;
class UpgradeItem;
class VehicleBase;

class PopupSelectNewUnlock : public engine::MonoBehaviour {
 public:
  static constexpr const char* kSoftReason = "buy_new_";

  engine::Ref<UIAnim> anim;
  bool isSuggestionOnMax = true;  // offer the vehicles when an upgrade completes the current vehicle
  engine::Ref<UISelectVehicle> uiCurrent;
  engine::Ref<UISelectVehicle> newVehicleSelect_00;
  engine::Ref<UISelectVehicle> newVehicleSelect_01;

  static PopupSelectNewUnlock* instance();
  // Both suggestions are stored.
  static bool IsTimeToShow();

  void Show();
  void CheckToShow();
  void InitData();
  void FillData();
  void Purchase(VehicleBase* vehicle);
  void SetOwner(VehicleBase* vehicle);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnUpgradeChanged(UpgradeItem* track);
  void PurchaseClick(const engine::Ref<UISelectVehicle>& card);
  void Decline();
};

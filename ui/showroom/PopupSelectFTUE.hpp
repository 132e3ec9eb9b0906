#pragma once
// The first-vehicle choice: on the first visit to the garage the player picks one of the first three
// vehicles of the catalogue. Each card's buy button shows the same price, and the game grants that
// amount of soft currency when the choice opens and takes the same amount back when a vehicle is
// chosen, so the choice is free while the wallet shows a purchase. The two vehicles not chosen lose
// any ownership they had.
//
// The choice is switched on by the configuration (FTUE_CharacterSelect) and offered once: the
// setting "FTUE_CharacterSelect" records it, written when the choice opens. Once chosen, the popup
// hides and stays, so a later offer (the play scene found no car to place) can open it again.
#include <functional>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class GameConfig;
class UIAnim;
class UISelectVehicle;
class UserData;
class VehicleBase;
class VehicleDatas;

class PopupSelectFTUE : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;

  static constexpr int kPriceWithoutConfig = 900;
  static constexpr int kPriceRewardLevels = 3;
  static constexpr const char* kCurrencyReason = "on_ftue";

  engine::Ref<UIAnim> anim;  // the popup's own when unset
  engine::Ref<UISelectVehicle> newVehicleSelect_00;
  engine::Ref<UISelectVehicle> newVehicleSelect_01;
  engine::Ref<UISelectVehicle> newVehicleSelect_02;
  Action actionOnDone;

  static PopupSelectFTUE* instance();
  // The choice is done, or the configuration switches it off.
  static bool IsShowed();
  // Writes the setting as 1 or 0 and saves the settings store.
  static void set_IsShowed(bool value);
  // With an instance: keeps `onDone` and shows the choice. Without one nothing happens; the
  // return says whether there was a popup to ask.
  static bool CheckToShow(Action onDone);

  // Opens the choice, or, when it is done, runs the continuation at once.
  void Show();
  void InitData();
  void FillData();
  // 3 x the configuration's reward per level; 900 without a configuration.
  static int FTUEPrice();
  // The choice of `vehicle`; nothing without one.
  void Purchase(VehicleBase* vehicle);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  UISelectVehicle* Card(int slot) const;
  void Finish();

  int granted_ = 0;    // the soft currency granted when the choice opened, taken back on the choice
  bool open_ = false;  // between the opening and the choice: a second tap chooses nothing
};

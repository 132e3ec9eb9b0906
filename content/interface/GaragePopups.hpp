#pragma once
// The garage's popups, built from the garage interface root under the app-wide interface, which the
// first scene keeps for the whole run: the repair dialog (also opened during play by the player's
// driver) and the garage popup with its tabs, carousels, repair button and upgrade panel; each
// showing of the garage popup starts on the vehicles tab. Widget names are the paths a player's
// clicks (and the UI driver) go by:
//   UIManager/PopupCashedUp/{Title, Message, ButtonRepairByAds/Text, ButtonRepairByCash/Text}
//   UIManager/PopupSelectNewUnlock/{Current, Vehicle00, Vehicle01}/{Content/..., ButtonBuySoft/Text,
//                                   ButtonBuyAds/Text}   (Current's ButtonBuySoft declines)
//   UIManager/PopupGarage/{TabVehicles, TabWheels, TabPaints, ButtonRepair,
//                          VehicleList, WheelList, PaintList (see GarageInterface.hpp)}
//   UIManager/PopupGarage/Upgrades/Row<i>/{Name, Change, Current, Max, ButtonUpgrade, Price, Max, Lock,
//                                          Pips/Pip<j>/Check}   (i 0-3, j 0-9)
namespace engine {
class GameObject;
}

class GaragePopups {
 public:
  static constexpr int kUpgradeRows = 4;
  static constexpr int kPipsPerRow = 10;

  static void Build(engine::GameObject* root);
  static void BuildRepairPopup(engine::GameObject* root);
  static void BuildGaragePopup(engine::GameObject* root);
  // After the garage popup, whose carousels register the vehicle card template.
  static void BuildNewVehicleOffer(engine::GameObject* root);
};

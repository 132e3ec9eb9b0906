#pragma once
// The garage's interface: its root under the app-wide interface, from which every garage panel is
// built (the first-vehicle choice here; the garage's popups and further panels by their own
// builders), the three item carousels that the garage popup carries, and the showroom's touch
// surface, which the garage scene owns. Widget names are the paths a player's clicks go by.
//   UIManager/PopupSelectFTUE/{Vehicle00, Vehicle01, Vehicle02}/{Content/..., ButtonBuySoft/Price}
//   <parent>/{VehicleList, WheelList, PaintList}/{ScrollView/Content/<item name>, Start, End,
//            ButtonSelect (VehicleList: ButtonPlay), ButtonLock, ButtonBuySoft/Text, ButtonBuyAds/Text}
//   a card: <item name>/Content/{Thumbnail, Lock, Checkmark, Notice, Name, PriceGroup/{PriceIcon, Price}}
//   ShowRoomCanvas/PanController/PanTouchArea (in the garage scene)
namespace engine {
class GameObject;
}
class UIPaintListView;
class UIVehicleListView;
class UIWheelListView;

struct GarageCarousels {
  UIVehicleListView* vehicles = nullptr;
  UIWheelListView* wheels = nullptr;
  UIPaintListView* paints = nullptr;
};

class GarageInterface {
 public:
  static constexpr const char* kVehicleCard = "Interface/Garage/VehicleCard";
  static constexpr const char* kWheelCard = "Interface/Garage/WheelCard";
  static constexpr const char* kPaintCard = "Interface/Garage/PaintCard";

  // Every garage panel, under the app-wide root.
  static void Build(engine::GameObject* root);
  static void BuildFirstVehicleChoice(engine::GameObject* root);
  // The three carousels under `parent`, the wheel and paint ones switched off.
  static GarageCarousels BuildCarousels(engine::GameObject* parent);
  // The showroom's own canvas with the orbit's touch surface, in the scene being built.
  static void BuildShowroomInput();
};

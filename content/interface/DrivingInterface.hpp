#pragma once
// The driving interface of a play scene, on its own canvas below the app-wide interface: the
// dashboard with its function buttons, the booster buttons and the three touch control panels
// (touch screen, steering wheel, tilt) with the package's touch driver, present while the package's
// on-screen controls are on (on phones); and, in the settings popup,
// the control scheme switches with their sensitivity sliders. Widget names are the paths a player's
// touches (and the UI driver) go by:
//   DrivingUI/Dashboard/{SpeedValue, SpeedLabel, GearValue, GearSign, RPM, HP/{Filler, Value},
//                        ButtonReset, ButtonTeleport, ButtonRepair, ButtonSkip, ButtonHome,
//                        MiniMap/Warning, Displays, QuestStats/{TimeOut, CarOrder, Collisions}}
//   DrivingUI/Functions/{ABS, ESP, TCS, SH, Headlights, LeftIndicator, RightIndicator, HazardLights,
//                        SlowMo, Park}, each with its On and Off pictures
//   DrivingUI/Boosters/{Nitro, Shield}/{Booster/{Stock/Count, Progress}, ButtonAds/Text}
//   DrivingUI/DragAndZoomArea (a drag there orbits the camera)
//   DrivingUI/Controls/TouchPanel/{Left, Right, Gas, Brake, Handbrake}
//   DrivingUI/Controls/WheelPanel/{Wheel, Gas, Brake, Handbrake}
//   DrivingUI/Controls/TiltPanel/{Gas, Brake, Handbrake}
//   UIManager/PopupSettings/Controls/{ControlTouch, ControlWheel, ControlTilt}, each a switch with
//   its slider (ControlTouchSensitivity, ...)
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class DrivingInterface {
 public:
  static constexpr const char* kRootName = "DrivingUI";

  static engine::GameObject* Build();
  static void BuildControlSettings(engine::GameObject* settingsPopup);
  // Under `parent` (the play scene), "ControlStyle": the driving settings manager, and the control
  // style switcher over the control panels of `drivingInterface` (style n is panel n of the touch
  // driver), following the package's control scheme so it shows the panel the package starts.
  static void BuildControlStyle(engine::Transform* parent, engine::GameObject* drivingInterface);
};

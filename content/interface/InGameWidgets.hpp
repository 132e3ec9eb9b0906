#pragma once
// The play scene's heads-up widgets. The mission widgets go into the dashboard's slots, which the
// dashboard shows by gameplay state: the time left (TimeOut), the place and the race order list
// (CarOrder, CarOrder/RaceOrder), parking hits (Collisions), the lap counter (Laps) beside them and
// the teleports left on the teleport button (ButtonTeleport/Count). The rest stand on a canvas of
// their own, "InGameWidgets": the banner, the start countdown, the progress bar, the level panel,
// the floating toasts and, over all of them, the speed camera's flash:
//   InGameWidgets/{Banner, Countdown/CountDown/{Sign3, Sign2, Sign1, SignGo}, ProcessBar/{Fill, Title},
//                  LevelPanel/{LevelName, LevelDescription, Rank, Speed/{Gauge, Value}, Process, HideUI},
//                  FloatToast/Area/Toasts/{ValueToast, JumpToast}..., SpeedCamera/Splash}
// The value and jump toasts come from the templates kValueToast and kJumpToast:
//   ValueToast/{PrefixIcon, Message, Value, SubfixIcon}, JumpToast/{PrefixIcon, Message}
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class InGameWidgets {
 public:
  static constexpr const char* kRootName = "InGameWidgets";
  static constexpr const char* kRaceOrderRow = "ui/RaceOrderItem";
  static constexpr const char* kGoSound = "Sounds/countdown_go";
  static constexpr const char* kValueToast = "ui/ValueToast";  // floating toasts
  static constexpr const char* kJumpToast = "ui/JumpToast";

  // Under `parent`, the mission widgets in the dashboard of `drivingInterface` when it has one.
  static engine::GameObject* Build(engine::Transform* parent, engine::GameObject* drivingInterface);
};

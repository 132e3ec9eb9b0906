#pragma once
// The play scene's heads-up widgets, under one canvas "InGameWidgets" of the city scene: the banner,
// the lap counter, the place of the player's car, the race order list, the time left, teleports left,
// parking hits left, the start countdown and the progress bar. Names are the paths tests read:
//   InGameWidgets/{Banner, LapCount/Value, CarOrder/Value, RaceOrder/<rows>/{Order, Name},
//                  Timeout/Time, TeleportCount/Value, ParkingCounter/Value,
//                  Countdown/CountDown/{Sign3, Sign2, Sign1, SignGo}, ProcessBar/{Fill, Title}}
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class InGameWidgets {
 public:
  static constexpr const char* kRootName = "InGameWidgets";
  static constexpr const char* kRaceOrderRow = "ui/RaceOrderItem";
  static constexpr const char* kGoSound = "Sounds/countdown_go";

  static engine::GameObject* Build(engine::Transform* parent);
};

#pragma once
// The lamps, damage smoke and speed lines of the default game's cars. The car's looks (CarDeco)
// switch each lamp group through its events and turn the smoke up as the health falls; the speed
// lines stay on the player's car only (HyperSpeedLookAt removes them from computer cars).
//   <car>/Lights/{Head Left, Head Right, Brake Left, Brake Right, Reverse, Indicator Left,
//                 Indicator Right}
//   <car>/Damage Smoke, <car>/Speed Lines/Ahead
namespace engine {
class GameObject;
}
class CarDeco;
class PlayerControllerBase;

class CarLooks {
 public:
  static constexpr const char* kLightsName = "Lights";
  static constexpr const char* kSmokeName = "Damage Smoke";
  static constexpr const char* kSpeedLinesName = "Speed Lines";

  static void Add(engine::GameObject& car, CarDeco& deco, PlayerControllerBase& driver);
};

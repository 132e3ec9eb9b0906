#pragma once
// The legacy car picker: shows one car of CarDatas at a position, steps through the list with its
// previous and next buttons (wrapping), and its play button keeps the shown car as the choice and
// loads the scene "GamePlay". The game's own car choice is the garage.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Prefab;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
}

class CarSelector : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPlayScene = "GamePlay";

  // Designer references; the buttons may be missing.
  engine::Ref<engine::ui::Button> previousButton, nextButton, playButton;
  engine::Ref<engine::Transform> carPosition;
  engine::Ref<engine::Transform> currentCar;  // the shown model
  int currentIndex = 0;

  // Replaces the shown model with one made from `car`.
  void ShowCar(engine::Prefab* car);
  void NextCar();
  void PreviousCar();
  void Play();

  void Awake() override;
  void Start() override;

 private:
  void Step(int by);
};

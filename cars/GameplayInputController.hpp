#pragma once
// Switches between alternative on-screen control layouts: the layout of the chosen style is shown,
// the others hidden, and the shown layout's controller (when it has one) raises the switcher's
// event slots. The play scene has one; it registers itself as the instance when created and
// applies its stored style when it starts.
#include <vector>

#include "cars/ICarUIController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class GameplayInputController : public engine::MonoBehaviour {
 public:
  enum class ControlStyle : int { Type1 = 0, Type2 = 1, Type3 = 2 };

  // ---- designer data ----
  ControlStyle style = ControlStyle::Type1;
  std::vector<engine::Ref<engine::GameObject>> carUIControllers;  // one layout per style, in style order
  ICarUIController::DirectionSlot OnDirectionUpdate = std::make_shared<engine::EventSlot<engine::Vector2>>();
  ICarUIController::BoolSlot OnAccelerationEvent = std::make_shared<engine::EventSlot<bool>>();
  ICarUIController::BoolSlot OnBrakeEvent = std::make_shared<engine::EventSlot<bool>>();
  ICarUIController::PlainSlot BoosterActive = std::make_shared<engine::EventSlot<>>();

  // The controller of the shown layout, or none.
  engine::Ref<ICarUIController> currentController;

  static GameplayInputController* instance();

  // Stores the style on the instance and applies it; nothing without an instance.
  static void SwitchStyle(ControlStyle style);
  // Shows the style's layout and hands it the events; a style without a layout is ignored.
  void ChangeControlStype(ControlStyle style);

  // The instance's values; none (or zero vectors) without an instance.
  static engine::EventSlot<engine::Vector2>* GetOnDirectionUpdate();
  static engine::EventSlot<bool>* GetOnAccelerationEvent();
  static engine::EventSlot<bool>* GetOnBrakeEvent();
  static engine::EventSlot<>* BoosterActiveEvent();
  static engine::Vector2 axis();
  static engine::Vector2 delta();

  void Awake() override;
  void Start() override;

 private:
  engine::Vector2 axis_;   // never written
  engine::Vector2 delta_;  // never written
};

#pragma once
// An on-screen pedal or steering button of the touch controls: pressed while a pointer holds it, with
// an input value that rises toward 1 while pressed (faster with a higher touch sensitivity) and falls
// back to 0 when let go.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace vehicle {

class TouchButton : public engine::MonoBehaviour,
                    public engine::ui::PointerDownHandler,
                    public engine::ui::PointerUpHandler {
 public:
  // Input change per second at sensitivity 1 while pressed; letting go falls twice as fast.
  static constexpr float kRiseRate = 10.0f;

  bool pressing() const { return pressing_; }
  float input() const { return input_; }
  void Release();

  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool pressing_ = false;
  float input_ = 0.0f;
};

}  // namespace vehicle

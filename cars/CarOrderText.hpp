#pragma once
// A number over a car (its place in the race), turned to face the main camera.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class LookAtConstraint;
namespace ui {
class Text;
}
}  // namespace engine

class CarOrderText : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::LookAtConstraint> lookAt;
  engine::Ref<engine::ui::Text> text;

  void Start() override;
  // Designers bind it to an int event.
  void UpdateText(int value);
};

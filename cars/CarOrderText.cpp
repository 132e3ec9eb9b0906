/*
 * Start adds the main camera to the constraint at full weight before activating it, or leaves the
 * constraint alone if either is missing; UpdateText writes the number.
 */
#include "cars/CarOrderText.hpp"

#include <string>

#include "engine/render/Camera.hpp"
#include "engine/render/LookAtConstraint.hpp"
#include "engine/ui/Text.hpp"

void CarOrderText::Start() {
  engine::LookAtConstraint* constraint = lookAt.get();
  engine::Camera* camera = engine::Camera::main();
  if (!constraint || !camera) return;
  constraint->AddSource({camera->transform(), 1.0f});
  constraint->constraintActive = true;
}

void CarOrderText::UpdateText(int value) {
  if (engine::ui::Text* label = text.get()) label->set_text(std::to_string(value));
}

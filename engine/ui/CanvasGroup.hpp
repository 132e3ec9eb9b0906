#pragma once
// Alpha, interaction and hit-testing for a whole widget subtree. Groups multiply their alpha and
// combine their switches down the tree until a group that ignores its parents.
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Behaviour {
 public:
  float alpha() const { return alpha_; }
  void set_alpha(float a);  // clamped to 0..1

  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Over the enabled groups at and above `go`:
  static float EffectiveAlpha(const GameObject* go);
  static bool AllowInteraction(const GameObject* go);
  static bool AllowRaycasts(const GameObject* go);

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine::ui

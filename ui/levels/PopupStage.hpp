#pragma once
// The popup shell of the older stage picker: its animator and its stage panel, shown and hidden by
// controls bound in the scene.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/levels/UISelectStage.hpp"

class PopupStage : public engine::MonoBehaviour {
 public:
  engine::Ref<UIAnim> anim;
  engine::Ref<UISelectStage> uiSelectStage;
};

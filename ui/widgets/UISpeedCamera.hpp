#pragma once
// The white full-screen flash of a speed camera's capture: it fades out over half a second of real
// time, then runs the caller's continuation and hides. It starts hidden.
#include <functional>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Image;
}

class UISpeedCamera : public engine::MonoBehaviour {
 public:
  static constexpr float kFadeSeconds = 0.5f;  // unscaled

  static UISpeedCamera* instance();
  // The flash on the instance, then `onHide` (when given); nothing without an instance.
  static void Splash(std::function<void()> onHide);

  engine::Ref<engine::ui::Image> splast;

  void Awake() override;
  void OnDestroy() override;
};

#pragma once
// The one-line banner that slides across the screen (lap banners, mission titles): over a banner of
// d seconds the text comes in from the right and fades in (first 1/8 of d), drifts slowly through the
// middle (6/8) and leaves to the left while fading out (last 1/8), on game time. A new banner cuts
// the running one off.
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Transform;
}
namespace engine::ui {
class Text;
}

class UIPerfectToast : public engine::MonoBehaviour {
 public:
  static UIPerfectToast* instance();

  // Plays the banner on the instance; nothing without one.
  static void Set(const std::string& message, float duration);

  // Default to the banner's own label and transform.
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::Transform> textTransform;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Play(const std::string& message, float duration);
};

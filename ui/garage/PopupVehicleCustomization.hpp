#pragma once
// The shell of the vehicle customization popup: controls bound in the scene show and hide it. One
// instance (`instance`).
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class UIAnim;

class PopupVehicleCustomization : public engine::MonoBehaviour {
 public:
  engine::Ref<UIAnim> anim;  // its own object's animator when unset

  static PopupVehicleCustomization* instance();
  // Nothing without an instance.
  static void ShowClick();
  static void HideClick();

  void Awake() override;
  void OnDestroy() override;
};

#pragma once
// Banner space kept by offsets: a panel whose designed offsets leave room for the banner, and which
// drops them to zero for a player who gets no banner (VIP, ads removed, or a build in store review).
// It follows the profile's VIP and ad-removal changes.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"
#include "engine/ui/RectTransform.hpp"

class AdsBannerAreaCustom : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::RectTransform> rectTransform;  // its own when unset
  engine::Vector2 offsetMin;  // as designed
  engine::Vector2 offsetMax;  // as designed

  void Refresh();

  void Awake() override;
  void OnEnable() override { Refresh(); }
  void OnDestroy() override;

 private:
  void OnProfileChanged(bool) { Refresh(); }
};

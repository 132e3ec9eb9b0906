/*
 * Clamps the fill amount and sizes the widget to its override sprite or, without one, its own.
 */
#include "engine/ui/Image.hpp"

#include "engine/math/Mathf.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

void Image::set_fillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }

void Image::SetNativeSize() {
  const Sprite* s = overrideSprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  // With both anchors at one point, sizeDelta is the whole size.
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta(s->rect().size());
}

}  // namespace engine::ui

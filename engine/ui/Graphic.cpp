/*
 * Applies cross-fades at once, so a duration has no effect, and works out how opaque a widget
 * would look; the faded alpha is kept apart from the colour's own alpha and multiplies with it.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

void Graphic::CrossFadeAlpha(float alpha, float /*duration*/, bool /*ignoreTimeScale*/) { rendererAlpha_ = Mathf::Clamp01(alpha); }

void Graphic::CrossFadeColor(Color target, float /*duration*/, bool /*ignoreTimeScale*/, bool useAlpha) {
  // Saved before the overwrite, so that without useAlpha only red, green and blue change.
  const float a = color_.a;
  color_ = target;
  if (!useAlpha) color_.a = a;
}

float Graphic::VisibleAlpha() const {
  if (!isActiveAndEnabled()) return 0.0f;
  return color_.a * rendererAlpha_ * CanvasGroup::EffectiveAlpha(gameObject());
}

}  // namespace engine::ui

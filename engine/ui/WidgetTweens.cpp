/*
 * Builds tweens from a getter and a setter lambda over one widget property, with the widget set as
 * target. The lambdas hold raw widget pointers, so SetTarget is what ties a tween's life to its
 * widget and must not be left out.
 */
#include "engine/ui/WidgetTweens.hpp"

#include <cmath>

#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"

namespace engine::ui {

namespace {
// Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
// 4.
float Snapped(float v, bool snapping) { return snapping ? std::nearbyint(v) : v; }

// Moves one axis (0 for x, 1 for y) of the anchored position, or both for -1.
Tweener& AnchorTween(RectTransform* r, Vector2 endValue, float duration, bool snapping, int axis) {
  auto get = [r] { return r->anchoredPosition(); };
  auto set = [r, snapping, axis](Vector2 v) {
    // The position is read afresh on each step and only the chosen axis replaced, so separate X
    // and Y tweens can run on the same rect without undoing each other.
    Vector2 p = r->anchoredPosition();
    if (axis != 1) p.x = Snapped(v.x, snapping);
    if (axis != 0) p.y = Snapped(v.y, snapping);
    r->set_anchoredPosition(p);
  };
  Vector2 end = endValue;
  // The unused axis ends where it is now, replacing the 0 passed by the single-axis callers.
  if (axis == 0) end.y = r->anchoredPosition().y;
  if (axis == 1) end.x = r->anchoredPosition().x;
  return Tweens::To(get, set, end, duration).SetTarget(r);
}
}  // namespace

Tweener& DOAnchorPos(RectTransform* r, Vector2 endValue, float duration, bool snapping) {
  return AnchorTween(r, endValue, duration, snapping, -1);
}

Tweener& DOAnchorPosX(RectTransform* r, float endValue, float duration, bool snapping) {
  return AnchorTween(r, {endValue, 0.0f}, duration, snapping, 0);
}

Tweener& DOAnchorPosY(RectTransform* r, float endValue, float duration, bool snapping) {
  return AnchorTween(r, {0.0f, endValue}, duration, snapping, 1);
}

Tweener& DOPunchAnchorPos(RectTransform* r, Vector2 punch, float duration, int vibrato, float elasticity, bool snapping) {
  // The punch works on Vector3, so the position is widened with z and the z is dropped again on
  // writing.
  return DOPunch([r] { return Vector3(r->anchoredPosition()); },
                 [r](Vector3 v) { r->set_anchoredPosition({v.x, v.y}); }, Vector3(punch.x, punch.y, 0.0f), duration,
                 vibrato, elasticity, snapping)
      .SetTarget(r);
}

Tweener& DOFade(CanvasGroup* g, float endAlpha, float duration) {
  return Tweens::To([g] { return g->alpha(); }, [g](float a) { g->set_alpha(a); }, endAlpha, duration).SetTarget(g);
}

Tweener& DOColor(Graphic* g, Color endValue, float duration) {
  return Tweens::To([g] { return g->color(); }, [g](Color c) { g->set_color(c); }, endValue, duration).SetTarget(g);
}

Tweener& DOFade(Graphic* g, float endAlpha, float duration) {
  // The engine:: prefix is needed because the DOFade overloads in this namespace hide the outer
  // one.
  return engine::DOFade([g] { return g->color(); }, [g](Color c) { g->set_color(c); }, endAlpha, duration).SetTarget(g);
}

Tweener& DOFillAmount(Image* image, float endValue, float duration) {
  return Tweens::To([image] { return image->fillAmount(); }, [image](float f) { image->set_fillAmount(f); }, endValue,
                    duration)
      .SetTarget(image);
}

Tweener& DOValue(Slider* slider, float endValue, float duration, bool snapping) {
  // Only the value written to the slider is rounded; the tween itself runs on unrounded values.
  return Tweens::To([slider] { return slider->value(); },
                    [slider, snapping](float v) { slider->set_value(Snapped(v, snapping)); }, endValue, duration)
      .SetTarget(slider);
}

}  // namespace engine::ui

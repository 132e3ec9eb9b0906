/*
 * Registers canvases with the shared UiWorld, answers which canvas governs an object, and lays
 * root screen-space canvases over the screen. The lookups climb the parent chain and skip disabled
 * canvases, so disabling an outer canvas can turn a nested one into a root. FitToScreen relies on
 * that root test before it writes anything.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/DisplaySize.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiWorld.hpp"

namespace engine::ui {

Canvas::Canvas() {
  UiWorld::Get().canvases.Add(this);
  EventSystem::current();
}

Canvas* Canvas::Of(const GameObject* go) {
  for (; go; go = go->parent())
    for (Canvas* c : go->GetComponents<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}

void Canvas::ForceUpdateCanvases() {
  UiWorld& ui = UiWorld::Get();
  ui.FitCanvases();
  ui.RebuildChangedLayouts();
}

bool Canvas::isRootCanvas() const { return !gameObject()->parent() || !Of(gameObject()->parent()); }

// Climbs to the top instead of stopping at the first match, so the outermost enabled canvas wins;
// without one above, the result is this canvas.
Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (GameObject* go = gameObject()->parent(); go; go = go->parent())
    if (Canvas* c = go->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

int Canvas::EffectiveSortingOrder() {
  if (isRootCanvas() || overrideSorting) return sortingOrder;
  return rootCanvas()->sortingOrder;
}

void Canvas::FitToScreen() {
  if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) {
    Debug::LogError("Canvas on '" + name() + "' needs a RectTransform (create it with GameObject::CreateWith<RectTransform>)");
    return;
  }
  const Vector2 screen = DisplaySize::Get();
  // The scaler's result replaces the stored scaleFactor; without an enabled scaler the stored
  // value stands.
  if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaleFactor = scaler->ScaleFactorFor(screen);
  // A zero or negative factor would break the division below, so it counts as 1.
  const float s = scaleFactor > 0.0f ? scaleFactor : 1.0f;
  // Only what differs is written, so a fitted canvas costs nothing per frame.
  if (!(rt->anchorMin() == Vector2::zero())) rt->set_anchorMin(Vector2::zero());
  if (!(rt->anchorMax() == Vector2::zero())) rt->set_anchorMax(Vector2::zero());
  if (!(rt->pivot() == Vector2(0.5f, 0.5f))) rt->set_pivot({0.5f, 0.5f});
  // With both anchors at zero, sizeDelta is the whole size: a 1920 by 1080 screen at factor 2
  // gives a 960 by 540 rect, which the local scale brings back to screen pixels.
  if (!(rt->sizeDelta() == screen / s)) rt->set_sizeDelta(screen / s);
  if (!(rt->localScale() == Vector3(s, s, s))) rt->set_localScale({s, s, s});
  if (!(rt->rotation() == Quaternion::identity())) rt->set_rotation(Quaternion::identity());
  const Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
  if (!(rt->position() == centre)) rt->set_position(centre);
}

}  // namespace engine::ui

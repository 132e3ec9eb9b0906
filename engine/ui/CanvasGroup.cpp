#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/math/Mathf.hpp"

namespace engine::ui {

namespace {
// Calls visit for each enabled group from `go` upwards, stopping after a group that ignores its
// parents or when visit returns false.
template <class F>
void WalkGroups(const GameObject* go, F&& visit) {
  for (; go; go = go->parent())
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!visit(*g) || g->ignoreParentGroups) return;
    }
}
}  // namespace

void CanvasGroup::set_alpha(float a) { alpha_ = Mathf::Clamp01(a); }

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float a = 1.0f;
  WalkGroups(go, [&](const CanvasGroup& g) {
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::AllowInteraction(const GameObject* go) {
  bool ok = true;
  WalkGroups(go, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

bool CanvasGroup::AllowRaycasts(const GameObject* go) {
  bool ok = true;
  WalkGroups(go, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
  return ok;
}

}  // namespace engine::ui

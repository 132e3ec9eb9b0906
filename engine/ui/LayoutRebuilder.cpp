/*
 * Lays out a whole subtree at once in two passes, content size fitters first and layout groups
 * second, and counts forced rebuilds. The counters and the queue of pending rebuilds live in
 * UiWorld; MarkLayoutForRebuild only adds to that queue and lays out nothing itself.
 */
#include "engine/ui/LayoutRebuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiWorld.hpp"

namespace engine::ui {

namespace {
void FitPostOrder(GameObject* go) {
  if (!go->activeInHierarchy()) return;
  // Children go first, so that a parent's fitter runs after the sizes below it are settled.
  for (const auto& child : go->children()) FitPostOrder(child.get());
  for (ContentSizeFitter* f : go->GetComponents<ContentSizeFitter>())
    if (f->enabled()) {
      f->SetLayoutHorizontal();
      f->SetLayoutVertical();
    }
}

void LayoutPreOrder(GameObject* go) {
  if (!go->activeInHierarchy()) return;
  // The parent goes first, since a grid may resize a child that is itself a group and must lay out
  // within its new size.
  for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
    if (g->enabled()) g->Layout();
  for (const auto& child : go->children()) LayoutPreOrder(child.get());
}
}  // namespace

void LayoutRebuilder::LayoutSubtree(RectTransform* root) {
  if (!root) return;
  FitPostOrder(root->gameObject());
  LayoutPreOrder(root->gameObject());
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
  if (!layoutRoot) return;
  UiWorld& ui = UiWorld::Get();
  // Counts the requested root alone, not the groups laid out below it.
  ++ui.forcedRebuilds[layoutRoot->GetInstanceID()];
  ++ui.forcedRebuildTotal;
  LayoutSubtree(layoutRoot);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (rect) UiWorld::Get().pendingRebuilds.emplace_back(rect);
}

int LayoutRebuilder::ForcedRebuildCount(const RectTransform* rect) {
  if (!rect) return 0;
  const auto& counts = UiWorld::Get().forcedRebuilds;
  auto it = counts.find(rect->GetInstanceID());
  return it == counts.end() ? 0 : it->second;
}

int LayoutRebuilder::ForcedRebuildTotal() { return UiWorld::Get().forcedRebuildTotal; }

}  // namespace engine::ui

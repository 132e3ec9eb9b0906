/*
 * Keeps canvases fitted to the screen and layouts up to date through two systems that the
 * constructor registers with the runtime. Fitting also runs on demand, so callers within a frame
 * see current sizes.
 */
#include "engine/ui/UiWorld.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

namespace {
constexpr int kFitOrder = 0;
// Late in the LateUpdate phase, after the render world's constraints and rig.
constexpr int kLayoutOrder = 900;
}  // namespace

UiWorld::UiWorld() {
  Runtime& rt = Runtime::Current();
  fitSystem_ = rt.AddSystem(FramePhase::FrameStart, kFitOrder, [this] { FitCanvases(); });
  layoutSystem_ = rt.AddSystem(FramePhase::LateUpdate, kLayoutOrder, [this] { RebuildChangedLayouts(); });
}

UiWorld::~UiWorld() {
  // During shutdown there may be no current runtime left to remove the systems from.
  if (!Runtime::HasCurrent()) return;
  Runtime::Current().RemoveSystem(fitSystem_);
  Runtime::Current().RemoveSystem(layoutSystem_);
}

void UiWorld::FitCanvases() {
  canvases.ForEach([](Canvas* c) {
    if (c->isActiveAndEnabled()) c->FitToScreen();
  });
}

std::vector<Canvas*> UiWorld::ScreenCanvasesInDrawOrder() {
  FitCanvases();
  std::vector<Canvas*> roots;
  canvases.ForEach([&](Canvas* c) {
    if (c->isActiveAndEnabled() && c->renderMode != RenderMode::WorldSpace && c->isRootCanvas()) roots.push_back(c);
  });
  // A stable sort keeps canvases with equal sortingOrder in list order.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

void UiWorld::RebuildChangedLayouts() {
  // The list is taken out first, so a rebuild that marks more rects adds them to the next pass
  // instead of changing the vector being looped over.
  auto pending = std::move(pendingRebuilds);
  pendingRebuilds.clear();
  for (auto& rect : pending)
    if (RectTransform* rt = rect.get()) LayoutRebuilder::LayoutSubtree(rt);
  layoutGroups.ForEach([](LayoutGroup* g) {
    if (!g->isActiveAndEnabled()) return;
    // The fitter sets the size before the group arranges its children within it.
    if (auto* fitter = g->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
      fitter->SetLayoutHorizontal();
      fitter->SetLayoutVertical();
    }
    g->LayoutIfChanged();
  });
}

}  // namespace engine::ui

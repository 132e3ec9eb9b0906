#pragma once
// The per-runtime state of the widget area: the live canvases and layout groups, the record of
// forced layout rebuilds, and the frame systems: at frame start root canvases fit the screen; in
// the LateUpdate phase (after the game's LateUpdate) layouts whose children changed are rebuilt.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/render/LiveList.hpp"

namespace engine::ui {

class Canvas;
class LayoutGroup;
class RectTransform;

class UiWorld : public RuntimeService {
 public:
  UiWorld();
  ~UiWorld() override;

  static UiWorld& Get() { return Runtime::Current().Service<UiWorld>(); }

  void FitCanvases();
  // Enabled root canvases in a screen-space mode, fitted, in draw order (sorting order, then creation).
  std::vector<Canvas*> ScreenCanvasesInDrawOrder();
  void RebuildChangedLayouts();

  LiveList<Canvas> canvases;
  LiveList<LayoutGroup> layoutGroups;
  std::unordered_map<std::int64_t, int> forcedRebuilds;  // by rect transform instance id
  int forcedRebuildTotal = 0;
  std::vector<Ref<RectTransform>> pendingRebuilds;  // marked for the next layout pass

 private:
  int fitSystem_ = 0;
  int layoutSystem_ = 0;
};

}  // namespace engine::ui

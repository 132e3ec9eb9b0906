#pragma once
// Lays out a widget subtree now: content-size fitters first (children before parents), then layout
// groups (parents before children). Forced rebuilds are counted per rect so tests can check them.
namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
  // Lays out the subtree at the next layout pass (LateUpdate phase).
  static void MarkLayoutForRebuild(RectTransform* rect);
  static int ForcedRebuildCount(const RectTransform* rect);
  static int ForcedRebuildTotal();
  // The layout itself, uncounted.
  static void LayoutSubtree(RectTransform* root);
};

}  // namespace engine::ui

#pragma once
// Base of the layout groups: they place their active child widgets (in sibling order) inside their
// own rect, with padding and an alignment, and report the size they would like. Children are put
// at the top-left anchor as the engine does. A group lays out again in the LateUpdate phase when
// its children, their sizes or its own size changed (moving a child by hand does not count), and
// whenever its SetLayout calls or a forced rebuild ask. Children keep their own sizes (no child
// control, no force-expand) except in a grid, which sizes them to its cells.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextBase.hpp"

namespace engine::ui {

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour {
 public:
  // Each lays out one axis now and is counted.
  void SetLayoutHorizontal();
  void SetLayoutVertical();
  int horizontalLayoutCount() const { return horizontalCalls_; }
  int verticalLayoutCount() const { return verticalCalls_; }

  // The size the group would like on an axis (0 horizontal, 1 vertical), padding included.
  virtual float PreferredSize(int axis) const = 0;
  // Lays out both axes now, uncounted.
  void Layout();
  // Lays out when anything it depends on changed since its last layout; true when it did.
  bool LayoutIfChanged();

  std::vector<RectTransform*> rectChildren() const;
  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

 protected:
  LayoutGroup();
  virtual void LayoutAxis(int axis) = 0;
  // Settings of the concrete group that change its layout, folded into the change check.
  virtual std::uint64_t SettingsHash() const = 0;

  void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const;
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float AlignmentOnAxis(int axis) const;
  static std::uint64_t Mix(std::uint64_t h, float v);

 private:
  std::uint64_t Signature() const;

  std::uint64_t lastSignature_ = 0;
  bool laidOut_ = false;
  int horizontalCalls_ = 0;
  int verticalCalls_ = 0;
};

}  // namespace engine::ui

#pragma once
// Places the children in a row (horizontal) or a column (vertical) with spacing between them; on
// the cross axis each child is aligned on its own.
#include "engine/ui/LayoutGroup.hpp"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float PreferredSize(int axis) const override;

  float spacing = 0.0f;
  bool reverseArrangement = false;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void LayoutAxis(int axis) override;
  std::uint64_t SettingsHash() const override;

 private:
  int MainAxis() const { return vertical_ ? 1 : 0; }
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine::ui

#pragma once
// Places the children in a grid of equal cells, filling rows (or columns) from a start corner; the
// number of columns or rows is fixed or follows from the group's size.
#include "engine/ui/LayoutGroup.hpp"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  float PreferredSize(int axis) const override;

  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  StartAxis startAxis = StartAxis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

 protected:
  void LayoutAxis(int axis) override;
  std::uint64_t SettingsHash() const override;
};

}  // namespace engine::ui

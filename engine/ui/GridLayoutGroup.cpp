/*
 * Works out how many columns and rows the cells take and places each child by its index.
 * LayoutAxis sets one axis per call but counts cells on both, because an index maps to a column
 * and a row together. PreferredSize makes its own count from the constraint.
 */
#include "engine/ui/GridLayoutGroup.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui {

namespace {
// Takes off 0.001 before rounding up, so that float error cannot add a row: 6 by 3 gives 1.999 and
// so 2, while 7 by 3 gives 2.332 and so 3.
int CeilDiv(int n, int d) { return d > 0 ? static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(d) - 0.001f)) : n; }
}  // namespace

// A new setting that affects placement must be mixed in here, or changing it alone will not
// trigger a layout.
std::uint64_t GridLayoutGroup::SettingsHash() const {
  std::uint64_t h = 3;
  for (float v : {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(startCorner), static_cast<float>(startAxis),
                  static_cast<float>(constraint), static_cast<float>(constraintCount)})
    h = Mix(h, v);
  return h;
}

// Without a fixed count the width asks for a roughly square grid: 5 children give a root of 2.24,
// so 3 columns.
float GridLayoutGroup::PreferredSize(int axis) const {
  const int n = static_cast<int>(rectChildren().size());
  const int count = std::max(constraintCount, 1);
  if (axis == 0) {
    int columns;
    if (constraint == Constraint::FixedColumnCount)
      columns = count;
    else if (constraint == Constraint::FixedRowCount)
      columns = CeilDiv(n, count);
    else
      columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    return static_cast<float>(padding.horizontal()) + (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x;
  }
  int rows;
  if (constraint == Constraint::FixedColumnCount) {
    rows = CeilDiv(n, count);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = count;
  } else {
    // The flexible height depends on the current width, so set the width first. A width of 320
    // with cells of 100, spacing 10 and no padding gives floor(330.001 / 110) = 3 columns, and 7
    // children then need 3 rows.
    const float width = rectTransform()->rect().width;
    const int columns = std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                                                (cellSize.x + spacing.x))));
    rows = CeilDiv(n, columns);
  }
  return static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
}

void GridLayoutGroup::LayoutAxis(int axis) {
  const auto children = rectChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const Rect r = rectTransform()->rect();
  const int count = std::max(constraintCount, 1);

  int cellsX, cellsY;
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = count;
    cellsY = CeilDiv(n, cellsX);
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = count;
    cellsX = CeilDiv(n, cellsY);
  } else {
    // One gap is added to the space because a row of cells has one gap fewer than cells. The
    // result is at least one cell, however small the space.
    const auto fit = [](float space, float cell, float gap) {
      return cell + gap <= 0.0f ? INT_MAX : std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    cellsX = fit(r.width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
    cellsY = fit(r.height - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
  }

  const bool rowsFirst = startAxis == StartAxis::Horizontal;
  const int perMain = std::max(rowsFirst ? cellsX : cellsY, 1);
  // Counts just the cells the children fill, so that alignment moves the visible block: 2 children
  // in a row with room for 5 give usedX 2 and usedY 1.
  int usedX, usedY;
  if (rowsFirst) {
    usedX = std::clamp(cellsX, 1, n);
    usedY = std::clamp(cellsY, 1, CeilDiv(n, perMain));
  } else {
    usedY = std::clamp(cellsY, 1, n);
    usedX = std::clamp(cellsX, 1, CeilDiv(n, perMain));
  }
  const float requiredX = static_cast<float>(usedX) * cellSize.x + static_cast<float>(usedX - 1) * spacing.x;
  const float requiredY = static_cast<float>(usedY) * cellSize.y + static_cast<float>(usedY - 1) * spacing.y;
  const float start = StartOffset(axis, axis == 0 ? requiredX : requiredY);
  const int corner = static_cast<int>(startCorner);

  for (int i = 0; i < n; ++i) {
    int x = rowsFirst ? i % perMain : i / perMain;
    int y = rowsFirst ? i / perMain : i % perMain;
    // Relies on the order of the Corner values: odd ones are right corners, 2 and 3 are lower
    // ones. The flip mirrors inside the used cells, so with 3 used columns, column 0 becomes 2.
    if (corner % 2 == 1) x = usedX - 1 - x;
    if (corner / 2 == 1) y = usedY - 1 - y;
    if (axis == 0)
      SetChildAlongAxis(children[static_cast<size_t>(i)], 0, start + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
    else
      SetChildAlongAxis(children[static_cast<size_t>(i)], 1, start + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
  }
}

}  // namespace engine::ui

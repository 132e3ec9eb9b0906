/*
 * Checks where layout groups and fitters place and size their children. The tests build a small
 * widget tree, set the layout fields, then either force a rebuild or step a frame, and compare
 * centres and sizes in the parent's local space. Parents have their origin in the middle, so a 600
 * x 400 parent runs from -300 to 300 and from 200 down to -200. Forced rebuilds are counted
 * separately from those a frame does, and the tests rely on that difference.
 */
#include <gtest/gtest.h>

#include "engine/ui/AspectRatioFitter.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "tests/engine/ui/UiFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Vector2;
using engine::ui::LayoutRebuilder;

class LayoutTest : public UiTest {
 protected:
  // Centre of a child in its parent's local space.
  Vector2 CentreOf(engine::GameObject* go) {
    // The rect is relative to the pivot and localPosition is where the pivot sits, so their sum
    // gives the centre whatever the pivot is.
    const auto r = Rect(go)->rect();
    const auto p = Rect(go)->localPosition();
    return {p.x + r.center().x, p.y + r.center().y};
  }
};

TEST_F(LayoutTest, GridPlacesActiveChildrenInCellsFromTheTopLeft) {
  auto* content = Widget("Content", nullptr, {}, {600, 400});
  auto* grid = content->AddComponent<engine::ui::GridLayoutGroup>();
  grid->cellSize = {200, 100};
  grid->spacing = {10, 0};
  grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  std::vector<engine::GameObject*> cards;
  for (int i = 0; i < 4; ++i) cards.push_back(Widget("Card" + std::to_string(i), content, {}, {50, 50}));
  // An inactive child takes no cell: card 2 moves up into the second place instead of leaving a
  // gap.
  cards[1]->SetActive(false);

  LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(content));
  // The content's left edge is at -300 and its top at 200.
  EXPECT_EQ(CentreOf(cards[0]), Vector2(-200, 150));
  EXPECT_EQ(CentreOf(cards[2]), Vector2(10, 150));
  EXPECT_EQ(CentreOf(cards[3]), Vector2(220, 150));
  // The cell size replaces the 50 x 50 the card was created with.
  EXPECT_EQ(Rect(cards[3])->rect().size(), Vector2(200, 100));
  EXPECT_EQ(LayoutRebuilder::ForcedRebuildCount(Rect(content)), 1);
  EXPECT_EQ(LayoutRebuilder::ForcedRebuildTotal(), 1);
}

TEST_F(LayoutTest, AGroupLaysOutAgainWhenAChildIsShownButNotWhenOneIsMovedByHand) {
  auto* content = Widget("Content", nullptr, {}, {600, 400});
  auto* row = content->AddComponent<engine::ui::HorizontalLayoutGroup>();
  row->spacing = 20;
  auto* a = Widget("A", content, {}, {100, 50});
  auto* b = Widget("B", content, {}, {100, 50});
  b->SetActive(false);
  Step();
  // The left edge plus half of A's width: -300 + 50.
  EXPECT_FLOAT_EQ(CentreOf(a).x, -250.0f);

  Rect(a)->set_anchoredPosition(Rect(a)->anchoredPosition() + Vector2(0, -30));
  Step();
  // A starts at 200 - 25 = 175. Had the move triggered a new layout, the 30 px shift would be
  // gone.
  EXPECT_FLOAT_EQ(CentreOf(a).y, 175.0f - 30.0f);

  b->SetActive(true);
  Step();
  // One width plus the spacing, 100 + 20, to the right of A. Showing B was enough to make the
  // group lay out again.
  EXPECT_FLOAT_EQ(CentreOf(b).x, -250.0f + 120.0f);
  // The layouts above came from stepped frames, which the forced count leaves out.
  EXPECT_EQ(LayoutRebuilder::ForcedRebuildTotal(), 0);
}

TEST_F(LayoutTest, ContentSizeFitterTakesTheGroupsPreferredSize) {
  auto* content = Widget("Content", nullptr, {}, {10, 10});
  auto* column = content->AddComponent<engine::ui::VerticalLayoutGroup>();
  column->spacing = 5;
  column->padding = {10, 10, 20, 20};
  auto* fitter = content->AddComponent<engine::ui::ContentSizeFitter>();
  fitter->verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  fitter->horizontalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) Widget("Row" + std::to_string(i), content, {}, {300, 40});
  LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(content));
  // Width is 300 plus 10 of padding on both sides. Height is three rows, two gaps and 20 of
  // padding at top and bottom, 170 in total.
  EXPECT_EQ(Rect(content)->rect().size(), Vector2(320, 3 * 40 + 2 * 5 + 40));
  // Rows start 20 below the top edge (85) and are 40 high with 5 between them.
  EXPECT_FLOAT_EQ(CentreOf(content->transform()->GetChild(2)->gameObject()).y, 85.0f - 110.0f - 20.0f);
}

TEST_F(LayoutTest, SetLayoutCallsAreCountedPerAxis) {
  auto* content = Widget("Content", nullptr, {}, {600, 400});
  auto* row = content->AddComponent<engine::ui::HorizontalLayoutGroup>();
  // Called directly, without a rebuilder, so the counters reflect these calls and nothing else.
  row->SetLayoutHorizontal();
  row->SetLayoutVertical();
  row->SetLayoutVertical();
  EXPECT_EQ(row->horizontalLayoutCount(), 1);
  EXPECT_EQ(row->verticalLayoutCount(), 2);
}

TEST_F(LayoutTest, AspectRatioFitterFitsInsideItsParent) {
  auto* frame = Widget("Frame", nullptr, {}, {400, 400});
  auto* picture = Widget("Picture", frame);
  auto* fitter = picture->AddComponent<engine::ui::AspectRatioFitter>();
  fitter->set_aspectMode(engine::ui::AspectRatioFitter::AspectMode::FitInParent);
  fitter->set_aspectRatio(2.0f);
  // At a ratio of 2 the full width of 400 needs a height of 200, which fits; the full height would
  // need a width of 800.
  EXPECT_EQ(Rect(picture)->rect().size(), Vector2(400, 200));
  fitter->set_aspectMode(engine::ui::AspectRatioFitter::AspectMode::WidthControlsHeight);
  fitter->set_aspectRatio(4.0f);
  // The width stays at 400 and the height follows from it: 400 / 4.
  EXPECT_EQ(Rect(picture)->rect().size(), Vector2(400, 100));
}

}  // namespace
}  // namespace tarmac::test

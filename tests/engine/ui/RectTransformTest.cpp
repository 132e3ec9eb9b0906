/*
 * Checks the arithmetic of UI rectangles with exact numbers: where anchors, pivot, size and
 * offsets put a widget inside its parent, and how that carries over to screen pixels. The tests
 * build widgets with the helpers of UiTest, change them through setters and read the derived
 * values straight back. The canvas is the root of the chain: its size follows the display and the
 * scaler, and children take theirs from it through their anchors. The tests of the canvas itself
 * refresh it with ForceUpdateCanvases or Step before they read it.
 */
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "engine/ui/CanvasScaler.hpp"

#include "tests/engine/ui/UiFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Vector2;
using engine::Vector3;

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInPixels) {
  engine::ui::Canvas::ForceUpdateCanvases();
  const auto corners = Rect(canvasObject)->GetWorldCorners();
  // Index 0 is the lower-left corner and index 2 the upper-right one, so y grows upwards.
  EXPECT_EQ(corners[0], Vector3(0, 0, 0));
  EXPECT_EQ(corners[2], Vector3(1080, 1920, 0));
  // A widget's world position is its screen position.
  auto* w = Widget("W", nullptr, {100, -50});
  EXPECT_EQ(w->transform()->position(), Vector3(640, 910, 0));
}

TEST_F(RectTransformTest, CanvasFollowsAScreenSizeChangeAndKeepsEdgeAnchoredChildrenOnTheEdge) {
  engine::ui::Canvas::ForceUpdateCanvases();
  auto* topBar = Widget("TopBar", nullptr, {0, -50}, {0, 100});
  // Anchored across the full width at the top edge: sizeDelta.x 0 adds nothing to the parent's
  // width, and the centre lies 50 below the top, at 1920 - 50 = 1870.
  Rect(topBar)->set_anchorMin({0, 1});
  Rect(topBar)->set_anchorMax({1, 1});
  Rect(topBar)->set_sizeDelta({0, 100});
  Rect(topBar)->set_anchoredPosition({0, -50});
  EXPECT_EQ(topBar->transform()->position(), Vector3(540, 1870, 0));

  engine::DisplaySize::Set(720, 1280);
  // The step lets the canvas take up the new size. The bar's own values stay as they are, yet its
  // centre moves to 1280 - 50 = 1230 and its width becomes 720 + 0.
  Step();
  EXPECT_EQ(topBar->transform()->position(), Vector3(360, 1230, 0));
  EXPECT_FLOAT_EQ(Rect(topBar)->rect().width, 720.0f);
}

TEST_F(RectTransformTest, ScalerSizesTheCanvasByMatchingWidthOrHeight) {
  auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  engine::DisplaySize::Set(1080, 2340);
  // The width ratio is 1080 / 1080 = 1 and the height ratio 2340 / 1920 = 1.21875. Match 0 takes
  // the first, match 1 the second, and 0.5 their geometric mean, about 1.104, not the average.
  const std::vector<std::pair<float, float>> matchAndFactor{{0.0f, 1.0f}, {1.0f, 2340.0f / 1920.0f}, {0.5f, std::sqrt(2340.0f / 1920.0f)}};
  for (const auto& [match, factor] : matchAndFactor) {
    scaler->matchWidthOrHeight = match;
    engine::ui::Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->scaleFactor, factor, 1e-5f) << match;
    EXPECT_NEAR(Rect(canvasObject)->rect().height, 2340.0f / factor, 1e-2f) << match;
    // Whatever the scale, the canvas still covers the screen.
    EXPECT_EQ(Rect(canvasObject)->GetWorldCorners()[2], Vector3(1080, 2340, 0)) << match;
  }
}

struct OffsetCase {
  const char* name;
  // Inputs, applied to a child of a 400 x 200 parent; the next line holds the expected results.
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Vector2 rectSize, offsetMin, offsetMax;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; failures then show the case name instead of raw bytes.
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class RectTransformOffsets : public RectTransformTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(RectTransformOffsets, SizeAndOffsetsFollowAnchorsAndPivot) {
  const OffsetCase& c = GetParam();
  auto* parent = Widget("Parent", nullptr, {}, {400, 200});
  auto* rt = Rect(Widget("Child", parent));
  rt->set_anchorMin(c.anchorMin);
  rt->set_anchorMax(c.anchorMax);
  rt->set_pivot(c.pivot);
  rt->set_sizeDelta(c.sizeDelta);
  rt->set_anchoredPosition(c.anchored);
  EXPECT_EQ(rt->rect().size(), c.rectSize);
  EXPECT_EQ(rt->offsetMin(), c.offsetMin);
  EXPECT_EQ(rt->offsetMax(), c.offsetMax);

  // Writing the offsets back reproduces the rect.
  auto* copy = Rect(Widget("Copy", parent));
  // Anchors and pivot go first because the offsets are measured from them. The size then comes out
  // as offsetMax - offsetMin and the position as offsetMin + pivot * size: for TopStrip, -5 - -65
  // = 60 high and -65 + 1 * 60 = -5.
  copy->set_anchorMin(c.anchorMin);
  copy->set_anchorMax(c.anchorMax);
  copy->set_pivot(c.pivot);
  copy->set_offsetMin(c.offsetMin);
  copy->set_offsetMax(c.offsetMax);
  EXPECT_EQ(copy->sizeDelta(), c.sizeDelta);
  EXPECT_EQ(copy->anchoredPosition(), c.anchored);
}

// Size is the anchor span times the parent's size plus sizeDelta: Stretched gives 400 - 20 = 380
// wide. offsetMin is the position minus pivot * sizeDelta: CentredPoint gives 10 - 0.5 * 100 =
// -40.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformOffsets,
    ::testing::Values(OffsetCase{"CentredPoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {100, 50}, {-40, -5}, {60, 45}},
                      OffsetCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {380, 190}, {10, 5}, {-10, -5}},
                      OffsetCase{"BottomLeftPivot", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {100, 100}, {100, 100}, {30, 40}, {130, 140}},
                      OffsetCase{"TopStrip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 60}, {400, 60}, {0, -65}, {0, -5}}),
    [](const auto& row) { return row.param.name; });

TEST_F(RectTransformTest, AnchoredPositionAndLocalPositionAgree) {
  auto* parent = Widget("Parent", nullptr, {}, {400, 200});
  auto* rt = Rect(Widget("Child", parent));
  rt->set_anchorMin({1, 0});
  rt->set_anchorMax({1, 0});
  rt->set_anchoredPosition({-50, 25});
  // The anchor sits at the parent's lower-right corner (200, -100) in its local space.
  EXPECT_EQ(rt->localPosition(), Vector3(150, -75, 0));
  // The way back subtracts the anchor: (0, 0) - (200, -100) = (-200, 100). The z value has no
  // anchor and passes through unchanged.
  rt->set_localPosition({0, 0, 3});
  EXPECT_EQ(rt->anchoredPosition(), Vector2(-200, 100));
  EXPECT_EQ(rt->anchoredPosition3D(), Vector3(-200, 100, 3));
}

TEST_F(RectTransformTest, ResizingAParentKeepsChildrenAnchoredToItsEdges) {
  auto* parent = Widget("Parent", nullptr, {}, {400, 200});
  auto* corner = Rect(Widget("Corner", parent, {}, {20, 20}));
  corner->set_anchorMin({1, 1});
  corner->set_anchorMax({1, 1});
  corner->set_anchoredPosition({-10, -10});
  auto* grandchild = Rect(Widget("Inner", corner->gameObject(), {}, {10, 10}));
  grandchild->set_anchorMin({0, 0});
  grandchild->set_anchorMax({1, 1});
  grandchild->set_sizeDelta({0, 0});

  // The parent's upper-right corner moves to (300, 150), so the child at (-10, -10) from it lands
  // on (290, 140). The child has point anchors and stays 20 x 20, which the stretched grandchild
  // copies.
  Rect(parent)->set_sizeDelta({600, 300});
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));
  EXPECT_EQ(corner->localPosition(), Vector3(290, 140, 0));
  EXPECT_EQ(grandchild->rect().size(), Vector2(20, 20));
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsOnAStretchedRect) {
  auto* parent = Widget("Parent", nullptr, {}, {400, 200});
  auto* rt = Rect(Widget("Child", parent));
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({0.5f, 1});
  // The anchors already span half of 400, so a width of 250 needs a sizeDelta of just 50.
  rt->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, 250);
  EXPECT_FLOAT_EQ(rt->rect().width, 250.0f);
  EXPECT_FLOAT_EQ(rt->sizeDelta().x, 50.0f);
}

TEST_F(RectTransformTest, ContainsScreenPointHonoursScaleAndRotation) {
  auto* rt = Rect(Widget("W", nullptr, {0, 0}, {200, 100}));
  EXPECT_TRUE(rt->ContainsScreenPoint(kCentre + Vector2(99, 49)));
  EXPECT_FALSE(rt->ContainsScreenPoint(kCentre + Vector2(0, 60)));
  // A quarter turn swaps the half extents from (100, 50) to (50, 100), so the long side now runs
  // vertically.
  rt->set_localEulerAngles({0, 0, 90});
  EXPECT_TRUE(rt->ContainsScreenPoint(kCentre + Vector2(0, 90)));
  EXPECT_FALSE(rt->ContainsScreenPoint(kCentre + Vector2(90, 0)));
  // The turn is undone first: while turned, a point 60 to the side would miss even at full scale
  // and prove nothing about the scale. Unturned, it misses because the half width has shrunk from
  // 100 to 50.
  rt->set_localEulerAngles({0, 0, 0});
  rt->set_localScale({0.5f, 0.5f, 1});
  EXPECT_FALSE(rt->ContainsScreenPoint(kCentre + Vector2(60, 0)));
}

}  // namespace
}  // namespace tarmac::test

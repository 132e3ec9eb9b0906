// One floating toast: how long it takes to pop in, its pop and fade, and its hide callback.
#include "ui/hud/UIToastItem.hpp"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.hpp"
#include "tests/ui/hud/FloatToastFixture.hpp"

namespace tarmac::test {
namespace {

// A show of 0.25 s or more pops in over a quarter of it; a shorter one over the whole of it.
class ToastItemShow : public FloatToastTest,
                      public ::testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(ToastItemShow, PopsInOverItsShowTime) {
  const auto [duration, popIn] = GetParam();
  UIToastItem* item = BuildItem("Item", area->transform());
  item->Show(duration);
  EXPECT_EQ(item->status(), UIAnimStatus::IsShowing);
  EXPECT_EQ(item->rectTransform()->localScale(), engine::Vector3(0.0f, 0.0f, 1.0f));
  EXPECT_NEAR(Watch({item}, 1.5f)[item].shown, popIn, kFrame * 1.5f);
  EXPECT_EQ(item->rectTransform()->localScale(), engine::Vector3::one());
  EXPECT_EQ(item->canvasGroup->alpha(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Durations, ToastItemShow,
                         ::testing::Values(std::pair{0.15f, 0.15f}, std::pair{0.25f, 0.0625f},
                                           std::pair{1.0f, 0.25f}));

TEST_F(FloatToastTest, AnItemFadesOutAndThenReportsItsHide) {
  UIToastItem* item = BuildItem("Item", area->transform());
  item->Show(0.15f);
  Watch({item}, 0.5f);
  std::vector<UIToastItem*> hidden;
  item->OnHide.Add(this, [&hidden](UIToastItem* t) { hidden.push_back(t); });
  item->Hide(0.3f);
  EXPECT_EQ(item->status(), UIAnimStatus::IsHiding);
  EXPECT_NEAR(Watch({item}, 0.5f)[item].hidden, 0.3f, kFrame * 1.5f);
  EXPECT_EQ(item->canvasGroup->alpha(), 0.0f);
  EXPECT_EQ(hidden, std::vector<UIToastItem*>{item});
}

}  // namespace
}  // namespace tarmac::test

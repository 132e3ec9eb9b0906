/*
 * Runs the tween shortcuts for UI widgets against one card and checks where they end. A table
 * gives a way to start each kind of tween, a way to read the animated value back as one float, and
 * the value expected at the end. Two parameterised tests go through the table: one lets the tween
 * run out and then completes it early through its target, the other destroys the card while the
 * tween runs. A separate test follows a punch swing by swing. Time moves only through Step, so the
 * results do not depend on the clock.
 */
#include "engine/ui/WidgetTweens.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Slider.hpp"
#include "tests/engine/ui/UiFixture.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using engine::Tweener;
namespace ui = engine::ui;

// A card: an image on a rect, with a canvas group and a slider, at (0, 0) in its parent.
class WidgetTweensTest : public UiTest {
 public:
  WidgetTweensTest() {
    card = Panel("Card", nullptr, {}, {200, 100});
    card->AddComponent<ui::CanvasGroup>();
    // The raised maximum leaves room for the slider case, which heads for 6.4.
    card->AddComponent<ui::Slider>()->set_maxValue(10.0f);
  }
  GameObject* card = nullptr;
};

struct WidgetTweenCase {
  const char* name;
  // Returns the tweener by reference so that the test can ask it for its target.
  std::function<Tweener&(GameObject*)> start;  // a one-second tween of the card
  std::function<float(GameObject*)> read;
  float end;
};
void PrintTo(const WidgetTweenCase& c, std::ostream* os) { *os << c.name; }

// Free functions, because the lambdas of the table have no fixture whose Rect they could call.
ui::RectTransform* RectOf(GameObject* go) { return static_cast<ui::RectTransform*>(go->transform()); }
ui::Image* ImageOf(GameObject* go) { return go->GetComponent<ui::Image>(); }

class WidgetTweens : public WidgetTweensTest, public ::testing::WithParamInterface<WidgetTweenCase> {};

TEST_P(WidgetTweens, ReachTheirEndAndAreReachedThroughTheirWidget) {
  const WidgetTweenCase& c = GetParam();
  c.start(card);
  // Eleven steps make 1.1 s, a step more than the tween lasts, so rounding in the sum of 0.1 s
  // steps cannot leave it unfinished.
  Step(11, 0.1f);
  EXPECT_NEAR(c.read(card), c.end, 1e-4f);

  c.start(card);
  Step(2, 0.1f);
  // A count of 1 shows that the tween of the first run has ended and been removed, and that the
  // new one is still running after 0.2 s.
  EXPECT_EQ(engine::Tweens::TotalActiveTweens(), 1);
  // The argument is evaluated first and starts another tween on the card just to learn its target.
  // Completing by that target therefore finds two: this one and the one already under way.
  EXPECT_EQ(engine::Tweens::Complete(c.start(card).target()), 2) << "kill and complete by the widget reach it";
  EXPECT_NEAR(c.read(card), c.end, 1e-4f);
}

TEST_P(WidgetTweens, DieWithTheirWidget) {
  const WidgetTweenCase& c = GetParam();
  c.start(card);
  // The card dies after 0.2 s, and the test ends at 0.4 s of a one-second tween. The count of 0
  // below can thus come from the destruction alone, not from a tween that ran out.
  Step(2, 0.1f);
  runtime->DestroyImmediate(card);
  Step(2, 0.1f);  // a tween still writing would touch freed memory here
  EXPECT_EQ(engine::Tweens::TotalActiveTweens(), 0);
}

// Some cases read a sum so that one float also covers what must not change: 30 + 7 = 37 for x and
// the kept y, 0.25 + 1 = 1.25 for alpha and the kept red. The cases that pass true snap to whole
// numbers: 12.6 ends at 13 and 6.4 at 6.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WidgetTweens,
    ::testing::Values(
        WidgetTweenCase{"AnchorPos", [](GameObject* go) -> Tweener& { return ui::DOAnchorPos(RectOf(go), {30, -40}, 1.0f); },
                        [](GameObject* go) { return RectOf(go)->anchoredPosition().y; }, -40.0f},
        WidgetTweenCase{"AnchorPosXKeepsY",
                        [](GameObject* go) -> Tweener& {
                          // Gives y a value other than 0 before the tween starts; at 0, losing y
                          // would go unnoticed.
                          RectOf(go)->set_anchoredPosition({0, 7});
                          return ui::DOAnchorPosX(RectOf(go), 30.0f, 1.0f);
                        },
                        [](GameObject* go) { return RectOf(go)->anchoredPosition().x + RectOf(go)->anchoredPosition().y; }, 37.0f},
        WidgetTweenCase{"AnchorPosYSnaps", [](GameObject* go) -> Tweener& { return ui::DOAnchorPosY(RectOf(go), 12.6f, 1.0f, true); },
                        [](GameObject* go) { return RectOf(go)->anchoredPosition().y; }, 13.0f},
        WidgetTweenCase{"CanvasGroupAlpha",
                        [](GameObject* go) -> Tweener& { return ui::DOFade(go->GetComponent<ui::CanvasGroup>(), 0.0f, 1.0f); },
                        [](GameObject* go) { return go->GetComponent<ui::CanvasGroup>()->alpha(); }, 0.0f},
        WidgetTweenCase{"GraphicColour",
                        [](GameObject* go) -> Tweener& { return ui::DOColor(ImageOf(go), engine::Color(1, 0, 0, 1), 1.0f); },
                        [](GameObject* go) { return ImageOf(go)->color().g; }, 0.0f},
        WidgetTweenCase{"GraphicAlphaKeepsTheColour",
                        [](GameObject* go) -> Tweener& { return ui::DOFade(ImageOf(go), 0.25f, 1.0f); },
                        [](GameObject* go) { return ImageOf(go)->color().a + ImageOf(go)->color().r; }, 1.25f},
        WidgetTweenCase{"ImageFill", [](GameObject* go) -> Tweener& { return ui::DOFillAmount(ImageOf(go), 0.3f, 1.0f); },
                        [](GameObject* go) { return ImageOf(go)->fillAmount(); }, 0.3f},
        WidgetTweenCase{"SliderValue",
                        [](GameObject* go) -> Tweener& { return ui::DOValue(go->GetComponent<ui::Slider>(), 6.4f, 1.0f, true); },
                        [](GameObject* go) { return go->GetComponent<ui::Slider>()->value(); }, 6.0f},
        WidgetTweenCase{"PunchAnchorPosEndsWhereItStarted",
                        [](GameObject* go) -> Tweener& { return ui::DOPunchAnchorPos(RectOf(go), {0, 50}, 1.0f); },
                        [](GameObject* go) { return RectOf(go)->anchoredPosition().y; }, 0.0f},
        WidgetTweenCase{"PunchScaleEndsWhereItStarted",
                        [](GameObject* go) -> Tweener& { return engine::DOPunchScale(go->transform(), {0.3f, 0.3f, 0}, 1.0f); },
                        [](GameObject* go) { return go->transform()->localScale().x; }, 1.0f}),
    [](const auto& row) { return row.param.name; });

TEST_F(WidgetTweensTest, APunchSwingsOutAndBackPastTheStartFading) {
  std::vector<float> ys;
  // A linear ease keeps the progress equal to the elapsed time, so the steps of 0.1 s land on the
  // turning points of the swings. The callback stores the position after each update.
  ui::DOPunchAnchorPos(RectOf(card), {0, 50}, 0.4f, 10, 0.5f).SetEase(engine::Ease::Linear).OnUpdate([&] {
    ys.push_back(RectOf(card)->anchoredPosition().y);
  });
  Step(4, 0.1f);
  // Four swings of 0.1 s: out by all of it, back by half of two thirds, out by a third, home.
  ASSERT_EQ(ys.size(), 4u);
  // The strength fades by thirds, and the 0.5 passed above halves the swing to the far side: 50,
  // then -50 * 2/3 * 0.5 = -16.67, then 50 / 3 = 16.67, then 0.
  EXPECT_NEAR(ys[0], 50.0f, 1e-3f);
  EXPECT_NEAR(ys[1], -50.0f * (2.0f / 3.0f) * 0.5f, 1e-3f);
  EXPECT_NEAR(ys[2], 50.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(ys[3], 0.0f, 1e-3f);
}

}  // namespace
}  // namespace tarmac::test

/*
 * Checks the tween helpers that drive transforms, colours, the time scale and shakes. The tests
 * start a tween, advance simulated frames with Step, then compare the driven value with its end or
 * its bounds. Getter and setter lambdas capture locals by reference, so those locals have to
 * outlive the frames being stepped. The time scale tests go through requests held by
 * TimeScaleOwner, and the shakes depend on the engine's shared random state.
 */
#include "engine/tween/TweenShortcuts.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "engine/tween/Tweens.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

using engine::Ease;
using engine::Vector3;

class TweenShortcutsTest : public tarmac::test::EngineTest {};

TEST_F(TweenShortcutsTest, TransformShortcutsReachTheirEnds) {
  auto* parent = engine::GameObject::Create("parent");
  parent->transform()->set_position({10, 0, 0});
  engine::Transform* t = engine::GameObject::Create("child", parent->transform())->transform();
  engine::DOMove(t, {0, 5, 0}, 0.5f);
  engine::DOScaleX(t, 3.0f, 0.5f);
  engine::DOScaleY(t, 0.5f, 0.5f);
  // Six frames of 0.1 s cover the 0.5 s tweens with one frame spare, so rounding in the summed
  // time can't leave them short.
  Step(6, 0.1f);
  EXPECT_EQ(t->position(), Vector3(0, 5, 0));
  // The move was given in world space: with the parent at x = 10, world x 0 is local x -10.
  EXPECT_EQ(t->localPosition(), Vector3(-10, 5, 0));
  EXPECT_EQ(t->localScale(), Vector3(3, 0.5f, 1));

  engine::DOLocalMoveX(t, 1.0f, 0.5f);
  engine::DOLocalMoveY(t, 2.0f, 0.5f);
  Step(6, 0.1f);
  EXPECT_EQ(t->localPosition(), Vector3(1, 2, 0));
}

TEST_F(TweenShortcutsTest, FadeChangesOnlyTheAlpha) {
  engine::Color colour(0.2f, 0.4f, 0.6f, 1.0f);
  // SetUpdate(true) runs the fade on real time; on game time it would stand still once the scale
  // is set to 0 below.
  engine::DOFade([&] { return colour; }, [&](engine::Color c) { colour = c; }, 0.0f, 0.3f).SetUpdate(true);
  engine::Time::set_timeScale(0.0f);
  Step(4, 0.1f);
  EXPECT_EQ(colour, engine::Color(0.2f, 0.4f, 0.6f, 0.0f));
}

TEST_F(TweenShortcutsTest, TimeScaleRampOnTheFixedStepReachesOne) {
  engine::TimeScaleRequest slow = engine::TimeScaleOwner::Slow("TimeScale_Popup", 0.25f);
  engine::DOTimeScale(slow, 1.0f, 2.5f).SetUpdate(engine::UpdateType::Fixed).SetId("TimeScale_Popup");
  Step(1, 0.1f);
  EXPECT_GT(engine::Time::timeScale(), 0.25f);
  // The ramp slows its own clock: at a scale of 0.25, 2.5 s of game time would take 10 s, or 100
  // frames. 300 frames leave ample room.
  Step(300, 0.1f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(engine::Tweens::IsTweening("TimeScale_Popup"));
}

TEST_F(TweenShortcutsTest, ATimeScaleRampWritesNothingOnceItsRequestIsReleased) {
  engine::TimeScaleRequest ramp = engine::TimeScaleOwner::Slow("ramp", 0.25f);
  engine::TimeScaleRequest other = engine::TimeScaleOwner::Slow("other", 0.5f);
  engine::DOTimeScale(ramp, 0.1f, 1.0f);
  Step(2, 0.1f);
  EXPECT_LT(engine::Time::timeScale(), 0.25f);
  ramp.Release();
  // Twenty frames run well past the tween's 1 s, so a late write to the released request would
  // show up here.
  Step(20, 0.1f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << "only the other holder's scale is left";
}

TEST_F(TweenShortcutsTest, ShakeStaysWithinItsStrengthAndReturnsToTheStart) {
  const Vector3 start(5, 5, 0);
  std::vector<Vector3> path;
  Vector3 at = start;
  engine::DOShake([&] { return at; },
                  [&](Vector3 v) {
                    at = v;
                    path.push_back(v);
                  },
                  2.5f, Vector3(10, 10, 0), 10, 90.0f, true, true)
      .SetEase(Ease::Linear);
  Step(30, 0.1f);
  EXPECT_EQ(at, start);
  // 2.5 s in frames of 0.1 s gives about 25 writes.
  ASSERT_GT(path.size(), 20u);
  float furthest = 0.0f;
  for (const Vector3& p : path) {
    EXPECT_LE(std::abs(p.x - start.x), 10.0f);
    EXPECT_LE(std::abs(p.y - start.y), 10.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    EXPECT_FLOAT_EQ(p.x, std::nearbyint(p.x));  // snapping
    furthest = std::max(furthest, (p - start).magnitude());
  }
  EXPECT_GT(furthest, 3.0f);
}

TEST_F(TweenShortcutsTest, ShakeIsTheSameForTheSameSeed) {
  auto shakeOnce = [this] {
    // Reseeding before each run makes both shakes draw the same random numbers; without it the
    // second would carry on the sequence.
    engine::Random::InitState(7);
    std::vector<Vector3> path;
    Vector3 at;
    engine::DOShake([&] { return at; }, [&](Vector3 v) { at = v; path.push_back(v); }, 1.0f, Vector3(1, 1, 1));
    Step(12, 0.1f);
    return path;
  };
  const std::vector<Vector3> first = shakeOnce();
  const std::vector<Vector3> second = shakeOnce();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]);
}

}  // namespace

// The parking bay: a real car driven in and stopped parks after the bay's time; the cases that hold,
// reset or freeze the countdown; the tint, the sign and the progress bar.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Time.hpp"
#include "engine/render/Material.hpp"
#include "gameplay/level/ColliderInsideChecker.hpp"
#include "tests/gameplay/level/LevelFixture.hpp"

namespace tarmac::test {
namespace {

// The bay is 8 long around z = 30, from 26 to 34, and the car is set at its middle, x = 5. Tests
// with exact times step by whole physics steps.
class ColliderInsideCheckerTest : public LevelTest {
 protected:
  static constexpr float kBayZ = 30.0f;

  void SetUp() override {
    LevelTest::SetUp();
    engine::GameObject* volume = Volume({5.0f, 1.5f, kBayZ}, {4.0f, 3.0f, 8.0f});
    bay = volume->AddComponent<ColliderInsideChecker>();
    // The material and the sign are handed over before the first frame in SetUp, so the bay has
    // them when it starts.
    bay->material = material.get();
    sign = engine::GameObject::Create("Sign");
    bay->parkingSign = sign;
    bay->OnComplete.Bind([this] { ++completions; });
    Step();
  }

  // The player's car standing at z, facing +Z unless `reversed`.
  void PlaceCar(float z, bool reversed = false) {
    player->SetPosition({5.0f, 0.05f, z}, engine::Quaternion::Euler(0.0f, reversed ? 180.0f : 0.0f, 0.0f));
    // 15 steps of 0.02 s are 0.3 s in which the bay is already working: a car placed in a counting
    // bay has used up part of its time on return.
    Steps(15);
  }

  // Frames of one physics step each.
  void Steps(int count) { Step(count, engine::Time::fixedDeltaTime()); }

  engine::Color Tint() const { return material->GetColor(bay->materialColorName); }

  std::unique_ptr<engine::Material> material = std::make_unique<engine::Material>("Bay");
  ColliderInsideChecker* bay = nullptr;
  engine::GameObject* sign = nullptr;
  int completions = 0;
};

TEST_F(ColliderInsideCheckerTest, ACarDrivenInAndStoppedParksAfterTheBaysTime) {
  Mission(GameMode::Parking);
  EXPECT_EQ(Tint(), bay->idleColor);
  auto& pedals = *vehicle::InputManager::inputs();
  // Full throttle below speed 15, then the brake from half a metre before the centre. The 1200
  // frames (20 s) only stop an endless loop if the car never arrives.
  for (int i = 0; i < 1200 && !(PlayerZ() >= kBayZ && player->carController->speed() < 0.5f); ++i) {
    const bool there = PlayerZ() >= kBayZ - 0.5f;
    pedals.throttleInput = !there && player->carController->speed() < 15.0f ? 1.0f : 0.0f;
    pedals.brakeInput = there ? 1.0f : 0.0f;
    Step();
  }
  pedals.brakeInput = 0.0f;
  // A stop too far from the centre would leave the car only partly inside, and the later checks
  // would fail for the wrong reason.
  ASSERT_LT(std::abs(PlayerZ() - kBayZ), 2.0f);
  EXPECT_FALSE(sign->activeSelf());
  EXPECT_EQ(Tint(), bay->insideColor);
  EXPECT_EQ(hud->progress.rfind(ColliderInsideChecker::kProgressTitle, 0), 0u);

  // The bay's 3 s plus ten spare frames.
  Step(60 * 3 + 10);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitComplete);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(bay->InsideCollier.get(), playerBody);
  EXPECT_TRUE(hud->progress.empty());
}

TEST_F(ColliderInsideCheckerTest, TheCountdownRunsOnPhysicsStepsAndCompletesOnTheStepAfterItRunsOut) {
  bay->parkingTime = 0.5f;
  PlaceCar(kBayZ);  // in free roam: the countdown does not run
  Mission(GameMode::Parking);
  bay->timeLeft = 0.5f;
  Steps(1);
  // One step leaves 0.5 - 0.02 = 0.48 s: the text rounds it to 0.5, while the bar shows the exact
  // share 0.48 / 0.5 = 0.96.
  EXPECT_EQ(hud->progress, "PARKING IN0.5 0.96");
  // About 25 steps use up the half second. Completion is looked for only at the start of a step,
  // so reaching zero does not yet complete.
  for (int i = 0; i < 100 && bay->timeLeft > 0.0f; ++i) Steps(1);
  EXPECT_EQ(completions, 0);
  Steps(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(ColliderInsideCheckerTest, OnlyAParkedPlayersCarFacingTheBayCountsDown) {
  struct Case {
    const char* name;
    float z;
    bool reversed;
    bool atLimit;
    bool freeRoam;
    float timeLeft;  // after a second in the bay
    bool barShown;
  };
  const Case cases[] = {
      {"partly inside resets", kBayZ + 3.5f, false, false, false, 3.0f, false},
      {"reversed resets", kBayZ, true, false, false, 3.0f, false},
      {"at the collision limit freezes", kBayZ, false, true, false, 2.0f, false},
      {"outside a parking mission freezes", kBayZ, false, false, true, 2.0f, false},
      {"parked counts down", kBayZ, false, false, false, 2.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.freeRoam) Mission(GameMode::Parking);
    // Neither the full 3 s nor zero, so a reset (3.0), a freeze (2.0) and a count-down (below 2.0)
    // can be told apart.
    bay->timeLeft = 2.0f;
    hud->progress.clear();
    quests->collisionCount = c.atLimit ? quests->collisionLimit : 0;
    PlaceCar(c.z, c.reversed);
    if (c.barShown) {
      EXPECT_LT(bay->timeLeft, 2.0f);
      EXPECT_EQ(Tint(), bay->insideColor);
    } else {
      EXPECT_FLOAT_EQ(bay->timeLeft, c.timeLeft);
      if (c.timeLeft == 3.0f) {
        EXPECT_EQ(Tint(), bay->enterColor);
      }
    }
    EXPECT_EQ(!hud->progress.empty(), c.barShown);
    // Ends the mission and takes the car out of the bay, so that the next case begins with a fresh
    // entry.
    quests->SkipMission();
    player->Run();
    PlaceCar(0.0f);
  }
  EXPECT_EQ(completions, 0);
}

TEST_F(ColliderInsideCheckerTest, LeavingTheBayTintsItIdleAndShowsTheSign) {
  PlaceCar(kBayZ);
  EXPECT_FALSE(sign->activeSelf());
  EXPECT_EQ(Tint(), bay->enterColor);  // free roam: the bay is entered but does not count
  PlaceCar(0.0f);
  EXPECT_TRUE(sign->activeSelf());
  EXPECT_EQ(Tint(), bay->idleColor);
}

TEST(ColliderInsideChecker, TheBarReadsTheTitleAndOneDecimalWithoutABlank) {
  EXPECT_EQ(ColliderInsideChecker::ProgressText(2.96f), "PARKING IN3.0");
  EXPECT_EQ(ColliderInsideChecker::ProgressText(0.04f), "PARKING IN0.0");
  // A last step can overshoot zero, and plain rounding of -0.01 would print "-0.0"; the time is
  // held at zero first.
  EXPECT_EQ(ColliderInsideChecker::ProgressText(-0.01f), "PARKING IN0.0");
}

}  // namespace
}  // namespace tarmac::test

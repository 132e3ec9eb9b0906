/*
 * Feeds touches, tilt and axis values into the static Input class and checks what is read back.
 * The touch tests run the engine with Step, because a touch's phase and delta belong to a frame;
 * in the first test an Update system records what game code would see in it.
 */
#include "engine/input/Input.hpp"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

class InputTest : public EngineTest {};

TEST_F(InputTest, ATouchIsSeenInEachPhaseForOneFrame) {
  std::vector<TouchPhase> seen;
  runtime->AddSystem(engine::FramePhase::Update, 0, [&] {
    if (Input::touchCount() > 0) seen.push_back(Input::GetTouch(0).phase);
  });
  Input::BeginTouch(3, {100, 200});
  Step();
  Step();
  Input::MoveTouch(3, {130, 180});
  Step();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero()) << "the delta lasts one frame";
  Input::EndTouch(3);
  Step();
  // The first Step reports Ended and the second finds no touch, so five steps leave four entries
  // in seen.
  Step();
  EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved, TouchPhase::Ended}));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, MovesBetweenFramesAddUpAndFingersAreKeptApart) {
  Input::BeginTouch(0, {10, 10});
  Input::BeginTouch(1, {500, 500});
  Step();
  Input::MoveTouch(0, {20, 10});
  // Both moves count from the last frame's position: (10, 0) plus (5, 5) gives (15, 5).
  Input::MoveTouch(0, {25, 15});
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(15, 5));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  Input::ResetInputAxes();
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TiltAndAxesAreWhatWasLastSet) {
  EXPECT_EQ(Input::acceleration(), engine::Vector3(0, 0, -1));
  Input::SetAcceleration({0.3f, -0.9f, -0.1f});
  EXPECT_EQ(Input::acceleration(), engine::Vector3(0.3f, -0.9f, -0.1f));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  Input::SetAxis("Horizontal", -1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
}

}  // namespace
}  // namespace tarmac::test

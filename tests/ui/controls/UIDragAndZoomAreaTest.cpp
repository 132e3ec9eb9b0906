/*
 * Feeds made-up pointer deltas to the drag area's handlers and reads the orbit values that come
 * out. A drag in play sets the static orbitX and orbitY, and ReadCameraOrbit copies them into the
 * input record of the vehicle package. The end of the drag or a change away from play clears them,
 * and frames without a drag damp them towards zero. Because the values are static, the tests read
 * them through the class and not through the area they created.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "framework/GameStateManager.hpp"
#include "tests/support/EngineFixture.hpp"
#include "ui/controls/UIDragAndZoomArea.hpp"
#include "vehicle/CarInputs.hpp"
#include "vehicle/InputManager.hpp"

namespace tarmac::test {
namespace {

class DragAreaTest : public EngineTest {
 protected:
  DragAreaTest() {
    engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
    area = engine::GameObject::Create("DragArea")->AddComponent<UIDragAndZoomArea>();
  }
  // Hands the event to the area without a screen or a raycast; delta is the one field filled in.
  void Drag(float dx, float dy) {
    engine::ui::PointerEventData e;
    e.delta = {dx, dy};
    area->OnDrag(e);
  }
  void EndDrag() {
    engine::ui::PointerEventData e;
    area->OnEndDrag(e);
  }
  UIDragAndZoomArea* area = nullptr;
};

TEST_F(DragAreaTest, ADragInPlayGivesAQuarterOfItsPixelsAndThePackageReadsThem) {
  GameStateManager::Play();
  // 40 / 4 = 10 and -8 / 4 = -2, so the sign of the drag is kept.
  Drag(40.0f, -8.0f);
  EXPECT_FLOAT_EQ(UIDragAndZoomArea::orbitX(), 10.0f);
  EXPECT_FLOAT_EQ(UIDragAndZoomArea::orbitY(), -2.0f);
  vehicle::CarInputs record;
  vehicle::InputManager::ReadCameraOrbit(record);
  EXPECT_FLOAT_EQ(record.orbitX, 10.0f);
  EXPECT_FLOAT_EQ(record.orbitY, -2.0f);
}

TEST_F(DragAreaTest, OutsidePlayADragGivesNothing) {
  GameStateManager::Ready();
  Drag(40.0f, 40.0f);
  EXPECT_EQ(UIDragAndZoomArea::orbitX(), 0.0f);
  EXPECT_EQ(UIDragAndZoomArea::orbitY(), 0.0f);
}

TEST_F(DragAreaTest, TheDragEndAndLeavingPlayStopTheOrbitAtOnce) {
  GameStateManager::Play();
  Drag(40.0f, 40.0f);
  EndDrag();
  EXPECT_EQ(UIDragAndZoomArea::orbitX(), 0.0f);
  // The drag end has just cleared the values, so they are set again to let the pause be what
  // clears them.
  Drag(40.0f, 40.0f);
  GameStateManager::Pause();
  EXPECT_EQ(UIDragAndZoomArea::orbitX(), 0.0f);
  EXPECT_EQ(UIDragAndZoomArea::orbitY(), 0.0f);
}

// Between drag events the values die away through one damping velocity: x decays first and leaves
// the velocity that y's decay starts from.
TEST_F(DragAreaTest, TheValuesDecayToZeroThroughOneSharedVelocity) {
  GameStateManager::Play();
  Drag(40.0f, 0.0f);
  Step();
  // Repeats one frame of the damping by hand: from 10 towards 0, starting at rest, with a
  // smoothing time of 0.3 s. It holds as long as Step() plays one frame of 1/60 s.
  float velocity = 0.0f;
  const float expectedX = engine::Mathf::SmoothDamp(10.0f, 0.0f, velocity, 0.3f, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(UIDragAndZoomArea::orbitX(), expectedX);
  EXPECT_EQ(UIDragAndZoomArea::orbitY(), 0.0f) << "a value at 0 stays there";

  Drag(40.0f, 20.0f);
  Step();
  // The drag set 10 and 5. Just the direction is checked, since y starts from the velocity x left
  // behind and its exact value depends on that order.
  EXPECT_LT(UIDragAndZoomArea::orbitX(), 10.0f);
  EXPECT_LT(UIDragAndZoomArea::orbitY(), 5.0f);
  // 120 frames are two seconds, more than six smoothing times.
  Step(120);
  EXPECT_NEAR(UIDragAndZoomArea::orbitX(), 0.0f, 0.01f);
  EXPECT_NEAR(UIDragAndZoomArea::orbitY(), 0.0f, 0.01f);
}

}  // namespace
}  // namespace tarmac::test

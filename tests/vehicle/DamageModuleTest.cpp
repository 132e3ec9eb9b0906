/*
 * Drives a standard car into a wall, or strikes it directly, and checks what the damage module
 * does to its body mesh and wheels. The fixture settles a car on flat ground first; a test then
 * sets the quality level before the crash, because that level decides whether vertices move.
 * Results are read by comparing the current mesh with the reference mesh, index by index. Repair,
 * saved shapes and detached wheels are checked through the same two meshes and the intact flag.
 */
#include "vehicle/DamageModule.hpp"

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/device/QualitySettings.hpp"
#include "tests/vehicle/VehicleScene.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;
using vehicle::CarController;
using vehicle::DamageModule;

class CarDamage : public VehicleTest {
 protected:
  void SetUp() override {
    Ground();
    car = Car();
    // Half a second is 25 steps of 0.02 s, which lets the car come down from its 0.05 m start
    // height before a test measures anything.
    SimulateSeconds(0.5f);
  }
  // Largest distance of any vertex from where it was built.
  float Deepest() const {
    const DamageModule& d = car->damage;
    float deepest = 0.0f;
    // The same indices are used on both meshes, so they must have equal layouts. An untouched body
    // gives exactly 0, which is why tests can compare the result with 0 without a tolerance.
    for (size_t m = 0; m < d.meshData().size(); ++m)
      for (size_t v = 0; v < d.meshData()[m].size(); ++v)
        deepest = std::fmax(deepest, Vector3::Distance(d.meshData()[m][v], d.originalMeshData()[m][v]));
    return deepest;
  }
  // The wall is 1 m thick and centred at z = 30, so its near face is at 29.5. Full throttle is
  // held for 250 steps, through the impact and after it. Set the quality level before calling
  // this.
  void CrashIntoWall() {
    Wall({0.0f, 1.5f, 30.0f}, {20.0f, 3.0f, 1.0f});
    controls->throttleInput = 1.0f;
    SimulateSeconds(5.0f);
  }
  CarController* car = nullptr;
};

TEST_F(CarDamage, EveryCarHasABoxMeshFromItsBody) {
  ASSERT_EQ(car->damage.meshCount(), 1);
  EXPECT_EQ(car->damage.meshData()[0].size(), 8u);
  EXPECT_TRUE(car->damage.intact());
}

TEST_F(CarDamage, CrashesDentTheFrontAtTheHighTiersOnly) {
  engine::QualitySettings::SetQualityLevel(2);
  CrashIntoWall();
  EXPECT_FALSE(car->damage.intact());
  const auto& mesh = car->damage.meshData()[0];
  const auto& built = car->damage.originalMeshData()[0];
  for (size_t v = 0; v < mesh.size(); ++v) {
    // The sign of the built z splits the box into front and rear corners. Rear corners must match
    // exactly, so a frontal hit may not spread even slightly to the back.
    if (built[v].z > 0.0f) {
      EXPECT_LT(mesh[v].z, built[v].z) << "front vertex " << v;
    } else {
      EXPECT_EQ(mesh[v], built[v]) << "rear vertex " << v;
    }
  }
  EXPECT_LE(Deepest(), car->damage.maximumDamage + 1e-4f);
}

TEST_F(CarDamage, TheLowTiersKeepTheBodyWhole) {
  engine::QualitySettings::SetQualityLevel(1);
  CrashIntoWall();
  EXPECT_TRUE(car->damage.intact());
  EXPECT_EQ(Deepest(), 0.0f);
}

TEST_F(CarDamage, ABlowAtAPointDentsTowardTheCentre) {
  engine::QualitySettings::SetQualityLevel(3);
  const Vector3 side = car->transform()->TransformPoint({0.9f, 0.8f, 2.1f});
  // The blow is given in world space, so the local point goes through the car's transform first;
  // the vertices below are compared in local space.
  car->damage.DeformAt(side, 50000.0f);
  Step(1);
  const auto& mesh = car->damage.meshData()[0];
  const auto& built = car->damage.originalMeshData()[0];
  // The corner nearest the blow moved inward the most.
  size_t nearest = 0;
  for (size_t v = 1; v < built.size(); ++v)
    if (Vector3::Distance(built[v], {0.9f, 0.8f, 2.1f}) < Vector3::Distance(built[nearest], {0.9f, 0.8f, 2.1f}))
      nearest = v;
  EXPECT_LT(mesh[nearest].x, built[nearest].x);
  EXPECT_LT(mesh[nearest].z, built[nearest].z);
  // Deepest is the maximum over the whole mesh, so equality means no other vertex moved further
  // than this one.
  EXPECT_FLOAT_EQ(Vector3::Distance(mesh[nearest], built[nearest]), Deepest());
}

TEST_F(CarDamage, RepairRestoresTheShapeAndTheIntactFlag) {
  engine::QualitySettings::SetQualityLevel(2);
  CrashIntoWall();
  // Without a real dent here, the zero expected after the repair would prove nothing.
  ASSERT_GT(Deepest(), 0.0f);
  car->damage.DetachWheel(1);
  car->Repair();
  // The shape is checked after 50 steps, not straight after the call, which leaves the repair time
  // to run.
  SimulateSeconds(1.0f);
  EXPECT_EQ(Deepest(), 0.0f);
  // A wheel still off keeps the body from being whole.
  EXPECT_FALSE(car->damage.intact());
  car->damage.ReattachWheels();
  // The shape is already restored, but the flag is checked only after a new repair and one step
  // with the wheels back on.
  car->Repair();
  Step(1);
  EXPECT_TRUE(car->damage.intact());
}

TEST_F(CarDamage, SavedMeshDataGoesBackOnMatchingMeshesOnly) {
  // Held by value, so editing vertex 3 changes this copy and not the car until it is applied.
  DamageModule::MeshData saved = car->damage.meshData();
  saved[0][3] += Vector3(0.0f, -0.2f, 0.0f);
  EXPECT_TRUE(car->damage.ApplyMeshData(saved));
  EXPECT_EQ(car->damage.meshData()[0][3], saved[0][3]);
  // Repair aims at the reference taken before.
  EXPECT_NE(car->damage.originalMeshData()[0][3], saved[0][3]);

  // One mesh with a single vertex cannot fit the car's 8-vertex box. It is refused with one
  // warning, and the shape applied before stays in place.
  DamageModule::MeshData broken = {{Vector3::zero()}};
  EXPECT_FALSE(car->damage.ApplyMeshData(broken));
  EXPECT_EQ(car->damage.meshData()[0][3], saved[0][3]);
  EXPECT_EQ(log->messages(engine::LogType::Warning).size(), 1u);

  // Takes the current shape as the new reference, so vertex 3 now counts as undamaged at its
  // lowered place.
  car->damage.CheckMeshData();
  EXPECT_EQ(car->damage.originalMeshData()[0][3], saved[0][3]);
}

TEST_F(CarDamage, ADetachedWheelLeavesTheSimulation) {
  ASSERT_EQ(car->wheelsOnGround(), 4);
  const float cornerBefore = car->transform()->TransformPoint({-0.8f, 0.0f, 1.3f}).y;
  ASSERT_TRUE(car->damage.DetachWheel(0));
  // Detaching fails for a wheel that is already off and for an index past the last wheel; the list
  // of detached wheels still holds one entry afterwards.
  EXPECT_FALSE(car->damage.DetachWheel(0));
  EXPECT_FALSE(car->damage.DetachWheel(7));
  SimulateSeconds(1.0f);
  const vehicle::CarWheel& wheel = car->wheels[0];
  EXPECT_FALSE(wheel.attached());
  // The wheel's own model is scaled to zero, not destroyed, so reattaching can bring it back by
  // setting the scale to one.
  EXPECT_EQ(wheel.wheelTransform()->localScale(), Vector3::zero());
  EXPECT_EQ(wheel.wheelCollider->attachedRigidbody(), nullptr);
  EXPECT_FALSE(wheel.wheelCollider->isGrounded());
  EXPECT_EQ(car->wheelsOnGround(), 3);
  EXPECT_EQ(car->damage.detachedWheels().size(), 1u);
  EXPECT_FALSE(car->damage.intact());
  // The corner without its wheel sinks onto the body.
  EXPECT_LT(car->transform()->TransformPoint({-0.8f, 0.0f, 1.3f}).y, cornerBefore - 0.1f);

  car->damage.ReattachWheels();
  SimulateSeconds(1.0f);
  EXPECT_TRUE(wheel.attached());
  EXPECT_EQ(wheel.wheelTransform()->localScale(), Vector3::one());
  EXPECT_EQ(car->wheelsOnGround(), 4);
  EXPECT_TRUE(car->damage.detachedWheels().empty());
  // The loose copy left in the scene must go when the wheel returns, or the wheel would exist
  // twice.
  EXPECT_EQ(engine::GameObject::Find("WheelFL_Model (detached)"), nullptr);
}

}  // namespace
}  // namespace tarmac::test

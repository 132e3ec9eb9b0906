/*
 * Steps the nitro tank with a boost input, a permission flag and a fixed time step, and checks
 * when it burns and what is left. Letting go of a held boost keeps the remaining energy, whereas
 * switching off explicitly empties the tank. Soft mode is started by its own call and then burns
 * without input.
 */
#include "vehicle/Nitro.hpp"

#include <gtest/gtest.h>

namespace tarmac::test {
namespace {

using vehicle::Nitro;

constexpr float kDt = 0.02f;

TEST(Nitro, HeldBoostBurnsEnergyUntilLetGoOrEmpty) {
  Nitro n;
  n.set_energy(2.0f);
  n.Step(1.0f, true, kDt);
  EXPECT_TRUE(n.active());
  EXPECT_FALSE(n.soft());
  EXPECT_NEAR(n.energy(), 2.0f - Nitro::kConsumption * kDt, 1e-5f);
  n.Step(0.0f, true, kDt);
  EXPECT_FALSE(n.active());
  EXPECT_GT(n.energy(), 0.0f);  // what is left stays
  // These 20 steps cover 0.4 s of held boost, long enough to use up the 2 units; the boost must
  // end by itself while the input is still held.
  for (int i = 0; i < 20; ++i) n.Step(1.0f, true, kDt);
  EXPECT_FALSE(n.active());
  EXPECT_EQ(n.energy(), 0.0f);
}

TEST(Nitro, WithoutHoldToActivateATapBurnsItAll) {
  Nitro n;
  n.holdToActivate = false;
  n.set_energy(1.0f);
  n.Step(1.0f, true, kDt);
  // The input is already released here, yet the burn goes on until the tank is empty.
  n.Step(0.0f, true, kDt);
  EXPECT_TRUE(n.active());
  for (int i = 0; i < 10; ++i) n.Step(0.0f, true, kDt);
  EXPECT_FALSE(n.active());
  EXPECT_EQ(n.energy(), 0.0f);
}

TEST(Nitro, BoostIsIgnoredWhenNotAllowedOrEmpty) {
  Nitro n;
  // A new tank holds nothing, so full boost does not start it.
  n.Step(1.0f, true, kDt);
  EXPECT_FALSE(n.active());
  n.set_energy(50.0f);
  n.Step(1.0f, false, kDt);
  EXPECT_FALSE(n.active());
  EXPECT_EQ(n.energy(), 50.0f);
}

TEST(Nitro, SoftActivationNeedsMoreThanTheThresholdAndBurnsGently) {
  Nitro n;
  // Exactly the threshold is not enough; it must be exceeded.
  n.set_energy(Nitro::kSoftThreshold);
  n.SoftActivate();
  EXPECT_FALSE(n.active());
  n.AddEnergy(1.0f);
  n.SoftActivate();
  EXPECT_TRUE(n.active());
  EXPECT_TRUE(n.soft());
  // Soft nitro goes on without the boost input.
  n.Step(0.0f, true, kDt);
  EXPECT_TRUE(n.active());
  // The threshold plus the added unit makes 6, and soft mode takes half the normal consumption per
  // step.
  EXPECT_NEAR(n.energy(), 6.0f - 0.5f * Nitro::kConsumption * kDt, 1e-5f);
  EXPECT_LT(n.TorqueFactor(), 1.5f);
}

TEST(Nitro, SwitchingOffEmptiesAndEndsSoftMode) {
  Nitro n;
  n.set_maxEnergy(100.0f);
  n.AddEnergy(150.0f);  // no upper limit
  EXPECT_EQ(n.energy(), 150.0f);
  n.SoftActivate();
  n.set_active(false);
  EXPECT_FALSE(n.active());
  EXPECT_FALSE(n.soft());
  EXPECT_EQ(n.energy(), 0.0f);
  n.set_active(true);  // nothing to burn
  EXPECT_FALSE(n.active());
}

}  // namespace
}  // namespace tarmac::test

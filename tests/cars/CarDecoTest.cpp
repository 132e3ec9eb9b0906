// The car body's looks: threshold actions by mask, smoke and rust that follow the health, lights that
// fire on change with blinking indicators, and the explosion of a wrecked car.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cars/CarDeco.hpp"
#include "data/PaintDatas.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "services/SoundManager.hpp"
#include "tests/cars/DriverFixture.hpp"

namespace tarmac::test {
namespace {

// Changes the driver's health, the brake input and the indicator state of a car, steps the engine,
// and reads the effect from bound callbacks, particle rates and the log. `MakeDecoCar` must come
// first, since it builds the car and puts the component on it. It binds the rust callback before
// any frame runs, so `rust` holds each draw from the very first. The threshold test needs none of
// this and works on a bare component.
class CarDecoTest : public DriverTest {
 protected:
  CarDeco* MakeDecoCar() {
    MakeCar();
    looks = car->gameObject()->AddComponent<CarDeco>();
    looks->Rust.Bind([this](float r) { rust.push_back(r); });
    return looks;
  }

  CarDeco* looks = nullptr;
  std::vector<float> rust;
};

// The mask has bit 1 for below, 2 for equal and 4 for above the value. So 3 fires at 0.3 and 0.5,
// and -1, with all bits set, fires at all three.
TEST(CarDecoThresholds, ActionsFireByTheConditionMask) {
  struct Case {
    int condition;
    std::vector<float> fired;  // of 0.3, 0.5, 0.7 against 0.5
  };
  for (const Case& c : {Case{1, {0.3f}}, Case{2, {0.5f}}, Case{3, {0.3f, 0.5f}}, Case{4, {0.7f}},
                        Case{-1, {0.3f, 0.5f, 0.7f}}}) {
    SCOPED_TRACE(c.condition);
    CarDeco deco;
    std::vector<float> fired;
    CarDeco::OnHPPercentAction& entry = deco.TakeDamageActions.emplace_back();
    entry.conditionValue = 0.5f;
    entry.condition = c.condition;
    entry.action.Bind([&](float f) { fired.push_back(f); });
    for (float fraction : {0.3f, 0.5f, 0.7f}) deco.OnHPPercentChanged(fraction);
    EXPECT_EQ(fired, c.fired);
  }
}

TEST_F(CarDecoTest, SmokeAndRustFollowTheHealthAndRedrawOnlyOnAChange) {
  MakeDecoCar();
  auto* particles = car->gameObject()->AddComponent<engine::ParticleSystem>();
  looks->smokes.resize(2);
  looks->smokes[0].particleSystem = particles;
  // The missing emitter also checks that the steps below cope with an entry that has nothing to
  // drive.
  looks->smokes[1].startPercent = 0.0f;  // bad designer data: refused; it has no emitter
  Step();
  EXPECT_FLOAT_EQ(looks->smokes[1].startPercent, CarDeco::SmokeFX::kStartPercent);
  EXPECT_FLOAT_EQ(particles->emission().rateOverTime.constant, 0.0f) << "no smoke at full health";
  ASSERT_EQ(rust.size(), 1u);
  EXPECT_FLOAT_EQ(rust[0], 0.0f);

  struct Case {
    int hp;
    float rate;
  };
  // The rate grows in a straight line from 0 at 30 health to 60 at 0 health, so 15 health lies
  // half way and gives 30. Above 30 it stays at 0. Rust is the health lost: 15 of 100 gives 0.85.
  for (const Case& c : {Case{40, 0.0f}, Case{30, 0.0f}, Case{15, 30.0f}, Case{0, 60.0f}}) {
    driver->statistics.hp = c.hp;
    Step();
    EXPECT_NEAR(particles->emission().rateOverTime.constant, c.rate, 1e-3f) << c.hp;
    EXPECT_NEAR(particles->emission().rateOverDistance.constant, c.rate, 1e-3f) << c.hp;
    EXPECT_NEAR(rust.back(), 1.0f - static_cast<float>(c.hp) / 100.0f, 1e-5f);
  }
  const std::size_t draws = rust.size();
  Step();
  EXPECT_EQ(rust.size(), draws) << "the same health draws nothing";
  // No frame is stepped before the check, so the draw has to happen inside the event itself.
  ItemDatas<PaintBase>::OnChanged().Invoke(nullptr);
  EXPECT_EQ(rust.size(), draws + 1) << "a paint change redraws at once";
}

TEST_F(CarDecoTest, LightsFireOnChangeAndIndicatorsBlink) {
  MakeDecoCar();
  std::vector<bool> brake, left, right;
  looks->BrakeLight.Bind([&](bool on) { brake.push_back(on); });
  looks->IndicatorLightLeft.Bind([&](bool on) { left.push_back(on); });
  looks->IndicatorLightRight.Bind([&](bool on) { right.push_back(on); });
  Step();
  EXPECT_EQ(brake, (std::vector<bool>{false})) << "outside the showroom the lamps start off";
  car->set_brakeInput(1.0f);
  Step(3);
  car->set_brakeInput(0.0f);
  Step(3);
  // Three entries for seven frames: a lamp reports a change, not its state in each frame.
  EXPECT_EQ(brake, (std::vector<bool>{false, true, false}));

  // All: both lamps 0.2 s on, 0.2 s off, over and over.
  car->lights.indicators = vehicle::IndicatorState::All;
  std::vector<bool> lit;
  // 48 frames at 60 per second are 0.8 s, four phases of 0.2 s and so three switches between them.
  // Two phases are lit, 24 frames or 0.4 s, with a tolerance of three frames.
  for (int frame = 0; frame < 48; ++frame) {
    Step();
    EXPECT_EQ(looks->indicatorLightLeftOn(), looks->indicatorLightRightOn());
    lit.push_back(looks->indicatorLightLeftOn());
  }
  int switches = 0;
  for (std::size_t i = 1; i < lit.size(); ++i) switches += lit[i] != lit[i - 1];
  EXPECT_EQ(switches, 3) << "on, off, on, off over 0.8 s";
  EXPECT_NEAR(static_cast<float>(std::count(lit.begin(), lit.end(), true)) / 60.0f, 0.4f, 0.05f);
  car->lights.indicators = vehicle::IndicatorState::Off;
  Step();
  EXPECT_FALSE(looks->indicatorLightLeftOn());
  EXPECT_FALSE(looks->indicatorLightRightOn());
}

TEST_F(CarDecoTest, ExplosionDetachesTheWheelsLeftAndPushesTheBody) {
  // With no sounds loaded, a request for one ends in a warning that names it, and this is how the
  // test below recognises the explosion's sound.
  engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>()->loadAllSoundsAtStart = false;
  MakeDecoCar();
  Step();
  // One wheel is already off, so the explosion meets a mix of attached and detached wheels.
  car->damage.DetachWheel(2);
  // Leaves only the warnings from the explosion on for the search below.
  log->Clear();
  looks->Explosion(50000.0f, 2);
  for (const vehicle::CarWheel& wheel : car->wheels) EXPECT_FALSE(wheel.attached());
  Step();
  EXPECT_GT(car->rigid()->velocity().magnitude(), 0.1f);
  bool sound = false;
  for (const std::string& line : log->messages(engine::LogType::Warning))
    for (const char* name : {"[efx_explosion_01]", "[efx_explosion_02]", "[efx_explosion_03]"})
      sound = sound || line.find(name) != std::string::npos;
  EXPECT_TRUE(sound) << "the explosion asks for one of its three sounds";
}

}  // namespace
}  // namespace tarmac::test

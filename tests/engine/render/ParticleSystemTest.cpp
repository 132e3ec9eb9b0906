/*
 * Checks the life of a particle system: when it starts, how rate, bursts and Emit create
 * particles, how they age and move, and how it stops. Emit, Stop and Clear behaviour show at once,
 * while rate, bursts, ageing and movement need Step. Playing and emitting are separate: a system
 * whose emission has ended still counts as playing until its last particle is gone. Most tests use
 * Make, so that the particles they count are those they asked for.
 */
#include "engine/render/ParticleSystem.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Burst;
using engine::Particle;
using engine::ParticleSystem;
using engine::Vector3;

class ParticleSystemTest : public EngineTest {
 protected:
  // A system that emits only what a test asks for: no rate, no play on awake.
  ParticleSystem* Make(const char* name = "Fx") {
    auto* ps = engine::GameObject::Create(name)->AddComponent<ParticleSystem>();
    ps->main().playOnAwake = false;
    ps->emission().rateOverTime = 0.0f;
    return ps;
  }
  std::vector<Particle> Live(const ParticleSystem* ps) {
    // The buffer has room for the maximum, so no live particle is cut off; it is then shrunk to
    // the number GetParticles reports.
    std::vector<Particle> out(static_cast<size_t>(ps->main().maxParticles));
    out.resize(static_cast<size_t>(ps->GetParticles(out)));
    return out;
  }
  void StepSeconds(int frames, float seconds) { Step(frames, seconds); }
};

TEST_F(ParticleSystemTest, PlayOnAwakeStartsAtTheFirstStepUnlessTheBuilderTurnsItOff) {
  auto* automatic = engine::GameObject::Create("Auto")->AddComponent<ParticleSystem>();
  auto* manual = Make("Manual");
  EXPECT_TRUE(automatic->isStopped());
  // Starting waits for the first Step, which gives Make time to turn playOnAwake off after the
  // component was added. Ten steps of 0.1 s at 10 per second give 10 particles.
  StepSeconds(10, 0.1f);
  EXPECT_TRUE(automatic->isPlaying());
  EXPECT_EQ(automatic->particleCount(), 10);  // 10 per second by default
  EXPECT_TRUE(manual->isStopped());
}

TEST_F(ParticleSystemTest, ABurstSpawnsAtTheEmitterThenParticlesAgeAndMoveByTheirVelocity) {
  auto* ps = Make();
  ps->transform()->set_position({1, 2, 3});
  // In world space the positions read back include the emitter's own position.
  ps->main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
  ps->main().startLifetime = 1.0f;
  ps->main().startSpeed = 2.0f;
  ps->main().duration = 0.5f;
  ps->main().loop = false;
  ps->emission().SetBursts({Burst(0.0f, 5)});
  ps->Play();
  StepSeconds(1, 0.1f);
  auto live = Live(ps);
  ASSERT_EQ(live.size(), 5u);
  // Particles born in a step are neither moved nor aged in it: they sit at the emitter with their
  // full lifetime. Their velocity points along the emitter's forward axis.
  EXPECT_EQ(live[0].position, Vector3(1, 2, 3));
  EXPECT_EQ(live[0].velocity, Vector3(0, 0, 2));
  EXPECT_FLOAT_EQ(live[0].remainingLifetime, 1.0f);

  StepSeconds(2, 0.1f);
  live = Live(ps);
  // Two steps of 0.1 s at speed 2 add 0.4 to z.
  EXPECT_EQ(live[0].position, Vector3(1, 2, 3.4f));
  EXPECT_NEAR(live[0].remainingLifetime, 0.8f, 1e-5f);
  EXPECT_TRUE(ps->isEmitting());  // 0.3 s into a cycle of 0.5 s

  StepSeconds(3, 0.1f);
  // At 0.6 s the single cycle of 0.5 s is over, but the particles, about 0.5 s old, still have
  // life left.
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "a finished cycle runs its particles down";

  StepSeconds(8, 0.1f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, LiveParticlesCanBeChangedAndWrittenBack) {
  auto* ps = Make();
  ps->main().startLifetime = 5.0f;
  ps->main().startSpeed = 0.0f;
  ps->Play();
  // Emit adds its particles at once, without a Step.
  ps->Emit(3);
  auto live = Live(ps);
  live[0].position = {4, 5, 6};
  live[0].rotation = 45.0f;
  live[1].remainingLifetime = 0.0f;
  live[2].velocity = {1, 0, 0};
  ps->SetParticles(live);
  auto back = Live(ps);
  // The particle with no life left is still counted here; it goes in the next step.
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].position, Vector3(4, 5, 6));
  EXPECT_FLOAT_EQ(back[0].rotation, 45.0f);
  EXPECT_FLOAT_EQ(back[0].startLifetime, 5.0f);

  // A particle without life is gone after the next step; the others go on.
  StepSeconds(1, 0.25f);
  back = Live(ps);
  ASSERT_EQ(back.size(), 2u);
  // The survivors keep their order, so index 1 is now the former third particle, moved by 1 x
  // 0.25.
  EXPECT_EQ(back[1].position, Vector3(0.25f, 0, 0));
  EXPECT_FLOAT_EQ(back[0].remainingLifetime, 4.75f);
}

TEST_F(ParticleSystemTest, StopPauseAndClear) {
  auto* ps = Make();
  ps->main().startLifetime = 1.0f;
  ps->Play();
  ps->Emit(4);
  ps->Stop();
  EXPECT_TRUE(ps->isPlaying()) << "stopping only ends emission; live particles run down";
  EXPECT_FALSE(ps->isEmitting());
  ps->Pause();
  // 1.25 s is longer than the lifetime of 1 s, so particles that aged during the pause would be
  // gone.
  StepSeconds(5, 0.25f);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_EQ(ps->particleCount(), 4) << "paused particles do not age";
  ps->Play();  // resumes
  // Resuming does not turn emission back on after the earlier Stop. The four particles run out
  // within 1.25 s and the system ends up stopped.
  StepSeconds(5, 0.25f);
  EXPECT_TRUE(ps->isStopped());

  ps->Play();
  ps->Emit(2);
  ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmitOnAStoppedSystemRunsThoseParticlesAndTheMaximumHolds) {
  auto* ps = Make();
  ps->main().maxParticles = 3;
  ps->main().startLifetime = 0.25f;
  ps->Emit(10);
  // Seven of the ten requested particles are dropped at the maximum.
  EXPECT_EQ(ps->particleCount(), 3);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  // 0.3 s outlasts the lifetime of 0.25 s, and with its last particle the system stops by itself.
  StepSeconds(3, 0.1f);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, ALoopingCycleRepeatsItsBurstsAndReplacedBurstsTakeOver) {
  auto* ps = Make();
  ps->main().duration = 1.0f;
  // The lifetime is longer than the test runs, so the counts below add up each burst without
  // losses.
  ps->main().startLifetime = 10.0f;
  ps->emission().SetBursts({Burst(0.0f, 2)});
  ps->Play();
  StepSeconds(25, 0.1f);  // cycles starting at 0, 1 and 2 s
  EXPECT_EQ(ps->particleCount(), 6);

  // Clearing here makes the second count start from zero.
  ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  ps->emission().SetBursts({Burst(0.0f, 1), Burst(0.5f, 4, 2, 0.2f)});
  EXPECT_EQ(ps->emission().burstCount(), 2);
  ps->Play();
  // The second burst repeats twice, 0.2 s apart, so the total is 1 + 4 + 4 = 9. The run ends
  // before 1 s, where the next cycle would burst again.
  StepSeconds(9, 0.1f);  // 0.9 s: 1 at 0, then 4 at 0.5 and 4 at 0.7
  EXPECT_EQ(ps->particleCount(), 9);
}

TEST_F(ParticleSystemTest, RateOverTimeFollowsGameTimeUnlessItRunsOnRealTime) {
  auto* ps = Make();
  ps->emission().rateOverTime = 10.0f;
  ps->Play();
  StepSeconds(10, 0.1f);
  EXPECT_EQ(ps->particleCount(), 10);
  // At time scale 0 the steps pass no game time, so the rate adds nothing. With unscaled time the
  // same ten steps add 10 more.
  engine::Time::set_timeScale(0.0f);
  StepSeconds(10, 0.1f);
  EXPECT_EQ(ps->particleCount(), 10);
  ps->main().useUnscaledTime = true;
  StepSeconds(10, 0.1f);
  EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleSystemTest, PlayReachesChildSystemsAndDeactivationStopsAndClears) {
  auto* ps = Make("Parent");
  auto* child = engine::GameObject::Create("Child", ps->transform())->AddComponent<ParticleSystem>();
  child->main().playOnAwake = false;
  ps->Play();
  EXPECT_TRUE(child->isPlaying());
  ps->Emit(2);
  // Deactivation takes effect at once, without a Step, and removes the two particles.
  ps->gameObject()->SetActive(false);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  EXPECT_TRUE(ps->isStopped()) << "an inactive system does not play";
}

TEST_F(ParticleSystemTest, PlayAndStopReachEverySystemBelowExceptUnderAnInactiveObject) {
  auto* ps = Make("Parent");
  auto* second = ps->gameObject()->AddComponent<ParticleSystem>();
  // This object has no particle system itself, so reaching the grandchild shows that the search
  // goes on through such objects.
  auto* child = engine::GameObject::Create("Child", ps->transform());
  auto* grandchild = engine::GameObject::Create("Grandchild", child->transform())->AddComponent<ParticleSystem>();
  auto* off = engine::GameObject::Create("Off", ps->transform());
  auto* hidden = engine::GameObject::Create("Hidden", off->transform())->AddComponent<ParticleSystem>();
  off->SetActive(false);
  // With playOnAwake off, a system found playing can only have been started by a Play call.
  for (ParticleSystem* each : {second, grandchild, hidden}) each->main().playOnAwake = false;

  ps->Play();
  EXPECT_TRUE(second->isPlaying()) << "a second system on the same object";
  EXPECT_TRUE(grandchild->isPlaying()) << "a system two levels down";
  EXPECT_FALSE(hidden->isPlaying()) << "a system under an inactive object";
  ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(second->isStopped());
  EXPECT_TRUE(grandchild->isStopped());
  // Restarted on its own, the grandchild must keep playing through a Stop on the parent that
  // leaves children out.
  grandchild->Play(false);
  ps->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(grandchild->isPlaying()) << "without children only the system itself";
}

}  // namespace
}  // namespace tarmac::test

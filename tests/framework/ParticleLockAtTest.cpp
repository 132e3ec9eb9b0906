// The particle lock-at effect: the pull onto the target, the end-of-life reports, rotation, the
// simulation space and a whole emission flying in.
#include <span>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "framework/ParticleLockAt.hpp"
#include "tests/framework/FrameworkFixture.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using engine::Particle;
using engine::ParticleSystem;
using engine::Vector3;

// Tests the lock-at effect mostly one pull at a time: a test puts hand-made particles into the
// system, calls LateUpdate itself and reads the particles back, with no frame step in between. The
// fixture's system emits nothing and gives no speed, so in those tests the effect is what moves a
// particle. Both events are recorded, one as live counts and the other as particle indices. The
// burst test takes the full path instead, from Emit through stepped frames to the system stopping.
Particle At(Vector3 position, float remaining, float rotation = 0.0f) {
  Particle p;
  p.position = position;
  p.remainingLifetime = remaining;
  p.startLifetime = 5.0f;
  p.rotation = rotation;
  return p;
}

class ParticleLockAtTest : public FrameworkTest {
 protected:
  ParticleSystem* system = nullptr;
  ParticleLockAt* lockAt = nullptr;
  engine::Transform* target = nullptr;
  std::vector<int> emitDone, onTarget;

  // A world-space effect at the origin that emits nothing by itself, aiming at (10, 0, 0).
  void SetUp() override {
    GameObject* fx = GameObject::Create("CoinFx");
    fx->SetActive(false);
    system = fx->AddComponent<ParticleSystem>();
    system->main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
    system->main().startSpeed = 0.0f;
    system->main().startLifetime = 5.0f;
    // The limit of 16 matches the buffer in Live; raise both together, or particles past the
    // sixteenth would go unread.
    system->main().maxParticles = 16;
    system->emission().rateOverTime = 0.0f;
    lockAt = fx->AddComponent<ParticleLockAt>();
    fx->SetActive(true);
    target = GameObject::Create("Wallet")->transform();
    target->set_position(Vector3(10, 0, 0));
    lockAt->OnEmitDone.Add(this, [this](int alive) { emitDone.push_back(alive); });
    lockAt->OnTarget.Add(&onTarget, [this](int index) { onTarget.push_back(index); });
    // One frame runs before Play, so first-frame work is over when a test injects particles, and
    // Time::deltaTime holds a real frame length for the direct LateUpdate calls.
    Step();
    system->Play();
  }

  void Inject(const std::vector<Particle>& particles) { system->SetParticles(particles); }
  std::vector<Particle> Live() const {
    std::vector<Particle> out(16);
    out.resize(static_cast<std::size_t>(system->GetParticles(out)));
    return out;
  }
};

TEST_F(ParticleLockAtTest, InitPinsTheStartLifetimeToAConstant) {
  EXPECT_EQ(lockAt->particle.get(), system);
  EXPECT_FLOAT_EQ(lockAt->StartLifetime(), 5.0f);
  lockAt->StartLifetime(2.0f);
  EXPECT_EQ(system->main().startLifetime.mode, engine::MinMaxCurve::Mode::Constant);
  EXPECT_FLOAT_EQ(system->main().startLifetime.constant, 2.0f);
}

TEST_F(ParticleLockAtTest, PullsParticlesInTheirLastSecondAndEndsThoseThatArrive) {
  lockAt->SetTargetTransform(target);
  // The target is at x = 10. With 0.5 s left the fraction is 0.5, so x goes from 0 to 5. The third
  // particle starts 0.01 from the target and is ended early although 0.9 s remain.
  Inject({At({0, 0, 0}, 0.5f), At({0, 0, 0}, 2.0f), At({9.99f, 0, 0}, 0.9f), At({0, 4, 0}, 6.0f)});
  lockAt->LateUpdate();

  const auto live = Live();
  ASSERT_EQ(live.size(), 4u);
  EXPECT_EQ(live[0].position, Vector3(5, 0, 0)) << "t = 0.5 moves half way";
  EXPECT_EQ(live[1].position, Vector3(0, 0, 0)) << "two seconds left: not pulled yet";
  EXPECT_FLOAT_EQ(live[2].remainingLifetime, 0.0f) << "within the kill distance";
  EXPECT_EQ(live[3].position, Vector3(0, 4, 0)) << "outside the pull window";
  EXPECT_EQ(lockAt->numParticlesAlive, 4);
  // One report for the one particle that ended. Its argument is the live count, which still
  // includes the ended particle: 4, not 3.
  EXPECT_EQ(emitDone, std::vector<int>{4});
  EXPECT_TRUE(onTarget.empty()) << "the arrival was not the first particle";
}

TEST_F(ParticleLockAtTest, FirstParticleAtTheEndOfItsLifeReportsOnTarget) {
  lockAt->SetTargetTransform(target);
  Inject({At({0, 0, 0}, 0.05f), At({0, 0, 0}, 0.08f)});
  lockAt->LateUpdate();
  // Both particles end in the same call and both report 2, so the first end does not lower the
  // count for the second.
  EXPECT_EQ(emitDone, (std::vector<int>{2, 2}));
  EXPECT_EQ(onTarget, std::vector<int>{0});
  for (const Particle& p : Live()) EXPECT_FLOAT_EQ(p.remainingLifetime, 0.0f);
  // LateUpdate ends a particle by setting its remaining lifetime to zero; the system removes it
  // when it next updates, so the count falls after this frame.
  Step();
  EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleLockAtTest, WithoutATargetParticlesAreLeftAlone) {
  Inject({At({1, 1, 0}, 0.05f)});
  lockAt->LateUpdate();
  EXPECT_EQ(Live()[0].position, Vector3(1, 1, 0));
  EXPECT_FLOAT_EQ(Live()[0].remainingLifetime, 0.05f);
  EXPECT_TRUE(emitDone.empty());
}

TEST_F(ParticleLockAtTest, RotationTurnsTowardTheHeadingByTheFollowRate) {
  lockAt->SetTargetTransform(target);
  lockAt->isRotation = true;
  Inject({At({0, 0, 0}, 0.5f, 0.0f)});
  lockAt->LateUpdate();
  // Heading 0 degrees (target straight along +x) plus 90; fraction 0.5 x (1/60 s) x 10.
  const float expected = 90.0f * (0.5f * engine::Time::deltaTime() * 10.0f);
  // At 1/60 s a frame the fraction is 0.0833, so the particle turns 7.5 of the 90 degrees.
  EXPECT_NEAR(Live()[0].rotation, expected, 1e-3f);
}

TEST_F(ParticleLockAtTest, LocalSpaceParticlesArePulledInTheWorld) {
  system->main().simulationSpace = engine::ParticleSystemSimulationSpace::Local;
  // Moving the effect off the origin tells the two spaces apart: a pull worked out in local
  // numbers would end at 5 instead of 4.
  lockAt->transform()->set_position(Vector3(2, 0, 0));
  lockAt->SetTargetTransform(target);
  Inject({At({0, 0, 0}, 0.5f)});
  lockAt->LateUpdate();
  EXPECT_EQ(Live()[0].position, Vector3(4, 0, 0)) << "world 2 -> 6, stored relative to the effect";
}

TEST_F(ParticleLockAtTest, EmittedBurstFliesOntoTheTarget) {
  system->main().loop = false;
  system->main().duration = 0.1f;
  lockAt->StartLifetime(1.5f);
  GameObject* start = GameObject::Create("Start");
  start->transform()->set_position(Vector3(-3, 2, 7));
  lockAt->transform()->set_position(Vector3(0, 0, 1));

  lockAt->Emit(start->transform(), target, {engine::Burst(0.0f, 5)}, false);
  EXPECT_EQ(lockAt->transform()->position(), Vector3(-3, 2, 1)) << "start's x and y, its own z";
  EXPECT_EQ(lockAt->target.get(), target);
  ASSERT_EQ(system->emission().burstCount(), 1);

  Step();
  EXPECT_EQ(system->particleCount(), 5);
  EXPECT_FLOAT_EQ(lockAt->transform()->position().z, 0.0f) << "the effect takes the target's depth";
  Step(55);  // about a second: all of them are in their last half second
  for (const Particle& p : Live()) EXPECT_LT(Vector3::Distance(p.position, Vector3(10, 0, 0)), 1.0f);
  // With the 56 frames before, this makes 116, about 1.93 s, which is past the 1.5 s lifetime.
  Step(60);
  EXPECT_FALSE(onTarget.empty());
  EXPECT_EQ(emitDone.size(), 5u) << "each particle reports its end once";
  EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleLockAtTest, SetTransfromParticleWithoutASourceGoesToTheOrigin) {
  lockAt->transform()->set_position(Vector3(4, 5, 6));
  lockAt->SetTransfromParticle(nullptr);
  EXPECT_EQ(lockAt->transform()->position(), Vector3::zero());
}

}  // namespace
}  // namespace tarmac::test

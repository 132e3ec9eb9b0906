/*
 * Builds the scenes and repeatable loads that the benchmarks step. The two city builders only fill
 * the scene and leave the stepping to the caller, while the fleets and the explosion cycle keep
 * the runtime and advance it themselves, writing their inputs before the frame that uses them.
 * Inputs come from a fixed seed or from an object's index and the frame number, so repeated runs
 * are given the same work. Several loads hand out pointers to their own members, so they must stay
 * at one address while the scene uses them.
 */
#include "bench/support/Workloads.hpp"

#include <cmath>

#include "cars/FxManager.hpp"
#include "cars/FxPoolObject.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "cars/RaceRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CollisionMesh.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/ParticleLockAt.hpp"
#include "vehicle/CarBuilder.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/InputManager.hpp"

namespace tarmac::bench {
namespace {

using engine::GameObject;
using engine::Vector3;

// Holds about 12 m/s and turns at a steady rate, so that the cars keep crossing each other's paths.
class Driver : public engine::MonoBehaviour {
 public:
  // Must be set before the first FixedUpdate, which uses it without a null check; both city
  // builders assign it right after adding the component.
  engine::Rigidbody* body = nullptr;
  float turn = 0.3f;  // rad/s
  void FixedUpdate() override {
    const Vector3 forward = transform()->forward();
    const float speed = Vector3::Dot(body->velocity(), forward);
    // The force is proportional to the missing forward speed: 24000 N at standstill, which is 20
    // m/s² for a 1200 kg car, zero at 12 m/s and a braking force above that.
    // BM_StaticCityBulletStep repeats these constants and those of the torque on the Bullet
    // bodies, so a change here must be made there too.
    body->AddForce(forward * ((12.0f - speed) * 2000.0f));
    body->AddTorque({0, (turn - body->angularVelocity().y) * 4000.0f, 0});
  }
};

// Gives the trigger zones callbacks to receive; entries and exits go into the same count.
class Counter : public engine::MonoBehaviour {
 public:
  long hits = 0;
  void OnTriggerEnter(engine::Collider*) override { ++hits; }
  void OnTriggerExit(engine::Collider*) override { ++hits; }
};

// A square grid of `cells` × `cells` cells of `cell` metres, two triangles each, with heights `height(x, z)`.
template <class Height>
std::shared_ptr<const engine::CollisionMesh> Grid(int cells, float cell, Height height) {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  vertices.reserve(static_cast<size_t>((cells + 1) * (cells + 1)));
  // Vertices run row by row along x and are centred on the origin: 200 cells of 5 m span -500 to
  // 500 m with 201 × 201 vertices. The halving is integer division, so an odd cell count sits half
  // a cell off centre.
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x)
      vertices.emplace_back((x - cells / 2) * cell, height(x, z), (z - cells / 2) * cell);
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      // The cell's first corner; adding cells + 1 moves one row along z. With 20 cells, cell 0
      // gives the triangles 0, 21, 1 and 1, 21, 22, both wound so that the cross product of their
      // edges points up.
      const int i = z * (cells + 1) + x;
      triangles.insert(triangles.end(), {i, i + cells + 1, i + 1, i + 1, i + cells + 1, i + cells + 2});
    }
  return engine::CollisionMesh::Create(std::move(vertices), std::move(triangles));
}

}  // namespace

void BuildPhysicsCity(int cars) {
  // Each car draws its heading and then its turn rate, and the zones draw their positions
  // afterwards, so another car count or an extra draw also moves the zones.
  engine::Random::InitState(2024);
  const auto bumps = [](int x, int z) { return 0.05f * std::sin(x * 0.7f) * std::cos(z * 0.3f); };
  GameObject::Create("Road")->AddComponent<engine::MeshCollider>()->set_sharedMesh(Grid(200, 5.0f, bumps));
  // The smallest square that holds all the cars: 60 cars give a side of 8, with 4 cars in the last
  // row.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(cars))));
  const float spacing = 18.0f;
  for (int i = 0; i < cars; ++i) {
    GameObject* car = GameObject::Create("Car");
    car->transform()->set_position({(i % side - side / 2) * spacing, 0.7f, (i / side - side / 2) * spacing});
    car->transform()->set_rotation(engine::Quaternion::Euler(0, engine::Random::Range(0.0f, 360.0f), 0));
    car->AddComponent<engine::BoxCollider>()->set_size({1.8f, 0.8f, 4.2f});
    // The cabin is a child with a collider but no Rigidbody of its own, so the car has two boxes
    // and one body.
    GameObject* cabin = GameObject::Create("Cabin", car->transform());
    cabin->transform()->set_localPosition({0, 0.7f, -0.3f});
    cabin->AddComponent<engine::BoxCollider>()->set_size({1.6f, 0.6f, 2.2f});
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->set_mass(1200.0f);
    body->set_centerOfMass({0, -0.05f, 0});
    auto* driver = car->AddComponent<Driver>();
    driver->body = body;
    // Neighbours in the sequence turn opposite ways. At 12 m/s these rates give circles of 24 to
    // 60 m radius, wider than the 18 m spacing, so the paths overlap.
    driver->turn = engine::Random::Range(0.2f, 0.5f) * (i % 2 ? 1.0f : -1.0f);
  }
  // Half the side of the car grid, 72 m for 60 cars, so the zones fall among the cars.
  const float extent = side * spacing * 0.5f;
  for (int i = 0; i < 20; ++i) {
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->set_position({engine::Random::Range(-extent, extent), 1.5f, engine::Random::Range(-extent, extent)});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->set_size({10, 3, 10});
    box->set_isTrigger(true);
    zone->AddComponent<Counter>();
  }
}

void BuildStaticCity() {
  engine::Random::InitState(2024);
  GameObject* ground = GameObject::Create("Ground");
  // Half the box's height below zero, which puts its upper face at y = 0.
  ground->transform()->set_position({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->set_size({2000, 1, 2000});
  for (int block = 0; block < 100; ++block) {
    GameObject* holder = GameObject::Create("Block");
    holder->transform()->set_position({(block % 10 - 5) * 150.0f, 0, (block / 10 - 5) * 150.0f});
    // 20 boxes along x by 10 along z in each block, 20 000 in all, without a Rigidbody. Their
    // sizes leave gaps of 2 m along x and 4 m along z, so they do not touch.
    for (int i = 0; i < 200; ++i) {
      GameObject* box = GameObject::Create("Building", holder->transform());
      box->transform()->set_localPosition({(i % 20) * 6.0f, 2.0f, (i / 20) * 12.0f});
      box->AddComponent<engine::BoxCollider>()->set_size({4, 4, 8});
    }
  }
  for (int i = 0; i < 20; ++i) {
    GameObject* car = GameObject::Create("Car");
    car->transform()->set_position({(i - 10) * 150.0f + 130.0f, 0.5f, 0});
    car->AddComponent<engine::BoxCollider>()->set_size({1.8f, 1.0f, 4.2f});
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->set_mass(1200.0f);
    // The turn rate keeps its default of 0.3, the value the Bullet-only benchmark uses for all its
    // cars.
    auto* driver = car->AddComponent<Driver>();
    driver->body = body;
  }
}

namespace {

// Where fleet car `i` starts: ten to a row, 40 m apart.
Vector3 FleetPosition(int i) {
  // Car 0 starts at x = -180, z = -100, and car 13 at x = -60, z = -60.
  return {static_cast<float>(i % 10) * 40.0f - 180.0f, 0.05f, static_cast<float>(i / 10) * 40.0f - 100.0f};
}

void FleetGround() {
  GameObject::Create("Ground")->AddComponent<engine::MeshCollider>()->set_sharedMesh(
      Grid(20, 100.0f, [](int, int) { return 0.0f; }));
}

// Fleet car `i`'s controls in frame `frame`: even cars circle at a steady throttle, odd ones weave
// and brake now and then.
void FleetControls(size_t i, int frame, float& throttle, float& brake, float& steer) {
  const int odd = static_cast<int>(i % 2);
  // Each car runs 7 frames ahead of the one before it in a 200-frame cycle, so the fleet does not
  // switch controls in unison. Car 3 in frame 150 is at phase 171: no throttle, brake 0.5, steer
  // -0.5. Braking starts at 170, after the throttle has ended at 150, so the two never overlap.
  const int phase = (frame + static_cast<int>(i) * 7) % 200;
  throttle = phase < 150 ? 0.4f : 0.0f;
  brake = odd && phase >= 170 ? 0.5f : 0.0f;
  steer = odd ? (phase < 100 ? 0.5f : -0.5f) : 0.35f;
}

}  // namespace

CarFleet::CarFleet(engine::Runtime& runtime, int cars) : runtime_(runtime) {
  // Makes the fixed step as long as the frame that Drive runs, so that one call stands for one
  // physics step.
  runtime_.time().fixedDeltaTime = kStep;
  FleetGround();
  for (int i = 0; i < cars; ++i) {
    vehicle::CarController* car = vehicle::BuildCar(vehicle::CarLayout{}, FleetPosition(i));
    auto record = std::make_shared<vehicle::CarInputs>();
    // The car gets the same record that records_ keeps, and Drive steers the car by writing into
    // it.
    car->set_inputs(record);
    records_.push_back(record);
  }
}

void CarFleet::Drive() {
  for (size_t i = 0; i < records_.size(); ++i) {
    vehicle::CarInputs& r = *records_[i];
    FleetControls(i, frame_, r.throttleInput, r.brakeInput, r.steerInput);
  }
  runtime_.Frame(kStep);
  ++frame_;
}

DriverFleet::DriverFleet(engine::Runtime& runtime, int cars) : runtime_(runtime) {
  runtime_.time().fixedDeltaTime = kStep;
  GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
  GameStateManager::Play();
  FleetGround();
  for (int i = 0; i < cars; ++i) {
    vehicle::CarController* car = vehicle::BuildCar(vehicle::CarLayout{}, FleetPosition(i));
    auto* driver = car->gameObject()->AddComponent<PlayerControllerBase>();
    // Car 0 is the only one that is not a bot, and Drive feeds it by a different route from the
    // rest.
    driver->set_isBot(i != 0);
    driver->statistics.hp = 100;
    driver->SetControlSetting(CarControlSetting::Full, true);
    driver->Run();
    drivers_.push_back(driver);
  }
}

void DriverFleet::Drive() {
  for (size_t i = 0; i < drivers_.size(); ++i) {
    PlayerControllerBase* driver = drivers_[i];
    if (!driver->isBot()) {
      // The player's car takes its controls from the input manager's record, as touch input would
      // arrive; the bots get theirs through the setters of their own car controller.
      vehicle::CarInputs& touch = *vehicle::InputManager::inputs();
      FleetControls(i, frame_, touch.throttleInput, touch.brakeInput, touch.steerInput);
      continue;
    }
    float throttle = 0.0f, brake = 0.0f, steer = 0.0f;
    FleetControls(i, frame_, throttle, brake, steer);
    vehicle::CarController* car = driver->carController.get();
    car->set_throttleInput(throttle);
    car->set_brakeInput(brake);
    car->set_steerInput(steer);
  }
  // The controls must be in place before this frame. UpdateStatistics follows it for the
  // registered cars, skipping references that no longer resolve to one.
  runtime_.Frame(kStep);
  // The racing manager's late pass.
  for (const engine::Ref<PlayerControllerBase>& car : RaceRegistry::cars())
    if (PlayerControllerBase* driver = car.get()) driver->UpdateStatistics(kStep);
  ++frame_;
}

// The tweens keep pointers into values, so it gets its full size here and must not be resized
// while they run.
TweenLoad::TweenLoad(int count) : values(static_cast<size_t>(count)) {
  for (int i = 0; i < count; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    // Splits the load evenly over three kinds of tween: 1000 tweens make 334, 333 and 333.
    switch (i % 3) {
      case 0:
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f)
            .SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 1:
        // The callback captures this and runs once per quarter-second cycle, so callbacks shows
        // how many cycles have completed.
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Float(0.0f, 1.0f, 0.25f, [v](float x) { *v = x; }))
            .AppendCallback([this] { ++callbacks; })
            .SetLoops(-1);
        break;
      default:
        // This third advances with the fixed step instead of the frame update.
        engine::Tweens::Float(0.0f, 1.0f, 0.5f, [v](float x) { *v = x; })
            .SetUpdate(engine::UpdateType::Fixed)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
  }
}

LockAtLoad::LockAtLoad(engine::Runtime& runtime, int count) : particles_(static_cast<size_t>(count)) {
  GameObject* fx = GameObject::Create("CoinFx");
  // Stays inactive until both components are set up, so that neither starts with default settings.
  fx->SetActive(false);
  system_ = fx->AddComponent<engine::ParticleSystem>();
  system_->main().maxParticles = count;
  // With no emission the system makes no particles itself; the load consists of those passed to
  // SetParticles, and maxParticles leaves room for all of them.
  system_->main().startSpeed = 0.0f;
  system_->emission().rateOverTime = 0.0f;
  lockAt_ = fx->AddComponent<ParticleLockAt>();
  lockAt_->isRotation = true;
  fx->SetActive(true);
  engine::Transform* target = GameObject::Create("Wallet")->transform();
  // Over 1000 m from the particles, which start within 36 m along x and 10 m along y.
  target->set_position({1000.0f, 500.0f, 0.0f});
  lockAt_->SetTargetTransform(target);
  runtime.Frames(2);
  system_->Play();

  for (int i = 0; i < count; ++i) {
    engine::Particle& p = particles_[static_cast<size_t>(i)];
    p.position = {static_cast<float>(i % 37), static_cast<float>(i % 11), 0.0f};
    // Spreads the remaining lifetimes from 0.2 up to just under 0.9, so the particles are at
    // different stages: of 100, number 50 has 0.55.
    p.remainingLifetime = 0.2f + 0.7f * static_cast<float>(i) / static_cast<float>(count);
    p.startLifetime = 5.0f;
  }
}

void LockAtLoad::Pass() {
  // Sets the prepared particles again before each late update, so a pass does not continue from
  // where the last one left them. No frame is run, which keeps the rest of the engine out of the
  // measurement.
  system_->SetParticles(particles_);
  lockAt_->LateUpdate();
}

int LockAtLoad::particlesAlive() const { return lockAt_->numParticlesAlive; }

ExplosionCycle::ExplosionCycle(engine::Runtime& runtime, int pooled)
    : runtime_(runtime), explosion_([this](engine::Transform* parent) {
        // Counts each explosion the factory builds, so reuse from the pool can be told from new
        // creation.
        ++made_;
        auto* go = GameObject::Create("Explosion", parent);
        go->AddComponent<engine::ParticleSystem>();
        GameObject::Create("Sparks", go->transform())->AddComponent<engine::ParticleSystem>();
        go->AddComponent<FxPoolObject>();
        return go;
      }) {
  auto* managerObject = GameObject::Create("FxManager");
  // The manager is switched on only after its prefab and amount are set. The prefab pointer refers
  // to a member of this object, which must therefore outlive the manager's use of it.
  managerObject->SetActive(false);
  manager_ = managerObject->AddComponent<FxManager>();
  manager_->explosionFx.prefab = &explosion_;
  manager_->explosionFx.amount = pooled;
  managerObject->SetActive(true);
  car_ = GameObject::Create("Car")->transform();
  runtime_.Frames(2, kFrame);
}

// With play false the same number of frames runs without an explosion, as a baseline for the
// cycle.
void ExplosionCycle::Run(bool play) {
  // Lives two frames, so that the switch-off and the return to the pool fall inside the cycle.
  if (play) FxManager::PlayExplosionFx({1.0f, 0.0f, 2.0f}, car_, kFrame * (kFrames - 2));
  runtime_.Frames(kFrames, kFrame);
}

int ExplosionCycle::idle() const { return manager_->explosionFx.idleCount(); }

}  // namespace tarmac::bench

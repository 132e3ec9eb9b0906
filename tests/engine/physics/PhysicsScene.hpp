#pragma once
// Scene helpers for the physics tests: boxes and spheres with or without a body, and a probe that
// records the trigger and collision callbacks it receives.
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {

// Records "<name> <event> <other>" lines into a shared log and keeps the collisions it saw.
class ContactProbe : public engine::MonoBehaviour {
 public:
  std::vector<std::string>* log = nullptr;
  std::vector<engine::Collision> collisions;

  void OnTriggerEnter(engine::Collider* other) override { Note("trigger-enter", other->name()); }
  void OnTriggerStay(engine::Collider* other) override { Note("trigger-stay", other->name()); }
  void OnTriggerExit(engine::Collider* other) override { Note("trigger-exit", other->name()); }
  void OnCollisionEnter(const engine::Collision& c) override { Keep("collision-enter", c); }
  void OnCollisionStay(const engine::Collision& c) override { Keep("collision-stay", c); }
  void OnCollisionExit(const engine::Collision& c) override { Keep("collision-exit", c); }

 private:
  void Note(const char* what, const std::string& other) {
    if (log) log->push_back(name() + " " + what + " " + other);
  }
  void Keep(const char* what, const engine::Collision& c) {
    Note(what, c.collider->name());
    collisions.push_back(c);
  }
};

class PhysicsTest : public EngineTest {
 protected:
  static constexpr float kStep = 0.02f;

  // Runs `steps` physics steps (one per frame).
  void Simulate(int steps) { Step(steps, kStep); }

  engine::GameObject* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                          float mass = 0.0f) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->set_position(position);
    go->AddComponent<engine::BoxCollider>()->set_size(size);
    if (mass > 0.0f) go->AddComponent<engine::Rigidbody>()->set_mass(mass);
    return go;
  }

  engine::GameObject* Sphere(const std::string& name, engine::Vector3 position, float radius, float mass = 0.0f) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->set_position(position);
    go->AddComponent<engine::SphereCollider>()->set_radius(radius);
    if (mass > 0.0f) go->AddComponent<engine::Rigidbody>()->set_mass(mass);
    return go;
  }

  ContactProbe* Probe(engine::GameObject* go) {
    auto* p = go->AddComponent<ContactProbe>();
    p->log = &events;
    return p;
  }

  std::vector<std::string> events;
};

}  // namespace tarmac::test

/*
 * Builds the ordinary traffic cars and registers one template per model. A car is put together
 * from a rigid body with a box collider, four wheel colliders with separate wheel objects, and
 * child objects for the body, lights and sounds, all of which are handed to the TrafficCar
 * component. Register stores each model's material before its template, since Build loads that
 * material by the same path. Templates then returns what was registered.
 */
#include "content/TrafficCars.hpp"

#include <array>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/AnimationCurve.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/resources/Resources.hpp"
#include "traffic/TrafficCar.hpp"
#include "vehicle/WheelCollider.hpp"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr float kMass = 4000.0f;  // kg
constexpr float kWheelRadius = 0.45f;
constexpr float kSuspension = 0.4f;  // m of travel
// Our wheel's spring carries a quarter of the car: four times the car setting's spring and damper
// keep the body a third of the travel down at rest.
constexpr float kSpringScale = 4.0f;
constexpr std::array<float, TrafficCars::kModelCount> kLengths = {4.6f, 5.2f, 6.0f};  // m

// One path, such as "Traffic/Car0", serves both a model's material and its prefab; the type given
// to Load tells them apart.
std::string PathOf(int model) { return std::string(TrafficCars::kCarPath) + std::to_string(model); }

GameObject* Child(const char* name, Transform* parent, Vector3 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->set_localPosition(at);
  return go;
}

}  // namespace

GameObject* TrafficCars::Build(int model, Transform* parent) {
  // The index wraps, so model 3 would get the length of model 0, while the object name and the
  // material path below use the number as given.
  const float length = kLengths[static_cast<size_t>(model) % kLengths.size()];
  // Puts the axles 0.9 m in from the ends of the body: a length of 4.6 gives 1.4 and a length of
  // 6.0 gives 2.1.
  const float axle = length * 0.5f - 0.9f;
  GameObject* root = GameObject::Create("TrafficCar" + std::to_string(model), parent);
  root->set_tag(Urbix::TrafficCar::kCarLayerName);
  // A negative index means that no layer has this name; the car then keeps the layer it was
  // created with.
  if (const int layer = engine::LayerMask::NameToLayer(Urbix::TrafficCar::kCarLayerName); layer >= 0)
    root->set_layer(layer);
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->set_mass(kMass);
  body->set_interpolation(engine::RigidbodyInterpolation::Interpolate);
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->set_size({2.0f, 1.5f, length});
  // At 1.5 m tall and centred at 1.3 m, the box spans heights 0.55 to 2.05 and so leaves room for
  // the wheels below it.
  box->set_center({0.0f, 1.3f, 0.0f});

  auto* car = root->AddComponent<Urbix::TrafficCar>();
  car->layer = engine::LayerMask::GetMask("CityCar", "Player", "Default");
  // The positions, the names and the wheelsTransforms assignments further down share the order FR,
  // FL, BR, BL. Changing it in one place would attach wheels to the wrong corners.
  const std::array<Vector3, 4> at = {{{0.9f, 0.75f, axle}, {-0.9f, 0.75f, axle}, {0.9f, 0.75f, -axle}, {-0.9f, 0.75f, -axle}}};
  const std::array<const char*, 4> names = {"FR", "FL", "BR", "BL"};
  for (size_t i = 0; i < at.size(); ++i) {
    // Each corner gets two children at the same spot: one carries the collider, the other is the
    // wheel object the traffic car refers to. Keeping them apart lets the wheel object move
    // without moving the collider.
    auto* collider = Child((std::string(names[i]) + " - WheelCollider").c_str(), root->transform(), at[i])
                         ->AddComponent<vehicle::WheelCollider>();
    collider->radius = kWheelRadius;
    collider->suspensionDistance = kSuspension;
    // The values come from the component's own settings, which is why the TrafficCar is added
    // before the wheels are made.
    collider->spring = car->carSetting.springs * kSpringScale;
    collider->damper = car->carSetting.dampers * kSpringScale;
    car->wCollider.emplace_back(collider);
    car->wheel.emplace_back(Child(names[i], root->transform(), at[i])->transform());
  }
  car->wheelsTransforms.frontRight = car->wheel[0];
  car->wheelsTransforms.frontLeft = car->wheel[1];
  car->wheelsTransforms.backRight = car->wheel[2];
  car->wheelsTransforms.backLeft = car->wheel[3];

  // Its own body material, so that its rust is its own.
  auto* renderer = Child("Body", root->transform(), {0.0f, 1.3f, 0.0f})->AddComponent<engine::MeshRenderer>();
  // The material must be registered under this path beforehand, as Register does.
  renderer->set_sharedMaterial(engine::Resources::Load<engine::Material>(PathOf(model)));
  car->rustyRenderers.emplace_back(renderer);
  car->colorRustyName = kRustProperty;
  car->rustyCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  car->BreakLight = Child("BreakLight", root->transform(), {0.0f, 1.0f, -length * 0.5f});
  car->LightLeft = Child("LightLeft", root->transform(), {-0.8f, 1.0f, length * 0.5f});
  car->LightRight = Child("LightRight", root->transform(), {0.8f, 1.0f, length * 0.5f});
  auto* engineSound = Child("EngineAudio", root->transform(), {0.0f, 0.8f, axle})->AddComponent<engine::AudioSource>();
  engineSound->loop = true;
  car->engineAudio = engineSound;
  // Unlike the engine's source, the horn is not set to loop here.
  car->hornAudio = Child("HornAudio", root->transform(), {0.0f, 0.8f, axle})->AddComponent<engine::AudioSource>();
  return root;
}

void TrafficCars::Register() {
  for (int model = 0; model < kModelCount; ++model) {
    engine::Resources::Register(PathOf(model), std::make_unique<engine::Material>("TrafficCar" + std::to_string(model),
                                                                                  "Car", std::vector<std::string>{kRustProperty}));
    // The model number is captured by value because the loop variable is gone by the time the
    // template may be built.
    engine::Resources::RegisterPrefab(PathOf(model), [model](Transform* parent) { return Build(model, parent); });
  }
}

std::vector<const engine::Prefab*> TrafficCars::Templates() {
  std::vector<const engine::Prefab*> templates;
  // A model without a registered template is skipped, so a position in the result equals the model
  // number only when all are present. The pointers are borrowed from the resource registry.
  for (int model = 0; model < kModelCount; ++model)
    if (const auto* prefab = engine::Resources::Load<engine::Prefab>(PathOf(model))) templates.push_back(prefab);
  return templates;
}

/*
 * Assembles a police car that holds two ways of driving on one root object. Build lets the vehicle
 * package make the car first, because the later steps look up its wheels and its "Body" child. It
 * then adds the traffic form, the chase form and the siren, and finally the component that
 * switches between the forms. Both forms share the same body collider, and the traffic form
 * borrows the package's wheel colliders instead of making its own.
 */
#include "content/PoliceCars.hpp"

#include <array>
#include <memory>
#include <string>

#include "cars/CarBot.hpp"
#include "cars/CarContact.hpp"
#include "cars/ContactObjectFeedback.hpp"
#include "cars/PathStatistics.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "content/PhysicsLayers.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/render/Light.hpp"
#include "engine/resources/Resources.hpp"
#include "gameplay/police/CarPolice.hpp"
#include "gameplay/police/CarPoliceSiren.hpp"
#include "gameplay/police/CarSwaper.hpp"
#include "gameplay/police/CarTrafficSwap.hpp"
#include "gameplay/police/PoliceWatchers.hpp"
#include "traffic/TrafficCar.hpp"
#include "vehicle/CarBuilder.hpp"
#include "vehicle/CarController.hpp"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// With a box 60 m deep centred 32 m ahead, the sight reaches from 2 m to 62 m in front of the
// car's origin and 12 m to either side.
constexpr Vector3 kSightCenter{0.0f, 1.0f, 32.0f};  // m ahead of the car
constexpr Vector3 kSightSize{24.0f, 4.0f, 60.0f};

GameObject* Child(const char* name, Transform* parent, Vector3 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->set_localPosition(at);
  return go;
}

// The traffic form drives the package's wheels: its lists run FR, FL, BR, BL.
void TrafficForm(GameObject& root, vehicle::CarController& car) {
  // Needs a car fresh from BuildCar: the "Body" child is used without a null check, and the wheel
  // list must hold at least four entries.
  auto* traffic = root.AddComponent<Urbix::TrafficCar>();
  traffic->myCollider = root.transform()->Find("Body")->gameObject()->GetComponent<engine::BoxCollider>();
  traffic->layer = engine::LayerMask::GetMask("CityCar", "Player", "Default");
  constexpr std::array<int, 4> kOrder = {1, 0, 3, 2};  // the package lists FL, FR, RL, RR
  // The loop turns the package's order into the traffic order: the first pass reads index 1, the
  // front right wheel, and the second reads index 0, the front left. The two lists are filled
  // together, so one index means the same wheel in both.
  for (const int i : kOrder) {
    const vehicle::CarWheel& wheel = car.wheels[static_cast<size_t>(i)];
    traffic->wCollider.emplace_back(wheel.wheelCollider.get());
    traffic->wheel.emplace_back(wheel.wheelTransform());
  }
  // These indices rely on the FR, FL, BR, BL order made by the loop above; changing kOrder means
  // changing them too.
  traffic->wheelsTransforms.frontRight = traffic->wheel[0];
  traffic->wheelsTransforms.frontLeft = traffic->wheel[1];
  traffic->wheelsTransforms.backRight = traffic->wheel[2];
  traffic->wheelsTransforms.backLeft = traffic->wheel[3];
  traffic->rustyCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  root.AddComponent<PoliceChaseActive>()->policeTraffic = traffic;

  GameObject* sight = Child(PoliceCars::kSightName, root.transform(), kSightCenter);
  sight->set_layer(PhysicsLayers::kPoliceSight);
  auto* box = sight->AddComponent<engine::BoxCollider>();
  // A trigger reports overlaps without pushing anything, so the sight volume does not act as a
  // solid block in front of the car.
  box->set_isTrigger(true);
  box->set_size(kSightSize);
  sight->AddComponent<CarSight>();
  auto* form = root.AddComponent<CarTrafficSwap>();
  form->trafficCar = traffic;
  form->sight = sight;
}

void ChaseForm(GameObject& root) {
  root.AddComponent<PathStatistics>();
  GameObject::Create("Navigator", root.transform())->AddComponent<engine::NavMeshAgent>();
  root.AddComponent<CarBot>();
  auto* contact = root.AddComponent<CarContact>();
  GameObject* body = root.transform()->Find("Body")->gameObject();
  contact->body = body->GetComponent<engine::BoxCollider>();
  contact->collisionFeedback = body->AddComponent<CollisionContactObjectFeedback>();
  auto* driver = root.AddComponent<PlayerControllerBase>();
  // Keeps this driver component from registering itself for a race, since the car belongs to the
  // police and not to the racers.
  driver->autoRaceRegister = false;
  root.AddComponent<CarPolice>()->policeCar = driver;
}

// The siren's two-tone wail, one cycle of it; every police car's source loops the same clip.
engine::AudioClip* SirenClip() {
  // Looks the clip up before making it, so only the first police car registers one and later cars
  // get the same pointer. The resource registry takes ownership; callers only borrow it.
  if (auto* clip = engine::Resources::Load<engine::AudioClip>(PoliceCars::kSirenClip)) return clip;
  return engine::Resources::Register(PoliceCars::kSirenClip, std::make_unique<engine::AudioClip>("police_siren", 1.6f));
}

void Siren(GameObject& root) {
  auto* siren = root.AddComponent<CarPoliceSiren>();
  for (const float side : {-0.4f, 0.4f}) {
    // The sign of the offset picks the colour: -0.4 gives the red lamp and 0.4 the blue one. Light
    // and lamp object go into the lists of the same colour, so their entries stay paired.
    const bool red = side < 0.0f;
    GameObject* lamp = Child(red ? "Siren Red" : "Siren Blue", root.transform(), {side, 1.9f, 0.0f});
    auto* light = lamp->AddComponent<engine::Light>();
    light->color = red ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color{0.0f, 0.2f, 1.0f, 1.0f};
    // Both lamps start dark, and the sound source below gets its clip but is not started here.
    light->intensity = 0.0f;
    (red ? siren->redLights : siren->blueLights).emplace_back(light);
    (red ? siren->redLightObjects : siren->blueLightsObjects).emplace_back(lamp);
  }
  auto* sound = Child("Siren Audio", root.transform(), {0.0f, 1.5f, 0.0f})->AddComponent<engine::AudioSource>();
  sound->loop = true;
  sound->set_clip(SirenClip());
  siren->sound = sound;
}

}  // namespace

GameObject* PoliceCars::Build(Transform* parent) {
  vehicle::CarLayout layout;
  layout.name = "PoliceCar";
  layout.tag = Urbix::TrafficCar::kCarLayerName;
  layout.layer = PhysicsLayers::kCityCar;
  vehicle::CarController* car = vehicle::BuildCar(layout, Vector3::zero(), engine::Quaternion::identity(), parent);
  GameObject* root = car->gameObject();
  root->set_tag(Urbix::TrafficCar::kCarLayerName);
  TrafficForm(*root, *car);
  ChaseForm(*root);
  Siren(*root);
  root->AddComponent<CarSwaper>();  // last: it collects the forms when it wakes
  return root;
}

void PoliceCars::Register() {
  engine::Resources::RegisterPrefab(kCarPath, [](Transform* parent) { return Build(parent); });
}

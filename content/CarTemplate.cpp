/*
 * Adds the gameplay components to a car that already has its "Body" child, then hooks them to each
 * other and to the paint and wheel listeners. The body's box comes first, because both trigger
 * volumes are measured from it and the contact component keeps it. The driver has to exist before
 * the near-miss volume and the looks, which both take it.
 */
#include "content/CarTemplate.hpp"

#include "cars/CarBot.hpp"
#include "cars/CarContact.hpp"
#include "cars/CarDeco.hpp"
#include "cars/ContactObjectFeedback.hpp"
#include "cars/PathStatistics.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "content/CarLooks.hpp"
#include "content/PhysicsLayers.hpp"
#include "data/PaintDatasListener.hpp"
#include "data/WheelDatasListener.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "gameplay/QuestController.hpp"
#include "traffic/TrafficCarNearMiss.hpp"

namespace {

using engine::GameObject;

// A trigger volume of the body's shape, slightly inside it, carrying the trigger relay.
TriggerContactObjectFeedback* TriggerVolume(GameObject& car, const engine::BoxCollider& body) {
  // The volume shares the body's centre and is scaled about it: a body 2 m wide gets a trigger 1.8
  // m wide, 0.1 m inside each flank.
  GameObject* volume = GameObject::Create(CarTemplate::kTriggerName, car.transform());
  volume->set_tag(CarTemplate::kTag);
  volume->set_layer(PhysicsLayers::kPlayer);
  auto* box = volume->AddComponent<engine::BoxCollider>();
  box->set_isTrigger(true);
  box->set_center(body.center());
  box->set_size(body.size() * CarTemplate::kTriggerScale);
  return volume->AddComponent<TriggerContactObjectFeedback>();
}

// A trigger volume round the body, wider than it by the near-miss margin on each side.
void NearMissVolume(GameObject& car, const engine::BoxCollider& body, PlayerControllerBase& driver) {
  GameObject* volume = GameObject::Create(CarTemplate::kNearMissName, car.transform());
  volume->set_layer(PhysicsLayers::kPlayer);
  auto* box = volume->AddComponent<engine::BoxCollider>();
  box->set_isTrigger(true);
  box->set_center(body.center());
  const engine::Vector3 margin = CarTemplate::kNearMissMargin;
  // The margin counts twice because the size spans both sides of the centre: a body 2 m wide gives
  // 2 + 2 * 2 = 6 m.
  box->set_size(body.size() + margin * 2.0f);
  volume->AddComponent<Urbix::TrafficCarNearMiss>()->playerController = &driver;
}

}  // namespace

void CarTemplate::AddGameParts(GameObject& car, PaintDatasListener& paints, WheelDatasListener& wheels) {
  // The car must have a "Body" child with a box collider; both are used unchecked.
  GameObject* bodyObject = car.transform()->Find("Body")->gameObject();
  auto* body = bodyObject->GetComponent<engine::BoxCollider>();

  car.AddComponent<PathStatistics>();
  GameObject::Create("Navigator", car.transform())->AddComponent<engine::NavMeshAgent>();
  car.AddComponent<CarBot>();
  car.AddComponent<QuestController>();

  auto* contact = car.AddComponent<CarContact>();
  contact->body = body;
  contact->triggerFeedback = TriggerVolume(car, *body);
  contact->collisionFeedback = bodyObject->AddComponent<CollisionContactObjectFeedback>();

  auto* deco = car.AddComponent<CarDeco>();
  // Both listeners are captured by reference, so they must outlive these bindings.
  deco->Rust.Bind([&paints](float rust) { paints.SetRusty(rust, true); }, &paints);
  deco->Rust.Bind([&wheels](float rust) { wheels.SetRusty(rust, true); }, &wheels);

  auto* driver = car.AddComponent<PlayerControllerBase>();
  NearMissVolume(car, *body, *driver);
  CarLooks::Add(car, *deco, *driver);
}

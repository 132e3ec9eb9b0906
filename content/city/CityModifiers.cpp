#include "content/city/CityModifiers.hpp"

#include <string>
#include <unordered_map>

#include "content/LevelShapes.hpp"
#include "data/CurrencyManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "gameplay/level/BoostEnergy.hpp"
#include "gameplay/level/CollectResetPoint.hpp"
#include "gameplay/level/ContactObject.hpp"
#include "gameplay/level/DamageDealer.hpp"
#include "gameplay/level/InteractCurrency.hpp"
#include "gameplay/level/SpeedLimit.hpp"
#include "gameplay/level/TeleportZone.hpp"

namespace {

using engine::GameObject;
using Modifier = CityLayout::CarModifier;
using Target = ContactObject::ContactTarget;

// The contact of the volume: one of the kind's own, or a plain one added here.
template <class Contact = ContactObject>
Contact* Touch(GameObject* go, Target target) {
  auto* contact = go->AddComponent<Contact>();
  contact->contactTarget = target;
  return contact;
}

// The player's car is held to the limit while inside; the traffic keeps its own pace.
void SpeedZone(GameObject* go, const Modifier& m) {
  auto* limit = go->AddComponent<SpeedLimit>();
  limit->limitValue = m.value.value_or(limit->limitValue);
  auto* contact = Touch(go, Target::Player);
  contact->useContactExit = true;
  contact->onContact.Bind(limit, &SpeedLimit::DolimitSpeed);
  contact->onExit.Bind(limit, &SpeedLimit::StoplimitSpeed);
}

// Coins for the player once: the pickup switches its volume off. Its toast names the currency.
void Coins(GameObject* go, const Modifier& m) {
  auto* pickup = Touch<InteractCurrency>(go, Target::Player);
  pickup->type = CurrencyType::Soft;
  pickup->rewardName = CurrencyManager::SoftName();
  pickup->value = static_cast<int>(m.value.value_or(50.0f));
  pickup->disableWhenContact = true;
}

// A nitro pad, for the player's car at every pass.
void Nitro(GameObject* go, const Modifier& m) {
  auto* boost = go->AddComponent<BoostEnergy>();
  boost->energy = m.value.value_or(boost->energy);
  Touch(go, Target::Player)->onContact.Bind(boost, &BoostEnergy::AddEnergy);
}

void Hazard(GameObject* go, const Modifier& m) {
  auto* dealer = go->AddComponent<DamageDealer>();
  dealer->damage = static_cast<int>(m.value.value_or(static_cast<float>(dealer->damage)));
  dealer->vibrationLevel = 1;
  // The player's only: traffic cars wrecked on it would block the street.
  Touch(go, Target::Player)->onContact.Bind(dealer, &DamageDealer::DoHit);
}

void ResetPoint(GameObject* go, const Modifier&) {
  auto* point = go->AddComponent<CollectResetPoint>();
  Touch(go, Target::Player)->onContact.Bind(point, &CollectResetPoint::SetResetPoint);
}

// Any car that leaves the city falls into it and comes back to its reset point.
void OutOfBounds(GameObject* go, const Modifier&) { Touch<TeleportZone>(go, Target::All); }

using Build = void (*)(GameObject*, const Modifier&);
const std::unordered_map<std::string, Build>& Kinds() {
  static const std::unordered_map<std::string, Build> kinds{
      {"SpeedLimit", &SpeedZone},     {"InteractCurrency", &Coins},      {"BoostEnergy", &Nitro},
      {"DamageDealer", &Hazard},      {"CollectResetPoint", &ResetPoint}, {"TeleportZone", &OutOfBounds},
  };
  return kinds;
}

}  // namespace

void CityModifiers::Build(const CityLayout& city, engine::Transform* parent) {
  engine::Transform* group = GameObject::Create(kGroupName, parent)->transform();
  for (const Modifier& m : city.carModifiers) {
    const auto kind = Kinds().find(m.kind);
    if (kind == Kinds().end()) {
      engine::Debug::LogWarning("City: a car modifier of kind \"" + m.kind + "\" has no class; left out");
      continue;
    }
    GameObject* go = LevelShapes::Part(m.kind, group, m.pose.position, m.pose.yaw);
    LevelShapes::Box(go, {0.0f, m.size.y * 0.5f, 0.0f}, m.size)->set_isTrigger(true);
    kind->second(go, m);
  }
}

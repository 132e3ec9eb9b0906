/*
 * Builds the challenge objects of a city, each around one trigger volume. For ramps and cameras,
 * Levels copies the targets and adds a sign, and a ContactObject passes the player's contact on to
 * the challenge component on the same object. Mini-mission zones pick their component type by the
 * mode text, and garage points need only the volume and an accept time.
 */
#include "content/city/CityChallenges.hpp"

#include "content/LevelShapes.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/ParentConstraint.hpp"
#include "engine/ui/TextLabel.hpp"
#include "gameplay/GaragePoint.hpp"
#include "gameplay/level/ContactObject.hpp"
#include "gameplay/level/JumpX.hpp"
#include "gameplay/level/MiniMissionZones.hpp"
#include "gameplay/level/SpeedCapture.hpp"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Shapes = LevelShapes;

// The box is centred on the given point and is a trigger, so cars pass through it.
GameObject* Volume(const std::string& name, Vector3 center, Vector3 size, Transform* parent) {
  GameObject* go = Shapes::Part(name, parent, center);
  Shapes::Box(go, Vector3::zero(), size)->set_isTrigger(true);
  return go;
}

// The levels, and the sign above the volume that shows the target (the zone's first child).
template <class Zone>
engine::ui::TextLabel* Levels(const CityLayout::Challenge& challenge, Zone* zone) {
  // Zone can be any component with an id and a raceQuests list; the levels keep the layout's
  // order.
  zone->id = challenge.id;
  for (const CityLayout::ChallengeLevel& level : challenge.levels) zone->raceQuests.push_back({level.target, level.rewardID});
  GameObject* sign = GameObject::Create("Sign", zone->transform());
  // Measured from the volume's centre, so the sign floats half a height above the top: for a
  // height of 4 the top is at 2 and the sign at 4.
  sign->transform()->set_localPosition({0.0f, challenge.size.y, 0.0f});
  return sign->AddComponent<engine::ui::TextLabel>();
}

// The take-off contact hands the player's car to the ramp's recording.
void JumpRamp(const CityLayout::Challenge& challenge, Transform* parent) {
  GameObject* go = Volume("Jump Ramp " + challenge.id, challenge.center, challenge.size, parent);
  auto* jump = go->AddComponent<JumpX>();
  // Levels returns the new label, which is stored here so that the component has a text to write
  // to.
  jump->distanceText = Levels(challenge, jump);
  auto* takeOff = go->AddComponent<ContactObject>();
  takeOff->contactTarget = ContactObject::ContactTarget::Player;
  // The binding holds the component on this same object, so both live under one owner.
  takeOff->onContact.Bind(jump, &JumpX::Record);
}

// The camera prop stands beside the road and turns to a car it captures.
void SpeedCamera(const CityLayout::Challenge& challenge, Transform* parent) {
  GameObject* go = Volume("Speed Camera " + challenge.id, challenge.center, challenge.size, parent);
  auto* camera = go->AddComponent<SpeedCapture>();
  camera->speedText = Levels(challenge, camera);
  // Created after Levels has run, so that the sign stays the first child.
  GameObject* prop = GameObject::Create("Camera", go->transform());
  // Half the width along x puts the prop at the edge of the volume, at the same height as the
  // sign.
  prop->transform()->set_localPosition({challenge.size.x * 0.5f, challenge.size.y, 0.0f});
  camera->cameraConstraint = prop->AddComponent<engine::ParentConstraint>();
  auto* contact = go->AddComponent<ContactObject>();
  contact->contactTarget = ContactObject::ContactTarget::Player;
  contact->onContact.Bind(camera, &SpeedCapture::Capture);
}

template <class Zone>
void MiniMissionVolume(const CityLayout::MiniMissionZone& zone, Transform* parent) {
  GameObject* go = Volume("Mini Mission " + zone.mode, zone.center, zone.size, parent);
  auto* mission = go->AddComponent<Zone>();
  // The zone is handed the trigger box that Volume has just added, so Volume must run first.
  mission->collider = go->GetComponent<engine::BoxCollider>();
  mission->renders = GameObject::Create("Renders", go->transform());
}

}  // namespace

void CityChallenges::Build(const CityLayout& city, Transform* parent) {
  Transform* group = GameObject::Create(kGroupName, parent)->transform();
  for (const CityLayout::Challenge& ramp : city.jumpRamps) JumpRamp(ramp, group);
  for (const CityLayout::Challenge& camera : city.speedCameras) SpeedCamera(camera, group);
  for (const CityLayout::MiniMissionZone& zone : city.miniMissionZones) {
    // The mode text selects the type at build time. An unknown mode costs a warning and that one
    // zone; the rest are still built.
    if (zone.mode == "JumpDistance")
      MiniMissionVolume<MiniMissionJumpDistance>(zone, group);
    else if (zone.mode == "SpeedCapture")
      MiniMissionVolume<MiniMissionSpeed>(zone, group);
    else
      engine::Debug::LogWarning("City: a mini-mission zone of mode \"" + zone.mode + "\" has no kind; left out");
  }
  for (const CityLayout::GaragePoint& point : city.garagePoints) {
    auto* garage = Volume("Garage Point", point.center, point.size, group)->AddComponent<GaragePoint>();
    garage->timeAccept = point.timeAccept;
  }
}

// The traffic car's life in the city: set-up, health and rust, the player's rams, the explosion and
// its reward, the return to the pool and the engine sound. The driving is TrafficCarDriving.cpp.
#include "traffic/TrafficCar.hpp"

#include <cmath>
#include <string>

#include "cars/FxManager.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "framework/Wiring.hpp"
#include "services/SoundManager.hpp"
#include "services/VibrationManager.hpp"
#include "traffic/PoliceStationLink.hpp"
#include "traffic/TrafficRewardLink.hpp"
#include "traffic/TrafficSystem.hpp"
#include "traffic/UrbixWaypointsContainer.hpp"
#include "vehicle/WheelCollider.hpp"

namespace Urbix {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Carries a pooled car from one life to the next. Init gives it full health, a road and a normal
// status; contacts then lower the health through set_hp, which also paints the rust, and at zero
// Explosion makes it a wreck by clearing isUpdate, the flag the driving code reads every frame. A
// repeating check, armed by ActivateSelfDestructWhenAwayFromThePlayer and cancelled on disable,
// can end the life through ReturnToPool. A wreck needs Init before it can drive again, since
// enabling the object only cleans its rust.
constexpr const char* kPlayerTag = "Player";  // every race car, the player's among them
constexpr float kRamDamagePerKmh = 0.01f;  // health a ram takes per km/h of the player's speed
constexpr float kNitroRamDamage = 100.0f;
constexpr float kRamExplosionForce = 10000.0f;
constexpr float kExplosionRadius = 10.0f;  // m
constexpr float kExplosionFxSeconds = 6.8f;
constexpr float kRewardPerHealth = 50.0f;  // coins per point of full health
constexpr float kSelfDestructSeconds = 5.0f;
constexpr float kDefaultSelfDestructDistance = 200.0f;  // m

// A child that already exists keeps its own placement; the given position applies only to one made
// here.
Transform* FindOrMake(Transform* parent, const char* name, Vector3 localPosition) {
  if (Transform* found = parent->Find(name)) return found;
  Transform* made = GameObject::Create(name, parent)->transform();
  made->set_localPosition(localPosition);
  made->set_localRotation(engine::Quaternion::identity());
  return made;
}

}  // namespace

void TrafficCar::Awake() {
  SoundManager::OnVolumeChanged().Add(this, &TrafficCar::OnVolumeChanged);
  if (!myRigidbody) myRigidbody = GetComponent<engine::Rigidbody>();
  if (!myCollider) myCollider = GetComponent<engine::Collider>();
}

// The one place where rust is wiped: SetRusty ignores values at or below the clean one, so
// restoring health in Init would leave an old wreck's rust visible.
void TrafficCar::OnEnable() {
  const float clean = rustyDefaultValue();
  for (const auto& material : rustyMaterials())
    if (material) material->SetFloat(colorRustyName, clean);
}

void TrafficCar::Start() {
  _timeStoped = engine::Time::time();
  SetUpReferences();
  if (!player) return;
  // A car of the traffic system's pool knows it already; a car placed by hand looks it up.
  if (!tSystem) tSystem = engine::FindObjectOfType<TrafficSystem>();
  if (!tSystem) {
    engine::Debug::LogError("The traffic system's object is missing from the scene: " + name() +
                            " cannot go back to its pool");
    return;
  }
  ActivateSelfDestructWhenAwayFromThePlayer();
}

// The repeating check must not fire on a pooled car, so it has to be armed again for the next
// life.
void TrafficCar::OnDisable() {
  engine::Tweens::Kill(this);
  CancelActivateSelfDestructWhenAwayFromThePlayer();
}

void TrafficCar::OnDestroy() { SoundManager::OnVolumeChanged().Remove(this, &TrafficCar::OnVolumeChanged); }

// Everything is placed from the front wheel's z: with z = 1.4 the rays start at 2.0, ahead of the
// wheels, and the reference that measures distances to nodes sits at 0.84.
void TrafficCar::SetUpReferences() {
  const Transform* frontRight = wheelsTransforms.frontRight.get();
  const float z = frontRight ? frontRight->localPosition().z : 0.0f;
  mRayC1 = FindOrMake(transform(), "RayC1", {-0.6f, 0.6f, z + 0.6f});
  mRayC2 = FindOrMake(transform(), "RayC2", {0.6f, 0.6f, z + 0.6f});
  myReference = FindOrMake(transform(), "myReference", {0.0f, 0.0f, z * 0.6f});
}

void TrafficCar::Init() {
  _avanceNode = Vector3::zero();
  if (!myReference) SetUpReferences();
  _timeStoped = engine::Time::time();
  set_hp(hpInit);
  // A fresh car: nothing waits, brakes or turns from its last life, and a wreck is solid again.
  brake2 = 0.0f;
  _brake = 0.0f;
  countC = 0;
  behind.reset();
  nodeSteerCarefully = nodeSteerCarefully2 = false;
  toSignalLeft = toSignalRight = false;
  // Undoes the layer change made by Explosion. A negative index means the layer's name is unknown,
  // and the object then keeps the layer it has.
  if (CarLayer() >= 0) gameObject()->set_layer(CarLayer());
  if (atualWay) atualWayScript = atualWay->gameObject()->GetComponent<UrbixWaypointsContainer>();
  if (engine::Rigidbody* body = myRigidbody.get()) {
    body->set_centerOfMass(shiftCentre);
    body->set_velocity(Vector3::zero());
    body->set_angularVelocity(Vector3::zero());
  }
  DefineNewPath();
  // Node 0 is the road's entry, which has to be booked before it is crossed. A car placed on the
  // road starts toward node 1 and so skips the booking. The distance is measured right after,
  // because the first VerificaPoints runs before MoveCar measures it and would act on the last
  // life's value.
  if (currentNode == 0) currentNode = 1;
  if (const UrbixWaypointsContainer* road = atualWayScript.get())
    distanceToNode = Vector3::Distance(road->Node(sideAtual, currentNode),
                                       myReference->position() + myReference->forward() * (carSetting.curveAdjustment * 0.5f));
  isUpdate = true;
  status = StatusCar::transitingNormally;
  // True only with both lamps present; VerificaPoints relies on this when it uses them without a
  // null check.
  lightDirection = LightLeft && LightRight;
  LightsOff();
  PlaySoundEngine();
}

void TrafficCar::LightsOff() {
  for (GameObject* light : {BreakLight.get(), LightLeft.get(), LightRight.get()})
    if (light) light->SetActive(false);
}

// Rust follows the share of health lost: 4 left of 10 gives SetRusty 0.6. Health may fall below
// zero, and an hpInit of zero counts as fully rusted instead of dividing by it.
void TrafficCar::set_hp(float value) {
  if (value == _hp) return;
  _hp = value;
  SetRusty(hpInit != 0.0f ? 1.0f - _hp / hpInit : 1.0f);
}

void TrafficCar::SetRusty(float value) {
  const float v = engine::Mathf::Clamp01(rustyCurve.Evaluate(value));
  if (v <= rustyDefaultValue()) return;
  for (const auto& material : rustyMaterials())
    if (material) material->SetFloat(colorRustyName, v);
}

// This car's own copies of its rust materials, so that one car's damage shows on it alone.
const std::vector<engine::Ref<engine::Material>>& TrafficCar::rustyMaterials() {
  if (rustCached_) return _rustyMaterials;
  // Set before the scan so that a car without any matching material is not scanned again on each
  // call.
  rustCached_ = true;
  for (const auto& renderer : rustyRenderers) {
    if (!renderer) continue;
    for (engine::Material* material : renderer->materials())
      if (material && material->HasProperty(colorRustyName)) _rustyMaterials.emplace_back(material);
  }
  return _rustyMaterials;
}

// Contact drops the held brake. Unless its status makes it wait, the car then rolls until the next
// ray check sets a brake again, while the drive is recomputed in ApplyWheels.
void TrafficCar::OnCollisionStay(const engine::Collision& /*collision*/) {
  brake2 = 0.0f;
  _brake = 0.0f;
  motorTorque = 0.0f;
}

void TrafficCar::OnCollisionEnter(const engine::Collision& collision) {
  OnCollisionStay(collision);
  // A wreck takes no more damage, so further rams cannot explode it or pay the reward a second
  // time.
  if (status == StatusCar::crashed || !collision.collider) return;
  const bool tagged = collision.collider->CompareTag(kPlayerTag) ||
                      (collision.gameObject && collision.gameObject->CompareTag(kPlayerTag));
  PlayerControllerBase* rammer = collision.collider->GetComponentInParent<PlayerControllerBase>();
  if (!tagged || !rammer) return;
  // At 120 km/h a ram costs 1.2 health, so a car with 10 survives several; with nitro running
  // another 100 goes, which destroys it at once.
  set_hp(_hp - kRamDamagePerKmh * rammer->statistics.speed());
  if (rammer->statistics.nitroTime() > 0.0f) set_hp(_hp - kNitroRamDamage);
  if (_hp <= 0.0f) Explosion(kRamExplosionForce, 1, rammer);
  // Comes after the explosion on purpose: Explosion pays nothing to a chased player, so the ram
  // that starts a chase can still earn its reward.
  if (!rammer->isChased)
    if (PoliceStationLink* police = Wiring<PoliceStationLink>::Get()) police->ChaseByContact(*rammer, false);
}

void TrafficCar::Explosion(float force, int vibrationLevel, PlayerControllerBase* byPlayer) {
  status = StatusCar::crashed;
  // LateUpdate stops calling MoveCar from here on, so the brake torques set next are not
  // overwritten by ApplyWheels.
  isUpdate = false;
  HoldWheels(kWaitBrake);  // the wreck stands where it is thrown
  LightsOff();
  if (UnContactLayer() >= 0) gameObject()->set_layer(UnContactLayer());
  SoundManager::Play("efx_explosion_0" + std::to_string(engine::Random::Stream("traffic").Range(1, 4)));
  const Vector3 at = transform()->position();
  if (engine::Rigidbody* body = myRigidbody.get()) body->AddExplosionForce(force, at, kExplosionRadius);
  FxManager::PlayExplosionFx(at + Vector3::up() * 0.5f, transform(), kExplosionFxSeconds);
  // Sound, blast and effect belong to every explosion; vibration, slow motion and coins only to a
  // human player who is not being chased.
  if (!byPlayer || byPlayer->isBot() || byPlayer->isChased) return;
  VibrationManager::Vibrate(vibrationLevel);
  TrafficRewardLink* game = Wiring<TrafficRewardLink>::Get();
  if (!game) return;
  game->StartSlowmotion();
  // Paid on full health, not on what the last ram took: 10 health gives 500 coins.
  const int reward = static_cast<int>(std::floor(hpInit * kRewardPerHealth));
  game->AddSoft(reward);
  game->UpdateToastValue(toastID, icon.get(), rewardName, byPlayer->statistics.speed(), "KM/H", "F0",
                         static_cast<float>(reward), "F0", true, -1.0f);
}

void TrafficCar::ActivateSelfDestructWhenAwayFromThePlayer() {
  player = tSystem ? tSystem->player.get() : nullptr;
  if (!tSystem || !player) return;
  if (distanceToSelfDestroy == 0.0f) distanceToSelfDestroy = kDefaultSelfDestructDistance;
  // Arming again keeps a check that already runs: the spawn pass re-arms every car every 5 s, and
  // restarting would put the first check off for ever.
  if (IsInvoking(kSelfDestruct)) return;
  InvokeRepeating(kSelfDestruct, kSelfDestructSeconds, kSelfDestructSeconds,
                  [this] { SelfDestructWhenAwayFromThePlayer(); });
}

void TrafficCar::CancelActivateSelfDestructWhenAwayFromThePlayer() { CancelInvoke(kSelfDestruct); }

// Recycles a car in two cases: it has stood in the player's view for over 30 s other than at a red
// light, or it is far off and hidden. A wreck depends on this check, as the 50 s limit in
// EighthFrameChecks runs only for driving cars.
void TrafficCar::SelfDestructWhenAwayFromThePlayer() {
  Transform* followed = tSystem ? tSystem->player.get() : nullptr;
  player = followed;
  const Vector3 at = transform()->position();
  const Vector3 playerAt = followed ? followed->position() : Vector3::zero();
  if (speed < kStoppedSpeed && status != StatusCar::stoppedAtTrafficLights &&
      engine::Time::time() - _timeStoped > kSeenStuckSeconds && InTheFieldOfVision(at, followed)) {
    ReturnToPool();
    return;
  }
  // Being near or visible restarts the count. Without a player the view test answers true, so the
  // zero position used in its place never sends a car away.
  if (Vector3::Distance(at, playerAt) < distanceToSelfDestroy || InTheFieldOfVision(at, followed)) {
    countC = 0;
    return;
  }
  // Two checks in a row, 5 s apart, must find the car far and hidden, so a brief loss of sight
  // does not remove it.
  if (++countC >= 2) ReturnToPool();
}

// Tests for a clear line between two points 1 m above each position, regardless of where the
// camera looks. A hit on the target itself, or on a part whose root is the target, counts as seen.
bool TrafficCar::InTheFieldOfVision(Vector3 source, Transform* target) const {
  if (!target) return true;
  const Vector3 up = Vector3::up();
  engine::RaycastHit hit;
  if (!engine::Physics::Linecast(source + up, target->position() + up, hit, layer)) return true;
  for (const Transform* seen : {hit.transform, hit.collider ? hit.collider->transform() : nullptr})
    if (seen && (seen == target || seen->root() == target)) return true;
  return false;
}

void TrafficCar::ReturnToPool() {
  if (TrafficSystem* system = tSystem.get())
    system->GCCar(this);
  else
    gameObject()->SetActive(false);
}

void TrafficCar::OnVolumeChanged(float /*volume*/) { PlaySoundEngine(); }

void TrafficCar::PlaySoundEngine() {
  engine::AudioSource* source = engineAudio.get();
  if (!source) return;
  const float volume = SoundManager::Volume();
  source->set_volume(engineAudioMaxVolume * volume);
  // Play is skipped while the clip runs, so moving the volume slider does not restart it; at zero
  // the source stops and a later volume above zero starts it again.
  if (volume > 0.0f) {
    if (!source->isPlaying()) source->Play();
  } else {
    source->Stop();
  }
}

// The value is scaled by brakePower as in ApplyWheels: 4000 with a power of 8 gives a brake torque
// of 32000 on each wheel.
void TrafficCar::HoldWheels(float value) {
  motorTorque = 0.0f;
  for (const auto& ref : wCollider) {
    if (vehicle::WheelCollider* w = ref.get()) {
      w->motorTorque = 0.0f;
      w->brakeTorque = value * carSetting.brakePower;
    }
  }
}

int TrafficCar::CarLayer() {
  if (carLayer < 0) carLayer = engine::LayerMask::NameToLayer(kCarLayerName);
  return carLayer;
}

int TrafficCar::UnContactLayer() {
  if (uncontactlayer < 0) uncontactlayer = engine::LayerMask::NameToLayer(kUnContactLayerName);
  return uncontactlayer;
}

}  // namespace Urbix

/*
 * Runs one police car as a computer driver chasing the player. CarSwaper calls DoShow and DoHide,
 * which switch the driving components and keep the chase count on the chased car's statistics; in
 * between, PoliceStation calls UpdateChase and then IsEscape on each step. isUpdate marks the
 * chase form as shown and gates the collision and trigger handlers. The chase cars share
 * policeMinDistance and currentClosestPolice on the chased car, so a car writes them only under
 * the test in UpdateChase.
 */
#include "gameplay/police/CarPolice.hpp"

#include <cmath>

#include "cars/CarBot.hpp"
#include "cars/CarContact.hpp"
#include "cars/MiniMapController.hpp"
#include "cars/PathStatistics.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/LevelMap.hpp"
#include "vehicle/CarController.hpp"

void CarPolice::Awake() {
  if (!controller) controller = GetComponent<CarSwaper>();
  // Identifies this car in currentClosestPolice, where UpdateChase reads 0 as no car yet.
  carId = static_cast<int>(gameObject()->GetInstanceID());
  if (!policeCar) policeCar = GetComponent<PlayerControllerBase>();
  if (PlayerControllerBase* driver = policeCar.get()) {
    if (!driver->carController) driver->carController = GetComponent<vehicle::CarController>();
    if (vehicle::CarController* car = driver->carController.get()) car->externalController = true;
  }
}

// Null without a target, so UpdateChase checks target before it reads the position.
engine::Transform* CarPolice::TargetCar() const {
  PlayerControllerBase* chased = target.get();
  if (!chased) return nullptr;
  return chased->carTranform ? chased->carTranform.get() : chased->transform();
}

// Without a driver nothing is switched. PathStatistics, CarBot and CarContact are optional: a
// missing one is a null in the list and is skipped.
void CarPolice::EnableDriving(bool on) {
  PlayerControllerBase* driver = policeCar.get();
  if (!driver) return;
  driver->set_enabled(on);
  if (vehicle::CarController* car = driver->carController.get()) car->set_enabled(on);
  for (engine::Behaviour* part : {static_cast<engine::Behaviour*>(GetComponent<PathStatistics>()),
                                  static_cast<engine::Behaviour*>(GetComponent<CarBot>()),
                                  static_cast<engine::Behaviour*>(GetComponent<CarContact>())})
    if (part) part->set_enabled(on);
}

void CarPolice::DoShow() {
  ShowListObject(true);
  EnableDriving(true);
  PlayerControllerBase* driver = policeCar.get();
  if (!driver) return;
  driver->statistics.hp = kChaseHealth;
  timeTraceLeft = timeTrace;
  vehicle::CarController* car = driver->carController.get();
  if (car) car->externalController = true;
  // First show only: a car that returns to traffic and chases again keeps its audio and driver
  // set-up.
  if (!isInit) {
    if (car) car->CreateAudios(false, 1.0f);
    driver->Init();
    driver->set_isBot(true);
    if (car) car->useNOS = true;
    isInit = true;
  }
  // Must be set before SetBehaviorChaseTarget, because TargetCar reads target.
  target = GameplayController::PlayerController();
  CarBot* bot = GetComponent<CarBot>();
  if (bot) {
    bot->SetBehaviorChaseTarget(TargetCar(), -1);
    bot->set_run(true);
  }
  // The chase starts from a standstill; any speed the body had before is dropped.
  if (engine::Rigidbody* body = car ? car->rigid() : nullptr) {
    body->set_velocity(engine::Vector3::zero());
    body->set_angularVelocity(engine::Vector3::zero());
  }
  driver->SetControlSetting(-1, false);
  if (PlayerControllerBase* chased = target.get())
    chased->statistics.set_policeChaseCount(chased->statistics.policeChaseCount() + 1.0f);
  MiniMapController::RegisterTrack(transform(), MiniMapController::kPolice);
  isUpdate = true;
}

// CarSwaper also calls this on a form not yet shown; while target is unset the count stays as it
// is. After a show it takes back the 1 that DoShow added. Stopping the routines drops a pending
// recovery, which would otherwise set the bot running again in the traffic form.
void CarPolice::DoHide() {
  ShowListObject(false);
  isUpdate = false;
  EnableDriving(false);
  if (PlayerControllerBase* chased = target.get())
    chased->statistics.set_policeChaseCount(chased->statistics.policeChaseCount() - 1.0f);
  MiniMapController::RemoveTrack(transform());
  StopAllCoroutines();
}

// Switched off (back to the pool): the routines end with it, and the computer driver stays off
// until the chase form is shown again.
void CarPolice::OnDisable() {
  MiniMapController::RemoveTrack(transform());
  StopAllCoroutines();
  if (CarBot* bot = GetComponent<CarBot>()) bot->set_run(false);
}

// Must run before IsEscape, which reads the time and distance stored here. Without a player
// controller the last target is kept.
void CarPolice::UpdateChase() {
  if (PlayerControllerBase* player = GameplayController::PlayerController()) target = player;
  PlayerControllerBase* chased = target.get();
  if (!chased) return;
  if (CarBot* bot = GetComponent<CarBot>()) bot->SetBehaviorChaseTarget(TargetCar(), -1);
  timeTraceLeft -= engine::Time::deltaTime();
  currentDistance = engine::Vector3::Distance(transform()->position(), TargetCar()->position());
  PlayerStatistics& board = chased->statistics;
  // Another car's smaller distance stands, but the car that holds the record rewrites it even when
  // it falls back. With A holding 40 m, B at 55 m leaves it alone; once A has written 60 m, B at
  // 55 m takes over.
  if (board.policeMinDistance() != 0.0f && currentDistance >= board.policeMinDistance() &&
      board.currentClosestPolice != 0 && board.currentClosestPolice != carId) {
    currentMin = false;
    return;
  }
  currentMin = true;
  board.currentClosestPolice = carId;
  board.set_policeMinDistance(currentDistance);
}

bool CarPolice::IsEscape(bool& outRange) const {
  // Both conditions must hold. With the defaults, 85 m after 4 s still chases, as 6 s are left;
  // after 10 s the same distance releases the car. Closing in does not refill the countdown, only
  // DoShow does.
  outRange = timeTraceLeft <= 0.0f && currentDistance >= distanceToRelease;
  const PlayerControllerBase* chased = target.get();
  // A missing target or health below 3 also ends this car's chase, but leaves outRange as
  // computed, so the station can tell that from an escape by distance.
  return !chased || outRange || chased->statistics.hp < 3;
}

void CarPolice::OnCollisionEnter(const engine::Collision& collision) {
  if (isUpdate) ApplyDamage(collision);
}

void CarPolice::ApplyDamage(const engine::Collision& collision) {
  PlayerControllerBase* driver = policeCar.get();
  // A wreck takes no further damage, so hits during the wait do not start a second
  // AutoRegeneration.
  if (!driver || driver->statistics.hp <= 0) return;
  const bool byPlayer = (collision.collider && collision.collider->CompareTag(playerTag)) ||
                        (collision.gameObject && collision.gameObject->CompareTag(playerTag));
  if (!byPlayer) {
    // Rounded up, so even a light knock costs a point: at 10000 per point an impulse of 25000
    // gives 2.5, hence 3, and 500 gives 1.
    const int damage = engine::Mathf::CeilToInt(std::max(collision.impulse.magnitude() / strongHit, 0.0f));
    driver->DoTakeDamage(damage, 0, 3.0f, 0.0f);
  } else {
    // A hit by the player costs a fixed amount and only while the rammer's nitro is active;
    // without nitro it does no damage.
    const PlayerControllerBase* rammer =
        collision.collider ? collision.collider->GetComponentInParent<PlayerControllerBase>() : nullptr;
    const vehicle::CarController* car = rammer ? rammer->carController.get() : nullptr;
    if (car && car->nitro.active()) driver->DoTakeDamage(CarContact::kRamDamage, 0, 3.0f, 1.0f);
  }
  if (driver->statistics.hp <= 0) StartCoroutine(AutoRegeneration(delayRegeneration));
}

// Health stays at or below zero until the wait ends, then is restored before the bot runs again.
engine::Routine CarPolice::AutoRegeneration(float delay) {
  engine::Debug::Log("AutoRegeneration");
  if (CarBot* bot = GetComponent<CarBot>()) bot->set_run(false);
  co_await engine::WaitForSeconds{delay};
  if (PlayerControllerBase* driver = policeCar.get()) driver->statistics.hp = kChaseHealth;
  if (CarBot* bot = GetComponent<CarBot>()) bot->set_run(true);
}

void CarPolice::OnTriggerEnter(engine::Collider* other) {
  if (!isUpdate || !other || !other->CompareTag(teleport)) return;
  ::LevelMap* map = GameplayController::LevelMap();
  PlayerControllerBase* driver = policeCar.get();
  if (!map || !driver) return;
  // When the map returns no point, the car stays where it is.
  if (engine::Transform* point = map->GetClosestResetPoint(transform()->position(), kMaxTeleportHeight))
    driver->TeleportToPoint(point);
}

void CarPolice::ShowListObject(bool shown) {
  for (const engine::Ref<engine::GameObject>& go : showObjects)
    if (go) go->SetActive(shown);
}

#include "vehicle/CarController.hpp"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/QualitySettings.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/BulletAccess.hpp"
#include "engine/physics/PhysicsNative.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "vehicle/VehiclePackage.hpp"
#include "vehicle/VehicleWorld.hpp"

namespace vehicle {

namespace Mathf = engine::Mathf;
namespace bullet = engine::bullet;
using engine::FromBt;
using engine::Quaternion;
using engine::ToBt;
using engine::Vector3;

namespace {

// Torque fades out over this many km/h below the top speed.
constexpr float kGovernorBand = 2.0f;
// Rolling resistance as a share of the weight on each wheel.
constexpr float kRollingResistance = 0.015f;
// ABS and TCS hold the brake and the drive of a wheel to this share of what its tyre can carry.
constexpr float kAidGripShare = 0.95f;
// Sideways slip of the rear wheels that counts as a drift or a slide.
constexpr float kDriftSlip = 0.3f;
constexpr float kDriftMinSpeed = 20.0f;  // km/h
// Yaw rate beyond what the steering asks (rad/s) that counts as oversteer.
constexpr float kYawMargin = 0.15f;
// Front over rear sideways slip that counts as understeer.
constexpr float kUndersteerMargin = 0.12f;
constexpr float kAidMinSpeed = 15.0f;  // km/h
// Rates (per second, at strength 1) at which the steering helper pulls the path and the turning.
constexpr float kHelperLinearRate = 4.0f;
constexpr float kHelperAngularRate = 6.0f;
// The helper changes the car's motion by at most this share of what the tyres' grip could, turning
// it as a push at this lever arm (m) from the centre would.
constexpr float kHelperGripShare = 0.15f;
constexpr float kHelperLever = 1.3f;
// Direction changes need a near standstill, km/h.
constexpr float kStandstill = 3.0f;
// Overturned: the car's up axis below this height; righted after this long, s.
constexpr float kOverturnedUp = 0.2f;
constexpr float kAutoResetDelay = 3.0f;
constexpr float kSlowForReset = 5.0f;  // km/h

// The car's axes from its Bullet body (the Transform is written only after the step).
Quaternion BodyAxes(engine::Rigidbody& rb, const btRigidBody& chassis) {
  Vector3 comPosition;
  Quaternion comRotation;
  bullet::CenterOfMassFrame(rb, comPosition, comRotation);
  return FromBt(chassis.getCenterOfMassTransform().getRotation()) * Quaternion::Inverse(comRotation);
}

}  // namespace

CarController::CarController() { damage.Bind(nullptr, nullptr, &wheels); }

CarController::~CarController() = default;

engine::Rigidbody* CarController::rigid() const {
  if (engine::Rigidbody* rb = body_.get()) return rb;
  return GetComponent<engine::Rigidbody>();
}

void CarController::set_inputs(std::shared_ptr<CarInputs> record) { inputs_ = std::move(record); }

void CarController::Write(Field field, float& slot, float value) {
  slot = value;
  writtenFrame_[field] = engine::Time::frameCount();
}

void CarController::set_throttleInput(float v) { Write(kThrottle, fields_.throttleInput, v); }
void CarController::set_brakeInput(float v) { Write(kBrake, fields_.brakeInput, v); }
void CarController::set_steerInput(float v) { Write(kSteer, fields_.steerInput, v); }
void CarController::set_handbrakeInput(float v) { Write(kHandbrake, fields_.handbrakeInput, v); }
void CarController::set_boostInput(float v) { Write(kBoost, fields_.boostInput, v); }
void CarController::set_clutchInput(float v) { Write(kClutch, fields_.clutchInput, v); }

void CarController::RebuildGears() {
  float radius = 0.35f;
  for (const CarWheel& w : wheels)
    if (const WheelCollider* c = w.wheelCollider.get()) {
      radius = c->radius;
      break;
    }
  drivetrain.RebuildGears(maxspeed, radius);
}

void CarController::set_speed(float kmh) {
  speed_ = kmh;
  if (kmh == 0.0f) drivetrain.ResetMotion();
}

float CarController::topSpeedNow() const {
  float top = maxspeed + (nitro.active() ? nitro.topSpeedBonus : 0.0f);
  if (speedLimit >= 0.0f) top = Mathf::Min(top, speedLimit);
  return top;
}

void CarController::ApplyBehavior(const DrivingBehavior& b) {
  behavior_ = b;
  aids.ABS = b.ABS;
  aids.ESP = b.ESP;
  aids.TCS = b.TCS;
  aids.steeringHelper = b.steeringHelper;
  aids.tractionHelper = b.tractionHelper;
  aids.steeringHelperLinearStrength = b.steeringHelperLinearStrength;
  aids.steeringHelperAngularStrength = b.steeringHelperAngularStrength;
  aids.tractionHelperStrength = b.tractionHelperStrength;
}

int CarController::collisionCount() const { return collisionStep_ == stepCount_ ? collisions_ : 0; }

// ---- lifecycle ----

void CarController::Awake() {
  engine::Rigidbody* rb = rigid();
  if (!rb) rb = gameObject()->AddComponent<engine::Rigidbody>();
  body_ = rb;
  // The raycast vehicle takes the body's axes as the car's; keep them the object's.
  rb->set_inertiaTensorRotation(Quaternion::identity());
  damage.Bind(transform(), rb, &wheels);
  if (damage.meshCount() == 0)
    if (auto* box = GetComponentInChildren<engine::BoxCollider>(true)) {
      const Vector3 c = transform()->InverseTransformPoint(box->transform()->TransformPoint(box->center()));
      const Vector3 h = Vector3::Scale(box->size(), box->transform()->lossyScale()) * 0.5f;
      std::vector<Vector3> corners;
      for (int i = 0; i < 8; ++i)
        corners.push_back(c + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
      damage.AddMesh(std::move(corners));
    }
  ApplyBehavior(VehiclePackage::currentBehavior());
  RebuildTorqueCurve();
  RebuildGears();
}

void CarController::OnEnable() { VehicleWorld::Current().AddCar(this); }

void CarController::FixedUpdate() {
  // The centre of mass follows its marker (moved by the game's balance helpers), before the step.
  const engine::Transform* marker = centerOfMassTransform.get();
  engine::Rigidbody* rb = rigid();
  if (!marker || !rb) return;
  const Vector3 local = Quaternion::Inverse(transform()->rotation()) * (marker->position() - transform()->position());
  if (!(local == appliedCenterOfMass_) || !centerOfMassApplied_) {
    rb->set_centerOfMass(local);
    appliedCenterOfMass_ = local;
    centerOfMassApplied_ = true;
  }
}

void CarController::OnDisable() {
  VehicleWorld::Current().RemoveCar(this);
  for (CarWheel& w : wheels)
    if (WheelCollider* c = w.wheelCollider.get()) {
      c->motorTorque = 0.0f;
      c->brakeTorque = 0.0f;
    }
}

void CarController::Update() {
  const float dt = engine::Time::deltaTime();
  damage.Step(dt, engine::QualitySettings::GetQualityLevel() >= 2);

  // An overturned, slow car is righted after a wait, unless the game does that itself.
  const bool overturned = Vector3::Dot(transform()->up(), Vector3::up()) < kOverturnedUp;
  if (!overrideAutoReset && overturned && Mathf::Abs(speed_) < kSlowForReset) {
    overturnedTime_ += dt;
    if (overturnedTime_ >= kAutoResetDelay) {
      overturnedTime_ = 0.0f;
      ResetUpright();
    }
  } else {
    overturnedTime_ = 0.0f;
  }

  if (audio.created()) {
    float skid = 0.0f;
    WheelHit hit;
    for (const CarWheel& w : wheels)
      if (const WheelCollider* c = w.wheelCollider.get(); c && c->GetGroundHit(hit))
        skid = Mathf::Max(skid, Mathf::Abs(hit.sidewaysSlip) - kDriftSlip);
    audio.Update(engineRPM() / Mathf::Max(maxEngineRPM(), 1.0f), fields_.throttleInput, skid);
  }
}

void CarController::LateUpdate() {
  // Wheel models follow their wheels.
  for (const CarWheel& w : wheels) {
    const WheelCollider* c = w.wheelCollider.get();
    engine::GameObject* model = w.wheelModel.get();
    if (!c || !model || !w.attached() || model == c->gameObject() || !c->isActiveAndEnabled()) continue;
    Vector3 p;
    Quaternion q;
    c->GetWorldPose(p, q);
    model->transform()->SetPositionAndRotation(p, q);
  }
}

bool CarController::CountCollision(const engine::Collider* other) {
  if (collisionStep_ != stepCount_) {
    collisionStep_ = stepCount_;
    collisions_ = 0;
  }
  ++collisions_;
  // A contact that lets go and touches again within a few steps is the same collision.
  Touch* oldest = &touches_[0];
  for (Touch& t : touches_) {
    if (t.other == other && other) {
      const bool rejoined = stepCount_ - t.step <= kRejoinSteps;
      t.step = stepCount_;
      return !rejoined;
    }
    if (t.step < oldest->step) oldest = &t;
  }
  oldest->other = other;
  oldest->step = stepCount_;
  return true;
}

void CarController::OnCollisionEnter(const engine::Collision& collision) {
  if (!CountCollision(collision.collider)) return;
  if (collision.contactCount > 0) {
    // The dent centres on the middle of the contact patch.
    Vector3 centre;
    for (const engine::ContactPoint& p : collision.contacts()) centre += p.point;
    centre /= static_cast<float>(collision.contactCount);
    damage.QueueImpact(centre, collision.impulse);
  }
  onCollision.Invoke(this, collision);
}

void CarController::OnCollisionStay(const engine::Collision& collision) { CountCollision(collision.collider); }

// ---- operations ----

bool CarController::ResetUpright() {
  engine::Rigidbody* rb = rigid();
  if (!rb || rb->isKinematic() || Mathf::Abs(speed_) >= kSlowForReset) return false;
  const Vector3 f = transform()->forward();
  const float yaw = (f.x * f.x + f.z * f.z) > 1e-8f ? Mathf::Atan2(f.x, f.z) * Mathf::Rad2Deg : 0.0f;
  Teleport(transform()->position() + Vector3(0.0f, 3.0f, 0.0f), Quaternion::Euler(0.0f, yaw, 0.0f));
  return true;
}

void CarController::Teleport(Vector3 position, Quaternion rotation) {
  engine::Rigidbody* rb = rigid();
  if (!rb) return;
  rb->set_position(position);
  rb->set_rotation(rotation);
  rb->set_velocity(Vector3::zero());
  rb->set_angularVelocity(Vector3::zero());
  set_speed(0.0f);
}

void CarController::CreateAudios(bool soundEffects, float volume) { audio.Create(gameObject(), soundEffects, volume); }

// ---- physics step ----

void CarController::SettleControls() {
  if (canControl && externalController) return;
  CarInputs source;
  if (canControl && inputs_) source = *inputs_;
  // A field written in this frame or the one before (the fixed steps of a frame come before its
  // updates) keeps its value.
  const int recent = engine::Time::frameCount() - 1;
  auto take = [this, recent](Field f, float& slot, float value) {
    if (writtenFrame_[f] < recent) slot = value;
  };
  take(kThrottle, fields_.throttleInput, source.throttleInput);
  take(kBrake, fields_.brakeInput, source.brakeInput);
  take(kSteer, fields_.steerInput, source.steerInput);
  take(kHandbrake, fields_.handbrakeInput, source.handbrakeInput);
  take(kBoost, fields_.boostInput, source.boostInput);
  take(kClutch, fields_.clutchInput, source.clutchInput);
}

void CarController::ChooseDirection() {
  const float brake = Mathf::Clamp01(fields_.brakeInput);
  const float throttle = Mathf::Clamp01(fields_.throttleInput);
  if (brake < 0.1f) directionLatch_ = false;
  if (directionLatch_ || !engineRunning() || changingGear() || brake < 0.5f || throttle > 0.1f) return;
  const int d = direction();
  if ((d == 1 && speed_ < kStandstill) || (d == -1 && speed_ > -kStandstill)) {
    set_direction(-d);
    directionLatch_ = true;
  }
}

bool CarController::Drives(const CarWheel& w) const {
  switch (driveType) {
    case DriveType::FrontWheelDrive:
      return !w.rear;
    case DriveType::RearWheelDrive:
      return w.rear;
    case DriveType::AllWheelDrive:
      return true;
  }
  return false;
}

void CarController::PhysicsStep(float dt) {
  engine::Rigidbody* rb = rigid();
  if (!rb || !bullet::IsSimulated(*rb)) return;
  SettleControls();
  ChooseDirection();
  nitro.Step(fields_.boostInput, useNOS && canControl, dt);
  DriveWheels(dt);
  ApplyBodyForces(dt);
}

void CarController::DriveWheels(float dt) {
  const float throttle = Mathf::Clamp01(fields_.throttleInput);
  const float brake = Mathf::Clamp01(fields_.brakeInput);
  const float handbrake = Mathf::Clamp01(fields_.handbrakeInput);
  const float steer = Mathf::Clamp(fields_.steerInput, -1.0f, 1.0f);
  const int dir = direction();

  int driven = 0;
  int standing = 0;
  float wheelRPM = 0.0f;
  float front = 0.0f, rear = 0.0f;
  int fronts = 0, rears = 0;
  for (const CarWheel& w : wheels) {
    const WheelCollider* c = w.wheelCollider.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    ++standing;
    if (Drives(w)) {
      ++driven;
      wheelRPM += Mathf::Abs(c->rpm());
    }
    const float z = transform()->InverseTransformPoint(c->transform()->position()).z;
    if (w.rear) {
      rear += z;
      ++rears;
    } else {
      front += z;
      ++fronts;
    }
  }
  if (driven > 0) wheelRPM /= static_cast<float>(driven);
  const float wheelbase = fronts > 0 && rears > 0 ? Mathf::Abs(front / fronts - rear / rears) : 2.5f;

  const Drivetrain::Output out = drivetrain.Step(throttle * espThrottle_, fields_.clutchInput, wheelRPM, dt);
  const float top = dir == 1 ? topSpeedNow() : maxReverseSpeed;
  const float governor = Mathf::Clamp01((top - speed_ * static_cast<float>(dir)) / kGovernorBand);
  const float share = driven > 0 ? 1.0f / static_cast<float>(driven) : 0.0f;
  const float drive = out.driveTorque * nitro.TorqueFactor() * governor * share;
  const float engineBrake = out.engineBrakeTorque * share;

  const engine::Rigidbody* rb = rigid();
  const float weightPerWheel = (rb ? rb->mass() : 0.0f) * 9.81f / static_cast<float>(standing > 0 ? standing : 1);
  const float speedShare = Mathf::Clamp01(Mathf::Abs(speed_) / Mathf::Max(maxspeed, 1.0f));
  const float steerLimit = Mathf::Lerp(behavior_.maxSteerAngle, behavior_.highSpeedSteerAngle, speedShare);
  const float steerAngle = steer * steerLimit * steeringSensitivity;
  const float grip = behavior_.grip * VehiclePackage::gripScale();
  grip_ = grip;
  // What the steering asks for, as far as the tyres can give it.
  const float speedMs = speed_ / 3.6f;
  const float reachable = grip * 9.81f / Mathf::Max(Mathf::Abs(speedMs), 1.0f);
  desiredYaw_ = Mathf::Clamp(speedMs * std::tan(steerAngle * Mathf::Deg2Rad) / Mathf::Max(wheelbase, 0.5f), -reachable,
                             reachable);

  aids.ABSActing = false;
  aids.TCSActing = false;
  for (size_t i = 0; i < wheels.size(); ++i) {
    const CarWheel& w = wheels[i];
    WheelCollider* c = w.wheelCollider.get();
    if (!c) continue;
    WheelHit hit;
    const bool grounded = c->GetGroundHit(hit);
    float wheelGrip = grip;
    if (w.rear) {
      wheelGrip *= Mathf::Lerp(1.0f, behavior_.handbrakeGrip, handbrake);
      if (aids.tractionHelperActing) wheelGrip *= 1.0f + aids.tractionHelperStrength;
    }
    // The torque this tyre can carry under its last load before it slides; a little under it leaves
    // some grip for the steering.
    const float carried = kAidGripShare * wheelGrip * hit.force * c->radius;
    float motor = 0.0f;
    float braking = kRollingResistance * weightPerWheel * c->radius;
    if (Drives(w)) {
      motor = drive;
      if (aids.TCS && grounded && motor > carried) {
        motor = carried;
        aids.TCSActing = true;
      }
      motor *= static_cast<float>(dir);
      braking += engineBrake;
    }
    float pedal = brake * brakeTorque;
    if (aids.ABS && grounded && pedal > carried) {
      pedal = carried;
      aids.ABSActing = true;
    }
    braking += pedal;
    if (w.rear) braking += handbrake * handbrakeTorque;
    if (static_cast<int>(i) == espBrakeWheel_) braking += espBrakeTorque_;
    c->motorTorque = motor;
    c->brakeTorque = braking;
    c->steerAngle = w.steered ? steerAngle : 0.0f;
    c->grip = wheelGrip;
  }
}

void CarController::ApplyBodyForces(float dt) {
  engine::Rigidbody* rb = rigid();
  aids.steeringHelperActing = false;
  if (rb->isKinematic()) return;
  btRigidBody& chassis = bullet::NativeBody(*rb);
  if (!chassis.isActive()) return;
  const Quaternion axes = BodyAxes(*rb, chassis);
  const Vector3 up = axes * Vector3::up();
  const Vector3 velocity = FromBt(chassis.getLinearVelocity());
  const float speedMs = velocity.magnitude();
  if (downforce > 0.0f && speedMs > 0.0f) chassis.applyCentralForce(ToBt(up * (-downforce * speedMs)));

  if (!aids.steeringHelper || wheelsOnGround_ < 2 || Mathf::Abs(speed_) < 5.0f) return;
  // The path turns toward the heading (forward or, rolling backwards, backward).
  const Vector3 vertical = up * Vector3::Dot(velocity, up);
  const Vector3 flat = velocity - vertical;
  const Vector3 forward = axes * Vector3::forward();
  const Vector3 heading = Vector3::Dot(flat, forward) >= 0.0f ? forward : -forward;
  const float off = Vector3::SignedAngle(flat, heading, up);
  // The helper works within a share of the tyres' grip, so a car too fast for the road still slides.
  const float budget = kHelperGripShare * grip_ * 9.81f * dt;  // m/s of velocity change this step
  if (Mathf::Abs(off) > 0.5f && Mathf::Abs(off) < 80.0f) {
    const float pull = Mathf::Clamp01(aids.steeringHelperLinearStrength * kHelperLinearRate * dt);
    const float turn = Mathf::Clamp(off * pull, -budget / speedMs * Mathf::Rad2Deg, budget / speedMs * Mathf::Rad2Deg);
    chassis.setLinearVelocity(ToBt(Quaternion::AngleAxis(turn, up) * flat + vertical));
    aids.steeringHelperActing = true;
  }
  // The turning rate moves toward what the steering asks.
  const Vector3 spin = FromBt(chassis.getAngularVelocity());
  const float yaw = Vector3::Dot(spin, up);
  const float pull = Mathf::Clamp01(aids.steeringHelperAngularStrength * kHelperAngularRate * dt);
  const float yawStep = budget / kHelperLever;
  chassis.setAngularVelocity(ToBt(spin + up * Mathf::Clamp((desiredYaw_ - yaw) * pull, -yawStep, yawStep)));
  if (Mathf::Abs(desiredYaw_ - yaw) > 0.05f) aids.steeringHelperActing = true;
}

void CarController::AfterPhysicsStep(float) {
  ++stepCount_;
  engine::Rigidbody* rb = rigid();
  if (!rb || !bullet::IsSimulated(*rb)) return;
  const btRigidBody& chassis = bullet::NativeBody(*rb);
  const Quaternion axes = BodyAxes(*rb, chassis);
  // Speed along the ground: the suspension acts after Bullet integrates, so the body's motion along its
  // up axis carries a step's worth of gravity even at rest.
  const Vector3 up = axes * Vector3::up();
  const Vector3 velocity = Vector3::ProjectOnPlane(FromBt(chassis.getLinearVelocity()), up);
  const float along = Vector3::Dot(velocity, axes * Vector3::forward());
  speed_ = velocity.magnitude() * 3.6f * (along < 0.0f ? -1.0f : 1.0f);
  ReadWheels(Vector3::Dot(FromBt(chassis.getAngularVelocity()), axes * Vector3::up()));
}

void CarController::ReadWheels(float yaw) {
  wheelsOnGround_ = 0;
  float front = 0.0f, rear = 0.0f;
  int fronts = 0, rears = 0;
  int leftFront = -1, rightFront = -1, leftRear = -1, rightRear = -1;
  for (size_t i = 0; i < wheels.size(); ++i) {
    const CarWheel& w = wheels[i];
    const WheelCollider* c = w.wheelCollider.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    const bool left = transform()->InverseTransformPoint(c->transform()->position()).x < 0.0f;
    int& slot = w.rear ? (left ? leftRear : rightRear) : (left ? leftFront : rightFront);
    if (slot < 0) slot = static_cast<int>(i);
    WheelHit hit;
    if (!c->GetGroundHit(hit)) continue;
    ++wheelsOnGround_;
    if (w.rear) {
      rear += Mathf::Abs(hit.sidewaysSlip);
      ++rears;
    } else {
      front += Mathf::Abs(hit.sidewaysSlip);
      ++fronts;
    }
  }
  front = fronts > 0 ? front / static_cast<float>(fronts) : 0.0f;
  rear = rears > 0 ? rear / static_cast<float>(rears) : 0.0f;
  drifting_ = rears > 0 && rear > kDriftSlip && Mathf::Abs(speed_) > kDriftMinSpeed;

  // Aids for the next step, from how this one went.
  const bool fast = Mathf::Abs(speed_) > kAidMinSpeed && wheelsOnGround_ >= 3;
  aids.oversteer = fast && Mathf::Abs(yaw) > Mathf::Abs(desiredYaw_) + kYawMargin && rear > front;
  aids.understeer = fast && Mathf::Abs(fields_.steerInput) > 0.2f && front > rear + kUndersteerMargin;
  espBrakeWheel_ = -1;
  espThrottle_ = 1.0f;
  aids.ESPActing = false;
  if (aids.ESP && (aids.oversteer || aids.understeer)) {
    aids.ESPActing = true;
    espThrottle_ = 0.5f;
    espBrakeTorque_ = brakeTorque * 0.5f;
    // A spin is caught on the front wheel outside it, a push wide on the rear wheel inside the turn.
    if (aids.oversteer)
      espBrakeWheel_ = yaw > 0.0f ? leftFront : rightFront;
    else
      espBrakeWheel_ = fields_.steerInput > 0.0f ? rightRear : leftRear;
  }
  aids.tractionHelperActing = aids.tractionHelper && rears > 0 && rear > kDriftSlip && Mathf::Abs(speed_) > 10.0f;
}

}  // namespace vehicle

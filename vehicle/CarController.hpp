#pragma once
// The car of the vehicle package: a Rigidbody on four (or more) WheelColliders driven by an engine
// and gearbox model, with nitro, driving aids, lights, a data-only damage module and the events and
// flags the game reads. It sits on the car's root object next to its Rigidbody; the wheels are listed
// in `wheels` (see CarBuilder for the standard layout).
//
// Controls. Once per physics step the car settles its input fields: while `canControl` is off they
// read 0; with `externalController` they are what a computer driver wrote into them; otherwise they
// are copied from the input record the car holds (`inputs`), which touch controls and tests fill. A
// field the game writes directly keeps that value (over the record and the control switch) through
// the physics steps up to the next frame's, so writing it every frame holds a car on the line or
// brakes it after the finish.
//
// Motion. Throttle drives along `direction` (1 forward, -1 reverse); holding the brake at a near
// standstill with the throttle closed changes direction (once per press). Collisions that let go and
// touch the same collider again within a few steps count as one. The engine's torque goes through the gears
// to the driven wheels and fades out at the top speed (`maxspeed`, plus the nitro bonus while nitro
// burns, capped by `speedLimit` when that is 0 or more). Brakes act on all wheels, the handbrake on
// the rear ones, steering on the front ones with less angle at speed. Downforce presses the car down
// by `downforce` N per m/s. Everything is deterministic in the fixed step and allocates nothing.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Collision.hpp"
#include "vehicle/CarAudio.hpp"
#include "vehicle/CarInputs.hpp"
#include "vehicle/CarLights.hpp"
#include "vehicle/CarWheel.hpp"
#include "vehicle/DamageModule.hpp"
#include "vehicle/DrivingAids.hpp"
#include "vehicle/DrivingBehavior.hpp"
#include "vehicle/Drivetrain.hpp"
#include "vehicle/Nitro.hpp"

namespace engine {
class Rigidbody;
}

namespace vehicle {

enum class DriveType { FrontWheelDrive, RearWheelDrive, AllWheelDrive };

class CarController : public engine::MonoBehaviour {
 public:
  CarController();
  ~CarController() override;

  // ---- components of the car ----
  std::vector<CarWheel> wheels;
  // Where the body's centre of mass sits; none keeps the body's own.
  engine::Ref<engine::Transform> centerOfMassTransform;
  engine::Rigidbody* rigid() const;
  Drivetrain drivetrain;
  Nitro nitro;
  DamageModule damage;
  DrivingAids aids;
  CarLights lights;
  CarAudio audio;

  // ---- controls ----
  bool canControl = true;
  bool externalController = false;
  const std::shared_ptr<CarInputs>& inputs() const { return inputs_; }
  // A car without a record reads an empty one.
  void set_inputs(std::shared_ptr<CarInputs> record);

  float throttleInput() const { return fields_.throttleInput; }
  void set_throttleInput(float v);
  float brakeInput() const { return fields_.brakeInput; }
  void set_brakeInput(float v);
  float steerInput() const { return fields_.steerInput; }
  void set_steerInput(float v);
  float handbrakeInput() const { return fields_.handbrakeInput; }
  void set_handbrakeInput(float v);
  float boostInput() const { return fields_.boostInput; }
  void set_boostInput(float v);
  float clutchInput() const { return fields_.clutchInput; }
  void set_clutchInput(float v);
  int direction() const { return drivetrain.direction(); }
  void set_direction(int d) { drivetrain.set_direction(d); }

  int controlFlags = 0;                  // the game's control word; the car does not read it
  std::function<void()> resetCallback;   // kept for the game; the car never calls it
  bool isPlayer = false;
  bool overrideAutoReset = false;        // no automatic righting of an overturned car
  bool useNOS = true;                    // the boost input may start nitro

  // ---- engine, speed and handling ----
  float maxspeed = 200.0f;               // km/h
  float speedLimit = -1.0f;              // km/h; below 0 no limit
  float maxReverseSpeed = 30.0f;         // km/h
  float brakeTorque = 2500.0f;           // N·m per wheel at full brake
  float handbrakeTorque = 5000.0f;       // N·m per rear wheel at full handbrake
  float downforce = 25.0f;               // N per m/s
  float steeringSensitivity = 1.0f;      // factor on the steering angle
  DriveType driveType = DriveType::RearWheelDrive;
  void RebuildTorqueCurve() { drivetrain.RebuildTorqueCurve(); }
  // Spreads the gears over the top speed for the first wheel's radius.
  void RebuildGears();

  // Signed km/h along the car's forward axis: negative while rolling backwards. Writing it (0 at a
  // teleport) resets the wheels and the engine to match; the next step measures it again.
  float speed() const { return speed_; }
  void set_speed(float kmh);
  // What the car may reach now, km/h.
  float topSpeedNow() const;

  bool engineRunning() const { return drivetrain.engineRunning(); }
  void set_engineRunning(bool on) { on ? StartEngine() : StopEngine(); }
  void StartEngine() { drivetrain.StartEngine(); }
  void StopEngine() { drivetrain.StopEngine(); }
  void StartOrStopEngine() { set_engineRunning(!engineRunning()); }
  int currentGear() const { return drivetrain.currentGear(); }
  bool changingGear() const { return drivetrain.changingGear(); }
  bool cutGas() const { return drivetrain.cutGas(); }
  bool neutral() const { return drivetrain.neutral(); }
  float engineRPM() const { return drivetrain.engineRPM(); }
  float maxEngineRPM() const { return drivetrain.maxEngineRPM; }

  // Presets the aids, grip and steering (the package applies its selected behaviour to every car).
  void ApplyBehavior(const DrivingBehavior& behavior);
  const DrivingBehavior& behavior() const { return behavior_; }

  // ---- state of the last physics step ----
  bool isGrounded() const { return wheelsOnGround_ > 0; }
  int wheelsOnGround() const { return wheelsOnGround_; }
  // Colliders the body touched in the last physics step.
  int collisionCount() const;
  bool isDrifting() const { return drifting_; }
  // The car lies overturned and slow and will be righted when the wait runs out.
  bool resetPending() const { return !overrideAutoReset && overturnedTime_ > 0.0f; }

  // ---- events and operations ----
  // Once per new collision of the car's body, after the physics step, with the collision as the
  // car's side sees it (the other object, the impulse on this car, contacts).
  engine::Event<CarController*, const engine::Collision&> onCollision;
  // Rights the car where it stands: lifted 3 m, upright, heading kept, stopped. Only while it is
  // slower than 5 km/h and not kinematic; true when it acted.
  bool ResetUpright();
  // Places the car at a pose, stopped.
  void Teleport(engine::Vector3 position, engine::Quaternion rotation);
  // Starts the repair of the body (see DamageModule).
  void Repair() { damage.Repair(); }
  // Audio sources for the engine, crashes and skids on the car (see CarAudio).
  void CreateAudios(bool soundEffects, float volume);
  void MuteAudios(bool mute) { audio.Mute(mute); }

  // ---- lifecycle ----
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

  // Package-internal: the two halves of the car's physics step (see VehicleWorld).
  void PhysicsStep(float dt);
  void AfterPhysicsStep(float dt);

 private:
  enum Field { kThrottle, kBrake, kSteer, kHandbrake, kBoost, kClutch, kFieldCount };
  void Write(Field field, float& slot, float value);
  void SettleControls();
  void ChooseDirection();
  bool Drives(const CarWheel& wheel) const;
  void DriveWheels(float dt);
  void ApplyBodyForces(float dt);
  void ReadWheels(float yaw);
  // Counts a touch of this step; false when it continues a collision that just let go.
  bool CountCollision(const engine::Collider* other);

  engine::Ref<engine::Rigidbody> body_;
  std::shared_ptr<CarInputs> inputs_;
  CarInputs fields_;
  // Frame in which each input field was last written directly.
  std::array<int, kFieldCount> writtenFrame_{-10, -10, -10, -10, -10, -10};
  DrivingBehavior behavior_;
  float speed_ = 0.0f;
  bool directionLatch_ = false;  // a direction change waits for the brake to be let go
  float desiredYaw_ = 0.0f;      // rad/s the steering asks for
  float grip_ = 1.0f;            // the tyres' grip in the last step
  int espBrakeWheel_ = -1;
  float espBrakeTorque_ = 0.0f;
  float espThrottle_ = 1.0f;
  int wheelsOnGround_ = 0;
  bool drifting_ = false;
  float overturnedTime_ = 0.0f;
  engine::Vector3 appliedCenterOfMass_;
  bool centerOfMassApplied_ = false;
  int stepCount_ = 0;
  int collisionStep_ = -1;
  int collisions_ = 0;
  // Recent touches by collider, so that a contact flickering off and on raises one collision.
  static constexpr int kRejoinSteps = 10;
  struct Touch {
    const engine::Collider* other = nullptr;  // compared only, never followed
    int step = -1000;
  };
  std::array<Touch, 8> touches_{};
};

}  // namespace vehicle

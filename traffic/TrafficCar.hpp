#pragma once
// A car of the city traffic, pooled by the traffic system. It drives its lanes with its own wheel
// colliders (no car controller): late in every frame it steers toward the next lane node, picks an
// exit at the end of a road, books the entry of the road it turns into, brakes for what its forward
// rays hit (red lights' "Stop" objects, other cars, the player, whom it honks at), keeps to a speed
// limit and blinks at turns (TrafficCarDriving.cpp). It also keeps its health and rust, reacts to the
// player ramming it, explodes with a coin reward, and goes back to its pool when it stands stuck or
// is left far behind out of the player's sight (TrafficCar.cpp).
//
// Hierarchy: the component, its Rigidbody and its body collider sit on the car's root, with four wheel
// colliders and their models below; the ray origins "RayC1", "RayC2" and the front reference
// "myReference" are children, made at start when missing.
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"
#include "engine/render/AnimationCurve.hpp"

namespace engine {
class AudioSource;
class Collider;
class Material;
class Renderer;
class Rigidbody;
class Sprite;
}  // namespace engine

namespace vehicle {
class WheelCollider;
}

class PlayerControllerBase;

namespace Urbix {

class TrafficSystem;
class UrbixWaypointsContainer;

class TrafficCar : public engine::MonoBehaviour {
 public:
  enum class StatusCar : int {
    transitingNormally = 0,
    waitingForAnotherVehicleToPass = 1,
    stoppedAtTrafficLights = 2,
    bloked = 3,
    undefined = 4,
    crashed = 5,
  };

  struct CarSetting {
    engine::Ref<engine::Transform> carSteer;  // steering-wheel model
    float springs = 25000.0f;
    float dampers = 1500.0f;
    float carPower = 120.0f;
    float brakePower = 8.0f;
    float limitSpeed = 30.0f;     // km/h
    float maxSteerAngle = 40.0f;  // degrees
    float curveAdjustment = 0.0f;  // m
  };

  struct CarWheelsTransform {
    engine::Ref<engine::Transform> frontRight, frontLeft, backRight, backLeft;
    engine::Ref<engine::Transform> backRight2, backLeft2;  // a third axle, may be empty
  };

  static constexpr float kWaitBrake = 4000.0f;      // a car that waits holds this brake
  static constexpr float kBlockedBrake = 6000.0f;   // a car at the end of a road without exit
  static constexpr float kRayLength = 8.6f;         // m of the forward rays
  static constexpr float kStoppedSpeed = 2.0f;      // km/h below which a car stands
  static constexpr float kStuckSeconds = 50.0f;     // standing this long, a car goes back to its pool
  static constexpr float kSeenStuckSeconds = 30.0f;  // ... or this long when the player can see it
  static constexpr int kRayFrames = 8;              // bookings and rays every this many frames
  static constexpr const char* kSelfDestruct = "SelfDestructWhenAwayFromThePlayer";
  static constexpr const char* kStopName = "Stop";
  static constexpr const char* kCarLayerName = "CityCar";
  static constexpr const char* kUnContactLayerName = "UnContactPlayer";

  StatusCar status = StatusCar::transitingNormally;
  engine::Ref<engine::Transform> mRayC1, mRayC2;
  std::vector<engine::Ref<engine::Transform>> wheel;             // models: FR, FL, BR, BL
  std::vector<engine::Ref<vehicle::WheelCollider>> wCollider;    // the same order
  engine::Ref<engine::AudioSource> engineAudio, hornAudio;
  float engineAudioMaxVolume = 0.5f;
  engine::Ref<engine::GameObject> BreakLight, LightLeft, LightRight;
  bool lightDirection = false;  // both turn signals exist
  int countWays = 0;
  std::vector<engine::Ref<engine::Transform>> nodes;  // the current road's waypoints
  int currentNode = 0;
  float distanceToNode = 0.0f;
  float steer = 0.0f;  // degrees
  float speed = 0.0f;  // km/h
  float motorTorque = 0.0f;
  engine::Vector3 steerCurAngle;
  engine::Ref<engine::Rigidbody> myRigidbody;
  engine::Ref<engine::Collider> myCollider;
  engine::Vector3 relativeVector;
  CarWheelsTransform wheelsTransforms;
  engine::Ref<engine::Transform> myReference;
  int iRC = 0;
  float brake2 = 0.0f;
  engine::Ref<engine::Transform> atualWay;
  int sideAtual = 0;
  engine::Ref<UrbixWaypointsContainer> atualWayScript;
  bool nodeSteerCarefully = false;
  bool nodeSteerCarefully2 = false;
  engine::Ref<engine::Transform> myOldWay;
  int myOldSideAtual = 0;
  engine::Ref<UrbixWaypointsContainer> myOldWayScript;
  engine::Vector3 _avanceNode;  // zero when none
  int countTimeToSignal = 0;
  bool toSignal = false, toSignalLeft = false, toSignalRight = false;
  engine::Ref<engine::Transform> behind;  // what the forward rays hit last
  engine::Ref<engine::Transform> player;
  engine::Ref<TrafficSystem> tSystem;
  float distanceToSelfDestroy = 0.0f;  // m
  int layer = ~0;                      // what the rays and the view test hit
  CarSetting carSetting;
  engine::Vector3 shiftCentre{0.0f, -0.05f, 0.0f};
  bool isUpdate = false;
  float lastTimeHorn = 0.0f;
  int countC = 0;
  float hpInit = 10.0f;
  std::string colorRustyName;
  engine::AnimationCurve rustyCurve;
  std::vector<engine::Ref<engine::Renderer>> rustyRenderers;
  int carLayer = -1, uncontactlayer = -1;
  std::string toastID = "destroy";
  engine::Ref<engine::Sprite> icon;
  std::string rewardName = "DESTROY";

  // ---- this car's share of the traffic system ----
  void Init();
  float hp() const { return _hp; }
  void set_hp(float value);
  float rustyDefaultValue() const { return rustyCurve.Evaluate(0.0f); }
  void SetRusty(float value);
  void Explosion(float force, int vibrationLevel, PlayerControllerBase* byPlayer);
  void ActivateSelfDestructWhenAwayFromThePlayer();
  void CancelActivateSelfDestructWhenAwayFromThePlayer();
  void SelfDestructWhenAwayFromThePlayer();
  bool InTheFieldOfVision(engine::Vector3 source, engine::Transform* target) const;
  void PlaySoundEngine();
  void set_timeStoped(float value) { _timeStoped = value; }
  float timeStoped() const { return _timeStoped; }
  float brake() const { return _brake; }
  void Pause(engine::Vector3 /*position*/) {}

  // ---- driving (TrafficCarDriving.cpp) ----
  void MoveCar();
  void VerificaPoints();
  float FixedRaycasts();
  int TestWay();
  float VerifyTraffic(int t, float mts) const;
  bool CheckStoped(int way) const;
  bool VerifyNodeSteerCarefully2(int t) const;
  engine::Vector3 GetNodeNextWay(int way, int node) const;
  void DefineNewPath();
  static float GetAngulo(const engine::Transform& origin, engine::Vector3 target);
  // At node 0 of its road, turning carefully, with an intermediate point.
  bool Get_avanceNode() const;
  bool CheckBookNodeZeroCar(UrbixWaypointsContainer* road, int side) const;
  bool CheckBookAllPathOptions(UrbixWaypointsContainer* road, int side) const;
  bool BookAllPathOptions(UrbixWaypointsContainer* road, int side, bool book);
  void PlayHorn();
  engine::Vector3 GetNodePosition() const;
  engine::Transform* GetBehind() const { return behind.get(); }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  // Finds or makes the ray origins and the front reference.
  void SetUpReferences();
  void OnVolumeChanged(float volume);
  // The wheels take this frame's torques and steering; the models their colliders' poses.
  void ApplyWheels();
  void UpdateSignals();
  // The bookings and forward rays of every 8th frame; false when the car went back to its pool.
  bool EighthFrameChecks();
  // Every wheel brakes with `value` and none drives (a wreck, a car at a dead end).
  void HoldWheels(float value);
  void LightsOff();
  void ReturnToPool();
  int CarLayer();
  int UnContactLayer();
  const std::vector<engine::Ref<engine::Material>>& rustyMaterials();

  float _brake = 0.0f;
  float _timeStoped = 0.0f;
  float _hp = 5.0f;
  std::vector<engine::Ref<engine::Material>> _rustyMaterials;  // this car's own copies, owned by its renderers
  bool rustCached_ = false;
};

}  // namespace Urbix

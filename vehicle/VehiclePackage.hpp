#pragma once
// The package's shared state in one runtime, reached through static calls: its settings data, the
// active player car, the driving behaviour selection, the game's hooks (sound volume, the selected
// vehicle's handling), the record mode and the camera choice. Being a runtime service, it starts
// afresh with every runtime, so no test sees another's state.
//
// Recording and replay keep only their mode: the operations switch it and announce the change.
#include <functional>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"
#include "vehicle/VehicleSettings.hpp"

namespace vehicle {

class CarController;

enum class RecordMode { Neutral = 0, Play = 1, Record = 2 };

class VehiclePackage : public engine::RuntimeService {
 public:
  static constexpr int kCameraModes = 2;  // 0 chase, 1 hood

  static VehiclePackage& Current();

  static VehicleSettings& settings();

  // The car registered as the player's, else the last enabled car marked as the player's.
  static CarController* activePlayerVehicle();
  static void RegisterPlayerVehicle(CarController* car);
  static void RegisterPlayerVehicle(CarController* car, bool controllable);
  // Makes a car take its inputs or ignore them.
  static void SetControl(CarController* car, bool controllable);
  // Moves the active player car to a pose, stopped; nothing without one.
  static void Transport(engine::Vector3 position, engine::Quaternion rotation);

  static int behaviorCount();
  static int selectedBehavior();
  // Selects behaviour `index` modulo the count, applies it to every car and announces it.
  static void SetBehavior(int index);
  static const DrivingBehavior& currentBehavior();
  static engine::Event<>& onBehaviorChanged();

  // The selected vehicle's handling value: what the game's source gives, else the value set. Tyre
  // grip follows it gently around the reference handling (see VehicleSettings); values of 0 or less
  // mean "not set" (scale 1).
  static float handlingValue();
  static void set_handlingValue(float handling);
  // The game's reading of its selected vehicle's handling, asked at every physics step.
  static void SetHandlingSource(std::function<float()> source);
  static float gripScale();
  // Sound-effect volume of every car's audio, 0..1.
  static float audioVolume();
  static void set_audioVolume(float volume);

  static RecordMode recordMode();
  static void StartStopRecord();
  static void StartStopReplay();
  static void StopRecordAndReplay();
  static engine::Event<RecordMode>& onRecordModeChanged();
  static int cameraMode();
  static void ChangeCamera();

 private:
  void SetRecordMode(RecordMode mode);

  VehicleSettings settings_;
  engine::Ref<CarController> player_;
  engine::Event<> behaviorChanged_;
  float handling_ = 0.0f;
  std::function<float()> handlingSource_;
  float audioVolume_ = 1.0f;
  RecordMode recordMode_ = RecordMode::Neutral;
  engine::Event<RecordMode> recordModeChanged_;
  int cameraMode_ = 0;
};

}  // namespace vehicle

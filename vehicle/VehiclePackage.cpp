/*
 * Answers the static calls by finding the current runtime's service and reading or changing its
 * state there. Behaviour and volume changes are pushed to the cars at once through VehicleWorld,
 * while the grip scale is worked out afresh on each call. Behaviour and record mode are stored
 * before their events fire, so listeners that read them back get the new values.
 */
#include "vehicle/VehiclePackage.hpp"

#include "engine/math/Mathf.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/VehicleWorld.hpp"

namespace vehicle {

namespace Mathf = engine::Mathf;

VehiclePackage& VehiclePackage::Current() { return engine::Runtime::Current().Service<VehiclePackage>(); }

VehicleSettings& VehiclePackage::settings() { return Current().settings_; }

// The fallback search runs on each call and its result is not stored, so a car registered later
// still takes precedence. Null when no car is registered or marked.
CarController* VehiclePackage::activePlayerVehicle() {
  if (CarController* car = Current().player_.get()) return car;
  CarController* found = nullptr;
  VehicleWorld::Current().ForEachCar([&found](CarController* car) {
    if (car->isPlayer) found = car;
  });
  return found;
}

void VehiclePackage::RegisterPlayerVehicle(CarController* car) { Current().player_ = car; }

void VehiclePackage::RegisterPlayerVehicle(CarController* car, bool controllable) {
  RegisterPlayerVehicle(car);
  SetControl(car, controllable);
}

void VehiclePackage::SetControl(CarController* car, bool controllable) {
  if (car) car->canControl = controllable;
}

void VehiclePackage::Transport(engine::Vector3 position, engine::Quaternion rotation) {
  if (CarController* car = activePlayerVehicle()) car->Teleport(position, rotation);
}

int VehiclePackage::behaviorCount() { return static_cast<int>(settings().behaviorTypes.size()); }

int VehiclePackage::selectedBehavior() { return settings().behaviorSelectedIndex; }

const DrivingBehavior& VehiclePackage::currentBehavior() {
  static const DrivingBehavior kNone{};
  const VehicleSettings& s = settings();
  const int n = static_cast<int>(s.behaviorTypes.size());
  if (n == 0) return kNone;
  // The index sits in the settings, where it can be changed without SetBehavior, so it is clamped
  // here: 7 with three behaviours reads the last one.
  return s.behaviorTypes[static_cast<size_t>(Mathf::Clamp(s.behaviorSelectedIndex, 0, n - 1))];
}

void VehiclePackage::SetBehavior(int index) {
  VehicleSettings& s = settings();
  const int n = static_cast<int>(s.behaviorTypes.size());
  if (n == 0) return;
  // C++ remainders keep the sign, hence the second modulo: with three behaviours, -1 becomes 2 and
  // 4 becomes 1.
  s.behaviorSelectedIndex = ((index % n) + n) % n;
  const DrivingBehavior& chosen = currentBehavior();
  VehicleWorld::Current().ForEachCar([&chosen](CarController* car) { car->ApplyBehavior(chosen); });
  Current().behaviorChanged_.Invoke();
}

engine::Event<>& VehiclePackage::onBehaviorChanged() { return Current().behaviorChanged_; }

float VehiclePackage::handlingValue() {
  VehiclePackage& p = Current();
  // A source hides the set value without erasing it; setting an empty source brings that value
  // back.
  return p.handlingSource_ ? p.handlingSource_() : p.handling_;
}

void VehiclePackage::set_handlingValue(float handling) { Current().handling_ = handling; }

void VehiclePackage::SetHandlingSource(std::function<float()> source) { Current().handlingSource_ = std::move(source); }

float VehiclePackage::gripScale() {
  const float handling = handlingValue();
  // Written as a negated test so that NaN also gives 1.
  if (!(handling > 0.0f)) return 1.0f;
  const float share = VehicleSettings::kHandlingGripShare;
  // The reference handling gives 1, half of it 1 - share / 2, and twice it or more 1 + share.
  return Mathf::Clamp(1.0f + share * (handling / VehicleSettings::kReferenceHandling - 1.0f), 1.0f - share,
                      1.0f + share);
}

float VehiclePackage::audioVolume() { return Current().audioVolume_; }

void VehiclePackage::set_audioVolume(float volume) {
  Current().audioVolume_ = Mathf::Clamp01(volume);
  VehicleWorld::Current().ForEachCar([](CarController* car) { car->audio.Refresh(); });
}

RecordMode VehiclePackage::recordMode() { return Current().recordMode_; }

void VehiclePackage::SetRecordMode(RecordMode mode) {
  // Asking for the current mode raises no event, so stopping when already neutral is silent.
  if (mode == recordMode_) return;
  recordMode_ = mode;
  recordModeChanged_.Invoke(mode);
}

void VehiclePackage::StartStopRecord() {
  VehiclePackage& p = Current();
  // From Play this goes straight to Record with a single event, without passing through Neutral.
  p.SetRecordMode(p.recordMode_ == RecordMode::Record ? RecordMode::Neutral : RecordMode::Record);
}

void VehiclePackage::StartStopReplay() {
  VehiclePackage& p = Current();
  p.SetRecordMode(p.recordMode_ == RecordMode::Play ? RecordMode::Neutral : RecordMode::Play);
}

void VehiclePackage::StopRecordAndReplay() { Current().SetRecordMode(RecordMode::Neutral); }

engine::Event<RecordMode>& VehiclePackage::onRecordModeChanged() { return Current().recordModeChanged_; }

int VehiclePackage::cameraMode() { return Current().cameraMode_; }

void VehiclePackage::ChangeCamera() {
  VehiclePackage& p = Current();
  p.cameraMode_ = (p.cameraMode_ + 1) % kCameraModes;
}

}  // namespace vehicle

#pragma once
// The garage's 3D showroom: keeps a model of the vehicle the catalogue announces on the turntable
// (with its wheels, paint and saved damage), bursts a particle effect on a change or an upgrade,
// and moves the camera rig between its named views by animator triggers. The free-orbit view is
// steered by the pan input through UpdatePan. One instance, in the garage scene; the static
// operations do nothing without it.
#include <string>

#include "cars/CarDamageSaver.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"

class PlayerControllerBase;
class UpgradeItem;
class VehicleBase;
namespace engine {
class Animator;
class FreeLookCamera;
class ParticleSystem;
class StateDrivenCamera;
class Transform;
class VirtualCamera;
}  // namespace engine

class ShowRoomCameraController : public engine::MonoBehaviour {
 public:
  static constexpr const char* kViewCar = "ViewCar";
  static constexpr const char* kViewLazang = "ViewLazang";  // wheel close-up
  static constexpr const char* kViewDeco = "ViewDeco";
  static constexpr const char* kFreeLook = "FreeLook";

  using CarChangedEvent = engine::Event<PlayerControllerBase*>;

  // Designer settings.
  engine::Ref<engine::Animator> animator;  // the state-driven camera's when unset
  engine::Ref<engine::Transform> _vehiclePos;  // the turntable
  engine::Ref<engine::StateDrivenCamera> drivenCamera;  // taken from the children when unset
  engine::Ref<engine::FreeLookCamera> freeLookCamera;
  engine::Ref<engine::ParticleSystem> fxOnChanged;
  engine::Ref<engine::ParticleSystem> fxOnUpgrade;

  // y holds the free-look vertical axis value after UpdatePanOffset.
  engine::Vector2 positionOffset;

  static ShowRoomCameraController* instance();
  // The turntable of the instance; none without one.
  static engine::Transform* vehiclePos();
  // The turntable's local rotation angles, taken on the first frame.
  static engine::Vector3 originAngle();
  // The state-driven camera's live child at the last trigger, when it is a plain virtual camera.
  static engine::VirtualCamera* liveCamera();
  // Raised after each model is placed, with its driver component.
  static CarChangedEvent& OnCarChanged();

  static void SetTrigger(const std::string& state);
  static void ViewCar() { SetTrigger(kViewCar); }
  static void ViewLazang() { SetTrigger(kViewLazang); }
  static void ViewDeco() { SetTrigger(kViewDeco); }
  // Back to the free-look camera's start pose, then the free-look view.
  static void FreeLook();
  // The free-look camera's horizontal and vertical axis inputs.
  static void UpdatePan(engine::Vector2 currentPosition);
  // The free-look vertical axis value in y; (0, 0) without an instance.
  static engine::Vector2 UpdatePanOffset();

  VehicleBase* currentCar() const { return currentCar_; }
  PlayerControllerBase* currentController() const { return currentController_.get(); }

  // Places `vehicle` on the turntable unless it is already there.
  void VehicleDatas_OnChanged(VehicleBase* vehicle);
  void VehicleBase_OnUpgradeChanged(UpgradeItem* upgrade);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ClearModel();

  bool ready_ = false;  // the catalogue was there at creation
  engine::Vector3 freeLookStartCameraPosition_;
  engine::Quaternion freelookStartQuaternion_;
  VehicleBase* currentCar_ = nullptr;  // a catalogue item; catalogues live for the run
  CarDamageSaver carDamageSaver_;
  engine::Ref<PlayerControllerBase> currentController_;
};

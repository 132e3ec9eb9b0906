/*
 * Shows the catalogue's current vehicle as a model on the turntable and moves the camera rig by
 * animator triggers. Awake subscribes to the catalogue and upgrade events and records the
 * free-look pose, then Start places the current vehicle if the first-vehicle choice is done. After
 * that each catalogue event goes through VehicleDatas_OnChanged, which clears the old model,
 * builds the new one and raises OnCarChanged. The static operations reach the scene's object
 * through a shared record that Awake fills and OnDestroy empties.
 */
#include "ui/showroom/ShowRoomCameraController.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "data/DataManager.hpp"
#include "data/VehicleBase.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/FreeLookCamera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/StateDrivenCamera.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/scene/SceneManager.hpp"
#include "framework/TransformExtend.hpp"
#include "framework/Wiring.hpp"
#include "ui/showroom/NativeAdView.hpp"
#include "ui/showroom/PopupSelectFTUE.hpp"
#include "vehicle/CarController.hpp"

namespace {

// OnDestroy resets only `instance`. The angles, the camera reference and the subscribers of
// `onCarChanged` outlast the controller, so a subscriber has to remove itself.
struct Statics {
  engine::Ref<ShowRoomCameraController> instance;
  engine::Vector3 originAngle;
  engine::Ref<engine::VirtualCamera> liveCamera;
  ShowRoomCameraController::CarChangedEvent onCarChanged;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

void Burst(const engine::Ref<engine::ParticleSystem>& fx) {
  if (engine::ParticleSystem* particles = fx.get()) particles->Emit(1);
}

}  // namespace

ShowRoomCameraController* ShowRoomCameraController::instance() { return statics().instance.get(); }

engine::Transform* ShowRoomCameraController::vehiclePos() {
  const ShowRoomCameraController* self = instance();
  return self ? self->_vehiclePos.get() : nullptr;
}

engine::Vector3 ShowRoomCameraController::originAngle() { return statics().originAngle; }
engine::VirtualCamera* ShowRoomCameraController::liveCamera() { return statics().liveCamera.get(); }
ShowRoomCameraController::CarChangedEvent& ShowRoomCameraController::OnCarChanged() { return statics().onCarChanged; }

void ShowRoomCameraController::SetTrigger(const std::string& state) {
  ShowRoomCameraController* self = instance();
  if (!self) return;
  if (engine::Animator* states = self->animator.get()) states->SetTrigger(state);
  // A live child that is not a VirtualCamera makes the cast null, so liveCamera() then gives null
  // and not the camera of an earlier trigger.
  if (const engine::StateDrivenCamera* driven = self->drivenCamera.get())
    statics().liveCamera = engine::Ref<engine::VirtualCamera>(dynamic_cast<engine::VirtualCamera*>(driven->LiveChild()));
}

void ShowRoomCameraController::FreeLook() {
  ShowRoomCameraController* self = instance();
  if (!self) return;
  // The pose is forced before the trigger, so the view opens from the pose recorded in Awake and
  // not from where the last pan left the orbit.
  if (engine::FreeLookCamera* orbit = self->freeLookCamera.get())
    orbit->ForceCameraPosition(self->freeLookStartCameraPosition_, self->freelookStartQuaternion_);
  SetTrigger(kFreeLook);
}

void ShowRoomCameraController::UpdatePan(engine::Vector2 currentPosition) {
  const ShowRoomCameraController* self = instance();
  engine::FreeLookCamera* orbit = self ? self->freeLookCamera.get() : nullptr;
  if (!orbit) return;
  // The pan goes in as axis input, not as an angle; UpdatePanOffset reads back the resulting
  // vertical value.
  orbit->xAxis.inputAxisValue = currentPosition.x;
  orbit->yAxis.inputAxisValue = currentPosition.y;
}

engine::Vector2 ShowRoomCameraController::UpdatePanOffset() {
  ShowRoomCameraController* self = instance();
  if (!self) return engine::Vector2::zero();
  if (const engine::FreeLookCamera* orbit = self->freeLookCamera.get()) self->positionOffset.y = orbit->yAxis.value;
  return self->positionOffset;
}

void ShowRoomCameraController::Awake() {
  statics().instance = this;
  // Without a catalogue there is nothing to show, so scene 0 is loaded instead. `ready_` stays
  // false, which makes Start do nothing and OnDestroy skip the unsubscribing, as nothing was
  // subscribed.
  if (!DataManager::VehicleDatas()) {
    engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single);
    return;
  }
  ready_ = true;
  if (!drivenCamera) drivenCamera = engine::Ref<engine::StateDrivenCamera>(GetComponentInChildren<engine::StateDrivenCamera>(true));
  if (const engine::StateDrivenCamera* driven = drivenCamera.get()) animator = driven->animatedTarget;
  ItemDatas<VehicleBase>::OnChanged().Add(this, &ShowRoomCameraController::VehicleDatas_OnChanged);
  VehicleBase::OnUpgradeChanged().Add(this, &ShowRoomCameraController::VehicleBase_OnUpgradeChanged);
  if (const engine::FreeLookCamera* orbit = freeLookCamera.get()) {
    freeLookStartCameraPosition_ = orbit->transform()->position();
    freelookStartQuaternion_ = orbit->transform()->rotation();
  }
  carDamageSaver_ = CarDamageSaver{};
  carDamageSaver_.isSaveable = true;
}

void ShowRoomCameraController::Start() {
  if (!ready_) return;
  if (const engine::Transform* turntable = _vehiclePos.get()) statics().originAngle = turntable->localEulerAngles();
  // While the first-vehicle choice is still open nothing is placed here; the model then comes with
  // the next catalogue event. A null current vehicle equals the initial `currentCar_` and is
  // ignored.
  if (PopupSelectFTUE::IsShowed())
    if (::VehicleDatas* vehicles = DataManager::VehicleDatas()) VehicleDatas_OnChanged(vehicles->current());
  if (NativeAdView* ad = Wiring<NativeAdView>::Get()) ad->RequestAd();
}

void ShowRoomCameraController::OnDestroy() {
  if (ready_) {
    ItemDatas<VehicleBase>::OnChanged().Remove(this, &ShowRoomCameraController::VehicleDatas_OnChanged);
    VehicleBase::OnUpgradeChanged().Remove(this, &ShowRoomCameraController::VehicleBase_OnUpgradeChanged);
  }
  // The last model is left with its high beams off and the brake fully applied.
  if (PlayerControllerBase* model = currentController_.get())
    if (vehicle::CarController* body = model->carController.get()) {
      body->lights.highBeamHeadLightsOn = false;
      body->set_brakeInput(1.0f);
    }
  // The comparison keeps a newer controller registered if its Awake ran before this object was
  // destroyed.
  if (statics().instance == this) statics().instance.reset();
}

// Empties the turntable for the next model. It tests the old `currentCar_`, so it has to run
// before that field is overwritten, and it reaches the body through `currentController_`, so the
// wheels are cleaned up before that reference is dropped.
void ShowRoomCameraController::ClearModel() {
  if (PlayerControllerBase* model = currentController_.get())
    if (vehicle::CarController* body = model->carController.get()) body->damage.CleanDetachedWheels();
  if (currentCar_) TransformExtend::ClearChild(_vehiclePos.get());
  currentController_.reset();
}

void ShowRoomCameraController::VehicleDatas_OnChanged(VehicleBase* vehicle) {
  // A repeated announcement of the same vehicle keeps the model, with no rebuild, particle burst
  // or event.
  if (vehicle == currentCar_) return;
  ClearModel();
  currentCar_ = vehicle;
  engine::Transform* turntable = _vehiclePos.get();
  engine::GameObject* model = vehicle && turntable ? engine::Instantiate(vehicle->prefab(), turntable) : nullptr;
  // A null vehicle ends here with the turntable already cleared, and OnCarChanged is not raised.
  if (!model) return;
  model->transform()->set_localPosition(engine::Vector3::zero());
  VehicleBase::SetListener(model, true);
  vehicle->SetOptionsChanged(model);
  PlayerControllerBase* driver = model->GetComponent<PlayerControllerBase>();
  currentController_ = engine::Ref<PlayerControllerBase>(driver);
  if (driver) {
    // The id is set first because the damage lookup below uses it as its key. Without a saved
    // result the health stays as the prefab set it.
    driver->prefabId = vehicle->id;
    if (vehicle::CarController* body = driver->carController.get())
      if (std::optional<int> health = carDamageSaver_.Load(driver->prefabId, driver->statistics.maxHp(), *body))
        driver->statistics.hp = *health;
  }
  Burst(fxOnChanged);
  // Raised last, when wheels, paint and damage are applied. The argument is null if the prefab has
  // no PlayerControllerBase, so subscribers have to check it.
  OnCarChanged().Invoke(driver);
}

void ShowRoomCameraController::VehicleBase_OnUpgradeChanged(UpgradeItem* /*upgrade*/) { Burst(fxOnUpgrade); }

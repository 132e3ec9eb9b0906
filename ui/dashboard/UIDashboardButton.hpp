#pragma once
// One function button of the driving dashboard: the engine, a driving aid (ABS, ESP, TCS, steering
// helper), the lights and indicators, slow motion, recording and replay, the camera, or the parking
// light. It shows its state by tint and by an on and an off object. The four aids remember their
// switch in the settings store ("KEY_" and the type's name, on when never stored), put it on each car
// the player drives, announce every change in the notice toast, and light up while the aid acts; the
// parking light is lit while the handbrake is pulled.
//
// Once the gameplay settings have loaded, every change of the package's driving behaviour (which sets
// the aid switches) makes each aid button store the car's switch and redraw.
#include <string>

#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}
namespace vehicle {
class CarController;
}

class UIDashboardButton : public engine::MonoBehaviour, public engine::ui::PointerClickHandler {
 public:
  enum class ButtonType : int {
    Start = 0,
    ABS = 1,
    ESP = 2,
    TCS = 3,
    SH = 4,
    Headlights = 5,
    LeftIndicator = 6,
    RightIndicator = 7,
    HazardLights = 8,
    SlowMo = 9,
    Record = 10,
    Replay = 11,
    Neutral = 12,
    ChangeCamera = 13,
    Park = 14,
  };

  static constexpr float kSlowMotionScale = 0.2f;
  static constexpr float kToastSeconds = 3.0f;
  static constexpr float kParkLitAbove = 0.1f;  // handbrake input

  ButtonType _buttonType = ButtonType::Start;
  bool useStateColor = true;
  engine::Ref<engine::ui::Image> image;
  engine::Color colorON = engine::Color::white();
  engine::Color colorOFF{0.5f, 0.5f, 0.5f, 1.0f};
  bool useStateImage = true;
  engine::Ref<engine::GameObject> objectON;
  engine::Ref<engine::ui::Image> objectImageON;  // taken from objectON when created
  engine::Ref<engine::GameObject> objectOFF;
  engine::EventSlot<> OnClick;

  static std::string TypeName(ButtonType type);
  std::string GetKey() const;
  bool isAid() const;

  // The cached player car; the package's active player vehicle once the one held is gone (the new
  // car takes the stored aid switches).
  vehicle::CarController* PlayerVehicle();

  void OnClicked();
  void Load();
  void Save();
  void Check();
  void UpdateState(bool on);
  void GameplaySettingManager_OnLoaded();
  void Velko_SceneManager_OnBehaviorChanged();
  void Velko_SceneManager_RecordModeChanged(vehicle::RecordMode mode);

  void OnPointerClick(engine::ui::PointerEventData& eventData) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The aid's switch on the car; none for other types.
  bool* AidSwitch(vehicle::CarController& car) const;
  void ClickAction();

  engine::Ref<vehicle::CarController> playerVehicle_;
};

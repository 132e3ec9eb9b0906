/*
 * Turns a click into a change on the player's car or the vehicle package, then redraws the button
 * from the resulting state. For the four aids the car's switch is the live value and the settings
 * store is its saved copy: Load copies store to car, Save copies car to store, and both ignore
 * other types. Check draws whether a function is switched on and runs on events; Update tints the
 * lit image each frame by whether the aid is acting. PlayerVehicle supplies the car to all of them
 * and runs Load whenever it picks up a new one.
 */
#include "ui/dashboard/UIDashboardButton.hpp"

#include "cars/GameplaySettingManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "framework/GameSettings.hpp"
#include "ui/hud/UIToast.hpp"
#include "vehicle/CarController.hpp"

namespace {

using Type = UIDashboardButton::ButtonType;
using vehicle::IndicatorState;

// Each text ends in a space because ClickAction appends the state, giving "ABS - Antilock Braking
// System is On".
const char* ToastText(Type type) {
  switch (type) {
    case Type::ABS: return "ABS - Antilock Braking System is ";
    case Type::ESP: return "ESP - Electronic Stability Programme is ";
    case Type::TCS: return "TCS - Traction Control System is ";
    case Type::SH: return "SH - Steering Helper is ";
    default: return "";
  }
}

// An indicator button: pressed while its state is on, it switches the indicators off.
void ToggleIndicators(vehicle::CarLights& lights, IndicatorState state) {
  // One field holds the whole indicator state, so a press replaces what was there: Left pressed
  // during All gives Left, and pressed again gives Off.
  lights.indicators = lights.indicators == state ? IndicatorState::Off : state;
}

}  // namespace

// The name is part of an aid's settings key, so renaming an aid loses its stored switch. The table
// is indexed by the enum's value and must keep the order of ButtonType. A value outside it returns
// its number, so 20 gives "20".
std::string UIDashboardButton::TypeName(ButtonType type) {
  static constexpr const char* kNames[] = {"Start",          "ABS",          "ESP",    "TCS",    "SH",
                                           "Headlights",     "LeftIndicator", "RightIndicator", "HazardLights",
                                           "SlowMo",         "Record",       "Replay", "Neutral", "ChangeCamera",
                                           "Park"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : std::to_string(i);
}

std::string UIDashboardButton::GetKey() const { return SettingsKeys::DashboardSwitch(TypeName(_buttonType)).name; }

// Has to list the same types as AidSwitch. Load, Save and Update dereference that pointer without
// a null test, relying on this check.
bool UIDashboardButton::isAid() const {
  return _buttonType == Type::ABS || _buttonType == Type::ESP || _buttonType == Type::TCS || _buttonType == Type::SH;
}

// Points into the car itself, so writing through it changes the live switch. The pointer must not
// be kept beyond the car's life.
bool* UIDashboardButton::AidSwitch(vehicle::CarController& car) const {
  switch (_buttonType) {
    case Type::ABS: return &car.aids.ABS;
    case Type::ESP: return &car.aids.ESP;
    case Type::TCS: return &car.aids.TCS;
    case Type::SH: return &car.aids.steeringHelper;
    default: return nullptr;
  }
}

vehicle::CarController* UIDashboardButton::PlayerVehicle() {
  if (vehicle::CarController* car = playerVehicle_.get()) return car;
  vehicle::CarController* car = vehicle::VehiclePackage::activePlayerVehicle();
  if (!car) return nullptr;
  // Stored before Load runs, because Load calls PlayerVehicle again. With the reference still
  // empty the two would call each other without end.
  playerVehicle_ = car;
  Load();
  return car;
}

void UIDashboardButton::Awake() {
  // Kept because Update tints this image every frame; without it Update returns at once.
  if (engine::GameObject* on = objectON.get()) objectImageON = on->GetComponent<engine::ui::Image>();
}

void UIDashboardButton::OnEnable() {
  // Load comes before Check so that an aid is drawn from its stored switch, not from the car's
  // earlier value.
  Load();
  Check();
  if (_buttonType == Type::Record || _buttonType == Type::Replay)
    vehicle::VehiclePackage::onRecordModeChanged().Add(this, &UIDashboardButton::Velko_SceneManager_RecordModeChanged);
  GameplaySettingManager::OnLoaded().Add(this, &UIDashboardButton::GameplaySettingManager_OnLoaded);
}

void UIDashboardButton::OnDisable() {
  vehicle::VehiclePackage::onRecordModeChanged().Remove(this, &UIDashboardButton::Velko_SceneManager_RecordModeChanged);
  vehicle::VehiclePackage::onBehaviorChanged().Remove(this, &UIDashboardButton::Velko_SceneManager_OnBehaviorChanged);
  GameplaySettingManager::OnLoaded().Remove(this, &UIDashboardButton::GameplaySettingManager_OnLoaded);
}

// Settings may load more than once while the button is enabled: one subscription stands.
void UIDashboardButton::GameplaySettingManager_OnLoaded() {
  engine::Event<>& changed = vehicle::VehiclePackage::onBehaviorChanged();
  changed.Remove(this, &UIDashboardButton::Velko_SceneManager_OnBehaviorChanged);
  changed.Add(this, &UIDashboardButton::Velko_SceneManager_OnBehaviorChanged);
}

void UIDashboardButton::Velko_SceneManager_OnBehaviorChanged() {
  // Saves rather than loads: the behaviour has just set the car's switches, and a load would
  // overwrite them with the older stored values.
  Save();
  Check();
}

void UIDashboardButton::Velko_SceneManager_RecordModeChanged(vehicle::RecordMode /*mode*/) { Check(); }

void UIDashboardButton::OnPointerClick(engine::ui::PointerEventData& /*eventData*/) { OnClicked(); }

// Listeners of OnClick run last, so they find the new switch already stored and the button
// redrawn.
void UIDashboardButton::OnClicked() {
  ClickAction();
  Save();
  Check();
  OnClick.Invoke();
}

void UIDashboardButton::ClickAction() {
  // These types need no car and return here, so they work before a player vehicle exists. Park is
  // only a light, and a click on it changes nothing.
  switch (_buttonType) {
    case Type::SlowMo:
      // A scale of 0.2 goes back to 1; any other scale becomes 0.2.
      engine::Time::set_timeScale(engine::Time::timeScale() == kSlowMotionScale ? 1.0f : kSlowMotionScale);
      return;
    case Type::Record: vehicle::VehiclePackage::StartStopRecord(); return;
    case Type::Replay: vehicle::VehiclePackage::StartStopReplay(); return;
    case Type::Neutral: vehicle::VehiclePackage::StopRecordAndReplay(); return;
    case Type::ChangeCamera: vehicle::VehiclePackage::ChangeCamera(); return;
    case Type::Park: return;
    default: break;
  }
  vehicle::CarController* car = PlayerVehicle();
  if (!car) return;
  vehicle::CarLights& lights = car->lights;
  switch (_buttonType) {
    case Type::Start: car->StartOrStopEngine(); break;
    case Type::Headlights: lights.lowBeamHeadLightsOn = !lights.lowBeamHeadLightsOn; break;
    case Type::LeftIndicator: ToggleIndicators(lights, IndicatorState::Left); break;
    case Type::RightIndicator: ToggleIndicators(lights, IndicatorState::Right); break;
    case Type::HazardLights: ToggleIndicators(lights, IndicatorState::All); break;
    default:
      if (bool* aid = AidSwitch(*car)) {
        *aid = !*aid;
        UIToast::ShowNotice(std::string(ToastText(_buttonType)) + (*aid ? "On" : "Off"), kToastSeconds);
      }
      break;
  }
}

void UIDashboardButton::Load() {
  if (!isAid()) return;
  vehicle::CarController* car = PlayerVehicle();
  if (!car) return;
  *AidSwitch(*car) = GameSettings::Get(SettingsKeys::DashboardSwitch(TypeName(_buttonType))) > 0;
}

void UIDashboardButton::Save() {
  if (!isAid()) return;
  vehicle::CarController* car = PlayerVehicle();
  if (!car) return;
  // Written as 1 or 0, which Load reads back as on for anything above 0.
  GameSettings::Set(SettingsKeys::DashboardSwitch(TypeName(_buttonType)), *AidSwitch(*car) ? 1 : 0);
}

void UIDashboardButton::Check() {
  switch (_buttonType) {
    // Record and replay state belongs to the package, so these two are drawn even without a car.
    case Type::Record: UpdateState(vehicle::VehiclePackage::recordMode() == vehicle::RecordMode::Record); return;
    case Type::Replay: UpdateState(vehicle::VehiclePackage::recordMode() == vehicle::RecordMode::Play); return;
    default: break;
  }
  vehicle::CarController* car = PlayerVehicle();
  if (!car) return;
  const vehicle::CarLights& lights = car->lights;
  switch (_buttonType) {
    // Either beam counts as on, while a click flips only the low beam. With the high beam on, the
    // button stays lit after the low beam goes off.
    case Type::Headlights: UpdateState(lights.lowBeamHeadLightsOn || lights.highBeamHeadLightsOn); break;
    case Type::LeftIndicator:
      // All counts as on for each side, so the hazard state is drawn on the left and right buttons
      // too.
      UpdateState(lights.indicators == IndicatorState::Left || lights.indicators == IndicatorState::All);
      break;
    case Type::RightIndicator:
      UpdateState(lights.indicators == IndicatorState::Right || lights.indicators == IndicatorState::All);
      break;
    case Type::HazardLights: UpdateState(lights.indicators == IndicatorState::All); break;
    default:
      // Start, SlowMo, Neutral, ChangeCamera and Park have no aid switch, so the pointer is null
      // and their look is left as it was.
      if (const bool* aid = AidSwitch(*car)) UpdateState(*aid);
      break;
  }
}

// The tint and the pair of objects are separate options, and a button may use both.
void UIDashboardButton::UpdateState(bool on) {
  if (useStateColor)
    if (engine::ui::Image* i = image.get()) i->set_color(on ? colorON : colorOFF);
  if (useStateImage) {
    if (engine::GameObject* go = objectON.get()) go->SetActive(on);
    if (engine::GameObject* go = objectOFF.get()) go->SetActive(!on);
  }
}

// An aid lights while it acts, and only while it is switched on; the parking light follows the
// handbrake.
void UIDashboardButton::Update() {
  engine::ui::Image* lit = objectImageON.get();
  if (!lit || (!isAid() && _buttonType != Type::Park)) return;
  vehicle::CarController* car = PlayerVehicle();
  if (!car) return;
  const vehicle::DrivingAids& aids = car->aids;
  bool acting = false;
  switch (_buttonType) {
    case Type::ABS: acting = aids.ABSActing; break;
    case Type::ESP: acting = aids.ESPActing; break;
    case Type::TCS: acting = aids.TCSActing; break;
    // The steering helper is shown as acting while the car reports understeer.
    case Type::SH: acting = aids.understeer; break;
    // Input must exceed 0.1, so a light touch of the handbrake leaves the lamp dark. Returning
    // here also keeps Park away from the AidSwitch dereference below, which would be null for it.
    case Type::Park: lit->set_color(car->handbrakeInput() > kParkLitAbove ? colorON : colorOFF); return;
    default: return;
  }
  // A switched-off aid is not tinted here, which leaves the colour to UpdateState.
  if (*AidSwitch(*car)) lit->set_color(acting ? colorON : colorOFF);
}

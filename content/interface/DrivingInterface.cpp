/*
 * Builds the canvas used while driving, the control scheme switches shown in the settings popup,
 * and the object that keeps the control style in step with the chosen scheme. Most parts are put
 * together on an inactive object and switched on at the end, so their components wake with their
 * fields set. The dashboard looks for the settings popup, so the app-wide interface has to exist
 * first for that link to be made. BuildControlStyle needs the root that Build returns: it copies
 * the touch driver's panel list, and the order of that list ties schemes, panels and styles
 * together.
 */
#include "content/interface/DrivingInterface.hpp"

#include <cstddef>
#include <optional>
#include <string>

#include "cars/CarHPBar.hpp"
#include "cars/GameplayInputController.hpp"  // control style
#include "cars/GameplaySettingManager.hpp"   // control style
#include "content/interface/Widgets.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/DisplaySize.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "ui/controls/UIBoosterButton.hpp"
#include "ui/controls/UICarInputLayout.hpp"
#include "ui/controls/UIChangeControllerButton.hpp"
#include "ui/controls/UIDragAndZoomArea.hpp"  // camera orbit
#include "ui/controls/UIMobileController.hpp"
#include "ui/dashboard/UIDashboard.hpp"
#include "ui/dashboard/UIDashboardButton.hpp"
#include "ui/framework/PopupSettings.hpp"
#include "ui/framework/UIAnim.hpp"
#include "vehicle/InputManager.hpp"
#include "vehicle/MobileButtons.hpp"
#include "vehicle/SteeringWheelControl.hpp"
#include "vehicle/TouchButton.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace {

using engine::Vector2;

// An image that shows a state and takes no touches.
engine::ui::Image* Picture(const std::string& name, engine::GameObject* parent, Vector2 offset, Vector2 size) {
  auto* image = widgets::Rect(name, parent, offset, size)->AddComponent<engine::ui::Image>();
  // A touch on the picture goes to whatever lies behind it.
  image->raycastTarget = false;
  return image;
}

// The dashboard spans the whole root, so its children's offsets are screen positions from the
// centre. Its object stays off until every field is set; a new widget belongs before the final
// SetActive.
void BuildDashboard(engine::GameObject* root) {
  engine::GameObject* go = widgets::Rect("Dashboard", root, {}, widgets::RectOf(root)->sizeDelta());
  go->SetActive(false);
  auto* dash = go->AddComponent<UIDashboard>();
  dash->speedValue = widgets::Label("SpeedValue", go, {-330.0f, 860.0f}, {240.0f, 90.0f}, "0");
  dash->speedLabel = widgets::Label("SpeedLabel", go, {-330.0f, 780.0f}, {240.0f, 60.0f});
  dash->gearValue = widgets::Label("GearValue", go, {-100.0f, 860.0f}, {120.0f, 90.0f}, "N");
  dash->gearSign = Picture("GearSign", go, {-100.0f, 780.0f}, {80.0f, 40.0f});
  dash->RPMFiller = Picture("RPM", go, {160.0f, 860.0f}, {320.0f, 40.0f});
  // The first list pairs colours with positions, the second alphas with positions. Blended
  // linearly, the filler is white at 0, about (1, 0.6, 0.55) at 0.5 and red at 1, and stays opaque
  // throughout.
  dash->PRMFillerColor.SetKeys({{engine::Color::white(), 0.0f}, {engine::Color{1.0f, 0.2f, 0.1f, 1.0f}, 1.0f}},
                               {{1.0f, 0.0f}, {1.0f, 1.0f}});

  // The bar has its own off and on steps, but its parent is still inactive when it is switched on,
  // so it becomes active together with the dashboard.
  engine::GameObject* hp = widgets::Rect("HP", go, {160.0f, 780.0f}, {320.0f, 60.0f});
  hp->SetActive(false);
  auto* bar = hp->AddComponent<CarHPBar>();
  bar->filler = Picture("Filler", hp, {}, {320.0f, 40.0f});
  // The bar's field is given a plain Text here, not the TextLabel that widgets::Label makes, so
  // this one is put together by hand.
  auto* hpText = widgets::Rect("Value", hp, {}, {200.0f, 50.0f})->AddComponent<engine::ui::Text>();
  hpText->raycastTarget = false;
  bar->hpText = hpText;
  hp->SetActive(true);
  dash->hp = bar;

  dash->resetCar = widgets::Button("ButtonReset", go, {-380.0f, 680.0f}, "RESET");
  dash->resetCarImage = dash->resetCar->GetComponent<engine::ui::Image>();
  dash->teleport = widgets::Button("ButtonTeleport", go, {0.0f, 680.0f}, "TELEPORT");
  dash->repairCar = widgets::Button("ButtonRepair", go, {380.0f, 680.0f}, "REPAIR");
  dash->skipMission = widgets::Button("ButtonSkip", go, {-380.0f, 550.0f}, "QUIT");
  // Starts hidden on its own, while the rest of the dashboard shows.
  dash->skipMission->gameObject()->SetActive(false);
  dash->homeButton = widgets::Button("ButtonHome", go, {380.0f, 550.0f}, "GARAGE");
  // The search takes in inactive objects too, so a hidden popup is still found. With no settings
  // popup present, the field keeps its default.
  if (PopupSettings* settings = engine::FindObjectOfType<PopupSettings>(true)) dash->settingPopup = settings->anim;

  engine::GameObject* miniMap = widgets::Rect("MiniMap", go, {380.0f, 360.0f}, {240.0f, 240.0f});
  dash->miniMap = miniMap;
  dash->miniMapWarning = Picture("Warning", miniMap, {}, {240.0f, 240.0f});
  // A 1 by 1 rect that serves as a point to hang things on, halfway between the speed value at y
  // 860 and its label at 780.
  dash->displayItems = widgets::Rect("Displays", go, {-330.0f, 820.0f}, {1.0f, 1.0f});
  engine::GameObject* stats = widgets::Rect("QuestStats", go, {0.0f, 440.0f}, {600.0f, 100.0f});
  dash->questStats = stats;
  // The three counters are handed over as objects, not labels, so each can be shown or hidden
  // separately.
  dash->questTimeOut = widgets::Label("TimeOut", stats, {-200.0f, 0.0f}, {180.0f, 80.0f})->gameObject();
  dash->carOrder = widgets::Label("CarOrder", stats, {0.0f, 0.0f}, {180.0f, 80.0f})->gameObject();
  dash->collisionCounter = widgets::Label("Collisions", stats, {200.0f, 0.0f}, {180.0f, 80.0f})->gameObject();
  // Hides the whole group; the counters' own active flags stay on, so showing the group brings
  // back all three.
  stats->SetActive(false);
  go->SetActive(true);
}

// The object's name comes from the type, so the widget's path follows TypeName. The type is set
// while the object is off, so the button wakes knowing which function it has.
void FunctionButton(engine::GameObject* parent, UIDashboardButton::ButtonType type, float y) {
  engine::GameObject* go = widgets::Panel(UIDashboardButton::TypeName(type), parent, {0.0f, y}, {100.0f, 85.0f});
  go->SetActive(false);
  auto* button = go->AddComponent<UIDashboardButton>();
  button->_buttonType = type;
  button->image = go->GetComponent<engine::ui::Image>();
  button->objectON = Picture("On", go, {}, {80.0f, 70.0f})->gameObject();
  button->objectOFF = Picture("Off", go, {}, {80.0f, 70.0f})->gameObject();
  go->SetActive(true);
}

void BuildFunctionButtons(engine::GameObject* root) {
  engine::GameObject* go = widgets::Rect("Functions", root, {-470.0f, 0.0f}, {120.0f, 900.0f});
  using Type = UIDashboardButton::ButtonType;
  // Buttons are 85 high and 95 apart, leaving gaps of 10. The ten run from y 420 down to 420 - 9 *
  // 95 = -435.
  float y = 420.0f;
  // The order of this list alone decides the order on screen, from top to bottom.
  for (Type type : {Type::ABS, Type::ESP, Type::TCS, Type::SH, Type::Headlights, Type::LeftIndicator,
                    Type::RightIndicator, Type::HazardLights, Type::SlowMo, Type::Park}) {
    FunctionButton(go, type, y);
    y -= 95.0f;
  }
}

// The ads button lies beside the booster, over it, so a touch on it is not a touch on the booster.
void Booster(engine::GameObject* parent, UIBoosterButton::BoosterType type, float y) {
  // The holder carries the type's name and has two children, the booster panel and the ads button.
  // Only the panel is switched off during assembly.
  engine::GameObject* holder = widgets::Rect(UIBoosterButton::TypeName(type), parent, {0.0f, y}, {170.0f, 170.0f});
  engine::GameObject* go = widgets::Panel("Booster", holder, {}, {170.0f, 170.0f});
  go->SetActive(false);
  auto* booster = go->AddComponent<UIBoosterButton>();
  booster->type = type;
  engine::GameObject* stock = widgets::Rect("Stock", go, {0.0f, -60.0f}, {100.0f, 50.0f});
  booster->ownerGroup = stock;
  booster->ownerContent = widgets::Label("Count", stock, {}, {100.0f, 50.0f}, "0");
  booster->processImage = Picture("Progress", go, {}, {150.0f, 150.0f});
  engine::ui::TextLabel* caption = nullptr;
  booster->buttonGetByAds = widgets::Button("ButtonAds", holder, {}, "", &caption);
  // Replaces the button's default size, so it covers the 170 by 170 booster exactly.
  widgets::RectOf(booster->buttonGetByAds->gameObject())->set_sizeDelta({170.0f, 170.0f});
  booster->buttonGetByAdsContent = caption;
  go->SetActive(true);
}

// The centres are 200 apart and the boosters 170 high, so 30 units stay free between them.
void BuildBoosters(engine::GameObject* root) {
  engine::GameObject* go = widgets::Rect("Boosters", root, {420.0f, 60.0f}, {180.0f, 400.0f});
  Booster(go, UIBoosterButton::BoosterType::Nitro, 100.0f);
  Booster(go, UIBoosterButton::BoosterType::Shield, -100.0f);
}

// Also makes the left and right steering buttons: any square that needs a held touch.
vehicle::TouchButton* Pedal(const char* name, engine::GameObject* panel, Vector2 offset) {
  return widgets::Panel(name, panel, offset, {190.0f, 190.0f})->AddComponent<vehicle::TouchButton>();
}

// P must have the fields gasButton, brakeButton and handBrake, and its pointer must fit the
// layout's panel field. Steering is added by the caller, as it differs between panels. The pedals
// are 220 apart and 190 wide, so they do not touch.
template <class P>
P* ControlPanel(const char* name, engine::GameObject* controls) {
  engine::GameObject* go = widgets::Rect(name, controls, {}, widgets::RectOf(controls)->sizeDelta());
  auto* panel = go->AddComponent<P>();
  go->AddComponent<UICarInputLayout>()->panel = panel;  // the panel as a layout of the control styles
  panel->gasButton = Pedal("Gas", go, {420.0f, -130.0f});
  panel->brakeButton = Pedal("Brake", go, {200.0f, -130.0f});
  panel->handBrake = Pedal("Handbrake", go, {420.0f, 90.0f});
  // Left off because the three panels fill the same area and would cover one another; the chosen
  // one is shown later.
  go->SetActive(false);
  return panel;
}

// The driver's object stays off until its panel list is filled.
void BuildControls(engine::GameObject* root) {
  engine::GameObject* go = widgets::Rect("Controls", root, {0.0f, -700.0f}, {1080.0f, 500.0f});
  go->SetActive(false);
  auto* driver = go->AddComponent<vehicle::MobileButtons>();

  auto* touch = ControlPanel<UITouchSceenController>("TouchPanel", go);
  // Steering mirrors the pedals: x -420 and -200 against 420 and 200 on the right.
  touch->leftButton = Pedal("Left", touch->gameObject(), {-420.0f, -130.0f});
  touch->rightButton = Pedal("Right", touch->gameObject(), {-200.0f, -130.0f});

  auto* wheel = ControlPanel<UISteeringWheelController>("WheelPanel", go);
  wheel->steeringWheel = widgets::Panel("Wheel", wheel->gameObject(), {-300.0f, -30.0f}, {380.0f, 380.0f})
                             ->AddComponent<vehicle::SteeringWheelControl>();

  auto* tilt = ControlPanel<UIGyroController>("TiltPanel", go);
  // The position in this list is the panel's number, which StyleOf turns into a control style.
  // Reordering the panels without the styles would show the wrong one.
  driver->panels = {touch, wheel, tilt};
  // Off the phones the package takes its controls elsewhere: the touch driver would overwrite them.
  go->SetActive(vehicle::VehiclePackage::settings().mobileController);
}

void SchemeSwitch(const char* name, engine::GameObject* parent, engine::ui::ToggleGroup* group,
                  vehicle::MobileController scheme, float x) {
  // A scheme other than touch or wheel is labelled TILT, so a fourth one would need its own case.
  widgets::Label(std::string(name) + "Label", parent, {x, 50.0f}, {260.0f, 60.0f},
                 scheme == vehicle::MobileController::TouchScreen      ? "BUTTONS"
                 : scheme == vehicle::MobileController::SteeringWheel ? "WHEEL"
                                                                       : "TILT");
  engine::ui::Toggle* toggle = widgets::Toggle(name, parent, {x, -20.0f});
  // The shared group keeps the choice exclusive: turning one scheme on turns the others off.
  toggle->set_group(group);
  engine::GameObject* go = toggle->gameObject();
  auto* change = go->AddComponent<UIChangeControllerButton>();
  change->controller = scheme;
  change->toggle = toggle;
  // Placed at x 0 and not at the switch's own x, so the sliders of all three schemes share one
  // spot.
  engine::ui::Slider* slider = widgets::Slider(std::string(name) + "Sensitivity", parent, {0.0f, -110.0f});
  // The range is set before the value, so that 1 falls inside 0.2 to 2. Setting it without
  // notifying keeps the building of the slider from counting as a change.
  slider->set_minValue(0.2f);
  slider->set_maxValue(2.0f);
  slider->SetValueWithoutNotify(1.0f);
  change->slider = slider;
}

// ---- control style ----
std::optional<GameplayInputController::ControlStyle> StyleOf(vehicle::MobileController scheme) {
  // Goes from scheme to panel number to style, so panel 1 gives style 1. A scheme without a panel
  // gives no value, and callers then leave the style alone.
  const std::optional<size_t> panel = vehicle::MobileButtons::PanelOf(scheme);
  if (!panel) return std::nullopt;
  return static_cast<GameplayInputController::ControlStyle>(*panel);
}
// ---- end control style ----

}  // namespace

engine::GameObject* DrivingInterface::Build() {
  // Has no parent and is not kept across scene loads, unlike the app-wide root, so each play scene
  // builds its own.
  engine::GameObject* root = widgets::Rect(kRootName, nullptr, {}, engine::DisplaySize::Get());
  root->AddComponent<engine::ui::Canvas>()->sortingOrder = -1;  // below the app-wide popups
  // ---- camera orbit: a drag anywhere below the controls turns the camera ----
  widgets::Panel("DragAndZoomArea", root, {}, engine::DisplaySize::Get())->AddComponent<UIDragAndZoomArea>();
  // ---- end camera orbit ----
  BuildControls(root);
  BuildDashboard(root);
  BuildFunctionButtons(root);
  BuildBoosters(root);
  return root;
}

// Runs while the settings popup is built, so the switches belong to the app-wide interface and
// outlast any driving interface. This "Controls" is a different object from the one under
// DrivingUI. The columns are 300 apart and the labels 260 wide.
void DrivingInterface::BuildControlSettings(engine::GameObject* settingsPopup) {
  engine::GameObject* go = widgets::Rect("Controls", settingsPopup, {0.0f, -360.0f}, {1000.0f, 260.0f});
  auto* group = go->AddComponent<engine::ui::ToggleGroup>();
  SchemeSwitch("ControlTouch", go, group, vehicle::MobileController::TouchScreen, -300.0f);
  SchemeSwitch("ControlWheel", go, group, vehicle::MobileController::SteeringWheel, 0.0f);
  SchemeSwitch("ControlTilt", go, group, vehicle::MobileController::Gyro, 300.0f);
}

// ---- control style ----
void DrivingInterface::BuildControlStyle(engine::Transform* parent, engine::GameObject* drivingInterface) {
  engine::GameObject* go = engine::GameObject::Create("ControlStyle", parent);
  go->AddComponent<GameplaySettingManager>();
  auto* switcher = go->AddComponent<GameplayInputController>();
  // The search includes inactive objects because the touch driver's object is off when on-screen
  // controls are. Without a driving interface the switcher gets no panels. An empty panel still
  // adds a null entry, so later panels keep their numbers.
  if (auto* buttons = drivingInterface ? drivingInterface->GetComponentInChildren<vehicle::MobileButtons>(true) : nullptr)
    for (const auto& panel : buttons->panels) switcher->carUIControllers.emplace_back(panel ? panel->gameObject() : nullptr);
  // Takes over the scheme already in force; the handler below deals with later changes.
  if (const auto style = StyleOf(vehicle::InputManager::mobileController())) switcher->style = *style;
  vehicle::InputManager::onMobileControllerChanged().Add(
      switcher,
      [](vehicle::MobileController scheme) {
        // SwitchStyle is static, so the handler captures nothing. A change to a scheme without a
        // panel leaves the current style in place.
        if (const auto style = StyleOf(scheme)) GameplayInputController::SwitchStyle(*style);
      },
      switcher);
}
// ---- end control style ----

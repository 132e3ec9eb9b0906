/*
 * Fills a play scene with its heads-up widgets in two passes. The first adds the mission widgets
 * to the slots of an existing dashboard; the second builds a separate canvas with the banner,
 * countdown, bars, toasts and flash. In both passes the holding object is inactive while
 * components are added and their fields set, and the small builders rely on that. Rows and toasts
 * that are made later come from templates, which are registered in Resources once and then found
 * there again by path.
 */
#include "content/interface/InGameWidgets.hpp"

#include <memory>
#include <utility>

#include "content/interface/Widgets.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Animator.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/render/DisplaySize.hpp"
#include "ui/dashboard/UIDashboard.hpp"
#include "ui/hud/UIPerfectToast.hpp"
#include "ui/widgets/UICarOrder.hpp"
#include "ui/widgets/UICountdown.hpp"
#include "ui/widgets/UILapCount.hpp"
#include "ui/widgets/UIParkingCollisonCounter.hpp"
#include "ui/widgets/UIProcessBar.hpp"
#include "ui/widgets/UIRaceOrderController.hpp"
#include "ui/widgets/UIRaceOrderItem.hpp"
#include "ui/widgets/UITeleportCount.hpp"
#include "ui/widgets/UITimeout.hpp"
// floating toasts
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "ui/hud/UIFloatToast.hpp"
#include "ui/hud/UIToastItem.hpp"
// level panel and speed-capture flash
#include "ui/widgets/UIInGame.hpp"
#include "ui/widgets/UILevelProcess.hpp"
#include "ui/widgets/UIRankInfo.hpp"
#include "ui/widgets/UISpeedCamera.hpp"
#include "ui/widgets/UISpeedInfo.hpp"

namespace {

constexpr engine::Vector2 kValueSize{220.0f, 70.0f};

// Builder of one line of the race order, run by the template for a given parent. In the 360 wide
// row the place number covers x -170 to -110 and the name -100 to 180, so the two do not touch.
engine::GameObject* RaceOrderRow(engine::Transform* parent) {
  auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>("RaceOrderItem", parent);
  widgets::RectOf(go)->set_sizeDelta({360.0f, 80.0f});
  auto* row = go->AddComponent<UIRaceOrderItem>();
  row->textOrder = widgets::Label("Order", go, {-140.0f, 0.0f}, {60.0f, 80.0f});
  row->textName = widgets::Label("Name", go, {40.0f, 0.0f}, {280.0f, 80.0f});
  return go;
}

// The template registered under `path`, registered with `builder` the first time.
const engine::Prefab* Template(const char* path, engine::Prefab::Builder builder) {
  // Looking up first lets Build run again without registering a path twice. On such a later call
  // the given builder is dropped and the earlier template is returned.
  if (const auto* made = engine::Resources::Load<engine::Prefab>(path)) return made;
  return engine::Resources::RegisterPrefab(path, std::move(builder));
}

engine::AudioClip* GoSound() {
  // Found again by its path on later builds. When it is registered here, Resources takes ownership
  // of the clip and the caller gets a plain pointer that it must not delete.
  if (auto* clip = engine::Resources::Load<engine::AudioClip>(InGameWidgets::kGoSound)) return clip;
  return engine::Resources::Register(InGameWidgets::kGoSound, std::make_unique<engine::AudioClip>("countdown_go", 1.0f));
}

void BuildCountdown(engine::GameObject* root) {
  engine::GameObject* holder = widgets::Rect("Countdown", root, {0.0f, 200.0f}, {400.0f, 300.0f});
  // The component is added before its fields are set. That works because the root is still
  // inactive; under an active root it would wake with them empty.
  auto* countdown = holder->AddComponent<UICountdown>();
  engine::GameObject* animated = widgets::Rect("CountDown", holder, {}, {400.0f, 300.0f});
  auto* animator = animated->AddComponent<engine::Animator>();
  animator->AddState("Idle");
  animator->AddState("Go", 1.0f, false);
  animator->AddTransition("", "Go", "GO");
  countdown->animationCountDown = animator;
  // The signs lie on top of each other at one spot. UIGo holds them in counting order, from index
  // 0 for Sign3 to index 3 for SignGo, so the order of this list matters.
  for (const char* sign : {"Sign3", "Sign2", "Sign1", "SignGo"})
    countdown->UIGo.emplace_back(widgets::Label(sign, animated, {}, {400.0f, 300.0f})->gameObject());
  countdown->GOSound = GoSound();
}

void BuildProcessBar(engine::GameObject* root) {
  engine::GameObject* go = widgets::Rect("ProcessBar", root, {0.0f, -300.0f}, {520.0f, 60.0f});
  auto* fill = widgets::Rect("Fill", go, {}, {520.0f, 60.0f})->AddComponent<engine::ui::Image>();
  fill->raycastTarget = false;
  // The filler picture goes to the bar through imageFiller. The title sits 60 above the bar's
  // centre, and with both 60 high it rests directly on the bar.
  auto* bar = go->AddComponent<UIProcessBar>();
  bar->imageFiller = fill;
  bar->titleText = widgets::Label("Title", go, {0.0f, 60.0f}, {520.0f, 60.0f});
}

// ---- level panel and speed-capture flash ----
// Between the mission stats and the boosters, clear of the dashboard's buttons; the toggle hides the
// rank, the gauge and the progress.
void BuildLevelPanel(engine::GameObject* root) {
  engine::GameObject* go = widgets::Rect("LevelPanel", root, {0.0f, 250.0f}, {600.0f, 300.0f});
  auto* panel = go->AddComponent<UIInGame>();
  panel->levelName = widgets::Label("LevelName", go, {0.0f, 110.0f}, {800.0f, 80.0f});
  panel->levelDescription = widgets::Label("LevelDescription", go, {0.0f, 40.0f}, {800.0f, 60.0f});

  auto* rank = widgets::Label("Rank", go, {-220.0f, -40.0f}, {200.0f, 80.0f})->gameObject()->AddComponent<UIRankInfo>();
  // The label and UIRankInfo share one object, so the value is fetched from the component's own
  // object.
  rank->rankValue = rank->GetComponent<engine::ui::TextLabel>();
  panel->rankInfo = rank;

  engine::GameObject* speedGo = widgets::Rect("Speed", go, {0.0f, -40.0f}, {300.0f, 80.0f});
  auto* speed = speedGo->AddComponent<UISpeedInfo>();
  auto* gauge = widgets::Rect("Gauge", speedGo, {}, {300.0f, 40.0f})->AddComponent<engine::ui::Image>();
  gauge->raycastTarget = false;
  speed->speedImage = gauge;
  speed->speedValue = widgets::Label("Value", speedGo, {0.0f, 0.0f}, {200.0f, 80.0f}, "0");
  panel->speedInfo = speed;

  engine::ui::Slider* slider = widgets::Slider("Process", go, {0.0f, -120.0f});
  // The slider only displays progress here; the player must not be able to drag it.
  slider->set_interactable(false);
  auto* process = slider->gameObject()->AddComponent<UILevelProcess>();
  process->slider = slider;
  panel->levelProcess = process;

  panel->hideUiToggle = widgets::Toggle("HideUI", go, {-250.0f, 40.0f});
  panel->hideUiToggle->SetIsOnWithoutNotify(false);  // on hides
  // The level's name and description stay visible, and so does the toggle itself, since hiding it
  // would leave no way to bring the others back.
  panel->hideGOs = {rank->gameObject(), speedGo, slider->gameObject()};
}

// Over everything else, so the flash covers the screen.
void BuildSpeedCamera(engine::GameObject* root) {
  engine::GameObject* go = widgets::Rect("SpeedCamera", root, {}, engine::DisplaySize::Get());
  // Takes the display's size at the moment of building. The picture covers the whole canvas, so
  // without the next line it would catch the touches meant for the widgets beneath.
  auto* flash = widgets::Rect("Splash", go, {}, engine::DisplaySize::Get())->AddComponent<engine::ui::Image>();
  flash->raycastTarget = false;
  go->AddComponent<UISpeedCamera>()->splast = flash;
}
// ---- end level panel and speed-capture flash ----

// ---- floating toasts ----
// A toast's parts: a value toast reads [icon] label value [sub-icon] on one line; a jump toast is its
// icon over one large message.
UIToastItem* ToastItem(const char* name, engine::Transform* parent, engine::Vector2 size) {
  auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
  widgets::RectOf(go)->set_sizeDelta(size);
  // Added before UIToastItem, so the group is already on the object when the item arrives.
  go->AddComponent<engine::ui::CanvasGroup>();
  return go->AddComponent<UIToastItem>();
}

engine::ui::Image* ToastIcon(const char* name, engine::GameObject* toast, engine::Vector2 offset) {
  auto* icon = widgets::Rect(name, toast, offset, {70.0f, 70.0f})->AddComponent<engine::ui::Image>();
  icon->raycastTarget = false;
  return icon;
}

engine::ui::Text* ToastText(const char* name, engine::GameObject* toast, engine::Vector2 offset, engine::Vector2 size) {
  // Toast texts use Text, not the TextLabel that widgets::Label makes, so the touch setting that
  // Label applies has to be made here too.
  auto* text = widgets::Rect(name, toast, offset, size)->AddComponent<engine::ui::Text>();
  text->raycastTarget = false;
  return text;
}

engine::GameObject* ValueToast(engine::Transform* parent) {
  UIToastItem* item = ToastItem("ValueToast", parent, {640.0f, 90.0f});
  engine::GameObject* go = item->gameObject();
  // The parts fill the 640 wide line without overlapping: icon from x -315 to -245, message -240
  // to 20, value 20 to 240 and second icon 245 to 315.
  item->prefixIcon = ToastIcon("PrefixIcon", go, {-280.0f, 0.0f});
  item->message = ToastText("Message", go, {-110.0f, 0.0f}, {260.0f, 90.0f});
  item->valueText = ToastText("Value", go, {130.0f, 0.0f}, {220.0f, 90.0f});
  item->subfixIcon = ToastIcon("SubfixIcon", go, {280.0f, 0.0f});
  return go;
}

engine::GameObject* JumpToast(engine::Transform* parent) {
  UIToastItem* item = ToastItem("JumpToast", parent, {800.0f, 180.0f});
  engine::GameObject* go = item->gameObject();
  // The icon covers y 20 to 90 and the message -90 to 20, so they meet without overlapping. A jump
  // toast leaves valueText and subfixIcon unset, and code that handles both kinds of toast must
  // allow for that.
  item->prefixIcon = ToastIcon("PrefixIcon", go, {0.0f, 55.0f});
  item->message = ToastText("Message", go, {0.0f, -35.0f}, {800.0f, 110.0f});
  return go;
}

// Above the level panel and under the speed camera's flash, which hides it anyway.
void BuildFloatToast(engine::GameObject* root) {
  // The strip covers y 460 to 660, clear of the level panel, whose upper edge is at 400.
  engine::GameObject* go = widgets::Rect("FloatToast", root, {0.0f, 560.0f}, {800.0f, 200.0f});
  engine::GameObject* area = widgets::Rect("Area", go, {}, {800.0f, 200.0f});
  engine::GameObject* toasts = widgets::Rect("Toasts", area, {}, {800.0f, 200.0f});
  auto* layer = go->AddComponent<UIFloatToast>();
  layer->toastItemPrefab = Template(InGameWidgets::kValueToast, &ValueToast);
  layer->jumpToastPrefab = Template(InGameWidgets::kJumpToast, &JumpToast);
  // The two kinds of toast get different parents: valueToastParent is the inner Toasts rect, while
  // parent is the Area around it.
  layer->parent = area->transform();
  layer->valueToastParent = toasts->transform();
}
// ---- end floating toasts ----

// The mission widgets in the dashboard's slots, each woken with its parts in place.
void BuildMissionWidgets(UIDashboard& dash) {
  // Gives null both for an empty slot and for a slot without a label. The widget for that slot is
  // then skipped and the others are still built.
  auto labelOf = [](const engine::Ref<engine::GameObject>& slot) {
    return slot ? slot->GetComponent<engine::ui::TextLabel>() : nullptr;
  };
  // The widget sits on the slot's own object, so it is shown and hidden together with the slot.
  if (engine::ui::TextLabel* time = labelOf(dash.questTimeOut)) time->gameObject()->AddComponent<UITimeout>()->timeText = time;
  if (engine::ui::TextLabel* hits = labelOf(dash.collisionCounter))
    hits->gameObject()->AddComponent<UIParkingCollisonCounter>()->textValue = hits;
  if (engine::ui::TextLabel* place = labelOf(dash.carOrder)) {
    place->gameObject()->AddComponent<UICarOrder>()->textValue = place;
    // The list is a child of the place label, so it follows that label's visibility and position.
    // Its rows come from the shared row template.
    engine::GameObject* order = widgets::Rect("RaceOrder", place->gameObject(), {-380.0f, -300.0f}, {360.0f, 520.0f});
    order->AddComponent<UIRaceOrderController>()->itemPrefab = Template(InGameWidgets::kRaceOrderRow, &RaceOrderRow);
  }
  if (engine::GameObject* stats = dash.questStats.get()) {
    engine::ui::TextLabel* laps = widgets::Label("Laps", stats, {0.0f, 90.0f}, kValueSize);
    laps->gameObject()->AddComponent<UILapCount>()->textValue = laps;
  }
  // The counter needs both the label that shows the number and the button it belongs to. The label
  // stands 70 below the button's centre.
  if (engine::ui::Button* teleport = dash.teleport.get()) {
    engine::ui::TextLabel* count = widgets::Label("Count", teleport->gameObject(), {0.0f, -70.0f}, kValueSize);
    auto* counter = count->gameObject()->AddComponent<UITeleportCount>();
    counter->textValue = count;
    counter->button = teleport;
  }
}

}  // namespace

engine::GameObject* InGameWidgets::Build(engine::Transform* parent, engine::GameObject* drivingInterface) {
  // With no driving interface, or one without a dashboard, the mission widgets are left out and
  // the canvas is still built.
  if (UIDashboard* dash = drivingInterface ? drivingInterface->GetComponentInChildren<UIDashboard>(true) : nullptr) {
    engine::GameObject* holder = dash->gameObject();
    // The dashboard may be off already. Its state is kept and put back, so that adding widgets
    // neither shows a hidden dashboard nor hides a visible one.
    const bool active = holder->activeSelf();
    holder->SetActive(false);
    BuildMissionWidgets(*dash);
    holder->SetActive(active);
  }

  // Rect takes a GameObject as parent but a Transform is given here, so the root is made without a
  // parent and attached in the next step.
  engine::GameObject* root = widgets::Rect(kRootName, nullptr, {}, engine::DisplaySize::Get());
  root->transform()->SetParent(parent, false);
  root->SetActive(false);  // the widgets wake with their parts in place
  root->AddComponent<engine::ui::Canvas>();
  engine::ui::TextLabel* banner = widgets::Label("Banner", root, {0.0f, 300.0f}, {900.0f, 120.0f});
  banner->gameObject()->AddComponent<UIPerfectToast>();
  // The order of these calls is the stacking order of the canvas: a later part lies over the
  // earlier ones. Moving the speed camera up would put its flash beneath other widgets.
  BuildCountdown(root);
  BuildProcessBar(root);
  BuildLevelPanel(root);
  BuildFloatToast(root);  // floating toasts
  BuildSpeedCamera(root);
  root->SetActive(true);
  return root;
}

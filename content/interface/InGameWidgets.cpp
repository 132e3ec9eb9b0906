#include "content/interface/InGameWidgets.hpp"

#include <memory>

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
#include "engine/ui/TextLabel.hpp"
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

namespace {

constexpr engine::Vector2 kValueSize{220.0f, 70.0f};

engine::GameObject* RaceOrderRow(engine::Transform* parent) {
  auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>("RaceOrderItem", parent);
  widgets::RectOf(go)->set_sizeDelta({360.0f, 80.0f});
  auto* row = go->AddComponent<UIRaceOrderItem>();
  row->textOrder = widgets::Label("Order", go, {-140.0f, 0.0f}, {60.0f, 80.0f});
  row->textName = widgets::Label("Name", go, {40.0f, 0.0f}, {280.0f, 80.0f});
  return go;
}

const engine::Prefab* RaceOrderTemplate() {
  if (const auto* made = engine::Resources::Load<engine::Prefab>(InGameWidgets::kRaceOrderRow)) return made;
  return engine::Resources::RegisterPrefab(InGameWidgets::kRaceOrderRow, &RaceOrderRow);
}

engine::AudioClip* GoSound() {
  if (auto* clip = engine::Resources::Load<engine::AudioClip>(InGameWidgets::kGoSound)) return clip;
  return engine::Resources::Register(InGameWidgets::kGoSound, std::make_unique<engine::AudioClip>("countdown_go", 1.0f));
}

void BuildCountdown(engine::GameObject* root) {
  engine::GameObject* holder = widgets::Rect("Countdown", root, {0.0f, 200.0f}, {400.0f, 300.0f});
  auto* countdown = holder->AddComponent<UICountdown>();
  engine::GameObject* animated = widgets::Rect("CountDown", holder, {}, {400.0f, 300.0f});
  auto* animator = animated->AddComponent<engine::Animator>();
  animator->AddState("Idle");
  animator->AddState("Go", 1.0f, false);
  animator->AddTransition("", "Go", "GO");
  countdown->animationCountDown = animator;
  for (const char* sign : {"Sign3", "Sign2", "Sign1", "SignGo"})
    countdown->UIGo.emplace_back(widgets::Label(sign, animated, {}, {400.0f, 300.0f})->gameObject());
  countdown->GOSound = GoSound();
}

void BuildProcessBar(engine::GameObject* root) {
  engine::GameObject* go = widgets::Rect("ProcessBar", root, {0.0f, -300.0f}, {520.0f, 60.0f});
  auto* fill = widgets::Rect("Fill", go, {}, {520.0f, 60.0f})->AddComponent<engine::ui::Image>();
  fill->raycastTarget = false;
  auto* bar = go->AddComponent<UIProcessBar>();
  bar->imageFiller = fill;
  bar->titleText = widgets::Label("Title", go, {0.0f, 60.0f}, {520.0f, 60.0f});
}

// The mission widgets in the dashboard's slots, each woken with its parts in place.
void BuildMissionWidgets(UIDashboard& dash) {
  auto labelOf = [](const engine::Ref<engine::GameObject>& slot) {
    return slot ? slot->GetComponent<engine::ui::TextLabel>() : nullptr;
  };
  if (engine::ui::TextLabel* time = labelOf(dash.questTimeOut)) time->gameObject()->AddComponent<UITimeout>()->timeText = time;
  if (engine::ui::TextLabel* hits = labelOf(dash.collisionCounter))
    hits->gameObject()->AddComponent<UIParkingCollisonCounter>()->textValue = hits;
  if (engine::ui::TextLabel* place = labelOf(dash.carOrder)) {
    place->gameObject()->AddComponent<UICarOrder>()->textValue = place;
    engine::GameObject* order = widgets::Rect("RaceOrder", place->gameObject(), {-380.0f, -300.0f}, {360.0f, 520.0f});
    order->AddComponent<UIRaceOrderController>()->itemPrefab = RaceOrderTemplate();
  }
  if (engine::GameObject* stats = dash.questStats.get()) {
    engine::ui::TextLabel* laps = widgets::Label("Laps", stats, {0.0f, 90.0f}, kValueSize);
    laps->gameObject()->AddComponent<UILapCount>()->textValue = laps;
  }
  if (engine::ui::Button* teleport = dash.teleport.get()) {
    engine::ui::TextLabel* count = widgets::Label("Count", teleport->gameObject(), {0.0f, -70.0f}, kValueSize);
    auto* counter = count->gameObject()->AddComponent<UITeleportCount>();
    counter->textValue = count;
    counter->button = teleport;
  }
}

}  // namespace

engine::GameObject* InGameWidgets::Build(engine::Transform* parent, engine::GameObject* drivingInterface) {
  if (UIDashboard* dash = drivingInterface ? drivingInterface->GetComponentInChildren<UIDashboard>(true) : nullptr) {
    engine::GameObject* holder = dash->gameObject();
    const bool active = holder->activeSelf();
    holder->SetActive(false);
    BuildMissionWidgets(*dash);
    holder->SetActive(active);
  }

  engine::GameObject* root = widgets::Rect(kRootName, nullptr, {}, engine::DisplaySize::Get());
  root->transform()->SetParent(parent, false);
  root->SetActive(false);  // the widgets wake with their parts in place
  root->AddComponent<engine::ui::Canvas>();
  engine::ui::TextLabel* banner = widgets::Label("Banner", root, {0.0f, 300.0f}, {900.0f, 120.0f});
  banner->gameObject()->AddComponent<UIPerfectToast>();
  BuildCountdown(root);
  BuildProcessBar(root);
  root->SetActive(true);
  return root;
}

/*
 * Builds the garage's three popups and puts the widgets they work with into their fields. The
 * three go through the same steps: PopupPanel makes an inactive panel with a popup animator, the
 * popup's own component is added and given its widgets, and the object is switched on last. The
 * garage popup has to be built before the new-vehicle offer, because its carousels register the
 * card that the offer loads. UpgradeRow and Marker make the repeated parts of the upgrade panel.
 */
#include "content/interface/GaragePopups.hpp"

#include <string>

#include "content/interface/GarageInterface.hpp"
#include "content/interface/Widgets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/garage/PopupCashedUp.hpp"
#include "ui/garage/PopupGarage.hpp"
#include "ui/garage/PopupSelectNewUnlock.hpp"
#include "ui/garage/UISelectVehicle.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/resources/Resources.hpp"
#include "ui/garage/UIPaintListView.hpp"
#include "ui/garage/UIVehicleListView.hpp"
#include "ui/garage/UIWheelListView.hpp"
#include "ui/garage/UIUpgradeItem.hpp"
#include "ui/garage/UpgradeListener.hpp"
#include "ui/garage/UpgradeStep.hpp"

namespace {

// A popup panel at the root's centre with its animator, inactive until its parts are set.
UIAnim* PopupPanel(const char* name, engine::GameObject* root, engine::Vector2 size) {
  engine::GameObject* go = widgets::Panel(name, root, {}, size);
  // Switched off before a component is added, so that none wakes with empty fields. The caller
  // must switch the object on once the popup is filled, or it stays off.
  go->SetActive(false);
  auto* anim = go->AddComponent<UIAnim>();
  anim->navigation = NavigationType::Popup;
  return anim;
}

// A small picture for a mark such as a lock or a check. It takes no touches, so a mark lying over
// a button does not swallow the button's clicks.
engine::GameObject* Marker(const char* name, engine::GameObject* parent, engine::Vector2 offset) {
  engine::GameObject* go = widgets::Rect(name, parent, offset, {120.0f, 60.0f});
  go->AddComponent<engine::ui::Image>()->raycastTarget = false;
  return go;
}

UIUpgradeItem* UpgradeRow(int index, engine::GameObject* panel) {
  // Rows run downwards: index 0 stands at y 300 and index 3 at -300. With a height of 180 and a
  // pitch of 200, neighbours are 20 apart.
  const float y = 300.0f - 200.0f * static_cast<float>(index);
  engine::GameObject* go = widgets::Rect("Row" + std::to_string(index), panel, {0.0f, y}, {1000.0f, 180.0f});
  go->SetActive(false);
  auto* row = go->AddComponent<UIUpgradeItem>();
  row->nameLabel = widgets::Label("Name", go, {-350.0f, 50.0f}, {280.0f, 60.0f});
  row->changeLabel = widgets::Label("Change", go, {-120.0f, 50.0f}, {160.0f, 60.0f});
  row->currentLabel = widgets::Label("Current", go, {60.0f, 50.0f}, {160.0f, 60.0f});
  row->maxLabel = widgets::Label("Max", go, {220.0f, 50.0f}, {160.0f, 60.0f});
  row->upgradeButton = widgets::Button("ButtonUpgrade", go, {380.0f, 0.0f}, "UPGRADE");
  row->updatePrice = widgets::Label("Price", go, {380.0f, -70.0f}, {200.0f, 50.0f});
  // Both marks share the centre of the upgrade button; which of them shows is not decided here.
  row->maxObject = Marker("MaxMark", go, {380.0f, 0.0f});
  row->lockObject = Marker("Lock", go, {380.0f, 0.0f});
  engine::GameObject* pips = widgets::Rect("Pips", go, {-100.0f, -40.0f}, {600.0f, 50.0f});
  for (int j = 0; j < GaragePopups::kPipsPerRow; ++j) {
    // Ten pips, 60 apart, have their centres from x -270 to 270. Being 50 wide, they end 5 short
    // of the 600 wide strip on both sides. Their order in upgradeSteps is left to right.
    engine::GameObject* pip = widgets::Rect("Pip" + std::to_string(j), pips, {-270.0f + 60.0f * j, 0.0f}, {50.0f, 40.0f});
    auto* step = pip->AddComponent<UpgradeStep>();
    step->checkmark = Marker("Check", pip, {});
    row->upgradeSteps.push_back(step);
  }
  go->SetActive(true);
  return row;
}

}  // namespace

void GaragePopups::Build(engine::GameObject* root) {
  BuildGaragePopup(root);
  BuildNewVehicleOffer(root);
  BuildRepairPopup(root);
}

void GaragePopups::BuildNewVehicleOffer(engine::GameObject* root) {
  UIAnim* anim = PopupPanel("PopupSelectNewUnlock", root, {1400.0f, 900.0f});
  engine::GameObject* go = anim->gameObject();
  auto* offer = go->AddComponent<PopupSelectNewUnlock>();
  offer->anim = anim;
  engine::Prefab* card = engine::Resources::Load<engine::Prefab>(GarageInterface::kVehicleCard);
  // Addresses of the offer's own fields, in the order of the names below, so that one loop fills
  // all three. Without a loaded card the loop does not run and the fields stay unset, but the
  // popup is still switched on.
  engine::Ref<UISelectVehicle>* slots[] = {&offer->uiCurrent, &offer->newVehicleSelect_00, &offer->newVehicleSelect_01};
  const char* names[] = {"Current", "Vehicle00", "Vehicle01"};
  for (int slot = 0; slot < 3 && card; ++slot) {
    engine::GameObject* built = engine::Instantiate(card, go->transform());
    built->set_name(names[slot]);
    // Slots 0, 1 and 2 land at x -420, 0 and 420, which puts the current vehicle on the left.
    widgets::RectOf(built)->set_anchoredPosition({(static_cast<float>(slot) - 1.0f) * 420.0f, 80.0f});
    *slots[slot] = built->GetComponent<UISelectVehicle>();
  }
  go->SetActive(true);
}

void GaragePopups::BuildRepairPopup(engine::GameObject* root) {
  UIAnim* anim = PopupPanel("PopupCashedUp", root, {900.0f, 700.0f});
  engine::GameObject* go = anim->gameObject();
  auto* popup = go->AddComponent<PopupCashedUp>();
  popup->anim = anim;
  popup->title = widgets::Label("Title", go, {0.0f, 250.0f}, {820.0f, 100.0f});
  popup->message = widgets::Label("Message", go, {0.0f, 40.0f}, {820.0f, 300.0f});
  engine::ui::TextLabel* caption = nullptr;
  // One caption variable serves both buttons. The next Button call overwrites it, so this caption
  // must be stored before the cash button is made.
  popup->repairByAdsButton = widgets::Button("ButtonRepairByAds", go, {200.0f, -250.0f}, "", &caption);
  popup->repairByAdsButtonContent = caption;
  popup->repairByCashButton = widgets::Button("ButtonRepairByCash", go, {-200.0f, -250.0f}, "", &caption);
  popup->repairByCashButtonContent = caption;
  go->SetActive(true);
}

void GaragePopups::BuildGaragePopup(engine::GameObject* root) {
  UIAnim* anim = PopupPanel("PopupGarage", root, {1080.0f, 1920.0f});
  engine::GameObject* go = anim->gameObject();
  auto* garage = go->AddComponent<PopupGarage>();
  garage->anim = anim;
  const char* tabs[] = {"TabVehicles", "TabWheels", "TabPaints"};
  for (int i = 0; i < 3; ++i) {
    engine::ui::Toggle* tab = widgets::Toggle(tabs[i], go, {-300.0f + 300.0f * static_cast<float>(i), 850.0f});
    tab->set_isOn(false);
    // The order in toggles counts: the vehicles tab goes in first, to agree with the
    // SetTabIndex(0) below.
    garage->toggles.push_back(tab);
  }
  const GarageCarousels carousels = GarageInterface::BuildCarousels(go);
  garage->vehicleListView = carousels.vehicles;
  garage->wheelListView = carousels.wheels;
  garage->painListView = carousels.paints;
  garage->repairButton = widgets::Button("ButtonRepair", go, {400.0f, 700.0f}, "REPAIR");
  // Each showing of the garage starts on the vehicles.
  anim->onShowStart.Bind([garage] { garage->SetTabIndex(0); }, garage);
  engine::GameObject* upgrades = widgets::Rect("Upgrades", go, {0.0f, -300.0f}, {1000.0f, 900.0f});
  // The upgrade panel gets its own off and on, so UpgradeListener wakes with its rows already
  // listed, in the order of their index.
  upgrades->SetActive(false);
  auto* panel = upgrades->AddComponent<UpgradeListener>();
  for (int i = 0; i < kUpgradeRows; ++i) panel->upgradesItems.push_back(UpgradeRow(i, upgrades));
  upgrades->SetActive(true);
  go->SetActive(true);
}

#pragma once
// The garage popup of the main scene: three tabs, each with an item carousel (vehicles 0, wheels 1,
// paints 2 and any further tab), the purchases and selections made through the carousels' action
// rows, and the repair of the car in the showroom.
//
// Selection: an owned vehicle becomes the current one and is saved; an unowned one is only
// previewed (announced through the catalogue's changed event). An owned wheel or paint is written to
// the current vehicle and saved; an unowned one is previewed. Purchases: soft currency (a shortfall
// shows the toast and the shop; the wheel carousel only the shop) or a number of rewarded videos,
// counted on the item; an item below the player's unlock level is not sold. The repair (button,
// race gate and dialog) always concerns the current vehicle, whatever the showroom previews. One
// instance (`instance`).
#include <functional>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class PaintBase;
class PlayerControllerBase;
class UIAnim;
class UIItemCarousel;
class UIPaintListView;
class UISelectVehicle;
class UIVehicleListView;
class UIWheelListView;
class VehicleBase;
class WheelBase;
namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

class PopupGarage : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;
  static constexpr float kRepairButtonBelowHp = 0.95f;  // health fraction under which the repair button shows
  static constexpr const char* kRepairPlacement = "gara";

  engine::Ref<UIAnim> anim;
  std::vector<engine::Ref<engine::ui::Toggle>> toggles;  // tab order
  engine::Ref<UIVehicleListView> vehicleListView;
  engine::Ref<UIWheelListView> wheelListView;
  engine::Ref<UIPaintListView> painListView;
  engine::Ref<engine::ui::Button> repairButton;

  static PopupGarage* instance();
  static void SetTab(int index);
  // Opens the repair dialog for the current vehicle's car (the showroom returns to it from a
  // preview); `onRepaired` runs after its repair.
  static void ShowRepair(Action onRepaired);
  // The current vehicle's health fraction: the showroom car's, or while the showroom previews
  // another vehicle, what the current vehicle's damage file holds; 1 without a showroom car.
  static float GetCurrentCarHPPercent();

  void SetTabIndex(int index);
  void SwitchData(int index);
  // The cards of what the current vehicle really uses become current in all three carousels.
  void ResetUnlocked();
  void InitData();
  void CleanData();
  void ShowCrashUp(Action onRepaired);

  // The showroom spawned a car.
  void OnCarChanged(PlayerControllerBase* controller);
  // The showroom car was repaired.
  void OnCarRepaired(int health);

  PlayerControllerBase* currentController() const { return currentController_.get(); }
  int lastIndex() const { return lastIndex_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void WireVehicles();
  void OnVehicleCardChanged(UISelectVehicle* card);
  // The wheel or paint carousel over its catalogue, for the current vehicle's slot `slotId`.
  template <class Carousel, class Catalogue>
  void WireItems(Carousel* carousel, Catalogue* (*catalogue)(), const char* slotId, bool toastOnShortfall);
  template <class Carousel, class Catalogue>
  void ShowItems(Carousel* carousel, Catalogue* (*catalogue)(), const char* slotId, bool shown);
  template <class Carousel, class Catalogue>
  void ScrollToItemInUse(Carousel& carousel, Catalogue* (*catalogue)(), const char* slotId, Action onDone);
  template <class Item, class Catalogue>
  void OnItemChanged(Item* item, const char* slotId, Catalogue* catalogue);
  template <class Item>
  void BuyBySoft(UIItemCarousel& carousel, Item& item, bool toast);
  template <class Item>
  void BuyByAds(UIItemCarousel& carousel, Item& item);
  void Own(VehicleBase& vehicle);
  void Own(WheelBase& wheel);
  void Own(PaintBase& paint);
  void ShowCurrentVehicle();

  engine::Ref<PlayerControllerBase> currentController_;
  Action onRepaired_;
  int lastIndex_ = -1;
};

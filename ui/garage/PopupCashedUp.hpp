#pragma once
// The repair dialog of a badly damaged car: a free repair for a rewarded video (the confirm button,
// "FREE") or a repair paid in soft currency (the cancel button, "-<price> $") followed by an
// interstitial. During play the player's driver opens it (control given back, placement "in_game");
// in the garage the garage popup opens it for the showroom car (control kept off, "gara"). The
// answers run after the dialog has hidden, so the ads start over the scene, not over the dialog.
// One instance (`instance`).
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "ui/framework/UIAnimTypes.hpp"

class PlayerControllerBase;
class UIAnim;
namespace engine::ui {
class Button;
class TextLabel;
}  // namespace engine::ui

class PopupCashedUp : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kTitle = "SERIOUSLY DAMAGED!";
  static constexpr const char* kMessage = "<i>WATCH VIDEO ADS TO FREE REPAIR!</i>";
  static constexpr const char* kFreeLabel = "FREE";
  static constexpr const char* kRewardedItem = "repair_car_popup";
  static constexpr const char* kInterstitialItem = "repair_car_popup_";
  static constexpr const char* kPaidReason = "on_repair";
  static constexpr const char* kForceAdReason = "on_repair_force_ad";

  engine::Ref<UIAnim> anim;  // its own object's animator when unset
  engine::Ref<engine::ui::TextLabel> title;
  engine::Ref<engine::ui::TextLabel> message;
  engine::Ref<engine::ui::Button> repairByCashButton;
  engine::Ref<engine::ui::TextLabel> repairByCashButtonContent;
  engine::Ref<engine::ui::Button> repairByAdsButton;
  engine::Ref<engine::ui::TextLabel> repairByAdsButtonContent;

  static PopupCashedUp* instance();
  // The dialog is coming in or up.
  static bool IsShowing();

  // The repair dialog for that car; nothing without an instance or a car.
  static void Show(PlayerControllerBase* controller, int price, bool canControl, const std::string& placement);
  // The general dialog: each answer hides the dialog and runs its action after the hide; the cancel
  // button shows only with a cancel action or caption.
  static void Show(const std::string& title, const std::string& message, const std::string& confirmLabel,
                   Action confirmAction, const std::string& cancelLabel, Action cancelAction, Action onHide);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnAnimStatusChanged(UIAnimStatus status);
  void Present(const std::string& titleText, const std::string& messageText, const std::string& confirmLabel,
               Action confirmAction, const std::string& cancelLabel, Action cancelAction, Action onHide);
};

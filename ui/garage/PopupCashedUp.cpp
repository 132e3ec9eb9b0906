/*
 * Packs the two ways of repairing a car into callbacks and runs them through a general two-button
 * dialog. The car's Show builds the callbacks, and Present fills in the labels and binds each
 * button to the animator's Hide, which receives the matching callback. The car is held by a Ref
 * and looked up again when a repair takes place, because an animation or a video may lie in
 * between. The animator's status event drives the shared flag behind IsShowing, so the dialog
 * never sets that flag when it opens.
 */
#include "ui/garage/PopupCashedUp.hpp"

#include <utility>

#include "cars/PlayerControllerBase.hpp"
#include "data/CurrencyManager.hpp"
#include "data/CurrencyType.hpp"
#include "data/DataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/Wiring.hpp"
#include "ui/framework/AdItemName.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/garage/NotEnoughCurrency.hpp"
#include "ui/missions/RewardedVideo.hpp"
#include "ui/results/EndScreenAds.hpp"
#include "vehicle/CarController.hpp"

namespace {

struct Statics {
  engine::Ref<PopupCashedUp> instance;
  bool isShowing = false;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

void SetLabel(const engine::Ref<engine::ui::TextLabel>& label, const std::string& text) {
  if (engine::ui::TextLabel* l = label.get()) l->set_text(text);
}

// The button's one listener hides the dialog and hands `action` to the hide.
void Answer(engine::ui::Button& button, const engine::Ref<UIAnim>& anim, PopupCashedUp::Action action,
            const PopupCashedUp* owner) {
  // The same buttons serve every dialog, so the previous answer must go first; otherwise one click
  // would also run the action of an earlier Show.
  button.onClick.RemoveAllListeners();
  button.onClick.Bind(
      [anim, action = std::move(action)] {
        if (UIAnim* a = anim.get()) a->Hide(action);
      },
      owner);
}

// Repairs the car (when it still exists) and sets whether it takes the player's input.
void Repair(const engine::Ref<PlayerControllerBase>& car, bool canControl) {
  // The car may have been destroyed while the dialog was hiding or the video was playing, so an
  // empty Ref ends the repair here.
  PlayerControllerBase* driver = car.get();
  if (!driver) return;
  driver->RepairCar();
  if (vehicle::CarController* controller = driver->carController.get()) controller->canControl = canControl;
}

void RepairByAd(engine::Ref<PlayerControllerBase> car, bool canControl, const std::string& placement) {
  RewardedVideo* video = Wiring<RewardedVideo>::Get();
  if (!video) return;
  video->Show(
      [car, canControl](RewardedVideo::Outcome outcome) {
        // Only a successful video repairs the car; any other outcome leaves both its damage and
        // its control setting as they were.
        if (outcome == RewardedVideo::Outcome::Success) Repair(car, canControl);
      },
      placement, AdItemName(PopupCashedUp::kRewardedItem));
}

void RepairByCash(const engine::Ref<PlayerControllerBase>& car, int price, bool canControl,
                  const std::string& placement) {
  // The comparison is strict, so a balance equal to the price is enough: 300 pays for a repair at
  // 300, while 299 leads to the shortfall notice and leaves the car damaged.
  if (CurrencyManager::TotalSoft() < price) {
    not_enough_currency::Tell(CurrencyType::Soft);
    return;
  }
  Repair(car, canControl);
  CurrencyManager::AddSoft(-price, PopupCashedUp::kPaidReason, nullptr, nullptr, true);
  // The repair and the charge are already done here, so a missing ad service or a failed ad does
  // not undo them.
  EndScreenAds* ads = Wiring<EndScreenAds>::Get();
  if (!ads) return;
  ads->ShowInterstitial(
      [](EndScreenAds::Outcome outcome, bool rewardedFormat) {
        // The player gets soft currency back only if the ad shown was of the rewarded format and
        // succeeded; a plain interstitial pays nothing.
        if (outcome == EndScreenAds::Outcome::Success && rewardedFormat)
          CurrencyManager::AddSoft(DataManager::SoftCurrencyByReward(), PopupCashedUp::kForceAdReason, nullptr,
                                   nullptr, true);
      },
      placement, AdItemName(PopupCashedUp::kInterstitialItem), false);
}

}  // namespace

PopupCashedUp* PopupCashedUp::instance() { return statics().instance.get(); }
bool PopupCashedUp::IsShowing() { return instance() && statics().isShowing; }

void PopupCashedUp::Awake() {
  statics().instance = this;
  if (!anim) anim = GetComponent<UIAnim>();
  if (UIAnim* a = anim.get()) a->OnAnimStatusChanged.Add(this, &PopupCashedUp::OnAnimStatusChanged);
}

void PopupCashedUp::OnDestroy() {
  if (UIAnim* a = anim.get()) a->OnAnimStatusChanged.Remove(this, &PopupCashedUp::OnAnimStatusChanged);
  // Another dialog may have taken over the shared instance in its own Awake; destroying this one
  // must then leave that instance and its flag alone.
  if (statics().instance == this) {
    statics().instance.reset();
    statics().isShowing = false;
  }
}

void PopupCashedUp::OnAnimStatusChanged(UIAnimStatus status) {
  statics().isShowing = status == UIAnimStatus::IsShowing || status == UIAnimStatus::IsShow;
}

void PopupCashedUp::Show(PlayerControllerBase* controller, int price, bool canControl, const std::string& placement) {
  if (!controller) return;
  const engine::Ref<PlayerControllerBase> car(controller);
  // The free repair takes the confirm slot and the paid one the cancel slot. A price of 250 gives
  // the caption "-250 $", and since that is never empty, the paid button shows.
  Show(kTitle, kMessage, kFreeLabel, [car, canControl, placement] { RepairByAd(car, canControl, placement); },
       "-" + std::to_string(price) + " $",
       [car, price, canControl, placement] { RepairByCash(car, price, canControl, placement); }, {});
}

void PopupCashedUp::Show(const std::string& titleText, const std::string& messageText, const std::string& confirmLabel,
                         Action confirmAction, const std::string& cancelLabel, Action cancelAction, Action onHide) {
  if (PopupCashedUp* popup = instance())
    popup->Present(titleText, messageText, confirmLabel, std::move(confirmAction), cancelLabel, std::move(cancelAction),
                   std::move(onHide));
}

void PopupCashedUp::Present(const std::string& titleText, const std::string& messageText,
                            const std::string& confirmLabel, Action confirmAction, const std::string& cancelLabel,
                            Action cancelAction, Action onHide) {
  SetLabel(title, titleText);
  SetLabel(message, messageText);
  if (engine::ui::Button* confirm = repairByAdsButton.get()) Answer(*confirm, anim, std::move(confirmAction), this);
  SetLabel(repairByAdsButtonContent, confirmLabel);
  if (engine::ui::Button* cancel = repairByCashButton.get()) {
    // A caption alone is enough to show the button, and so is an action alone; it is hidden only
    // when both are empty.
    const bool shown = cancelAction || !cancelLabel.empty();
    // Listeners are cleared even when the button gets hidden, so no answer from an earlier dialog
    // stays bound to it.
    cancel->onClick.RemoveAllListeners();
    cancel->gameObject()->SetActive(shown);
    if (shown) {
      SetLabel(repairByCashButtonContent, cancelLabel);
      Answer(*cancel, anim, std::move(cancelAction), this);
    }
  }
  // Showing comes last, when the labels and listeners already belong to this dialog. `onHide` goes
  // to the animator separately from the answers' actions.
  if (UIAnim* a = anim.get()) a->Show({}, {}, std::move(onHide));
}

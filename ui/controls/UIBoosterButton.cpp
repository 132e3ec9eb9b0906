/*
 * Keeps a booster button in step with the stock in the user data and spends or refills that stock.
 * Changes travel in a loop: ActiveSuccess and AddItem write to UserData, UpdateData publishes the
 * new number through the shared event, and OnAmount takes it over and redraws. Progress and the
 * running flag arrive separately, from the Player listeners that OnEnable registers and Unlisten
 * removes. The pointer handlers lead to ActiveBuff, which uses one booster or, with none left,
 * turns to the rewarded video.
 */
#include "ui/controls/UIBoosterButton.hpp"

#include <cmath>
#include <string>

#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "data/DataManager.hpp"
#include "data/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBase.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/GameplayController.hpp"
#include "services/VibrationManager.hpp"
#include "ui/framework/AdItemName.hpp"
#include "ui/missions/RewardedVideo.hpp"
#include "vehicle/InputManager.hpp"

namespace {

// Held per runtime, so two runtimes share neither the event's subscribers nor the once-only shield
// notice.
struct Statics {
  UIBoosterButton::OnAmountUpdateDelegate amountUpdate;
  bool shieldNoticeLogged = false;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

constexpr int kLightVibration = 1;

}  // namespace

UIBoosterButton::OnAmountUpdateDelegate& UIBoosterButton::OnAmountUpdate() { return statics().amountUpdate; }

const char* UIBoosterButton::TypeName(BoosterType type) {
  switch (type) {
    case BoosterType::None: return "None";
    case BoosterType::Nitro: return "Nitro";
    case BoosterType::Shield: return "Shield";
  }
  return "None";
}

void UIBoosterButton::set_amount(int value) {
  amount_ = value;
  UpdateUI();
}

// The value is kept even when there is no image, so progress() answers the same with or without a
// bar.
void UIBoosterButton::set_progress(float value) {
  progress_ = value;
  if (engine::ui::Image* image = processImage.get()) image->set_fillAmount(value);
}

// The stock group and the ad button are opposites: at 0 or below the group hides and the ad button
// appears, captioned "+2" with the default getByAds.
void UIBoosterButton::UpdateUI() {
  const bool stocked = amount_ > 0;
  if (engine::GameObject* group = ownerGroup.get()) group->SetActive(stocked);
  if (engine::ui::Button* ads = buttonGetByAds.get()) ads->gameObject()->SetActive(!stocked);
  if (engine::ui::TextBase* count = ownerContent.get()) count->set_text(std::to_string(amount_));
  if (!stocked)
    if (engine::ui::TextBase* caption = buttonGetByAdsContent.get()) caption->set_text("+" + std::to_string(getByAds));
}

// Publishes the stock instead of setting amount_ here. This button gets its own number back
// through OnAmount like the others, so it must be subscribed before the call.
void UIBoosterButton::UpdateData() {
  const UserData* user = DataManager::UserData();
  if (!user) return;
  switch (type) {
    case BoosterType::Nitro: OnAmountUpdate().Invoke(BoosterType::Nitro, user->nitro); break;
    case BoosterType::Shield:
      // The shield stock is a float: 2.7 is published as 2, and the saturation keeps a number too
      // large for int from overflowing the conversion.
      OnAmountUpdate().Invoke(BoosterType::Shield, engine::Mathf::SaturateToInt(std::trunc(user->shield)));
      // The shield has no effect of its own yet: said once per run.
      if (!statics().shieldNoticeLogged) {
        statics().shieldNoticeLogged = true;
        engine::Debug::LogWarning("Not Implement yet");
      }
      break;
    case BoosterType::None: break;
  }
}

// Both kinds come through the same event, so the other kind is filtered out here; an unchanged
// number skips the redraw.
void UIBoosterButton::OnAmount(BoosterType kind, int value) {
  if (kind == type && amount_ != value) set_amount(value);
}

void UIBoosterButton::OnPointerDown(engine::ui::PointerEventData& /*eventData*/) { isEnter = true; }

// In Click mode the release does the work, and only while isEnter still holds: sliding off clears
// it in OnPointerExit, so letting go outside cancels the use.
void UIBoosterButton::OnPointerUp(engine::ui::PointerEventData& /*eventData*/) {
  if (activeBy == ActiveBy::Click && isEnter && !isBoosterActive) ActiveBuff();
  isEnter = false;
}

// In AnyContact mode reaching the button is enough, so a finger that slides onto it uses the
// booster without a separate press.
void UIBoosterButton::OnPointerEnter(engine::ui::PointerEventData& /*eventData*/) {
  isEnter = true;
  if (activeBy == ActiveBy::AnyContact && !isBoosterActive) {
    ActiveBuff();
    isEnter = false;
  }
}

void UIBoosterButton::OnPointerExit(engine::ui::PointerEventData& /*eventData*/) { isEnter = false; }

// The order of the checks matters: stock comes before the car, so an empty button offers the video
// even when no car is present. The stock is reduced last, after the car has been found and given
// its energy.
void UIBoosterButton::ActiveBuff() {
  if (GameStateManager::CurrentState() != GameState::Play || isBoosterActive) return;
  if (amount_ <= 0) {
    GetByAds();
    return;
  }
  PlayerControllerBase* car = GameplayController::PlayerController();
  if (!car) {
    engine::Debug::LogWarning(std::string("No player's car for the ") + TypeName(type) + " booster; nothing spent");
    return;
  }
  VibrationManager::Vibrate(kLightVibration);
  car->SetMaxNosEnergy();
  if (type == BoosterType::Nitro) SetInputToController(1.0f);
  ActiveSuccess();
}

void UIBoosterButton::SetInputToController(float value) { vehicle::InputManager::inputs()->boostInput = value; }

// Takes the unit from the profile and leaves amount_ alone; UpdateData brings the new number back.
// A shield stock of 2.7 becomes 1.7 and shows as 1.
void UIBoosterButton::ActiveSuccess() {
  UserData* user = DataManager::UserData();
  if (!user) return;
  if (type == BoosterType::Shield) user->shield -= 1.0f;
  if (type == BoosterType::Nitro) user->nitro -= 1;
  UpdateData();
}

void UIBoosterButton::GetByAds() {
  RewardedVideo* video = Wiring<RewardedVideo>::Get();
  if (!video) {
    engine::Debug::LogWarning("UIBoosterButton: no rewarded video to show");
    return;
  }
  // The button may be gone by the time the outcome arrives, so the callback asks the Ref again and
  // adds nothing when it gives null. Outcomes other than Success add nothing either.
  const engine::Ref<UIBoosterButton> self(this);
  video->Show(
      [self](RewardedVideo::Outcome outcome) {
        if (outcome != RewardedVideo::Outcome::Success) return;
        if (UIBoosterButton* button = self.get()) button->AddItem(button->getByAds);
      },
      TypeName(type), AdItemName(TypeName(type)));
}

void UIBoosterButton::AddItem(int value) {
  UserData* user = DataManager::UserData();
  if (!user) return;
  if (type == BoosterType::Shield) user->shield += static_cast<float>(value);
  if (type == BoosterType::Nitro) user->nitro += value;
  UpdateData();
}

void UIBoosterButton::Awake() {
  if (engine::ui::Button* ads = buttonGetByAds.get()) ads->onClick.Bind(this, &UIBoosterButton::GetByAds);
}

// Without user data the button registers nothing and keeps its present look.
void UIBoosterButton::OnEnable() {
  if (!DataManager::UserData()) return;
  // An id of -1, as for BoosterType::None, makes the > 0 tests here and in Unlisten skip that
  // listener.
  boosterTimeID = type == BoosterType::Nitro    ? PlayerStatisticsId::NITROTIME
                  : type == BoosterType::Shield ? PlayerStatisticsId::SHIELD
                                                : -1;
  boosterStateID = type == BoosterType::Nitro    ? PlayerStatisticsId::NITROSTATE
                   : type == BoosterType::Shield ? PlayerStatisticsId::SHIELDSTATE
                                                 : -1;
  set_progress(0.0f);
  set_amount(0);
  isBoosterActive = false;
  isEnter = false;
  // Drops earlier registrations first, so enabling again can't leave a listener or the stock event
  // attached twice. The ids must already be set, because Unlisten removes by them.
  Unlisten();
  if (boosterTimeID > 0)
    Player::RegisterValueUpdateListener(boosterTimeID, this, [this](float value) { set_progress(value); }, this);
  // The state listener is keyed by the address of boosterStateID, while the progress listener is
  // keyed by this. Unlisten has to pass the same keys.
  if (boosterStateID > 0)
    Player::RegisterValueUpdateListener(
        boosterStateID, &boosterStateID,
        [this](float value) {
          // Exactly 1 means running and blocks another use. A 0 also empties the bar, while some
          // other number, such as 2, ends the running flag but leaves the bar as it was.
          isBoosterActive = value == 1.0f;
          if (value == 0.0f) set_progress(0.0f);
        },
        this);
  // Subscribing comes before UpdateData because the first number arrives through this event; the
  // other way round the button would stay at 0 until the next change.
  OnAmountUpdate().Add(this, &UIBoosterButton::OnAmount);
  UpdateData();
}

void UIBoosterButton::OnDisable() { Unlisten(); }

void UIBoosterButton::Unlisten() {
  if (boosterTimeID > 0) Player::RemoveValueUpdateListener(boosterTimeID, this);
  if (boosterStateID > 0) Player::RemoveValueUpdateListener(boosterStateID, &boosterStateID);
  OnAmountUpdate().Remove(this, &UIBoosterButton::OnAmount);
}

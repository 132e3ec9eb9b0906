#include "gameplay/level/InteractCurrency.hpp"

#include "engine/core/PerRuntime.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/level/PickupToast.hpp"

namespace {

struct Statics {
  int cacheMoney = 0;
};
Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

}  // namespace

int InteractCurrency::cacheMoney() { return engine::PerRuntime<Statics>::Peek().cacheMoney; }

void InteractCurrency::DoContact(PlayerControllerBase* driver) {
  if (!driver || driver != GameplayController::PlayerController() || type != CurrencyType::Soft) return;
  PickupToast* toast = Wiring<PickupToast>::Get();
  // The total belongs to the toast on screen: once it has hidden, the next pickup starts afresh.
  // Asking the toast itself keeps the total right when the pickups that opened it are gone.
  int& total = statics().cacheMoney;
  if (!toast || !toast->IsShowing(toastID)) total = 0;
  total += value;
  GameplayController::AddSoft(value);
  if (toast) toast->UpdateToastValue(toastID, icon.get(), rewardName, static_cast<float>(total), "F0");
}

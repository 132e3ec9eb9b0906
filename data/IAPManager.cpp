/*
 * Connects the store's purchase callbacks to the shop buttons whose rewards they pay out. Awake
 * installs two static handlers; from then on each delivered purchase runs through ProcessPurchase,
 * whose result tells the store to confirm it (true) or keep it (false). Kept purchases are asked
 * for again when the data hub loads or a button registers. The handlers have no object of their
 * own, so they reach the current manager, the buttons and the granted but unsaved transactions
 * through the per-runtime Statics.
 */
#include "data/IAPManager.hpp"

#include <algorithm>
#include <set>
#include <vector>

#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "data/IAPButtonExtent.hpp"
#include "data/UserData.hpp"
#include "data/WalletService.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "sdk/StoreService.hpp"

namespace {

struct Statics {
  engine::Ref<IAPManager> instance;
  std::vector<engine::Ref<IAPButtonExtent>> buttons;
  // Purchases granted in this run whose save has not succeeded yet: handed over again, they are only
  // saved again, not granted twice.
  std::set<std::string> grantedUnsaved;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

// Every type but Hard is credited as Soft, so the caller has to sort out Ad and the other types
// first.
bool Credit(const IAPReward& reward, const std::string& reason, engine::Transform* start) {
  const CurrencyType currency = reward.type == CurrencyType::Hard ? CurrencyType::Hard : CurrencyType::Soft;
  return CurrencyManager::Add(reward.value, reason, currency, start, nullptr, true);
}

}  // namespace

IAPManager* IAPManager::instance() { return statics().instance.get(); }

void IAPManager::Awake() {
  Statics& s = statics();
  if (IAPManager* previous = s.instance.get(); previous && previous != this) engine::Destroy(previous->gameObject());
  s.instance = this;
  DataManager::OnLoaded().Add(this, &IAPManager::OnLoaded);
  sdk::StoreService& store = sdk::StoreService::Current();
  store.SetFailureHandler(&IAPManager::OnPurchaseFailed);
  store.SetPurchaseProcessor(&IAPManager::ProcessPurchase);
}

void IAPManager::OnDestroy() {
  DataManager::OnLoaded().Remove(this, &IAPManager::OnLoaded);
  // A replaced manager is no longer the instance when it ends after its successor's Awake;
  // returning here keeps it from clearing the handlers the successor installed.
  if (statics().instance.get() != this) return;
  sdk::StoreService& store = sdk::StoreService::Current();
  store.SetPurchaseProcessor({});
  store.SetFailureHandler({});
}

void IAPManager::OnLoaded() { sdk::StoreService::Current().RedeliverPending(); }

void IAPManager::Register(IAPButtonExtent* button) {
  auto& buttons = statics().buttons;
  // Entries whose button is gone are dropped on each registration, so they do not pile up.
  std::erase_if(buttons, [](const engine::Ref<IAPButtonExtent>& b) { return !b; });
  buttons.emplace_back(button);
  // Awake installs the processor, so redelivery waits for a manager; a purchase held back for lack
  // of this button can then go through.
  if (instance()) sdk::StoreService::Current().RedeliverPending();
}

IAPButtonExtent* IAPManager::ButtonFor(const std::string& productId) {
  for (const auto& b : statics().buttons)
    if (b && b->productId() == productId) return b.get();
  return nullptr;
}

bool IAPManager::ProcessPurchase(const sdk::StorePurchase& purchase) {
  if (!sdk::StoreService::ValidateReceipt(purchase)) {
    engine::Debug::LogError("IAPManager: the receipt of " + purchase.productId + " does not validate; nothing granted");
    if (IAPButtonExtent* button = ButtonFor(purchase.productId)) button->OnPurchaseFailed();
    // True although nothing was granted: the store confirms the purchase and does not hand it over
    // again.
    return true;
  }
  IAPButtonExtent* button = ButtonFor(purchase.productId);
  if (!instance() || !DataManager::IsLoaded() || !WalletService::Profile() || !button) {
    engine::Debug::LogWarning("IAPManager: the purchase of " + purchase.productId +
                              " is kept until the game is ready to grant it");
    return false;
  }
  auto& unsaved = statics().grantedUnsaved;
  // If T1 is granted but the save fails, its id stays in the set; when T1 is delivered again, the
  // grant is skipped and only the save is retried.
  if (!unsaved.contains(purchase.transactionId)) {
    button->OnPurchaseComplete();
    unsaved.insert(purchase.transactionId);
  }
  if (!DataManager::Save()) return false;
  unsaved.erase(purchase.transactionId);
  return true;
}

void IAPManager::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
  engine::Debug::LogWarning("IAPManager: the purchase of " + productId + " failed: " + reason);
  if (IAPButtonExtent* button = ButtonFor(productId)) button->OnPurchaseFailed();
}

bool IAPManager::OnPurchaseSuccess(IAPButtonExtent* button, engine::Transform* startParticlePosition) {
  if (!instance()) {
    engine::Debug::LogError("IAPManager is missing from the scene: the purchase is not granted");
    return false;
  }
  if (!button) return false;
  engine::Debug::Log("OnPurchaseSuccess: " + button->name());
  engine::Transform* start = startParticlePosition ? startParticlePosition : button->transform();
  bool granted = true;
  for (const IAPReward& reward : button->rewards) {
    switch (reward.type) {
      case CurrencyType::Ad:
        if (UserData* profile = WalletService::Profile())
          profile->set_isRemovedAds(true);
        else
          granted = false;
        break;
      case CurrencyType::Soft:
      // Credit stands before `&& granted` so that it runs even after an earlier refusal: with a
      // refused Hard reward followed by a Soft one, the Soft one is still credited and the result
      // is false.
      case CurrencyType::Hard: granted = Credit(reward, button->name(), start) && granted; break;
      default: break;
    }
  }
  return granted;
}

void IAPManager::Restore() { engine::Debug::LogError("IAPManager Not Implement"); }

/*
 * Connects one shop button to the store's product data, the purchase manager and the analytics
 * funnel. Awake finds the components and registers, OnEnable copies the store's texts into the
 * labels, and LateUpdate then shortens the title. The purchase callbacks update the button, report
 * the outcome and, on success, hand over to IAPManager for the rewards. Products are looked up
 * again at each use instead of being cached, so each path has to cope with a null product.
 */
#include "data/IAPButtonExtent.hpp"

#include <exception>

#include "data/IAPManager.hpp"
#include "data/UserData.hpp"
#include "data/WalletService.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"
#include "sdk/IAPButton.hpp"
#include "sdk/StoreService.hpp"
#include "services/FirebaseManager.hpp"

namespace {

const sdk::StoreProduct* Lookup(const std::string& productId) {
  const sdk::StoreService& store = sdk::StoreService::Current();
  return store.initialized ? store.WithId(productId) : nullptr;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // Blank text has to leave here, since substr would throw std::out_of_range for npos.
  if (first == std::string::npos) return {};
  // The length is last minus first plus one: in " AB " the first index is 1 and the last 2, which
  // gives 2 characters.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string IAPButtonExtent::productId() const { return iapButton ? iapButton->productId : std::string(); }

const sdk::StoreProduct* IAPButtonExtent::product() const { return iapButton ? Lookup(productId()) : nullptr; }

bool IAPButtonExtent::OneTime() const { return iapButton && !iapButton->consumePurchase; }

void IAPButtonExtent::Awake() {
  if (!iapButton) iapButton = GetComponent<sdk::IAPButton>();
  if (!button) button = GetComponent<engine::ui::Button>();
  // Without a purchase button the component stays inert: it is not renamed, bound to clicks or
  // registered.
  if (!iapButton) return;
  // The object's name doubles as a product key, because RestoreSuccess looks a product up by the
  // name of its target.
  gameObject()->set_name(productId());
  if (engine::ui::Button* b = button.get()) b->onClick.Bind(this, &IAPButtonExtent::OnClick);
  IAPManager::Register(this);
}

void IAPButtonExtent::OnEnable() {
  const sdk::StoreProduct* p = product();
  // Until the product has metadata the labels keep their text and no Show is reported; the next
  // enabling tries again.
  if (!p || !p->hasMetadata) return;
  gameObject()->set_name(p->id);
  // The store's texts, as its button shows them; a bought one-time product keeps "Purchased".
  if (engine::ui::TextLabel* label = titleText.get()) label->set_text(p->localizedTitle);
  // The label's own text serves as the purchased mark, so writing anything else to it would let
  // the price come back.
  if (engine::ui::TextLabel* label = priceText.get(); label && label->text() != kPurchased)
    label->set_text(p->localizedPriceString);
  LogFunnel(IAPStatus::Show);
}

void IAPButtonExtent::OnClick() {
  engine::Debug::Log("onClick " + name());
  LogFunnel(IAPStatus::Click);
}

void IAPButtonExtent::OnPurchaseComplete() {
  // The purchased mark and the Success report come before the grant, and a std::exception from
  // these steps is logged here instead of reaching the caller.
  try {
    if (OneTime()) {
      if (engine::ui::TextLabel* label = priceText.get()) label->set_text(kPurchased);
      if (engine::ui::Button* b = button.get()) b->set_interactable(false);
    }
    engine::Debug::Log("onPurchaseComplete " + name());
    LogFunnel(IAPStatus::Success);
    IAPManager::OnPurchaseSuccess(this, startParticlePosition.get());
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

void IAPButtonExtent::OnPurchaseFailed() {
  engine::Debug::Log("onPurchaseFailed " + name());  // the manager has logged the reason
  LogFunnel(IAPStatus::Failed);
}

void IAPButtonExtent::LogFunnel(IAPStatus status) {
  std::string price;
  std::string currency;
  // An unknown product leaves both texts empty, and the funnel step is still reported.
  GetInfo(productId(), price, currency);
  FirebaseManager::LogIAP(productId(), status, price, currency);
}

void IAPButtonExtent::GetInfo(const std::string& productId, std::string& localizedPriceString,
                              std::string& isoCurrencyCode) {
  // Cleared first, so a caller that reuses its strings cannot keep the values of an earlier
  // product.
  localizedPriceString.clear();
  isoCurrencyCode.clear();
  const sdk::StoreProduct* p = Lookup(productId);
  if (!p || !p->hasMetadata) return;
  localizedPriceString = p->localizedPriceString;
  isoCurrencyCode = p->isoCurrencyCode;
}

// The store's titles carry the application's name in brackets ("100 COINS (Tarmac)"); the shortened
// title holds no "(" any more, so each label text is shortened once.
void IAPButtonExtent::LateUpdate() {
  engine::ui::TextLabel* label = titleText.get();
  if (!iapButton || !label || label->text().find('(') == std::string::npos) return;
  const sdk::StoreProduct* p = product();
  if (!p) return;
  try {
    // Without metadata the title is empty, and that empty text replaces what the label showed.
    std::string title = p->hasMetadata ? engine::text::ToUpperInvariant(p->localizedTitle) : std::string();
    // "100 Coins (Tarmac)" is "100 COINS (TARMAC)" by now; the cut leaves "100 COINS " and
    // trimming removes the last blank. A store title without a bracket is shown whole.
    if (const auto bracket = title.find('('); bracket != std::string::npos) title = Trimmed(title.substr(0, bracket));
    label->set_text(std::move(title));
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);  // the label keeps what it showed
  }
}

void IAPButtonExtent::RestoreSuccess(engine::Transform* target) {
  try {
    // The product comes from the target's object name, while the rewards looked at below are this
    // button's own.
    const sdk::StoreProduct* p = target ? Lookup(target->gameObject()->name()) : nullptr;
    if (!p || !p->hasReceipt) return;
    UserData* profile = WalletService::Profile();
    for (const IAPReward& reward : rewards)
      if (reward.type == CurrencyType::Ad && profile) profile->set_isRemovedAds(true);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Restore: ") + e.what());
  }
}

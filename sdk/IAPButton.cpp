/*
 * Turns a press into a store purchase, reading productId at the press; without a button beside it,
 * nothing is bound.
 */
#include "sdk/IAPButton.hpp"

#include "engine/ui/Button.hpp"
#include "sdk/StoreService.hpp"

namespace sdk {

void IAPButton::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.Bind(this, &IAPButton::OnClick);
}

void IAPButton::OnClick() { StoreService::Current().InitiatePurchase(productId); }

}  // namespace sdk

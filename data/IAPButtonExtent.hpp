#pragma once
// Beside each store purchase button (sdk::IAPButton) of the shop: names its object after the product,
// reports the purchase funnel (Show, Click, Success, Failed) with the store's price, shows the
// store's title in upper case without its bracketed part, and registers with the purchase manager,
// which hands it the completed purchases of its product to grant its rewards.
//
// After a one-time product is bought the price label reads "Purchased" and the button cannot be
// pressed again, with or without a label.
#include <string>
#include <vector>

#include "data/CurrencyType.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "services/FirebaseStatus.hpp"

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
class TextLabel;
}  // namespace engine::ui
namespace sdk {
class IAPButton;
struct StoreProduct;
}  // namespace sdk

struct IAPReward {
  CurrencyType type = CurrencyType::Soft;
  int value = 5000;
};

class IAPButtonExtent : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPurchased = "Purchased";

  engine::Ref<sdk::IAPButton> iapButton;  // on the same object when unset
  engine::Ref<engine::ui::Button> button;  // on the same object when unset
  engine::Ref<engine::ui::TextLabel> titleText;
  engine::Ref<engine::ui::TextLabel> priceText;
  engine::Ref<engine::Transform> startParticlePosition;
  std::vector<IAPReward> rewards{IAPReward{}};

  std::string productId() const;
  // The store's product, looked up when the store has initialised; none before.
  const sdk::StoreProduct* product() const;

  // The price text and currency code of the product; both empty without the product or its metadata.
  static void GetInfo(const std::string& productId, std::string& localizedPriceString, std::string& isoCurrencyCode);

  // A completed purchase of this button's product (from the purchase manager): marks a one-time
  // product, reports Success and grants the rewards.
  void OnPurchaseComplete();
  void OnPurchaseFailed();
  // For a restore: a one-time product the store holds a receipt for gets its ad removal back. The
  // currency of a pack is not granted again: it was granted when it was bought.
  void RestoreSuccess(engine::Transform* target);

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void OnClick();
  void LogFunnel(IAPStatus status);
  bool OneTime() const;
};

#pragma once
// The store's purchase button stand-in: beside a button, a press starts the purchase of its product.
// What the purchase comes to reaches the game through the store's purchase processor and failure
// handler (StoreService), not through the button, so a purchase that completes after its button is
// gone is still granted.
#include <string>

#include "engine/core/MonoBehaviour.hpp"

namespace sdk {

class IAPButton : public engine::MonoBehaviour {
 public:
  std::string productId;
  // A consumable is bought again and again; a one-time product is not.
  bool consumePurchase = true;

  void Awake() override;

 private:
  void OnClick();
};

}  // namespace sdk

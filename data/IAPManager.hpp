#pragma once
// The purchase manager: grants what a completed store purchase buys. A newly created manager
// destroys the object of the previous one and takes its place.
//
// It is the store's purchase processor. A purchase the store hands over is granted only when its
// receipt validates, the data hub has loaded and the shop button of its product (IAPButtonExtent)
// has registered; the grant is then saved at once and only after the save the store is told to
// confirm the purchase. A purchase that cannot be granted yet stays in the store's queue and comes
// back when the hub loads, when a button registers, and at the next start, so a paid purchase is
// never lost and, once confirmed, never granted again. A receipt that does not validate is logged
// and dropped without a grant.
//
// The rewards of a button are granted in order: Ad sets the profile's ad removal; Soft and Hard credit
// the wallet with the product id as the reason (no per-credit cap: a purchased pack is paid for),
// the coins flying from the given start or the button; other types are ignored.
#include <string>

#include "engine/core/MonoBehaviour.hpp"

class IAPButtonExtent;
namespace engine {
class Transform;
}
namespace sdk {
struct StorePurchase;
}

class IAPManager : public engine::MonoBehaviour {
 public:
  static IAPManager* instance();

  // Grants the rewards of `button`; false when nothing could be granted (no manager, no button, a
  // refused credit).
  static bool OnPurchaseSuccess(IAPButtonExtent* button, engine::Transform* startParticlePosition);
  // Logs the error "IAPManager Not Implement".
  static void Restore();

  // The shop buttons by product, for purchases that arrive without a press (late or queued ones).
  static void Register(IAPButtonExtent* button);
  static IAPButtonExtent* ButtonFor(const std::string& productId);

  void Awake() override;
  void OnDestroy() override;

 private:
  static bool ProcessPurchase(const sdk::StorePurchase& purchase);
  static void OnPurchaseFailed(const std::string& productId, const std::string& reason);
  void OnLoaded();
};

#pragma once
// The store's purchasing service stand-in: a product catalogue, purchases answered as the script
// says, and the store's queue of unconfirmed purchases.
//
// A purchase that completes gets a transaction id and a signed receipt and joins the queue, kept in
// the persistent data folder as the store keeps it on the device, so it outlives the run. Every
// queued purchase is handed to the purchase processor (the game's purchase manager) when one is set
// and again at each RedeliverPending; the processor answers true once it has granted the purchase
// (or dropped it for good), and only then the purchase leaves the queue. A purchase is thus never
// lost to a game that was not ready, and never handed out again once confirmed.
//
// Outcomes are scripted per product id: completed, completed late (after a delay of real time),
// failed, cancelled, or completed with a receipt that does not validate. Failures and cancellations
// reach the failure handler with the store's reason. One per runtime; main thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "sdk/DueAnswers.hpp"

namespace sdk {

enum class ProductType { Consumable, NonConsumable };

struct StoreProduct {
  std::string id;
  ProductType type = ProductType::Consumable;
  // Metadata; a product without metadata has none of these.
  bool hasMetadata = true;
  std::string localizedPriceString;
  std::string isoCurrencyCode;
  std::string localizedTitle;
  bool hasReceipt = false;  // a non-consumable the player owns
};

struct StorePurchase {
  std::string transactionId;
  std::string productId;
  std::string receipt;
};

enum class PurchaseOutcome { Complete, CompleteLate, Fail, Cancel, InvalidReceipt };

struct PurchaseScript {
  PurchaseOutcome outcome = PurchaseOutcome::Complete;
  float delaySeconds = 0.0f;  // real time before the answer (CompleteLate: the lateness)
};

class StoreService : public engine::RuntimeService {
 public:
  static constexpr const char* kPendingFile = "store_pending.json";
  static constexpr const char* kUserCancelled = "UserCancelled";
  static constexpr const char* kPaymentDeclined = "PaymentDeclined";
  static constexpr const char* kProductUnavailable = "ProductUnavailable";

  using Processor = std::function<bool(const StorePurchase&)>;
  using FailureHandler = std::function<void(const std::string& productId, const std::string& reason)>;

  static StoreService& Current();

  // The script: whether the store has initialised, its products and the outcome per product id
  // (Complete when not named).
  bool initialized = true;
  std::vector<StoreProduct> products;
  std::map<std::string, PurchaseScript> outcomes;

  const StoreProduct* WithId(const std::string& productId) const;

  void InitiatePurchase(const std::string& productId);
  // Sets (or, empty, clears) the processor and hands it every queued purchase.
  void SetPurchaseProcessor(Processor processor);
  void SetFailureHandler(FailureHandler handler) { onFailed_ = std::move(handler); }
  // Hands the processor every queued purchase again (the game became ready).
  void RedeliverPending();
  // The store's validator: true when the receipt is the one the store signed for this purchase.
  static bool ValidateReceipt(const StorePurchase& purchase);

  // The queue of unconfirmed purchases, as stored.
  std::vector<StorePurchase> Pending() const;
  int purchasesStarted() const { return purchasesStarted_; }

 private:
  void Complete(const std::string& productId, bool validReceipt);
  void Fail(const std::string& productId, const std::string& reason);
  void Deliver(const StorePurchase& purchase);
  void WritePending(const std::vector<StorePurchase>& pending) const;

  DueAnswers answers_;
  Processor processor_;
  FailureHandler onFailed_;
  int purchasesStarted_ = 0;
};

}  // namespace sdk

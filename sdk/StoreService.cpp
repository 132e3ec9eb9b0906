/*
 * Plays a store whose purchases are answered by script and kept in a JSON file until the game
 * confirms them. InitiatePurchase schedules the answer; a completed one goes through Complete,
 * which builds the receipt, stores the purchase and then calls Deliver, while a declined one goes
 * to the failure handler. Setting a processor or calling RedeliverPending sends the stored
 * purchases through the same Deliver. The file is the queue's only lasting copy, read again for
 * each change.
 */
#include "sdk/StoreService.hpp"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/device/Application.hpp"

namespace sdk {

namespace {

std::filesystem::path PendingPath() {
  return std::filesystem::path(engine::Application::persistentDataPath()) / StoreService::kPendingFile;
}

// The stand-in's signature: enough for the validator to tell a store receipt from a made-up one.
std::string Sign(const std::string& transactionId, const std::string& productId) {
  return "store-receipt:" + transactionId + ":" + productId + ":" +
         std::to_string(std::hash<std::string>{}(transactionId + "/" + productId));
}

}  // namespace

StoreService& StoreService::Current() { return engine::Runtime::Current().Service<StoreService>(); }

// The pointer leads into the products list, so changing that list can leave it dangling.
const StoreProduct* StoreService::WithId(const std::string& productId) const {
  auto it = std::find_if(products.begin(), products.end(), [&](const StoreProduct& p) { return p.id == productId; });
  return it == products.end() ? nullptr : &*it;
}

void StoreService::InitiatePurchase(const std::string& productId) {
  ++purchasesStarted_;
  if (!initialized || !WithId(productId)) {
    // Even a refusal is answered through answers_, so the handler is not called inside
    // InitiatePurchase.
    answers_.Schedule(0.0f, [this, productId] { Fail(productId, kProductUnavailable); });
    return;
  }
  const auto it = outcomes.find(productId);
  const PurchaseScript script = it == outcomes.end() ? PurchaseScript{} : it->second;
  answers_.Schedule(script.delaySeconds, [this, productId, outcome = script.outcome] {
    switch (outcome) {
      case PurchaseOutcome::Complete:
      // Lateness lies wholly in the delay already waited, so both outcomes complete alike.
      case PurchaseOutcome::CompleteLate: Complete(productId, true); break;
      case PurchaseOutcome::InvalidReceipt: Complete(productId, false); break;
      case PurchaseOutcome::Fail: Fail(productId, kPaymentDeclined); break;
      case PurchaseOutcome::Cancel: Fail(productId, kUserCancelled); break;
    }
  });
}

void StoreService::SetPurchaseProcessor(Processor processor) {
  processor_ = std::move(processor);
  RedeliverPending();
}

void StoreService::RedeliverPending() {
  // Pending() returns a copy, so Deliver can rewrite the file during the loop.
  for (const StorePurchase& purchase : Pending()) Deliver(purchase);
}

bool StoreService::ValidateReceipt(const StorePurchase& purchase) {
  return purchase.receipt == Sign(purchase.transactionId, purchase.productId);
}

std::vector<StorePurchase> StoreService::Pending() const {
  std::vector<StorePurchase> pending;
  std::ifstream in(PendingPath());
  if (!in) return pending;
  try {
    // An entry lacking a member throws; those read before it are still returned.
    for (const auto& j : nlohmann::json::parse(in))
      pending.push_back({j.at("transactionId"), j.at("productId"), j.at("receipt")});
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("StoreService: unreadable purchase queue: ") + e.what());
  }
  return pending;
}

void StoreService::Complete(const std::string& productId, bool validReceipt) {
  StorePurchase purchase;
  // With 5000 ticks and three purchases started this gives "T5000-3".
  purchase.transactionId = "T" + std::to_string(engine::Clock::UtcNowTicks()) + "-" + std::to_string(purchasesStarted_);
  purchase.productId = productId;
  purchase.receipt = validReceipt ? Sign(purchase.transactionId, productId) : "forged";
  for (StoreProduct& p : products)
    if (p.id == productId && p.type == ProductType::NonConsumable) p.hasReceipt = true;
  std::vector<StorePurchase> pending = Pending();
  pending.push_back(purchase);
  // Stored before delivery, so a purchase stays queued if the processor refuses it or the game
  // ends meanwhile.
  WritePending(pending);
  Deliver(purchase);
}

void StoreService::Fail(const std::string& productId, const std::string& reason) {
  if (onFailed_) onFailed_(productId, reason);
}

void StoreService::Deliver(const StorePurchase& purchase) {
  if (!processor_ || !processor_(purchase)) return;
  // Read after the processor has run, to keep queue changes made during the call. Matching by
  // transaction id leaves other purchases of the same product queued.
  std::vector<StorePurchase> pending = Pending();
  std::erase_if(pending, [&](const StorePurchase& p) { return p.transactionId == purchase.transactionId; });
  WritePending(pending);
}

void StoreService::WritePending(const std::vector<StorePurchase>& pending) const {
  nlohmann::json out = nlohmann::json::array();
  for (const StorePurchase& p : pending)
    out.push_back({{"transactionId", p.transactionId}, {"productId", p.productId}, {"receipt", p.receipt}});
  std::ofstream file(PendingPath(), std::ios::trunc);
  file << out.dump();
  if (!file) engine::Debug::LogError("StoreService: the purchase queue could not be written");
}

}  // namespace sdk

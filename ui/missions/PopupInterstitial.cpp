/*
 * Asks the ads layer for an unforced interstitial and credits soft currency from its callback;
 * with no ads layer wired it does nothing.
 */
#include "ui/missions/PopupInterstitial.hpp"

#include <memory>

#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/AppFlowAds.hpp"

void RequestPopupInterstitial(const std::string& placementName, const std::string& itemName,
                              const std::string& creditReason, engine::Transform* from) {
  AppFlowAds* ads = Wiring<AppFlowAds>::Get();
  if (!ads) return;
  // Shared by all copies of the callback, so a repeated report finds it set and credits nothing.
  auto paid = std::make_shared<bool>(false);
  const engine::Ref<engine::Transform> origin(from);
  ads->ShowInterstitial(
      [paid, origin, creditReason] {
        if (*paid) return;
        *paid = true;
        CurrencyManager::AddSoft(DataManager::SoftCurrencyByReward(), creditReason, origin.get(), nullptr, true);
      },
      placementName, itemName, false);
}

#pragma once
// Which network and format serve a request that has passed the facade's gates. The default network
// (the first of the settings' list) serves when it has an ad ready; otherwise the request falls
// through the other networks of the list and AdMob's formats in a fixed order per default network,
// and each fallback that serves is sent to analytics ("ad_Inter_iron_admob_inter", ...). An
// interstitial request may also be served by the default network's rewarded ad when the
// configuration forces interstitials to rewarded ones. When nothing is ready the default network is
// still asked to show, so the caller hears that network's own failure, and AdMob is started as a
// backup for a later request, or, when consent does not allow ads, consent is gathered afresh.
//
// The caller's callback, placement and item go to the one adapter that serves. A network whose
// adapter the template lacks has nothing ready; a default network that cannot be asked at all (none,
// unknown, or without an adapter) ends the request ShowNotAvailable, on the callback and on the bus.
//
// The lines that say how a request fell through print whatever the developer mode: they are what a
// player's log shows about an ad that did not come.
#include <string>

#include "ads/AdsTypes.hpp"

class IAdsBase;
class IAdmobAdapter;

struct AdsNetworks {
  IAdsBase* iron = nullptr;
  IAdsBase* max = nullptr;
  IAdmobAdapter* admob = nullptr;
};

namespace AdsWaterfall {

// `placementName` and `itemName` are already "default" where the caller left them empty.
void Interstitial(const AdsNetworks& networks, const AdResultCallback& onResult, const std::string& placementName,
                  const std::string& itemName);
void Rewarded(const AdsNetworks& networks, const AdResultCallback& onResult, const std::string& placementName,
              const std::string& itemName);

}  // namespace AdsWaterfall

#pragma once
// The interstitial a mission popup asks for after the player's choice: not forced past the ad
// gates, and when a rewarded format serves it, one rewarded ad's worth of soft currency flies from
// the popup, credited at most once for the request however often the ad reports its success.
#include <string>

namespace engine {
class Transform;
}

void RequestPopupInterstitial(const std::string& placementName, const std::string& itemName,
                              const std::string& creditReason, engine::Transform* from);

#pragma once
// The vocabulary of the IronSource network stand-in: its ad units, the error, ad information and
// impression record its events carry, the banner's size and place, and the script.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/AdNetworkScript.hpp"

namespace sdk {

enum class IronAdUnit { RewardedVideo, Interstitial, Banner };
std::string_view ToString(IronAdUnit unit);

struct IronError {
  int code = 0;
  std::string description;
};

// Which network of the mediation served the ad.
struct IronAdInfo {
  std::string adNetwork;
  std::string instanceName;
  std::string adUnit;
};

// One paid impression; revenues in US dollars, absent when the network gave none.
struct IronImpressionData {
  std::string adUnit;
  std::string country;
  std::string adNetwork;
  std::string instanceName;
  std::optional<double> revenue;
  std::optional<double> lifetimeRevenue;
};

enum class IronBannerSize { Standard, Smart };
enum class IronBannerPosition { Top, Bottom };

// Calls of the SDK that a script can make throw.
enum class IronCall { ValidateIntegration, SetMetaData, SetConsent, TrackNetworkState, Init, Load, Show, Banner };

struct IronSourceScript {
  // The initialisation completes this many real seconds after Init (or never).
  float initDelaySeconds = 0.3f;
  bool initCompletes = true;
  ScriptQueue<AdLoadScript> rewardedLoads;
  ScriptQueue<AdLoadScript> interstitialLoads;
  ScriptQueue<AdLoadScript> bannerLoads;
  ScriptQueue<AdShowScript> rewardedShows{AdShowScript::Completed()};
  ScriptQueue<AdShowScript> interstitialShows{AdShowScript::Completed()};
  // The SDK raises its events on the main thread unless told otherwise here.
  CallbackThread callbackThread = CallbackThread::Main;
  // The mediated network that serves every ad.
  std::string adNetwork = "ironsource";
  std::string country = "US";
  std::vector<IronCall> throwOn;

  bool Throws(IronCall call) const;
};

}  // namespace sdk

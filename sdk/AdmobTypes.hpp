#pragma once
// The vocabulary of the AdMob network stand-in: its full-screen formats, the errors, reward and paid
// value its events carry, the initialisation status, the ad request and the script.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/AdNetworkScript.hpp"

namespace sdk {

enum class AdmobFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen };
std::string_view ToString(AdmobFormat format);

enum class AdmobPlatform { Android, IOS };

// The application's state as the SDK's app-state notifier reports it.
enum class AdmobAppState { Foreground, Background };

// Banner views: the standard 320 x 50 banner, the anchored adaptive banner of the full safe width,
// and the 300 x 250 medium rectangle.
enum class AdmobAdSize { Banner, AdaptiveFullWidth, MediumRectangle };
std::string_view ToString(AdmobAdSize size);
// Where a banner view stands when it is not placed at a custom position.
enum class AdmobAdPosition { Top, Bottom, Center };
std::string_view ToString(AdmobAdPosition position);

struct AdmobLoadError {
  int code = 0;
  std::string message;
};
struct AdmobAdError {
  int code = 0;
  std::string message;
};
struct AdmobReward {
  std::string type;
  double amount = 0.0;
};
// A paid impression's value: micro-units of the currency.
struct AdmobAdValue {
  long long valueMicros = 0;
  std::string currencyCode;
};

// The initialisation status: each mediation adapter of the SDK by name, with its state.
struct AdmobAdapterStatus {
  enum class State { NotReady, Ready };
  State initializationState = State::Ready;
  std::string description;
};
using AdmobInitStatus = std::map<std::string, AdmobAdapterStatus>;
std::string_view ToString(AdmobAdapterStatus::State state);

// An ad request; the game sends it empty, or with extras for a collapsible banner.
struct AdmobAdRequest {
  std::map<std::string, std::string> extras;
};

// What a native ad carries: its texts, star rating (0 or NaN when the advertiser gave none) and the
// sizes in pixels of its pictures (0 x 0 for none).
struct AdmobNativeContent {
  struct Size {
    int width = 0;
    int height = 0;
  };
  std::string headline = "Stand-in Racer";
  std::string body = "Race through the city with the stand-in's native ad.";
  std::string advertiser = "Stand-in Games";
  std::string callToAction = "Install";
  std::string store = "Google Play";
  std::string price = "";
  double starRating = 4.5;
  Size icon{128, 128};
  Size adChoices{16, 16};
  std::vector<Size> images{{1200, 628}};
};

// Calls of the SDK that a script can make throw.
enum class AdmobCall { Initialize, Load, Show, Destroy };

struct AdmobScript {
  // The initialisation answers after this many real seconds, with the status (or with none).
  float initDelaySeconds = 0.3f;
  bool initWithoutStatus = false;
  AdmobInitStatus adapters{{"GADMobileAds", {}}};
  // Loads: the queue of a unit id when it has one, else the common queue.
  ScriptQueue<AdLoadScript> loads;
  std::map<std::string, ScriptQueue<AdLoadScript>> loadsByUnit;
  ScriptQueue<AdShowScript> shows{AdShowScript::Completed()};
  // Raise every event here, whatever the game asked with SetRaiseAdEventsOnMainThread.
  std::optional<CallbackThread> callbackThread;
  std::vector<AdmobCall> throwOn;
  std::string rewardType = "coins";
  double rewardAmount = 10.0;
  // The device as the SDK reports it: pixels per dp (0 on a device that does not say) and the safe
  // width in dp (0 likewise). Banner views are measured with `pixelsPerDp`, whatever is reported.
  float deviceScale = 3.0f;
  float safeWidthDp = 360.0f;
  float pixelsPerDp = 3.0f;
  // A loaded banner view is paid for this many real seconds after it is first on screen, once per load.
  float bannerPaidSeconds = 1.0f;
  long long bannerValueMicros = 400;

  // Native ads: what each one carries, the registrations the network refuses ("Icon", "Headline",
  // "Body", "CallToAction", "AdChoices", "Advertiser", "Image", "Store", "Price"), and its paid
  // impression this many real seconds after its image area is registered.
  AdmobNativeContent nativeContent;
  std::vector<std::string> nativeRefused;
  float nativePaidSeconds = 1.0f;
  long long nativeValueMicros = 300;

  bool Throws(AdmobCall call) const;
  AdLoadScript NextLoad(const std::string& unitId);
};

}  // namespace sdk

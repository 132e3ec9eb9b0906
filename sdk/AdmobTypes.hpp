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

enum class AdmobFormat { Interstitial, Rewarded, RewardedInterstitial };
std::string_view ToString(AdmobFormat format);

enum class AdmobPlatform { Android, IOS };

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

  bool Throws(AdmobCall call) const;
  AdLoadScript NextLoad(const std::string& unitId);
};

}  // namespace sdk

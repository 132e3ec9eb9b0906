/*
 * Plays ad mediation calls against a script: calls are recorded, some can be scripted to throw,
 * and their outcomes go into events_ as timed steps. A due step first changes state here, such as
 * initialised_ or a unit's loading and available, then returns a Raise that fires the public
 * events. Init must have completed before a load can fill, and one show uses up a fill. Rewarded
 * videos and interstitials share Load and Show, told apart by their UnitEvents; banners keep their
 * own flags.
 */
#include "sdk/IronSourceService.hpp"

#include <algorithm>
#include <utility>

#include "sdk/ServiceException.hpp"

namespace sdk {

namespace {

constexpr int kInitFailureCode = 508;
constexpr const char* kNotInitialised = "Init failure: the SDK has not been initialised.";
constexpr int kNoAdsCode = 509;
constexpr const char* kNoAds = "No ads to show.";

// What an event raises once it is due: the handlers registered at that moment, with the arguments.
template <class... A, class... V>
AdEventQueue::Raise Snapshot(engine::Event<A...>& event, V... args) {
  // The arguments are held by value because the raise runs after the caller's locals are gone.
  return [snapshot = event, args...]() mutable { snapshot(args...); };
}

}  // namespace

std::string_view ToString(IronAdUnit unit) {
  switch (unit) {
    case IronAdUnit::RewardedVideo: return "RewardedVideo";
    case IronAdUnit::Interstitial: return "Interstitial";
    case IronAdUnit::Banner: return "Banner";
  }
  return "Unknown";
}

bool IronSourceScript::Throws(IronCall call) const {
  return std::find(throwOn.begin(), throwOn.end(), call) != throwOn.end();
}

// The events of one full-screen unit, as the unit's own load and show raise them.
struct IronSourceService::UnitEvents {
  // Timed steps capture copies of this struct. A null pointer means the unit has no such event:
  // available, succeeded and rewarded are tested before use, while the others are dereferenced
  // unchecked and must be set.
  IronAdUnit unit;
  engine::Event<const IronAdInfo&>* ready;
  engine::Event<const IronAdInfo&>* available;  // rewarded videos only
  engine::Event<const IronError&>* loadFailed;
  engine::Event<const IronAdInfo&>* opened;
  engine::Event<const IronAdInfo&>* succeeded;  // interstitials only
  engine::Event<const std::string&, const IronAdInfo&>* rewarded;  // rewarded videos only
  engine::Event<const IronError&, const IronAdInfo&>* showFailed;
  engine::Event<const IronAdInfo&>* closed;
};

IronSourceService& IronSourceService::Current() { return engine::Runtime::Current().Service<IronSourceService>(); }

void IronSourceService::Record(std::string call) { calls_.push_back(std::move(call)); }

void IronSourceService::ThrowIfScripted(IronCall call, const char* what) const {
  // Callers record first, so a call scripted to fail still leaves its line in calls_.
  if (script.Throws(call)) throw ServiceException(-1, std::string("The stand-in was scripted to fail to ") + what + ".");
}

void IronSourceService::At(float seconds, std::function<AdEventQueue::Raise()> prepare) {
  // Work inside prepare waits with the step; state that must hold from the call itself, such as
  // unit.loading, is set by the caller beforehand.
  events_.Schedule(seconds, script.callbackThread, std::move(prepare));
}

IronAdInfo IronSourceService::Info(IronAdUnit unit, const std::string& placement) const {
  // The network is read from the script when this runs: for a load that is when the step is due,
  // for a show it is at the call.
  return {script.adNetwork, placement, std::string(ToString(unit))};
}

// ---- set-up ----

void IronSourceService::ValidateIntegration() {
  Record("ValidateIntegration");
  ThrowIfScripted(IronCall::ValidateIntegration, "validate the integration");
}

void IronSourceService::SetAdaptersDebug(bool on) { Record(std::string("SetAdaptersDebug ") + (on ? "true" : "false")); }

void IronSourceService::SetMetaData(const std::string& key, const std::string& value) {
  Record("SetMetaData " + key + "=" + value);
  ThrowIfScripted(IronCall::SetMetaData, "set meta data");
}

void IronSourceService::SetConsent(bool consent) {
  Record(std::string("SetConsent ") + (consent ? "true" : "false"));
  ThrowIfScripted(IronCall::SetConsent, "set the consent");
}

void IronSourceService::ShouldTrackNetworkState(bool on) {
  Record(std::string("ShouldTrackNetworkState ") + (on ? "true" : "false"));
  ThrowIfScripted(IronCall::TrackNetworkState, "track the network state");
}

void IronSourceService::Init(const std::string& appKey, const std::vector<IronAdUnit>& units) {
  std::string line = "Init ";
  // Two units give "Init RewardedVideo,Interstitial"; the app key is left out of the record.
  for (std::size_t i = 0; i < units.size(); ++i) line += (i ? "," : "") + std::string(ToString(units[i]));
  Record(line);
  ThrowIfScripted(IronCall::Init, "initialise");
  appKey_ = appKey;
  if (!script.initCompletes) return;
  At(script.initDelaySeconds, [this] {
    // Set only once the delay has passed, so a load made between Init and this step still fails
    // with code 508.
    initialised_ = true;
    return Snapshot(onSdkInitializationCompleted);
  });
}

// ---- full-screen units ----

void IronSourceService::Load(Unit& unit, AdLoadScript load, const UnitEvents& e) {
  ThrowIfScripted(IronCall::Load, "load");
  if (!initialised_) {
    At(0.0f, [e] { return Snapshot(*e.loadFailed, IronError{kInitFailureCode, kNotInitialised}); });
    return;
  }
  // A load while another is under way, or while a filled ad waits to be shown, is ignored and
  // raises no event.
  if (unit.loading || unit.available) return;
  unit.loading = true;
  // The unit is captured by reference because the step changes the service's own state; the script
  // entry and events are copies.
  At(load.delaySeconds, [this, &unit, load, e] {
    unit.loading = false;
    if (!load.fills) return Snapshot(*e.loadFailed, IronError{load.errorCode, load.errorMessage});
    unit.available = true;
    const IronAdInfo info = Info(e.unit);
    AdEventQueue::Raise ready = Snapshot(*e.ready, info);
    // Both snapshots are taken before either runs, so a handler of ready cannot change who hears
    // available. Interstitials have no such event and get an empty Raise, which is tested before
    // the call.
    AdEventQueue::Raise available = e.available ? Snapshot(*e.available, info) : AdEventQueue::Raise{};
    return AdEventQueue::Raise{[ready, available] {
      ready();
      if (available) available();
    }};
  });
}

void IronSourceService::Show(Unit& unit, AdShowScript show, const std::string& placement, const UnitEvents& e) {
  ThrowIfScripted(IronCall::Show, "show");
  const IronAdInfo info = Info(e.unit, placement);
  if (!unit.available) {
    At(0.0f, [e, info] { return Snapshot(*e.showFailed, IronError{kNoAdsCode, kNoAds}, info); });
    return;
  }
  // The ad is used up here, not at the close: a second Show without a new fill reports code 509,
  // and a new Load is accepted while the steps below are still pending. A show that ends in Failed
  // does not give the ad back.
  unit.available = false;
  for (const AdShowStep& step : show.steps) {
    using Kind = AdShowStep::Kind;
    std::function<AdEventQueue::Raise()> prepare;
    switch (step.kind) {
      case Kind::Opened: prepare = [e, info] { return Snapshot(*e.opened, info); }; break;
      case Kind::Impression:
        // This continue belongs to the loop, so the step is dropped without being queued; Reward
        // does the same for interstitials.
        if (!e.succeeded) continue;
        prepare = [e, info] { return Snapshot(*e.succeeded, info); };
        break;
      case Kind::Paid: {
        // Micros become whole currency units, so 1200 gives 0.0012, and the same amount fills the
        // last two fields. The data is built at the show, so later script changes do not alter it.
        const IronImpressionData data{info.adUnit, script.country, info.adNetwork, placement,
                                      static_cast<double>(show.valueMicros) / 1e6, static_cast<double>(show.valueMicros) / 1e6};
        prepare = [this, data] { return Snapshot(onImpressionDataReady, data); };
        break;
      }
      case Kind::Reward:
        if (!e.rewarded) continue;
        prepare = [e, placement, info] { return Snapshot(*e.rewarded, placement, info); };
        break;
      case Kind::Closed: prepare = [e, info] { return Snapshot(*e.closed, info); }; break;
      case Kind::Failed:
        prepare = [e, info, error = IronError{show.failCode, show.failMessage}] { return Snapshot(*e.showFailed, error, info); };
        break;
    }
    // Times are not added up between steps: steps at 1 and 5 seconds are queued with 1 and 5.
    At(step.atSeconds, std::move(prepare));
  }
}

void IronSourceService::LoadRewardedVideo() {
  Record("LoadRewardedVideo");
  // Next is called before Load decides anything, so even an ignored load asks the script for an
  // entry. The event list follows the field order of UnitEvents, with null for succeeded.
  Load(rewarded_, script.rewardedLoads.Next(),
       {IronAdUnit::RewardedVideo, &onRewardedVideoAdReady, &onRewardedVideoAdAvailable, &onRewardedVideoAdLoadFailed,
        &onRewardedVideoAdOpened, nullptr, &onRewardedVideoAdRewarded, &onRewardedVideoAdShowFailed,
        &onRewardedVideoAdClosed});
}

void IronSourceService::ShowRewardedVideo(const std::string& placementName) {
  Record("ShowRewardedVideo " + placementName);
  Show(rewarded_, script.rewardedShows.Next(), placementName,
       {IronAdUnit::RewardedVideo, &onRewardedVideoAdReady, &onRewardedVideoAdAvailable, &onRewardedVideoAdLoadFailed,
        &onRewardedVideoAdOpened, nullptr, &onRewardedVideoAdRewarded, &onRewardedVideoAdShowFailed,
        &onRewardedVideoAdClosed});
}

void IronSourceService::LoadInterstitial() {
  Record("LoadInterstitial");
  // The two nulls stand for available and rewarded, which interstitials lack.
  Load(interstitial_, script.interstitialLoads.Next(),
       {IronAdUnit::Interstitial, &onInterstitialAdReady, nullptr, &onInterstitialAdLoadFailed, &onInterstitialAdOpened,
        &onInterstitialAdShowSucceeded, nullptr, &onInterstitialAdShowFailed, &onInterstitialAdClosed});
}

void IronSourceService::ShowInterstitial(const std::string& placementName) {
  Record("ShowInterstitial " + placementName);
  Show(interstitial_, script.interstitialShows.Next(), placementName,
       {IronAdUnit::Interstitial, &onInterstitialAdReady, nullptr, &onInterstitialAdLoadFailed, &onInterstitialAdOpened,
        &onInterstitialAdShowSucceeded, nullptr, &onInterstitialAdShowFailed, &onInterstitialAdClosed});
}

// ---- banner ----

void IronSourceService::LoadBanner(IronBannerSize size, IronBannerPosition position) {
  Record(std::string("LoadBanner ") + (size == IronBannerSize::Standard ? "Standard " : "Smart ") +
         (position == IronBannerPosition::Top ? "Top" : "Bottom"));
  ThrowIfScripted(IronCall::Banner, "load a banner");
  if (!initialised_) {
    At(0.0f, [this] { return Snapshot(onBannerAdLoadFailed, IronError{kInitFailureCode, kNotInitialised}); });
    return;
  }
  // Only a load under way blocks another; unlike the full-screen units, a banner already loaded
  // can be loaded again. Next is called after this test, so an ignored call takes no script entry.
  if (bannerLoading_) return;
  bannerLoading_ = true;
  const AdLoadScript load = script.bannerLoads.Next();
  At(load.delaySeconds, [this, load] {
    bannerLoading_ = false;
    if (!load.fills) return Snapshot(onBannerAdLoadFailed, IronError{load.errorCode, load.errorMessage});
    // Loading does not make the banner visible; that needs DisplayBanner. A failed load leaves
    // this flag alone, so a banner loaded earlier can still be displayed.
    bannerLoaded_ = true;
    return Snapshot(onBannerAdLoaded, Info(IronAdUnit::Banner));
  });
}

void IronSourceService::DisplayBanner() {
  Record("DisplayBanner");
  // A display asked for before the load completes is not remembered: it leaves the banner hidden
  // and must be repeated after onBannerAdLoaded.
  bannerVisible_ = bannerLoaded_;
}

void IronSourceService::HideBanner() {
  Record("HideBanner");
  bannerVisible_ = false;
}

void IronSourceService::DestroyBanner() {
  Record("DestroyBanner");
  ThrowIfScripted(IronCall::Banner, "destroy the banner");
  bannerLoaded_ = false;
  bannerVisible_ = false;
}

void IronSourceService::TapBanner() {
  // A tap counts only on a visible banner, and it adds nothing to calls_.
  if (!bannerVisible_) return;
  At(0.0f, [this] { return Snapshot(onBannerAdScreenPresented, Info(IronAdUnit::Banner)); });
}

}  // namespace sdk

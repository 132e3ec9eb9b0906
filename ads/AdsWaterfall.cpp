/*
 * Decides which ad answers an interstitial or rewarded request. The two entry points bundle the
 * arguments into a Request and pick a route by the default network: FallThrough for IRON and MAX,
 * FallThroughAdmob for ADMOB, and a plain "not available" answer for anything else. Each route
 * tries ready ads in a fixed order and stops at the first. When none is ready, the default network
 * is still asked to show, and an AdMob preparation or a consent run may be queued to help later
 * requests.
 */
#include "ads/AdsWaterfall.hpp"

#include <algorithm>

#include "ads/AdsBackup.hpp"
#include "ads/AdsManager.hpp"
#include "ads/adapters/IAdmobAdapter.hpp"
#include "ads/startup/UMP.hpp"
#include "engine/core/Log.hpp"
#include "framework/AnalyticsEvents.hpp"

namespace AE = AnalyticsEvents;

namespace {

// One request on its way down.
struct Request {
  // The members are references to the caller's arguments, so a Request must not outlive the call.
  // The preparations that get queued are plain functions and keep nothing of it.
  const AdsNetworks& networks;
  AdType kind;  // Inter or Reward: what the caller asked for
  const AdResultCallback& onResult;
  const std::string& placement;
  const std::string& item;

  // This is the request's name for log lines; the free Name(r.kind) used elsewhere gives the
  // format's name for events.
  std::string Name() const { return kind == AdType::Inter ? "ShowInterstitial" : "ShowVideoReward"; }
};

// A serving step that is a fallback: its line and its event suffix.
struct Fallback {
  const char* line;
  const char* suffix;
};

// The fall-through of an IronSource or MAX default, with its texts.
struct NetworkFall {
  // The pointers ownLine, toOwnReward and loading are tested before use and may be null; a null in
  // the last two also turns that step off. The other lines go straight into a std::string and must
  // not be null.
  AdMediation own;
  AdMediation other;
  const char* ownLine;  // the default serves (an information line, or none)
  Fallback toOther;
  Fallback toAdmobSameFormat;
  Fallback toAdmobRewardInter;
  const char* toOwnReward;  // an interstitial request served by the default's rewarded ad
  const char* notAvailable;
  const char* loading;  // the default's interstitial is still loading (interstitial requests)
  const char* initSameFormat;
  const char* initRewardInter;
  const char* reset;
};

// As an example, take IRON as the default with only MAX ready and on the list: the toOther line is
// logged, an event with the FALLBACK_IRON_MAX suffix is sent, and MAX shows the interstitial.
constexpr NetworkFall kInterIron{
    AdMediation::IRON,
    AdMediation::MAX,
    "[AdsManager] ShowInterstitial IRON Show",
    {"[AdsManager] ShowInterstitial IRON --> MAX Show", AE::FALLBACK_IRON_MAX},
    {"[AdsManager] ShowInterstitial IRON --> ADMOB Show Inter", AE::FALLBACK_IRON_ADMOB_INTER},
    {"[AdsManager] ShowInterstitial IRON --> ADMOB Show Reward Inter", AE::FALLBACK_IRON_ADMOB_REWARD_INTER},
    "[AdsManager] ShowInterstitial IRON --> IRON Reward",
    "[AdsManager] ShowInterstitial IRON --> NOT AVAIABLE --> Try init AdUseBackup",
    "[AdsManager] ShowInterstitial IRON Inter --> IS LOADING",
    "[AdsManager] ShowInterstitial IRON --> NOT AVAIABLE --> ADMOB Init Inter",
    "[AdsManager] ShowInterstitial IRON --> NOT AVAIABLE --> ADMOB Init InterReward",
    "[AdsManager] ShowInterstitial IRON --> ADMOB --> CanRequestAds: FALSE --> RESET"};

constexpr NetworkFall kInterMax{
    AdMediation::MAX,
    AdMediation::IRON,
    "[AdsManager] ShowInterstitial MAX Show",
    {"[AdsManager] ShowInterstitial MAX --> IRON Show", AE::FALLBACK_MAX_IRON},
    {"[AdsManager] ShowInterstitial MAX --> ADMOB Show", AE::FALLBACK_MAX_ADMOB_REWARD},
    {"[AdsManager] ShowInterstitial MAX --> ADMOB Show", AE::FALLBACK_MAX_ADMOB_REWARD_INTER},
    "[AdsManager] ShowInterstitial MAX --> MAX Reward",
    "[AdsManager] ShowInterstitial MAX --> NOT AVAIABLE --> Try init AdUseBackup",
    "[AdsManager] ShowInterstitial MAX Inter --> IS LOADING",
    "[AdsManager] ShowInterstitial MAX --> NOT AVAIABLE --> ADMOB Init Inter",
    "[AdsManager] ShowInterstitial MAX --> NOT AVAIABLE --> ADMOB Init Reward Inter",
    "[AdsManager] ShowInterstitial MAX --> ADMOB --> CanRequestAds: FALSE --> RESET"};

// The nulls fit a rewarded request: the default serves without a line, there is no switch to a
// rewarded ad, and no check for a loading interstitial. Both AdMob steps log the same text, so
// only the event suffix tells them apart.
constexpr NetworkFall kRewardIron{
    AdMediation::IRON,
    AdMediation::MAX,
    nullptr,
    {"[AdsManager] ShowVideoReward IRON --> MAX", AE::FALLBACK_IRON_MAX},
    {"[AdsManager] ShowVideoReward IRON --> ADMOB", AE::FALLBACK_IRON_ADMOB_REWARD},
    {"[AdsManager] ShowVideoReward IRON --> ADMOB", AE::FALLBACK_IRON_ADMOB_REWARD_INTER},
    nullptr,
    "[AdsManager] ShowVideoReward IRON --> NOT AVAIABLE --> Try init AdUseBackup",
    nullptr,
    "[AdsManager] ShowVideoReward IRON --> NOT AVAIABLE --> ADMOB Init Reward",
    "[AdsManager] ShowVideoReward IRON --> NOT AVAIABLE --> ADMOB Init Reward Inter",
    "[AdsManager] ShowVideoReward IRON --> ADMOB --> CanRequestAds: FALSE --> RESET"};

constexpr NetworkFall kRewardMax{
    AdMediation::MAX,
    AdMediation::IRON,
    nullptr,
    {"[AdsManager] ShowVideoReward MAX --> IRON", AE::FALLBACK_MAX_IRON},
    {"[AdsManager] ShowVideoReward MAX --> ADMOB", AE::FALLBACK_MAX_ADMOB_REWARD},
    {"[AdsManager] ShowVideoReward MAX --> ADMOB RewardInter", AE::FALLBACK_MAX_ADMOB_REWARD_INTER},
    nullptr,
    "[AdsManager] ShowVideoReward MAX Inter --> NOT AVAIABLE --> Try init AdUseBackup",
    nullptr,
    "[AdsManager] ShowVideoReward MAX --> NOT AVAIABLE --> ADMOB Init Reward",
    "[AdsManager] ShowVideoReward MAX --> NOT AVAIABLE --> ADMOB Init Reward Inter",
    "[AdsManager] ShowVideoReward MAX --> ADMOB --> CanRequestAds: FALSE --> RESET"};

void Warn(const std::string& text) { engine::Debug::LogWarning(text); }

bool InList(AdMediation network) {
  const std::vector<AdMediation>& list = AdsManager::AdsNetwork();
  return std::find(list.begin(), list.end(), network) != list.end();
}

IAdsBase* AdapterOf(const AdsNetworks& networks, AdMediation network) {
  switch (network) {
    case AdMediation::IRON: return networks.iron;
    case AdMediation::MAX: return networks.max;
    case AdMediation::ADMOB: return networks.admob;
    // Combined flags such as IRON | ADMOB match no case and get no adapter.
    default: return nullptr;
  }
}

// The adapter of a network on the list; none for a network off the list or without an adapter.
IAdsBase* Listed(const AdsNetworks& networks, AdMediation network) {
  return InList(network) ? AdapterOf(networks, network) : nullptr;
}

bool Ready(IAdsBase* adapter, AdType format) {
  // A missing adapter counts as not ready, so callers can pass a null pointer without testing it.
  // Every format other than Inter is asked as rewarded.
  return adapter && (format == AdType::Inter ? adapter->InterIsReady() : adapter->RewardIsReady());
}

// Takes a reference, so the caller must already know the adapter exists, either from Ready or from
// its own test.
void Show(IAdsBase& adapter, AdType format, const Request& r) {
  if (format == AdType::Inter) adapter.ShowInterstitial(r.onResult, r.placement, r.item);
  else adapter.ShowVideoRewarded(r.onResult, r.placement, r.item);
}

void SendEvent(const Request& r, const std::string& name, AdMediation serving) {
  const AnalyticsParameters params = AdsManager::ParamsBase(AdType::Inter, r.placement, r.item, serving, "none");
  AdsManager::LogEvent(AdType::Inter, name, &params);
}

// A serving fallback: its line, its event, then the show.
void ServeFallback(const Request& r, const Fallback& step, AdMediation serving) {
  // The show itself is left to the caller, straight after this call, because the rewarded
  // interstitial needs a different adapter method from the other formats.
  Warn(step.line);
  SendEvent(r, AE::AdFallbackEvent(Name(r.kind), step.suffix), serving);
}

void NotAvailable(const Request& r) {
  // The status is recorded under the default network even though no adapter was asked.
  const AdMediation network = AdsManager::DefaultMediation();
  const bool inter = r.kind == AdType::Inter;
  AdsManager::LogError("[AdsManager] " + r.Name() + (inter ? " Show" : "") +
                       " --> NOT AVAIABLE ------------------------------");
  // The interstitial request answers before it reports, the rewarded one after.
  if (inter) CallResult(r.onResult, AdEvent::ShowNotAvailable, r.kind);
  AdsManager::SetStatus(network, r.kind, AdEvent::ShowNotAvailable, r.placement, r.item, "");
  if (!inter) CallResult(r.onResult, AdEvent::ShowNotAvailable, r.kind);
}

// Nothing was ready: the default network is asked anyway, so its own failure reaches the caller.
void ShowAnyway(IAdsBase* adapter, AdType format, const Request& r) {
  // With an adapter, the answer to the caller is left to that adapter. Without one, NotAvailable
  // answers, so the request does not end in silence.
  if (adapter) return Show(*adapter, format, r);
  AdsManager::LogError("[AdsManager] " + r.Name() + " " + Name(AdsManager::DefaultMediation()) + " --> NO ADAPTER");
  NotAvailable(r);
}

// The three preparations share one signature, so a conditional can choose between their addresses
// and the queue can take any of them.
void PrepareInter(IAdmobAdapter& admob) { admob.InterInit(); }
void PrepareReward(IAdmobAdapter& admob) { admob.RewardInit(); }
void PrepareRewardInter(IAdmobAdapter& admob) { admob.RewardInterInit(); }

// After an IronSource or MAX default had nothing: at most one AdMob preparation, or a consent run.
void Backup(const Request& r, const NetworkFall& fall, IAdsBase* own) {
  const bool inter = r.kind == AdType::Inter;
  // An interstitial already loading on the default network needs no backup, so nothing is queued.
  // FallThrough calls this after the show attempt, so the status read here includes any change
  // that attempt made.
  if (fall.loading && own && own->StatusInter() == AdEvent::LoadRequest) return Warn(fall.loading);
  // Consent comes before any AdMob preparation: while ads may not be requested, only the consent
  // run is queued.
  if (!UMP::CanRequestAds()) {
    Warn(fall.reset);
    return AdsBackup::QueueConsentReset();
  }
  // AdMob is only a helper on this route, so it must be on the network list as well as have an
  // adapter.
  IAdmobAdapter* admob = InList(AdMediation::ADMOB) ? r.networks.admob : nullptr;
  if (!admob) return;
  const GameConfig& config = AdsManager::GameConfig();
  // The requested format goes first and returns. With both switches on and nothing initialised, a
  // failed interstitial request queues PrepareInter; a later one, once IsInitInter() is true, gets
  // as far as PrepareRewardInter.
  if (config.adUseBackup() && !(inter ? admob->IsInitInter() : admob->IsInitReward())) {
    Warn(fall.initSameFormat);
    return AdsBackup::QueueAdmobInit(inter ? &PrepareInter : &PrepareReward);
  }
  if (config.adUseBackupRewardInter() && !admob->IsInitRewardInter()) {
    Warn(fall.initRewardInter);
    AdsBackup::QueueAdmobInit(&PrepareRewardInter);
  }
}

void FallThrough(const Request& r, const NetworkFall& fall) {
  // The default network is looked up without the list test that the other network and AdMob must
  // pass.
  IAdsBase* own = AdapterOf(r.networks, fall.own);
  IAdsBase* other = Listed(r.networks, fall.other);
  IAdmobAdapter* admob = InList(AdMediation::ADMOB) ? r.networks.admob : nullptr;
  // The test switch skips only this step. The default's rewarded ad and the final show attempt
  // below can still use the same adapter.
  if (Ready(own, r.kind) && !AdsManager::TestForceBackup()) {
    if (fall.ownLine) engine::Debug::Log(fall.ownLine);
    return Show(*own, r.kind, r);
  }
  if (Ready(other, r.kind)) {
    ServeFallback(r, fall.toOther, fall.other);
    return Show(*other, r.kind, r);
  }
  if (Ready(admob, r.kind)) {
    ServeFallback(r, fall.toAdmobSameFormat, AdMediation::ADMOB);
    return Show(*admob, r.kind, r);
  }
  // This format stands in for both kinds of request, after every ready ad of the requested format
  // has been tried.
  if (admob && admob->RewardInterIsReady()) {
    ServeFallback(r, fall.toAdmobRewardInter, AdMediation::ADMOB);
    return admob->ShowRewardedInterstitial(r.onResult, r.placement, r.item);
  }
  // Comes last of the ready ads, needs the interToReward setting, and applies to interstitial
  // requests only, since the rewarded tables leave the text null.
  if (fall.toOwnReward && AdsManager::interToReward() && Ready(own, AdType::Reward)) {
    Warn(fall.toOwnReward);
    SendEvent(r, AE::AdServedAsEvent(Name(AdType::Inter), Name(AdType::Reward)), fall.own);
    // The format passed is Reward, so the adapter's rewarded method runs while r.kind stays Inter.
    return Show(*own, AdType::Reward, r);
  }
  Warn(fall.notAvailable);
  // The show attempt comes before the backup work, which can only help a later request.
  ShowAnyway(own, r.kind, r);
  Backup(r, fall, own);
}

// The fall-through of an AdMob default, with its texts: AdMob's own formats only.
struct AdmobFall {
  // A null toReward turns off the switch to the rewarded ad; the other lines are logged untested
  // and must be set.
  const char* ownLine;
  Fallback toRewardInter;
  const char* toReward;  // an interstitial request served by the rewarded ad
  const char* reset;
  const char* initSameFormat;
  const char* initRewardInter;
  const char* showAgain;
};

constexpr AdmobFall kInterAdmob{
    "[AdsManager] ShowInterstitial ADMOB show",
    {"[AdsManager] ShowInterstitial ADMOB --> ADMOB Show", AE::FALLBACK_ADMOB_REWARD_INTER},
    "[AdsManager] ShowInterstitial ADMOB Inter --> ADMOB Reward",
    "[AdsManager] ShowInterstitial ADMOB --> CanRequestAds: FALSE --> RESET",
    "[AdsManager] ShowInterstitial ADMOB --> NOT AVAIABLE --> ADMOB Init Inter",
    "[AdsManager] ShowInterstitial ADMOB --> NOT AVAIABLE --> ADMOB Init Reward Inter",
    "[AdsManager] ShowInterstitial ADMOB Inter --> NOT AVAIABLE --> Try call show again"};

constexpr AdmobFall kRewardAdmob{
    "[AdsManager] ShowVideoReward ADMOB Show",
    {"[AdsManager] ShowVideoReward ADMOB --> ADMOB RewardInter", AE::FALLBACK_ADMOB_REWARD_INTER},
    nullptr,
    "[AdsManager] ShowVideoReward ADMOB --> CanRequestAds: FALSE --> RESET",
    "[AdsManager] ShowVideoReward ADMOB --> NOT AVAIABLE --> ADMOB Init Reward",
    "[AdsManager] ShowVideoReward ADMOB --> NOT AVAIABLE --> ADMOB Init Reward Inter",
    "[AdsManager] ShowVideoReward ADMOB --> NOT AVAIABLE --> Try call show again"};

// Nothing ready: AdMob prepares the requested format whatever the backup switch says (it is the
// default), then the rewarded interstitial when that switch is on; then it is asked to show anyway.
void FallThroughAdmob(const Request& r, const AdmobFall& fall) {
  // The network list is not consulted here, since AdMob is the default. The pointer may be null,
  // so each use below is guarded.
  IAdmobAdapter* admob = r.networks.admob;
  const bool inter = r.kind == AdType::Inter;
  if (Ready(admob, r.kind)) {
    Warn(fall.ownLine);
    return Show(*admob, r.kind, r);
  }
  if (admob && admob->RewardInterIsReady()) {
    ServeFallback(r, fall.toRewardInter, AdMediation::ADMOB);
    return admob->ShowRewardedInterstitial(r.onResult, r.placement, r.item);
  }
  if (fall.toReward && AdsManager::interToReward() && Ready(admob, AdType::Reward)) {
    Warn(fall.toReward);
    SendEvent(r, AE::AdServedAsEvent(Name(AdType::Inter), Name(AdType::Reward)), AdMediation::ADMOB);
    return admob->ShowVideoRewarded(r.onResult, r.placement, r.item);
  }
  // The branches exclude one another, so a request queues one thing at most: the consent run, else
  // the requested format, else the rewarded interstitial. With consent but no adapter, nothing is
  // queued.
  if (!UMP::CanRequestAds()) {
    Warn(fall.reset);
    AdsBackup::QueueConsentReset();
  } else if (admob && !(inter ? admob->IsInitInter() : admob->IsInitReward())) {
    Warn(fall.initSameFormat);
    AdsBackup::QueueAdmobInit(inter ? &PrepareInter : &PrepareReward);
  } else if (admob && AdsManager::GameConfig().adUseBackupRewardInter() && !admob->IsInitRewardInter()) {
    Warn(fall.initRewardInter);
    AdsBackup::QueueAdmobInit(&PrepareRewardInter);
  }
  Warn(fall.showAgain);
  // Runs whichever branch was taken. The order is the reverse of FallThrough's: here the
  // preparation is queued first and the show attempt follows.
  ShowAnyway(admob, r.kind, r);
}

}  // namespace

void AdsWaterfall::Interstitial(const AdsNetworks& networks, const AdResultCallback& onResult,
                                const std::string& placementName, const std::string& itemName) {
  const Request r{networks, AdType::Inter, onResult, placementName, itemName};
  // The default network is read anew for each request, so a change takes effect from the next one.
  switch (AdsManager::DefaultMediation()) {
    case AdMediation::IRON: return FallThrough(r, kInterIron);
    case AdMediation::MAX: return FallThrough(r, kInterMax);
    case AdMediation::ADMOB: return FallThroughAdmob(r, kInterAdmob);
    // Reached for NONE and for combined values such as MAX | ADMOB (6), which equal none of the
    // cases.
    default: return NotAvailable(r);
  }
}

// Follows the same order as Interstitial, but only rewarded ads and rewarded interstitials can
// answer. For example, with MAX as the default and not ready, IRON off the list, and AdMob listed
// with only its rewarded interstitial ready, the request sends the FALLBACK_MAX_ADMOB_REWARD_INTER
// event and ends in ShowRewardedInterstitial.
void AdsWaterfall::Rewarded(const AdsNetworks& networks, const AdResultCallback& onResult,
                            const std::string& placementName, const std::string& itemName) {
  const Request r{networks, AdType::Reward, onResult, placementName, itemName};
  switch (AdsManager::DefaultMediation()) {
    case AdMediation::IRON: return FallThrough(r, kRewardIron);
    case AdMediation::MAX: return FallThrough(r, kRewardMax);
    case AdMediation::ADMOB: return FallThroughAdmob(r, kRewardAdmob);
    default: return NotAvailable(r);
  }
}

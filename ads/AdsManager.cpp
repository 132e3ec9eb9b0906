/*
 * Takes full-screen ad requests from their gates to their results and keeps the shared state in
 * one block per runtime. ShowInterstitial and ShowVideoReward check their gates, register the
 * request with AdsPendingShow and pass it to AdsWaterfall through Serve. Statuses enter through
 * PostStatus, are queued to the main thread and reach HandleStatus, which updates counters,
 * notices and the pending request before it tells listeners and analytics. Both show methods start
 * the networks through Init if that has not happened yet. Configuration and profile come from the
 * data hub, or from local fallbacks while it is empty.
 */
#include "ads/AdsManager.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "ads/AdsBackup.hpp"
#include "ads/AdsDataSource.hpp"
#include "ads/AdsPendingShow.hpp"
#include "ads/AdsRules.hpp"
#include "ads/AdsSettings.hpp"
#include "ads/AdsToast.hpp"
#include "ads/AdsUnitsOnScreen.hpp"
#include "ads/AdsWaterfall.hpp"
#include "ads/startup/UMP.hpp"
#include "data/RewardByAd.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "engine/math/Saturate.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/text/CompositeFormat.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/threading/MainThreadDispatcher.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "framework/PersistentSingleton.hpp"
#include "sdk/AdmobService.hpp"
#include "services/DebugMode.hpp"
#include "services/FirebaseManager.hpp"

using engine::text::Format;
using engine::text::ToString;
using engine::text::ToUpperInvariant;

namespace {

// Kept outside the component because the static accessors must also work while no facade exists.
// Destroying the facade clears only `instance`; the counters, the last ad time and the pause
// request stay.
struct Statics {
  engine::Ref<AdsManager> instance;
  engine::Ref<AdsSettings> settingsAds;
  bool interToReward = false;
  bool rewardToInter = false;
  bool testForceBackup = false;
  bool isShowBannerRequest = false;
  std::int32_t totalInterSuccess = 0;
  std::int32_t totalRewardSuccess = 0;
  std::int32_t totalSuccess = 0;
  bool isInit = false;
  // True only while a DOInit pass runs, whereas isInit is set at the end of a pass that skipped no
  // network. Init and DOInit read both, so two passes do not overlap.
  bool initializing = false;
  std::int64_t lastTimeShowAd = 0;
  // Tells a time that was never recorded from a recorded one, so that no tick value has to be
  // reserved to mean "none".
  bool lastTimeShowAdSet = false;
  bool isTimeToShowAds = true;
  bool isTimeToShowAdOpen = true;
  AdEvent lastAdEvent = AdEvent::None;
  AdType lastAdType = AdType::Inter;
  AdMediation lastMediation = AdMediation::NONE;
  engine::NetworkReachability internetStatus = engine::NetworkReachability::NotReachable;
  AdsManager::PauseTargets pauseTargets;
  engine::TimeScaleRequest adPause;  // held from PauseApp(true) to PauseApp(false)
  AdsManager::AdsDelegate onStateChanged;
  // The facade's own configuration and profile, used until the data hub holds its own.
  std::unique_ptr<GameConfig> fallbackConfig;
  std::unique_ptr<UserData> fallbackProfile;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

// The age given to the last ad before one has been recorded. At 600 seconds, an open-ad threshold
// of 15 is already met at the first request.
constexpr std::int64_t kFirstShowAgeSeconds = 600;

// The bus's notices to the player.
constexpr const char* kNoticeNotReady = "Video not ready, please try again...!";
constexpr const char* kNoticeThanks = "Thanks for watching video...!";
constexpr const char* kNoticeNoInternet = "Please check your internet connection...!";
constexpr float kNoticeSeconds = 1.5f;

std::string OrDefault(std::string text) { return text.empty() ? std::string("default") : text; }

std::string Lower(const std::string& text) { return engine::text::ToLowerInvariant(text); }

// The sum is made in 64 bits, so adding 1 to 2147483647 does not overflow before the result is
// narrowed to 32 bits.
std::int32_t Increment(std::int32_t value) { return engine::SaturateInt32(static_cast<std::int64_t>(value) + 1); }

}  // namespace

// ---- statics ----

AdsManager* AdsManager::instance() { return statics().instance.get(); }
AdsManager::AdsDelegate& AdsManager::OnStateChanged() { return statics().onStateChanged; }
bool AdsManager::isTimeToShowAds() { return statics().isTimeToShowAds; }
bool AdsManager::isTimeToShowAdOpen() { return statics().isTimeToShowAdOpen; }
bool AdsManager::IsInit() { return statics().isInit; }
bool AdsManager::interToReward() { return statics().interToReward; }
bool AdsManager::rewardToInter() { return statics().rewardToInter; }
bool AdsManager::TestForceBackup() { return statics().testForceBackup; }
bool AdsManager::IsShowBannerRequest() { return statics().isShowBannerRequest; }
std::int32_t AdsManager::TotalInterSuccess() { return statics().totalInterSuccess; }
std::int32_t AdsManager::TotalRewardSuccess() { return statics().totalRewardSuccess; }
std::int32_t AdsManager::TotalSuccess() { return statics().totalSuccess; }
AdEvent AdsManager::LastAdEvent() { return statics().lastAdEvent; }
AdType AdsManager::LastAdType() { return statics().lastAdType; }
AdMediation AdsManager::LastMediation() { return statics().lastMediation; }
void AdsManager::SetIsInit(bool on) { statics().isInit = on; }
void AdsManager::SetTestForceBackup(bool on) { statics().testForceBackup = on; }
void AdsManager::SetIsShowBannerRequest(bool on) { statics().isShowBannerRequest = on; }
void AdsManager::SetTotalInterSuccess(std::int32_t v) { statics().totalInterSuccess = v; }
void AdsManager::SetTotalRewardSuccess(std::int32_t v) { statics().totalRewardSuccess = v; }
void AdsManager::SetTotalSuccess(std::int32_t v) { statics().totalSuccess = v; }
void AdsManager::SetLastAdEvent(AdEvent e) { statics().lastAdEvent = e; }
void AdsManager::SetLastAdType(AdType t) { statics().lastAdType = t; }
void AdsManager::SetLastMediation(AdMediation m) { statics().lastMediation = m; }
// The flag has to be set along with the value; otherwise the next LastTimeShowAd would replace the
// recorded time with the backdated default.
void AdsManager::SetLastTimeShowAd(std::int64_t ticks) {
  Statics& s = statics();
  s.lastTimeShowAd = ticks;
  s.lastTimeShowAdSet = true;
}

// ---- lifecycle ----

void AdsManager::Awake() {
  try {
    engine::Ref<AdsManager>& instance = statics().instance;
    // Keeps hold of whoever owned the slot before the claim, so that the warning can name it when
    // this object turns out to be a duplicate.
    const engine::Ref<AdsManager> first = instance;
    if (!ClaimPersistentInstance(instance, this)) LogWarning("[AdsManager] Destroy " + first->name());
  } catch (const std::exception& e) {
    LogError(std::string("[AdsManager] Exception: ") + e.what());
  }
}

// Each handler added here is removed again in OnDestroy, and the two lists must stay matched. The
// debug flag is read directly as well, because the event only tells of changes.
void AdsManager::Start() {
  SampleReachability();
  UserDataBase::OnVIPChanged().Add(this, &AdsManager::OnVIPChanged);
  UserDataBase::OnRemovedAdsChanged().Add(this, &AdsManager::OnRemovedAdsChanged);
  DebugMode::OnChanged().Add(this, &AdsManager::OnDebugModeChanged);
  sdk::AdmobService::Current().OnAppStateChanged.Add(this, &AdsManager::OnAppStateChanged);
  isDebug = DebugMode::IsOn();
}

void AdsManager::OnDestroy() {
  UserDataBase::OnVIPChanged().Remove(this, &AdsManager::OnVIPChanged);
  UserDataBase::OnRemovedAdsChanged().Remove(this, &AdsManager::OnRemovedAdsChanged);
  DebugMode::OnChanged().Remove(this, &AdsManager::OnDebugModeChanged);
  sdk::AdmobService::Current().OnAppStateChanged.Remove(this, &AdsManager::OnAppStateChanged);
  // A duplicate that is destroyed must not empty the slot, which belongs to the surviving facade.
  if (statics().instance == this) statics().instance.reset();
}

void AdsManager::OnDebugModeChanged(bool on) { isDebug = on; }
void AdsManager::OnVIPChanged(bool) {
  Log("UserData_OnVIPChanged");
  // The player's right to an ad-free game decides whether banner space is kept, so the panels are
  // laid out again at once.
  StartCoroutine(UpdateBannerArea());
}

void AdsManager::OnRemovedAdsChanged(bool) {
  Log("OnRemovedAdsChanged");
  StartCoroutine(UpdateBannerArea());
}

// Makes sure a facade exists, building one from the template in Resources when the slot is empty.
// It relies on the new object's Awake claiming the slot during Instantiate, tests the slot again
// and throws if it is still empty. After a normal return, callers use instance() without a null
// test.
void AdsManager::CheckInstance() {
  if (!instance()) {
    if (const auto* prefab = engine::Resources::Load<engine::Prefab>(kTemplatePath)) engine::Instantiate(prefab);
  }
  if (!instance())
    throw std::runtime_error(
        "[AdsManager] AdsManager object is missing --> please add its template (Base/Plugins/Resources/AdsManager) "
        "to the scene");
}

// ---- settings, data and adapters ----

AdsSettings& AdsManager::SettingsAds() {
  engine::Ref<AdsSettings>& settings = statics().settingsAds;
  // Loaded on first use and then kept in the statics. A failed load throws, so callers get a valid
  // reference or an exception, and the next call tries to load again.
  if (!settings) settings = AdsSettings::Load();
  if (!settings) throw std::runtime_error("[AdsManager]AdsSettings NULL --> Please creat from Base SDK/Ads Settings");
  return *settings;
}

// Passing null empties the cache, which makes the next SettingsAds call load the asset again.
void AdsManager::SetSettingsAds(AdsSettings* settings) { statics().settingsAds = settings; }

const std::vector<AdMediation>& AdsManager::AdsNetwork() { return SettingsAds().adsNetWork; }

// The order of the settings list matters: with MAX before ADMOB the default is MAX, and DOInit
// then starts AdMob without loading its ads. An empty list gives NONE.
AdMediation AdsManager::DefaultMediation() {
  const auto& list = AdsNetwork();
  return list.empty() ? AdMediation::NONE : list.front();
}

IAdmobAdapter* AdsManager::ADMOB() { return instance() ? instance()->admob.get() : nullptr; }

// Returns null both for a network without a slot here and for a slot that was never filled, so the
// result has to be tested before use.
IAdsBase* AdsManager::Adapter(AdMediation network) const {
  switch (network) {
    case AdMediation::IRON: return iron.get();
    case AdMediation::MAX: return max.get();
    case AdMediation::ADMOB: return admob.get();
    default: return nullptr;
  }
}

::GameConfig& AdsManager::GameConfig() {
  // The hub is asked on every call, so the fallback gives way as soon as the hub holds data. Fetch
  // the reference again after a wait instead of keeping it across frames.
  if (::GameConfig* hub = AdsDataSource::HubGameConfig()) return *hub;
  std::unique_ptr<::GameConfig>& fallback = statics().fallbackConfig;
  if (!fallback) {
    fallback = std::make_unique<::GameConfig>();
    fallback->set_timePlayToShowAd(15.0f);
    fallback->set_timePlayToShowAdReduce(0.0f);
    fallback->set_timeToWaitOpenAd(5.0f);
    fallback->set_timePlayToShowOpenAd(15.0f);
  }
  return *fallback;
}

::UserData& AdsManager::UserData() {
  if (::UserData* hub = AdsDataSource::HubUserData()) return *hub;
  std::unique_ptr<::UserData>& fallback = statics().fallbackProfile;
  // Made on first use and kept for the runtime. Ads counted while the hub is empty go into this
  // profile, not into the hub's.
  if (!fallback) fallback = std::make_unique<::UserData>();
  return *fallback;
}

// False without a facade, which also silences Log and LogWarning until one exists.
bool AdsManager::IsDebug() { return instance() && instance()->isDebug; }

void AdsManager::SetIsDebug(bool on) {
  if (instance()) instance()->isDebug = on;
}

std::int64_t AdsManager::LastTimeShowAd() {
  Statics& s = statics();
  // The backdated time is stored, not worked out anew on each read. Elapsed time therefore grows
  // from 600 seconds onwards; recomputing it would hold it at exactly 600.
  if (!s.lastTimeShowAdSet) {
    s.lastTimeShowAd = engine::Clock::NowTicks() - kFirstShowAgeSeconds * engine::Clock::TicksPerSecond;
    s.lastTimeShowAdSet = true;
  }
  return s.lastTimeShowAd;
}

std::string AdsManager::InternetStatus() {
  switch (statics().internetStatus) {
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "Wifi";
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "Carrier";
    default: return "None";
  }
}

// Stores one sample, which InternetStatus then reports. The analytics parameter "internet" is thus
// the connection at the last sample, not at the moment the event is sent.
void AdsManager::SampleReachability() { statics().internetStatus = engine::Application::internetReachability(); }

// ---- initialisation ----

void AdsManager::Init(bool initBanner) {
  // Makes repeated calls cheap: both show methods call Init on each request that gets that far,
  // and only the first one needed starts a pass.
  if (statics().isInit || statics().initializing) return;
  CheckInstance();
  // The facade runs the coroutine, so a pass ends with it. Init returns without waiting for the
  // networks to be ready.
  instance()->StartCoroutine(DOInit(initBanner));
}

// Starts the listed networks in order and waits for AdMob to finish before going on to the next
// entry. A caller that arrives during a pass waits for it to end and then returns without starting
// anything itself.
engine::Routine AdsManager::DOInit(bool initBanner) {
  CheckInstance();
  if (statics().isInit) co_return;
  if (statics().initializing) {
    // The second condition releases the waiter when the other pass stops early or skips a network;
    // waiting for isInit alone could then last forever.
    co_await engine::WaitUntil{[] { return statics().isInit || !statics().initializing; }};
    co_return;
  }
  // Cleared however the pass ends (stopped with its owner, or an error).
  struct Pass {
    Pass() { statics().initializing = true; }
    ~Pass() { statics().initializing = false; }
  } pass;

  // A network left out for want of consent keeps IsInit off, so a later Init can start it.
  bool skipped = false;
  // A copy, because the loop is suspended while AdMob starts. If the settings or their list were
  // replaced meanwhile, iterating over the original would no longer be valid.
  const std::vector<AdMediation> networks = AdsNetwork();
  for (const AdMediation network : networks) {
    const std::string name = Name(network);
    switch (network) {
      case AdMediation::IRON:
      case AdMediation::MAX: {
        Log("[AdsManager] Init " + name);
        if (!UMP::CanRequestAds()) {
          LogWarning("[AdsManager] Init " + name + " --> CanRequestAds: FALSE --> SKIP");
          // The break leaves the switch, not the loop. With the list MAX, ADMOB and no consent,
          // MAX is skipped, AdMob's initialisation still runs, and IsInit stays off so that the
          // next Init goes through the whole list again.
          skipped = true;
          break;
        }
        IAdsBase* adapter = instance() ? instance()->Adapter(network) : nullptr;
        if (!adapter) {
          engine::Debug::LogWarning("[AdsManager] Init " + name + " --> NO ADAPTER");
          break;
        }
        adapter->Init(network == AdMediation::IRON ? IsDebug() : false);
        break;
      }
      case AdMediation::ADMOB: {
        Log("[AdsManager] Init " + name);
        IAdmobAdapter* adapter = ADMOB();
        if (!adapter) {
          engine::Debug::LogWarning("[AdsManager] Init " + name + " --> NO ADAPTER");
          break;
        }
        // Worked out before the wait and captured by value, so the callback does not depend on
        // this coroutine's locals.
        const bool isDefault = DefaultMediation() == AdMediation::ADMOB;
        engine::Routine admobInit = adapter->DOInit([isDefault](bool success) {
          const std::string flag = ToUpperInvariant(ToString(success));
          if (!isDefault) return Log("AdmobHelper Init " + flag + " --> DON'T LOAD");
          Log("AdmobHelper Init " + flag + " --> AUTO LOAD");
          if (IAdmobAdapter* ad = ADMOB()) {
            ad->InterInit();
            ad->RewardInit();
          }
        });
        co_await std::move(admobInit);
        break;
      }
      default:
        LogError("[AdsManager] Init " + name + " NOT SUPPORT");
        break;
    }
  }
  // The banner space runs beside the pass: a root without a height yet must not hold up the ads.
  if (instance()) instance()->StartCoroutine(UpdateBannerArea());
  if (initBanner) InitBanner();
  // Says that the pass got to its end without a consent skip, not that each network works: a
  // missing adapter or an unsupported entry is only logged and leaves IsInit on.
  statics().isInit = !skipped;
}

// ---- requests and gates ----

bool AdsManager::IsNotShowAds() {
  const ::UserData& user = UserData();
  return user.isVIP() || user.isRemovedAds();
}

// Combines two trackers, one for a request that has been registered and one for an ad on screen.
// Either is enough to refuse a new show.
bool AdsManager::IsShowPending() { return AdsPendingShow::IsPending() || AdsUnitsOnScreen::Showing(); }

bool AdsManager::IsTimeToShowAds() {
  ::GameConfig& config = GameConfig();
  // The wait depends on the player's total ad count as well as on the two configured values, so it
  // is worked out afresh on each call.
  const float threshold =
      AdsRules::TimeThreshold(config.timePlayToShowAd(), config.timePlayToShowAdReduce(), UserData().adTotal());
  return IsTimeToShow(threshold, "timePlayToShowAds: ", &statics().isTimeToShowAds);
}

bool AdsManager::IsTimeToShowAdOpen() {
  return IsTimeToShow(GameConfig().timePlayToShowOpenAd(), "isTimeToShowAdOpen:  ", &statics().isTimeToShowAdOpen);
}

// Shut while a request is pending or a full-screen ad is on screen, and right after one closed until
// its unit reports again (normally its next LoadRequest); otherwise open once `threshold` whole
// seconds have passed since the last full-screen ad. Each of these is kept per request and per unit
// and ends with a time-out, so no status of another unit, nor a unit gone quiet, shuts them for good.
bool AdsManager::IsTimeToShow(float threshold, const char* label, bool* store) {
  *store = false;
  // The stored flag is already false at this point, so an exception further down leaves the
  // matching accessor reporting a shut gate.
  const double seconds = AdsRules::SecondsBetween(LastTimeShowAd(), engine::Clock::NowTicks());
  const std::int32_t elapsed = AdsRules::WholeSeconds(seconds);
  const bool busy = IsShowPending() || AdsUnitsOnScreen::JustClosed();
  // Whole seconds are compared: with a threshold of 15, an ad 14.9 seconds ago counts as 14 and
  // keeps the gate shut, while 15.0 seconds opens it unless a show is pending or an ad has just
  // closed.
  const bool result = !busy && threshold <= static_cast<float>(elapsed);
  *store = result;
  LogWarning(std::string("[AdsManager] ----------------> ") + label + ToString(result) +
             " - totalTimePlay: " + ToString(seconds, "#0.0") + " - timePlayToShowAds: " + ToString(threshold) +
             " is " + Name(statics().lastAdType) + " is " + Name(statics().lastAdEvent) + " --> return " +
             ToUpperInvariant(ToString(result)));
  return result;
}

// The hub's rule on the hub's data, not the facade's fallback: ads counted before the hub has loaded
// do not raise the amount.
std::int32_t AdsManager::SoftCurrencyByReward() {
  return SoftCurrencyForRewardedAd(AdsDataSource::HubGameConfig(), AdsDataSource::HubUserData());
}

// One ready adapter is enough, and a missing adapter counts as not ready. The calls stop at the
// first that answers true.
bool AdsManager::RewardIsReady() {
  if (!instance()) return false;
  IAdsBase* i = instance()->iron.get();
  IAdsBase* m = instance()->max.get();
  IAdsBase* a = instance()->admob.get();
  return (i && i->RewardIsReady()) || (m && m->RewardIsReady()) || (a && a->RewardIsReady());
}

bool AdsManager::InterIsReady() {
  if (!instance()) return false;
  IAdsBase* i = instance()->iron.get();
  IAdsBase* m = instance()->max.get();
  IAdsBase* a = instance()->admob.get();
  return (i && i->InterIsReady()) || (m && m->InterIsReady()) || (a && a->InterIsReady());
}

void AdsManager::ShowInterstitial(AdResultCallback onSuccess, const std::string& placementName,
                                  const std::string& itemName, bool forceToShow) {
  // Starts as the caller's own callback and is replaced by the one Begin returns, so the catch
  // block reports through whichever is in force when the error occurs.
  AdResultCallback result = onSuccess;
  try {
    CheckInstance();
    Init(true);
    statics().interToReward = GameConfig().forceInterToReward();
    {
      AdsManager* self = instance();
      IAdsBase* i = self->iron.get();
      IAdsBase* m = self->max.get();
      IAdmobAdapter* a = self->admob.get();
      LogWarning(Format("[AdsManager] ShowInterstitial IRON {0} MAX {1} ADMOB {2} ADMOB InterReward {3} "
                        "LastAdEvent {4} Placement {5} Item {6}",
                        i && i->InterIsReady(), m && m->InterIsReady(), a && a->InterIsReady(),
                        a && a->RewardInterIsReady(), Name(statics().lastAdEvent), placementName, itemName));
    }
    const ::UserData& user = UserData();
    // Tested outside the forceToShow block, so a forced call does not get past VIP, ad removal or
    // store review either.
    if (IsNotShowAds() || AdsDataSource::InReview()) {
      LogWarning("[AdsManager] ----------------> IsNotShowAds: isVIP: " + ToString(user.isVIP()) +
                 " isRemovedAds: " + ToString(user.isRemovedAds()) + " isTimeToShowAdOpen --> return FALSE");
      return CallResult(onSuccess, AdEvent::ShowNotTime, AdType::Inter);
    }
    if (!forceToShow) {
      const std::int32_t fromLevel = GameConfig().adShowFromLevel();
      // With adShowFromLevel at 5, a player with 4 completed is refused and one with 5 goes on to
      // the time gate.
      if (user.totalComplete < fromLevel) {
        LogWarning("[AdsManager] ----------------> totalComplete/adShowFromLevel " + ToString(user.totalComplete) +
                   "/" + ToString(fromLevel) +
                   " --> return FALSE --> Please make sure UserData.totalComplete >= GameConfig.adShowFromLevel");
        return CallResult(onSuccess, AdEvent::ShowNotTime, AdType::Inter);
      }
      if (!IsTimeToShowAds()) return CallResult(onSuccess, AdEvent::ShowNotTime, AdType::Inter);
    }
    // Forcing lifts the level and time gates, never the one-show-at-a-time rule.
    if (IsShowPending()) {
      LogWarning("[AdsManager] ShowInterstitial - is ShowRequest --> RETURN");
      return CallResult(onSuccess, AdEvent::ShowNotTime, AdType::Inter);
    }
    const float ratio = SettingsAds().ratioInterPerReward;
    // Compares the successes counted in this runtime, not the profile's lifetime totals, to decide
    // whether this interstitial becomes a rewarded video.
    const double quotient = AdsRules::RatioQuotient(statics().totalInterSuccess, statics().totalRewardSuccess);
    if (AdsRules::RatioConverts(quotient, ratio)) {
      Log(Format("[AdsManager] ShowInterstitial RatioInterPerReward {0}/{1}", quotient, ratio));
      // Handed over before Begin and with the caller's own callback. ShowVideoReward makes its own
      // pending check and would refuse the request if it were already registered here.
      return ShowVideoReward(onSuccess, placementName, itemName);
    }
    // Each refusal above returns before this line, so a refused call never takes the place of a
    // pending one.
    result = AdsPendingShow::Begin(onSuccess, AdType::Inter);
    Serve(AdType::Inter, result, placementName, itemName);
  } catch (const std::exception& e) {
    LogException(e);
    CallResult(result, AdEvent::ShowFailed, AdType::Inter);
  }
}

// Does not create a missing facade as ShowInterstitial does, but answers ShowNotAvailable. A
// rewarded video has no VIP, review, level or time gate; only another pending show holds it back.
void AdsManager::ShowVideoReward(AdResultCallback onSuccess, const std::string& placementName,
                                 const std::string& itemName) {
  AdResultCallback result = onSuccess;
  try {
    if (!instance()) {
      LogError("[AdsManager] ShowVideoReward --> AdsManager object is missing --> please add its template "
               "(Base/Plugins/Resources/AdsManager) to the scene");
      return CallResult(onSuccess, AdEvent::ShowNotAvailable, AdType::Reward);
    }
    Init(true);
    if (IsShowPending()) {
      LogWarning("[AdsManager] ShowVideoReward - is ShowRequest --> RETURN");
      return CallResult(onSuccess, AdEvent::ShowNotTime, AdType::Reward);
    }
    {
      AdsManager* self = instance();
      IAdsBase* i = self->iron.get();
      IAdsBase* m = self->max.get();
      IAdmobAdapter* a = self->admob.get();
      LogWarning(Format("[AdsManager] ShowVideoReward IRON {0} MAX {1} ADMOB Reward {2} ADMOB InterReward {3} "
                        "LastAdEvent {4} Placement {5} Item {6}",
                        i && i->RewardIsReady(), m && m->RewardIsReady(), a && a->RewardIsReady(),
                        a && a->RewardInterIsReady(), Name(statics().lastAdEvent), placementName, itemName));
    }
    result = AdsPendingShow::Begin(onSuccess, AdType::Reward);
    Serve(AdType::Reward, result, placementName, itemName);
  } catch (const std::exception& e) {
    LogException(e);
    CallResult(result, AdEvent::Exception, AdType::Reward);
  }
}

// Hands a request that passed its gates (`format` Inter or Reward) to the network and format that
// can serve it.
void AdsManager::Serve(AdType format, const AdResultCallback& onResult, std::string placementName,
                       std::string itemName) {
  // Has to follow Begin, so that Current names this request. The status carries the names as the
  // caller gave them; only the waterfall gets "default" in place of an empty one, and ParamsBase
  // makes its own substitution.
  PostStatus(DefaultMediation(), format, AdEvent::ShowRequest, placementName, itemName, "", AdsPendingShow::Current());
  placementName = OrDefault(std::move(placementName));
  itemName = OrDefault(std::move(itemName));
  const AdsManager* self = instance();
  const AdsNetworks networks{self->iron.get(), self->max.get(), self->admob.get()};
  if (format == AdType::Reward) AdsWaterfall::Rewarded(networks, onResult, placementName, itemName);
  else AdsWaterfall::Interstitial(networks, onResult, placementName, itemName);
}

// ---- pausing ----

void AdsManager::PauseApp(bool pause) {
  // Queued so that sound and time scale are changed on the main thread, whichever thread the call
  // comes from.
  engine::MainThreadDispatcher::Enqueue([pause] { ApplyPause(pause); });
}

void AdsManager::SetPauseTargets(PauseTargets targets) { statics().pauseTargets = std::move(targets); }

void AdsManager::ApplyPause(bool pause) {
  engine::Debug::Log("PauseApp " + ToString(pause));
  Statics& s = statics();
  const auto setAudioPaused =
      s.pauseTargets.setAudioPaused ? s.pauseTargets.setAudioPaused
                                    : std::function<void(bool)>(&engine::AudioListener::set_pause);
  if (pause) {
    setAudioPaused(true);
    // A second pause keeps the request already held instead of taking another, so a single
    // PauseApp(false) is enough to resume. Taking a new one each time would tie the clock to the
    // number of calls.
    if (!s.adPause.held()) s.adPause = engine::TimeScaleOwner::Pause("AdsManager");
  } else {
    // Undoes the pause in reverse order: time was stopped after the sound, so it is released
    // before the sound returns.
    s.adPause.Release();
    setAudioPaused(false);
  }
}

// ---- status bus and analytics ----

void AdsManager::SetStatus(AdMediation mediation, AdType adType, AdEvent adEvent, const std::string& placementName,
                           const std::string& itemName, const std::string& adUnitId) {
  // The request number 0 marks a status that is not tied to a particular show request.
  PostStatus(mediation, adType, adEvent, placementName, itemName, adUnitId, 0);
}

void AdsManager::PostStatus(AdMediation mediation, AdType adType, AdEvent adEvent, const std::string& placementName,
                            const std::string& itemName, const std::string& adUnitId, std::uint64_t request) {
  // Only the main thread may look at the instance here. Other threads go straight to the queue,
  // and HandleStatus makes the same test when the job runs.
  if (engine::Runtime::IsMainThread() && !instance()) return;
  engine::MainThreadDispatcher::Enqueue(
      [=] { HandleStatus(mediation, adType, adEvent, placementName, itemName, adUnitId, request); });
}

void AdsManager::HandleStatus(AdMediation mediation, AdType adType, AdEvent adEvent, const std::string& placementName,
                              const std::string& itemName, const std::string& adUnitId, std::uint64_t request) {
  if (!instance()) return;
  try {
    // Other formats, such as banners, skip this block: they leave the counters, the last ad time
    // and the pending show untouched, but still reach the listeners and analytics.
    if (IsFullScreen(adType)) {
      statics().lastAdEvent = adEvent;
      statics().lastAdType = adType;
      statics().lastMediation = mediation;
      switch (adEvent) {
        case AdEvent::LoadRequest:
        case AdEvent::ShowRequest:
          SampleReachability();
          break;
        case AdEvent::LoadNotAvaiable:
          BackupAdmob(mediation, adType);
          break;
        case AdEvent::ShowFailed:
        case AdEvent::ShowNotAvailable:
          AdsToast::ShowNotice(kNoticeNotReady, kNoticeSeconds);
          break;
        case AdEvent::ShowNoInternet:
          AdsToast::ShowNotice(kNoticeNoInternet, kNoticeSeconds);
          break;
        case AdEvent::ShowSuccess: {
          if (adType != AdType::AppOpen) AdsToast::ShowNotice(kNoticeThanks, kNoticeSeconds);
          ::UserData& user = UserData();
          // Full-screen formats that are not rewarded count as interstitials. Each success is
          // counted twice: in the statics, which feed the interstitial-to-reward ratio, and in the
          // profile, which supplies the analytics totals.
          if (IsRewarded(adType)) {
            statics().totalRewardSuccess = Increment(statics().totalRewardSuccess);
            user.set_adRewarded(engine::SaturatingAdd(user.adRewarded(), 1));
          } else {
            statics().totalInterSuccess = Increment(statics().totalInterSuccess);
            user.set_adInterstitial(engine::SaturatingAdd(user.adInterstitial(), 1));
          }
          SetLastTimeShowAd(engine::Clock::NowTicks());
          statics().totalSuccess = Increment(statics().totalSuccess);
          LogEventTotalAds(adType, placementName, itemName, mediation, adUnitId);
          break;
        }
        case AdEvent::Close:
          AdsToast::ShowNotice(kNoticeThanks, kNoticeSeconds);
          // Moves the time recorded at ShowSuccess on to the closing. If 30 seconds lie between
          // the two, they do not use up a threshold of 15, and the wait starts when the player is
          // back in the game.
          SetLastTimeShowAd(engine::Clock::NowTicks());
          break;
        default:
          break;
      }
      AdsUnitsOnScreen::OnStatus(mediation, adType, adEvent, request != 0);
      AdsPendingShow::OnStatus(mediation, adType, adEvent, request);
    }
    // Listeners run after the counters, the ad time and both trackers are updated, so a handler
    // that asks IsTimeToShowAds gets an answer based on the new state. An exception that escapes a
    // handler goes to the catch below, and the status is then not sent to analytics.
    if (!OnStateChanged().Empty()) OnStateChanged().Invoke(adType, adEvent, placementName, itemName);
    if (adEvent != AdEvent::None) {
      const AnalyticsParameters params = ParamsBase(adType, placementName, itemName, mediation, adUnitId);
      LogEvent(adType, adEvent, &params);
    }
  } catch (const std::exception& e) {
    LogException(e);
  }
}

// Another network had no full-screen ad: AdMob, when it is in the list, is started as a backup and
// then prepares the format that is missing. The rewarded interstitial switch asks for AdMob's
// rewarded interstitial whatever the format and whether or not it is prepared already.
void AdsManager::BackupAdmob(AdMediation mediation, AdType adType) {
  // Keeps AdMob from being its own backup when the network that had no ad is AdMob itself.
  if (mediation == AdMediation::ADMOB) return;
  const std::vector<AdMediation>& networks = AdsNetwork();
  if (std::find(networks.begin(), networks.end(), AdMediation::ADMOB) == networks.end()) return;
  IAdmobAdapter* admob = ADMOB();
  if (!admob) return;
  const ::GameConfig& config = GameConfig();
  // Stays null when no case below applies, and then nothing is queued. The lambdas capture
  // nothing, which lets them convert to the plain function pointer that QueueAdmobInit takes.
  void (*prepare)(IAdmobAdapter&) = nullptr;
  // With both switches on, the first missing interstitial picks InterInit. Once that format is
  // prepared, the next miss falls through to RewardInterInit; with only adUseBackup on, it queues
  // nothing.
  if (config.adUseBackup() && adType == AdType::Inter && !admob->IsInitInter())
    prepare = [](IAdmobAdapter& ad) { ad.InterInit(); };
  else if (config.adUseBackup() && adType == AdType::Reward && !admob->IsInitReward())
    prepare = [](IAdmobAdapter& ad) { ad.RewardInit(); };
  else if (config.adUseBackupRewardInter())
    prepare = [](IAdmobAdapter& ad) { ad.RewardInterInit(); };
  if (prepare) AdsBackup::QueueAdmobInit(prepare);
}

AnalyticsParameters AdsManager::ParamsBase(AdType adType, const std::string& placementName, const std::string& itemName,
                                           AdMediation mediation, const std::string& adUnitId) {
  try {
    const ::UserData& user = UserData();
    AnalyticsParameters p;
    p.emplace_back("internet", InternetStatus());
    p.emplace_back("in_session", ToString(statics().totalSuccess));
    p.emplace_back("session", ToString(user.session()));
    p.emplace_back("ad_interstitial", ToString(user.adInterstitial()));
    p.emplace_back("ad_rewarded", ToString(user.adRewarded()));
    p.emplace_back("ad_total", ToString(user.adTotal()));
    p.emplace_back("ad_platform", Name(mediation));
    // Lower case and a fixed word for an empty name keep "Shop" and "shop" from showing up as two
    // placements in the analytics.
    p.emplace_back("placement", placementName.empty() ? std::string("default") : Lower(placementName));
    p.emplace_back("item", itemName.empty() ? std::string("default") : Lower(itemName));
    p.emplace_back("id", adUnitId.empty() ? std::string("empty") : Lower(adUnitId));
    p.emplace_back("type", Name(adType));
    return p;
  } catch (const std::exception& e) {
    LogException(e);
    LogError("----------" + Name(mediation) + " " + Name(adType) + " " + placementName + " " + adUnitId);
    // An empty list lets the caller still send its event, only without parameters.
    return {};
  }
}

void AdsManager::LogEvent(AdType adType, const std::string& eventName, const AnalyticsParameters* eventParams) {
  // Copied because the pointer may refer to a local of the caller, as it does in HandleStatus,
  // which is gone when the job runs. Null and empty differ: null makes the job build default
  // parameters, while an empty list is sent as it is.
  std::optional<AnalyticsParameters> params;
  if (eventParams) params = *eventParams;
  engine::MainThreadDispatcher::Enqueue([adType, eventName, params = std::move(params)] {
    FirebaseManager::LogEvent(eventName, params ? *params : ParamsBase(adType, "default", "default", AdMediation::NONE, "none"));
  });
}

void AdsManager::LogEvent(AdType adType, AdEvent adEvent, const AnalyticsParameters* eventParams) {
  LogEvent(adType, AnalyticsEvents::AdStatusEvent(Name(adType), Name(adEvent)), eventParams);
}

void AdsManager::LogEventTotalAds(AdType adType, const std::string& placementName, const std::string& itemName,
                                  AdMediation mediation, const std::string& adUnitId) {
  engine::MainThreadDispatcher::Enqueue([=] {
    // Read when the job runs, after HandleStatus has raised the profile's counter for this ad.
    // Null means that this total is no milestone, and only AD_SUCCESS is sent.
    const char* milestone = AnalyticsEvents::AdSuccessMilestone(UserData().adTotal());
    FirebaseManager::LogEvent(AnalyticsEvents::AD_SUCCESS, ParamsBase(adType, placementName, itemName, mediation, adUnitId));
    if (milestone) FirebaseManager::LogEvent(milestone, ParamsBase(adType, placementName, itemName, mediation, adUnitId));
  });
}

// ---- revenue ----

void AdsManager::LogImpressionData(AdMediation mediation, const std::string& placement, const std::string& adUnitId,
                                   AdImpressionData data) {
  // The impression data is moved into the job and the strings are copied, so nothing refers back
  // to the caller. Unlike PostStatus, this does not test for a facade, so revenue is still
  // reported after the facade is gone.
  engine::MainThreadDispatcher::Enqueue([=, data = std::move(data)] { AdsRevenue::Report(mediation, placement, adUnitId, data); });
}

// ---- logging ----

void AdsManager::Log(const std::string& text) {
  // IsDebug is checked here rather than by the callers, which build their text even when nothing
  // is printed.
  if (IsDebug()) engine::Debug::Log(text);
}

void AdsManager::LogWarning(const std::string& text) {
  if (IsDebug()) engine::Debug::LogWarning(text);
}

// Not tied to the debug flag, so that a missing template or an unsupported network shows up in the
// log with debugging off too.
void AdsManager::LogError(const std::string& text) { engine::Debug::LogError(text); }

void AdsManager::LogException(const std::exception& e) { engine::Debug::LogException(e); }

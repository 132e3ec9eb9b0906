#pragma once
// The ads facade: the game's single entry point to advertising. Game code asks it for an
// interstitial (ShowInterstitial), a rewarded ad (ShowVideoReward) or the soft currency one rewarded
// ad is worth (SoftCurrencyByReward) and learns the outcome through a result callback of (AdEvent,
// AdType); it never talks to an ad network. The facade decides whether an ad may be requested at all
// (profile flags, store review, level gate, time gate, a show already pending), initialises the
// network adapters in the order of the settings' network list, hands each request that passes to the
// network and format that can serve it (AdsWaterfall), keeps the last status of the full-screen
// formats from the status bus, and pauses the game around full-screen ads.
//
// One facade exists for the whole run: a component on the object built from the template
// "AdsManager", kept across scene loads; a second copy destroys its own object. Nearly all of its
// surface is static; the instance holds the adapters and runs the routines.
//
// Result callbacks: the facade calls back itself only when it ends a request at once: a gate refuses
// (ShowNotTime, with Inter for an interstitial request and Reward for a rewarded one), a rewarded
// request finds no facade (ShowNotAvailable, Reward), nothing can serve (ShowNotAvailable with the
// requested format), or an error is caught in the request (ShowFailed, Inter or Exception, Reward).
// Otherwise the serving adapter calls back (IAdsBase). Either way a request's callback hears at most
// one Show and then exactly one final event (AdsPendingShow). Empty placements and items read "default".
//
// Logging: Log and LogWarning print only while the developer mode is on (IsDebug, which follows it
// from the facade's first frame), errors always. The lines of the facade's own steps start with
// "[AdsManager]"; the few that report another party (the pause, AdMob's initialisation, the
// profile's flags) carry their texts as they stand, so every text is passed whole.
//
// Main thread, apart from SetStatus, PauseApp and the LogEvent forms, which any thread may call: they
// queue their work to the main-thread dispatcher, which runs it in call order at its next pass.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdsRevenue.hpp"
#include "ads/AdsTypes.hpp"
#include "ads/adapters/AdapterRef.hpp"
#include "ads/adapters/IAdmobAdapter.hpp"
#include "ads/adapters/IAdsBase.hpp"
#include "data/GameConfig.hpp"
#include "data/UserData.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/device/Application.hpp"
#include "engine/ui/RectTransform.hpp"
#include "sdk/AdmobTypes.hpp"
#include "services/AnalyticsValue.hpp"

class AdsSettings;
class AdsBannerArea;

class AdsManager : public engine::MonoBehaviour {
 public:
  // (currentType, currentEvent, currentPlacement, currentItem)
  using AdsDelegate = engine::Event<AdType, AdEvent, const std::string&, const std::string&>;

  static constexpr const char* kTemplatePath = "AdsManager";

  // Names of the developer panel's debug triggers.
  static constexpr const char* TestForceBackupName = "TestForceBackup";
  static constexpr const char* AdUseTestIdName = "AdUseTest";
  static constexpr const char* AdUseBackupName = "AdUseBackup";
  static constexpr const char* AdUseBackupBannerInterName = "AdUseBackupBannerInter";
  static constexpr const char* AdUseBackupRewardInterName = "AdUseBackupRewardInter";
  static constexpr const char* IsRemoveAdsName = "IsRemoveAds";
  static constexpr const char* TestInterstitialName = "TestInterstitial";
  static constexpr const char* TestVideoRewardName = "TestVideoReward";
  static constexpr const char* TestMrecDefaultName = "TestMrecDefault";
  static constexpr const char* RequestReadPhoneStateName = "RequestReadPhoneState";

  // Designer-set on the template. The overlay and the start-up component sit on the same template and
  // are not read by the facade.
  engine::Ref<engine::MonoBehaviour> adsToast;
  engine::Ref<engine::MonoBehaviour> adsSplash;
  AdapterRef<IAdsBase> iron;
  AdapterRef<IAdsBase> max;
  AdapterRef<IAdmobAdapter> admob;
  bool isDebug = false;
  engine::Ref<engine::ui::RectTransform> parentTransform;  // the interface root for the banner space

  // Raised on the main thread for every status the bus applies.
  static AdsDelegate& OnStateChanged();

  static AdsManager* instance();

  // Makes sure a facade exists: builds one from the template "AdsManager" when there is none; throws
  // std::runtime_error when the template is missing too.
  static void CheckInstance();

  // Requests. `onSuccess` may be empty.
  static void ShowInterstitial(AdResultCallback onSuccess, const std::string& placementName = {},
                               const std::string& itemName = {}, bool forceToShow = false);
  static void ShowVideoReward(AdResultCallback onSuccess, const std::string& placementName = {},
                              const std::string& itemName = {});

  // Soft currency for one rewarded ad, from the configuration's rewardByAd and rewardLevelScale and
  // the profile's all-time ad count; never below rewardByAd nor above five times it.
  static std::int32_t SoftCurrencyByReward();

  // The profile is VIP or has bought ad removal.
  static bool IsNotShowAds();
  // The time gates; each stores its result (isTimeToShowAds, isTimeToShowAdOpen) and logs it.
  static bool IsTimeToShowAds();
  static bool IsTimeToShowAdOpen();
  static bool isTimeToShowAds();
  static bool isTimeToShowAdOpen();
  // True while a request handed to a network has not ended, a full-screen ad is on screen, or a unit
  // has reported a ShowRequest of its own and nothing since (AdsPendingShow, AdsUnitsOnScreen).
  static bool IsShowPending();

  // Some network has a rewarded (interstitial) ad ready; false without a facade.
  static bool RewardIsReady();
  static bool InterIsReady();

  // The ads settings: the asset "AdsSettingsAsset", loaded into the cache when none is cached; throws
  // std::runtime_error when there is none. Setting replaces the cache.
  static AdsSettings& SettingsAds();
  static void SetSettingsAds(AdsSettings* settings);
  static const std::vector<AdMediation>& AdsNetwork();
  // The first network of the list, NONE for an empty list.
  static AdMediation DefaultMediation();
  static IAdmobAdapter* ADMOB();

  // The configuration and profile in use: the data hub's while it holds them, else the facade's own
  // fallback (a default configuration with a 15 s time gate without reduction, 5 s open-ad wait and
  // 15 s open-ad gate, and a new profile). Never absent.
  static ::GameConfig& GameConfig();
  static ::UserData& UserData();

  // Reads false and ignores writes without a facade.
  static bool IsDebug();
  static void SetIsDebug(bool on);

  // Initialisation over the network list, then IsInit. Init starts DOInit on the facade and does
  // nothing once IsInit is set or while a pass is running; a DOInit while another pass runs waits for
  // that pass.
  // Once the networks are up the pass applies the banner space (UpdateBannerArea) and, with
  // `initBanner`, starts the banner (InitBanner).
  static void Init(bool initBanner);
  static engine::Routine DOInit(bool initBanner);
  static bool IsInit();
  static void SetIsInit(bool on);

  // Plain statics.
  static bool interToReward();
  static bool rewardToInter();
  static bool TestForceBackup();
  static void SetTestForceBackup(bool on);
  // The game wants the banner shown; a banner that loads meanwhile stays hidden without it.
  static bool IsShowBannerRequest();
  static void SetIsShowBannerRequest(bool on);
  // ---- banner and medium rectangle (AdsManagerBanner.cpp) ----
  // The banner runs on the network of the settings' useBanner, the rectangle on that of useMRec (MAX,
  // else AdMob). The facade forwards and remembers what the game asked for, so that a full-screen ad
  // can hide both and put back what was standing. Without a facade each call only makes sure one
  // exists (CheckInstance). A player who sees no ads (IsNotShowAds), and a build under store review,
  // get no ShowBanner nor ShowMrec, and a request stays unchanged; in review InitBanner does nothing
  // either.
  static void InitBanner();
  static void ShowBanner();
  static void HideBanner();
  // Destroys the network's banner; the request stays as it was.
  static void DestroyBanner();
  static void ShowMrec(BannerPos position, AdPositionOffset offsetPosition);
  static void HideMrec();
  static bool IsShowMrecRequest();
  static void SetIsShowMrecRequest(bool on);
  static BannerPos lastMrecPos();
  static AdPositionOffset lastOffsetPosition();
  // The panels that make room for the banner, in the order they were created.
  static const std::vector<AdsBannerArea*>& AdsBannerAreaList();
  static void JoinBannerArea(AdsBannerArea* area);
  static void LeaveBannerArea(AdsBannerArea* area);
  // The banner space, in steps of 0.125 s of game time: shows or hides the banner placeholders by
  // whether the player gets a banner (not in review either), waits for the interface root to have a height, moves every
  // registered panel clear of the banner (customSafeBannerArea over the root's height) or back to its
  // designed place, and destroys the banner of a player who gets none. Ends at once without a
  // facade or with no banner network. Several passes may run at once; each applies the same values.
  static engine::Routine UpdateBannerArea();

  static std::int32_t TotalInterSuccess();
  static void SetTotalInterSuccess(std::int32_t v);
  static std::int32_t TotalRewardSuccess();
  static void SetTotalRewardSuccess(std::int32_t v);
  static std::int32_t TotalSuccess();
  static void SetTotalSuccess(std::int32_t v);
  // Calendar time (engine::Clock ticks) of the last full-screen ShowSuccess or Close; 600 s before the
  // first use at first, so the first request passes the time gate.
  static std::int64_t LastTimeShowAd();
  static void SetLastTimeShowAd(std::int64_t ticks);
  static AdEvent LastAdEvent();
  static void SetLastAdEvent(AdEvent e);
  static AdType LastAdType();
  static void SetLastAdType(AdType t);
  static AdMediation LastMediation();
  static void SetLastMediation(AdMediation m);
  // "Wifi", "Carrier" or "None" from the last sampled reachability.
  static std::string InternetStatus();

  // Status bus: every status change of every ad unit. Drops the status without a facade; otherwise
  // queues its handling: a full-screen status becomes the last-status memory (and LoadRequest and
  // ShowRequest sample the reachability; LoadNotAvaiable of another network starts AdMob as a backup
  // when the configuration asks for it; ShowSuccess counts the ad in the run and in the profile and,
  // like Close, moves LastTimeShowAd; show failures, successes other than an app-open ad's, closes and
  // a missing connection put a notice on the overlay for 1.5 s), OnStateChanged is raised, and every
  // status but None is sent to analytics as "ad_<type>_<status>".
  static void SetStatus(AdMediation mediation, AdType adType, AdEvent adEvent, const std::string& placementName,
                        const std::string& itemName, const std::string& adUnitId);
  // The common parameters of every ad event, in order: internet, in_session, session, ad_interstitial,
  // ad_rewarded, ad_total, ad_platform, placement, item, id, type.
  static AnalyticsParameters ParamsBase(AdType adType, const std::string& placementName, const std::string& itemName,
                                        AdMediation mediation, const std::string& adUnitId);
  // Queue an analytics event; without parameters it carries ParamsBase(adType, "default", "default",
  // NONE, "none").
  static void LogEvent(AdType adType, const std::string& eventName, const AnalyticsParameters* eventParams = nullptr);
  static void LogEvent(AdType adType, AdEvent adEvent, const AnalyticsParameters* eventParams = nullptr);
  // Queues "ad_success" and, at 1, 2, 3, 5, 10, 25, 50 and 99 ads watched in all, its milestone.
  static void LogEventTotalAds(AdType adType, const std::string& placementName, const std::string& itemName,
                               AdMediation mediation, const std::string& adUnitId);

  // Revenue reporting: one paid impression of a unit with the network's record, queued to the main
  // thread and reported to analytics and attribution (AdsRevenue).
  static void LogImpressionData(AdMediation mediation, const std::string& placement, const std::string& adUnitId,
                                AdImpressionData data);

  // Pauses (true) or resumes (false) the game around a full-screen ad, queued: pause stops all audio
  // (the listener's pause), then holds a pause of the time scale; resume lets the pause go, then the
  // audio. A slow motion held before the ad is slow again after it. Logs "PauseApp True/False".
  static void PauseApp(bool pause);
  // The audio switch PauseApp works, in place of the engine's (tests record the order).
  struct PauseTargets {
    std::function<void(bool)> setAudioPaused;
  };
  static void SetPauseTargets(PauseTargets targets);

  static void Log(const std::string& text);
  static void LogWarning(const std::string& text);
  static void LogError(const std::string& text);
  static void LogException(const std::exception& e);

  // ---- app-open ad on a return to the foreground (AdsManagerAppOpen.cpp) ----
  // The network's app-state notification, heard from the facade's first frame until it is destroyed:
  // a return to the foreground, with the facade initialised and ads on for the profile, starts
  // IEShowAdOpen; anything else does nothing.
  void OnAppStateChanged(sdk::AdmobAppState state);
  // Past the open-ad time gate and with a positive wait (timeToWaitOpenAd, at most 15 s): hides the
  // rectangle and the banner, shows the loading overlay for the wait, runs the AdMob app-open show with
  // the wait as its time-out, then puts back the banner and rectangle that were requested and hides
  // the overlay. Without a wait only the overlay is hidden, a frame later.
  static engine::Routine IEShowAdOpen();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The adapter of a network; none for NONE, an unknown network or a missing adapter.
  IAdsBase* Adapter(AdMediation network) const;
  static void Serve(AdType format, const AdResultCallback& onResult, std::string placementName, std::string itemName);
  static bool IsTimeToShow(float threshold, const char* label, bool* store);
  // SetStatus with the mark of the facade's request on its own ShowRequest (0 for a unit's status).
  static void PostStatus(AdMediation mediation, AdType adType, AdEvent adEvent, const std::string& placementName,
                         const std::string& itemName, const std::string& adUnitId, std::uint64_t request);
  static void HandleStatus(AdMediation mediation, AdType adType, AdEvent adEvent, const std::string& placementName,
                           const std::string& itemName, const std::string& adUnitId, std::uint64_t request);
  static void BackupAdmob(AdMediation mediation, AdType adType);
  static void ApplyPause(bool pause);
  static void SampleReachability();

  void OnDebugModeChanged(bool on);
  void OnVIPChanged(bool isVip);
  void OnRemovedAdsChanged(bool isRemovedAds);
};

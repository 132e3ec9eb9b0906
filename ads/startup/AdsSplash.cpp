/*
 * Runs the start-up as one chain of awaited routines. Start mutes the sound, binds the birth-year
 * screen and launches DOLoad, which hands its slow steps to Bounded so that a late or failed one
 * is left behind. Loader callbacks report through mrecStatus_ and interStatus_, which decide
 * whether a further tier is tried. Data, tracking status and remote configuration come before
 * consent, and consent before the choice between ads and no ads, because the later steps read what
 * the earlier ones stored. The paths through the sequence lead to IECheckToShowInterOpen, which
 * restores the sound, clears the shared isShowing flag and schedules the removal.
 */
#include "ads/startup/AdsSplash.hpp"

#include <array>
#include <exception>
#include <memory>
#include <utility>

#include "ads/AdUnitId.hpp"
#include "ads/AdsManager.hpp"
#include "ads/AdsSettings.hpp"
#include "ads/AdsToast.hpp"
#include "ads/adapters/AdmobInterstitial.hpp"
#include "ads/adapters/AdmobMrec.hpp"
#include "ads/startup/ATTHelper.hpp"
#include "ads/startup/UMP.hpp"
#include "data/DataManager.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/TextCase.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "framework/GameSettings.hpp"
#include "services/FirebaseManager.hpp"
#include "services/FirebaseRemote.hpp"
#include "services/InAppUpdate.hpp"

using engine::text::ToString;

namespace {

struct Statics {
  // Starts as true, so code that asks before Start has run is already told to wait.
  bool isShowing = true;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

constexpr const char* kPlacement = "ftue_open";
constexpr const char* kWaitWarning = "Other code must wait while AdsSplash.IsShowing is TRUE";

// One tier of an opening-ad pre-load: its overlay line and progress, and the request's item.
struct Tier {
  const char* overlay;
  float progress;
  const char* item;
};
// Progress values continue from one step to the next: the rectangle tiers use 0.40 to 0.50, the
// scenes 0.55 and 0.60, and the interstitial tiers 0.65 to 0.80. Keep them rising in the order the
// steps run, or the bar moves backwards.
constexpr std::array<Tier, 3> kMrecTiers{{{"Checking... resource data...", 0.40f, "ftue_open_high"},
                                          {"Checking... resource data again...", 0.45f, "ftue_open_medium"},
                                          {"Checking... resource data again and again...", 0.50f, "ftue_open_all"}}};
constexpr std::array<Tier, 3> kInterTiers{{{"Checking... open world data...", 0.65f, "ftue_open_high"},
                                           {"Checking... open world data again...", 0.75f, "ftue_open_medium"},
                                           {"Checking... open world data again and again...", 0.80f, "ftue_open_all"}}};
// A tier's own time-out is the unit's; its bound adds this.
constexpr float kTierMarginSeconds = 1.0f;

// The AdMob unit ids of this platform; none without settings.
const AdUnitId* PlatformIds() {
  const AdsSettings* settings = AdsSettings::Instance();
  // Callers turn the null into an empty id list and still go through their load.
  return settings ? &settings->AdmobIds() : nullptr;
}

bool SceneLoaded(int buildIndex) { return engine::SceneManager::GetSceneByBuildIndex(buildIndex).isLoaded(); }

engine::Routine Poll() { co_await engine::WaitForSecondsRealtime{AdsSplash::kPollSeconds}; }

// Runs `routine` to its end and marks the end however it comes: done, failed or stopped.
engine::Routine RunMarked(engine::Routine routine, std::shared_ptr<bool> ended) {
  // The destructor does the marking, so it happens on a normal end, on an exception and when a
  // stopped routine's frame is destroyed. The flag is shared because either this frame or
  // Bounded's may go first.
  struct Mark {
    std::shared_ptr<bool> ended;
    ~Mark() { *ended = true; }
  } mark{std::move(ended)};
  co_await std::move(routine);
}

std::string StatusName(AdEvent event) { return engine::text::ToUpperInvariant(Name(event)); }

}  // namespace

bool AdsSplash::IsShowing() { return statics().isShowing; }

// The picker starts at the default age: in 2030 it would stand at 2030 - 16 = 2014. tempAge stays
// 0, so this starting year does not count as one the player tried.
AdsSplash::AdsSplash() : yearSelected_(engine::Clock::CurrentYear() - kDefaultAge) {}

void AdsSplash::Log(const std::string& text) const { engine::Debug::Log(text); }
void AdsSplash::LogWarning(const std::string& text) const { engine::Debug::LogWarning(text); }
void AdsSplash::LogError(const std::string& text) const { engine::Debug::LogError(text); }

// ---- stored counters ----

int AdsSplash::showInterstitial() const {
  const ::GameConfig* config = DataManager::GameConfig();
  // Without a configuration one opening interstitial is still allowed.
  return config ? config->adShowInterFTUE() : 1;
}

bool AdsSplash::isShowInterstitial() const {
  // The setting holds a count, not a flag. With a limit of 1, a count of 0 gives true and a count
  // of 1 gives false; a limit of 0 turns the opening interstitial's pre-load off.
  return GameSettings::Get(SettingsKeys::IS_SHOW_INTERSTITIAL) < showInterstitial();
}

void AdsSplash::CountInterstitialShown() {
  // Saved at once, so the count survives if the application is closed while the ad is on screen.
  GameSettings::Set(SettingsKeys::IS_SHOW_INTERSTITIAL, GameSettings::Get(SettingsKeys::IS_SHOW_INTERSTITIAL) + 1);
  GameSettings::Save();
}

// The setting counts confirmed birth years; the first confirmation ends the offer for good.
bool AdsSplash::isShowBanner() const { return GameSettings::Get(SettingsKeys::IS_SHOW_BANNER) == 0; }

void AdsSplash::CountBirthYearConfirmed() {
  GameSettings::Set(SettingsKeys::IS_SHOW_BANNER, GameSettings::Get(SettingsKeys::IS_SHOW_BANNER) + 1);
  GameSettings::Save();
}

// ---- lifecycle ----

void AdsSplash::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void AdsSplash::Start() {
  statics().isShowing = true;
  // A reference set by the designer wins; the same object is searched only when it is empty.
  if (!interAd) interAd = GetComponent<AdmobInterstitial>();
  if (!mrecAd) mrecAd = GetComponent<AdmobMrec>();
  if (actionScreen) actionScreen->SetActive(false);
  // Silent until the closing step fades the volume back in, so a path that skips that step would
  // leave the game muted.
  engine::AudioListener::set_volume(0.0f);
  WireBirthYear();
  StartCoroutine(DOLoad());
}

void AdsSplash::OnDestroy() {
  // Also clears the flag when the component goes before the sequence has ended, so code waiting on
  // IsShowing is released.
  statics().isShowing = false;
  AdsToast::HideLoading();
  AdsManager::SetStatus(AdMediation::ADMOB, AdType::InterOpen, AdEvent::None, "default", "default", "");
}

void AdsSplash::Remove() {
  // The facade lasts the whole run: never take it down with the start-up.
  if (GetComponent<AdsManager>()) engine::Destroy(this);
  else engine::Destroy(gameObject());
}

// ---- the sequence ----

engine::Routine AdsSplash::Bounded(std::string step, engine::Routine routine, float limitSeconds) {
  // Runs the step as a separate coroutine and watches its flag once a frame, so an exception in
  // the step ends that coroutine and not the sequence awaiting this one.
  auto ended = std::make_shared<bool>(false);
  const engine::Coroutine running = StartCoroutine(RunMarked(std::move(routine), ended));
  const double until = Now() + limitSeconds;
  while (!*ended && Now() < until) co_await engine::NextFrame{};
  // The flag is tested before the time-out is acted on, so a step that ends in the very frame its
  // limit runs out still counts as ended.
  if (*ended) co_return;
  StopCoroutine(running);
  LogError(TAG + step + " did not end within " + ToString(limitSeconds) + "s --> SKIP");
}

engine::Routine AdsSplash::Step(const std::string& line, const std::string& overlay, float progress,
                                engine::Routine routine, float limitSeconds) {
  // Step is a plain function: the log and overlay lines go out at the call, and the routine it
  // returns holds its own copy of the name, so the string references need not outlive the call.
  Log(line);
  AdsToast::SetUpdate(overlay, progress, 0.5f, true);
  return Bounded(line, std::move(routine), limitSeconds);
}

engine::Routine AdsSplash::DOLoad() {
  // Saved data goes first because the update step, the ad time-out and the paid-profile test read
  // the configuration and profile it loads.
  co_await Step("Data manager initialize....", "Data manager initialize...", 0.05f, DataManager::DOLoad(),
                kDataLoadSeconds);
  // Must come before the consent step, which reads the tracking status and returns early when it
  // is DENIED.
  co_await Step("Checking ATT...", "Checking ATT...", 0.10f, ATTHelper::DOCheckATT(), kAttSeconds);
  co_await Step("Firebase Manager initialize...", "Firebase Manager initialize......", 0.15f, FirebaseRemote::Init(),
                kRemoteSeconds);
  co_await Step("Firebase manager getting remote config...", "Firebase manager getting remote config...", 0.20f,
                FirebaseRemote::Get(), kRemoteSeconds);
  co_await UpdateStep();

  FirebaseManager::LogATTrackingStatus();
  Log("Checking UMP...");
  AdsToast::SetUpdate("\"We\" asks for your consent to improve the best experience!", 0.30f, 0.5f, true);
  co_await Poll();
  const UMP* consent = UMP::instance();
  if (!consent) LogWarning(TAG + "UMP NULL --> consent not gathered, no ads");
  // The margin lets the consent component reach its own deadlines first and record the time-out
  // itself. Time-outs of 5 and 60 seconds would give a bound of 5 + 60 + 2 = 67; with no component
  // just the 2 seconds remain.
  const float consentLimit =
      (consent ? consent->updateTimeOut + consent->formTimeOut : 0.0f) + kConsentMarginSeconds;
  co_await Bounded("UMP.DOGatherConsent", UMP::DOGatherConsent(false), consentLimit);

  AdsToast::SetUpdate("Ads manager init...", 0.35f, 0.5f, true);
  FirebaseManager::LogEvent(AnalyticsEvents::AD_MANAGER_INIT);
  co_await InitAds();

  // Without ads the scenes still load and the closing step still runs, since it restores the sound
  // and clears isShowing.
  if (!AdsAllowed()) {
    co_await IELoadGameScene();
    co_await IECheckToShowInterOpen();
    co_return;
  }
  // Must precede both pre-loads, which use timeOutLoadAd for their requests and their bounds.
  SetOpenAdTimeOut();
  if (isShowBanner()) co_await IELoadMrecOpen();
  co_await IELoadGameScene();
  // The interstitial is requested after the scenes are in, and only while its show count is below
  // the limit.
  if (isShowInterstitial()) co_await IELoadInterOpen();

  AdmobMrec* mrec = mrecAd.get();
  if (mrec && mrec->isCanShowAd() && mrec->ad) {
    if (actionScreen) actionScreen->SetActive(true);
    mrec->ShowAd(mrec->adPosition, mrec->adPositionOffset);
    FirebaseManager::LogEvent(AnalyticsEvents::YEAR_CONFIRM_SHOW);
    // IEAutoClose ends in the closing step itself, so both branches reach it. Choosing a year
    // stops this routine here and starts a new count-down; nothing may be added after this line
    // that has to run.
    co_await IEAutoClose(autoCloseTime);
  } else {
    co_await IECheckToShowInterOpen();
  }
}

engine::Routine AdsSplash::UpdateStep() {
  const bool force = DataManager::IsForceUpdate();
  const ::GameConfig* config = DataManager::GameConfig();
  // A forced update goes ahead even when the configuration is missing or has in-app updates
  // switched off.
  if (!force && !(config && config->inAppUpdate())) co_return;
  Log("Checking new version...");
  AdsToast::SetUpdate("Checking new version...", 0.25f, 0.5f, true);
  engine::Ref<InAppUpdate> panel = inAppUpdate ? inAppUpdate : engine::Ref<InAppUpdate>(InAppUpdate::instance());
  if (!panel) {
    LogWarning(TAG + "InAppUpdate NULL --> SKIP");
    co_return;
  }
  // Shared with the callback, which may answer after Bounded has given up and this frame has
  // ended.
  auto available = std::make_shared<bool>(false);
  engine::Routine check = panel->CheckForUpdate([available](bool on) { *available = on; });
  co_await Bounded("InAppUpdate.CheckForUpdate", std::move(check), kUpdateCheckSeconds);
  // The panel is tested again because it may have been destroyed during the wait.
  if (!*available || !panel) co_return;
  // The panel waits for the player; a forced update keeps it up on purpose.
  engine::Routine show = panel->DOShow(nullptr, force);
  co_await std::move(show);
}

engine::Routine AdsSplash::InitAds() {
  // Init is a direct call outside Bounded, so an exception from it would end DOLoad; caught here,
  // it costs only the ads set-up.
  try {
    // The pass runs on the facade and goes on should it outlast its bound here: a network that answers
    // late still comes up.
    AdsManager::Init(false);
  } catch (const std::exception& e) {
    LogError(TAG + "AdsManager.Init: " + e.what() + " --> SKIP");
    co_return;
  }
  co_await Bounded("AdsManager.DOInit", AdsManager::DOInit(false), kAdsInitSeconds);
}

bool AdsSplash::AdsAllowed() const {
  const ::UserData* profile = DataManager::UserData();
  // Ads need consent, a build not in review and a player who is neither VIP nor has removed ads. A
  // missing profile counts as a player who has not paid.
  return UMP::CanRequestAds() && !DataManager::InReview() && !(profile && (profile->isVIP() || profile->isRemovedAds()));
}

void AdsSplash::SetOpenAdTimeOut() {
  const ::GameConfig* config = DataManager::GameConfig();
  // A configured time of zero or less keeps the designer's value. For a profile whose
  // adInterstitial is 0 the result doubles: 8.6 becomes 17.2 and a configured 10 becomes 20. The
  // field is changed in place, so call this once per sequence.
  if (config && config->timeToWaitOpenAd() > 0.0f) timeOutLoadAd = config->timeToWaitOpenAd();
  const ::UserData* profile = DataManager::UserData();
  if (profile && profile->adInterstitial() == 0) timeOutLoadAd *= 2.0f;
}

// ---- opening ads ----

engine::Routine AdsSplash::IELoadMrecOpen() {
  if (!mrecAd) {
    LogWarning(TAG + "AdmobMrec NULL --> SKIP");
    co_return;
  }
  const AdUnitId* ids = PlatformIds();
  mrecAd->InitAd(ids ? ids->mrecOpenIds : std::vector<std::string>{});
  AdsManager::SetIsShowMrecRequest(false);
  mrecStatus_ = AdEvent::None;
  // The callback may outlive the component; it tests this reference before it touches any member.
  const engine::Ref<AdsSplash> self(this);
  for (std::size_t i = 0; i < kMrecTiers.size(); ++i) {
    // Only an answer of LoadNotAvaiable moves on to the next tier. A loaded ad, or a first tier
    // that gave no answer and left None, makes the remaining passes do nothing but pause.
    if (i == 0 || mrecStatus_ == AdEvent::LoadNotAvaiable) {
      const Tier& tier = kMrecTiers[i];
      AdsToast::SetUpdate(tier.overlay, tier.progress, timeOutLoadAd / 2.0f, true);
      // Tested on each pass, since the component may have gone during the pause between tiers.
      if (!mrecAd) co_return;
      AdmobMrec::LoadResult result = [self](const AdmobMrec::View&, AdEvent event) {
        if (!self) return;
        self->mrecStatus_ = event;
        self->LogWarning("Mrec is " + StatusName(event) + "...");
      };
      engine::Routine load = mrecAd->IELoadAd(std::move(result), "", kPlacement, tier.item, timeOutLoadAd);
      // The unit gets one second more than its own time-out, so 8.6 gives a bound of 9.6, and it
      // can normally report the time-out itself before being stopped.
      co_await Bounded("AdmobMrec.IELoadAd", std::move(load), timeOutLoadAd + kTierMarginSeconds);
    }
    if (i + 1 < kMrecTiers.size()) co_await Poll();
  }
}

engine::Routine AdsSplash::IELoadInterOpen() {
  if (!interAd) {
    LogWarning(TAG + "AdmobInterstitial NULL --> SKIP");
    co_return;
  }
  const AdUnitId* platformIds = PlatformIds();
  const std::vector<std::string> ids = platformIds ? platformIds->interOpenIds : std::vector<std::string>{};
  std::size_t index = 0;
  interStatus_ = AdEvent::None;
  const engine::Ref<AdsSplash> self(this);
  for (std::size_t i = 0; i < kInterTiers.size(); ++i) {
    if (i == 0 || interStatus_ == AdEvent::LoadNotAvaiable) {
      // Each further tier takes the next id and wraps round: two ids are used as 0, 1, 0, and a
      // single id serves all three tiers. The empty test also keeps the remainder from dividing by
      // zero.
      if (i > 0 && !ids.empty()) index = (index + 1) % ids.size();
      const Tier& tier = kInterTiers[i];
      AdsToast::SetUpdate(tier.overlay, tier.progress, timeOutLoadAd / 2.0f, true);
      if (!interAd) co_return;
      AdResultCallback result = [self](AdEvent event, AdType) {
        if (!self) return;
        self->interStatus_ = event;
        self->LogWarning("Interstitial is " + StatusName(event) + "...");
      };
      engine::Routine load = interAd->LoadAd(std::move(result), ids.empty() ? std::string() : ids[index], kPlacement,
                                             tier.item, timeOutLoadAd, true);
      co_await Bounded("AdmobInterstitial.LoadAd", std::move(load), timeOutLoadAd + kTierMarginSeconds);
    }
    co_await Poll();
  }
}

// ---- scenes ----

engine::Routine AdsSplash::LoadScene(int index, engine::LoadSceneMode mode, const char* overlay, float progress,
                                     const char* event) {
  LogWarning(kWaitWarning);
  AdsToast::SetUpdate(overlay, progress, 1.0f, true);
  FirebaseManager::LogEvent(event);
  const std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(index, mode);
  if (!load) {
    LogError(TAG + "scene " + ToString(index) + " cannot be loaded --> SKIP");
    co_return;
  }
  // Both loops below share this deadline, so a scene takes at most about 30 seconds in total, not
  // 30 for each loop.
  const double until = Now() + kSceneLoadSeconds;
  while (load->progress() < 0.9f && !load->isDone() && Now() < until) co_await Poll();
  while (!load->isDone() && Now() < until) co_await Poll();
  if (!load->isDone()) LogError(TAG + "scene " + ToString(index) + " did not load in time --> SKIP");
}

engine::Routine AdsSplash::IELoadGameScene() {
  // A scene that is already loaded is not loaded again, which matters for a main scene opened in
  // Single mode, as that would replace the others.
  if (!SceneLoaded(loadSceneMainIndex))
    co_await LoadScene(loadSceneMainIndex, loadSceneMainMode, "Loading main scene...", 0.55f,
                       AnalyticsEvents::LOAD_SCENE_MAIN);
  // The game scene is separate only when its index is at least 2 and differs from the main one.
  // The defaults 1 and 3 load both; a game index of 0 or 1 leaves the main scene as the target.
  const bool withGame = loadSceneGameIndex >= 2 && loadSceneGameIndex != loadSceneMainIndex;
  if (withGame && !SceneLoaded(loadSceneGameIndex))
    co_await LoadScene(loadSceneGameIndex, loadSceneGameMode, "Loading game scene...", 0.60f,
                       AnalyticsEvents::LOAD_SCENE_GAME);
  FirebaseManager::LogEvent(AnalyticsEvents::ACTIVE_SCENE_GAME);
  const int target = withGame ? loadSceneGameIndex : loadSceneMainIndex;
  const double until = Now() + kSceneLoadSeconds;
  while (!SceneLoaded(target) && Now() < until) co_await Poll();
  // The wait above may have run out, so the scene is checked once more before it is made active.
  if (SceneLoaded(target)) {
    LogWarning(kWaitWarning);
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByBuildIndex(target));
  } else {
    LogError(TAG + "scene " + ToString(target) + " is not loaded --> no active scene set");
  }
  co_await Poll();
}

// ---- the closing step ----

engine::Routine AdsSplash::IECheckToShowInterOpen() {
  Log("interAd.isCanShowAd: " + ToString(interAd && interAd->isCanShowAd()));
  // Rises by 0.05 a frame, about 20 frames from silence. It starts from the current volume, so a
  // second entry after the birth-year screen goes on from where the fade stood.
  while (engine::AudioListener::volume() < 1.0f) {
    engine::AudioListener::set_volume(engine::AudioListener::volume() + kVolumeStep);
    co_await engine::NextFrame{};
  }
  if (interAd && interAd->isCanShowAd()) {
    AdsToast::SetUpdate("Evething is OK...", 1.0f, 0.5f, false);
    co_await Poll();
    // Cleared so the log line after the show reports this show's result and not the earlier
    // load's.
    interStatus_ = AdEvent::None;
    const engine::Ref<AdsSplash> self(this);
    AdResultCallback result = [self](AdEvent event, AdType) {
      if (!self) return;
      self->interStatus_ = event;
      // Counted only on a reported success, so a failed show leaves the opening interstitial due
      // at the next launch.
      if (event == AdEvent::ShowSuccess) self->CountInterstitialShown();
    };
    engine::Routine show = interAd->ShowAd(std::move(result), kPlacement, "ftue_try_show", 0.0f, false);
    co_await Bounded("AdmobInterstitial.ShowAd", std::move(show), kOpeningShowSeconds);
    // A show whose close never came must not leave the game paused.
    if (interAd && (interAd->status() == AdEvent::Show || interAd->status() == AdEvent::ShowSuccess))
      AdsManager::PauseApp(false);
    LogWarning("Interstitial timeOut --> try show: " + Name(interStatus_));
  }
  // Reached with or without the birth-year screen, so a rectangle loaded but never shown is
  // released here too.
  if (mrecAd) mrecAd->DestroyAd();
  co_await Poll();
  if (actionScreen) actionScreen->SetActive(false);
  AdsToast::HideLoading();
  // Cleared after the overlay is hidden, so waiting code resumes with the screen free.
  statics().isShowing = false;
  // Caught so that a banner failure cannot prevent the removal scheduled below.
  try {
    AdsManager::InitBanner();
  } catch (const std::exception& e) {
    LogError(TAG + "AdsManager.InitBanner: " + e.what());
  }
  Invoke("Remove", kRemoveDelaySeconds, [this] { Remove(); });
}

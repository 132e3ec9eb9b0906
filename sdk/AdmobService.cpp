/*
 * Plays an ad network from a script: requests are recorded, may throw as scripted, and otherwise
 * take an outcome and schedule their answer on one event queue. Ads and banner views send their
 * events through Raise, which drops those whose owner has been destroyed by the due time.
 * Preparations run on the main thread, where they change state and copy the handlers; only the
 * resulting call may move to the worker thread. Flags such as loaded_ and paid_ therefore need no
 * lock.
 */
#include "sdk/AdmobService.hpp"

#include <algorithm>
#include <utility>

#include "sdk/ServiceException.hpp"

namespace sdk {

namespace {

constexpr int kShownError = 3;

}  // namespace

std::string_view ToString(AdmobFormat format) {
  switch (format) {
    case AdmobFormat::Interstitial: return "Interstitial";
    case AdmobFormat::Rewarded: return "Rewarded";
    case AdmobFormat::RewardedInterstitial: return "RewardedInterstitial";
    case AdmobFormat::AppOpen: return "AppOpen";
  }
  return "Unknown";
}

std::string_view ToString(AdmobAdapterStatus::State state) {
  return state == AdmobAdapterStatus::State::Ready ? "Ready" : "NotReady";
}

std::string_view ToString(AdmobAdSize size) {
  switch (size) {
    case AdmobAdSize::Banner: return "Banner";
    case AdmobAdSize::AdaptiveFullWidth: return "AdaptiveBanner";
    case AdmobAdSize::MediumRectangle: return "MediumRectangle";
  }
  return "Unknown";
}

std::string_view ToString(AdmobAdPosition position) {
  switch (position) {
    case AdmobAdPosition::Top: return "Top";
    case AdmobAdPosition::Bottom: return "Bottom";
    case AdmobAdPosition::Center: return "Center";
  }
  return "Unknown";
}

bool AdmobScript::Throws(AdmobCall call) const {
  return std::find(throwOn.begin(), throwOn.end(), call) != throwOn.end();
}

// A unit with its own queue never uses the shared one: when its queue is empty, its own default
// answers. The other units draw from the shared queue, so the order of their requests decides
// which of them gets which outcome.
AdLoadScript AdmobScript::NextLoad(const std::string& unitId) {
  const auto own = loadsByUnit.find(unitId);
  return own != loadsByUnit.end() ? own->second.Next() : loads.Next();
}

// ---- the ad ----

AdmobAd::AdmobAd(AdmobService& service, AdmobFormat format, std::string unitId, double expiresAt, int serial)
    : service_(service), format_(format), unitId_(std::move(unitId)), expiresAt_(expiresAt), serial_(serial) {}

// The expiry moment itself is already too late: an ad filled at 10 s with showableSeconds 3600 can
// be shown until just before 3610 s.
bool AdmobAd::CanShowAd() const { return !shown_ && !destroyed_ && service_.Now() < expiresAt_; }

void AdmobAd::Destroy() {
  service_.Record("Destroy " + std::string(ToString(format_)) + " " + unitId_);
  // Throws before destroyed_ is set, so after a scripted failure the ad's pending events still
  // arrive.
  service_.ThrowIfScripted(AdmobCall::Destroy, "destroy");
  destroyed_ = true;
}

std::string AdmobAd::ResponseInfo() const {
  return "{ResponseId: standin-" + std::to_string(serial_) + ", Adapter: GADMobileAds}";
}

void AdmobAd::Show() { Play({}); }

void AdmobAd::Show(std::function<void(const AdmobReward&)> onUserEarnedReward) { Play(std::move(onUserEarnedReward)); }

// Both Show overloads end here. The steps are scheduled in one go, each with its own delay from
// the show, and a Destroy in the meantime silences those still pending.
void AdmobAd::Play(std::function<void(const AdmobReward&)> onReward) {
  service_.Record("Show " + std::string(ToString(format_)) + " " + unitId_);
  // Comes before shown_ is set, so an ad whose show threw can be shown again.
  service_.ThrowIfScripted(AdmobCall::Show, "show");
  const std::shared_ptr<AdmobAd> self = shared_from_this();
  // A refused show is answered by an event, not an exception, and takes no outcome from the
  // scripted shows.
  if (!CanShowAd()) {
    const AdmobAdError error{kShownError, "The ad has already been shown, was destroyed or expired."};
    service_.Raise(self, 0.0f, [self, error] { return [event = self->OnAdFullScreenContentFailed, error]() mutable { event(error); }; });
    return;
  }
  // Set whatever the script holds, so a show that ends in Failed uses up the ad too.
  shown_ = true;
  const AdShowScript show = service_.script.shows.Next();
  const AdmobReward reward{service_.script.rewardType, service_.script.rewardAmount};
  for (const AdShowStep& step : show.steps) {
    using Kind = AdShowStep::Kind;
    std::function<AdEventQueue::Raise()> prepare;
    switch (step.kind) {
      case Kind::Opened:
        prepare = [self] { return [event = self->OnAdFullScreenContentOpened]() mutable { event(); }; };
        break;
      case Kind::Impression:
        prepare = [self] { return [event = self->OnAdImpressionRecorded]() mutable { event(); }; };
        break;
      case Kind::Paid:
        prepare = [self, value = AdmobAdValue{show.valueMicros, show.currency}] {
          return [event = self->OnAdPaid, value]() mutable { event(value); };
        };
        break;
      case Kind::Reward:
        // Without a reward handler the step is dropped. The `continue` moves on to the next step,
        // so no empty preparation is scheduled.
        if (!onReward) continue;
        // The reward handler is the one given to Show, whereas the events' handlers are read when
        // their step is due.
        prepare = [onReward, reward]() -> AdEventQueue::Raise { return [onReward, reward] { onReward(reward); }; };
        break;
      case Kind::Closed:
        prepare = [self] { return [event = self->OnAdFullScreenContentClosed]() mutable { event(); }; };
        break;
      case Kind::Failed:
        prepare = [self, error = AdmobAdError{show.failCode, show.failMessage}] {
          return [event = self->OnAdFullScreenContentFailed, error]() mutable { event(error); };
        };
        break;
    }
    service_.Raise(self, step.atSeconds, std::move(prepare));
  }
}

// ---- banner views ----

namespace {

constexpr float kBannerHeightDp = 50.0f;
constexpr float kBannerWidthDp = 320.0f;
constexpr float kMrecWidthDp = 300.0f;
constexpr float kMrecHeightDp = 250.0f;

// Used by the views and by CreateBannerView, so recorded lines name a view alike. An adaptive
// banner is also written as "Banner".
std::string ViewName(AdmobAdSize size, const std::string& unitId) {
  return std::string(size == AdmobAdSize::MediumRectangle ? "MediumRectangle " : "Banner ") + unitId;
}

}  // namespace

AdmobBannerView::AdmobBannerView(AdmobService& service, std::string unitId, AdmobAdSize size,
                                 AdmobAdPosition position)
    : service_(service), unitId_(std::move(unitId)), size_(size), position_(position) {}

std::string AdmobBannerView::Describe() const { return ViewName(size_, unitId_); }

// A new load supersedes the one before: an answer counts only if its number still equals load_
// when due. If load 1 takes 2 s and load 2 is requested meanwhile, the first answer finds load_ at
// 2 and is dropped.
void AdmobBannerView::LoadAd(const AdmobAdRequest& request) {
  service_.Record("Load " + Describe());
  // If this throws, the previous load stays current, as the request, counter and flags change only
  // below.
  service_.ThrowIfScripted(AdmobCall::Load, "load");
  request_ = request;
  const int load = ++load_;
  // Until the new answer comes, the view can be neither paid for nor clicked.
  loaded_ = false;
  paid_ = false;
  // Taken at the request, so a load that is later superseded has still used up its outcome.
  const AdLoadScript outcome = service_.script.NextLoad(unitId_);
  const std::shared_ptr<AdmobBannerView> self = shared_from_this();
  service_.Raise(self, outcome.delaySeconds, [self, load, outcome]() -> AdEventQueue::Raise {
    if (load != self->load_) return {};
    if (!outcome.fills) {
      return [event = self->OnBannerAdLoadFailed, error = AdmobLoadError{outcome.errorCode, outcome.errorMessage}]() mutable {
        event(error);
      };
    }
    // Must come before PayWhenOnScreen, which does nothing for a view that is not loaded.
    self->loaded_ = true;
    self->PayWhenOnScreen();
    return [event = self->OnBannerAdLoaded]() mutable { event(); };
  });
}

// Called from both the load answer and Show, since either may be the last condition to be met.
// paid_ is claimed when the event is scheduled, not when it is raised, so further Show calls
// during the delay add no second payment. Hiding the view and showing it again before the due time
// leaves the pending payment as it was.
void AdmobBannerView::PayWhenOnScreen() {
  if (!loaded_ || !visible_ || paid_) return;
  paid_ = true;
  const int load = load_;
  const std::shared_ptr<AdmobBannerView> self = shared_from_this();
  const AdmobAdValue value{service_.script.bannerValueMicros, "USD"};
  service_.Raise(self, service_.script.bannerPaidSeconds, [self, load, value]() -> AdEventQueue::Raise {
    // By now paid_ belongs to a newer load, so an outdated payment must leave it alone.
    if (load != self->load_) return {};
    if (!self->visible_) {  // hidden meanwhile: paid once it is back on screen
      // Gives the claim back, so the next Show schedules the payment again with the full delay.
      self->paid_ = false;
      return {};
    }
    return [event = self->OnAdPaid, value]() mutable { event(value); };
  });
}

void AdmobBannerView::Show() {
  service_.Record("Show " + Describe());
  visible_ = true;
  PayWhenOnScreen();
}

void AdmobBannerView::Hide() {
  service_.Record("Hide " + Describe());
  visible_ = false;
}

void AdmobBannerView::Destroy() {
  service_.Record("Destroy " + Describe());
  service_.ThrowIfScripted(AdmobCall::Destroy, "destroy");
  destroyed_ = true;
  visible_ = false;
}

void AdmobBannerView::SetPosition(AdmobAdPosition position) {
  service_.Record("Position " + Describe() + " " + std::string(ToString(position)));
  position_ = position;
  // Without this the old custom point would still be reported beside the new anchor.
  custom_.reset();
}

void AdmobBannerView::SetPosition(int x, int y) {
  service_.Record("Position " + Describe() + " " + std::to_string(x) + "," + std::to_string(y));
  // The last anchor stays in position_, so a reader must look at customPosition first.
  custom_ = CustomPosition{x, y};
}

// With a safe width of 400 dp and 2 pixels per dp, an adaptive banner is 800 pixels wide. Without
// a safe width it takes the plain banner's 320 dp, which gives 640 pixels.
float AdmobBannerView::GetWidthInPixels() const {
  float dp = kBannerWidthDp;
  if (size_ == AdmobAdSize::MediumRectangle) dp = kMrecWidthDp;
  else if (size_ == AdmobAdSize::AdaptiveFullWidth) dp = service_.script.safeWidthDp > 0 ? service_.script.safeWidthDp : kBannerWidthDp;
  return dp * service_.script.pixelsPerDp;
}

float AdmobBannerView::GetHeightInPixels() const {
  return (size_ == AdmobAdSize::MediumRectangle ? kMrecHeightDp : kBannerHeightDp) * service_.script.pixelsPerDp;
}

// The conditions are checked at the tap. A Hide before delivery does not cancel the event, but a
// Destroy does.
void AdmobBannerView::Click() {
  if (destroyed_ || !visible_ || !loaded_) return;
  const std::shared_ptr<AdmobBannerView> self = shared_from_this();
  service_.Raise(self, 0.0f, [self]() -> AdEventQueue::Raise { return [event = self->OnAdClicked]() mutable { event(); }; });
}

// ---- the service ----

AdmobService& AdmobService::Current() { return engine::Runtime::Current().Service<AdmobService>(); }

// The column is the format's numeric value, so these texts must follow the order of AdmobFormat. A
// platform other than IOS gets the Android row.
const std::string& AdmobService::TestUnitId(AdmobFormat format, AdmobPlatform platform) {
  static const std::string ids[2][4] = {
      {"standin-test/android/interstitial", "standin-test/android/rewarded", "standin-test/android/rewarded-interstitial",
       "standin-test/android/app-open"},
      {"standin-test/ios/interstitial", "standin-test/ios/rewarded", "standin-test/ios/rewarded-interstitial",
       "standin-test/ios/app-open"}};
  return ids[platform == AdmobPlatform::IOS ? 1 : 0][static_cast<int>(format)];
}

const std::string& AdmobService::TestBannerUnitId(AdmobPlatform platform) {
  static const std::string ids[2] = {"standin-test/android/banner", "standin-test/ios/banner"};
  return ids[platform == AdmobPlatform::IOS ? 1 : 0];
}

void AdmobService::SetRaiseAdEventsOnMainThread(bool on) {
  Record(std::string("SetRaiseAdEventsOnMainThread ") + (on ? "true" : "false"));
  raiseOnMainThread_ = on;
}

void AdmobService::OnApplicationPause(bool paused) {
  // Raised directly, past the event queue, so neither a delay nor the choice of callback thread
  // applies.
  OnAppStateChanged(paused ? AdmobAppState::Background : AdmobAppState::Foreground);
}

void AdmobService::SetIosAppPauseOnBackground(bool on) {
  Record(std::string("SetIosAppPauseOnBackground ") + (on ? "true" : "false"));
}

void AdmobService::Initialize(InitHandler onComplete) {
  Record("Initialize");
  ThrowIfScripted(AdmobCall::Initialize, "initialise");
  // Copied at the call, so later changes to the script do not reach this answer. With
  // initWithoutStatus the handler gets an empty optional.
  std::optional<AdmobInitStatus> status;
  if (!script.initWithoutStatus) status = script.adapters;
  events_.Schedule(script.initDelaySeconds, EventThread(), [onComplete = std::move(onComplete), status] {
    return [onComplete, status] { onComplete(status); };
  });
}

void AdmobService::Load(AdmobFormat format, const std::string& unitId, const AdmobAdRequest& /*request*/,
                        LoadHandler onLoaded) {
  Record("Load " + std::string(ToString(format)) + " " + unitId);
  ThrowIfScripted(AdmobCall::Load, "load");
  const AdLoadScript load = script.NextLoad(unitId);
  // Numbered at the request, so failed loads use up a number too, and response ids follow the
  // order of requests rather than of answers.
  const int serial = ++serial_;
  events_.Schedule(load.delaySeconds, EventThread(), [this, format, unitId, load, serial, onLoaded = std::move(onLoaded)] {
    std::shared_ptr<AdmobAd> ad;
    std::optional<AdmobLoadError> error;
    // The showable time starts at the answer, not at the request: a load requested at 10 s with a
    // 0.5 s delay and showableSeconds 3600 expires at about 3610.5 s. The handler gets either an
    // ad or an error, never both.
    if (load.fills) ad = std::make_shared<AdmobAd>(*this, format, unitId, Now() + load.showableSeconds, serial);
    else error = AdmobLoadError{load.errorCode, load.errorMessage};
    return [onLoaded, ad, error] { onLoaded(ad, error); };
  });
}

std::shared_ptr<AdmobBannerView> AdmobService::CreateBannerView(const std::string& unitId, AdmobAdSize size,
                                                                AdmobAdPosition position) {
  auto view = std::make_shared<AdmobBannerView>(*this, unitId, size, position);
  Record("Create " + ViewName(size, unitId) + " " + std::string(ToString(position)));
  return view;
}

// Callers record first, so a call that throws still appears in calls().
void AdmobService::ThrowIfScripted(AdmobCall call, const char* what) const {
  if (script.Throws(call)) throw ServiceException(-1, std::string("The stand-in was scripted to fail to ") + what + ".");
}

// The script's choice overrides the game's. It is asked when an event is scheduled, so a later
// SetRaiseAdEventsOnMainThread does not move events already waiting.
CallbackThread AdmobService::EventThread() const {
  if (script.callbackThread) return *script.callbackThread;
  return raiseOnMainThread_ ? CallbackThread::Main : CallbackThread::Worker;
}

// The captured pointer keeps the ad alive until the event is due. Destruction is checked then,
// before `prepare` runs; a raise already posted to the worker is not called back by a later
// Destroy.
void AdmobService::Raise(const std::shared_ptr<const AdmobAd>& ad, float atSeconds,
                         std::function<AdEventQueue::Raise()> prepare) {
  events_.Schedule(atSeconds, EventThread(), [ad, prepare = std::move(prepare)]() -> AdEventQueue::Raise {
    if (ad->destroyed()) return {};
    return prepare();
  });
}

// The same rule for banner views. As `prepare` is skipped as well, a late load answer cannot mark
// a destroyed view as loaded.
void AdmobService::Raise(const std::shared_ptr<const AdmobBannerView>& view, float atSeconds,
                         std::function<AdEventQueue::Raise()> prepare) {
  events_.Schedule(atSeconds, EventThread(), [view, prepare = std::move(prepare)]() -> AdEventQueue::Raise {
    if (view->destroyed()) return {};
    return prepare();
  });
}

// Expiry is both set and checked on this clock, so the two can be compared directly.
double AdmobService::Now() const { return engine::Runtime::Current().time().realtimeSinceStartup; }

}  // namespace sdk

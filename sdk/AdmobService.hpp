#pragma once
// The AdMob network stand-in: initialisation, the interstitial, rewarded and rewarded interstitial
// formats, the app-open ad, banner views (the banner and the medium rectangle) and the app-state
// notifier. A load answers, after the script's delay, with a loaded ad or a load error;
// a loaded ad can be shown once, until it expires; the events of a show follow the script, each
// delivered only to the handlers registered on the ad when it is due. The SDK raises its events on
// its own thread unless the game asks for the main thread (SetRaiseAdEventsOnMainThread), as the real
// one does; the script may force either thread. Everything the game asked is recorded for tests.
//
// The published test unit ids are the stand-in's own texts: a game that asks for test ads gets
// them, and a test can see that it did.
//
// One per runtime; main thread only (events raised on the worker aside).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Runtime.hpp"
#include "sdk/AdEventQueue.hpp"
#include "sdk/AdmobTypes.hpp"

namespace sdk {

class AdmobNativeLoader;
class AdmobService;

// One loaded full-screen ad. The game registers its handlers on it just before it shows it.
class AdmobAd : public std::enable_shared_from_this<AdmobAd> {
 public:
  AdmobAd(AdmobService& service, AdmobFormat format, std::string unitId, double expiresAt, int serial);

  AdmobFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  // Loaded, not yet shown, not destroyed and not expired.
  bool CanShowAd() const;
  void Destroy();
  bool destroyed() const { return destroyed_; }
  // The load's response, for the game's log.
  std::string ResponseInfo() const;

  // Interstitials.
  void Show();
  // Rewarded formats: `onUserEarnedReward` hears the reward when the player earns it.
  void Show(std::function<void(const AdmobReward&)> onUserEarnedReward);

  engine::Event<const AdmobAdError&> OnAdFullScreenContentFailed;
  engine::Event<> OnAdFullScreenContentOpened;
  engine::Event<> OnAdFullScreenContentClosed;
  engine::Event<> OnAdImpressionRecorded;
  engine::Event<const AdmobAdValue&> OnAdPaid;

 private:
  void Play(std::function<void(const AdmobReward&)> onReward);

  AdmobService& service_;
  AdmobFormat format_;
  std::string unitId_;
  double expiresAt_;
  int serial_;
  bool shown_ = false;
  bool destroyed_ = false;
};

// One banner view (a banner or a medium rectangle). It is on screen from its creation until hidden
// (as the SDK's views are), loads on request, and is paid for once per load, a while after it is
// first on screen loaded. Its size in pixels is its size in dp times the device's pixels per dp.
class AdmobBannerView : public std::enable_shared_from_this<AdmobBannerView> {
 public:
  struct CustomPosition {
    int x = 0;
    int y = 0;
    friend bool operator==(const CustomPosition&, const CustomPosition&) = default;
  };

  AdmobBannerView(AdmobService& service, std::string unitId, AdmobAdSize size, AdmobAdPosition position);

  const std::string& unitId() const { return unitId_; }
  AdmobAdSize size() const { return size_; }

  void LoadAd(const AdmobAdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  void SetPosition(AdmobAdPosition position);
  // Whole dp: x from the left, y from the top.
  void SetPosition(int x, int y);
  float GetWidthInPixels() const;
  float GetHeightInPixels() const;

  // The player taps the view.
  void Click();

  // What the game did to the view, for tests.
  bool visible() const { return visible_; }
  bool loaded() const { return loaded_; }
  bool destroyed() const { return destroyed_; }
  // The anchor position, or the custom one once set (the last call wins).
  AdmobAdPosition position() const { return position_; }
  const std::optional<CustomPosition>& customPosition() const { return custom_; }
  const AdmobAdRequest& lastRequest() const { return request_; }

  engine::Event<> OnBannerAdLoaded;
  engine::Event<const AdmobLoadError&> OnBannerAdLoadFailed;
  engine::Event<> OnAdClicked;
  engine::Event<const AdmobAdValue&> OnAdPaid;

 private:
  std::string Describe() const;
  void PayWhenOnScreen();

  AdmobService& service_;
  std::string unitId_;
  AdmobAdSize size_;
  AdmobAdPosition position_;
  std::optional<CustomPosition> custom_;
  AdmobAdRequest request_;
  int load_ = 0;  // which load is current; a paid event of an older load is dropped
  bool visible_ = true;
  bool loaded_ = false;
  bool paid_ = false;
  bool destroyed_ = false;
};

class AdmobService : public engine::RuntimeService {
 public:
  using InitHandler = std::function<void(const std::optional<AdmobInitStatus>&)>;
  using LoadHandler = std::function<void(const std::shared_ptr<AdmobAd>&, const std::optional<AdmobLoadError>&)>;

  static AdmobService& Current();
  static const std::string& TestUnitId(AdmobFormat format, AdmobPlatform platform);
  // The published test banner, for banner views of either size.
  static const std::string& TestBannerUnitId(AdmobPlatform platform);

  void SetRaiseAdEventsOnMainThread(bool on);
  void SetIosAppPauseOnBackground(bool on);
  void Initialize(InitHandler onComplete);
  void Load(AdmobFormat format, const std::string& unitId, const AdmobAdRequest& request, LoadHandler onLoaded);
  // A native-ad loader for `unitId` (recorded "Create NativeLoader U1"; loads "Load Native U1").
  std::shared_ptr<AdmobNativeLoader> CreateNativeLoader(const std::string& unitId);
  std::shared_ptr<AdmobBannerView> CreateBannerView(const std::string& unitId, AdmobAdSize size,
                                                    AdmobAdPosition position);
  // Pixels per dp and the safe width in dp, as the script says (either may be 0).
  float DeviceScale() const { return script.deviceScale; }
  float DeviceSafeWidthDp() const { return script.safeWidthDp; }

  AdmobScript script;

  // The app-state notifier: the application went to the background or came back to the foreground
  // (the runtime's pause and resume), raised on the main thread.
  engine::Event<AdmobAppState> OnAppStateChanged;
  void OnApplicationPause(bool paused) override;

  // What the SDK was asked, one line a call ("Initialize", "Load Rewarded U1", "Show Rewarded U1",
  // "Destroy Rewarded U1", "SetRaiseAdEventsOnMainThread true"; banner views: "Create Banner B1 Bottom",
  // "Load Banner B1", "Show Banner B1", "Hide Banner B1", "Destroy Banner B1", "Position Banner B1 Top",
  // "Position Banner B1 0,700", with MediumRectangle for a medium rectangle).
  const std::vector<std::string>& calls() const { return calls_; }
  bool raisesOnMainThread() const { return raiseOnMainThread_; }

 private:
  friend class AdmobAd;
  friend class AdmobBannerView;
  friend class AdmobNativeAd;
  friend class AdmobNativeLoader;
  void Record(std::string call) { calls_.push_back(std::move(call)); }
  void ThrowIfScripted(AdmobCall call, const char* what) const;
  CallbackThread EventThread() const;
  // Raises `raise` `atSeconds` from now on the events' thread, unless `ad` is destroyed by then.
  void Raise(const std::shared_ptr<const AdmobAd>& ad, float atSeconds, std::function<AdEventQueue::Raise()> prepare);
  void Raise(const std::shared_ptr<const AdmobBannerView>& view, float atSeconds,
             std::function<AdEventQueue::Raise()> prepare);
  double Now() const;

  std::vector<std::string> calls_;
  bool raiseOnMainThread_ = false;
  int serial_ = 0;
  AdEventQueue events_;
};

}  // namespace sdk

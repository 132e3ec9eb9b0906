#pragma once
// The garage's native ad: one AdMob native ad at a time, drawn with the game's own widgets (texts,
// pictures, a star-rating fill and a box collider the network treats as the clickable image).
//
// LoadAd is the one entry point. It gives up for good (Cancel, and the object is destroyed) for a
// VIP player, one who bought ad removal, or a build under store review; it does nothing while the
// configuration's adUseNative is off. A loaded ad waiting is drawn; a loaded ad is replaced once it
// is older than timeToReload; a load under way, or an ad paid for within the period, is kept. The
// unit id moves on to the next of its list after showSuccessToSwitch paid impressions, after a click
// and after the retries are spent. With isAutoReload, a loaded ad is replaced timeToReload + 1 s
// after it arrived and failed loads are retried after 15, 30 and 45 s, then the next id after 1 s;
// every timed reload is the one named invocation "LoadAd". A click reloads 0.5 s later
// (onClickReload). Clicks and paid impressions are counted in the settings store per placement and
// item (the item is the app state's name), every status goes to the status bus and every paid
// impression to revenue reporting.
//
// Drawing spreads over 15 frames, one asset a frame (AdmobNativeRender.cpp). Pictures larger than
// their limit are scaled down in place to fit it, keeping their aspect.
//
// The network's events may come on any thread; each is taken to the main thread (OnMainThread).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsTypes.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class BoxCollider;
class Texture2D;
namespace ui {
class AspectRatioFitter;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace sdk {
class AdmobNativeAd;
class AdmobNativeLoader;
struct AdmobAdValue;
struct AdmobLoadError;
}  // namespace sdk
enum class GameState : int;
class GameStateData;

class AdmobNativeUI : public engine::MonoBehaviour {
 public:
  using Result = std::function<void(AdType, AdEvent)>;
  struct Limit {
    std::int32_t x;
    std::int32_t y;
  };

  static constexpr const char* kReloadName = "LoadAd";
  static constexpr float kRetryStepSeconds = 15.0f;
  static constexpr float kSwitchReloadSeconds = 1.0f;
  static constexpr float kClickReloadSeconds = 0.5f;
  static constexpr float kForceSwitch = 9999.0f;
  static constexpr const char* kHeadlineEmpty = "Thank for playing out game";
  static constexpr const char* kBodyEmpty = "We apologize for any inconvenience the advertisement may cause!";
  static constexpr const char* kAdvertiserEmpty = "Google AdMob";
  static constexpr const char* kPriceEmpty = "FREE";

  std::string TAG = "ADMOB NATIVE ";
  std::vector<std::string> _adUnitIdAndroidList;
  std::vector<std::string> _adUnitIdIPhoneList;
  std::string _adUnitId;
  std::int32_t showSuccessToSwitch = 3;
  std::int32_t adUnitIdIndex = 0;
  std::string placementName = "default";
  std::string itemName = "default";
  AdMediation adMediation = AdMediation::ADMOB;
  AdType adType = AdType::Native;
  bool autoLoadOnStart = false;
  bool isAutoReload = false;
  float timeAutoReload = 15.0f;
  float timeAutoReloadDelay = 0.0f;
  bool isShowOnLoaded = true;
  bool onClickReload = true;
  std::function<void()> onClick;
  bool isTest = false;

  engine::Ref<engine::GameObject> containter;
  engine::Ref<engine::ui::Text> adHeadLine;
  std::int32_t adHeadLineMaxLenght = 24;
  engine::Ref<engine::ui::Text> advertiser;
  engine::Ref<engine::ui::Text> adBody;
  std::int32_t adBodyMaxLenght = 256;
  engine::Ref<engine::ui::Image> adIcon;
  engine::Ref<engine::Sprite> adIconSprite;
  engine::Ref<engine::ui::AspectRatioFitter> adIconAspectRatioFitter;
  Limit iconMaxSize{50, 50};
  engine::Ref<engine::ui::Image> adChoice;
  engine::Ref<engine::ui::Image> adImage;
  engine::Ref<engine::Sprite> adImageSprite;
  engine::Ref<engine::ui::AspectRatioFitter> adImageAspectRatioFitter;
  Limit adImageMaxSize{200, 200};
  engine::Ref<engine::BoxCollider> adImageCollider;
  engine::Ref<engine::GameObject> callToAction;
  engine::Ref<engine::ui::Text> callToActionText;
  engine::Ref<engine::GameObject> installGroup;
  engine::Ref<engine::ui::Image> starRatingFill;
  engine::Ref<engine::ui::Text> store;
  engine::Ref<engine::ui::Text> price;

  float countShowSuccessToSwitch = 0.0f;
  std::int32_t reloadMax = 3;
  std::int32_t reloadCount = 0;
  // Real seconds (engine::Time::realtimeSinceStartupAsDouble); a very old time at first.
  double timeStartLoad = kLongAgo;
  double lastTimeLoaded = kLongAgo;
  double timeToReload = 30.0;
  Result onResult;
  std::shared_ptr<sdk::AdmobNativeAd> nativeAd;
  std::shared_ptr<sdk::AdmobNativeLoader> adLoader;

  // The list of this platform (iPhone and macOS, else Android).
  const std::vector<std::string>& adUnitIdList() const;
  // The sample id with isTest; else the unit id in use, the list's first when none is.
  const std::string& adUnitId();
  AdEvent status() const { return status_; }
  void set_status(AdEvent value);
  // Settings-store counters of this placement and item; every write saves the store.
  float totalClick() const;
  float totalShowSuccess() const;
  float clickRate() const { return totalClick() / totalShowSuccess(); }

  void LoadAd();
  void DelayReloadAd(float seconds);
  void CancelReloadAd();
  // The drawing of the loaded ad, one asset a frame (AdmobNativeRender.cpp).
  engine::Routine ShowAd();
  void DestroyAd();
  // A load with a time-out (real time) telling `result`; nothing in the game starts it.
  engine::Routine DOLoadAd(Result result, std::string id, std::string placement, std::string item, float timeOut,
                           bool showOnLoaded, bool autoReload);
  // Scales `texture` down in place to fit `limit`, keeping its aspect; the same texture.
  static engine::Texture2D* Resize(engine::Texture2D* texture, int newWidth, int newHeight);
  static void FitWithin(engine::Texture2D* texture, Limit limit);
  // The first `max` characters and "..." when longer.
  static std::string Shorten(const std::string& text, std::int32_t max);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static constexpr double kLongAgo = -1.0e9;

  void OnNativeAdLoaded(const std::shared_ptr<sdk::AdmobNativeAd>& ad);
  void OnNativeAdFailedToLoad(const sdk::AdmobLoadError* error);
  void OnNativeAdClicked();
  void OnPaidEvent(const sdk::AdmobAdValue& value);
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);
  void OnRemovedAdsChanged(bool on);
  void OnVIPChanged(bool on);
  // Cancel, the result told and forgotten (the gates of LoadAd).
  void Cancel();
  void TellResult(bool forget);
  // The ad is drawn afresh.
  void StartRendering();
  // DestroyAd without stopping the drawing (which calls it).
  void DropAd();
  void Log(const std::string& text) const;
  void LogWarning(const std::string& text) const;
  void LogError(const std::string& text) const;
  void SetCounter(bool clicks, float value);
  static double Now();
  // The sprites made of the ad's pictures, owned while they are shown.
  engine::Sprite* Keep(std::unique_ptr<engine::Sprite> sprite);

  AdEvent status_ = AdEvent::None;
  engine::Coroutine rendering_;
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};

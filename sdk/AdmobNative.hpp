#pragma once
// The AdMob native ads of the network stand-in: a loader for one unit id and the native ads it
// delivers. A native ad carries the advertiser's texts, star rating and pictures (textures the ad
// owns), takes the game's widgets as its clickable assets (each registration answers success or
// failure), and is paid for a while after its image area is registered. The loader's loaded,
// failed and clicked events, and the ad's paid event, come on the events' thread of the service.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/render/Texture2D.hpp"
#include "sdk/AdmobTypes.hpp"

namespace engine {
class GameObject;
}

namespace sdk {

class AdmobService;

class AdmobNativeAd : public std::enable_shared_from_this<AdmobNativeAd> {
 public:
  AdmobNativeAd(AdmobService& service, std::string unitId, const AdmobNativeContent& content);

  const std::string& GetHeadlineText() const { return content_.headline; }
  const std::string& GetBodyText() const { return content_.body; }
  const std::string& GetAdvertiserText() const { return content_.advertiser; }
  const std::string& GetCallToActionText() const { return content_.callToAction; }
  const std::string& GetStore() const { return content_.store; }
  const std::string& GetPrice() const { return content_.price; }
  double GetStarRating() const { return content_.starRating; }
  // The pictures, owned by the ad; none when the ad has none.
  engine::Texture2D* GetIconTexture() const { return icon_.get(); }
  engine::Texture2D* GetAdChoicesLogoTexture() const { return adChoices_.get(); }
  std::vector<engine::Texture2D*> GetImageTextures() const;

  // The game's widgets as the ad's assets; false when the network refuses one (as scripted).
  bool RegisterIconImageGameObject(engine::GameObject* go) { return Register("Icon", go); }
  bool RegisterHeadlineTextGameObject(engine::GameObject* go) { return Register("Headline", go); }
  bool RegisterBodyTextGameObject(engine::GameObject* go) { return Register("Body", go); }
  bool RegisterCallToActionGameObject(engine::GameObject* go) { return Register("CallToAction", go); }
  bool RegisterAdChoicesLogoGameObject(engine::GameObject* go) { return Register("AdChoices", go); }
  bool RegisterAdvertiserTextGameObject(engine::GameObject* go) { return Register("Advertiser", go); }
  bool RegisterStoreGameObject(engine::GameObject* go) { return Register("Store", go); }
  bool RegisterPriceGameObject(engine::GameObject* go) { return Register("Price", go); }
  // The image area; the paid impression follows it.
  bool RegisterImageGameObjects(const std::vector<engine::GameObject*>& gos);

  engine::Event<const AdmobAdValue&> OnPaidEvent;
  void Destroy();
  bool destroyed() const { return destroyed_; }
  const std::vector<std::string>& registered() const { return registered_; }

 private:
  bool Register(const char* what, engine::GameObject* go);

  AdmobService& service_;
  std::string unitId_;
  AdmobNativeContent content_;
  std::unique_ptr<engine::Texture2D> icon_;
  std::unique_ptr<engine::Texture2D> adChoices_;
  std::vector<std::unique_ptr<engine::Texture2D>> images_;
  std::vector<std::string> registered_;
  bool paid_ = false;
  bool destroyed_ = false;
};

class AdmobNativeLoader : public std::enable_shared_from_this<AdmobNativeLoader> {
 public:
  AdmobNativeLoader(AdmobService& service, std::string unitId);

  const std::string& unitId() const { return unitId_; }
  // Answers with OnNativeAdLoaded or OnAdFailedToLoad after the script's delay.
  void LoadAd(const AdmobAdRequest& request);
  // The player taps the loader's current ad.
  void Click();
  const std::shared_ptr<AdmobNativeAd>& ad() const { return ad_; }

  engine::Event<const std::shared_ptr<AdmobNativeAd>&> OnNativeAdLoaded;
  engine::Event<const AdmobLoadError&> OnAdFailedToLoad;
  engine::Event<> OnNativeAdClicked;

 private:
  AdmobService& service_;
  std::string unitId_;
  std::shared_ptr<AdmobNativeAd> ad_;
};

}  // namespace sdk

/*
 * Delivers native ads through the service's event queue: a load request becomes a scheduled
 * answer, and the ad object is created only when that answer falls due. Registering the image area
 * then schedules the ad's single paid event. Scheduled steps hold a shared pointer to their loader
 * or ad, so both must already be owned by a shared_ptr, or shared_from_this throws. Events are
 * copied when due, so handlers added between the request and its answer still count.
 */
#include "sdk/AdmobNative.hpp"

#include <algorithm>
#include <utility>

#include "sdk/AdmobService.hpp"

namespace sdk {

namespace {

// Null for a size without area, which is how the ad reports a missing picture.
std::unique_ptr<engine::Texture2D> Picture(AdmobNativeContent::Size size) {
  if (size.width <= 0 || size.height <= 0) return nullptr;
  return std::make_unique<engine::Texture2D>(size.width, size.height);
}

}  // namespace

AdmobNativeAd::AdmobNativeAd(AdmobService& service, std::string unitId, const AdmobNativeContent& content)
    : service_(service), unitId_(std::move(unitId)), content_(content), icon_(Picture(content.icon)),
      adChoices_(Picture(content.adChoices)) {
  // Sizes without area are left out, so the list may be shorter than content.images.
  for (const AdmobNativeContent::Size size : content.images)
    if (auto picture = Picture(size)) images_.push_back(std::move(picture));
}

std::vector<engine::Texture2D*> AdmobNativeAd::GetImageTextures() const {
  std::vector<engine::Texture2D*> textures;
  for (const auto& image : images_) textures.push_back(image.get());
  return textures;
}

bool AdmobNativeAd::Register(const char* what, engine::GameObject* go) {
  const auto& refused = service_.script.nativeRefused;
  if (!go || destroyed_ || std::find(refused.begin(), refused.end(), what) != refused.end()) return false;
  registered_.emplace_back(what);
  return true;
}

bool AdmobNativeAd::RegisterImageGameObjects(const std::vector<engine::GameObject*>& gos) {
  // Only the first object is registered, and a refusal here also means no paid event.
  if (gos.empty() || !Register("Image", gos.front())) return false;
  // Registering again still succeeds but must not pay twice.
  if (paid_) return true;
  paid_ = true;
  const std::shared_ptr<AdmobNativeAd> self = shared_from_this();
  const AdmobAdValue value{service_.script.nativeValueMicros, "USD"};
  service_.events_.Schedule(service_.script.nativePaidSeconds, service_.EventThread(),
                            [self, value]() -> AdEventQueue::Raise {
                              // An ad destroyed before the delay ends is not paid for.
                              if (self->destroyed_) return {};
                              return [event = self->OnPaidEvent, value]() mutable { event(value); };
                            });
  return true;
}

void AdmobNativeAd::Destroy() {
  service_.Record("Destroy Native " + unitId_);
  // A scripted failure throws before the flag is set: the call is recorded, yet the ad stays
  // alive.
  service_.ThrowIfScripted(AdmobCall::Destroy, "destroy");
  destroyed_ = true;
}

AdmobNativeLoader::AdmobNativeLoader(AdmobService& service, std::string unitId)
    : service_(service), unitId_(std::move(unitId)) {}

void AdmobNativeLoader::LoadAd(const AdmobAdRequest& /*request*/) {
  service_.Record("Load Native " + unitId_);
  service_.ThrowIfScripted(AdmobCall::Load, "load");
  const AdLoadScript load = service_.script.NextLoad(unitId_);
  const std::shared_ptr<AdmobNativeLoader> self = shared_from_this();
  service_.events_.Schedule(load.delaySeconds, service_.EventThread(), [self, load]() -> AdEventQueue::Raise {
    if (!load.fills) {
      return [event = self->OnAdFailedToLoad, error = AdmobLoadError{load.errorCode, load.errorMessage}]() mutable {
        event(error);
      };
    }
    // Replaces the loader's previous ad, which lives on only while something else holds it. A
    // failed load leaves the previous ad in place.
    self->ad_ = std::make_shared<AdmobNativeAd>(self->service_, self->unitId_, self->service_.script.nativeContent);
    return [event = self->OnNativeAdLoaded, ad = self->ad_]() mutable { event(ad); };
  });
}

void AdmobNativeLoader::Click() {
  if (!ad_ || ad_->destroyed()) return;
  const std::shared_ptr<AdmobNativeLoader> self = shared_from_this();
  service_.events_.Schedule(0.0f, service_.EventThread(), [self]() -> AdEventQueue::Raise {
    return [event = self->OnNativeAdClicked]() mutable { event(); };
  });
}

std::shared_ptr<AdmobNativeLoader> AdmobService::CreateNativeLoader(const std::string& unitId) {
  Record("Create NativeLoader " + unitId);
  return std::make_shared<AdmobNativeLoader>(*this, unitId);
}

}  // namespace sdk

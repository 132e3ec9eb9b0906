// The drawing of the native ad: one asset a frame, its pictures fitted to their limits.
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "ads/AdsManager.hpp"
#include "ads/adapters/AdmobNativeUI.hpp"
#include "ads/adapters/OnMainThread.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/text/Trim.hpp"
#include "engine/ui/AspectRatioFitter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "sdk/AdmobNative.hpp"

using engine::text::ToString;

namespace {

std::string Trimmed(const std::string& text) { return std::string(engine::text::Trim(text)); }

// The height counts as at least 1, so a texture without height does not divide by zero. A 300 x
// 150 picture gives 2.0.
float Ratio(const engine::Texture2D* texture) {
  return static_cast<float>(texture->width()) / static_cast<float>(std::max(1, texture->height()));
}

}  // namespace

// The dots come on top of `max`: a limit of 24 gives up to 27 characters. A negative `max` means
// no limit.
std::string AdmobNativeUI::Shorten(const std::string& text, std::int32_t max) {
  if (max < 0 || text.size() <= static_cast<std::size_t>(max)) return text;
  return text.substr(0, static_cast<std::size_t>(max)) + "...";
}

// The returned pointer stays good while the list grows, since only the unique_ptrs move, and it
// ends when DropAd clears the list. A widget showing the sprite has to be given another one before
// that.
engine::Sprite* AdmobNativeUI::Keep(std::unique_ptr<engine::Sprite> sprite) {
  sprites_.push_back(std::move(sprite));
  return sprites_.back().get();
}

// A drawing still under way is stopped first, so two routines do not fill the same widgets in
// turn. The new one begins again at the first asset.
void AdmobNativeUI::StartRendering() {
  if (rendering_) StopCoroutine(rendering_);
  rendering_ = StartCoroutine(ShowAd());
}

// Fills the widgets from nativeAd, then registers them with the ad, then reports Show. The waits
// between the steps spread the work over frames, so a call to DestroyAd can end the routine at any
// of them. An early exit on the first checks uses DropAd, because DestroyAd would stop the very
// routine that is running.
engine::Routine AdmobNativeUI::ShowAd() {
  const auto whole = [](engine::Texture2D* t) {
    return engine::Sprite::Create(t, engine::Rect(0.0f, 0.0f, static_cast<float>(t->width()), static_cast<float>(t->height())),
                                  {0.5f, 0.5f});
  };
  const auto failed = [this](bool ok, const char* what) {
    if (!ok) LogWarning(what);
  };
  // 1: the frame and the icon.
  if (gameObject()->isDestroyed()) {
    LogWarning("ShowAd BUT gameObject NULL or DESTROYED");
    DropAd();
    co_return;
  }
  const bool useNative = AdsManager::GameConfig().adUseNative();
  if (!useNative) {
    LogWarning("ShowAd BUT adUseNative " + ToString(useNative));
    DropAd();
    co_return;
  }
  set_status(AdEvent::ShowRequest);
  if (!nativeAd) {
    set_status(AdEvent::Show);
    set_status(AdEvent::ShowFailed);
    co_return;
  }
  // The local copy keeps the ad alive across the waits below, whatever becomes of the member
  // meanwhile.
  const std::shared_ptr<sdk::AdmobNativeAd> ad = nativeAd;
  // Copied, because adUnitId() returns a reference to a member that a later LoadAd may change.
  const std::string unitId = adUnitId();
  Log("ShowAd Start render native ad");
  // Subscribed before the first widget is filled, so a payment reported during the drawing is
  // counted too. The key `this` is what DropAd removes it by.
  ad->OnPaidEvent.Add(this, OnMainThread<sdk::AdmobAdValue>(this, [this](const sdk::AdmobAdValue& v) { OnPaidEvent(v); }),
                      this);
  if (containter) containter->SetActive(true);
  if (adIcon) {
    if (engine::Texture2D* icon = ad->GetIconTexture()) {
      icon->set_name("iconTexture_" + unitId);
      // Scaling has to come before the sprite is made, because `whole` takes the sprite's
      // rectangle from the texture's current size.
      FitWithin(icon, iconMaxSize);
      adIcon->set_sprite(Keep(whole(icon)));
      adIcon->preserveAspect = true;
    } else {
      // The placeholder also serves as a mark: step 7 recognises an ad without an icon by it and
      // puts the main image there instead.
      adIcon->set_sprite(adIconSprite.get());
    }
    if (adIconAspectRatioFitter) adIconAspectRatioFitter->set_aspectRatio(1.0f);
  }
  co_await engine::WaitForEndOfFrame{};

  // 2 to 5: the texts.
  if (adHeadLine) {
    std::string headline = Trimmed(ad->GetHeadlineText());
    if (headline.empty()) headline = kHeadlineEmpty;
    // Upper case comes first, then the limit, and the fallback goes through both. With the limit
    // of 24 the 26 characters of kHeadlineEmpty become "THANK FOR PLAYING OUT GA...".
    adHeadLine->set_text(Shorten(engine::text::ToUpperInvariant(headline), adHeadLineMaxLenght));
  }
  co_await engine::WaitForEndOfFrame{};
  if (adBody) {
    const std::string body = Trimmed(ad->GetBodyText());
    adBody->set_text(Shorten(body.empty() ? std::string(kBodyEmpty) : body, adBodyMaxLenght));
  }
  co_await engine::WaitForEndOfFrame{};
  if (advertiser) {
    const std::string name = Trimmed(ad->GetAdvertiserText());
    advertiser->set_text(name.empty() ? std::string(kAdvertiserEmpty) : name);
  }
  co_await engine::WaitForEndOfFrame{};
  if (callToActionText) callToActionText->set_text(engine::text::ToUpperInvariant(ad->GetCallToActionText()));
  co_await engine::WaitForEndOfFrame{};

  // 6: the ad-choices logo.
  if (adChoice) {
    if (engine::Texture2D* logo = ad->GetAdChoicesLogoTexture()) {
      logo->set_name("adChoiceTexture_" + unitId);
      adChoice->set_sprite(Keep(whole(logo)));
      adChoice->preserveAspect = true;
      // DropAd switches this object off, so it has to be switched on again for each ad that brings
      // a logo.
      adChoice->gameObject()->SetActive(true);
    } else {
      adChoice->gameObject()->SetActive(false);
      Log("AdChoice icon is null");
    }
  }
  co_await engine::WaitForEndOfFrame{};

  // 7: the main image, and the icon of an ad without one.
  const std::vector<engine::Texture2D*> images = ad->GetImageTextures();
  if (images.empty()) LogWarning("AdImageTextures is null");
  // Named before any scaling, so the name keeps the size in which the picture was delivered.
  for (engine::Texture2D* image : images)
    image->set_name("adImageTexture_" + ToString(image->width()) + "x" + ToString(image->height()) + "_" + unitId);
  if (!images.empty()) {
    engine::Texture2D* first = images.front();
    // Taken before FitWithin, whose rounding shifts it a little: 1200 x 627 is 1.914, but scaled
    // to 200 x 104 it would be 1.923.
    const float ratio = Ratio(first);
    Log(first->name() + " " + ToString(first->width()) + "x" + ToString(first->height()) + "px ratio " + ToString(ratio) +
        " total " + ToString(static_cast<std::int64_t>(images.size())));
    FitWithin(first, adImageMaxSize);
    if (adImageAspectRatioFitter) adImageAspectRatioFitter->set_aspectRatio(ratio);
    engine::Sprite* sprite = Keep(whole(first));
    if (adImage) adImage->set_sprite(sprite);
    // True when the ad brought no icon. The icon then shares the main image's sprite and takes
    // over its ratio in place of the 1.0 set in step 1.
    if (adIcon && adIcon->sprite() == adIconSprite.get()) {
      if (adIconAspectRatioFitter) adIconAspectRatioFitter->set_aspectRatio(ratio);
      adIcon->set_sprite(sprite);
    }
  } else if (adImageSprite) {
    if (adIconAspectRatioFitter && adImageSprite->texture()) adIconAspectRatioFitter->set_aspectRatio(Ratio(adImageSprite->texture()));
    if (adImage) adImage->set_sprite(adImageSprite.get());
  }
  co_await engine::WaitForEndOfFrame{};

  // 8 to 13: the widgets as the ad's assets, one a frame.
  if (adIcon) failed(ad->RegisterIconImageGameObject(adIcon->gameObject()), "Failed to register Icon");
  co_await engine::WaitForEndOfFrame{};
  if (adHeadLine) failed(ad->RegisterHeadlineTextGameObject(adHeadLine->gameObject()), "Failed to register Headline");
  co_await engine::WaitForEndOfFrame{};
  if (adBody) failed(ad->RegisterBodyTextGameObject(adBody->gameObject()), "Failed to register Body");
  co_await engine::WaitForEndOfFrame{};
  if (callToAction) failed(ad->RegisterCallToActionGameObject(callToAction.get()), "Failed to register CallToAction");
  co_await engine::WaitForEndOfFrame{};
  if (adChoice) failed(ad->RegisterAdChoicesLogoGameObject(adChoice->gameObject()), "Failed to register AdChoice");
  co_await engine::WaitForEndOfFrame{};
  if (advertiser) failed(ad->RegisterAdvertiserTextGameObject(advertiser->gameObject()), "Failed to register Advertiser");
  co_await engine::WaitForEndOfFrame{};

  // 14: the image area, and the collider's height in the world.
  if (adImage) {
    failed(ad->RegisterImageGameObjects({adImage->gameObject()}), "Failed to register adImage");
  } else if (adImageCollider) {
    failed(ad->RegisterImageGameObjects({adImageCollider->gameObject()}), "Failed to register adImageCollider");
  }
  const std::int32_t height = AdsManager::GameConfig().adUseNativeBannerHeight();
  // A configured height of 0 or less leaves the collider as it was laid out. Otherwise only y
  // changes.
  if (adImageCollider && height > 0) {
    engine::Vector3 size = adImageCollider->size();
    size.y = static_cast<float>(height);
    adImageCollider->set_size(size);
  }
  co_await engine::WaitForEndOfFrame{};

  // 15: the store, the rating and the price.
  if (installGroup) {
    const std::string storeName = ad->GetStore();
    if (!storeName.empty()) {
      installGroup->SetActive(true);
      if (store) {
        store->set_text(storeName);
        failed(ad->RegisterStoreGameObject(store->gameObject()), "Failed to register store");
      }
    }
    double rating = ad->GetStarRating();
    if (!(rating > 0.0)) rating = engine::Random::Range(4.0f, 4.5f);
    // Five stars fill the whole bar, so each star is a fifth: a rating of 4.5 gives 0.9.
    if (starRatingFill) starRatingFill->set_fillAmount(static_cast<float>(rating * 0.2));
    if (price) {
      const std::string amount = ad->GetPrice();
      price->set_text(amount.empty() ? std::string(kPriceEmpty) : amount);
      failed(ad->RegisterPriceGameObject(price->gameObject()), "Failed to register price");
    }
  }
  // Reached only after the last asset, so a drawing stopped midway does not report it. ShowSuccess
  // comes separately, from OnPaidEvent.
  set_status(AdEvent::Show);
}

// Pictures already within the limit are left alone and never enlarged. 300 x 100 with a limit of
// 50 x 50 takes the smaller factor, 1/6, and becomes 50 x 16.
void AdmobNativeUI::FitWithin(engine::Texture2D* texture, Limit limit) {
  if (!texture || (texture->width() <= limit.x && texture->height() <= limit.y)) return;
  // Both sides by the same factor, so the picture fits the limit and keeps its aspect.
  const float scale = std::min(static_cast<float>(limit.x) / static_cast<float>(texture->width()),
                               static_cast<float>(limit.y) / static_cast<float>(texture->height()));
  // The lower bound of 1 matters for very flat pictures: 1000 x 5 in 50 x 50 would otherwise get a
  // height of 0.
  Resize(texture, std::max(1, static_cast<int>(std::floor(static_cast<float>(texture->width()) * scale))),
         std::max(1, static_cast<int>(std::floor(static_cast<float>(texture->height()) * scale))));
}

// The scaled copy is drawn into a temporary target first, and the texture is given its new size
// only then, to be filled again from that target. The same texture comes back, so pointers to it
// stay valid.
engine::Texture2D* AdmobNativeUI::Resize(engine::Texture2D* texture, int newWidth, int newHeight) {
  engine::RenderTexture* previous = engine::RenderTexture::active();
  engine::RenderTexture* target = engine::RenderTexture::GetTemporary(newWidth, newHeight, 0, engine::RenderTextureFormat::ARGB32);
  engine::RenderTexture::set_active(target);
  engine::Graphics::Blit(texture, target);
  texture->Reinitialize(newWidth, newHeight, texture->format(), false);
  texture->filterMode = engine::FilterMode::Bilinear;
  texture->ReadPixels(engine::Rect(0.0f, 0.0f, static_cast<float>(newWidth), static_cast<float>(newHeight)), 0, 0);
  texture->Apply();
  // The earlier target is made active again before the temporary one is released, so later drawing
  // does not go to a released target.
  engine::RenderTexture::set_active(previous);
  engine::RenderTexture::ReleaseTemporary(target);
  return texture;
}

// The drawing ends first, because it would go on filling the widgets that DropAd resets. The
// status is not touched; a caller that wants a new one sets it.
void AdmobNativeUI::DestroyAd() {
  if (rendering_) StopCoroutine(std::exchange(rendering_, engine::Coroutine{}));
  DropAd();
}

void AdmobNativeUI::DropAd() {
  try {
    // This also removes a pending timed reload, so a caller that wants one must schedule it after
    // dropping the ad.
    CancelReloadAd();
    if (adIcon) adIcon->set_sprite(adIconSprite.get());
    if (adImage) adImage->set_sprite(adImageSprite.get());
    if (adChoice) adChoice->gameObject()->SetActive(false);
    if (nativeAd) {
      // The member is emptied before Destroy runs, so it does not keep pointing at a destroyed ad
      // even if Destroy throws.
      const std::shared_ptr<sdk::AdmobNativeAd> ad = std::exchange(nativeAd, nullptr);
      ad->OnPaidEvent.Remove(this);
      ad->Destroy();
    }
    if (adLoader) {
      const std::shared_ptr<sdk::AdmobNativeLoader> loader = std::exchange(adLoader, nullptr);
      loader->OnNativeAdLoaded.Remove(this);
      loader->OnAdFailedToLoad.Remove(this);
      loader->OnNativeAdClicked.Remove(this);
    }
  } catch (const std::exception& e) {
    LogError("DestroyAd " + std::string(e.what()));
  }
  // Last, once the widgets have their placeholders back and no longer show these sprites. It
  // stands outside the try block, so it also runs after an exception.
  sprites_.clear();
}

#include "content/GameWiring.hpp"

#include <memory>

#include "ads/AdsManager.hpp"
#include "ads/AdsSettings.hpp"
#include "ads/AdsToast.hpp"
#include "ads/startup/AdsSplash.hpp"
#include "ads/startup/UMP.hpp"
#include "cars/DriverGameLink.hpp"
#include "cars/PlayerCarRepair.hpp"
#include "content/interface/GarageNativeAd.hpp"
#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "data/DataManagerLink.hpp"
#include "data/GameConfigRemoteLink.hpp"
#include "data/VehicleDatas.hpp"
#include "framework/PersonalDataConsent.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/AppFlowAds.hpp"
#include "gameplay/ChallengeHud.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/GameplayDriverLink.hpp"
#include "gameplay/LoadingOverlay.hpp"
#include "gameplay/MissionRewardPopup.hpp"
#include "gameplay/police/PoliceStation.hpp"
#include "services/AttributionSettingsLink.hpp"
#include "services/SoundManager.hpp"
#include "gameplay/level/PickupToast.hpp"  // car modifiers
#include "traffic/PoliceStationLink.hpp"
#include "traffic/TrafficRewardLink.hpp"
#include "ui/UiLinks.hpp"
#include "ui/garage/PopupCashedUp.hpp"
#include "ui/hud/UIFloatToast.hpp"
#include "ui/missions/RewardedVideo.hpp"
#include "ui/missions/UIMissionReward.hpp"
#include "ui/results/EndScreenAds.hpp"
#include "ui/widgets/UISpeedCamera.hpp"  // speed-capture flash
#include "vehicle/VehiclePackage.hpp"

namespace {

// The tyres follow the selected vehicle's handling, upgrades included.
float SelectedVehicleHandling() {
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  VehicleBase* selected = vehicles ? vehicles->current() : nullptr;
  const UpgradeItem* handling = selected ? selected->GetUpgrade(VehicleBase::kHandling) : nullptr;
  return handling ? handling->currentValue() : 0.0f;
}

// The attribution settings live in the ads settings asset.
class AdsAttributionSettings : public AttributionSettingsLink {
 public:
  std::string appsFlyerDevKey() override {
    const AdsSettings* settings = AdsSettings::Instance();
    return settings ? settings->AppsFlyerDevKey : std::string();
  }
  std::string appleAppId() override {
    const AdsSettings* settings = AdsSettings::Instance();
    return settings ? settings->AppleAppId : std::string();
  }
};

// The app flow waits for the start-up and asks the ads facade for its interstitials.
class AdsForAppFlow : public AppFlowAds {
 public:
  bool SplashIsShowing() override { return AdsSplash::IsShowing(); }
  void ShowInterstitial(std::function<void()> onRewardedShow, const std::string& placementName,
                        const std::string& itemName, bool forceToShow) override {
    AdsManager::ShowInterstitial(
        [onRewardedShow = std::move(onRewardedShow)](AdEvent event, AdType type) {
          if (event == AdEvent::ShowSuccess && (type == AdType::Reward || type == AdType::RewardInter)) onRewardedShow();
        },
        placementName, itemName, forceToShow);
  }
};

// The mission popups' rewarded video goes to the ads facade.
class AdsRewardedVideo : public RewardedVideo {
 public:
  void Show(std::function<void(Outcome)> onResult, const std::string& placementName,
            const std::string& itemName) override {
    AdsManager::ShowVideoReward(
        [onResult = std::move(onResult)](AdEvent event, AdType) {
          switch (event) {
            case AdEvent::ShowSuccess: onResult(Outcome::Success); break;
            case AdEvent::ShowNoInternet: onResult(Outcome::NoInternet); break;
            case AdEvent::ShowNotAvailable: onResult(Outcome::NotAvailable); break;
            default: onResult(Outcome::Other); break;
          }
        },
        placementName, itemName);
  }
};

// ---- end of a mission ----
// The end screen's interstitials go to the ads facade; the rectangle is placed by the ads settings.
class AdsForEndScreen : public EndScreenAds {
 public:
  void ShowInterstitial(std::function<void(Outcome, bool)> onResult, const std::string& placementName,
                        const std::string& itemName, bool forceToShow) override {
    AdsManager::ShowInterstitial(
        [onResult = std::move(onResult)](AdEvent event, AdType type) {
          const bool rewarded = type == AdType::Reward || type == AdType::RewardInter;
          switch (event) {
            case AdEvent::ShowSuccess: onResult(Outcome::Success, rewarded); break;
            case AdEvent::ShowNoInternet: onResult(Outcome::NoInternet, rewarded); break;
            case AdEvent::ShowNotAvailable: onResult(Outcome::NotAvailable, rewarded); break;
            case AdEvent::Close: onResult(Outcome::Closed, rewarded); break;
            default: onResult(Outcome::Other, rewarded); break;
          }
        },
        placementName, itemName, forceToShow);
  }
  bool MrecEnabled() override { return AdsManager::SettingsAds().useMRec != AdMediation::NONE; }
  BannerSpot Banner() override {
    const AdsSettings& settings = AdsManager::SettingsAds();
    if (settings.useBanner == AdMediation::NONE) return BannerSpot::None;
    switch (settings.bannerPosition) {
      case BannerPos::TopCenter: return BannerSpot::TopCenter;
      case BannerPos::BottomCenter: return BannerSpot::BottomCenter;
      default: return BannerSpot::Elsewhere;
    }
  }
  void ShowMrecLeftCenter(int offsetX, int offsetY) override {
    AdsManager::ShowMrec(BannerPos::LeftCenter, AdPositionOffset{offsetX, offsetY});
  }
  void HideMrec() override { AdsManager::HideMrec(); }
};
// ---- end of a mission: end ----

// The app flow's loading overlay is the ads overlay.
class AdsLoadingOverlay : public LoadingOverlay {
 public:
  void ShowLoading(const std::string& message, float durationAutoHide) override {
    AdsToast::ShowLoading(message, durationAutoHide);
  }
  void HideLoading() override { AdsToast::HideLoading(); }
};

// Data about the player goes out only where the consent gathering allows personalised use.
class ConsentGathered : public PersonalDataConsent {
 public:
  bool Given() override { return UMP::PersonalisedAds(); }
};

// A traffic car the player wrecked: the game's slow motion, the coins and the value toast.
class TrafficReward : public TrafficRewardLink {
 public:
  void StartSlowmotion() override {
    GameManager::StartSlowmotion([] { GameManager::StopSlowmotion(nullptr); });
  }
  // The gameplay controller's soft-currency credit: the wallet, with the controller's reason.
  void AddSoft(int value) override { CurrencyManager::AddSoft(value, "mini_mission", nullptr, nullptr, false); }
  void UpdateToastValue(const std::string& id, engine::Sprite* icon, const std::string& prefix, float value,
                        const std::string& valueSubfix, const std::string& valueFormat, float value2,
                        const std::string& value2Format, bool showSubIcon, float lifeTime) override {
    UIFloatToast::UpdateToastValue(id, icon, prefix, value, valueSubfix, valueFormat, value2, value2Format, showSubIcon,
                                   lifeTime);
  }
};

// ---- world challenges (streaks): the live toast and the reward popup ----
class ChallengeScreen : public ChallengeHud {
 public:
  void UpdateToastValue(const std::string& id, engine::Sprite* icon, const std::string& prefix, float value,
                        const std::string& valueSubfix, const std::string& valueFormat, float value2,
                        const std::string& value2Format, float lifeTime) override {
    UIFloatToast::UpdateToastValue(id, icon, prefix, value, valueSubfix, valueFormat, value2, value2Format, true,
                                   lifeTime);
  }
  void ShowToast(const std::string& id, engine::Sprite* icon, const std::string& title, const std::string& text,
                 bool showSubIcon) override {
    UIFloatToast::ShowToast(id, icon, title, text, showSubIcon);
  }
  void BreakToastUpdate(const std::string& id) override { UIFloatToast::BreakToastUpdate(id); }
  void ShowMissionReward(GameMode type, float questValue, float targetValue, std::int32_t reward,
                         const std::string& unit, float multiReward, int autoAcceptTime) override {
    UIMissionReward::Show(type, questValue, targetValue, reward, unit, multiReward, autoAcceptTime);
  }
  // ---- speed-capture flash ----
  // Without the flash on screen the continuation runs at once.
  void Splash(std::function<void()> onHide) override {
    if (UISpeedCamera::instance())
      UISpeedCamera::Splash(std::move(onHide));
    else if (onHide)
      onHide();
  }
  // ---- end speed-capture flash ----
};
// ---- end world challenges ----

// ---- car modifiers: the currency pickups' running-total toast ----
class PickupValueToast : public PickupToast {
 public:
  void UpdateToastValue(const std::string& id, engine::Sprite* icon, const std::string& prefix, float value,
                        const std::string& valueFormat) override {
    UIFloatToast::UpdateToastValue(id, icon, prefix, value, "", false, valueFormat);
  }
  bool IsShowing(const std::string& id) const override { return UIFloatToast::ActiveValueToast(id) != nullptr; }
};
// ---- end car modifiers ----

// ---- police chases ----
// The traffic's rams and resets reach the police station.
class PoliceChases : public PoliceStationLink {
 public:
  void ChaseByContact(PlayerControllerBase& player, bool force) override { PoliceStation::ChaseByContact(player, force); }
  void DeActivePolices() override { PoliceStation::DeActivePolices(); }
};

// The escape reward is the interface's mission reward popup.
class UIMissionRewardPopup : public MissionRewardPopup {
 public:
  void Show(GameMode type, float questValue, float targetValue, std::int32_t reward, const std::string& unit,
            float multiReward, int autoAcceptSeconds) override {
    UIMissionReward::Show(type, questValue, targetValue, reward, unit, multiReward, autoAcceptSeconds);
  }
};
// ---- end police chases ----

// ---- garage popups ----
// The player's driver opens the repair dialog during play: the price of its health, control given back.
class DriverGameWithRepair : public GameplayDriverLink {
 public:
  static constexpr const char* kPlacement = "in_game";
  bool RepairPopupShowing() const override { return PopupCashedUp::IsShowing(); }
  void ShowRepairPopup(PlayerControllerBase& car, float hpPercent) override {
    PopupCashedUp::Show(&car, GameplayController::GetRepairPrice(hpPercent), true, kPlacement);
  }
};
// ---- end garage popups ----

}  // namespace

void WireGame() {
  Wiring<NoticeToast>::Wire(std::make_unique<UIToastNotice>());
  Wiring<MessageBox>::Wire(std::make_unique<PopupMessageBox>());
  Wiring<DataHubLink>::Wire(std::make_unique<DataManagerLink>());
  Wiring<RemoteConfigLink>::Wire(std::make_unique<GameConfigRemoteLink>());
  Wiring<AttributionSettingsLink>::Wire(std::make_unique<AdsAttributionSettings>());
  Wiring<AppFlowAds>::Wire(std::make_unique<AdsForAppFlow>());
  Wiring<RewardedVideo>::Wire(std::make_unique<AdsRewardedVideo>());
  Wiring<EndScreenAds>::Wire(std::make_unique<AdsForEndScreen>());
  Wiring<MissionOfferDialog>::Wire(std::make_unique<UIRequestMissionDialog>());
  Wiring<LoadingOverlay>::Wire(std::make_unique<AdsLoadingOverlay>());
  Wiring<PersonalDataConsent>::Wire(std::make_unique<ConsentGathered>());
  Wiring<PlayerCarLink>::Wire(std::make_unique<PlayerCarRepair>());
  Wiring<TrafficRewardLink>::Wire(std::make_unique<TrafficReward>());
  Wiring<DriverGameLink>::Wire(std::make_unique<DriverGameWithRepair>());  // garage popups: the repair dialog
  Wiring<ChallengeHud>::Wire(std::make_unique<ChallengeScreen>());  // world challenges (streaks)
  Wiring<PickupToast>::Wire(std::make_unique<PickupValueToast>());  // car modifiers
  // police chases
  Wiring<PoliceStationLink>::Wire(std::make_unique<PoliceChases>());
  Wiring<MissionRewardPopup>::Wire(std::make_unique<UIMissionRewardPopup>());
  // ---- in-game widgets ----
  Wiring<QuestHud>::Wire(std::make_unique<InGameQuestHud>());
  Wiring<MissionIntro>::Wire(std::make_unique<InGameMissionIntro>());
  // ---- end in-game widgets ----
  // ---- the garage ----
  Wiring<GarageScreens>::Wire(std::make_unique<GarageScreensLink>());
  // ---- end the garage ----
  // ---- the garage's native ad ----
  Wiring<NativeAdView>::Wire(std::make_unique<GarageNativeAdView>());
  // ---- end the garage's native ad ----
  vehicle::VehiclePackage::SetHandlingSource(&SelectedVehicleHandling);
  // The cars' engine and crash sounds play at the effect volume.
  vehicle::VehiclePackage::set_audioVolume(SoundManager::Volume());
  SoundManager::OnVolumeChanged().Add(&vehicle::VehiclePackage::Current(), [](float volume) {
    vehicle::VehiclePackage::set_audioVolume(volume);
  });
}

#include "ads/adapters/AdsBase.hpp"

#include <utility>

#include "ads/AdsManager.hpp"

const AdsBaseSteps::Format AdsBaseSteps::kReward{
    AdType::Reward,           &AdsBaseSteps::rewardStatus_,      &AdsBaseSteps::onRewardShowSuccess,
    &AdsBaseSteps::rewardReloadCount, &AdsBaseSteps::rewardReloadMax, &AdsBaseSteps::SetStatusReward,
    &AdsBaseSteps::RewardLoad, "RewardLoad"};
const AdsBaseSteps::Format AdsBaseSteps::kInter{
    AdType::Inter,           &AdsBaseSteps::interStatus_,      &AdsBaseSteps::onInterShowSuccess,
    &AdsBaseSteps::interReloadCount, &AdsBaseSteps::interReloadMax, &AdsBaseSteps::SetStatusInter,
    &AdsBaseSteps::InterLoad, "InterLoad"};

std::string AdsBaseSteps::TAG() const { return Name(mediation_) + " "; }

void AdsBaseSteps::SetStatusReward(AdEvent value) {
  SetStatus(AdType::Reward, &rewardStatus_, value, rewardPlacementName, rewardItemName, adRewardUnitId);
}

void AdsBaseSteps::SetStatusInter(AdEvent value) {
  SetStatus(AdType::Inter, &interStatus_, value, interPlacemenetName, interItemName, adInterAdUnitId);
}

void AdsBaseSteps::SetStatusBanner(AdEvent value) {
  SetStatus(AdType::Banner, &bannerStatus_, value, bannerPlacemenetName, bannerItemName, bannerAdUnitId);
}

void AdsBaseSteps::SetStatus(AdType type, AdEvent* stored, AdEvent value, const std::string& placement,
                             const std::string& item, const std::string& unitId) {
  if (*stored == value) return;
  *stored = value;
  AdsManager::SetStatus(mediation_, type, value, placement, item, unitId);
}

void AdsBaseSteps::Tell(const Format& f, AdEvent event) {
  AdResultCallback callback = std::exchange(this->*f.callback, nullptr);
  CallResult(callback, event, f.type);
}

engine::Routine AdsBaseSteps::RewardShow(AdResultCallback result) { return Show(kReward, std::move(result)); }
engine::Routine AdsBaseSteps::InterShow(AdResultCallback status) { return Show(kInter, std::move(status)); }

engine::Routine AdsBaseSteps::Show(const Format& f, AdResultCallback result) {
  AdsManager::PauseApp(false);
  (this->*f.setStatus)(AdEvent::Show);
  this->*f.callback = std::move(result);
  // Told through a copy: the callback stays pending for the network's answer.
  if (AdResultCallback pending = this->*f.callback) pending(AdEvent::Show, f.type);
  co_await engine::WaitForSeconds{kShowWaitSeconds};
  this->*f.reloadCount = 0;
  AdsManager::PauseApp(true);
}

void AdsBaseSteps::OnShowSuccess(const Format& f) {
  (this->*f.setStatus)(AdEvent::ShowSuccess);
  Tell(f, AdEvent::ShowSuccess);
}

void AdsBaseSteps::OnShowFailed(const Format& f) {
  AdsManager::PauseApp(false);
  (this->*f.setStatus)(AdEvent::ShowFailed);
  Tell(f, AdEvent::ShowFailed);
  (this->*f.load)();
}

void AdsBaseSteps::OnLoadFailed(const Format& f) {
  if (this->*f.status == AdEvent::Show) AdsManager::PauseApp(false);
  (this->*f.setStatus)(AdEvent::LoadNotAvaiable);
  Tell(f, AdEvent::LoadNotAvaiable);
  std::int32_t& count = this->*f.reloadCount;
  if (count >= this->*f.reloadMax) return;
  ++count;
  const auto load = f.load;
  Invoke(f.loadName, kRetryStepSeconds * static_cast<float>(count), [this, load] { (this->*load)(); });
}

void AdsBaseSteps::OnClose(const Format& f, const std::function<void()>& actionOnClose) {
  AdsManager::PauseApp(false);
  // No success came: the caller hears the status the format holds, Show after a normal start.
  if (this->*f.callback) Tell(f, this->*f.status);
  (this->*f.setStatus)(AdEvent::Close);
  if (actionOnClose) actionOnClose();
  (this->*f.load)();
}

void AdsBaseSteps::RewardOnLoadFailed(const AdsNetworkObject&) { OnLoadFailed(kReward); }
void AdsBaseSteps::RewardOnShowFailed(const AdsNetworkObject&) { OnShowFailed(kReward); }
void AdsBaseSteps::RewardOnClose(const AdsNetworkObject&, std::function<void()> actionOnClose) {
  OnClose(kReward, actionOnClose);
}
void AdsBaseSteps::RewardOnShowSuscess(const AdsNetworkObject&) { OnShowSuccess(kReward); }
void AdsBaseSteps::InterOnLoadFailed(const AdsNetworkObject&) { OnLoadFailed(kInter); }
void AdsBaseSteps::InterOnShowFailed(const AdsNetworkObject&) { OnShowFailed(kInter); }
void AdsBaseSteps::InterOnShowSuscess(const AdsNetworkObject&) { OnShowSuccess(kInter); }
void AdsBaseSteps::InterOnClose(const AdsNetworkObject&, std::function<void()> actionOnClose) {
  OnClose(kInter, actionOnClose);
}

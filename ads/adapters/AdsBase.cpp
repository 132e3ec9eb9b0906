/*
 * Runs the show, retry and close steps of rewarded and interstitial ads through one set of
 * functions. Each step takes a Format table of member pointers and works on the fields that table
 * names. Show marks the format as on screen and stores the callback; the network's events then
 * enter through the Reward and Inter methods at the end and settle both. The on-screen flag
 * decides who may resume the game, and the two callback slots separate a caller still in its show
 * from one waiting after the close.
 */
#include "ads/adapters/AdsBase.hpp"

#include <utility>

#include "ads/AdsManager.hpp"

// Initialised by position, so the entries must keep the order of the fields in Format; several
// share a type, and swapping the two callbacks would still compile. The tables hold member
// pointers rather than addresses, so one table serves all adapter objects, and RewardLoad, being
// virtual, reaches the adapter's own load.
const AdsBaseSteps::Format AdsBaseSteps::kReward{AdType::Reward,
                                                &AdsBaseSteps::rewardStatus_,
                                                &AdsBaseSteps::onRewardShowSuccess,
                                                &AdsBaseSteps::rewardClosedCallback_,
                                                &AdsBaseSteps::rewardCloses_,
                                                &AdsBaseSteps::rewardOnScreen_,
                                                &AdsBaseSteps::rewardReloadCount,
                                                &AdsBaseSteps::rewardReloadMax,
                                                &AdsBaseSteps::SetStatusReward,
                                                &AdsBaseSteps::ReportReward,
                                                &AdsBaseSteps::RewardLoad,
                                                "RewardLoad"};
// Each pointer must name the interstitial's member: a reward member of the same type would compile
// and mix the two formats' state.
const AdsBaseSteps::Format AdsBaseSteps::kInter{AdType::Inter,
                                               &AdsBaseSteps::interStatus_,
                                               &AdsBaseSteps::onInterShowSuccess,
                                               &AdsBaseSteps::interClosedCallback_,
                                               &AdsBaseSteps::interCloses_,
                                               &AdsBaseSteps::interOnScreen_,
                                               &AdsBaseSteps::interReloadCount,
                                               &AdsBaseSteps::interReloadMax,
                                               &AdsBaseSteps::SetStatusInter,
                                               &AdsBaseSteps::ReportInter,
                                               &AdsBaseSteps::InterLoad,
                                               "InterLoad"};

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

void AdsBaseSteps::ReportReward(AdEvent value) {
  AdsManager::SetStatus(mediation_, AdType::Reward, value, rewardPlacementName, rewardItemName, adRewardUnitId);
}

void AdsBaseSteps::ReportInter(AdEvent value) {
  AdsManager::SetStatus(mediation_, AdType::Inter, value, interPlacemenetName, interItemName, adInterAdUnitId);
}

void AdsBaseSteps::SetStatus(AdType type, AdEvent* stored, AdEvent value, const std::string& placement,
                             const std::string& item, const std::string& unitId) {
  if (*stored == value) return;
  *stored = value;
  // The new status is stored first, so code that reads it while the report runs sees the new
  // value.
  AdsManager::SetStatus(mediation_, type, value, placement, item, unitId);
}

void AdsBaseSteps::Tell(const Format& f, AdEvent event) {
  // Emptied before the call: if the callback starts another show, that show stores its callback in
  // the same slot, and clearing it afterwards would lose it.
  AdResultCallback callback = std::exchange(this->*f.callback, nullptr);
  CallResult(callback, event, f.type);
}

void AdsBaseSteps::TellClosed(const Format& f, AdEvent event) {
  AdResultCallback callback = std::exchange(this->*f.closedCallback, nullptr);
  CallResult(callback, event, f.type);
}

bool AdsBaseSteps::ShowRunning(const Format& f) const { return this->*f.onScreen; }

void AdsBaseSteps::AbandonShow(AdType type) {
  // Any type other than Reward is handled as the interstitial.
  const Format& f = type == AdType::Reward ? kReward : kInter;
  // Reads and clears the flag in one step, so a second call, or one without a running show, leaves
  // the game's pause as it is. Neither the status nor the pending callback is touched.
  if (!std::exchange(this->*f.onScreen, false)) return;
  AdsManager::PauseApp(false);
}

engine::Routine AdsBaseSteps::RewardShow(AdResultCallback result) { return Show(kReward, std::move(result)); }
engine::Routine AdsBaseSteps::InterShow(AdResultCallback status) { return Show(kInter, std::move(status)); }

engine::Routine AdsBaseSteps::Show(const Format& f, AdResultCallback result) {
  TellClosed(f, AdEvent::Close);
  AdsManager::PauseApp(false);
  // Set before the wait, so that a failure or close arriving during it can clear the flag and the
  // check at the end sees that.
  this->*f.onScreen = true;
  (this->*f.setStatus)(AdEvent::Show);
  this->*f.callback = std::move(result);
  // Told through a copy: the callback stays pending for the network's answer.
  if (AdResultCallback pending = this->*f.callback) pending(AdEvent::Show, f.type);
  co_await engine::WaitForSeconds{kShowWaitSeconds};
  // From here a load failure counts from zero again and its first retry waits 5 s.
  this->*f.reloadCount = 0;
  // An ad that failed or closed during the wait leaves the game running.
  if (ShowRunning(f)) AdsManager::PauseApp(true);
}

void AdsBaseSteps::OnShowSuccess(const Format& f) {
  // Either sign is enough: the callback may have been used up by a load failure while the ad is
  // still on screen, and the status must still move to ShowSuccess.
  if (this->*f.callback || ShowRunning(f)) {
    (this->*f.setStatus)(AdEvent::ShowSuccess);
    return Tell(f, AdEvent::ShowSuccess);
  }
  // The network's success came after the close: the ad counts and the caller is paid, once.
  if (!(this->*f.closedCallback)) return;
  (this->*f.report)(AdEvent::ShowSuccess);
  // Empties the slot, so another success for the same close stops at the check above.
  TellClosed(f, AdEvent::ShowSuccess);
}

void AdsBaseSteps::OnShowFailed(const Format& f) {
  // The flag is cleared before the caller is told, so a show started from the callback keeps its
  // own flag.
  if (std::exchange(this->*f.onScreen, false)) AdsManager::PauseApp(false);
  (this->*f.setStatus)(AdEvent::ShowFailed);
  Tell(f, AdEvent::ShowFailed);
  (this->*f.load)();
}

void AdsBaseSteps::OnLoadFailed(const Format& f) {
  // The callback is tested too: after a success it is gone while the ad may still be open, and a
  // background load failing then must leave the game paused until OnClose.
  if (ShowRunning(f) && this->*f.callback) AdsManager::PauseApp(false);
  (this->*f.setStatus)(AdEvent::LoadNotAvaiable);
  Tell(f, AdEvent::LoadNotAvaiable);
  // A reference to the member, so the increment below lasts until the next failure.
  std::int32_t& count = this->*f.reloadCount;
  if (count >= this->*f.reloadMax) return;
  ++count;
  const auto load = f.load;
  // The count is raised before the delay is worked out: the first failure gives 1 x 5 s, not 0.
  // With a maximum of 3, the fourth failure in a row finds the count at 3 and has already
  // returned.
  Invoke(f.loadName, kRetryStepSeconds * static_cast<float>(count), [this, load] { (this->*load)(); });
}

void AdsBaseSteps::OnClose(const Format& f, const std::function<void()>& actionOnClose) {
  if (std::exchange(this->*f.onScreen, false)) AdsManager::PauseApp(false);
  // No success came yet: the caller waits a moment for a late one before it hears Close.
  if (this->*f.callback) {
    // A caller left from an earlier close is told first, since the next line overwrites its slot.
    TellClosed(f, AdEvent::Close);
    // Moving the callback out of the pending slot shields it from the reload below, whose failure
    // would otherwise tell it LoadNotAvaiable.
    this->*f.closedCallback = std::exchange(this->*f.callback, nullptr);
    // The raised counter identifies this close. If close 1 is still waiting when close 2 happens,
    // the counter is 2, so the first timer finds 2 != 1 and leaves the newer caller to its own
    // timer.
    StartCoroutine(AwaitLateReward(f, ++(this->*f.closes)));
  }
  (this->*f.setStatus)(AdEvent::Close);
  // May be empty. It runs after the status is Close and before the reload can change it.
  if (actionOnClose) actionOnClose();
  (this->*f.load)();
}

engine::Routine AdsBaseSteps::AwaitLateReward(const Format& f, std::uint64_t close) {
  // Real time, so the wait also ends while the game clock is stopped, for example by another
  // pause.
  co_await engine::WaitForSecondsRealtime{kLateRewardSeconds};
  if (this->*f.closes == close) TellClosed(f, AdEvent::Close);
}

// These entry points pick the table and pass on to the shared step. An override that does not call
// its base version loses the pause handling, the caller's answer and the reload done there.
void AdsBaseSteps::RewardOnLoadFailed(const AdsNetworkObject&) { OnLoadFailed(kReward); }
void AdsBaseSteps::RewardOnShowFailed(const AdsNetworkObject&) { OnShowFailed(kReward); }
void AdsBaseSteps::RewardOnClose(const AdsNetworkObject&, std::function<void()> actionOnClose) {
  OnClose(kReward, actionOnClose);
}
void AdsBaseSteps::RewardOnShowSuscess(const AdsNetworkObject&) { OnShowSuccess(kReward); }
void AdsBaseSteps::InterOnLoadFailed(const AdsNetworkObject&) { OnLoadFailed(kInter); }
void AdsBaseSteps::InterOnShowFailed(const AdsNetworkObject&) { OnShowFailed(kInter); }
void AdsBaseSteps::InterOnShowSuscess(const AdsNetworkObject&) { OnShowSuccess(kInter); }
// Takes the same late-success wait as the rewarded format, so an interstitial closed before its
// success also tells its caller Close a second later.
void AdsBaseSteps::InterOnClose(const AdsNetworkObject&, std::function<void()> actionOnClose) {
  OnClose(kInter, actionOnClose);
}

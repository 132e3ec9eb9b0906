/*
 * Runs the store's update flow as coroutines and drives the panel from them. A check leaves the
 * store's manager and the update information in the component, and the update routine needs both,
 * so a check must have delivered its information first. Tapping the update button chains the two:
 * a fresh check, then the update if one was found, whose result either hides the panel or makes
 * its buttons usable again. Hiding the panel is also what lets the show routine end. After each
 * wait a routine tests that the panel still exists before it touches it or answers.
 */
#include "services/InAppUpdate.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Application.hpp"
#include "engine/text/NumberFormat.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "framework/PersistentSingleton.hpp"
#include "services/FirebaseManager.hpp"

namespace {

struct State {
  engine::Ref<InAppUpdate> instance;
};

State& state() { return engine::PerRuntime<State>::Get(); }

std::string Tagged(const std::string& text) { return InAppUpdate::TAG + text; }

std::string Name(auto value) { return std::string(sdk::ToString(value)); }

// Real time as a double, the clock for both the store time-out and the stall test, so a time scale
// of 0 cannot freeze them.
double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

// Polls the store's operation once per frame for at most `timeOutSeconds` of real time. Callers
// keep the routine in a local before awaiting it: a temporary with a destructor inside a co_await
// expression is destroyed twice by the compiler we build with.
template <class Operation>
engine::Routine AwaitStore(std::shared_ptr<const Operation> operation, float timeOutSeconds) {
  // The deadline is fixed once, when the routine starts running: from 100.0 with 10 seconds it
  // gives up on the first frame at or after 110.0. It ends the same way in both cases, so the
  // caller must look at IsDone to tell an answer from a time-out.
  const double giveUp = Now() + timeOutSeconds;
  while (!operation->IsDone && Now() < giveUp) co_await engine::NextFrame{};
}

}  // namespace

InAppUpdate* InAppUpdate::instance() { return state().instance.get(); }

void InAppUpdate::Awake() {
  // A second copy loses the claim and leaves before binding, so its buttons never drive a flow.
  if (!ClaimPersistentInstance(state().instance, this)) return;
  if (updateButton) updateButton->onClick.Bind(this, &InAppUpdate::OnUpdateClick);
  if (laterButton) laterButton->onClick.Bind(this, &InAppUpdate::OnLaterClick);
}

void InAppUpdate::Start() {
  // This hides the panel, so DOShow has to come after Start; shown earlier, the panel would be
  // switched off here and the wait in RunShow would end.
  if (content) content->SetActive(false);
  SetStatus("It's take a few seconds...");
}

void InAppUpdate::OnDestroy() {
  // A rejected copy is destroyed too, and must not clear the slot of the one that was kept.
  if (state().instance == this) state().instance.reset();
}

// The work is in a static routine that gets a weak reference instead of `this`, so resuming after
// the panel is gone does not touch a dead object.
engine::Routine InAppUpdate::CheckForUpdate(std::function<void(bool)> callback) {
  return RunCheck(engine::Ref<InAppUpdate>(this), std::move(callback));
}

engine::Routine InAppUpdate::DOShow(ErrorCallback onUpdateError, bool forceUpdate) {
  return RunShow(engine::Ref<InAppUpdate>(this), std::move(onUpdateError), forceUpdate);
}

engine::Routine InAppUpdate::UpdateApp(ErrorCallback callback) {
  return RunUpdate(engine::Ref<InAppUpdate>(this), std::move(callback));
}

// The routines hold the panel weakly: a caller may run them nested in a routine of its own, and
// they end quietly when the panel is destroyed meanwhile.
engine::Routine InAppUpdate::RunCheck(engine::Ref<InAppUpdate> self, std::function<void(bool)> callback) {
  // Captures the coroutine's own parameter, which lives in its frame until the routine ends. When
  // the panel is destroyed the routine returns without calling it, so a caller must not count on
  // an answer.
  auto answer = [&callback](bool available) {
    if (callback) callback(available);
  };
  if (!self) co_return;
  if (engine::Application::platform() != engine::RuntimePlatform::Android) {
    if (self->updateButton) self->updateButton->set_interactable(false);
    engine::Debug::LogWarning(Tagged("NOT SUPPORT PLATFORM"));
    answer(false);
    co_return;
  }
  FirebaseManager::LogEvent(AnalyticsEvents::IAU_CHECK);
  // The button stays unusable through the whole check; in this routine only the UpdateAvailable
  // case turns it on again.
  if (self->updateButton) self->updateButton->set_interactable(false);
  co_await engine::WaitForEndOfFrame{};
  if (!self) co_return;

  engine::Debug::Log(Tagged("GetAppUpdateInfo"));
  self->SetStatus("Getting Update Info...");
  // Each check makes a new manager and keeps it in the component, because RunUpdate later starts
  // the update on the same manager that supplied the information.
  self->appUpdateManager_ = std::make_unique<sdk::AppUpdateManager>();
  const auto info = self->appUpdateManager_->GetAppUpdateInfo();
  engine::Routine waitForInfo = AwaitStore(info, kStoreAnswerTimeOutSeconds);
  co_await std::move(waitForInfo);
  if (!self) co_return;
  // A store that stayed silent leaves IsDone false. Error is read only from a finished operation;
  // otherwise the fixed name "TimeOut" stands in for it.
  if (!info->IsDone || !info->IsSuccessful) {
    const std::string error = info->IsDone ? Name(info->Error) : kTimeOut;
    self->SetStatus("ERROR CODE: " + error);
    engine::Debug::LogError(Tagged("GetAppUpdateInfo ERROR: " + error));
    answer(false);
    co_return;
  }
  if (!info->result) {
    self->SetStatus("ERROR: UpdateInfoResull NULL");
    engine::Debug::LogError(Tagged("ERROR: UpdateInfoResull NULL"));
    answer(false);
    co_return;
  }

  engine::Debug::Log(Tagged("GetAppUpdateInfo SUCCESS"));
  // A local copy, so the texts and the final answer stay those of this check even if another check
  // replaces the member during the pauses below.
  const sdk::AppUpdateInfo found = *info->result;
  self->appUpdateInfo_ = found;
  const std::string availability = Name(found.availability);
  const std::string versionCode = std::to_string(found.availableVersionCode);
  self->SetStatus("Status: " + availability + " Version Code: " + versionCode);
  engine::Debug::Log(Tagged("Status: " + availability + " AppUpdateStatus: " + Name(found.installStatus) +
                            " VersionCode: " + versionCode));
  // Leaves the status line readable for a second before the switch below replaces it.
  co_await engine::WaitForSecondsRealtime{1.0f};
  if (!self) co_return;

  FirebaseManager::LogEvent(AnalyticsEvents::UpdateCheckEvent(availability));
  switch (found.availability) {
    case sdk::UpdateAvailability::Unknown: self->SetStatus("Update availability is unknown."); break;
    case sdk::UpdateAvailability::UpdateNotAvailable: self->SetStatus("No updates are available."); break;
    case sdk::UpdateAvailability::DeveloperTriggeredUpdateInProgress:
      self->SetStatus("An update has been triggered by the developer and is in progress.");
      break;
    case sdk::UpdateAvailability::UpdateAvailable:
      if (self->updateButton) self->updateButton->set_interactable(true);
      self->SetStatus("An update available with VersionCode: " + versionCode);
      break;
  }
  co_await engine::WaitForSecondsRealtime{1.0f};
  if (!self) co_return;
  // An update already in progress counts as false here, just like unknown or none: only
  // UpdateAvailable leads on to UpdateApp.
  answer(found.availability == sdk::UpdateAvailability::UpdateAvailable);
}

engine::Routine InAppUpdate::RunShow(engine::Ref<InAppUpdate> self, ErrorCallback onUpdateError, bool forceUpdate) {
  if (!self) co_return;
  FirebaseManager::LogEvent(AnalyticsEvents::IAU_SHOW);
  // Replaces the handler of an earlier DOShow. It stays set after this routine ends, and the
  // button handlers report through it.
  self->OnUpdateError = std::move(onUpdateError);
  if (self->laterButton) self->laterButton->gameObject()->SetActive(!forceUpdate);
  // The loop below polls the panel's own active flag, so whatever hides the panel ends the wait,
  // on the next frame at the latest. Without a `content` object it ends at once.
  if (self->content) self->content->SetActive(true);
  while (self && self->content && self->content->activeSelf()) co_await engine::NextFrame{};
}

engine::Routine InAppUpdate::RunUpdate(engine::Ref<InAppUpdate> self, ErrorCallback callback) {
  auto answer = [&callback](const std::optional<std::string>& error) {
    if (callback) callback(error);
  };
  co_await engine::WaitForEndOfFrame{};
  if (!self) co_return;
  // Both members come from an earlier RunCheck. Without them the caller gets an error text and the
  // store is not called.
  if (!self->appUpdateManager_ || !self->appUpdateInfo_) {
    const std::string error = "appUpdateManager or appUpdateInfo is NULL";
    engine::Debug::LogError(Tagged(error));
    answer(error);
    co_return;
  }

  FirebaseManager::LogEvent(AnalyticsEvents::IAU_UPDATE_START);
  self->SetStatus("Start update...");
  engine::Debug::Log(Tagged("StartUpdate"));
  const auto request = self->appUpdateManager_->StartUpdate(
      *self->appUpdateInfo_, sdk::AppUpdateOptions::ImmediateAppUpdateOptions(/*allowAssetPackDeletion=*/true));
  // Starting point for the stall test: the last status and progress seen, and when they last
  // changed.
  sdk::AppUpdateStatus lastStatus = request->Status;
  float lastProgress = request->DownloadProgress;
  double lastChange = Now();
  while (!request->IsDone) {
    // Either value changing restarts the stall clock, so a slow download may run far longer than
    // 30 seconds in total. If progress was last seen to change at 50.0, the loop gives up at the
    // first poll at or after 80.0.
    if (request->Status != lastStatus || request->DownloadProgress != lastProgress) {
      lastStatus = request->Status;
      lastProgress = request->DownloadProgress;
      lastChange = Now();
    } else if (Now() - lastChange >= kDownloadStallSeconds) {
      // Leaves IsDone false, which the test after the loop turns into the error "TimeOut".
      break;
    }
    const std::string status = Name(request->Status);
    self->SetStatus("Update " + status + " Download Process " + engine::text::ToString(request->DownloadProgress, "#0.0"));
    engine::Debug::Log(Tagged("StartUpdate: " + status + " " + engine::text::ToString(request->DownloadProgress)));
    // Sets the polling pace: about four status updates and log lines a second.
    co_await engine::WaitForSecondsRealtime{0.25f};
    if (!self) co_return;
  }
  // A finished request with a status other than Failed goes on to CompleteUpdate, which gives the
  // final verdict.
  if (!request->IsDone || request->Status == sdk::AppUpdateStatus::Failed) {
    const std::string error = request->IsDone ? Name(request->Error) : kTimeOut;
    FirebaseManager::LogEvent(AnalyticsEvents::UpdateRequestFailedEvent(error));
    self->SetStatus("UPDATE REQUEST ERROR CODE: " + error);
    engine::Debug::LogError(Tagged("UPDATE REQUEST ERROR CODE: " + error));
    // Keeps the error on the panel for a second before the callback, which may hide the panel or
    // enable its buttons.
    co_await engine::WaitForSecondsRealtime{1.0f};
    if (!self) co_return;
    answer(error);
    co_return;
  }

  if (!self->appUpdateManager_) {
    const std::string error = "appUpdateManager is NULL";
    engine::Debug::LogError(Tagged(error));
    answer(error);
    co_return;
  }
  self->SetStatus("Get update result...");
  engine::Debug::Log(Tagged("GetUpdateResult"));
  const auto result = self->appUpdateManager_->CompleteUpdate();
  engine::Routine waitForResult = AwaitStore(result, kStoreAnswerTimeOutSeconds);
  co_await std::move(waitForResult);
  if (!self) co_return;
  if (result->IsDone && result->IsSuccessful) {
    FirebaseManager::LogEvent(AnalyticsEvents::IAU_UPDATE_SUCCESS);
    self->SetStatus("Update Success!");
    engine::Debug::Log(Tagged("SUCCESS"));
    co_await engine::WaitForSecondsRealtime{1.0f};
    if (!self) co_return;
    // An empty optional is the success signal; OnUpdateResult hides the panel on it.
    answer(std::nullopt);
    co_return;
  }
  const std::string error = result->IsDone ? Name(result->Error) : kTimeOut;
  FirebaseManager::LogEvent(AnalyticsEvents::UpdateFailedEvent(error));
  self->SetStatus("ERROR CODE: " + error);
  engine::Debug::LogError(Tagged("ERROR: " + error));
  co_await engine::WaitForSecondsRealtime{1.0f};
  if (!self) co_return;
  answer(error);
}

// Stops only what the button started: a caller waiting on DOShow keeps waiting for the panel.
void InAppUpdate::OnUpdateClick() {
  FirebaseManager::LogEvent(AnalyticsEvents::IAU_CLICK_UPDATE);
  SetStatus("Getting Update info...");
  SetButtonsInteractable(false);
  // Both old routines are stopped before a new check starts, so an earlier attempt cannot answer
  // in the middle of this one.
  StopCoroutine(checkRoutine_);
  StopCoroutine(updateRoutine_);
  // Capturing `this` works because RunCheck and RunUpdate answer only after finding the panel
  // alive.
  checkRoutine_ = StartCoroutine(CheckForUpdate([this](bool available) {
    if (available) {
      // Started from inside the check's answer, as a separate coroutine whose handle is kept so
      // that the next tap can stop it.
      updateRoutine_ = StartCoroutine(UpdateApp([this](const std::optional<std::string>& error) { OnUpdateResult(error); }));
      return;
    }
    // A check that failed or timed out also answers false, so the handler gets "not_available" for
    // it as well.
    if (OnUpdateError) OnUpdateError("not_available");
    Hide();
  }));
}

// The handler is told first, then the panel reacts. An empty text counts as success like no text
// at all; a real error leaves the panel open with usable buttons for another try.
void InAppUpdate::OnUpdateResult(const std::optional<std::string>& error) {
  if (OnUpdateError) OnUpdateError(error);
  if (!error || error->empty())
    Hide();
  else
    SetButtonsInteractable(true);
}

void InAppUpdate::OnLaterClick() {
  FirebaseManager::LogEvent(AnalyticsEvents::IAU_CLICK_LATER);
  SetButtonsInteractable(false);
  // Reported before hiding, so the handler has its answer before a caller waiting on DOShow
  // continues.
  if (OnUpdateError) OnUpdateError("later");
  Hide();
}

void InAppUpdate::SetStatus(const std::string& text) {
  if (updateStatus) updateStatus->set_text(text);
}

// Changes only whether the buttons react, not whether they show, so the later button of a forced
// panel stays hidden.
void InAppUpdate::SetButtonsInteractable(bool on) {
  if (updateButton) updateButton->set_interactable(on);
  if (laterButton) laterButton->set_interactable(on);
}

void InAppUpdate::Hide() {
  if (content) content->SetActive(false);
}

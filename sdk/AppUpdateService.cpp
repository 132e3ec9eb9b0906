/*
 * Answers the game's three update calls with operation objects that are filled in later. Each call
 * creates a shared object, returns it read-only and keeps a writable pointer in the answers it
 * schedules, so the object lives until both sides let go. The script is mostly read at the call,
 * which fixes the answer even if the script changes while it is pending. A successful completion
 * raises the installed version code to the store's, which the next availability check then sees.
 */
#include "sdk/AppUpdateService.hpp"

namespace sdk {

// The views point at string literals, so they stay valid for the whole run. The return after the
// switch serves values outside the enumerators.
std::string_view ToString(UpdateAvailability availability) {
  switch (availability) {
    case UpdateAvailability::Unknown: return "Unknown";
    case UpdateAvailability::UpdateNotAvailable: return "UpdateNotAvailable";
    case UpdateAvailability::UpdateAvailable: return "UpdateAvailable";
    case UpdateAvailability::DeveloperTriggeredUpdateInProgress: return "DeveloperTriggeredUpdateInProgress";
  }
  return "Unknown";
}

std::string_view ToString(AppUpdateStatus status) {
  switch (status) {
    case AppUpdateStatus::Unknown: return "Unknown";
    case AppUpdateStatus::Pending: return "Pending";
    case AppUpdateStatus::Downloading: return "Downloading";
    case AppUpdateStatus::Downloaded: return "Downloaded";
    case AppUpdateStatus::Installing: return "Installing";
    case AppUpdateStatus::Installed: return "Installed";
    case AppUpdateStatus::Failed: return "Failed";
    case AppUpdateStatus::Canceled: return "Canceled";
  }
  return "Unknown";
}

std::string_view ToString(AppUpdateErrorCode error) {
  switch (error) {
    case AppUpdateErrorCode::NoError: return "NoError";
    case AppUpdateErrorCode::NoErrorPartiallyAllowed: return "NoErrorPartiallyAllowed";
    case AppUpdateErrorCode::ErrorUnknown: return "ErrorUnknown";
    case AppUpdateErrorCode::ErrorApiNotAvailable: return "ErrorApiNotAvailable";
    case AppUpdateErrorCode::ErrorInvalidRequest: return "ErrorInvalidRequest";
    case AppUpdateErrorCode::ErrorUpdateUnavailable: return "ErrorUpdateUnavailable";
    case AppUpdateErrorCode::ErrorUpdateNotAllowed: return "ErrorUpdateNotAllowed";
    case AppUpdateErrorCode::ErrorDownloadNotPresent: return "ErrorDownloadNotPresent";
    case AppUpdateErrorCode::ErrorUpdateInProgress: return "ErrorUpdateInProgress";
    case AppUpdateErrorCode::ErrorInternalError: return "ErrorInternalError";
    case AppUpdateErrorCode::ErrorUserCanceled: return "ErrorUserCanceled";
    case AppUpdateErrorCode::ErrorUpdateFailed: return "ErrorUpdateFailed";
    case AppUpdateErrorCode::ErrorPlayStoreNotFound: return "ErrorPlayStoreNotFound";
    case AppUpdateErrorCode::ErrorAppNotOwned: return "ErrorAppNotOwned";
  }
  return "ErrorUnknown";
}

AppUpdateService& AppUpdateService::Current() { return engine::Runtime::Current().Service<AppUpdateService>(); }

// The scripted availability wins over the version codes. Without it, store 5 against installed 4
// is available, while 5 against 5, or a store code below the installed one, is not.
UpdateAvailability AppUpdateService::Availability() const {
  if (script.availability) return *script.availability;
  return script.storeVersionCode > script.installedVersionCode ? UpdateAvailability::UpdateAvailable
                                                               : UpdateAvailability::UpdateNotAvailable;
}

std::shared_ptr<const AppUpdateInfoOperation> AppUpdateService::GetAppUpdateInfo() {
  ++infoRequests_;
  auto op = std::make_shared<AppUpdateInfoOperation>();
  // The request is counted, but `IsDone` stays false for good, so a caller that must move on needs
  // its own time limit.
  if (script.info.never) return op;
  const bool withResult = !script.infoWithoutResult;
  const AppUpdateInfo info{Availability(), script.installStatus, script.storeVersionCode};
  const AppUpdateErrorCode error = script.info.error;
  answers_.Schedule(script.info.delaySeconds, [op, info, error, withResult] {
    op->Error = error;
    // Any code other than NoError counts as unsuccessful, NoErrorPartiallyAllowed included.
    op->IsSuccessful = error == AppUpdateErrorCode::NoError;
    // `result` can be empty even on success, so readers must test it separately from
    // `IsSuccessful`.
    if (op->IsSuccessful && withResult) op->result = info;
    op->IsDone = true;
  });
  return op;
}

// The update information is not looked at; only the options are recorded. Each call starts a
// separate request with its own series of reports.
std::shared_ptr<const AppUpdateRequest> AppUpdateService::StartUpdate(const AppUpdateInfo&, const AppUpdateOptions& options) {
  updatesStarted_.push_back(options);
  auto request = std::make_shared<AppUpdateRequest>();
  // Time of the next report, counted from this call. With the default four entries 0.25 seconds
  // apart, reports fall due at 0, 0.25, 0.5 and 0.75, and the end at 1.0. With no entries the end
  // is due at 0.
  float at = 0.0f;
  for (const UpdateProgress& step : script.progress) {
    answers_.Schedule(at, [request, step] {
      request->Status = step.status;
      request->DownloadProgress = step.percent;
    });
    at += script.stepSeconds;
  }
  // The reports are already queued, so the request still advances to its last entry and then stays
  // there with `IsDone` false.
  if (script.requestNeverEnds) return request;
  const AppUpdateErrorCode error = script.requestError;
  answers_.Schedule(at, [request, error] {
    request->Error = error;
    // Overwrites the status of the last report, so the default run goes from Installing to
    // Downloaded. `DownloadProgress` keeps its last reported value, also on failure.
    request->Status = error == AppUpdateErrorCode::NoError ? AppUpdateStatus::Downloaded : AppUpdateStatus::Failed;
    request->IsDone = true;
  });
  return request;
}

std::shared_ptr<const CompleteUpdateOperation> AppUpdateService::CompleteUpdate() {
  ++completions_;
  auto op = std::make_shared<CompleteUpdateOperation>();
  if (script.complete.never) return op;
  const AppUpdateErrorCode error = script.complete.error;
  answers_.Schedule(script.complete.delaySeconds, [this, op, error] {
    op->Error = error;
    op->IsSuccessful = error == AppUpdateErrorCode::NoError;
    // Both codes are read when the answer falls due, so a store version raised during the delay is
    // the one installed. A failed completion leaves the installed code alone, and the update
    // remains available.
    if (op->IsSuccessful) script.installedVersionCode = script.storeVersionCode;
    op->IsDone = true;
  });
  return op;
}

}  // namespace sdk

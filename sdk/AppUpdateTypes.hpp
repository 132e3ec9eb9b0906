#pragma once
// The vocabulary of the store's in-app update service stand-in: availability, install status and
// error codes (their names appear in the game's texts and analytics events), the update information,
// the update options, the asynchronous operations the game polls once per frame, and the script.
#include <optional>
#include <string_view>
#include <vector>

namespace sdk {

enum class UpdateAvailability { Unknown, UpdateNotAvailable, UpdateAvailable, DeveloperTriggeredUpdateInProgress };
enum class AppUpdateStatus { Unknown, Pending, Downloading, Downloaded, Installing, Installed, Failed, Canceled };
enum class AppUpdateErrorCode {
  NoError,
  NoErrorPartiallyAllowed,
  ErrorUnknown,
  ErrorApiNotAvailable,
  ErrorInvalidRequest,
  ErrorUpdateUnavailable,
  ErrorUpdateNotAllowed,
  ErrorDownloadNotPresent,
  ErrorUpdateInProgress,
  ErrorInternalError,
  ErrorUserCanceled,
  ErrorUpdateFailed,
  ErrorPlayStoreNotFound,
  ErrorAppNotOwned,
};
std::string_view ToString(UpdateAvailability availability);
std::string_view ToString(AppUpdateStatus status);
std::string_view ToString(AppUpdateErrorCode error);

struct AppUpdateInfo {
  UpdateAvailability availability = UpdateAvailability::Unknown;
  AppUpdateStatus installStatus = AppUpdateStatus::Unknown;
  int availableVersionCode = 0;
};

enum class AppUpdateType { Flexible, Immediate };
struct AppUpdateOptions {
  AppUpdateType type = AppUpdateType::Flexible;
  bool allowAssetPackDeletion = false;
  static AppUpdateOptions ImmediateAppUpdateOptions(bool allowAssetPackDeletion) {
    return {AppUpdateType::Immediate, allowAssetPackDeletion};
  }
};

// The asynchronous operations, written by the service and read by the game.
struct AppUpdateInfoOperation {
  bool IsDone = false;
  bool IsSuccessful = false;
  AppUpdateErrorCode Error = AppUpdateErrorCode::NoError;
  std::optional<AppUpdateInfo> result;  // none when the store answered without information
};
struct AppUpdateRequest {
  bool IsDone = false;
  AppUpdateStatus Status = AppUpdateStatus::Pending;
  float DownloadProgress = 0.0f;  // percent, 0 to 100
  AppUpdateErrorCode Error = AppUpdateErrorCode::NoError;
};
struct CompleteUpdateOperation {
  bool IsDone = false;
  bool IsSuccessful = false;
  AppUpdateErrorCode Error = AppUpdateErrorCode::NoError;
};

// How one store call answers: after `delaySeconds` of real time, with `error` (NoError succeeds), or
// never.
struct StoreAnswer {
  AppUpdateErrorCode error = AppUpdateErrorCode::NoError;
  float delaySeconds = 0.1f;
  bool never = false;
};

struct UpdateProgress {
  AppUpdateStatus status;
  float percent;
};

// The store as tests and the executable script it. The default: the installed build is the store's
// latest, so no update is available; an update, once started, downloads in four reports and completes.
struct AppUpdateScript {
  int installedVersionCode = 1;
  int storeVersionCode = 1;
  // Replaces what the version codes give (for Unknown or an update the developer triggered).
  std::optional<UpdateAvailability> availability;
  AppUpdateStatus installStatus = AppUpdateStatus::Unknown;

  StoreAnswer info;
  bool infoWithoutResult = false;

  // The update request reports each entry `stepSeconds` apart, then ends: Downloaded, or Failed with
  // `requestError` when that is an error.
  std::vector<UpdateProgress> progress{{AppUpdateStatus::Pending, 0.0f},
                                       {AppUpdateStatus::Downloading, 42.5f},
                                       {AppUpdateStatus::Downloading, 100.0f},
                                       {AppUpdateStatus::Installing, 100.0f}};
  float stepSeconds = 0.25f;
  bool requestNeverEnds = false;
  AppUpdateErrorCode requestError = AppUpdateErrorCode::NoError;

  StoreAnswer complete;
};

}  // namespace sdk

#pragma once
// The store's in-app update service stand-in. The game creates an update manager
// (sdk::AppUpdateManager) per check; the manager's calls land here and are answered as the script
// says, at a frame start after the scripted delay of real time. The availability follows the
// version codes (an update is available when the store's code is above the installed one) unless
// the script names one. A completed update installs the store's version.
//
// One per runtime; main thread only.
#include <memory>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "sdk/AppUpdateTypes.hpp"
#include "sdk/DueAnswers.hpp"

namespace sdk {

class AppUpdateService : public engine::RuntimeService {
 public:
  static AppUpdateService& Current();

  std::shared_ptr<const AppUpdateInfoOperation> GetAppUpdateInfo();
  std::shared_ptr<const AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options);
  std::shared_ptr<const CompleteUpdateOperation> CompleteUpdate();

  AppUpdateScript script;

  // What the service received.
  int infoRequests() const { return infoRequests_; }
  const std::vector<AppUpdateOptions>& updatesStarted() const { return updatesStarted_; }
  int completions() const { return completions_; }

 private:
  UpdateAvailability Availability() const;

  DueAnswers answers_;
  int infoRequests_ = 0;
  std::vector<AppUpdateOptions> updatesStarted_;
  int completions_ = 0;
};

}  // namespace sdk

#pragma once
// The game's handle on the store's in-app update service: get the update information, start an
// update with it, complete the update. Each call hands back an operation that the store fills in
// later; the game polls it once per frame.
#include <memory>

#include "sdk/AppUpdateService.hpp"

namespace sdk {

class AppUpdateManager {
 public:
  std::shared_ptr<const AppUpdateInfoOperation> GetAppUpdateInfo() { return AppUpdateService::Current().GetAppUpdateInfo(); }
  std::shared_ptr<const AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options) {
    return AppUpdateService::Current().StartUpdate(info, options);
  }
  std::shared_ptr<const CompleteUpdateOperation> CompleteUpdate() { return AppUpdateService::Current().CompleteUpdate(); }
};

}  // namespace sdk

/*
 * Starts attribution during start-up and keeps the authorisation status. Awake publishes the
 * component and OnDestroy withdraws it; the static routine finds the attribution component through
 * that published instance.
 */
#include "ads/startup/ATTHelper.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"

namespace {

// Held per engine runtime, apart from the component, so the status outlives a destroyed ATTHelper.
struct Statics {
  engine::Ref<ATTHelper> instance;
  ATTStatus status = ATTStatus::NOT_DETERMINED;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

constexpr float kPauseSeconds = 0.1f;

}  // namespace

ATTHelper* ATTHelper::instance() { return statics().instance.get(); }
ATTStatus ATTHelper::status() { return statics().status; }
void ATTHelper::SetStatus(ATTStatus status) { statics().status = status; }

::AppsFlyerHelper* ATTHelper::AppsFlyerHelper() {
  ATTHelper* live = instance();
  return live ? live->appsFlyerHelper.get() : nullptr;
}

void ATTHelper::Awake() {
  statics().instance = this;
  if (!appsFlyerHelper) appsFlyerHelper = GetComponent<::AppsFlyerHelper>();
}

void ATTHelper::OnDestroy() {
  // Destroying an older component leaves a newer one published.
  if (statics().instance == this) statics().instance.reset();
}

engine::Routine ATTHelper::DOCheckATT() {
  co_await engine::WaitForSeconds{kPauseSeconds};
  // Looked up after the pause, so a component that wakes during it is still found.
  if (::AppsFlyerHelper* attribution = AppsFlyerHelper()) attribution->StartSDK();
  else engine::Debug::LogWarning("ATTHelper AppsFlyerHelper NULL --> attribution not started");
  co_await engine::WaitForSeconds{kPauseSeconds};
}

/*
 * Starts the attribution service with the key and application id from the ads settings, then
 * receives its answers as the conversion listener. StartSDK configures the service and registers
 * this object before starting it. A conversion answer, good or bad, leads to StartAdRevenue, where
 * a flag lets the module start once. Payloads are parsed into fields and pass through Redacted on
 * their way to the log.
 */
#include "services/AppsFlyerHelper.hpp"

#include "engine/core/Log.hpp"
#include "sdk/AttributionService.hpp"
#include "services/AttributionSettingsLink.hpp"

namespace {
sdk::AttributionService& Service() { return sdk::AttributionService::Current(); }
}  // namespace

std::string AppsFlyerHelper::devKey() const { return AttributionSettingsLink::DevKey(); }
std::string AppsFlyerHelper::appID() const { return AttributionSettingsLink::AppleAppId(); }

// A no-op on platforms without a tracking prompt.
void AppsFlyerHelper::Start() { Service().waitForATTUserAuthorizationWithTimeoutInterval(kAuthorizationWaitSeconds); }

void AppsFlyerHelper::StartSDK() {
  const std::string key = devKey();
  // Only the key is required; an empty application id is passed on as it is.
  if (key.empty()) {
    engine::Debug::LogWarning("[AppsFlyer] AppsFlyerDevKey is not set in the ads settings --> attribution not started");
    return;
  }
  Service().setIsDebug(isDebug);
  // With a null listener no conversion answer comes back here, so StartAdRevenue is not reached.
  Service().initSDK(key, appID(), getConversionData ? this : nullptr);
  Service().startSDK();
  if (isDebug) engine::Debug::Log("[AppsFlyer] StartSDK appID: " + appID());
}

void AppsFlyerHelper::onConversionDataSuccess(const std::string& conversionData) {
  const sdk::AttributionValues data = sdk::AttributionService::CallbackStringToDictionary(conversionData);
  engine::Debug::Log("[AppsFlyer] onConversionDataSuccess " + Redacted(data));
  StartAdRevenue();
}

void AppsFlyerHelper::onConversionDataFail(const std::string& error) {
  engine::Debug::LogError("[AppsFlyer] onConversionDataFail: " + error);
  StartAdRevenue();
}

void AppsFlyerHelper::onAppOpenAttribution(const std::string& attributionData) {
  const sdk::AttributionValues data = sdk::AttributionService::CallbackStringToDictionary(attributionData);
  engine::Debug::Log("[AppsFlyer] onAppOpenAttribution " + Redacted(data));
}

void AppsFlyerHelper::onAppOpenAttributionFailure(const std::string& error) {
  engine::Debug::LogError("[AppsFlyer] onAppOpenAttributionFailure: " + error);
}

engine::Routine AppsFlyerHelper::RequestAuthorization() {
  engine::Debug::Log("[AppsFlyer] RequestAuthorization...");
  co_await engine::WaitForSeconds{0.1f};
}

std::string AppsFlyerHelper::Redacted(const sdk::AttributionValues& fields) {
  if (fields.empty()) return "(no fields)";
  std::string names;
  // The separator is left out while the list is empty: fields a and b give "(fields: a, b)".
  for (const auto& [name, value] : fields) names += (names.empty() ? "" : ", ") + name;
  return "(fields: " + names + ")";
}

void AppsFlyerHelper::StartAdRevenue() {
  if (isAppsFlyerAdRevenueStarted) return;
  // Set before the calls below, so an answer that comes again, even during the start, stops at the
  // check above.
  isAppsFlyerAdRevenueStarted = true;
  Service().adRevenue().setIsDebug(isDebug);
  Service().adRevenue().start();
  engine::Debug::Log("[AppsFlyer] AppsFlyerAdRevenue Start");
}

#pragma once
// Starts the outside attribution service (sdk::AttributionService) and receives its conversion
// callbacks. It sits on the start-up's tracking-consent object, whose step calls StartSDK once. The
// first conversion answer, data or failure, also starts the service's ad-revenue module, which the ad
// mediation then feeds with every paid impression; so the module starts exactly once, and never when
// conversion data is not asked for.
//
// The developer key and the Apple application id come from the ads settings
// (AttributionSettingsLink). The key never reaches a log line; without a key the service is not
// started. Attribution payloads carry the player's install and campaign data, so the log shows only
// their field names, never their values.
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Routine.hpp"
#include "sdk/AttributionTypes.hpp"

class AppsFlyerHelper : public engine::MonoBehaviour, public sdk::ConversionDataListener {
 public:
  // How long the service waits for the player's tracking-authorisation answer before it sends.
  static constexpr int kAuthorizationWaitSeconds = 60;

  // Debug output of the service and its ad-revenue module, and the start log line.
  bool isDebug = false;
  // Register this component as the receiver of conversion data.
  bool getConversionData = true;
  // Set once, when the ad-revenue module starts.
  bool isAppsFlyerAdRevenueStarted = false;

  std::string devKey() const;
  std::string appID() const;

  void Start() override;
  void StartSDK();

  void onConversionDataSuccess(const std::string& conversionData) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& attributionData) override;
  void onAppOpenAttributionFailure(const std::string& error) override;

  // Logs and waits 0.1 s; kept for the designer, nothing calls it.
  engine::Routine RequestAuthorization();

  // What the log shows of an attribution payload: the names of its fields, without their values.
  static std::string Redacted(const sdk::AttributionValues& fields);

 private:
  void StartAdRevenue();
};

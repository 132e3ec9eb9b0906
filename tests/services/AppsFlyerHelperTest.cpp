// The attribution start: what reaches the attribution service, when the ad-revenue module starts,
// and what the log may show (never the key, never the payload's values).
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "framework/Wiring.hpp"
#include "sdk/AttributionService.hpp"
#include "services/AppsFlyerHelper.hpp"
#include "services/AttributionSettingsLink.hpp"
#include "tests/services/ServicesFixture.hpp"

namespace tarmac::test {
namespace {

using engine::LogType;
using sdk::AttributionService;
using sdk::ConversionOutcome;

// Runs the helper component against the attribution service and checks both the service's records
// and the log. The helper gets its key and app id through wired settings, does its first work in
// the first frame, and starts the service when StartSDK is called. The first conversion answer,
// good or bad, then starts the ad revenue module; later ones are only logged. The key and the
// values inside payloads must not appear in any log line, so the tests search the whole log for
// them.
constexpr const char* kKey = "Zq8RkT2mVx5LpW9dNc3HbY";
constexpr const char* kAppId = "id1234567890";

// Answers with the key it was given, so a test can pass an empty one to act as settings without a
// key.
class FixedSettings final : public AttributionSettingsLink {
 public:
  explicit FixedSettings(std::string key) : key_(std::move(key)) {}
  std::string appsFlyerDevKey() override { return key_; }
  std::string appleAppId() override { return kAppId; }

 private:
  std::string key_;
};

class AppsFlyerHelperTest : public ServicesTest {
 protected:
  static AttributionService& attribution() { return AttributionService::Current(); }

  AppsFlyerHelper* CreateHelper(std::string key = kKey) {
    // Wired before the component exists, so the settings are there whenever the helper first asks.
    // The wiring takes ownership of them.
    Wiring<AttributionSettingsLink>::Wire(std::make_unique<FixedSettings>(std::move(key)));
    return engine::GameObject::Create("ATTHelper")->AddComponent<AppsFlyerHelper>();
  }

  // Looks through lines of every log type, not just errors, and prints the offending line on
  // failure.
  void ExpectNoLineHolds(const std::string& text) const {
    for (const std::string& line : log->messages()) EXPECT_EQ(line.find(text), std::string::npos) << line;
  }
};

struct StartCase {
  const char* name;
  bool keySet;
  bool getConversionData;
  bool isDebug;
  ConversionOutcome conversion;
  // Expected.
  bool started;
  // Whether the helper registered itself for conversion answers, which follows getConversionData.
  bool withListener;
  bool adRevenueStarted;
  const char* logged;  // a line the log must hold, or none
};

class AttributionStart : public AppsFlyerHelperTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AttributionStart, StartsTheServiceAndTheAdRevenueModuleOnTheFirstAnswer) {
  const StartCase& c = GetParam();
  // Set before the start, which is what sets the scripted answer in motion.
  attribution().script.conversion = c.conversion;
  AppsFlyerHelper* helper = CreateHelper(c.keySet ? kKey : "");
  // The switches are set between creating the component and its first frame, so they are in place
  // before the helper does any work.
  helper->getConversionData = c.getConversionData;
  helper->isDebug = c.isDebug;
  Step();
  helper->StartSDK();
  // One second of frames, enough for the scripted answer to arrive.
  Step(60);

  EXPECT_EQ(attribution().starts(), c.started ? 1 : 0);
  if (c.started) {
    ASSERT_TRUE(attribution().init());
    // The service must get the full key, while the last check of this test demands that no log
    // line holds it.
    EXPECT_EQ(attribution().init()->devKey, kKey);
    EXPECT_EQ(attribution().init()->appId, kAppId);
    EXPECT_EQ(attribution().init()->withListener, c.withListener);
    EXPECT_EQ(attribution().debug(), c.isDebug);
  }
  // The helper's own flag and the module's start count have to agree.
  EXPECT_EQ(helper->isAppsFlyerAdRevenueStarted, c.adRevenueStarted);
  EXPECT_EQ(attribution().adRevenue().starts(), c.adRevenueStarted ? 1 : 0);
  // The debug switch reaches the module only together with its start, so it stays off in rows
  // where the module never starts.
  EXPECT_EQ(attribution().adRevenue().debug(), c.adRevenueStarted && c.isDebug);
  EXPECT_EQ(log->Contains("[AppsFlyer] AppsFlyerAdRevenue Start"), c.adRevenueStarted);
  if (c.logged) {
    EXPECT_TRUE(log->Contains(c.logged)) << c.logged;
  }
  ExpectNoLineHolds(kKey);
}

// A failed conversion starts the module just like a successful one. With no answer, or with
// conversion data off and so no listener, the service runs but the module does not. Without a key
// nothing starts, and a log line says why.
INSTANTIATE_TEST_SUITE_P(
    AppsFlyerHelper, AttributionStart,
    ::testing::Values(
        StartCase{"ConversionData", true, true, false, ConversionOutcome::Success, true, true, true,
                  "[AppsFlyer] onConversionDataSuccess (fields: af_status, af_message, is_first_launch)"},
        StartCase{"ConversionFailure", true, true, false, ConversionOutcome::Failure, true, true, true,
                  "[AppsFlyer] onConversionDataFail: conversion data not available"},
        StartCase{"NoAnswerYet", true, true, false, ConversionOutcome::Never, true, true, false, nullptr},
        StartCase{"ConversionDataOff", true, false, false, ConversionOutcome::Success, true, false, false, nullptr},
        StartCase{"DebugOutput", true, true, true, ConversionOutcome::Success, true, true, true,
                  "[AppsFlyer] StartSDK appID: id1234567890"},
        StartCase{"NoKey", false, true, false, ConversionOutcome::Success, false, false, false,
                  "[AppsFlyer] AppsFlyerDevKey is not set in the ads settings --> attribution not started"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AppsFlyerHelperTest, AsksToWaitForTrackingAuthorisationWhenItStarts) {
  CreateHelper();
  EXPECT_FALSE(attribution().attWaitSeconds());
  // The first frame alone makes the request; StartSDK has not been called, so the wait is in place
  // before the service starts.
  Step();
  EXPECT_EQ(attribution().attWaitSeconds(), 60);
}

TEST_F(AppsFlyerHelperTest, OnlyTheFirstConversionAnswerStartsTheAdRevenueModule) {
  AppsFlyerHelper* helper = CreateHelper();
  Step();
  helper->StartSDK();
  Step(60);
  ASSERT_EQ(attribution().adRevenue().starts(), 1);
  attribution().DeliverConversionData(R"({"af_status":"Non-organic"})");
  // Both kinds of later answer are tried, since either of them could have been the first.
  attribution().DeliverConversionFailure("timeout");
  EXPECT_EQ(attribution().adRevenue().starts(), 1);
  // Only lines of the plain log type are listed, so the failure is absent: it is logged under
  // another type. The success line comes before the module's start line, and the later answer adds
  // a line but no second start.
  EXPECT_EQ(log->messages(LogType::Log),
            (std::vector<std::string>{
                "[AppsFlyer] onConversionDataSuccess (fields: af_status, af_message, is_first_launch)",
                "[AppsFlyer] AppsFlyerAdRevenue Start", "[AppsFlyer] onConversionDataSuccess (fields: af_status)"}));
}

TEST_F(AppsFlyerHelperTest, AppOpenAttributionIsLoggedButStartsNothing) {
  // With no conversion answer coming, a module start could only be caused by the app-open calls
  // below.
  attribution().script.conversion = ConversionOutcome::Never;
  AppsFlyerHelper* helper = CreateHelper();
  Step();
  helper->StartSDK();
  attribution().DeliverAppOpenAttribution(R"({"deep_link_value":"garage"})");
  attribution().DeliverAppOpenAttributionFailure("no link");
  // No frame is stepped after the deliveries, so the helper logs within the call itself.
  EXPECT_TRUE(log->Contains("[AppsFlyer] onAppOpenAttribution (fields: deep_link_value)"));
  EXPECT_EQ(log->messages(LogType::Error), std::vector<std::string>{"[AppsFlyer] onAppOpenAttributionFailure: no link"});
  EXPECT_FALSE(helper->isAppsFlyerAdRevenueStarted);
}

// Attribution payloads name the campaign, the ad and the player's click: only field names are logged.
TEST_F(AppsFlyerHelperTest, PayloadValuesNeverReachTheLog) {
  attribution().script.conversionData =
      R"({"media_source":"secret_network","campaign":"spring_promo","click_id":"c-991"})";
  AppsFlyerHelper* helper = CreateHelper();
  // Debug output is switched on to show that it reveals no values either.
  helper->isDebug = true;
  Step();
  helper->StartSDK();
  Step(60);
  attribution().DeliverAppOpenAttribution(R"({"af_sub1":"player-42"})");
  // Text that cannot be parsed must neither throw nor be echoed; it is logged as having no fields.
  attribution().DeliverConversionData("not json at all: player-42");
  EXPECT_TRUE(log->Contains("[AppsFlyer] onConversionDataSuccess (fields: media_source, campaign, click_id)"));
  EXPECT_TRUE(log->Contains("[AppsFlyer] onConversionDataSuccess (no fields)"));
  // One value from each payload position, including the unparsable text, is searched for in the
  // whole log.
  for (const char* value : {"secret_network", "spring_promo", "c-991", "player-42"}) ExpectNoLineHolds(value);
}

}  // namespace
}  // namespace tarmac::test

// Revenue reporting: paid-impression records of both networks as the analytics and attribution
// stand-ins receive them, which events go out by network-list order, the 40-character cut, the
// revenue text, and the currency and network kind of each record standing on their own.
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsManager.hpp"
#include "ads/AdsRevenue.hpp"
#include "engine/device/Application.hpp"
#include "engine/threading/MainThreadDispatcher.hpp"
#include "sdk/AttributionService.hpp"
#include "tests/ads/AdsFixture.hpp"

namespace tarmac::test {
namespace {

using sdk::AttributionService;
using sdk::MediationNetwork;

class AdsRevenueTest : public AdsTest {
 protected:
  void SetUp() override {
    // The order matters: the head of this list decides which analytics events an impression sends.
    // AdsRevenueEvents replaces the list for each of its rows.
    RegisterSettings({AdMediation::IRON, AdMediation::ADMOB});
    CreateFacade();
    AttributionService::Current().script.writeJournal = false;
    // The SDK and its ad-revenue part have separate starts. The tests read both events() and
    // adRevenue().reports(), so both are started before the first record.
    AttributionService::Current().startSDK();
    AttributionService::Current().adRevenue().start();
  }
  // The defaults reappear in the expectations: for an AdMob record the unit is reported as ad_unit
  // and the placement "Garage" as ad_type, so changing either default breaks the table rows.
  void Impression(AdMediation mediation, AdImpressionData data, const std::string& placement = "Garage",
                  const std::string& unit = "ca-app-pub-1/2") {
    AdsManager::LogImpressionData(mediation, placement, unit, std::move(data));
    Step();
  }
  static AttributionService& attribution() { return AttributionService::Current(); }
  // The names of the analytics events sent so far.
  static std::vector<std::string> AnalyticsEvents() {
    std::vector<std::string> names;
    for (const auto& e : service().events()) names.push_back(e.name);
    return names;
  }
  // Returns the first match. A missing key gives a marker text instead of an empty one, so a
  // parameter that was never sent cannot pass for one sent empty.
  static std::string Value(const std::vector<std::pair<std::string, std::string>>& values, const std::string& key) {
    for (const auto& [k, v] : values)
      if (k == key) return v;
    return "<missing>";
  }
};

// One row holds the record put in and the fields expected in both attribution outputs, the
// ad-revenue report and the event. The report carries revenue as a number and the event carries
// revenueText; country is expected in the report only.
struct RecordCase {
  const char* name;
  AdMediation mediation;
  AdImpressionData data;
  // What attribution receives.
  std::string network;
  MediationNetwork kind;
  double revenue;
  std::string currency;
  // Written out by hand instead of being formatted from revenue, so each row also pins the number
  // of decimals.
  std::string revenueText;
  std::string adUnit, adType, country;
};

class AdsRevenueRecords : public AdsRevenueTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(AdsRevenueRecords, ReachAttributionInTheCommonShape) {
  const RecordCase& c = GetParam();
  ReadyGateway();
  Impression(c.mediation, c.data);
  // An ASSERT, because front() on an empty container is undefined. It also pins that one
  // impression gives exactly one report.
  ASSERT_EQ(attribution().adRevenue().reports().size(), 1u);
  const auto& r = attribution().adRevenue().reports().front();
  EXPECT_EQ(r.monetizationNetwork, c.network);
  EXPECT_EQ(r.mediationNetwork, c.kind);
  EXPECT_DOUBLE_EQ(r.revenue, c.revenue);
  EXPECT_EQ(r.currency, c.currency);
  // The parameters are compared as a whole, so an extra, missing or renamed key fails the row as
  // surely as a wrong value.
  EXPECT_EQ(r.additionalParameters,
            (sdk::AttributionValues{{"country", c.country}, {"ad_unit", c.adUnit}, {"ad_type", c.adType},
                                    {"placement", "Garage"}}));
  ASSERT_EQ(attribution().events().size(), 1u);
  const auto& e = attribution().events().front();
  EXPECT_EQ(e.name, "af_revenue_tiktok");
  EXPECT_EQ(e.values, (sdk::AttributionValues{{"af_revenue", c.revenueText}, {"af_currency", c.currency},
                                              {"ad_unit", c.adUnit}, {"ad_type", c.adType}, {"placement", "Garage"}}));
}

// AdMob amounts come in millionths: 1234 becomes 1234 / 1,000,000 = 0.001234, and an empty
// currency falls back to USD. Iron records bring their own unit, format and country, and the first
// of their two amounts is the one reported: 0.0125, not 3.5. An Iron record without amounts
// reports 0.0, and an absent record still yields a USD report with blank names.
INSTANTIATE_TEST_SUITE_P(
    Table, AdsRevenueRecords,
    ::testing::Values(
        RecordCase{"AdmobMicrosInEuros", AdMediation::ADMOB, AdmobPaidValue{1234, "EUR"}, "googleadmob",
                   MediationNetwork::GoogleAdMob, 0.001234, "EUR", "0.001234", "ca-app-pub-1/2", "Garage", ""},
        RecordCase{"AdmobWholeDollars", AdMediation::ADMOB, AdmobPaidValue{2'500'000, "USD"}, "googleadmob",
                   MediationNetwork::GoogleAdMob, 2.5, "USD", "2.500000", "ca-app-pub-1/2", "Garage", ""},
        RecordCase{"AdmobNoCurrency", AdMediation::ADMOB, AdmobPaidValue{7, ""}, "googleadmob",
                   MediationNetwork::GoogleAdMob, 0.000007, "USD", "0.000007", "ca-app-pub-1/2", "Garage", ""},
        RecordCase{"Iron", AdMediation::IRON,
                   IronImpressionData{"rewarded_video", "DE", "Unity Ads", "Bidding", 0.0125, 3.5}, "Unity Ads",
                   MediationNetwork::IronSource, 0.0125, "USD", "0.012500", "rewarded_video", "Bidding", "DE"},
        RecordCase{"IronWithoutRevenues", AdMediation::IRON,
                   IronImpressionData{"interstitial", "VN", "AppLovin", "Default", std::nullopt, std::nullopt},
                   "AppLovin", MediationNetwork::IronSource, 0.0, "USD", "0.000000", "interstitial", "Default", "VN"},
        RecordCase{"NoRecord", AdMediation::IRON, std::monostate{}, "", MediationNetwork::IronSource, 0.0, "USD",
                   "0.000000", "", "", ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AdsRevenueTest, AnAbsentRecordWarnsAndIsStillReported) {
  // MAX with no record at all: the warning does not end the call, and one report still goes out.
  Impression(AdMediation::MAX, std::monostate{});
  EXPECT_TRUE(log->Contains("LogImpressionData: data NULL"));
  EXPECT_EQ(attribution().adRevenue().reports().size(), 1u);
}

// Each record carries its own network's currency and kind: a euro AdMob value is not followed by a
// euro IronSource record.
TEST_F(AdsRevenueTest, NothingOfOneRecordLeaksIntoTheNext) {
  // The currencies alternate on purpose: EUR, then an Iron record that must read USD, then JPY,
  // then an absent record that must read USD again. A value kept from the previous call would show
  // up in the second or the fourth report.
  Impression(AdMediation::ADMOB, AdmobPaidValue{1234, "EUR"});
  Impression(AdMediation::IRON, IronImpressionData{"rewarded_video", "FR", "ironSource", "Default", 0.01, 0.02});
  Impression(AdMediation::ADMOB, AdmobPaidValue{5000, "JPY"});
  Impression(AdMediation::MAX, std::monostate{});
  const auto& reports = attribution().adRevenue().reports();
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[0].currency, "EUR");
  EXPECT_EQ(reports[1].currency, "USD");
  EXPECT_EQ(reports[1].mediationNetwork, MediationNetwork::IronSource);
  EXPECT_EQ(reports[2].currency, "JPY");
  EXPECT_EQ(reports[3].currency, "USD");
  // An absent record is reported as IronSource even though the call named MAX, and it does not
  // keep the AdMob kind of the record before it.
  EXPECT_EQ(reports[3].mediationNetwork, MediationNetwork::IronSource);
  EXPECT_EQ(reports[3].monetizationNetwork, "");
  // LastRecord follows the fourth call, so it shows USD and not the JPY of the third.
  EXPECT_EQ(AdsRevenue::LastRecord().currency, "USD");
}

// One row gives the network list, the network of the logged record and the platform, with the
// analytics event names expected in the order they are sent.
struct EventSetCase {
  const char* name;
  std::vector<AdMediation> networks;
  AdMediation mediation;
  engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
  std::vector<std::string> events;
};

class AdsRevenueEvents : public AdsRevenueTest, public ::testing::WithParamInterface<EventSetCase> {};

TEST_P(AdsRevenueEvents, FollowTheNetworkListAndThePlatform) {
  const EventSetCase& c = GetParam();
  // Replaces the list registered in SetUp. The list and the platform are both in place before the
  // gateway is made ready and the record is logged.
  AdsManager::SetSettingsAds(RegisterSettings(c.networks));
  engine::Application::set_platform(c.platform);
  ReadyGateway();
  // Counts what was sent before the impression. Those names are cut off below, so the comparison
  // sees only the events this record caused.
  const std::size_t before = service().events().size();
  const AdImpressionData data = c.mediation == AdMediation::ADMOB
                                    ? AdImpressionData{AdmobPaidValue{1000, "USD"}}
                                    : AdImpressionData{IronImpressionData{"banner", "US", "ironSource", "x", 0.1, 0.2}};
  Impression(c.mediation, data);
  std::vector<std::string> names = AnalyticsEvents();
  names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(before));
  EXPECT_EQ(names, c.events);
}

// Every row expects paid_ad_impression. ad_impression comes before it only when an Iron record
// meets a list headed by IRON; an AdMob record, or a list headed by ADMOB, leaves it out. The
// iPhone and Mac rows add ad_impression_ios at the end.
INSTANTIATE_TEST_SUITE_P(
    Table, AdsRevenueEvents,
    ::testing::Values(
        EventSetCase{"IronFirstIronRecord", {AdMediation::IRON, AdMediation::ADMOB}, AdMediation::IRON,
                     engine::RuntimePlatform::Android, {"ad_impression", "paid_ad_impression"}},
        EventSetCase{"IronFirstAdmobRecord", {AdMediation::IRON, AdMediation::ADMOB}, AdMediation::ADMOB,
                     engine::RuntimePlatform::Android, {"paid_ad_impression"}},
        EventSetCase{"AdmobFirstIronRecord", {AdMediation::ADMOB, AdMediation::IRON}, AdMediation::IRON,
                     engine::RuntimePlatform::Android, {"paid_ad_impression"}},
        EventSetCase{"IPhone", {AdMediation::IRON}, AdMediation::IRON, engine::RuntimePlatform::IPhonePlayer,
                     {"ad_impression", "paid_ad_impression", "ad_impression_ios"}},
        EventSetCase{"Mac", {AdMediation::ADMOB}, AdMediation::ADMOB, engine::RuntimePlatform::OSXPlayer,
                     {"paid_ad_impression", "ad_impression_ios"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AdsRevenueTest, AnalyticsGetsTheEightParametersAsIds) {
  ReadyGateway();
  // Mixed case, a space and a dash show the conversion to ids: "Unity-Ads" becomes "unity_ads" and
  // "Bidding Top" becomes "bidding_top". Currency and country keep their capitals, and the second
  // amount, 7.25, is sent as lifetime_revenue.
  Impression(AdMediation::IRON, IronImpressionData{"Rewarded Video", "DE", "Unity-Ads", "Bidding Top", 0.5, 7.25});
  const auto& params = *service().events().back().parameters;
  EXPECT_EQ(params, (std::vector<sdk::Parameter>{{"ad_platform", "iron"},
                                                 {"ad_source", "unity_ads"},
                                                 {"ad_unit_name", "rewarded_video"},
                                                 {"ad_format", "bidding_top"},
                                                 {"value", 0.5},
                                                 {"currency", "USD"},
                                                 {"country", "DE"},
                                                 {"lifetime_revenue", 7.25}}));
  // The facade's revenue side keeps the parameter list it last sent, and it must equal what the
  // service received.
  EXPECT_EQ(AdsRevenue::firebaseParameter(), params);
  EXPECT_EQ(Value(attribution().events().back().values, "ad_unit"), "Rewarded Video") << "attribution gets the texts";
}

TEST_F(AdsRevenueTest, LongNamesReachBothServicesCutToFortyCharacters) {
  ReadyGateway();
  // 45 characters is five over the limit, so an uncut name differs from the expected 40.
  const std::string longName(45, 'n');
  Impression(AdMediation::IRON, IronImpressionData{longName, "US", longName, longName, 0.1, 0.1});
  const std::string cut(40, 'n');
  EXPECT_EQ(attribution().adRevenue().reports().back().monetizationNetwork, cut);
  EXPECT_EQ(Value(attribution().events().back().values, "ad_unit"), cut);
  EXPECT_EQ(Value(attribution().events().back().values, "ad_type"), cut);
  const auto& params = *service().events().back().parameters;
  // Index 1 is ad_source in the parameter order pinned by the test above. std::get throws if the
  // value is not held as text.
  EXPECT_EQ(std::get<std::string>(params[1].value), cut);
}

TEST_F(AdsRevenueTest, WithoutAnalyticsTheAttributionCallsStillHappen) {
  // ReadyGateway is left out here on purpose: analytics stays empty, yet attribution still
  // receives both the report and the event.
  Impression(AdMediation::IRON, IronImpressionData{"banner", "US", "ironSource", "x", 0.1, 0.2});
  EXPECT_TRUE(service().events().empty());
  EXPECT_EQ(attribution().adRevenue().reports().size(), 1u);
  EXPECT_EQ(attribution().events().size(), 1u);
}

// The text is rounded, not cut: 3.14159265 ends in 3.141593, and 0.0000004 lies below half of the
// last decimal and becomes 0.000000.
TEST_F(AdsRevenueTest, RevenueTextHasSixDecimalsAndADot) {
  EXPECT_EQ(AdsRevenue::RevenueText(0.001234), "0.001234");
  EXPECT_EQ(AdsRevenue::RevenueText(12.5), "12.500000");
  EXPECT_EQ(AdsRevenue::RevenueText(0.0000004), "0.000000");
  EXPECT_EQ(AdsRevenue::RevenueText(3.14159265), "3.141593");
}

TEST_F(AdsRevenueTest, RecordsFromAnotherThreadAreReportedOnTheMainThread) {
  engine::MainThreadDispatcher::Initialize();
  // The join ends the other thread before the check, so an empty report list means the record is
  // waiting for the main thread, not that the thread was slow. The next Step delivers it.
  std::thread([] { AdsManager::LogImpressionData(AdMediation::ADMOB, "p", "u", AdmobPaidValue{1, "USD"}); }).join();
  EXPECT_TRUE(attribution().adRevenue().reports().empty());
  Step();
  EXPECT_EQ(attribution().adRevenue().reports().size(), 1u);
}

}  // namespace
}  // namespace tarmac::test

#pragma once
// Revenue reporting of paid ad impressions. Every paid impression of every unit arrives through
// AdsManager::LogImpressionData with the network's own record: IronSource's impression record or an
// AdMob paid value. Each becomes one working record of a common shape, which goes to the analytics
// service directly (the ad-impression events, only while analytics is initialised) and to the
// attribution service (its ad-revenue module and the revenue event, always).
//
// Each record starts afresh: its currency is the network's (IronSource reports in US dollars, an AdMob
// value carries its own code) and its mediation-network kind is the serving network's, so nothing of
// one record is carried into the next. Texts are cut to 40 characters for both services; the
// analytics parameters are also made ids. The revenue travels to attribution as text with six
// decimals and a dot, whatever the device's language.
//
// Main thread: LogImpressionData queues the record here.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ads/AdsTypes.hpp"
#include "sdk/AnalyticsTypes.hpp"
#include "sdk/AttributionTypes.hpp"
#include "sdk/IronSourceTypes.hpp"

// IronSource's impression record; revenues are optional numbers in US dollars.
using IronImpressionData = sdk::IronImpressionData;

// AdMob's paid value: micro-units of the currency.
struct AdmobPaidValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
};

// The network's record of one paid impression; none when the network gave nothing.
using AdImpressionData = std::variant<std::monostate, IronImpressionData, AdmobPaidValue>;

class AdsRevenue {
 public:
  static constexpr std::size_t kMaxTextLength = 40;
  static constexpr const char* kDefaultCurrency = "USD";

  // The working record, rewritten by each impression.
  struct Record {
    std::string ad_network;
    double revenue = 0.0;
    std::string ad_unit_name;
    std::string ad_format;
    std::string country;
    double lifetime_revenue = 0.0;
    std::string currency = kDefaultCurrency;
    sdk::MediationNetwork networkType = sdk::MediationNetwork::IronSource;
  };

  // Normalises the impression and reports it to both services.
  static void Report(AdMediation mediation, const std::string& placement, const std::string& adUnitId,
                     const AdImpressionData& data);

  static const Record& LastRecord();
  // The analytics parameters last sent.
  static const std::vector<sdk::Parameter>& firebaseParameter();
  // The revenue as attribution receives it: "#0.000000" in the invariant culture.
  static std::string RevenueText(double revenue);
};

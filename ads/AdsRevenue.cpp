/*
 * Turns a network's paid-impression record into one common Record and passes it on to analytics
 * and attribution. Report drives the flow: it normalises into the per-runtime record, sends that
 * to analytics when Firebase is ready, then to attribution, and ends with a log line. The record
 * and the analytics parameters stay in shared state until a later report overwrites them, so
 * references handed out by the accessors show new values after that.
 */
#include "ads/AdsRevenue.hpp"

#include "ads/AdsManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/device/Application.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/Utf8.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "framework/StringExtend.hpp"
#include "sdk/AnalyticsService.hpp"
#include "sdk/AttributionService.hpp"
#include "services/FirebaseManager.hpp"

namespace {

struct Statics {
  AdsRevenue::Record record;
  std::vector<sdk::Parameter> firebaseParameter;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

std::string Cut(const std::string& text) { return engine::text::FirstCharacters(text, AdsRevenue::kMaxTextLength); }

// Starts from a default Record, so whatever a network does not supply keeps its default: an AdMob
// record has an empty country and a lifetime revenue of 0. The placement and unit id arguments are
// read only for AdMob, whose paid value names neither.
AdsRevenue::Record Normalise(const std::string& placement, const std::string& adUnitId,
                             const AdImpressionData& data) {
  AdsRevenue::Record r;
  if (const auto* iron = std::get_if<IronImpressionData>(&data)) {
    r.ad_network = iron->adNetwork;
    r.ad_unit_name = iron->adUnit;
    r.ad_format = iron->instanceName;
    // A missing revenue becomes 0.0 and the impression is still reported.
    r.revenue = iron->revenue.value_or(0.0);
    r.country = iron->country;
    r.lifetime_revenue = iron->lifetimeRevenue.value_or(0.0);
    r.networkType = sdk::MediationNetwork::IronSource;
  } else if (const auto* admob = std::get_if<AdmobPaidValue>(&data)) {
    // Micro-units become whole currency units: 2500 micros give 0.0025.
    r.revenue = static_cast<double>(admob->valueMicros) / 1'000'000.0;
    // With no code the record keeps its default currency, so the amount is reported as US dollars.
    if (admob->currencyCode.empty()) engine::Debug::LogWarning("LogImpressionData: currency EMPTY --> USD");
    else r.currency = admob->currencyCode;
    r.ad_network = "googleadmob";
    r.ad_unit_name = adUnitId;
    r.ad_format = placement;
    r.networkType = sdk::MediationNetwork::GoogleAdMob;
  } else {
    // Only a warning: the default record, with revenue 0, still goes through both senders.
    engine::Debug::LogWarning("LogImpressionData: data NULL");
  }
  // Shortened once here, so both services work from the same text; analytics makes its ids from
  // the shortened form.
  r.ad_network = Cut(r.ad_network);
  r.ad_unit_name = Cut(r.ad_unit_name);
  r.ad_format = Cut(r.ad_format);
  return r;
}

// The last two keys are taken by index, so REVENUE_PARAMETERS must keep the country key first and
// the lifetime revenue key second. Currency and country are sent as they are, without being made
// ids.
std::vector<sdk::Parameter> AnalyticsParameters(AdMediation mediation, const AdsRevenue::Record& r) {
  using StringExtend::RegexToId;
  namespace names = sdk::AnalyticsNames;
  return {{names::kParameterAdPlatform, RegexToId(Name(mediation))},
          {names::kParameterAdSource, RegexToId(r.ad_network)},
          {names::kParameterAdUnitName, RegexToId(r.ad_unit_name)},
          {names::kParameterAdFormat, RegexToId(r.ad_format)},
          {names::kParameterValue, r.revenue},
          {names::kParameterCurrency, r.currency},
          {std::string(AnalyticsEvents::REVENUE_PARAMETERS[0].key), r.country},
          {std::string(AnalyticsEvents::REVENUE_PARAMETERS[1].key), r.lifetime_revenue}};
}

void SendToAnalytics(AdMediation mediation, const AdsRevenue::Record& r) {
  // Filled in shared state so that firebaseParameter() can return it; while analytics is not
  // initialised the list of the earlier report stays.
  std::vector<sdk::Parameter>& parameters = statics().firebaseParameter;
  parameters = AnalyticsParameters(mediation, r);
  sdk::AnalyticsService& analytics = sdk::AnalyticsService::Current();
  // The service counts AdMob's impressions itself; sending them again would count them twice.
  if (AdsManager::DefaultMediation() != AdMediation::ADMOB && mediation != AdMediation::ADMOB)
    analytics.LogEvent(sdk::AnalyticsNames::kEventAdImpression, parameters);
  // Sent whatever the network: with IRON as default and an ADMOB impression, this event goes out
  // and the one above does not.
  analytics.LogEvent(AnalyticsEvents::PAID_AD_IMPRESSION, parameters);
  const engine::RuntimePlatform platform = engine::Application::platform();
  if (platform == engine::RuntimePlatform::IPhonePlayer || platform == engine::RuntimePlatform::OSXPlayer)
    analytics.LogEvent(AnalyticsEvents::AD_IMPRESSION_IOS, parameters);
}

// Revenue travels twice: as a number to the ad-revenue module and as text in the event. The
// event's keys are picked by index, so AF_REVENUE_VALUES must stay in the order revenue, currency,
// unit, format, placement.
void SendToAttribution(const std::string& placement, const AdsRevenue::Record& r, const std::string& revenueText) {
  sdk::AttributionService& attribution = sdk::AttributionService::Current();
  attribution.adRevenue().logAdRevenue(
      r.ad_network, r.networkType, r.revenue, r.currency,
      {{"country", r.country}, {"ad_unit", r.ad_unit_name}, {"ad_type", r.ad_format}, {"placement", placement}});
  const auto& keys = AnalyticsEvents::AF_REVENUE_VALUES;
  attribution.sendEvent(AnalyticsEvents::AF_REVENUE_TIKTOK, {{std::string(keys[0]), revenueText},
                                                             {std::string(keys[1]), r.currency},
                                                             {std::string(keys[2]), r.ad_unit_name},
                                                             {std::string(keys[3]), r.ad_format},
                                                             {std::string(keys[4]), placement}});
}

}  // namespace

const AdsRevenue::Record& AdsRevenue::LastRecord() { return statics().record; }

const std::vector<sdk::Parameter>& AdsRevenue::firebaseParameter() { return statics().firebaseParameter; }

// Pads to six decimals: 0.0025 becomes 0.002500.
std::string AdsRevenue::RevenueText(double revenue) { return engine::text::ToString(revenue, "#0.000000"); }

void AdsRevenue::Report(AdMediation mediation, const std::string& placement, const std::string& adUnitId,
                        const AdImpressionData& data) {
  // A standard exception from any step is logged here and does not reach the caller, but it ends
  // the remaining steps for this impression.
  try {
    Record& r = statics().record;
    r = Normalise(placement, adUnitId, data);
    if (FirebaseManager::AnalyticStatus() == FirebaseStatus::Initialized) SendToAnalytics(mediation, r);
    const std::string revenueText = RevenueText(r.revenue);
    SendToAttribution(placement, r, revenueText);
    AdsManager::Log("--------> ad_impression " + Name(mediation) + " " + revenueText + " " + r.currency + " " +
                    r.ad_network + " " + r.ad_unit_name + " " + r.ad_format + " " + placement);
  } catch (const std::exception& e) {
    AdsManager::LogException(e);
  }
}

/*
 * Gates revenue reports on a start counter: a report before the first start only raises the
 * dropped count, while a later one is kept in memory and, if the script asks for it, also appended
 * to the journal.
 */
#include "sdk/AdRevenueModule.hpp"

#include <nlohmann/json.hpp>

#include "sdk/JsonJournal.hpp"

namespace sdk {

// Repeated starts are counted and journalled again, each with the debug flag as it stands then.
void AdRevenueModule::start() {
  ++starts_;
  if (script_.writeJournal) journal_.Append({{"ad_revenue_start", {{"debug", debug_}}}});
}

void AdRevenueModule::logAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediationNetwork,
                                   double revenue, const std::string& currency,
                                   const AttributionValues& additionalParameters) {
  if (!started()) {
    ++dropped_;
    return;
  }
  reports_.push_back({monetizationNetwork, mediationNetwork, revenue, currency, additionalParameters});
  if (!script_.writeJournal) return;
  nlohmann::ordered_json record;
  record["network"] = monetizationNetwork;
  record["mediation"] = std::string(ToString(mediationNetwork));
  record["revenue"] = revenue;
  record["currency"] = currency;
  record["params"] = ToJson(additionalParameters);
  journal_.Append({{"ad_revenue", record}});
}

}  // namespace sdk

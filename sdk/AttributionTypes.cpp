/*
 * Turns attribution values into ordered JSON and mediation networks into their reported names.
 */
#include "sdk/AttributionTypes.hpp"

#include <nlohmann/json.hpp>

namespace sdk {

nlohmann::ordered_json ToJson(const AttributionValues& values) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // A repeated key keeps its first position but takes the last value.
  for (const auto& [key, value] : values) out[key] = value;
  return out;
}

std::string_view ToString(MediationNetwork network) {
  switch (network) {
    case MediationNetwork::IronSource: return "ironsource";
    case MediationNetwork::GoogleAdMob: return "googleadmob";
  }
  return "custom";
}

}  // namespace sdk

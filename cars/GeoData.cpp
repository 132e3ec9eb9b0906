/*
 * Converts reply text to a struct, all or nothing: it parses without exceptions, then reads each
 * member by kind. A helper fails only on a present value of the wrong kind; a missing or null one
 * keeps the field's default. Success says nothing about the lookup itself, as status is not
 * compared with SuccessResult.
 */
#include "cars/GeoData.hpp"

#include <nlohmann/json.hpp>

namespace {

// False when the member is there but is not text.
bool Text(const nlohmann::json& reply, const char* key, std::string& out) {
  const auto it = reply.find(key);
  if (it == reply.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool Number(const nlohmann::json& reply, const char* key, double& out) {
  const auto it = reply.find(key);
  if (it == reply.end() || it->is_null()) return true;
  // Integers count as numbers too: 52 reads as 52.0, while a quoted "52" is refused.
  if (!it->is_number()) return false;
  out = it->get<double>();
  return true;
}

}  // namespace

std::optional<GeoData> GeoData::Read(std::string_view json) {
  const nlohmann::json reply = nlohmann::json::parse(json, nullptr, false);
  // Malformed text parses to a discarded value, which is not an object either, so this one test
  // covers it along with arrays and bare values.
  if (!reply.is_object()) return std::nullopt;
  GeoData data;
  const bool read = Text(reply, "status", data.status) && Text(reply, "country", data.country) &&
                    Text(reply, "countryCode", data.countryCode) && Text(reply, "region", data.region) &&
                    Text(reply, "regionName", data.regionName) && Text(reply, "city", data.city) &&
                    Text(reply, "zip", data.zip) && Number(reply, "lat", data.lat) && Number(reply, "lon", data.lon) &&
                    Text(reply, "timezone", data.timezone) && Text(reply, "isp", data.isp) &&
                    Text(reply, "org", data.org) && Text(reply, "query", data.query);
  if (!read) return std::nullopt;
  return data;
}

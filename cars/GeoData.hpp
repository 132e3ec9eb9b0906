#pragma once
// The reply of the geolocation service: where an IP address is. Read from its JSON object; a member
// that is missing reads as empty (or 0), one of the wrong kind makes the reply unreadable.
#include <optional>
#include <string>
#include <string_view>

struct GeoData {
  static constexpr const char* SuccessResult = "success";

  std::string status;
  std::string country;
  std::string countryCode;
  std::string region;
  std::string regionName;
  std::string city;
  std::string zip;
  double lat = 0.0;
  double lon = 0.0;
  std::string timezone;
  std::string isp;
  std::string org;
  std::string query;

  // None when the text is not such an object.
  static std::optional<GeoData> Read(std::string_view json);
};

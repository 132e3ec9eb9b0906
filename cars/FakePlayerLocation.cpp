// The country lookup of FakePlayerDataManager: the device's public address from an echo service,
// then that address's country from a geolocation service.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cars/FakePlayerDataManager.hpp"
#include "cars/GeoData.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/web/UrlText.hpp"
#include "engine/web/WebRequest.hpp"
#include "framework/PersonalDataConsent.hpp"

namespace {

std::string_view TrimmedSpaces(std::string_view text) {
  constexpr std::string_view kSpaces = " \t\r\n";
  const auto first = text.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

std::string WithSlash(std::string url) {
  if (url.empty() || url.back() != '/') url += '/';
  return url;
}

// The address goes out only with consent and only over HTTPS (plain HTTP when allowed, for tests).
bool MayLookUp(const FakePlayerDataManager& source) {
  if (!PersonalDataConsent::IsGiven()) {
    engine::Debug::Log("ipToGeoLocation: no consent to share personal data; the location is not looked up");
    return false;
  }
  if (!source.allowPlainHttp && !(engine::IsHttpsUrl(source.ipEchoUrl) && engine::IsHttpsUrl(source.geoLocationUrl))) {
    engine::Debug::LogError("ipToGeoLocation: the lookup services must be HTTPS; the location is not looked up");
    return false;
  }
  return true;
}

// Stores the country of a geolocation reply in the record, in lower case.
void TakeCountry(std::string_view reply, FakePlayerData& record) {
  const std::optional<GeoData> geo = GeoData::Read(reply);
  if (!geo) {
    engine::Debug::LogError("Unsuccessful GeoData request: the reply is not a location record");
    return;
  }
  if (geo->country.empty()) {
    engine::Debug::LogWarning("Unsuccessful GeoData request: the reply names no country");
    return;
  }
  engine::Debug::Log("GeoData: the country was found");
  record.country = engine::text::ToLowerInvariant(geo->country);
  record.countryCode = engine::text::ToLowerInvariant(geo->countryCode);
}

}  // namespace

engine::Routine FakePlayerDataManager::DOGetPlayerLocation(std::function<void(const FakePlayerData&)> onDone,
                                                           int timeOut) {
  FakePlayerData record;
  auto finish = [&onDone, &record] {
    if (onDone) onDone(record);
  };
  // The addresses are taken now: the source may be gone by the time the replies come.
  std::string echoUrl, geoBase;
  {
    const FakePlayerDataManager& source = Ensure();
    if (!MayLookUp(source)) {
      finish();
      co_return;
    }
    echoUrl = source.ipEchoUrl;
    geoBase = WithSlash(source.geoLocationUrl);
  }

  std::string address;
  {
    engine::Debug::Log("Start get ip: " + echoUrl);
    auto request = engine::WebRequest::Get(echoUrl);
    request.set_timeout(timeOut);
    co_await request.SendWebRequest();
    if (request.result() != engine::WebRequestResult::Success) {
      engine::Debug::LogError("ipToGeoLocation: Error: " + request.error());
      finish();
      co_return;
    }
    address = TrimmedSpaces(request.downloadHandler().text);
  }
  // The reply becomes part of the next request's path: only a literal address may.
  if (!address.empty() && !engine::IsIpAddressLiteral(address)) {
    engine::Debug::LogError("ipToGeoLocation: the address service did not answer with an IP address");
    address.clear();
  }
  if (address.empty()) {
    finish();
    co_return;
  }

  record.ipAddress = address;
  engine::Debug::Log("Start get data: " + geoBase);
  auto request = engine::WebRequest::Get(geoBase + "json/" + engine::EscapePathSegment(address));
  co_await request.SendWebRequest();
  if (request.result() == engine::WebRequestResult::Success) {
    TakeCountry(request.downloadHandler().text, record);
  } else {
    engine::Debug::LogError(": Error: " + request.error());
  }
  finish();
}

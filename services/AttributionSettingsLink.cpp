/*
 * Looks up the wired ads settings on each call and forwards the read, giving an empty string when
 * none are wired.
 */
#include "services/AttributionSettingsLink.hpp"

#include "framework/Wiring.hpp"

std::string AttributionSettingsLink::DevKey() {
  AttributionSettingsLink* settings = Wiring<AttributionSettingsLink>::Get();
  return settings ? settings->appsFlyerDevKey() : std::string();
}

std::string AttributionSettingsLink::AppleAppId() {
  AttributionSettingsLink* settings = Wiring<AttributionSettingsLink>::Get();
  return settings ? settings->appleAppId() : std::string();
}

#pragma once
// The vocabulary of the analytics and remote-configuration service stand-in: the dependency check's
// result, event parameters (the service takes text, 64-bit integers and 64-bit floats), remote
// default values, and the service's standard event and parameter names.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};
std::string_view ToString(DependencyStatus status);

struct Parameter {
  using Value = std::variant<std::string, std::int64_t, double>;
  std::string name;
  Value value;
  friend bool operator==(const Parameter&, const Parameter&) = default;
};

// A remote-configuration default: the kinds the game hands over as defaults.
using RemoteValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;
// Defaults in the order they were given.
using RemoteDefaults = std::vector<std::pair<std::string, RemoteValue>>;

// The service's standard names.
namespace AnalyticsNames {
inline constexpr const char* kEventLevelUp = "level_up";
inline constexpr const char* kEventLevelStart = "level_start";
inline constexpr const char* kEventLevelEnd = "level_end";
inline constexpr const char* kParameterLevel = "level";
inline constexpr const char* kParameterLevelName = "level_name";
inline constexpr const char* kParameterCharacter = "character";
inline constexpr const char* kParameterValue = "value";
inline constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";
inline constexpr const char* kParameterItemName = "item_name";
inline constexpr const char* kEventAdImpression = "ad_impression";
inline constexpr const char* kParameterAdPlatform = "ad_platform";
inline constexpr const char* kParameterAdSource = "ad_source";
inline constexpr const char* kParameterAdUnitName = "ad_unit_name";
inline constexpr const char* kParameterAdFormat = "ad_format";
inline constexpr const char* kParameterCurrency = "currency";
}  // namespace AnalyticsNames

}  // namespace sdk

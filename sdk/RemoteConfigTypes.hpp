#pragma once
// The remote-configuration vocabulary of the analytics service stand-in: what the last fetch did, and
// one key's value. Every value is held as text, as the real service holds it, and read in the kind
// the caller asks for; a reading that the text cannot give throws std::invalid_argument.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/AnalyticsTypes.hpp"

namespace sdk {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
std::string_view ToString(LastFetchStatus status);
std::string_view ToString(FetchFailureReason reason);

// The service's last-fetch information; times are local date-time ticks (engine::Clock).
struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  std::int64_t throttledEndTime = 0;
  std::int64_t fetchTime = 0;
};

class ConfigValue {
 public:
  ConfigValue() = default;
  explicit ConfigValue(std::string text) : text_(std::move(text)) {}
  // A default as the service keeps it: booleans "true"/"false", numbers in invariant text.
  static ConfigValue FromDefault(const RemoteValue& value);

  const std::string& StringValue() const { return text_; }
  // A whole number in the 64-bit range, blanks and a sign allowed.
  std::int64_t LongValue() const;
  // "1", "true", "t", "yes", "y", "on" and "0", "false", "f", "no", "n", "off", "" in any case.
  bool BooleanValue() const;
  // An invariant-culture decimal or exponent number.
  double DoubleValue() const;
  std::vector<std::uint8_t> ByteArrayValue() const { return {text_.begin(), text_.end()}; }

 private:
  std::string text_;
};

}  // namespace sdk

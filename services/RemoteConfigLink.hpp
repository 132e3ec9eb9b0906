#pragma once
// The live game configuration as remote configuration sees it: the current value of a remote key,
// and the commit of fetched values. The data layer implements it and the composition root wires it
// (framework/Wiring.hpp). Unwired there is no configuration: no value reads and nothing commits.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/AnalyticsTypes.hpp"

class RemoteConfigLink {
 public:
  using Values = std::vector<std::pair<std::string, sdk::RemoteValue>>;

  virtual ~RemoteConfigLink() = default;
  // The member's value read through its property (a guarded getter may store its fallback first);
  // none for a key that is no remote member.
  virtual std::optional<sdk::RemoteValue> currentValue(std::string_view key) = 0;
  // Checks each value and applies the good ones to a copy of the live configuration, then puts the
  // copy in force whole and saves; false, with nothing changed, when that cannot be done.
  virtual bool commit(const Values& values) = 0;

  // Through the wired configuration, with the fallbacks above.
  static std::optional<sdk::RemoteValue> CurrentValue(std::string_view key);
  static bool Commit(const Values& values);
};

/*
 * Looks the wiring up afresh on each call, so callers follow whatever is wired at that moment and
 * need no null check.
 */
#include "services/RemoteConfigLink.hpp"

#include "framework/Wiring.hpp"

std::optional<sdk::RemoteValue> RemoteConfigLink::CurrentValue(std::string_view key) {
  RemoteConfigLink* link = Wiring<RemoteConfigLink>::Get();
  return link ? link->currentValue(key) : std::nullopt;
}

bool RemoteConfigLink::Commit(const Values& values) {
  RemoteConfigLink* link = Wiring<RemoteConfigLink>::Get();
  return link && link->commit(values);
}

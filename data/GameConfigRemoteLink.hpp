#pragma once
// Remote configuration's view of the live configuration (services/RemoteConfigLink.hpp), served by
// the data hub. A commit checks every value once: the configuration's own conversion and range rules
// (GameConfig::SetRemote), and, for the first-play level and vehicle, that the id names a level of
// the stage catalogue or a vehicle of the vehicle catalogue (an empty id stays allowed). Refused
// values keep their stored value, with a log line; the rest is applied to a copy that then replaces
// the live configuration whole, and the hub saves. The composition root wires it.
#include "services/RemoteConfigLink.hpp"

class GameConfigRemoteLink final : public RemoteConfigLink {
 public:
  std::optional<sdk::RemoteValue> currentValue(std::string_view key) override;
  bool commit(const Values& values) override;
};

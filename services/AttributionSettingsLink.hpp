#pragma once
// The attribution settings as the services see them: the attribution developer key and the
// application id on Apple's store, both kept in the ads settings, which the ads layer implements and
// the composition root wires (framework/Wiring.hpp). Unwired, both read empty. The key is a secret of
// the publisher's account: nothing may write it to a log.
#include <string>

class AttributionSettingsLink {
 public:
  virtual ~AttributionSettingsLink() = default;
  virtual std::string appsFlyerDevKey() = 0;
  virtual std::string appleAppId() = 0;

  // Through the wired settings; empty unwired.
  static std::string DevKey();
  static std::string AppleAppId();
};

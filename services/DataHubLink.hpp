#pragma once
// The data hub as the services see it: the live profile's totals and nitro stock, whether the stage
// catalogue has a current level, the live configuration as JSON, the build's bundle version and the
// hub's loaded event. The data layer implements it and the composition root wires it
// (framework/Wiring.hpp). Unwired, the profile reads none, there is no current level, the
// configuration reads "null", nitro cannot be added, the bundle version is 0 and nothing is loaded.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.hpp"

class DataHubLink {
 public:
  struct ProfileTotals {
    std::int64_t totalPlay = 0;
    std::int64_t totalComplete = 0;
    std::int64_t softCurrency = 0;
    std::int64_t hardCurrency = 0;
  };

  virtual ~DataHubLink() = default;
  // None without a profile.
  virtual std::optional<ProfileTotals> profileTotals() = 0;
  virtual bool hasCurrentLevel() = 0;
  virtual std::string gameConfigJson() = 0;
  // Adds to the profile's nitro stock; false without a profile.
  virtual bool addNitro(int amount) = 0;
  virtual int bundleVersion() = 0;
  // Raised by every load of the hub.
  virtual engine::Event<>& onLoaded() = 0;

  // Through the wired hub, with the fallbacks above.
  static std::optional<ProfileTotals> Profile();
  static bool HasCurrentLevel();
  static std::string GameConfigJson();
  static bool AddNitro(int amount);
  static int BundleVersion();
  // The wired hub's loaded event; none unwired.
  static engine::Event<>* OnLoaded();
};

#pragma once
// What the services read and change of the player's data through the data hub: the live profile's
// totals and nitro stock, whether the stage catalogue has a current level, the live configuration as
// JSON, the build's bundle version and the hub's loaded event. The hub installs its operations here
// when it starts; until then the profile reads none, there is no current level, the configuration
// reads "null", nitro cannot be added and the bundle version is 0.
#include <cstdint>
#include <functional>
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
  struct Operations {
    std::function<std::optional<ProfileTotals>()> profileTotals;
    std::function<bool()> hasCurrentLevel;
    std::function<std::string()> gameConfigJson;
    // Adds to the profile's nitro stock; false without a profile.
    std::function<bool(int)> addNitro;
    std::function<int()> bundleVersion;
  };

  static void Install(Operations operations);

  static std::optional<ProfileTotals> Profile();
  static bool HasCurrentLevel();
  static std::string GameConfigJson();
  static bool AddNitro(int amount);
  static int BundleVersion();

  // Raised by every load of the hub.
  static engine::Event<> OnLoaded;

  // Forgets the operations and the subscribers.
  static void ResetStatics();

 private:
  static Operations operations_;
};

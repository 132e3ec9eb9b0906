#pragma once
// A data hub for the services' tests, wired into the test's runtime: it answers with the fields the
// test sets, and `loaded` is its loaded event.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/Wiring.hpp"
#include "services/DataHubLink.hpp"

namespace tarmac::test {

class FakeDataHub final : public DataHubLink {
 public:
  // The hub wired into the running runtime.
  static FakeDataHub& Wire() {
    auto hub = std::make_unique<FakeDataHub>();
    FakeDataHub& wired = *hub;
    Wiring<DataHubLink>::Wire(std::move(hub));
    return wired;
  }

  std::optional<ProfileTotals> profile;
  bool currentLevel = false;
  std::string configJson = "null";
  std::function<bool(int)> nitro;
  int bundle = 0;
  engine::Event<> loaded;

  std::optional<ProfileTotals> profileTotals() override { return profile; }
  bool hasCurrentLevel() override { return currentLevel; }
  std::string gameConfigJson() override { return configJson; }
  bool addNitro(int amount) override { return nitro && nitro(amount); }
  int bundleVersion() override { return bundle; }
  engine::Event<>& onLoaded() override { return loaded; }
};

}  // namespace tarmac::test

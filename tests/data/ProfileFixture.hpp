#pragma once
// A fresh world for profile and wallet tests: the services fixture (with its analytics stand-in), a
// ready analytics gateway, and a live profile installed as the wallet's source in the test's runtime.
#include <string>
#include <vector>

#include "data/UserData.hpp"
#include "data/WalletService.hpp"
#include "tests/services/ServicesFixture.hpp"

namespace tarmac::test {

class ProfileTest : public ServicesTest {
 protected:
  using Property = sdk::AnalyticsService::UserProperty;

  void SetUp() override {
    ReadyGateway();
    WalletService::SetProfileSource([this] { return &profile; });
  }

  static const std::vector<Property>& Sent() { return service().userProperties(); }
  static const std::vector<sdk::AnalyticsService::Event>& Events() { return service().events(); }

  UserData profile;
};

}  // namespace tarmac::test

#pragma once
// A fresh world for profile and wallet tests: the services fixture (with its analytics stand-in),
// the framework's and the data layer's statics reset before and after each test, a ready analytics
// gateway, and a live profile installed as the wallet's source.
#include <string>
#include <vector>

#include "data/DataStatics.hpp"
#include "data/UserData.hpp"
#include "data/WalletService.hpp"
#include "framework/FrameworkStatics.hpp"
#include "tests/services/ServicesFixture.hpp"

namespace tarmac::test {

class ProfileTest : public ServicesTest {
 protected:
  using Property = sdk::AnalyticsService::UserProperty;

  ProfileTest() {
    ResetFrameworkStatics();
    ResetDataStatics();
  }
  void SetUp() override {
    ReadyGateway();
    WalletService::SetProfileSource([this] { return &profile; });
  }
  void TearDown() override {
    ServicesTest::TearDown();
    ResetFrameworkStatics();
    ResetDataStatics();
  }

  static const std::vector<Property>& Sent() { return service().userProperties(); }
  static const std::vector<sdk::AnalyticsService::Event>& Events() { return service().events(); }

  UserData profile;
};

}  // namespace tarmac::test

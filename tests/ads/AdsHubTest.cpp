// The facade on the real data hub: it reads the hub's live configuration and profile once they have
// loaded, its own fallback before, and the hub's store-review switch.
#include "ads/AdsManager.hpp"
#include "tests/ads/AdsFixture.hpp"
#include "tests/data/HubFixture.hpp"

namespace tarmac::test {
namespace {

class AdsHubTest : public HubTest {};

TEST_F(AdsHubTest, UsesTheHubsLiveDataOnceLoadedAndItsReviewSwitch) {
  EXPECT_FLOAT_EQ(AdsManager::GameConfig().timePlayToShowAdReduce(), 0.0f) << "the facade's fallback";
  LoadedHub();
  EXPECT_EQ(&AdsManager::GameConfig(), DataManager::GameConfig());
  EXPECT_EQ(&AdsManager::UserData(), DataManager::UserData());

  auto settings = std::make_unique<AdsSettings>();
  settings->adsNetWork = {AdMediation::IRON};
  engine::Resources::Register(AdsSettings::fileName, std::move(settings));
  engine::GameObject* go = engine::GameObject::Create("AdsManager");
  auto* manager = go->AddComponent<AdsManager>();
  auto* iron = go->AddComponent<FakeAdsAdapter>();
  manager->iron = iron;
  Step();

  ResultLog result;
  DataManager::GameConfig()->set_bundleVersion(kBuild - 1);  // a build in store review
  AdsManager::ShowInterstitial(result.Callback(), "p", "i", true);
  EXPECT_EQ(result.calls, std::vector<std::string>{"ShowNotTime/Inter"});

  DataManager::GameConfig()->set_bundleVersion(kBuild);
  AdsManager::ShowInterstitial(result.Callback(), "p", "i", true);
  EXPECT_EQ(iron->calls.back(), "ShowInterstitial:p/i");
}

}  // namespace
}  // namespace tarmac::test

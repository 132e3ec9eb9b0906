// The MAX adapter, which has no network: shows fail at once without a status, unit ids are only
// checked, and its medium rectangle is never available.
#include <string>
#include <vector>

#include "tests/ads/AdapterFixture.hpp"

namespace tarmac::test {
namespace {

// Needs nothing beyond the shared adapter fixture.
class MaxHelperTest : public AdapterTest {};

TEST_F(MaxHelperTest, EveryShowFailsOnceAndTheStatusBusHearsNothing) {
  Begin({AdMediation::MAX});
  auto* helper = Add<MaxHelper>();
  helper->Init(false);
  ResultLog reward, inter;
  helper->ShowVideoRewarded(reward.Callback(), "shop", "coins");
  helper->ShowInterstitial(inter.Callback(), "shop", "coins");
  // The steps leave room for a late second answer, which the one-element comparisons below would
  // reveal.
  Step(3);
  EXPECT_EQ(reward.calls, std::vector<std::string>{"ShowFailed/Reward"});
  EXPECT_EQ(inter.calls, std::vector<std::string>{"ShowFailed/Inter"});
  EXPECT_EQ(helper->StatusReward(), AdEvent::None);
  EXPECT_EQ(helper->StatusInter(), AdEvent::None);
  // The caller learns of the failure through its callback alone; neither status moves from None.
  EXPECT_TRUE(bus.empty());
  EXPECT_FALSE(helper->RewardIsReady() || helper->InterIsReady());
  // No unit ids were set, and the missing one is logged, not treated as an error that stops Init.
  EXPECT_TRUE(log->Contains("MAX Reward Id is NULL or EMPTY --> return"));
}

TEST_F(MaxHelperTest, UnitIdsAreTrimmedAndAnInterstitialLoadStaysRequested) {
  AdsSettings* settings = Begin({AdMediation::MAX});
  settings->MAX_Android.interUnitId = " inter ";
  auto* helper = Add<MaxHelper>();
  helper->Init(false);
  EXPECT_EQ(helper->interId, "inter");
  helper->InterLoad();
  // Five seconds without a change show that the load is neither answered nor timed out in that
  // span: the status remains LoadRequest.
  Run(5.0f);
  EXPECT_EQ(helper->StatusInter(), AdEvent::LoadRequest);
}

TEST_F(MaxHelperTest, TheRectangleIsNeverAvailable) {
  for (const bool withId : {false, true}) {
    Relaunch();
    // The bus record and the log are emptied for each round, because both are compared as a whole
    // or searched for an entry that must be absent.
    bus.clear();
    log->Clear();
    AdsSettings* settings = Begin({AdMediation::MAX});
    if (withId) settings->MAX_Android.mrecUnitId = "mrec";
    auto* helper = Add<MaxHelper>();
    helper->Init(false);
    helper->MrecShow();
    Step();
    // A unit id adds only the load request in front. The show ends in ShowNotAvailable either way,
    // so having an id does not make the rectangle available.
    const std::vector<std::string> expected =
        withId ? std::vector<std::string>{"Mrec/LoadRequest", "Mrec/ShowRequest", "Mrec/ShowNotAvailable"}
               : std::vector<std::string>{"Mrec/ShowRequest", "Mrec/ShowNotAvailable"};
    EXPECT_EQ(bus, expected) << withId;
    EXPECT_EQ(log->Contains("MAX MRec Id is NULL or EMPTY"), !withId);
  }
}

TEST_F(MaxHelperTest, ABannerForAPlayerWithoutAdsStopsAfterItsLogLine) {
  AdsSettings* settings = Begin({AdMediation::MAX});
  // A valid-looking id is given so that its absence cannot be the reason why the banner stops.
  settings->MAX_Android.bannerUnitId = "banner";
  // Set before the hub is installed, and both come before Init, so the adapter meets a player
  // without ads from the start.
  hubProfile.set_isRemovedAds(true);
  InstallHub();
  auto* helper = Add<MaxHelper>();
  helper->Init(false);
  helper->BannerInit();
  EXPECT_FALSE(helper->BannerIsInit);
}

}  // namespace
}  // namespace tarmac::test

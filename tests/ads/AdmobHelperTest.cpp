// The AdMob adapter on its stand-in: initialisation under consent, the rotation of unit ids, the
// rewarded interstitial's own protocol, an ad that expires during the wait, a show before the
// format was ever initialised, and the test units.
#include <algorithm>
#include <string>
#include <vector>

#include "ads/startup/UMP.hpp"
#include "tests/ads/AdapterFixture.hpp"

namespace tarmac::test {
namespace {

class AdmobHelperTest : public AdapterTest {
 protected:
  // The network's load calls in order, each with its format and unit id, such as "Load Rewarded
  // U1".
  std::vector<std::string> Loads() const {
    std::vector<std::string> loads;
    for (const std::string& call : admob().calls())
      if (call.starts_with("Load ")) loads.push_back(call);
    return loads;
  }
};

TEST_F(AdmobHelperTest, DOInitWithoutConsentAnswersFalseTwiceAndAsksForConsentAgain) {
  Begin();
  // Gives the renewed consent request a component to run it; the reset counted at the end comes
  // from that run.
  Add<UMP>();
  auto* helper = Add<AdmobHelper>();
  std::vector<bool> heard;
  helper->StartCoroutine(helper->DOInit([&](bool ok) { heard.push_back(ok); }));
  Run(0.5f);
  EXPECT_EQ(heard, (std::vector<bool>{false, false}));
  EXPECT_FALSE(helper->isInit);
  EXPECT_TRUE(log->Contains("ADMOB Unknown FALSE --> NOT INIT"));
  // The consent check comes before any call to the network, even the one that sets the callback
  // thread.
  EXPECT_TRUE(admob().calls().empty()) << "the network is not touched";
  EXPECT_EQ(sdk::ConsentPlatform::Current().resets(), 1) << "one consent run with reset";
}

TEST_F(AdmobHelperTest, DOInitRunsOnceAndARequestMeanwhileHearsTheCurrentOutcome) {
  Begin();
  GiveConsent();
  auto* helper = Add<AdmobHelper>();
  std::vector<std::string> heard;
  helper->StartCoroutine(helper->DOInit([&](bool ok) { heard.push_back(std::string("first:") + (ok ? "T" : "F")); }));
  // Started while the first initialisation is still running: it is answered at once with the
  // present state, false, which is why it comes first in the list.
  helper->StartCoroutine(helper->DOInit([&](bool ok) { heard.push_back(std::string("second:") + (ok ? "T" : "F")); }));
  Run(0.5f);
  helper->StartCoroutine(helper->DOInit([&](bool ok) { heard.push_back(std::string("later:") + (ok ? "T" : "F")); }));
  // The first caller hears true twice. The later one is answered inside StartCoroutine, since no
  // frame runs between its start and this check.
  EXPECT_EQ(heard, (std::vector<std::string>{"second:F", "first:T", "first:T", "later:T"}));
  EXPECT_EQ(std::count(admob().calls().begin(), admob().calls().end(), "Initialize"), 1);
  // The callback thread is chosen before Initialize, so it already holds for the first event the
  // network raises.
  EXPECT_EQ(admob().calls().front(), "SetRaiseAdEventsOnMainThread true");
}

TEST_F(AdmobHelperTest, FailedLoadsRotateThroughTheIdsRetryingAfterFiveTenAndFifteenSeconds) {
  AdsSettings* settings = Begin();
  settings->ADMOB_Android.rewardIds = {"U1", "U2", "U3"};
  GiveConsent();
  // Set as the fallback and not queued, so that all loads up to the change below fail, each 0.1 s
  // after it goes out.
  admob().script.loads.fallback = NoFill();
  auto* helper = Add<AdmobHelper>();
  helper->StartCoroutine(helper->DOInit({}));
  Run(0.5f);
  helper->RewardInit();
  Run(0.2f);
  EXPECT_EQ(Loads(), std::vector<std::string>{"Load Rewarded U1"});
  // The waits count from the failures: U1 fails at 0.1 s, U2 goes out at 5.1 s, U3 at 5.2 + 10 =
  // 15.2 s and U1 again at 15.3 + 15 = 30.3 s. The runs stop just before and just after each of
  // these times.
  Run(4.7f);
  EXPECT_EQ(Loads().size(), 1u);
  Run(0.2f);
  EXPECT_EQ(Loads().back(), "Load Rewarded U2");
  Run(9.8f);
  EXPECT_EQ(Loads().size(), 2u);
  Run(0.3f);
  EXPECT_EQ(Loads().back(), "Load Rewarded U3");
  Run(14.8f);
  EXPECT_EQ(Loads().size(), 3u);
  Run(0.3f);
  EXPECT_EQ(Loads().back(), "Load Rewarded U1");
  Run(40.0f);
  EXPECT_EQ(Loads().size(), 4u) << "nothing follows the fourth failure";

  // A reward and its close take the list back to its first id.
  admob().script.loads.fallback = {};
  // Puts the list on its last id, U3, and gives back the retries that the four failures used up.
  helper->adRewardUnitIdIndex = 2;
  helper->rewardReloadCount = 0;
  helper->RewardLoad();
  Run(1.0f);
  ASSERT_TRUE(helper->RewardIsReady());
  ResultLog caller;
  helper->ShowVideoRewarded(caller.Callback(), "shop", "coins");
  Run(4.0f);
  EXPECT_EQ(caller.calls, (std::vector<std::string>{"Show/Reward", "ShowSuccess/Reward"}));
  EXPECT_EQ(Loads().back(), "Load Rewarded U1");
}

TEST_F(AdmobHelperTest, TheRewardedInterstitialTellsOnlyItsOutcome) {
  Begin();
  GiveConsent();
  AdmobHelper* helper = StartAdmob();
  helper->RewardInterInit();
  Run(1.0f);
  ASSERT_TRUE(helper->RewardInterIsReady());
  ResultLog watched;
  helper->ShowRewardedInterstitial(watched.Callback(), "garage", "car");
  Run(1.0f);
  EXPECT_EQ(TimeScale(), 0.0f);
  Run(3.0f);
  // The reward is reported under the type Reward, while an early close below comes as RewardInter.
  // Unlike the plain rewarded ad, no Show is told to the caller.
  EXPECT_EQ(watched.calls, std::vector<std::string>{"ShowSuccess/Reward"});
  EXPECT_EQ(TimeScale(), 1.0f);

  // Time for the ad that replaces the one just watched to load; without it the second show could
  // find nothing ready.
  Run(1.0f);
  admob().script.shows.Push(sdk::AdShowScript::ClosedEarly());
  ResultLog closed;
  helper->ShowRewardedInterstitial(closed.Callback(), "garage", "car");
  Run(3.0f);
  EXPECT_EQ(closed.calls, std::vector<std::string>{"Close/RewardInter"});
  EXPECT_EQ(BusOf(AdType::RewardInter).back(), "LoadAvaiable") << "it loads again after the close";
}

TEST_F(AdmobHelperTest, AnAdThatExpiresDuringTheWaitIsNotAvailableAndTheGameRuns) {
  Begin();
  GiveConsent();
  sdk::AdLoadScript shortLived;
  shortLived.delaySeconds = 0.1f;
  // About 1 s of this life passes inside StartAdmob, so the ad is ready when the show is asked for
  // and expires around half a second later.
  shortLived.showableSeconds = 1.4f;
  admob().script.loadsByUnit["inter-1"].Push(shortLived);
  AdmobHelper* helper = StartAdmob();
  ASSERT_TRUE(helper->InterIsReady());
  ResultLog caller;
  helper->ShowInterstitial(caller.Callback(), "p", "i");
  Run(2.0f);
  // Show is told on the strength of the first check; the ad is checked again after the wait, and
  // by then it is gone.
  EXPECT_EQ(caller.calls, (std::vector<std::string>{"Show/Inter", "ShowNotAvailable/Inter"}));
  // The show ended without an ad to close, so the pause has to be lifted on this path too.
  EXPECT_EQ(TimeScale(), 1.0f);
}

// A show before the format was ever prepared starts its preparation and answers at once.
TEST_F(AdmobHelperTest, AShowOfANeverInitialisedFormatAnswersNotAvailableAndLoads) {
  Begin();
  GiveConsent();
  auto* helper = Add<AdmobHelper>();
  helper->StartCoroutine(helper->DOInit({}));
  Run(0.5f);
  ResultLog reward, inter, rewardInter;
  helper->ShowVideoRewarded(reward.Callback(), "p", "i");
  helper->ShowInterstitial(inter.Callback(), "p", "i");
  helper->ShowRewardedInterstitial(rewardInter.Callback(), "p", "i");
  // Checked before any frame has run: the answers, and the load calls listed below, must come
  // within the show calls themselves.
  EXPECT_EQ(reward.calls, std::vector<std::string>{"ShowNotAvailable/Reward"});
  EXPECT_EQ(inter.calls, std::vector<std::string>{"ShowNotAvailable/Inter"});
  EXPECT_EQ(rewardInter.calls, std::vector<std::string>{"ShowNotAvailable/RewardInter"});
  EXPECT_EQ(Loads(), (std::vector<std::string>{"Load Rewarded reward-1", "Load Interstitial inter-1",
                                               "Load RewardedInterstitial reward-inter-1"}));
  Run(1.0f);
  EXPECT_TRUE(helper->RewardIsReady() && helper->InterIsReady() && helper->RewardInterIsReady());
}

TEST_F(AdmobHelperTest, TheTestFlagLoadsThePublishedTestUnitsAndAnEmptyListLoadsNothing) {
  AdsSettings* settings = Begin();
  // Empties the ids Begin wrote, so preparing the formats finds nothing to load.
  settings->ADMOB_Android = {};
  GiveConsent();
  AdmobHelper* helper = StartAdmob();
  EXPECT_TRUE(Loads().empty());
  EXPECT_EQ(helper->StatusReward(), AdEvent::None) << "an empty id never reaches LoadRequest";
  // Switched on after initialisation and obeyed by the very next loads, so the flag is read at
  // each load and the empty lists do not matter.
  settings->useAdmobTestAdUnitId = true;
  helper->RewardLoad();
  helper->InterLoad();
  EXPECT_EQ(Loads(), (std::vector<std::string>{
                         "Load Rewarded " + sdk::AdmobService::TestUnitId(sdk::AdmobFormat::Rewarded, sdk::AdmobPlatform::Android),
                         "Load Interstitial " +
                             sdk::AdmobService::TestUnitId(sdk::AdmobFormat::Interstitial, sdk::AdmobPlatform::Android)}));
}

TEST_F(AdmobHelperTest, PaidImpressionsReachRevenueReportingWithThePlacement) {
  Begin();
  GiveConsent();
  AdmobHelper* helper = StartAdmob();
  ResultLog caller;
  helper->ShowInterstitial(caller.Callback(), "garage", "car");
  Run(1.0f);
  EXPECT_EQ(AdsRevenue::LastRecord().ad_network, "googleadmob");
  EXPECT_EQ(AdsRevenue::LastRecord().ad_unit_name, "inter-1");
  // The placement passed to the show is reported in ad_format; the ad's own format is not what
  // this field holds.
  EXPECT_EQ(AdsRevenue::LastRecord().ad_format, "garage");
}

}  // namespace
}  // namespace tarmac::test

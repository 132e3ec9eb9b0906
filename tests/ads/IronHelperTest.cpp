// The IronSource adapter on its stand-in: what Init passes to the network (consent, units) and that
// it starts the network once, what a show without an ad and a failed show tell the caller, its own
// analytics events, a failing start, the banner, and impressions reported once each.
#include <string>
#include <vector>

#include "engine/device/SystemInfo.hpp"
#include "framework/GameSettings.hpp"
#include "sdk/AttributionService.hpp"
#include "tests/ads/AdapterFixture.hpp"

namespace tarmac::test {
namespace {

class IronHelperTest : public AdapterTest {
 protected:
  // Compares whole entries including their arguments, so "Init RewardedVideo,Interstitial" does
  // not match the longer entry that ends in ",Banner".
  bool NetworkWasAsked(const std::string& call) const {
    for (const std::string& c : iron().calls())
      if (c == call) return true;
    return false;
  }
};

TEST_F(IronHelperTest, InitPassesConsentOnlyWhenGivenAndTheBannerUnitOnlyForAnIronBanner) {
  struct Case {
    int consentIsOn;
    AdMediation useBanner;
    bool consentCalls;
    const char* init;
  };
  // The two cases change both inputs at once: without consent no consent call is expected but the
  // banner unit is, and with consent it is the other way round.
  const Case cases[] = {{0, AdMediation::IRON, false, "Init RewardedVideo,Interstitial,Banner"},
                        {1, AdMediation::ADMOB, true, "Init RewardedVideo,Interstitial"}};
  for (const Case& c : cases) {
    // The checks search the entire call list, and some expect an entry to be absent, so each case
    // begins with a relaunch instead of building on the one before.
    Relaunch();
    AdsSettings* settings = Begin();
    settings->useBanner = c.useBanner;
    // The surrounding blanks check that the key is trimmed before it reaches the network.
    settings->ironAndroidAppKey = "  app-key  ";
    GameSettings::Set(SettingsKeys::CONSENT_IS_ON, c.consentIsOn);
    auto* helper = Add<IronHelper>();
    helper->Init(false);
    EXPECT_EQ(NetworkWasAsked("SetMetaData do_not_sell=false"), c.consentCalls) << c.consentIsOn;
    EXPECT_EQ(NetworkWasAsked("SetConsent true"), c.consentCalls) << c.consentIsOn;
    EXPECT_TRUE(NetworkWasAsked("ShouldTrackNetworkState true"));
    EXPECT_TRUE(NetworkWasAsked(c.init)) << c.init;
    EXPECT_EQ(iron().appKey(), "app-key");
  }
}

// A second start would subscribe again and count every impression twice.
TEST_F(IronHelperTest, ASecondInitStartsNothingAndImpressionsAreReportedOnce) {
  Begin();
  sdk::AttributionService::Current().script.writeJournal = false;
  // Revenue reporting has to be running before the show, because the impression count at the end
  // is read from its reports.
  sdk::AttributionService::Current().adRevenue().start();
  auto* helper = Add<IronHelper>();
  helper->Init(false);
  // Passes the other debug value, so a second call that was not ignored could also show itself
  // through the integration check below.
  helper->Init(true);
  Run(2.0f);
  int inits = 0;
  // The blank after "Init" ties the match to the start call with its list of units. Each match
  // adds one, as true converts to 1.
  for (const std::string& c : iron().calls()) inits += c.starts_with("Init ");
  EXPECT_EQ(inits, 1);
  EXPECT_FALSE(NetworkWasAsked("ValidateIntegration"));
  ResultLog caller;
  helper->ShowInterstitial(caller.Callback(), "home", "city");
  Run(4.0f);
  EXPECT_EQ(caller.calls, (std::vector<std::string>{"Show/Inter", "ShowSuccess/Inter"}));
  EXPECT_EQ(sdk::AttributionService::Current().adRevenue().reports().size(), 1u);
}

TEST_F(IronHelperTest, TheDeviceIdentifierStaysOutOfTheLog) {
  // Set before the adapter exists, so that it is already in place for anything the start might
  // log.
  engine::SystemInfo::set_deviceUniqueIdentifier("device-7f3a9c");
  Begin();
  AdsManager::SetIsDebug(true);
  auto* helper = Add<IronHelper>();
  helper->Init(true);
  Run(2.0f);
  // Makes sure that the start really finished; otherwise a log without the identifier would prove
  // nothing.
  ASSERT_TRUE(helper->IsInitReward());
  for (const std::string& line : log->messages()) EXPECT_EQ(line.find("device-7f3a9c"), std::string::npos) << line;
}

TEST_F(IronHelperTest, AShowWithoutAnAdTellsNotAvailableOnceAndLoads) {
  Begin();
  // Makes every load fail by default, so no ad can be ready when the two shows are requested.
  iron().script.rewardedLoads.fallback = NoFill();
  iron().script.interstitialLoads.fallback = NoFill();
  IronHelper* helper = StartIron();
  // A value other than zero makes a reset visible, and the two formats are expected to differ in
  // it.
  helper->rewardReloadCount = 2;
  helper->interReloadCount = 2;
  // Remembers the length of the call list, so that loads made during the start are not counted
  // with those the shows trigger.
  const auto loadsBefore = iron().calls().size();
  ResultLog reward, inter;
  helper->ShowVideoRewarded(reward.Callback(), "p", "i");
  helper->ShowInterstitial(inter.Callback(), "p", "i");
  EXPECT_EQ(reward.calls, std::vector<std::string>{"ShowNotAvailable/Reward"});
  EXPECT_EQ(inter.calls, std::vector<std::string>{"ShowNotAvailable/Inter"});
  EXPECT_EQ(helper->rewardReloadCount, 0) << "the rewarded retries start afresh";
  EXPECT_EQ(helper->interReloadCount, 2) << "the interstitial's do not";
  const std::vector<std::string> after(iron().calls().begin() + static_cast<std::ptrdiff_t>(loadsBefore),
                                       iron().calls().end());
  // Each failed show asks for exactly one load, in the order of the requests, and no show call
  // reaches the network.
  EXPECT_EQ(after, (std::vector<std::string>{"LoadRewardedVideo", "LoadInterstitial"}));
}

TEST_F(IronHelperTest, OpenAndReadyEventsCarryTheServingNetwork) {
  Begin();
  ReadyGateway();
  // Set before the start, because the ready events sent during loading must carry this name too.
  iron().script.adNetwork = "unityads";
  IronHelper* helper = StartIron();
  ResultLog caller;
  helper->ShowVideoRewarded(caller.Callback(), "Shop", "Coins");
  Run(1.0f);
  std::vector<std::string> names;
  std::string network;
  for (const auto& e : service().events()) {
    // Other events of the run are skipped, so the comparison below covers just these three and
    // their order.
    if (e.name != "ad_reward_ready" && e.name != "ad_reward_open" && e.name != "ad_inter_ready") continue;
    names.push_back(e.name);
    // The parameters are optional and are read here without a check, so each of the three events
    // must carry some. The last network name found is the one compared.
    for (const auto& p : *e.parameters)
      if (p.name == "ad_network") network = std::get<std::string>(p.value);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ad_inter_ready", "ad_reward_ready", "ad_reward_open"}));
  EXPECT_EQ(network, "unityads");
}

TEST_F(IronHelperTest, AFailingStartIsLoggedAndReported) {
  Begin();
  ReadyGateway();
  // Makes the network's start call throw. Init is expected to absorb this, as an exception leaving
  // it would end the test.
  iron().script.throwOn = {sdk::IronCall::Init};
  Add<IronHelper>()->Init(false);
  Step(2);
  ASSERT_EQ(log->messages(engine::LogType::Error).size(), 1u);
  EXPECT_TRUE(log->messages(engine::LogType::Error).front().starts_with("IRON Init: "));
  // Stops the test before the last event is taken from an empty list.
  ASSERT_FALSE(service().events().empty());
  EXPECT_EQ(service().events().back().name, "ad_init_exception");
}

TEST_F(IronHelperTest, TheBannerLoadsAtTopOrBottomRetriesOnceAndStaysOffForVip) {
  AdsSettings* settings = Begin();
  IronHelper* helper = StartIron();
  settings->bannerPosition = BannerPos::Center;
  helper->BannerInit();
  EXPECT_TRUE(helper->BannerIsInit);
  // BannerIsInit is true all the same: preparing the banner and requesting one are separate steps.
  EXPECT_FALSE(NetworkWasAsked("LoadBanner Smart Bottom")) << "a centred banner is not requested";

  // Two failures are queued, one for the first load and one for its single retry. The count of 2
  // below would be higher if the adapter kept trying.
  iron().script.bannerLoads.Push(NoFill());
  iron().script.bannerLoads.Push(NoFill());
  settings->bannerPosition = BannerPos::BottomCenter;
  helper->BannerLoad();
  Run(2.0f);
  EXPECT_TRUE(helper->tryLoadBanner);
  EXPECT_EQ(helper->StatusBanner(), AdEvent::LoadNotAvaiable);
  int loads = 0;
  for (const std::string& c : iron().calls()) loads += c == "LoadBanner Smart Bottom";
  EXPECT_EQ(loads, 2);

  helper->BannerDestroy();
  EXPECT_FALSE(helper->BannerIsInit);
  // Destroying the banner must also remove its subscription; one left behind would handle later
  // loads twice after another BannerInit.
  EXPECT_EQ(iron().onBannerAdLoaded.Count(), 0u);
  // Follows the destroy, which has put BannerIsInit back to false, so the last check can tell
  // whether BannerInit ran on.
  hubProfile.set_isVIP(true);
  InstallHub();
  helper->BannerInit();
  EXPECT_FALSE(helper->BannerIsInit) << "nothing after the log line for a VIP";
}

TEST_F(IronHelperTest, ALoadedBannerShowsOnlyWhenTheGameAsksForIt) {
  Begin();
  IronHelper* helper = StartIron();
  helper->BannerInit();
  Run(1.0f);
  EXPECT_EQ(helper->StatusBanner(), AdEvent::LoadAvaiable);
  // The ad is loaded at this point but stays hidden, since the show request flag has not been set
  // yet.
  EXPECT_FALSE(iron().bannerVisible());
  // The flag alone is not relied on here: the banner is loaded again after it is set, and
  // visibility is checked once that load has had time to finish.
  AdsManager::SetIsShowBannerRequest(true);
  helper->BannerLoad();
  Run(1.0f);
  EXPECT_TRUE(iron().bannerVisible());
  iron().TapBanner();
  Step(2);
  EXPECT_EQ(helper->StatusBanner(), AdEvent::ShowSuccess);
}

}  // namespace
}  // namespace tarmac::test

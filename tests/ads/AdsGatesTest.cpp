// The facade's gates: the interstitial gate table (profile flags, store review, level, time, forcing),
// the time-gate thresholds and what holds the gates shut, the first request of a run, the ratio rule,
// the reward amount and the fallback configuration and profile used before the data hub has loaded.
#include "ads/AdsManager.hpp"
#include "data/DataManager.hpp"
#include "tests/ads/AdsFixture.hpp"

namespace tarmac::test {
namespace {

using engine::LogType;

class AdsGatesTest : public AdsTest {
 protected:
  void SetUp() override {
    RegisterSettings();
    InstallHub();
    hubConfig.set_timePlayToShowAd(15.0f);
    hubConfig.set_timePlayToShowAdReduce(0.0f);
    facade = CreateFacade();
    RecordBus();
  }
  // The last full-screen ad closed `seconds` ago.
  static void LastAdSecondsAgo(double seconds) {
    // The product is taken in double before the cast, so fractions such as 14.9 s survive down to
    // a tick. A negative value puts the last ad in the future, as the ClockSetBack row needs.
    AdsManager::SetLastTimeShowAd(engine::Clock::NowTicks() -
                                  static_cast<std::int64_t>(seconds * static_cast<double>(engine::Clock::TicksPerSecond)));
  }
  // Writes the interstitial counter only, which counts towards the watched total. A count of zero
  // leaves the profile untouched.
  static void WatchedAds(UserData& profile, std::int64_t count) {
    if (count > 0) profile.set_adInterstitial(count);
  }

  Facade facade{};
  // Callbacks made from this log capture its address, so it must live as long as the facade may
  // still answer.
  ResultLog result;
};

// The defaults describe a request that meets no obstacle; each row names only what differs, and
// served is the expected outcome.
struct GateCase {
  const char* name;
  bool vip = false, removedAds = false, review = false;
  std::int32_t totalComplete = 0, adShowFromLevel = 0;
  bool recentAd = false, forced = false;
  bool served = false;
};

class AdsInterstitialGates : public AdsGatesTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AdsInterstitialGates, RefuseWithShowNotTimeOrHandTheRequestToTheNetwork) {
  const GateCase& c = GetParam();
  hubProfile.set_isVIP(c.vip);
  hubProfile.set_isRemovedAds(c.removedAds);
  hubProfile.totalComplete = c.totalComplete;
  hubConfig.set_adShowFromLevel(c.adShowFromLevel);
  inReview = c.review;
  // 5 s is under the 15 s threshold. In the other rows no ad has been shown in this run, which
  // leaves the time gate open.
  if (c.recentAd) LastAdSecondsAgo(5);

  AdsManager::ShowInterstitial(result.Callback(), "popup", "item", c.forced);
  // Applies the queued ShowRequest status; without this frame the bus would be empty in the served
  // rows too.
  Step();

  if (c.served) {
    // The scripted network has not answered yet, so a served caller has heard nothing at this
    // point.
    EXPECT_TRUE(result.calls.empty());
    EXPECT_EQ(facade.iron->calls.back(), "ShowInterstitial:popup/item");
    EXPECT_EQ(bus, std::vector<std::string>{"Inter/ShowRequest"});
  } else {
    EXPECT_EQ(result.calls, std::vector<std::string>{"ShowNotTime/Inter"});
    // A null pending callback proves that the refused request never reached the adapter.
    EXPECT_TRUE(facade.iron->pending == nullptr);
    EXPECT_TRUE(bus.empty()) << "a refusal puts nothing on the bus";
  }
}

// Forcing lifts the level and time gates, alone or together, but not VIP, removed ads or store
// review. The level gate is inclusive: with a minimum of 3, a player with 2 completed is refused
// and one with 3 is served. A minimum of -4 lets a player with none completed through.
INSTANTIATE_TEST_SUITE_P(
    Table, AdsInterstitialGates,
    ::testing::Values(GateCase{.name = "Open", .served = true},
                      GateCase{.name = "Vip", .vip = true},
                      GateCase{.name = "VipForced", .vip = true, .forced = true},
                      GateCase{.name = "RemovedAds", .removedAds = true},
                      GateCase{.name = "RemovedAdsForced", .removedAds = true, .forced = true},
                      GateCase{.name = "Review", .review = true},
                      GateCase{.name = "ReviewForced", .review = true, .forced = true},
                      GateCase{.name = "BelowLevel", .totalComplete = 2, .adShowFromLevel = 3},
                      GateCase{.name = "BelowLevelForced", .totalComplete = 2, .adShowFromLevel = 3, .forced = true,
                               .served = true},
                      GateCase{.name = "AtLevel", .totalComplete = 3, .adShowFromLevel = 3, .served = true},
                      GateCase{.name = "NegativeLevelReadsZero", .adShowFromLevel = -4, .served = true},
                      GateCase{.name = "TooSoon", .recentAd = true},
                      GateCase{.name = "TooSoonForced", .recentAd = true, .forced = true, .served = true},
                      GateCase{.name = "TooSoonBelowLevelForced", .totalComplete = 0, .adShowFromLevel = 9,
                               .recentAd = true, .forced = true, .served = true}),
    [](const auto& row) { return std::string(row.param.name); });

// The threshold is base plus reduce for each watched ad, counting two ads at most. With 15 and 10
// that gives 15, 25 and 35 s for none, one and two ads, and still 35 s for forty. Despite its
// name, reduce lengthens the wait.
struct TimeCase {
  const char* name;
  float base, reduce;
  std::int64_t adsWatched;
  double secondsAgo;
  bool open;
};

class AdsTimeGate : public AdsGatesTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(AdsTimeGate, OpensWhenTheWholeSecondsReachTheThreshold) {
  const TimeCase& c = GetParam();
  hubConfig.set_timePlayToShowAd(c.base);
  hubConfig.set_timePlayToShowAdReduce(c.reduce);
  WatchedAds(hubProfile, c.adsWatched);
  LastAdSecondsAgo(c.secondsAgo);
  EXPECT_EQ(AdsManager::IsTimeToShowAds(), c.open);
  // Both spellings are public and have to give the same answer.
  EXPECT_EQ(AdsManager::isTimeToShowAds(), c.open);
}

// Elapsed time is cut to whole seconds before it is compared: 14.9 s counts as 14 and misses 15,
// and 15.9 s counts as 15 and misses 15.5. A last-ad time 30 s in the future keeps the gate shut.
INSTANTIATE_TEST_SUITE_P(Table, AdsTimeGate,
                         ::testing::Values(TimeCase{"NoAdsJustBefore", 15, 10, 0, 14.9, false},
                                           TimeCase{"NoAdsAtThreshold", 15, 10, 0, 15, true},
                                           TimeCase{"OneAdBefore", 15, 10, 1, 24, false},
                                           TimeCase{"OneAdAtThreshold", 15, 10, 1, 25, true},
                                           TimeCase{"TwoAdsBefore", 15, 10, 2, 34, false},
                                           TimeCase{"TwoAdsAtThreshold", 15, 10, 2, 35, true},
                                           TimeCase{"ManyAdsCapAtTwo", 15, 10, 40, 35, true},
                                           TimeCase{"FractionalThreshold", 15.5f, 0, 0, 15.9, false},
                                           TimeCase{"ClockSetBack", 15, 0, 0, -30, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// With no ad shown yet, the gate acts as if 600 s had passed: 600 reaches a threshold of 600 but
// not one of 601.
TEST_F(AdsGatesTest, FirstRequestOfARunPassesAnyThresholdUpTo600Seconds) {
  hubConfig.set_timePlayToShowAd(600.0f);
  EXPECT_TRUE(AdsManager::IsTimeToShowAds());
  hubConfig.set_timePlayToShowAd(601.0f);
  EXPECT_FALSE(AdsManager::IsTimeToShowAds());
}

// What one unit reports holds both gates shut, each status replacing the unit's last.
TEST_F(AdsGatesTest, AnAdOnScreenOrJustClosedHoldsBothTimeGatesShut) {
  // 1000 s is far beyond both 15 s thresholds, so only the unit's status can shut a gate below.
  LastAdSecondsAgo(1000);
  hubConfig.set_timePlayToShowOpenAd(15.0f);
  struct Row {
    AdEvent status;
    bool open;
  };
  // The order of the rows matters, since they share one unit. LoadRequest has to reopen the gates
  // after Close, and None after Show.
  for (const Row row : {Row{AdEvent::Show, false}, Row{AdEvent::ShowSuccess, false}, Row{AdEvent::Close, false},
                        Row{AdEvent::LoadRequest, true}, Row{AdEvent::ShowRequest, false},
                        Row{AdEvent::LoadAvaiable, true}, Row{AdEvent::Show, false}, Row{AdEvent::None, true}}) {
    AdsManager::SetStatus(AdMediation::IRON, AdType::Inter, row.status, "", "", "");
    Step();
    // Moves the last-ad time a further 1000 s back in each round, so that a time stamped while a
    // status was applied cannot be what shuts the gate.
    AdsManager::SetLastTimeShowAd(AdsManager::LastTimeShowAd() - 1000 * engine::Clock::TicksPerSecond);
    EXPECT_EQ(AdsManager::IsTimeToShowAds(), row.open) << Name(row.status);
    EXPECT_EQ(AdsManager::IsTimeToShowAdOpen(), row.open) << Name(row.status);
  }
}

// Statuses of other units, however late, neither reopen the gates under an ad nor shut them after.
TEST_F(AdsGatesTest, OtherUnitsStatusesDoNotMoveTheGatesOfAnAdOnScreen) {
  LastAdSecondsAgo(1000);
  // The three statuses are applied in this order within one frame. A gate that looked only at the
  // newest status would see None and open under the interstitial that is still showing.
  AdsManager::SetStatus(AdMediation::IRON, AdType::Inter, AdEvent::Show, "", "", "");
  AdsManager::SetStatus(AdMediation::ADMOB, AdType::Reward, AdEvent::LoadRequest, "", "", "");
  AdsManager::SetStatus(AdMediation::ADMOB, AdType::InterOpen, AdEvent::None, "", "", "");
  Step();
  EXPECT_FALSE(AdsManager::IsTimeToShowAds());
  AdsManager::ShowVideoReward(result.Callback(), "p", "i");
  EXPECT_EQ(result.calls, std::vector<std::string>{"ShowNotTime/Reward"});

  // Both units that showed an ad now move past their Close, the interstitial with LoadRequest and
  // the app-open ad with None, so neither holds the gates any longer.
  AdsManager::SetStatus(AdMediation::IRON, AdType::Inter, AdEvent::Close, "", "", "");
  AdsManager::SetStatus(AdMediation::IRON, AdType::Inter, AdEvent::LoadRequest, "", "", "");
  AdsManager::SetStatus(AdMediation::ADMOB, AdType::AppOpen, AdEvent::Show, "", "", "");
  AdsManager::SetStatus(AdMediation::ADMOB, AdType::AppOpen, AdEvent::Close, "", "", "");
  AdsManager::SetStatus(AdMediation::ADMOB, AdType::AppOpen, AdEvent::None, "", "", "");
  AdsManager::SetStatus(AdMediation::MAX, AdType::Inter, AdEvent::LoadAvaiable, "", "", "");
  Step();
  // Repeated after the closes, so that a recent last-ad time cannot shut the gate in place of a
  // unit.
  LastAdSecondsAgo(1000);
  // Confirms that the whole queue was applied, down to the status of a unit that showed nothing.
  ASSERT_EQ(AdsManager::LastAdEvent(), AdEvent::LoadAvaiable);
  EXPECT_TRUE(AdsManager::IsTimeToShowAds());
}

// A unit that goes quiet in any stage is given up with a warning, so the run's later ads still show.
struct QuietCase {
  const char* name;
  AdEvent last;
  // Seconds without a further status after which the facade stops waiting for the unit.
  float releasedAfter;
};

class AdsQuietUnit : public AdsGatesTest, public ::testing::WithParamInterface<QuietCase> {};

// Checks both sides of the limit: for 10 s the gate is still shut after 9 s and open after 10.1 s.
// The unit belongs to MAX, which is not in the registered network list, so a status counts whether
// or not its network is listed.
TEST_P(AdsQuietUnit, IsReleasedAfterItsTimeOut) {
  const QuietCase& c = GetParam();
  AdsManager::SetStatus(AdMediation::MAX, AdType::Inter, c.last, "", "", "");
  Step();
  runtime->RunFor(c.releasedAfter - 1.0f, 0.25f);
  // Set after the wait, because 9 s alone would not reach the 15 s threshold and the gate would be
  // shut for the wrong reason.
  LastAdSecondsAgo(1000);
  EXPECT_FALSE(AdsManager::IsTimeToShowAds());
  runtime->RunFor(1.1f, 0.25f);
  EXPECT_TRUE(AdsManager::IsTimeToShowAds());
  EXPECT_TRUE(log->Contains("[AdsManager] MAX Inter " + Name(c.last) + ": no status from the unit --> RELEASED"));
}

// An ad on screen may last three minutes; the short stages before and after it get ten seconds.
INSTANTIATE_TEST_SUITE_P(Stages, AdsQuietUnit,
                         ::testing::Values(QuietCase{"AboutToShow", AdEvent::ShowRequest, 10.0f},
                                           QuietCase{"OnScreen", AdEvent::Show, 180.0f},
                                           QuietCase{"JustClosed", AdEvent::Close, 10.0f}),
                         [](const auto& row) { return std::string(row.param.name); });

// A unit that reports its own ShowRequest (an app-open ad about to show) holds both time gates and
// rewarded requests off. The facade's own ShowRequest holds nothing once its request has ended, even
// when the bus hears nothing after it.
TEST_F(AdsGatesTest, AUnitsShowRequestHoldsTheGatesAnEndedRequestsDoesNot) {
  LastAdSecondsAgo(1000);
  AdsManager::SetStatus(AdMediation::ADMOB, AdType::AppOpen, AdEvent::ShowRequest, "", "", "");
  Step();
  EXPECT_FALSE(AdsManager::IsTimeToShowAds());
  EXPECT_FALSE(AdsManager::IsTimeToShowAdOpen());
  AdsManager::ShowVideoReward(result.Callback(), "p", "i");
  EXPECT_EQ(result.calls, std::vector<std::string>{"ShowNotTime/Reward"});
  // A unit that announced a show and then could not deliver it lets go of the gates at once, with
  // no time-out.
  AdsManager::SetStatus(AdMediation::ADMOB, AdType::AppOpen, AdEvent::ShowNotAvailable, "", "", "");
  Step();
  EXPECT_TRUE(AdsManager::IsTimeToShowAds());

  AdsManager::ShowVideoReward(result.Callback(), "p", "i");
  facade.iron->Answer(AdEvent::ShowNotAvailable, AdType::Reward);  // told to the caller only
  Step();
  // The bus still ends on ShowRequest, because the answer went to the caller alone. The gates must
  // therefore follow the ended request and not the last event.
  ASSERT_EQ(AdsManager::LastAdEvent(), AdEvent::ShowRequest);
  EXPECT_TRUE(AdsManager::IsTimeToShowAds());
  EXPECT_TRUE(AdsManager::IsTimeToShowAdOpen());
  // Drops the earlier refusal and failure, so an empty log below means that the new request was
  // accepted.
  result.calls.clear();
  AdsManager::ShowVideoReward(result.Callback(), "p", "i");
  EXPECT_TRUE(result.calls.empty());
  EXPECT_EQ(facade.iron->calls.back(), "ShowVideoRewarded:p/i");
}

// The same 20.25 s gives opposite answers: 20 whole seconds miss the 30 s open-ad threshold but
// reach the interstitial's 15 s. The log line rounds to one decimal, hence 20.3, while the
// decision uses whole seconds.
TEST_F(AdsGatesTest, OpenAdGateUsesItsOwnThresholdAndLogsItsLine) {
  // Warnings are printed only while debugging is on.
  AdsManager::SetIsDebug(true);
  hubConfig.set_timePlayToShowOpenAd(30.0f);
  LastAdSecondsAgo(20.25);
  log->Clear();
  EXPECT_FALSE(AdsManager::IsTimeToShowAdOpen());
  EXPECT_EQ(log->messages(LogType::Warning),
            std::vector<std::string>{"[AdsManager] ----------------> isTimeToShowAdOpen:  False - totalTimePlay: 20.3"
                                     " - timePlayToShowAds: 30 is Inter is None --> return FALSE"});
  log->Clear();
  EXPECT_TRUE(AdsManager::IsTimeToShowAds());
  EXPECT_EQ(log->messages(LogType::Warning),
            std::vector<std::string>{"[AdsManager] ----------------> timePlayToShowAds: True - totalTimePlay: 20.3"
                                     " - timePlayToShowAds: 15 is Inter is None --> return TRUE"});
}

// Five interstitials and no rewarded ad give 5.001 / 1, which reaches the ratio of 5, so the
// request is served and put on the bus as a rewarded one.
TEST_F(AdsGatesTest, RatioRuleServesInterstitialRequestsAsRewardedOnes) {
  AdsManager::SetTotalInterSuccess(5);
  AdsManager::ShowInterstitial(result.Callback(), "end", "complete");
  Step();
  EXPECT_EQ(facade.iron->calls.back(), "ShowVideoRewarded:end/complete");
  EXPECT_EQ(bus, std::vector<std::string>{"Reward/ShowRequest"});
  // Ends the pending show; otherwise the next request would be refused with ShowNotTime whatever
  // the ratio.
  facade.iron->Answer(AdEvent::ShowFailed, AdType::Reward);

  AdsManager::SetTotalRewardSuccess(1);  // 5.001 / 2 is below 5: back to interstitials
  AdsManager::ShowInterstitial(result.Callback(), "end", "complete");
  EXPECT_EQ(facade.iron->calls.back(), "ShowInterstitial:end/complete");
}

// Any count would reach a ratio of zero, so zero has to switch the rule off. The call also shows
// the default placement and item names.
TEST_F(AdsGatesTest, RatioZeroNeverConverts) {
  AdsManager::SetSettingsAds(RegisterSettings({AdMediation::IRON}, 0.0f));
  AdsManager::SetTotalInterSuccess(1000);
  AdsManager::ShowInterstitial(result.Callback());
  EXPECT_EQ(facade.iron->calls.back(), "ShowInterstitial:default/default");
}

// Sets every condition that refuses an interstitial at once. A rewarded request is held off only
// by a show in progress, not by these.
TEST_F(AdsGatesTest, RewardedRequestsHaveNoProfileLevelOrTimeGate) {
  hubProfile.set_isVIP(true);
  hubProfile.set_isRemovedAds(true);
  inReview = true;
  hubConfig.set_adShowFromLevel(10);
  LastAdSecondsAgo(1);
  AdsManager::ShowVideoReward(result.Callback(), "booster", "nitro");
  EXPECT_TRUE(result.calls.empty());
  EXPECT_EQ(facade.iron->calls.back(), "ShowVideoRewarded:booster/nitro");
}

// Nothing is cached between calls: the amount goes from 500 to 750 after ten watched ads, and to
// 1000 as soon as the configuration changes.
TEST_F(AdsGatesTest, RewardAmountReadsTheConfigurationAndTheProfile) {
  EXPECT_EQ(AdsManager::SoftCurrencyByReward(), 500);
  WatchedAds(hubProfile, 10);
  EXPECT_EQ(AdsManager::SoftCurrencyByReward(), 750);
  hubConfig.set_rewardByAd(200);
  hubConfig.set_rewardLevelScale(1.0f);
  EXPECT_EQ(AdsManager::SoftCurrencyByReward(), 1000);
}

// Built on the plain fixture, because AdsGatesTest would install the hub. No facade object exists
// either, so the static accessors must work without one.
TEST_F(AdsTest, BeforeTheHubTheFacadeUsesItsOwnConfigurationAndAFreshProfile) {
  GameConfig& config = AdsManager::GameConfig();
  EXPECT_FLOAT_EQ(config.timePlayToShowAd(), 15.0f);
  EXPECT_FLOAT_EQ(config.timePlayToShowAdReduce(), 0.0f);
  EXPECT_FLOAT_EQ(config.timeToWaitOpenAd(), 5.0f);
  EXPECT_FLOAT_EQ(config.timePlayToShowOpenAd(), 15.0f);
  EXPECT_EQ(AdsManager::UserData().adTotal(), 0);
  EXPECT_EQ(AdsManager::SoftCurrencyByReward(), 500);
  EXPECT_TRUE(AdsManager::IsTimeToShowAds());
  AdsManager::SetLastTimeShowAd(engine::Clock::NowTicks() - 14 * engine::Clock::TicksPerSecond);
  EXPECT_FALSE(AdsManager::IsTimeToShowAds()) << "15 s gate, no reduction";

  InstallHub();
  // Compares addresses: the facade hands out the hub's own objects, so later changes in the hub
  // are seen without a refresh.
  EXPECT_EQ(&AdsManager::GameConfig(), &hubConfig);
  EXPECT_EQ(&AdsManager::UserData(), &hubProfile);
}

// Ads watched before the hub has loaded count on the facade's own profile, but the reward stays the
// hub's answer for no profile.
TEST_F(AdsTest, BeforeTheHubTheRewardAmountIsTheNewPlayersWhateverWasWatched) {
  RegisterSettings();
  CreateFacade();
  for (int i = 0; i < 10; ++i)
    AdsManager::SetStatus(AdMediation::IRON, AdType::Reward, AdEvent::ShowSuccess, "p", "i", "");
  Step();
  ASSERT_EQ(AdsManager::UserData().adTotal(), 10);
  // Ten watched ads would be worth 750 on a hub profile, as the end of this test shows.
  EXPECT_EQ(AdsManager::SoftCurrencyByReward(), 500);
  EXPECT_EQ(AdsManager::SoftCurrencyByReward(), DataManager::SoftCurrencyByReward());
  InstallHub();
  // Rewarded ads weigh the same as interstitials in the amount: ten of either give 750.
  hubProfile.set_adRewarded(10);
  EXPECT_EQ(AdsManager::SoftCurrencyByReward(), 750);
}

}  // namespace
}  // namespace tarmac::test

// Which network and format serve a request: every row of the fall-through for each default network,
// the fallback events, the backup AdMob start and the consent run left for a later request.
#include "ads/AdsWaterfall.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/startup/UMP.hpp"
#include "sdk/ConsentPlatform.hpp"
#include "tests/ads/AdsFixture.hpp"

namespace tarmac::test {
namespace {

using M = AdMediation;

// What is ready: "IRON.Inter", "MAX.Reward", "ADMOB.RewardInter", ...
struct RouteCase {
  // Becomes the parameter part of the generated test name, so it must be unique in the table and
  // hold only letters, digits and underscores.
  const char* name;
  AdType request;
  // The networks in order of preference, handed to RegisterSettings. The groups of rows below are
  // arranged by its first entry.
  std::vector<M> list;
  // Each token is split at its first dot: network before, format after. A format other than Inter
  // or Reward sets the rewarded interstitial flag, and a network other than IRON or MAX selects
  // the AdMob fake.
  std::vector<const char*> ready;
  const char* served;  // the adapter's call, "IRON ShowInterstitial"; "" when the request ends at once
  // Names are expected after a cut to 32 characters. ad_reward_max_admob_reward_inter has exactly
  // 32 and stays whole, while ad_reward_iron_admob_reward_inter would have 33 and is expected
  // without its last letter.
  const char* event;   // the fallback event as analytics receives it; "" for none
  const char* line;    // the line that says how the request went
  // An entry that starts with ADMOB expects one AdMob start followed by the named unit call;
  // "consent" expects one reset of the platform and no AdMob start; "" expects neither.
  const char* backup;  // "ADMOB InterInit", "consent" or ""
  // The flags from here on are filled by position. A row that needs a late one must spell out all
  // those before it: true, false, false, true, true, true reaches ironInterLoading. A bool
  // inserted in the middle would shift the meaning of such rows and still compile.
  bool consent = true;
  // Passes over a ready IronSource interstitial when AdMob has one. With nothing ready at AdMob,
  // IronSource still serves and the AdMob backup is started.
  bool forceBackup = false;
  // Lets a rewarded ad answer an interstitial request, but only one of the default network: with
  // IronSource first, a ready AdMob reward is still passed over.
  bool interToReward = false;
  // Off, it stops the backup start when IronSource is first, as InterBackupSwitchedOff expects.
  // With AdMob first, InterInit is expected even when it is off.
  bool useBackup = true;
  bool useBackupRewardInter = true;
  // A pending IronSource load ends an interstitial request without a backup start, while a
  // rewarded request in the same state still starts AdMob's RewardInit.
  bool ironInterLoading = false;
  // Says that AdMob's interstitial unit was already initialised, which moves the backup on to
  // RewardInterInit.
  bool admobInterPrepared = false;
};

// MAX is missing on purpose here: InterMaxOffTheList marks its interstitial ready and expects that
// nothing uses it.
const std::vector<M> kIronAdmob{M::IRON, M::ADMOB};
const std::vector<M> kMaxIronAdmob{M::MAX, M::IRON, M::ADMOB};
const std::vector<M> kAdmobIron{M::ADMOB, M::IRON};
constexpr AdType I = AdType::Inter;
constexpr AdType R = AdType::Reward;

// Rows with nothing ready still name a served call, because the request then goes to the first
// network of the list, which has to answer the caller itself.
const RouteCase kRoutes[] = {
    // Interstitial, IronSource first.
    {"InterIronServes", I, kIronAdmob, {"IRON.Inter", "ADMOB.Inter"}, "IRON ShowInterstitial", "",
     "[AdsManager] ShowInterstitial IRON Show", ""},
    {"InterForcedBackupSkipsIron", I, kIronAdmob, {"IRON.Inter", "ADMOB.Inter"}, "ADMOB ShowInterstitial",
     "ad_inter_iron_admob_inter", "[AdsManager] ShowInterstitial IRON --> ADMOB Show Inter", "", true, true},
    {"InterForcedBackupNothingElse", I, kIronAdmob, {"IRON.Inter"}, "IRON ShowInterstitial", "",
     "[AdsManager] ShowInterstitial IRON --> NOT AVAIABLE --> Try init AdUseBackup", "ADMOB InterInit", true, true},
    {"InterIronToMax", I, {M::IRON, M::MAX}, {"MAX.Inter"}, "MAX ShowInterstitial", "ad_inter_iron_max",
     "[AdsManager] ShowInterstitial IRON --> MAX Show", ""},
    {"InterMaxOffTheList", I, kIronAdmob, {"MAX.Inter"}, "IRON ShowInterstitial", "",
     "[AdsManager] ShowInterstitial IRON --> NOT AVAIABLE --> Try init AdUseBackup", "ADMOB InterInit"},
    {"InterIronToAdmobRewardInter", I, kIronAdmob, {"ADMOB.RewardInter"}, "ADMOB ShowRewardedInterstitial",
     "ad_inter_iron_admob_reward_inter", "[AdsManager] ShowInterstitial IRON --> ADMOB Show Reward Inter", ""},
    {"InterIronToOwnReward", I, kIronAdmob, {"IRON.Reward"}, "IRON ShowVideoRewarded", "ad_inter_reward",
     "[AdsManager] ShowInterstitial IRON --> IRON Reward", "", true, false, true},
    {"InterAdmobRewardIsNoFallbackOfIron", I, kIronAdmob, {"ADMOB.Reward"}, "IRON ShowInterstitial", "",
     "[AdsManager] ShowInterstitial IRON --> NOT AVAIABLE --> Try init AdUseBackup", "ADMOB InterInit", true, false,
     true},
    {"InterIronLoadingQueuesNothing", I, kIronAdmob, {}, "IRON ShowInterstitial", "",
     "[AdsManager] ShowInterstitial IRON Inter --> IS LOADING", "", true, false, false, true, true, true},
    {"InterNoConsentGathersAgain", I, kIronAdmob, {}, "IRON ShowInterstitial", "",
     "[AdsManager] ShowInterstitial IRON --> ADMOB --> CanRequestAds: FALSE --> RESET", "consent", false},
    {"InterBackupRewardInterWhenInterPrepared", I, kIronAdmob, {}, "IRON ShowInterstitial", "",
     "[AdsManager] ShowInterstitial IRON --> NOT AVAIABLE --> ADMOB Init InterReward", "ADMOB RewardInterInit", true,
     false, false, true, true, false, true},
    {"InterBackupSwitchedOff", I, kIronAdmob, {}, "IRON ShowInterstitial", "",
     "[AdsManager] ShowInterstitial IRON --> NOT AVAIABLE --> Try init AdUseBackup", "", true, false, false, false,
     false},
    // Interstitial, MAX first (its own ad is never ready).
    {"InterMaxToIron", I, kMaxIronAdmob, {"IRON.Inter"}, "IRON ShowInterstitial", "ad_inter_max_iron",
     "[AdsManager] ShowInterstitial MAX --> IRON Show", ""},
    {"InterMaxToAdmobInter", I, kMaxIronAdmob, {"ADMOB.Inter"}, "ADMOB ShowInterstitial", "ad_inter_max_admob_reward",
     "[AdsManager] ShowInterstitial MAX --> ADMOB Show", ""},
    {"InterMaxNothing", I, kMaxIronAdmob, {}, "MAX ShowInterstitial", "",
     "[AdsManager] ShowInterstitial MAX --> NOT AVAIABLE --> Try init AdUseBackup", "ADMOB InterInit"},
    // Interstitial, AdMob first.
    {"InterAdmobServes", I, kAdmobIron, {"ADMOB.Inter", "IRON.Inter"}, "ADMOB ShowInterstitial", "",
     "[AdsManager] ShowInterstitial ADMOB show", ""},
    {"InterAdmobRewardInter", I, kAdmobIron, {"ADMOB.RewardInter"}, "ADMOB ShowRewardedInterstitial",
     "ad_inter_admob_reward_inter", "[AdsManager] ShowInterstitial ADMOB --> ADMOB Show", ""},
    {"InterAdmobServedAsReward", I, kAdmobIron, {"ADMOB.Reward"}, "ADMOB ShowVideoRewarded", "ad_inter_reward",
     "[AdsManager] ShowInterstitial ADMOB Inter --> ADMOB Reward", "", true, false, true},
    {"InterAdmobNothingInitsWhateverTheBackupFlag", I, kAdmobIron, {"IRON.Inter"}, "ADMOB ShowInterstitial", "",
     "[AdsManager] ShowInterstitial ADMOB Inter --> NOT AVAIABLE --> Try call show again", "ADMOB InterInit", true,
     false, false, false},
    {"InterAdmobNoConsent", I, kAdmobIron, {}, "ADMOB ShowInterstitial", "",
     "[AdsManager] ShowInterstitial ADMOB --> CanRequestAds: FALSE --> RESET", "consent", false},
    // Rewarded, IronSource first.
    {"RewardIronServes", R, kIronAdmob, {"IRON.Reward", "ADMOB.Reward"}, "IRON ShowVideoRewarded", "", "", ""},
    {"RewardIronToMax", R, {M::IRON, M::MAX}, {"MAX.Reward"}, "MAX ShowVideoRewarded", "ad_reward_iron_max",
     "[AdsManager] ShowVideoReward IRON --> MAX", ""},
    {"RewardIronToAdmobReward", R, kIronAdmob, {"ADMOB.Reward"}, "ADMOB ShowVideoRewarded",
     "ad_reward_iron_admob_reward", "[AdsManager] ShowVideoReward IRON --> ADMOB", ""},
    {"RewardIronToAdmobRewardInterCutTo32", R, kIronAdmob, {"ADMOB.RewardInter"}, "ADMOB ShowRewardedInterstitial",
     "ad_reward_iron_admob_reward_inte", "[AdsManager] ShowVideoReward IRON --> ADMOB", ""},
    {"RewardIronNothingHasNoLoadingCheck", R, kIronAdmob, {}, "IRON ShowVideoRewarded", "",
     "[AdsManager] ShowVideoReward IRON --> NOT AVAIABLE --> ADMOB Init Reward", "ADMOB RewardInit", true, false,
     false, true, true, true},
    {"RewardIronNoConsent", R, kIronAdmob, {}, "IRON ShowVideoRewarded", "",
     "[AdsManager] ShowVideoReward IRON --> ADMOB --> CanRequestAds: FALSE --> RESET", "consent", false},
    // Rewarded, MAX first.
    {"RewardMaxToAdmobRewardInter", R, kMaxIronAdmob, {"ADMOB.RewardInter"}, "ADMOB ShowRewardedInterstitial",
     "ad_reward_max_admob_reward_inter", "[AdsManager] ShowVideoReward MAX --> ADMOB RewardInter", ""},
    {"RewardMaxNothing", R, kMaxIronAdmob, {}, "MAX ShowVideoRewarded", "",
     "[AdsManager] ShowVideoReward MAX Inter --> NOT AVAIABLE --> Try init AdUseBackup", "ADMOB RewardInit"},
    // Rewarded, AdMob first.
    {"RewardAdmobServes", R, kAdmobIron, {"ADMOB.Reward"}, "ADMOB ShowVideoRewarded", "",
     "[AdsManager] ShowVideoReward ADMOB Show", ""},
    {"RewardAdmobRewardInter", R, kAdmobIron, {"ADMOB.RewardInter"}, "ADMOB ShowRewardedInterstitial",
     "ad_reward_admob_reward_inter", "[AdsManager] ShowVideoReward ADMOB --> ADMOB RewardInter", ""},
    {"RewardAdmobNoConsentStillTries", R, kAdmobIron, {}, "ADMOB ShowVideoRewarded", "",
     "[AdsManager] ShowVideoReward ADMOB --> NOT AVAIABLE --> Try call show again", "consent", false},
    {"RewardAdmobNothing", R, kAdmobIron, {"IRON.Reward"}, "ADMOB ShowVideoRewarded", "",
     "[AdsManager] ShowVideoReward ADMOB --> NOT AVAIABLE --> ADMOB Init Reward", "ADMOB RewardInit"},
};

// Runs one facade over three fake networks for each row and reads the outcome from their call
// lists, the analytics events, the log and the consent platform.
class AdsWaterfallRoutes : public AdsTest, public ::testing::WithParamInterface<RouteCase> {
 protected:
  static sdk::ConsentPlatform& platform() { return sdk::ConsentPlatform::Current(); }

  // Any name other than IRON and MAX yields the AdMob fake, so a misspelt network in a row is not
  // reported here.
  FakeAdsAdapter* ByName(const Facade& f, const std::string& network) {
    return network == "IRON" ? f.iron : network == "MAX" ? f.max : f.admob;
  }

  // "NETWORK Call" for every show entry any adapter was asked for.
  std::vector<std::string> Shows(const Facade& f) {
    // The result is grouped by network, not by time. Each entry loses the part from the colon on:
    // "ShowInterstitial:End/Level" on the IronSource fake becomes "IRON ShowInterstitial".
    // DOShowAppOpen does not begin with "Show" and is left out.
    std::vector<std::string> shows;
    for (FakeAdsAdapter* a : {f.iron, f.max, f.admob})
      for (const std::string& call : a->calls)
        if (call.starts_with("Show")) shows.push_back(Name(a->network) + " " + call.substr(0, call.find(':')));
    return shows;
  }

  // The events sent since `from`, without the bus's status events and the consent run's.
  std::vector<sdk::AnalyticsService::Event> EventsSince(std::size_t from) {
    std::vector<sdk::AnalyticsService::Event> sent;
    const auto& all = service().events();
    for (std::size_t i = from; i < all.size(); ++i) {
      // Only these prefixes are dropped. Fallback names such as ad_inter_iron_max or
      // ad_inter_reward pass, as neither continues with "show".
      const std::string& e = all[i].name;
      if (!e.starts_with("ad_inter_show") && !e.starts_with("ad_reward_show") && !e.starts_with("ump"))
        sent.push_back(all[i]);
    }
    return sent;
  }
  std::vector<std::string> Names(const std::vector<sdk::AnalyticsService::Event>& events) {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
  }
};

// Prepares settings, consent and readiness, sends one request, lets three steps pass and then
// checks five results: the show call, the caller's answer, the fallback event, the log line and
// the backup start.
TEST_P(AdsWaterfallRoutes, ServeOnceSendTheirFallbackAndLeaveABackup) {
  const RouteCase& c = GetParam();
  ReadyGateway();
  RegisterSettings(c.list);
  InstallHub();
  hubConfig.set_forceInterToReward(c.interToReward);
  hubConfig.set_adUseBackup(c.useBackup);
  hubConfig.set_adUseBackupRewardInter(c.useBackupRewardInter);
  hubProfile.totalComplete = 99;
  engine::GameObject::Create("UMP")->AddComponent<UMP>();
  // Rows with consent set to false leave the choice unrecorded, which leads the request into the
  // consent branch where nothing is ready.
  if (c.consent) platform().RememberChoice(sdk::ConsentChoice::Personalised);
  const Facade f = CreateFacade();
  AdsManager::SetIsInit(true);
  AdsManager::SetTestForceBackup(c.forceBackup);
  // Readiness is set only after the facade exists, because the flags live on the fakes it returns.
  // "ADMOB.RewardInter" becomes the AdMob fake and the format "RewardInter".
  for (const std::string token : c.ready) {
    FakeAdsAdapter* a = ByName(f, token.substr(0, token.find('.')));
    // The conditional below yields the flag itself, not a copy, so the assignment at its end sets
    // exactly one flag per token.
    const std::string format = token.substr(token.find('.') + 1);
    (format == "Inter" ? a->interReady : format == "Reward" ? a->rewardReady : a->rewardInterReady) = true;
  }
  if (c.ironInterLoading) f.iron->statusInter = AdEvent::LoadRequest;
  f.admob->initInter = c.admobInterPrepared;
  // With no frames to wait, a backup start runs through to its unit call within the three steps
  // below instead of spending the fake's default two frames first.
  f.admob->initFrames = 0;
  // Counted after all the setup, so that events sent while the facade and hub were built are not
  // taken for the request's own.
  const std::size_t eventsBefore = service().events().size();
  ResultLog caller;

  if (c.request == AdType::Inter) AdsManager::ShowInterstitial(caller.Callback(), "End", "Level", true);
  else AdsManager::ShowVideoReward(caller.Callback(), "End", "Level");
  Step(3);

  if (*c.served) {
    // Comparing with a one-element list also proves that no second adapter was asked and that the
    // serving one was asked once.
    EXPECT_EQ(Shows(f), std::vector<std::string>{c.served});
    // The fakes store the callback and do not call it by themselves, so any result here would come
    // from the waterfall and reach the caller in addition to the network's own answer.
    EXPECT_TRUE(caller.calls.empty()) << "the serving adapter answers";
    const std::string served = c.served;
    // The full entry is searched this time: "IRON ShowInterstitial" leads to
    // "ShowInterstitial:End/Level" in the IronSource fake's list.
    const auto& calls = ByName(f, served.substr(0, served.find(' ')))->calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), served.substr(served.find(' ') + 1) + ":End/Level"), calls.end())
        << "the caller's placement and item go with the request";
  } else {
    EXPECT_TRUE(Shows(f).empty());
    EXPECT_EQ(caller.calls, std::vector<std::string>{"ShowNotAvailable/" + Name(c.request)});
  }
  const auto sent = EventsSince(eventsBefore);
  const std::vector<std::string> events = Names(sent);
  if (*c.event) {
    // An assertion that stops the test, since the next line takes the first event and needs the
    // list to be non-empty.
    ASSERT_EQ(events, std::vector<std::string>{c.event});
    const auto& params = sent.front().parameters;
    ASSERT_TRUE(params.has_value());
    const auto type = std::find_if(params->begin(), params->end(), [](const auto& p) { return p.name == "type"; });
    ASSERT_NE(type, params->end());
    EXPECT_EQ(std::get<std::string>(type->value), "inter") << "the fallback type is Inter for both kinds";
  } else {
    // Other events may be sent in these rows; only names with a fallback prefix count as a
    // failure.
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const std::string& e) {
      return e.starts_with("ad_inter_") || e.starts_with("ad_reward_");
    })) << ::testing::PrintToString(events);
  }
  // An empty line means that the row makes no claim about the log, not that nothing was logged.
  if (*c.line) {
    EXPECT_TRUE(log->Contains(c.line)) << "the line prints outside the developer mode too";
  }

  const std::string backup = c.backup;
  const auto& admobCalls = f.admob->calls;
  // Matches the entry made when the start begins. The fake adds "DOInit:done" as a separate entry,
  // which this comparison ignores.
  const bool admobStarted = std::find(admobCalls.begin(), admobCalls.end(), "DOInit") != admobCalls.end();
  // Checked for every row, so a reset in a row that expects none fails as well.
  EXPECT_EQ(platform().resets(), backup == "consent" ? 1 : 0);
  EXPECT_EQ(admobStarted, backup.starts_with("ADMOB"));
  if (backup.starts_with("ADMOB")) {
    EXPECT_EQ(std::count(admobCalls.begin(), admobCalls.end(), "DOInit"), 1) << "one backup start per request";
    // The first six characters are "ADMOB ", so "ADMOB InterInit" leaves "InterInit". Being the
    // last entry, the unit call must follow both the finished start and any show sent to AdMob.
    EXPECT_EQ(admobCalls.back(), backup.substr(6));
  }
}

// Uses the row's name instead of an index, so a failing row can be found and filtered by name.
INSTANTIATE_TEST_SUITE_P(Rows, AdsWaterfallRoutes, ::testing::ValuesIn(kRoutes),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tarmac::test

// Pausing around full-screen ads, and the part of the status bus the gates rely on: the last-status
// memory, the run and profile counters, the time of the last ad, the common analytics parameters and
// the events sent for each status.
#include <optional>
#include <thread>

#include "ads/AdsManager.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/threading/MainThreadDispatcher.hpp"
#include "framework/StringExtend.hpp"
#include "tests/ads/AdsFixture.hpp"
#include "tests/ads/AdsToastScene.hpp"

namespace tarmac::test {
namespace {

using engine::LogType;

// Sends pause requests and ad statuses into the static AdsManager and checks what comes out: time
// scale and audio, counters, the recorded bus, overlay notices, AdMob backup calls and analytics
// events. Nothing happens inside the call itself: a request is queued and handled on a later
// Step(). A status needs a facade to be handled, and its analytics events are queued once more, so
// tests that read them step a second time. Run counters live in AdsManager and all-time counters
// in the hub profile; a success moves both.
TEST_F(AdsTest, PauseAppStopsAudioThenTimeAndResumesTimeThenAudio) {
  // The scale each audio switch sees tells the order: audio pauses at 1, and resumes at 1.
  std::vector<std::string> steps;
  // Replaces the real audio switch with one that notes the time scale at the moment it is called.
  // Were time stopped before the audio, or the audio resumed before time, the note would read
  // "time:0" in place of "time:1".
  AdsManager::SetPauseTargets({[&](bool paused) {
    steps.push_back(std::string(paused ? "audio:pause" : "audio:play") +
                    " at time:" + engine::text::ToString(engine::Time::timeScale()));
  }});
  AdsManager::PauseApp(true);
  EXPECT_TRUE(steps.empty()) << "queued to the main-thread dispatcher";
  Step();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  AdsManager::PauseApp(false);
  Step();
  EXPECT_EQ(steps, (std::vector<std::string>{"audio:pause at time:1", "audio:play at time:1"}));
  EXPECT_EQ(log->messages(LogType::Log),
            (std::vector<std::string>{"PauseApp True", "PauseApp False"}));
}

TEST_F(AdsTest, AFullScreenAdGivesBackTheSlowMotionHeldBeforeIt) {
  // The popup's 0.25 and the ad's 0 are held together, and the ad's 0 wins while both are there.
  // Ending the ad must uncover 0.25, not reset the scale to 1; only releasing the popup gives 1
  // back.
  engine::TimeScaleRequest popup = engine::TimeScaleOwner::Slow("popup", 0.25f);
  AdsManager::PauseApp(true);
  // A repeated pause must not stack. The single PauseApp(false) below has to undo both calls, or
  // the game would stay frozen after the ad.
  AdsManager::PauseApp(true);
  Step();
  EXPECT_TRUE(engine::AudioListener::pause());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  AdsManager::PauseApp(false);
  Step();
  EXPECT_FALSE(engine::AudioListener::pause());
  EXPECT_EQ(engine::Time::timeScale(), 0.25f);
  popup.Release();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(engine::TimeScaleOwner::Holders().empty()) << "a second pause took no second request";
}

TEST_F(AdsTest, PauseRequestsFromAnotherThreadRunOnTheMainThread) {
  engine::MainThreadDispatcher::Initialize();
  // Joining before Step() makes sure the request is already queued when the frame runs, so the
  // test does not depend on thread timing.
  std::thread([] { AdsManager::PauseApp(true); }).join();
  Step();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

class AdsStatusTest : public AdsTest {
 protected:
  // Settings and hub are put in place before the facade is created. The bus is recorded last, so a
  // test's list starts with its own reports.
  void SetUp() override {
    RegisterSettings();
    InstallHub();
    f = CreateFacade();
    RecordBus();
  }
  // Reports with fixed placement, item and unit, and runs the one frame that handles the status.
  // Tests that read analytics events add a Step() of their own.
  void Report(AdType type, AdEvent event, AdMediation network = AdMediation::IRON) {
    AdsManager::SetStatus(network, type, event, "Garage", "Wheel_01", "Unit-A");
    Step();
  }
  Facade f{};
};

TEST_F(AdsStatusTest, ARewardedSuccessCountsAndMovesTheTimeOfTheLastAd) {
  const std::int64_t before = AdsManager::LastTimeShowAd();
  // Moves the clock away from the starting value; without it the check that the time of the last
  // ad grew could not tell an update from none.
  AdvanceSeconds(30);
  Report(AdType::Reward, AdEvent::ShowSuccess);
  EXPECT_EQ(AdsManager::TotalRewardSuccess(), 1);
  EXPECT_EQ(AdsManager::TotalInterSuccess(), 0);
  EXPECT_EQ(AdsManager::TotalSuccess(), 1);
  EXPECT_EQ(hubProfile.adRewarded(), 1);
  EXPECT_EQ(AdsManager::LastTimeShowAd(), engine::Clock::NowTicks());
  EXPECT_GT(AdsManager::LastTimeShowAd(), before);
  EXPECT_EQ(AdsManager::LastAdEvent(), AdEvent::ShowSuccess);
  EXPECT_EQ(AdsManager::LastAdType(), AdType::Reward);
  EXPECT_EQ(AdsManager::LastMediation(), AdMediation::IRON);

  // The second success comes from another format and network. It raises the interstitial counters
  // and leaves the rewarded one at 1, so the run total becomes 1 + 1 = 2.
  Report(AdType::AppOpen, AdEvent::ShowSuccess, AdMediation::ADMOB);
  EXPECT_EQ(AdsManager::TotalInterSuccess(), 1) << "an app-open ad counts as interstitial-like";
  EXPECT_EQ(hubProfile.adInterstitial(), 1);
  EXPECT_EQ(AdsManager::TotalSuccess(), 2);
}

// The banner and MREC reports still reach the bus, but the remembered status stays at the
// interstitial's LoadRequest. A banner click during a full-screen ad therefore cannot overwrite
// what the gates read.
TEST_F(AdsStatusTest, OnlyFullScreenFormatsMoveTheLastStatus) {
  Report(AdType::Inter, AdEvent::LoadRequest);
  Report(AdType::Banner, AdEvent::Click);
  Report(AdType::Mrec, AdEvent::Show);
  EXPECT_EQ(AdsManager::LastAdEvent(), AdEvent::LoadRequest);
  EXPECT_EQ(AdsManager::LastAdType(), AdType::Inter);
  EXPECT_EQ(bus, (std::vector<std::string>{"Inter/LoadRequest", "Banner/Click", "Mrec/Show"}));
}

TEST_F(AdsStatusTest, ReachabilityIsSampledAtLoadAndShowRequests) {
  EXPECT_EQ(AdsManager::InternetStatus(), "Wifi") << "sampled on the facade's first frame";
  engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  // Neither of these two samples the network: the first is a full-screen format but no request,
  // the second a request but for a banner. The stored text therefore stays "Wifi" although the
  // device is already on carrier data.
  Report(AdType::Inter, AdEvent::LoadAvaiable);
  Report(AdType::Banner, AdEvent::LoadRequest);
  EXPECT_EQ(AdsManager::InternetStatus(), "Wifi");
  Report(AdType::Inter, AdEvent::LoadRequest);
  EXPECT_EQ(AdsManager::InternetStatus(), "Carrier");
  engine::Application::set_internetReachability(engine::NetworkReachability::NotReachable);
  Report(AdType::Reward, AdEvent::ShowRequest);
  EXPECT_EQ(AdsManager::InternetStatus(), "None");
}

// Built on the plain fixture, which creates no facade. The status must leave no trace at all: no
// bus entry and no remembered event.
TEST_F(AdsTest, AStatusWithoutAFacadeIsDropped) {
  RecordBus();
  AdsManager::SetStatus(AdMediation::IRON, AdType::Inter, AdEvent::Show, "", "", "");
  Step();
  EXPECT_TRUE(bus.empty());
  EXPECT_EQ(AdsManager::LastAdEvent(), AdEvent::None);
}

// Two totals stand side by side here. in_session is the run's count, set to 7, while ad_total is
// the profile's 3 interstitials + 2 rewarded = 5. The placement is lower-cased, an empty item
// becomes "default" and an empty id becomes "empty". The order is compared too, so a reordered
// list fails.
TEST_F(AdsStatusTest, ParamsBaseCarriesTheCommonParametersInOrder) {
  hubProfile.set_session(4);
  hubProfile.set_adInterstitial(3);
  hubProfile.set_adRewarded(2);
  AdsManager::SetTotalSuccess(7);
  const AnalyticsParameters p = AdsManager::ParamsBase(AdType::RewardInter, "Garage", "", AdMediation::ADMOB, "");
  std::vector<std::string> text;
  for (const auto& [key, value] : p) text.push_back(key + "=" + value.DisplayText());
  EXPECT_EQ(text, (std::vector<std::string>{"internet=Wifi", "in_session=7", "session=4", "ad_interstitial=3",
                                            "ad_rewarded=2", "ad_total=5", "ad_platform=ADMOB", "placement=garage",
                                            "item=default", "id=empty", "type=RewardInter"}));
}

// The profile starts at zero, so this first success is all-time number 1 and brings
// "ad_success_01" along with the plain "ad_success".
TEST_F(AdsStatusTest, EveryStatusGoesToAnalyticsAndSuccessesReachTheirMilestone) {
  ReadyGateway();
  Report(AdType::Inter, AdEvent::ShowSuccess);
  Step();  // the events are queued once more
  std::vector<std::string> names;
  for (const auto& e : service().events()) names.push_back(e.name);
  // The milestones are queued while the status is handled, its own event after the handling.
  EXPECT_EQ(names, (std::vector<std::string>{"ad_success", "ad_success_01", "ad_inter_showsuccess"}));
  const auto& params = *service().events().back().parameters;
  // The same eleven parameters that ParamsBase lists.
  EXPECT_EQ(params.size(), 11u);

  // The count stays at the three events sent before, so the None report added nothing.
  Report(AdType::Banner, AdEvent::None);
  Step();
  EXPECT_EQ(service().events().size(), 3u) << "None is never sent";
}

struct NoticeCase {
  AdType type;
  AdEvent event;
  const char* notice;  // none when the status shows nothing
};

class AdsStatusNotices : public AdsStatusTest, public ::testing::WithParamInterface<NoticeCase> {};

// The overlay is built before the report, since the notice goes to whichever overlay exists when
// the status is handled. The two runs bracket the 1.5 s: still up after 1.45 s, gone after 1.55 s.
// A notice shows text only, so the loading picture stays off.
TEST_P(AdsStatusNotices, PutTheirTextOnTheOverlayForOneAndAHalfSeconds) {
  const NoticeCase& c = GetParam();
  AdsToastScene overlay;
  Report(c.type, c.event);
  // A row without a text asserts that the overlay stayed hidden, and ends there because there is
  // no text to compare.
  if (!c.notice) {
    EXPECT_FALSE(overlay.up());
    return;
  }
  EXPECT_TRUE(overlay.up());
  EXPECT_EQ(overlay.text(), c.notice);
  EXPECT_FALSE(overlay.loading->activeSelf());
  runtime->RunFor(1.45f);
  EXPECT_TRUE(overlay.up());
  runtime->RunFor(0.1f);
  EXPECT_FALSE(overlay.up());
}

constexpr const char* kNotReady = "Video not ready, please try again...!";
constexpr const char* kThanks = "Thanks for watching video...!";

// The thanks come at different moments: a rewarded ad gives them on ShowSuccess, an app-open ad
// only on Close. A failed load shows nothing, although a failed show does, and the banner and
// native rows stay silent even for events that give a notice elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Table, AdsStatusNotices,
    ::testing::Values(NoticeCase{AdType::Reward, AdEvent::ShowFailed, kNotReady},
                      NoticeCase{AdType::Inter, AdEvent::ShowNotAvailable, kNotReady},
                      NoticeCase{AdType::Reward, AdEvent::ShowSuccess, kThanks},
                      NoticeCase{AdType::AppOpen, AdEvent::ShowSuccess, nullptr},
                      NoticeCase{AdType::AppOpen, AdEvent::Close, kThanks},
                      NoticeCase{AdType::RewardInter, AdEvent::ShowNoInternet, "Please check your internet connection...!"},
                      NoticeCase{AdType::Inter, AdEvent::LoadNotAvaiable, nullptr},
                      NoticeCase{AdType::Banner, AdEvent::ShowFailed, nullptr},
                      NoticeCase{AdType::Native, AdEvent::Close, nullptr}),
    [](const auto& row) { return Name(row.param.type) + Name(row.param.event); });

// No overlay is built here. The warning must not cut the handling short: the status still has to
// reach analytics as the last event.
TEST_F(AdsStatusTest, ANoticeWithoutAnOverlayWarnsAndTheStatusGoesOn) {
  ReadyGateway();
  Report(AdType::Reward, AdEvent::ShowFailed);
  Step();
  EXPECT_TRUE(log->Contains("AdsToast NULL"));
  EXPECT_EQ(service().events().back().name, "ad_reward_showfailed");
}

// A full-screen load failure of another network starts AdMob as a backup and prepares a format.
struct BackupCase {
  // The defaults describe an interstitial load failure on IRON with both switches off. A row names
  // only what differs, and an empty admobCalls means that AdMob must be left alone.
  const char* name;
  AdMediation network = AdMediation::IRON;
  AdType type = AdType::Inter;
  // The first switch prepares the format that failed, unless AdMob has it already. The second
  // prepares a rewarded interstitial whichever full-screen format failed.
  bool adUseBackup = false, adUseBackupRewardInter = false;
  bool admobInterReady = false, admobRewardReady = false;  // the AdMob format is prepared already
  // The initialisation still runs to its end but reports failure, so no format may follow it.
  bool initFails = false;
  bool admobListed = true;
  std::vector<std::string> admobCalls = {};
};

class AdsBackupInit : public AdsStatusTest, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(AdsBackupInit, FollowsTheConfigurationAndWhatAdmobHasPrepared) {
  const BackupCase& c = GetParam();
  // Registers settings without ADMOB. The facade keeps its AdMob adapter all the same, so an empty
  // call list shows that the settings were obeyed, not that there was nobody to call.
  if (!c.admobListed) AdsManager::SetSettingsAds(RegisterSettings({AdMediation::IRON, AdMediation::MAX}));
  hubConfig.set_adUseBackup(c.adUseBackup);
  hubConfig.set_adUseBackupRewardInter(c.adUseBackupRewardInter);
  f.admob->initInter = c.admobInterReady;
  f.admob->initReward = c.admobRewardReady;
  f.admob->initSuccess = !c.initFails;
  // The configuration and the adapter's flags must be in place before this, as the report's own
  // frame already handles the status. The backup itself starts later, which the next check and the
  // longer Step(4) rely on.
  Report(c.type, AdEvent::LoadNotAvaiable, c.network);
  EXPECT_TRUE(f.admob->calls.empty()) << "queued to the next pass";
  Step(4);
  EXPECT_EQ(f.admob->calls, c.admobCalls);
}

// The calls expected from a successful backup. The format comes after "DOInit:done", so a format
// requested while the initialisation is still running fails the comparison.
const std::vector<std::string> InitThen(const char* format) { return {"DOInit", "DOInit:done", format}; }

// Read the rows in pairs: each "Prepared" row repeats a working one with the AdMob format ready,
// and expects no calls. RewardInterWhenInterPrepared shows that a ready interstitial does not stop
// the rewarded interstitial. A failure of AdMob itself starts no backup, even with both switches
// on.
INSTANTIATE_TEST_SUITE_P(
    Table, AdsBackupInit,
    ::testing::Values(
        BackupCase{.name = "IronInter", .adUseBackup = true, .admobCalls = InitThen("InterInit")},
        BackupCase{.name = "IronInterPrepared", .adUseBackup = true, .admobInterReady = true},
        BackupCase{.name = "MaxReward", .network = AdMediation::MAX, .type = AdType::Reward, .adUseBackup = true,
                   .admobCalls = InitThen("RewardInit")},
        BackupCase{.name = "RewardPrepared", .type = AdType::Reward, .adUseBackup = true, .admobRewardReady = true},
        BackupCase{.name = "FromAdmobItself", .network = AdMediation::ADMOB, .adUseBackup = true,
                   .adUseBackupRewardInter = true},
        BackupCase{.name = "AdmobNotListed", .adUseBackup = true, .admobListed = false},
        BackupCase{.name = "SwitchesOff"},
        BackupCase{.name = "RewardInterForAnyFormat", .type = AdType::AppOpen, .adUseBackupRewardInter = true,
                   .admobCalls = InitThen("RewardInterInit")},
        BackupCase{.name = "RewardInterWhenInterPrepared", .adUseBackup = true, .adUseBackupRewardInter = true,
                   .admobInterReady = true, .admobCalls = InitThen("RewardInterInit")},
        BackupCase{.name = "BannerIsNotFullScreen", .type = AdType::Banner, .adUseBackup = true,
                   .adUseBackupRewardInter = true},
        BackupCase{.name = "FailedInitPreparesNothing", .adUseBackup = true, .initFails = true,
                   .admobCalls = {"DOInit", "DOInit:done"}}),
    [](const auto& row) { return std::string(row.param.name); });

// Every status of every format reaches analytics as "ad_<format>_<status>" with the common parameters
// of its report, as the gateway normalises them.
TEST_F(AdsStatusTest, EveryStatusReachesAnalyticsUnderItsNameWithTheCommonParameters) {
  ReadyGateway();
  hubProfile.set_session(3);
  const std::vector<std::pair<AdEvent, const char*>> events = {
      {AdEvent::LoadRequest, "loadrequest"},     {AdEvent::LoadAvaiable, "loadavaiable"},
      {AdEvent::LoadNotAvaiable, "loadnotavaiable"}, {AdEvent::LoadNoInternet, "loadnointernet"},
      {AdEvent::LoadTimeOut, "loadtimeout"},     {AdEvent::Offer, "offer"},
      {AdEvent::ShowRequest, "showrequest"},     {AdEvent::Show, "show"},
      {AdEvent::ShowFailed, "showfailed"},       {AdEvent::ShowSuccess, "showsuccess"},
      {AdEvent::ShowNoInternet, "shownointernet"}, {AdEvent::ShowNotAvailable, "shownotavailable"},
      {AdEvent::ShowNotTime, "shownottime"},     {AdEvent::Click, "click"},
      {AdEvent::Close, "close"},                 {AdEvent::Cancel, "cancel"},
      {AdEvent::Exception, "exception"}};
  const std::vector<std::pair<AdType, const char*>> types = {
      {AdType::Inter, "inter"},         {AdType::Reward, "reward"},     {AdType::Banner, "banner"},
      {AdType::AppOpen, "appopen"},     {AdType::Mrec, "mrec"},         {AdType::RewardInter, "rewardinter"},
      {AdType::InterOpen, "interopen"}, {AdType::MrecOpen, "mrecopen"}, {AdType::MrecInter, "mrecinter"},
      {AdType::InGame, "ingame"},       {AdType::Native, "native"},     {AdType::NativeInter, "nativeinter"}};
  // 12 formats times 17 statuses make 204 reports in one run. Counters are not reset between them,
  // so expected counts are read from their source and not written as numbers.
  for (const auto& [type, typeName] : types) {
    for (const auto& [event, eventName] : events) {
      const std::size_t before = service().events().size();
      AdsManager::SetStatus(AdMediation::MAX, type, event, "Garage Popup", "Wheel-01", "Unit/A");
      // One frame handles the status, the next sends the event it queued.
      Step(2);
      const std::string expected = std::string("ad_") + typeName + "_" + eventName;
      const auto& sent = service().events();
      // Asks for growth and not for exactly one more, because a success also sends "ad_success"
      // and perhaps a milestone. The status's own event is queued after those, so back() is the
      // right one to compare.
      ASSERT_GT(sent.size(), before) << expected;
      const auto& last = sent.back();
      EXPECT_EQ(last.name, expected);
      ASSERT_TRUE(last.parameters);
      // Built after the status was handled, so the counters already include it. For a ShowSuccess,
      // equality means the sent parameters carry the raised counts.
      const AnalyticsParameters params = AdsManager::ParamsBase(type, "Garage Popup", "Wheel-01", AdMediation::MAX, "Unit/A");
      std::vector<std::string> got, want;
      // std::get throws if the variant holds another type, so this also requires that each
      // parameter, counts included, was sent as text.
      for (const sdk::Parameter& p : *last.parameters) got.push_back(p.name + "=" + std::get<std::string>(p.value));
      for (const auto& [key, value] : params) want.push_back(key + "=" + StringExtend::RegexToId(value.DisplayText()));
      EXPECT_EQ(got, want) << expected;
    }
  }
  const auto& last = *service().events().back().parameters;
  std::vector<std::string> text;
  for (const sdk::Parameter& p : last) text.push_back(p.name + "=" + std::get<std::string>(p.value));
  // The loop above uses RegexToId for its own expectation, so an error in it would pass there
  // unseen. These literals pin the result: "Garage Popup" becomes garage_popup, "Wheel-01" becomes
  // wheel_01, and the slash of "Unit/A" is kept.
  EXPECT_EQ(text, (std::vector<std::string>{"internet=wifi", "in_session=" + engine::text::ToString(AdsManager::TotalSuccess()),
                                            "session=3", "ad_interstitial=" + engine::text::ToString(hubProfile.adInterstitial()),
                                            "ad_rewarded=" + engine::text::ToString(hubProfile.adRewarded()),
                                            "ad_total=" + engine::text::ToString(hubProfile.adTotal()),
                                            "ad_platform=max", "placement=garage_popup", "item=wheel_01", "id=unit/a",
                                            "type=nativeinter"}));
}

// The report adds one to watchedBefore, so 24 gives the 25th ad and "ad_success_25", while 3 gives
// the 4th, which has no milestone.
TEST_F(AdsStatusTest, MilestonesFollowTheAllTimeCount) {
  ReadyGateway();
  struct Row {
    std::int64_t watchedBefore;
    std::optional<std::string> milestone;
  };
  for (const Row& row : {Row{0, "ad_success_01"}, Row{1, "ad_success_02"}, Row{3, std::nullopt},
                         Row{9, "ad_success_10"}, Row{24, "ad_success_25"}, Row{98, "ad_success_99"},
                         Row{99, std::nullopt}}) {
    // Overwrites the profile's count for each row while the run's count simply goes on. The row
    // with 24 is only the fifth success of this run, so a milestone taken from the run's count
    // would fail.
    hubProfile.set_adRewarded(row.watchedBefore);
    const std::size_t before = service().events().size();
    Report(AdType::Reward, AdEvent::ShowSuccess);
    Step();
    std::vector<std::string> names;
    // Earlier rows' events stay in the service, so only those after the remembered size belong to
    // this row.
    for (std::size_t i = before; i < service().events().size(); ++i) names.push_back(service().events()[i].name);
    std::vector<std::string> want{"ad_success"};
    if (row.milestone) want.push_back(*row.milestone);
    want.push_back("ad_reward_showsuccess");
    EXPECT_EQ(names, want) << row.watchedBefore;
  }
}

}  // namespace
}  // namespace tarmac::test

// The adapter contract on a scripted adapter: what a caller's callback hears on every path, the
// statuses the bus hears, pausing and resuming around a show, load retries and the status setters.
#include "ads/adapters/AdsBase.hpp"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/text/NumberFormat.hpp"
#include "tests/ads/AdsFixture.hpp"
#include "tests/ads/ScriptedAdsAdapter.hpp"

namespace tarmac::test {
namespace {

// The base's steps of one format, so every path is played on both formats.
struct FormatSteps {
  AdType type;
  std::function<void(ScriptedAdsAdapter&, AdResultCallback)> show;
  std::function<void(ScriptedAdsAdapter&)> ready, success, showFailed, loadFailed, close;
  // Returns a reference to the adapter's own counter; the lambdas spell out that return type
  // because a deduced one would hand back a copy.
  std::function<std::int32_t&(ScriptedAdsAdapter&)> reloadCount;
  // Doubles as the entry the adapter writes to loads and, with Load appended, as the name of the
  // pending retry: Reward gives RewardLoad.
  const char* loadName;
};

const FormatSteps kRewarded{
    AdType::Reward,
    [](ScriptedAdsAdapter& a, AdResultCallback cb) { a.ShowVideoRewarded(std::move(cb), "shop", "coins"); },
    [](ScriptedAdsAdapter& a) { a.RewardOnReady({}); },
    [](ScriptedAdsAdapter& a) { a.RewardOnShowSuscess({}); },
    [](ScriptedAdsAdapter& a) { a.RewardOnShowFailed({}); },
    [](ScriptedAdsAdapter& a) { a.RewardOnLoadFailed({}); },
    [](ScriptedAdsAdapter& a) { a.RewardOnClose({}, {}); },
    [](ScriptedAdsAdapter& a) -> std::int32_t& { return a.rewardReloadCount; },
    "Reward"};
const FormatSteps kInterstitial{
    AdType::Inter,
    [](ScriptedAdsAdapter& a, AdResultCallback cb) { a.ShowInterstitial(std::move(cb), "shop", "coins"); },
    [](ScriptedAdsAdapter& a) { a.InterOnReady({}); },
    [](ScriptedAdsAdapter& a) { a.InterOnShowSuscess({}); },
    [](ScriptedAdsAdapter& a) { a.InterOnShowFailed({}); },
    [](ScriptedAdsAdapter& a) { a.InterOnLoadFailed({}); },
    [](ScriptedAdsAdapter& a) { a.InterOnClose({}, {}); },
    [](ScriptedAdsAdapter& a) -> std::int32_t& { return a.interReloadCount; },
    "Inter"};

class AdsBaseTest : public AdsTest {
 protected:
  // Brings an adapter of its own, apart from the facade's, to the point where an ad of the format
  // is ready. The last step comes before the clearing, so set-up statuses that arrive a frame
  // later stay out of a test's bus, and the first load is not mistaken for a reload.
  void Begin(const FormatSteps& steps) {
    RegisterSettings({AdMediation::IRON});
    CreateFacade();
    adapter = engine::GameObject::Create("Scripted")->AddComponent<ScriptedAdsAdapter>();
    // Each audio switch with the time scale it sees: a pause stops the audio first, a resume lets the
    // game run first.
    AdsManager::SetPauseTargets({[this](bool paused) {
      pauses.push_back(std::string(paused ? "audio:pause" : "audio:play") +
                       " at time:" + engine::text::ToString(engine::Time::timeScale()));
    }});
    RecordBus();
    if (steps.type == AdType::Reward) adapter->RewardInit();
    else adapter->InterInit();
    steps.ready(*adapter);
    Step();
    bus.clear();
    adapter->loads.clear();
  }
  // Runs `seconds` of game time.
  void Run(float seconds) { runtime->RunFor(seconds, 0.05f); }

  ScriptedAdsAdapter* adapter = nullptr;
  ResultLog caller;
  std::vector<std::string> pauses;
};

enum class Path { Completed, ClosedEarly, ShowFailed, LoadFailedWhilePending, NotReady };

// The caller's events are compared in full, so an extra one fails the case; the bus statuses need
// only match the beginning of what was heard.
struct PathCase {
  Path path;
  const char* name;
  std::vector<const char*> told;  // events the caller hears
  std::vector<const char*> bus;   // statuses the bus hears
};

// A caller whose ad starts hears Show and then one final event, while the bus follows the ad
// further. After ShowSuccess the close is kept from the caller; without a success, Close is the
// answer. In ShowFailed the reload fails as well, and that LoadNotAvaiable reaches the bus but not
// the caller. NotReady ends at once, with no Show.
const PathCase kPaths[] = {
    {Path::Completed, "Completed", {"Show", "ShowSuccess"}, {"Show", "ShowSuccess", "Close", "LoadRequest"}},
    {Path::ClosedEarly, "ClosedEarly", {"Show", "Close"}, {"Show", "Close", "LoadRequest"}},
    {Path::ShowFailed, "ShowFailed", {"Show", "ShowFailed"}, {"Show", "ShowFailed", "LoadRequest", "LoadNotAvaiable"}},
    {Path::LoadFailedWhilePending, "LoadFailedWhilePending", {"Show", "LoadNotAvaiable"}, {"Show", "LoadNotAvaiable"}},
    {Path::NotReady, "NotReady", {"ShowNotAvailable"}, {"ShowNotAvailable"}},
};

class AdsBaseProtocol : public AdsBaseTest,
                        public ::testing::WithParamInterface<std::tuple<const FormatSteps*, PathCase>> {};

TEST_P(AdsBaseProtocol, CallersHearTheirEventsOnceAndThenNothing) {
  const auto& [steps, c] = GetParam();
  Begin(*steps);
  if (c.path == Path::NotReady) {
    if (steps->type == AdType::Reward) adapter->rewardLoaded = false;
    else adapter->interLoaded = false;
  }
  steps->show(*adapter, caller.Callback());
  // Longer than the half second before the pause, so on the paths that show an ad the outcome
  // arrives with the game already paused.
  Run(0.6f);
  switch (c.path) {
    case Path::Completed:
      steps->success(*adapter);
      steps->close(*adapter);
      break;
    case Path::ClosedEarly: steps->close(*adapter); break;
    case Path::ShowFailed:
      steps->showFailed(*adapter);
      steps->loadFailed(*adapter);  // the reload fails too: the caller was already told
      break;
    case Path::LoadFailedWhilePending: steps->loadFailed(*adapter); break;
    case Path::NotReady: break;
  }
  // A close without a success is held back from the caller for kLateRewardSeconds, since the
  // reward may still come; running past that settles ClosedEarly with Close.
  Run(AdsBaseSteps::kLateRewardSeconds + 0.1f);
  // Network events after the wait for a late reward reach nobody.
  steps->success(*adapter);
  steps->showFailed(*adapter);
  Step();

  std::vector<std::string> told, heard;
  // The two logs order their parts differently: the caller's entries read Show/Inter, the bus's
  // read Inter/Show.
  for (const char* e : c.told) told.push_back(std::string(e) + "/" + Name(steps->type));
  EXPECT_EQ(caller.calls, told);
  for (const char* e : c.bus) heard.push_back(Name(steps->type) + "/" + e);
  // Guards the copy below, which would run past the end of a shorter bus. Further entries are
  // allowed, as the late success and failure above may add statuses.
  ASSERT_GE(bus.size(), heard.size());
  EXPECT_EQ(std::vector<std::string>(bus.begin(), bus.begin() + static_cast<std::ptrdiff_t>(heard.size())), heard)
      << "the path's own statuses come first";
}

INSTANTIATE_TEST_SUITE_P(Contract, AdsBaseProtocol,
                         ::testing::Combine(::testing::Values(&kRewarded, &kInterstitial), ::testing::ValuesIn(kPaths)),
                         [](const auto& row) {
                           return Name(std::get<0>(row.param)->type) + std::string(std::get<1>(row.param).name);
                         });

class AdsBaseFormats : public AdsBaseTest, public ::testing::WithParamInterface<const FormatSteps*> {};

TEST_P(AdsBaseFormats, TheGameRunsForTheShowsStartIsPausedUnderTheAdAndResumedByTheClose) {
  const FormatSteps& steps = *GetParam();
  Begin(steps);
  steps.show(*adapter, caller.Callback());
  Step();
  EXPECT_EQ(pauses, (std::vector<std::string>{"audio:play at time:1"}));
  // The pause is due 0.5 seconds after the show: the check at about 0.4 falls before it, the one
  // at about 0.6 after it. The pause entry still says time:1 because the audio stops before the
  // time scale drops to zero.
  Run(0.4f);
  EXPECT_EQ(pauses.size(), 1u) << "paused half a second of game time later";
  Run(0.2f);
  EXPECT_EQ(pauses, (std::vector<std::string>{"audio:play at time:1", "audio:pause at time:1"}));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  steps.success(*adapter);
  Step();
  EXPECT_EQ(pauses.size(), 2u) << "a success leaves the game paused";
  // The time scale is restored before the audio, which is why the entry reads time:1 and not
  // time:0.
  steps.close(*adapter);
  Step();
  EXPECT_EQ(pauses.back(), "audio:play at time:1");
  EXPECT_EQ(pauses.size(), 3u);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_P(AdsBaseFormats, ABackgroundLoadFailureLeavesThePauseAlone) {
  const FormatSteps& steps = *GetParam();
  Begin(steps);
  steps.loadFailed(*adapter);
  Step();
  EXPECT_TRUE(pauses.empty());
  steps.ready(*adapter);
  steps.show(*adapter, caller.Callback());
  Run(0.6f);
  pauses.clear();
  steps.loadFailed(*adapter);  // while its own ad is up
  Step();
  EXPECT_EQ(pauses, (std::vector<std::string>{"audio:play at time:1"}));
}

TEST_P(AdsBaseFormats, ANewShowDuringTheWaitForALateRewardAnswersTheOldRequestFirst) {
  const FormatSteps& steps = *GetParam();
  Begin(steps);
  steps.show(*adapter, caller.Callback());
  Run(0.6f);
  // Closing without a success leaves the first caller waiting for a late reward. The next show has
  // to settle that request with Close, or the success below could be credited to the wrong caller.
  steps.close(*adapter);
  steps.ready(*adapter);
  ResultLog next;
  steps.show(*adapter, next.Callback());
  Run(0.6f);
  steps.success(*adapter);
  Run(AdsBaseSteps::kLateRewardSeconds + 0.1f);
  const std::string type = "/" + Name(steps.type);
  EXPECT_EQ(caller.calls, (std::vector<std::string>{"Show" + type, "Close" + type}));
  EXPECT_EQ(next.calls, (std::vector<std::string>{"Show" + type, "ShowSuccess" + type}));
}

TEST_P(AdsBaseFormats, LoadFailuresRetryAfterFiveTenAndFifteenSecondsThenStop) {
  const FormatSteps& steps = *GetParam();
  Begin(steps);
  // Each round checks both sides of the delay: for 5 seconds, nothing has loaded at 4.9 and one
  // load is there at 5.1. The next failure then gets the longer delay.
  for (float delay : {5.0f, 10.0f, 15.0f}) {
    steps.loadFailed(*adapter);
    Run(delay - 0.1f);
    EXPECT_TRUE(adapter->loads.empty()) << delay;
    Run(0.2f);
    EXPECT_EQ(adapter->loads, std::vector<std::string>{steps.loadName}) << delay;
    adapter->loads.clear();
  }
  // The fourth failure in a row schedules nothing: the counter stays at 3, and 40 seconds, well
  // past the longest delay, bring no load.
  steps.loadFailed(*adapter);
  EXPECT_FALSE(adapter->IsInvoking(std::string(steps.loadName) + "Load"));
  Run(40.0f);
  EXPECT_TRUE(adapter->loads.empty());
  EXPECT_EQ(steps.reloadCount(*adapter), 3);

  steps.ready(*adapter);
  steps.show(*adapter, caller.Callback());
  Run(0.6f);
  EXPECT_EQ(steps.reloadCount(*adapter), 0) << "a show starts the retries afresh";
}

INSTANTIATE_TEST_SUITE_P(Formats, AdsBaseFormats, ::testing::Values(&kRewarded, &kInterstitial),
                         [](const auto& row) { return Name(row.param->type); });

TEST_F(AdsBaseTest, StatusSettersReportOnlyChangesWithTheFormatsOwnFields) {
  Begin(kRewarded);
  std::vector<std::string> ids;
  AdsManager::OnStateChanged().Add(this, [&](AdType, AdEvent, const std::string& placement, const std::string& item) {
    ids.push_back(placement + "/" + item);
  });
  adapter->bannerPlacemenetName = "hud";
  adapter->bannerItemName = "bottom";
  adapter->SetStatusBanner(AdEvent::LoadRequest);
  // A repeat of the held status is dropped, as is LoadAvaiable for the reward, which Begin's ready
  // step already set; that leaves two reports from four calls.
  adapter->SetStatusBanner(AdEvent::LoadRequest);
  adapter->SetStatusReward(AdEvent::LoadAvaiable);  // already held
  adapter->SetStatusInter(AdEvent::LoadRequest);
  Step();
  EXPECT_EQ(bus, (std::vector<std::string>{"Banner/LoadRequest", "Inter/LoadRequest"}));
  // The banner report carries the names set above; the interstitial has had no show to name it and
  // reports default/default.
  EXPECT_EQ(ids, (std::vector<std::string>{"hud/bottom", "default/default"}));
  EXPECT_EQ(adapter->TAG(), "IRON ");
}

TEST_F(AdsBaseTest, TheCloseRunsTheAdaptersOwnStepBeforeTheReload) {
  Begin(kInterstitial);
  std::vector<std::string> order;
  adapter->ShowInterstitial(caller.Callback(), "p", "i");
  Run(0.6f);
  adapter->InterOnClose({}, [&] { order.push_back("own step, loads so far: " + std::to_string(adapter->loads.size())); });
  // No step runs before these checks, so both the adapter's own step and the reload happen inside
  // InterOnClose, in that order.
  EXPECT_EQ(order, std::vector<std::string>{"own step, loads so far: 0"});
  EXPECT_EQ(adapter->loads, std::vector<std::string>{"Inter"});
}

}  // namespace
}  // namespace tarmac::test

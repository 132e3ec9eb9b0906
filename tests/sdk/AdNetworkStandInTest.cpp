// The ad network stand-ins: loads follow the script, a loaded ad is shown once, a show's events reach
// only the handlers registered when each is due, and events come on the thread the network is
// asked for (or scripted to).
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "sdk/AdmobService.hpp"
#include "sdk/IronSourceService.hpp"
#include "sdk/ServiceWorker.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using sdk::AdmobAd;
using sdk::AdmobFormat;
using sdk::AdmobService;
using sdk::IronSourceService;

// Exercises the two ad networks by calling their current service, advancing frames and comparing
// what arrived in a local list or flag with what was expected. Answers and events come later than
// the call that causes them, on the main thread or on the service worker, so a test has to pump
// both before it reads what its callbacks wrote. Callbacks capture test locals by reference, which
// ties each wait to the scope of those locals.
class AdNetworkStandInTest : public EngineTest {
 protected:
  // Real seconds in 50 ms frames, the worker drained after each.
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.05f) {
      Step(1, 0.05f);
      // Waiting here means a callback on the worker has finished before the next frame, and before
      // the test reads the variables it wrote.
      sdk::ServiceWorker::Current().WaitIdle();
    }
  }
  // Null means the load failed or gave no answer; the error tells the two apart. The answer has to
  // come within the one second run, because the callback writes to locals of this call.
  std::shared_ptr<AdmobAd> LoadAdmob(const std::string& unit, std::optional<sdk::AdmobLoadError>* error = nullptr) {
    std::shared_ptr<AdmobAd> loaded;
    AdmobService::Current().Load(AdmobFormat::Rewarded, unit, {},
                                 [&](const std::shared_ptr<AdmobAd>& ad, const std::optional<sdk::AdmobLoadError>& e) {
                                   loaded = ad;
                                   if (error) *error = e;
                                 });
    Run(1.0f);
    return loaded;
  }
};

TEST_F(AdNetworkStandInTest, AdmobLoadsFollowTheUnitsOwnQueueThenTheCommonOne) {
  AdmobService& admob = AdmobService::Current();
  admob.SetRaiseAdEventsOnMainThread(true);
  sdk::AdLoadScript noFill;
  noFill.fills = false;
  // Only the first load of U2 finds this entry. The second finds the unit's queue empty and falls
  // through to the common script, which fills by default.
  admob.script.loadsByUnit["U2"].Push(noFill);
  std::optional<sdk::AdmobLoadError> error;
  EXPECT_EQ(LoadAdmob("U2", &error), nullptr);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "No fill.");
  const std::shared_ptr<AdmobAd> ad = LoadAdmob("U2");
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(ad->CanShowAd());
  // The journal of calls holds the failed load as well as the successful one, in call order.
  EXPECT_EQ(admob.calls(), (std::vector<std::string>{"SetRaiseAdEventsOnMainThread true", "Load Rewarded U2",
                                                      "Load Rewarded U2"}));
}

TEST_F(AdNetworkStandInTest, AnAdmobAdShowsOnceAndItsEventsReachTheHandlersPresentWhenDue) {
  AdmobService& admob = AdmobService::Current();
  admob.SetRaiseAdEventsOnMainThread(true);
  const std::shared_ptr<AdmobAd> ad = LoadAdmob("U1");
  ASSERT_NE(ad, nullptr);
  std::vector<std::string> heard;
  ad->OnAdFullScreenContentOpened.Add(this, [&] { heard.push_back("opened"); });
  ad->Show([&](const sdk::AdmobReward& r) { heard.push_back("reward " + r.type); });
  // Added after Show but before the ad closes, so it is still heard: handlers are looked up when
  // the event is due, not when the show begins.
  ad->OnAdFullScreenContentClosed.Add(this, [&] { heard.push_back("closed"); });
  // No frame has passed since Show, so the ad is used up by the call itself and not by its
  // closing.
  EXPECT_FALSE(ad->CanShowAd());
  Run(3.0f);
  EXPECT_EQ(heard, (std::vector<std::string>{"opened", "reward coins", "closed"}));

  ad->OnAdFullScreenContentFailed.Add(this, [&](const sdk::AdmobAdError&) { heard.push_back("failed"); });
  ad->Show();
  Run(0.2f);
  EXPECT_EQ(heard.back(), "failed") << "a shown ad cannot be shown again";
}

TEST_F(AdNetworkStandInTest, AdmobRaisesOnItsOwnThreadUnlessAskedForTheMainThread) {
  AdmobService& admob = AdmobService::Current();
  // Starts at the opposite of the expected value, so a callback that never ran fails the test too.
  // It is atomic because the network's own thread writes it.
  std::atomic<bool> onMain{true};
  admob.Initialize([&](const std::optional<sdk::AdmobInitStatus>&) { onMain = engine::Runtime::IsMainThread(); });
  Run(1.0f);
  EXPECT_FALSE(onMain);
  admob.SetRaiseAdEventsOnMainThread(true);
  onMain = false;
  admob.Initialize([&](const std::optional<sdk::AdmobInitStatus>&) { onMain = engine::Runtime::IsMainThread(); });
  Run(1.0f);
  EXPECT_TRUE(onMain);
}

TEST_F(AdNetworkStandInTest, IronSourceLoadsOnlyOnceInitialisedAndARewardedLoadIsReadyThenAvailable) {
  IronSourceService& iron = IronSourceService::Current();
  std::vector<std::string> heard;
  iron.onRewardedVideoAdLoadFailed.Add(this, [&](const sdk::IronError& e) { heard.push_back("failed " + std::to_string(e.code)); });
  iron.onRewardedVideoAdReady.Add(this, [&](const sdk::IronAdInfo&) { heard.push_back("ready"); });
  iron.onRewardedVideoAdAvailable.Add(this, [&](const sdk::IronAdInfo&) { heard.push_back("available"); });
  // Not initialised yet, so this load is the one that ends in error 508. The run after it delivers
  // that failure before Init can change the outcome.
  iron.LoadRewardedVideo();
  Run(0.2f);
  iron.Init("key", {sdk::IronAdUnit::RewardedVideo});
  Run(0.5f);
  iron.LoadRewardedVideo();
  // A second request while the first is under way adds no events: the list below holds a single
  // ready and available pair.
  iron.LoadRewardedVideo();
  Run(1.0f);
  EXPECT_EQ(heard, (std::vector<std::string>{"failed 508", "ready", "available"}));
  EXPECT_TRUE(iron.IsRewardedVideoAvailable());
  iron.ShowRewardedVideo("shop");
  EXPECT_FALSE(iron.IsRewardedVideoAvailable()) << "the shown ad is used up";
}

TEST_F(AdNetworkStandInTest, IronSourceRaisesOnTheWorkerWhenScriptedTo) {
  IronSourceService& iron = IronSourceService::Current();
  iron.script.callbackThread = sdk::CallbackThread::Worker;
  std::atomic<int> onWorker{0};
  // Counts only calls made off the main thread. The expected 1 therefore rules out a call on the
  // main thread, which adds 0, and a second call on the worker.
  iron.onSdkInitializationCompleted.Add(this, [&] { onWorker += engine::Runtime::IsMainThread() ? 0 : 1; });
  iron.Init("key", {});
  Run(1.0f);
  EXPECT_EQ(onWorker, 1);
}

}  // namespace
}  // namespace tarmac::test

// The facade's life and its requests: creation from the template, the single instance, the debug
// logging that follows the developer mode, initialisation over the network list, requests that no
// network can serve, the one-show-at-a-time rule (two requests in one frame), errors inside a request.
#include <algorithm>

#include "ads/AdsManager.hpp"
#include "sdk/ConsentPlatform.hpp"
#include "services/DebugMode.hpp"
#include "tests/ads/AdsFixture.hpp"

namespace tarmac::test {
namespace {

using engine::LogType;

// Exercises the facade through its static calls while scripted adapters play the networks. A
// network speaks on two channels: the callback it was handed, which Answer() invokes at once, and
// the status bus, which SetStatus() feeds and Step() applies. An accepted request stays pending
// until a failure, a close or a time-out ends it, and other requests are refused meanwhile.
// Initialisation is a pass over the network list that runs across frames, so its tests start it
// and then step. Tests that compare whole logs clear them after creating the facade.
TEST_F(AdsTest, CheckInstanceBuildsTheFacadeFromItsTemplateOnce) {
  RegisterAdsManagerTemplate();
  AdsManager::CheckInstance();
  AdsManager* first = AdsManager::instance();
  ASSERT_NE(first, nullptr);
  AdsManager::CheckInstance();
  EXPECT_EQ(AdsManager::instance(), first);
  EXPECT_TRUE(runtime->IsPersistentScene(first->gameObject()->scene()));
}

// A direct CheckInstance lets the error out, but the two request calls catch it and tell their
// caller. Each format has its own failure event, so callers cannot test for a single one.
TEST_F(AdsTest, WithoutTemplateRequestsFailAsTheirFormatSays) {
  EXPECT_THROW(AdsManager::CheckInstance(), std::runtime_error);
  ResultLog inter, reward;
  AdsManager::ShowInterstitial(inter.Callback(), "p", "i");
  AdsManager::ShowVideoReward(reward.Callback(), "p", "i");
  EXPECT_EQ(inter.calls, std::vector<std::string>{"ShowFailed/Inter"});
  EXPECT_EQ(reward.calls, std::vector<std::string>{"ShowNotAvailable/Reward"});
  EXPECT_EQ(AdsManager::instance(), nullptr);
  // Between them the two requests leave one exception and one error in the log.
  EXPECT_EQ(log->messages(LogType::Exception).size(), 1u);
  EXPECT_EQ(log->messages(LogType::Error).size(), 1u);
}

TEST_F(AdsTest, ASecondFacadeDestroysItsOwnObject) {
  Facade f = CreateFacade();
  // The reference reads false once its object is destroyed, which is how the test sees that the
  // whole object went and not just the component.
  engine::Ref<engine::GameObject> copy = engine::GameObject::Create("AdsManager (copy)");
  copy->AddComponent<AdsManager>();
  Step();
  EXPECT_EQ(AdsManager::instance(), f.manager);
  EXPECT_FALSE(copy);
}

// Ordinary lines and warnings need a facade with debugging on, while errors need neither.
// Switching the developer mode reaches a living facade at once, with no frame between.
TEST_F(AdsTest, DebugLinesFollowTheDeveloperModeErrorsAlwaysPrint) {
  AdsManager::Log("before the facade");
  Facade f = CreateFacade();
  EXPECT_FALSE(AdsManager::IsDebug());
  AdsManager::Log("hidden");
  AdsManager::LogWarning("hidden");
  AdsManager::LogError("shown");
  DebugMode::SetIsOn(true);
  EXPECT_TRUE(f.manager->isDebug);
  AdsManager::Log("[AdsManager] Init IRON");
  AdsManager::LogWarning("note");
  EXPECT_EQ(log->messages(LogType::Error), std::vector<std::string>{"shown"});
  EXPECT_EQ(log->messages(LogType::Warning), std::vector<std::string>{"note"});
  EXPECT_TRUE(log->Contains("[AdsManager] Init IRON"));
  EXPECT_FALSE(log->Contains("hidden"));
  EXPECT_FALSE(log->Contains("before the facade"));

  UserData profile;  // the profile's flag events reach the facade whichever profile raises them
  profile.set_isVIP(true);
  profile.set_isRemovedAds(true);
  EXPECT_TRUE(log->Contains("UserData_OnVIPChanged"));
  EXPECT_TRUE(log->Contains("OnRemovedAdsChanged"));
  DebugMode::SetIsOn(false);
  EXPECT_FALSE(AdsManager::IsDebug());
}

// No change of mode happens after creation here, so the facade must read the current mode as it
// starts and not rely on the change event alone.
TEST_F(AdsTest, FacadeStartsDebuggingWhenTheModeWasAlreadyOn) {
  DebugMode::SetIsOn(true);
  CreateFacade();
  EXPECT_TRUE(AdsManager::IsDebug());
}

class AdsInitTest : public AdsTest {
 protected:
  // Returns with the pass only started; the caller steps the frames that finish it. Debugging is
  // switched on after the facade's first frame, since the facade takes the flag from the developer
  // mode when it starts. The log is cleared last, so it holds only lines of the pass.
  void Init(std::vector<AdMediation> networks) {
    RegisterSettings(std::move(networks));
    sdk::ConsentPlatform::Current().RememberChoice(sdk::ConsentChoice::Personalised);  // at an earlier launch
    f = CreateFacade();
    AdsManager::SetIsDebug(true);
    log->Clear();
    AdsManager::Init(false);
  }
  Facade f{};
};

// AdMob's initialisation begins inside the Init call and ends in a later frame. The networks
// listed after it do not start until then, which keeps the log in list order. As first in the
// list, AdMob also loads its interstitial and rewarded ads.
TEST_F(AdsInitTest, WalksTheListInOrderAndWaitsForAdmob) {
  Init({AdMediation::ADMOB, AdMediation::IRON, AdMediation::MAX});
  EXPECT_EQ(f.admob->calls, std::vector<std::string>{"DOInit"});
  EXPECT_TRUE(f.iron->calls.empty()) << "IronSource waits for AdMob's initialisation";
  Step(3);
  EXPECT_EQ(f.admob->calls, (std::vector<std::string>{"DOInit", "DOInit:done", "InterInit", "RewardInit"}));
  EXPECT_EQ(f.iron->calls, std::vector<std::string>{"Init:true"});
  EXPECT_EQ(f.max->calls, std::vector<std::string>{"Init:false"});
  EXPECT_TRUE(AdsManager::IsInit());
  EXPECT_EQ(log->messages(LogType::Log),
            (std::vector<std::string>{"[AdsManager] Init ADMOB", "AdmobHelper Init TRUE --> AUTO LOAD",
                                      "[AdsManager] Init IRON", "[AdsManager] Init MAX"}));
}

// An unknown network costs one error line and the pass moves on. AdMob comes last here and also
// fails, yet the pass still completes and IsInit turns true, so one bad entry cannot block the
// rest.
TEST_F(AdsInitTest, AdmobNotFirstDoesNotLoadAndUnknownNetworksAreSkipped) {
  Init({AdMediation::IRON, static_cast<AdMediation>(8), AdMediation::ADMOB});
  f.admob->initSuccess = false;
  Step(3);
  EXPECT_EQ(f.admob->calls, (std::vector<std::string>{"DOInit", "DOInit:done"}));
  EXPECT_TRUE(log->Contains("AdmobHelper Init FALSE --> DON'T LOAD"));
  EXPECT_EQ(log->messages(LogType::Error), std::vector<std::string>{"[AdsManager] Init 8 NOT SUPPORT"});
  EXPECT_TRUE(AdsManager::IsInit());
}

// A second start would initialise the networks twice. Neither an explicit Init nor a request made
// during the pass may begin one, and an Init after completion does nothing either.
TEST_F(AdsInitTest, RequestsDuringAPassDoNotStartAnother) {
  Init({AdMediation::ADMOB, AdMediation::IRON});
  f.admob->initReward = true;  // so the request leaves no backup start of its own
  AdsManager::Init(true);
  // A null callback is allowed: the caller just hears nothing.
  AdsManager::ShowVideoReward(nullptr);
  Step(3);
  EXPECT_EQ(std::count(f.iron->calls.begin(), f.iron->calls.end(), "Init:true"), 1);
  EXPECT_EQ(std::count(f.admob->calls.begin(), f.admob->calls.end(), "DOInit"), 1);
  AdsManager::Init(true);
  Step(3);
  EXPECT_EQ(std::count(f.admob->calls.begin(), f.admob->calls.end(), "DOInit"), 1);
}

// Stopping the coroutines cuts the pass off before its end. The facade must not go on believing
// that a pass is running, or every later Init would be ignored; the count of two is one start from
// each pass.
TEST_F(AdsInitTest, AStoppedPassLetsALaterInitRunAgain) {
  Init({AdMediation::ADMOB});
  f.manager->StopAllCoroutines();
  EXPECT_FALSE(AdsManager::IsInit());
  AdsManager::Init(false);
  Step(3);
  EXPECT_TRUE(AdsManager::IsInit());
  EXPECT_EQ(std::count(f.admob->calls.begin(), f.admob->calls.end(), "DOInit"), 2);
}

TEST_F(AdsTest, EmptyNetworkListCannotServe) {
  RegisterSettings({});
  CreateFacade();
  ResultLog inter;
  // Forced, so that neither level nor time can be the reason and only the empty list decides.
  AdsManager::ShowInterstitial(inter.Callback(), "p", "i", true);
  EXPECT_EQ(inter.calls, std::vector<std::string>{"ShowNotAvailable/Inter"});
  EXPECT_TRUE(log->Contains("[AdsManager] ShowInterstitial Show --> NOT AVAIABLE ------------------------------"));
}

// IRON is the only network, so each accepted request lands on that adapter. No hub is installed,
// so the facade's own configuration and profile apply.
class AdsPendingTest : public AdsTest {
 protected:
  void SetUp() override {
    RegisterSettings({AdMediation::IRON});
    f = CreateFacade();
    RecordBus();
  }
  Facade f{};
  // One log per caller shows which request received which answer.
  ResultLog first, second, third;
};

// The first request must be marked as pending inside its own call. Its ShowRequest status is
// applied only at the next frame, too late to stop a second tap in the same one.
TEST_F(AdsPendingTest, TwoRequestsInOneFrameStartOneShow) {
  AdsManager::ShowVideoReward(first.Callback(), "repair", "car");
  AdsManager::ShowVideoReward(second.Callback(), "repair", "car");      // a double tap
  AdsManager::ShowInterstitial(third.Callback(), "end", "complete", true);  // forcing does not lift it
  EXPECT_EQ(std::count(f.iron->calls.begin(), f.iron->calls.end(), "ShowVideoRewarded:repair/car"), 1);
  EXPECT_EQ(std::count(f.iron->calls.begin(), f.iron->calls.end(), "ShowInterstitial:end/complete"), 0);
  EXPECT_TRUE(first.calls.empty());
  EXPECT_EQ(second.calls, std::vector<std::string>{"ShowNotTime/Reward"});
  EXPECT_EQ(third.calls, std::vector<std::string>{"ShowNotTime/Inter"});
  Step();
  EXPECT_EQ(bus, std::vector<std::string>{"Reward/ShowRequest"});
}

// The reward arrives while the ad is still covering the screen, so ShowSuccess must not free the
// facade; the close on the bus does.
TEST_F(AdsPendingTest, AShowEndsAtItsCloseAfterTheReward) {
  AdsManager::ShowVideoReward(first.Callback(), "repair", "car");
  f.iron->Answer(AdEvent::Show, AdType::Reward);
  AdsManager::SetStatus(AdMediation::IRON, AdType::Reward, AdEvent::Show, "repair", "car", "");
  Step();
  f.iron->Answer(AdEvent::ShowSuccess, AdType::Reward);
  AdsManager::SetStatus(AdMediation::IRON, AdType::Reward, AdEvent::ShowSuccess, "repair", "car", "");
  Step();
  AdsManager::ShowInterstitial(second.Callback(), "p", "i", true);
  EXPECT_EQ(second.calls, std::vector<std::string>{"ShowNotTime/Inter"}) << "the rewarded ad is still on screen";
  AdsManager::SetStatus(AdMediation::IRON, AdType::Reward, AdEvent::Close, "repair", "car", "");
  AdsManager::SetStatus(AdMediation::IRON, AdType::Reward, AdEvent::LoadRequest, "repair", "car", "");
  Step();
  EXPECT_FALSE(AdsManager::IsShowPending());
  AdsManager::ShowVideoReward(third.Callback(), "p", "i");
  EXPECT_TRUE(third.calls.empty());
  // The close was reported on the bus only, so the caller's log stops at the reward.
  EXPECT_EQ(first.calls, (std::vector<std::string>{"Show/Reward", "ShowSuccess/Reward"}));
}

// One request that rewards, from the told events to the close of the unit that showed it. The
// formats the callback is told and the unit that closes on the bus differ for a rewarded interstitial
// (told Reward, closes as RewardInter).
struct ServedCase {
  const char* name;
  // Selects the call that makes the request, which need not match the format of the unit that
  // serves it.
  bool interstitialRequest;
  // May differ from the adapter that took the request: the callback is always answered through
  // IRON, while the bus can name ADMOB.
  AdMediation unitNetwork;
  AdType unit;          // the format that shows and closes on the bus
  bool toldShow;        // the adapter tells its caller Show (a rewarded interstitial does not)
  AdType toldSuccess;   // the format the caller is told with ShowSuccess
};

class AdsServedPending : public AdsPendingTest, public ::testing::WithParamInterface<ServedCase> {};

TEST_P(AdsServedPending, EndsAtTheCloseOfTheUnitThatShowedIt) {
  const ServedCase& c = GetParam();
  if (c.interstitialRequest) AdsManager::ShowInterstitial(first.Callback(), "end", "complete", true);
  else AdsManager::ShowVideoReward(first.Callback(), "repair", "car");
  Step();
  AdsManager::SetStatus(c.unitNetwork, c.unit, AdEvent::Show, "p", "i", "");
  // SetStatus only queues, so the callback is heard before the bus applies the Show, although it
  // is written after it.
  if (c.toldShow) f.iron->Answer(AdEvent::Show, c.toldSuccess);
  Step();
  AdsManager::SetStatus(c.unitNetwork, c.unit, AdEvent::ShowSuccess, "p", "i", "");
  f.iron->Answer(AdEvent::ShowSuccess, c.toldSuccess);
  Step();
  ASSERT_TRUE(AdsManager::IsShowPending()) << "the ad is still on screen";
  // Neither the network nor the format alone may be taken as a match: in the first row this close
  // has the right format but comes from another network.
  AdsManager::SetStatus(AdMediation::MAX, AdType::Inter, AdEvent::Close, "", "", "");
  Step();
  EXPECT_TRUE(AdsManager::IsShowPending()) << "another unit's close";

  // The close ends the request, and LoadRequest then replaces it as the unit's status, as when a
  // unit starts loading its next ad.
  AdsManager::SetStatus(c.unitNetwork, c.unit, AdEvent::Close, "p", "i", "");
  AdsManager::SetStatus(c.unitNetwork, c.unit, AdEvent::LoadRequest, "p", "i", "");
  Step();
  EXPECT_FALSE(AdsManager::IsShowPending());
  AdsManager::ShowVideoReward(second.Callback(), "next", "reward");
  EXPECT_TRUE(second.calls.empty());
  EXPECT_EQ(f.iron->calls.back(), "ShowVideoRewarded:next/reward");
}

// In the RewardInter rows the caller is told Reward while the bus closes RewardInter. Waiting for
// a close of the told format would leave those requests pending until the time-out.
INSTANTIATE_TEST_SUITE_P(
    Pairs, AdsServedPending,
    ::testing::Values(
        ServedCase{"InterstitialToldInterClosedInter", true, AdMediation::IRON, AdType::Inter, true, AdType::Inter},
        ServedCase{"InterstitialToldRewardClosedReward", true, AdMediation::ADMOB, AdType::Reward, true, AdType::Reward},
        ServedCase{"InterstitialToldRewardClosedRewardInter", true, AdMediation::ADMOB, AdType::RewardInter, false,
                   AdType::Reward},
        ServedCase{"RewardedToldRewardClosedReward", false, AdMediation::IRON, AdType::Reward, true, AdType::Reward},
        ServedCase{"RewardedToldRewardClosedRewardInter", false, AdMediation::ADMOB, AdType::RewardInter, false,
                   AdType::Reward}),
    [](const auto& row) { return std::string(row.param.name); });

// These answers take effect inside the callback, without a frame. Each round also relies on the
// one before having ended, since a pending request would refuse the next.
TEST_F(AdsPendingTest, FinalEventsAndACloseBeforeTheRewardEndTheRequest) {
  for (AdEvent final : {AdEvent::ShowFailed, AdEvent::LoadNotAvaiable, AdEvent::ShowNotAvailable}) {
    AdsManager::ShowVideoReward(first.Callback());
    ASSERT_TRUE(AdsManager::IsShowPending());
    f.iron->Answer(final, AdType::Reward);
    EXPECT_FALSE(AdsManager::IsShowPending()) << Name(final);
  }
  AdsManager::ShowVideoReward(first.Callback());
  f.iron->Answer(AdEvent::Show, AdType::Reward);
  EXPECT_TRUE(AdsManager::IsShowPending());
  // Unlike a close that follows a reward, this one reaches the facade through the callback and
  // ends the request by itself.
  f.iron->Answer(AdEvent::Close, AdType::Reward);  // closed before the reward
  EXPECT_FALSE(AdsManager::IsShowPending());
}

// The facade must release the old request before it calls the caller; otherwise the request made
// inside the callback would be refused as a second show.
TEST_F(AdsPendingTest, ACallerMayRetryFromItsFailureCallback) {
  int attempts = 0;
  AdResultCallback retry = [&](AdEvent e, AdType) {
    // Counting the attempts limits the retry to the first failure, so a further failure cannot
    // loop.
    if (e == AdEvent::ShowFailed && ++attempts == 1) AdsManager::ShowVideoReward(nullptr, "retry", "x");
  };
  AdsManager::ShowVideoReward(retry);
  f.iron->Answer(AdEvent::ShowFailed, AdType::Reward);
  EXPECT_EQ(f.iron->calls.back(), "ShowVideoRewarded:retry/x");
}

// Each callback given to an adapter belongs to one request. Once that request has ended, a
// repeated or late answer through it must leave the current one alone.
TEST_F(AdsPendingTest, ALateAnswerOfAnOldRequestDoesNotEndTheNewOne) {
  AdsManager::ShowVideoReward(first.Callback());
  // Copied before the answer, so the test can still call it once the adapter holds the next
  // request's callback.
  AdResultCallback old = f.iron->pending;
  f.iron->Answer(AdEvent::ShowFailed, AdType::Reward);
  AdsManager::ShowVideoReward(second.Callback());
  old(AdEvent::ShowNotAvailable, AdType::Reward);
  EXPECT_TRUE(AdsManager::IsShowPending());
}

// Measured from the request: still pending at 9.5 s and released at 10.1 s.
TEST_F(AdsPendingTest, ANetworkThatNeverAnswersIsGivenUpAfterTenSeconds) {
  AdsManager::ShowVideoReward(first.Callback());
  runtime->RunFor(9.5f);
  EXPECT_TRUE(AdsManager::IsShowPending());
  runtime->RunFor(0.6f);
  EXPECT_FALSE(AdsManager::IsShowPending());
  EXPECT_TRUE(log->Contains("[AdsManager] pending show: no answer from the network --> RELEASED"));
}

// Show replaces the ten-second limit with 180 s counted from the Show itself. At 184 s after the
// request, 179 s after the Show, it is still pending; 180.1 s after the Show it is released.
TEST_F(AdsPendingTest, AShownAdThatNeverClosesIsGivenUpAfterThreeMinutes) {
  AdsManager::ShowVideoReward(first.Callback());
  runtime->RunFor(5.0f, 0.25f);
  f.iron->Answer(AdEvent::Show, AdType::Reward);
  runtime->RunFor(179.0f, 0.25f);
  EXPECT_TRUE(AdsManager::IsShowPending());
  runtime->RunFor(1.1f, 0.25f);
  EXPECT_FALSE(AdsManager::IsShowPending());
  EXPECT_TRUE(log->Contains("[AdsManager] pending show: no close from the network --> RELEASED"));
}

// No request is pending here, so the refusal comes from the unit's status alone. A Close is enough
// to let a rewarded request through, although the same status still holds the time gates shut.
TEST_F(AdsPendingTest, AnAdOnScreenThatTheFacadeDidNotRequestHoldsRewardedRequestsOff) {
  AdsManager::SetStatus(AdMediation::IRON, AdType::Inter, AdEvent::Show, "", "", "");
  Step();
  AdsManager::ShowVideoReward(first.Callback());
  EXPECT_EQ(first.calls, std::vector<std::string>{"ShowNotTime/Reward"});
  AdsManager::SetStatus(AdMediation::IRON, AdType::Inter, AdEvent::Close, "", "", "");
  Step();
  AdsManager::ShowVideoReward(second.Callback());
  EXPECT_TRUE(second.calls.empty());
}

// An adapter that throws must not leave the facade blocked: the second request gets through to the
// adapter only because the first has ended. The caller hears ShowFailed for an interstitial but
// Exception for a rewarded ad, and both errors are logged.
TEST_F(AdsPendingTest, ErrorsInARequestAreCaughtAndEndIt) {
  f.iron->throwOnShow = true;
  AdsManager::ShowInterstitial(first.Callback(), "p", "i", true);
  AdsManager::ShowVideoReward(second.Callback(), "p", "i");
  EXPECT_EQ(first.calls, std::vector<std::string>{"ShowFailed/Inter"});
  EXPECT_EQ(second.calls, std::vector<std::string>{"Exception/Reward"});
  EXPECT_FALSE(AdsManager::IsShowPending());
  EXPECT_EQ(log->messages(LogType::Exception).size(), 2u);
}

}  // namespace
}  // namespace tarmac::test

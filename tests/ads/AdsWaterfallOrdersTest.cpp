// Requests played through the facade, the fall-through and the adapters' shared steps on scripted
// networks: whichever network serves and in whatever order the network answers (late, twice, never),
// the caller hears at most one Show and exactly one final answer, the game runs again and the next
// request is let through.
#include <string>
#include <tuple>
#include <vector>

#include "ads/AdsPendingShow.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "tests/ads/AdsFixture.hpp"
#include "tests/ads/ScriptedAdsAdapter.hpp"

namespace tarmac::test {
namespace {

enum class Available { Default, Fallback, Nothing };

enum class Script {
  Completed,        // success, then the close
  ClosedEarly,      // the close without success
  LateReward,       // the close, then the success
  TwiceRewarded,    // success, success again, close
  FailedInTheWait,  // the show fails before the ad is up
  ClosedInTheWait,  // closed before the ad is up
  FailedOnScreen,
  LoadFailed,       // a load failure while the show is pending
  NeverCloses,
};

struct ScriptCase {
  Script script;
  const char* name;
  AdEvent answer;  // the one final event the caller hears when an ad was served
};

const ScriptCase kScripts[] = {
    {Script::Completed, "Completed", AdEvent::ShowSuccess},
    {Script::ClosedEarly, "ClosedEarly", AdEvent::Close},
    {Script::LateReward, "LateReward", AdEvent::ShowSuccess},
    {Script::TwiceRewarded, "TwiceRewarded", AdEvent::ShowSuccess},
    {Script::FailedInTheWait, "FailedInTheWait", AdEvent::ShowFailed},
    {Script::ClosedInTheWait, "ClosedInTheWait", AdEvent::Close},
    {Script::FailedOnScreen, "FailedOnScreen", AdEvent::ShowFailed},
    {Script::LoadFailed, "LoadFailed", AdEvent::LoadNotAvaiable},
    {Script::NeverCloses, "NeverCloses", AdEvent::Close},
};

class AdsWaterfallOrders
    : public AdsTest,
      public ::testing::WithParamInterface<std::tuple<AdType, Available, ScriptCase>> {
 protected:
  void SetUp() override {
    RegisterSettings({AdMediation::IRON, AdMediation::MAX});
    InstallHub();
    hubProfile.totalComplete = 99;
    engine::GameObject* go = engine::GameObject::Create("AdsManager");
    auto* manager = go->AddComponent<AdsManager>();
    iron = go->AddComponent<ScriptedAdsAdapter>();
    max = go->AddComponent<ScriptedAdsAdapter>();
    max->SetMediation(AdMediation::MAX);
    manager->iron = iron;
    manager->max = max;
    AdsManager::SetIsInit(true);
    AdsManager::SetPauseTargets({[](bool) {}});
    for (ScriptedAdsAdapter* a : {iron, max}) {
      a->RewardInit();
      a->InterInit();
    }
    Step();
  }

  void Run(float seconds) { runtime->RunFor(seconds, 0.05f); }

  // Plays the serving network's side of the show.
  void Play(ScriptedAdsAdapter& a, AdType format, Script script) {
    const bool reward = format == AdType::Reward;
    auto success = [&] { reward ? a.RewardOnShowSuscess({}) : a.InterOnShowSuscess({}); };
    auto close = [&] { reward ? a.RewardOnClose({}, {}) : a.InterOnClose({}, {}); };
    auto failed = [&] { reward ? a.RewardOnShowFailed({}) : a.InterOnShowFailed({}); };
    auto loadFailed = [&] { reward ? a.RewardOnLoadFailed({}) : a.InterOnLoadFailed({}); };
    Run(script == Script::FailedInTheWait || script == Script::ClosedInTheWait ? 0.2f : 0.6f);
    switch (script) {
      case Script::Completed:
        success();
        Run(3.0f);
        close();
        break;
      case Script::ClosedEarly:
      case Script::ClosedInTheWait: close(); break;
      case Script::LateReward:
        close();
        Run(0.3f);
        success();
        break;
      case Script::TwiceRewarded:
        success();
        success();
        close();
        break;
      case Script::FailedInTheWait:
      case Script::FailedOnScreen: failed(); break;
      case Script::LoadFailed: loadFailed(); break;
      case Script::NeverCloses:
        runtime->RunFor(static_cast<float>(AdsPendingShow::kOnScreenTimeOutSeconds) + 1.0f, 0.25f);
        break;
    }
    Run(2.0f);  // past the wait for a late reward and every queued report
  }

  ScriptedAdsAdapter* iron = nullptr;
  ScriptedAdsAdapter* max = nullptr;
};

TEST_P(AdsWaterfallOrders, EndWithOneAnswerTheGameRunningAndNothingPending) {
  const auto& [format, available, c] = GetParam();
  ScriptedAdsAdapter* server = available == Available::Default ? iron : available == Available::Fallback ? max : nullptr;
  if (server) (format == AdType::Reward ? server->rewardLoaded : server->interLoaded) = true;
  std::vector<std::string> told;
  auto callback = [&](AdEvent e, AdType) { told.push_back(Name(e)); };

  if (format == AdType::Inter) AdsManager::ShowInterstitial(callback, "end", "level", true);
  else AdsManager::ShowVideoReward(callback, "end", "level");
  if (server) Play(*server, format, c.script);
  else Run(2.0f);

  const AdEvent expected = server ? c.answer : AdEvent::ShowNotAvailable;
  std::vector<std::string> want;
  if (server) want.push_back("Show");
  want.push_back(Name(expected));
  EXPECT_EQ(told, want);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the game runs again";
  EXPECT_TRUE(engine::TimeScaleOwner::Holders().empty()) << "no pause left behind";
  EXPECT_FALSE(AdsManager::IsShowPending());
  const int counted = AdsManager::TotalInterSuccess() + AdsManager::TotalRewardSuccess();
  EXPECT_EQ(counted, expected == AdEvent::ShowSuccess ? 1 : 0) << "a watched ad counts once";

  std::vector<std::string> next;
  AdsManager::ShowVideoReward([&](AdEvent e, AdType) { next.push_back(Name(e)); });
  EXPECT_TRUE(next.empty() || next.front() != "ShowNotTime") << "the next request is let through";
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<AdType, Available, ScriptCase>>& row) {
  static const char* const kAvailable[] = {"Default", "Fallback", "Nothing"};
  return Name(std::get<0>(row.param)) + kAvailable[static_cast<int>(std::get<1>(row.param))] +
         std::get<2>(row.param).name;
}

INSTANTIATE_TEST_SUITE_P(Served, AdsWaterfallOrders,
                         ::testing::Combine(::testing::Values(AdType::Inter, AdType::Reward),
                                            ::testing::Values(Available::Default, Available::Fallback),
                                            ::testing::ValuesIn(kScripts)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(NothingReady, AdsWaterfallOrders,
                         ::testing::Combine(::testing::Values(AdType::Inter, AdType::Reward),
                                            ::testing::Values(Available::Nothing), ::testing::Values(kScripts[0])),
                         CaseName);

}  // namespace
}  // namespace tarmac::test

// Pausing around full-screen ads, and the part of the status bus the gates rely on: the last-status
// memory, the run and profile counters, the time of the last ad, the common analytics parameters and
// the events sent for each status.
#include <thread>

#include "ads/AdsManager.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/threading/MainThreadDispatcher.hpp"
#include "tests/ads/AdsFixture.hpp"

namespace tarmac::test {
namespace {

using engine::LogType;

TEST_F(AdsTest, PauseAppStopsAudioThenTimeAndResumesTimeThenAudio) {
  // The scale each audio switch sees tells the order: audio pauses at 1, and resumes at 1.
  std::vector<std::string> steps;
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
  engine::TimeScaleRequest popup = engine::TimeScaleOwner::Slow("popup", 0.25f);
  AdsManager::PauseApp(true);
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
  std::thread([] { AdsManager::PauseApp(true); }).join();
  Step();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

class AdsStatusTest : public AdsTest {
 protected:
  void SetUp() override {
    RegisterSettings();
    InstallHub();
    f = CreateFacade();
    RecordBus();
  }
  void Report(AdType type, AdEvent event, AdMediation network = AdMediation::IRON) {
    AdsManager::SetStatus(network, type, event, "Garage", "Wheel_01", "Unit-A");
    Step();
  }
  Facade f{};
};

TEST_F(AdsStatusTest, ARewardedSuccessCountsAndMovesTheTimeOfTheLastAd) {
  const std::int64_t before = AdsManager::LastTimeShowAd();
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

  Report(AdType::AppOpen, AdEvent::ShowSuccess, AdMediation::ADMOB);
  EXPECT_EQ(AdsManager::TotalInterSuccess(), 1) << "an app-open ad counts as interstitial-like";
  EXPECT_EQ(hubProfile.adInterstitial(), 1);
  EXPECT_EQ(AdsManager::TotalSuccess(), 2);
}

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
  Report(AdType::Inter, AdEvent::LoadAvaiable);
  Report(AdType::Banner, AdEvent::LoadRequest);
  EXPECT_EQ(AdsManager::InternetStatus(), "Wifi");
  Report(AdType::Inter, AdEvent::LoadRequest);
  EXPECT_EQ(AdsManager::InternetStatus(), "Carrier");
  engine::Application::set_internetReachability(engine::NetworkReachability::NotReachable);
  Report(AdType::Reward, AdEvent::ShowRequest);
  EXPECT_EQ(AdsManager::InternetStatus(), "None");
}

TEST_F(AdsTest, AStatusWithoutAFacadeIsDropped) {
  RecordBus();
  AdsManager::SetStatus(AdMediation::IRON, AdType::Inter, AdEvent::Show, "", "", "");
  Step();
  EXPECT_TRUE(bus.empty());
  EXPECT_EQ(AdsManager::LastAdEvent(), AdEvent::None);
}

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

TEST_F(AdsStatusTest, EveryStatusGoesToAnalyticsAndSuccessesReachTheirMilestone) {
  ReadyGateway();
  Report(AdType::Inter, AdEvent::ShowSuccess);
  Step();  // the events are queued once more
  std::vector<std::string> names;
  for (const auto& e : service().events()) names.push_back(e.name);
  // The milestones are queued while the status is handled, its own event after the handling.
  EXPECT_EQ(names, (std::vector<std::string>{"ad_success", "ad_success_01", "ad_inter_showsuccess"}));
  const auto& params = *service().events().back().parameters;
  EXPECT_EQ(params.size(), 11u);

  Report(AdType::Banner, AdEvent::None);
  Step();
  EXPECT_EQ(service().events().size(), 3u) << "None is never sent";
}

}  // namespace
}  // namespace tarmac::test

// The facade's requests served by the template's adapters on the networks' stand-ins: nothing before
// consent allows ads, both formats once it does, and a full-screen ad while the player drives that
// stops the game (the time scale, the physics and the car on the road) and lets it go on after the
// close.
#include <string>
#include <vector>

#include "ads/AdsManagerTemplate.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "sdk/ConsentPlatform.hpp"
#include "tests/ads/AdsFixture.hpp"
#include "vehicle/CarBuilder.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/CarInputs.hpp"

namespace tarmac::test {
namespace {

// Sends show requests through the facade with the template's adapters registered, and compares the
// callbacks that each request receives. SetUp registers the settings and the template before it
// asks for the instance, and gives no consent, so a test that wants ads served must call
// StartNetworks first. Requests finish only as engine time passes, so each one is followed by a
// Run long enough for its outcome. ResultLog keeps the callbacks as "event/format" texts in order
// of arrival.
class AdsServedTest : public AdsTest {
 protected:
  void SetUp() override {
    RegisterSettings({AdMediation::IRON, AdMediation::ADMOB});
    RegisterAdsManagerTemplate();
    AdsManager::CheckInstance();
    Step();
    RecordBus();
  }
  // Consent, then the networks start and load.
  void StartNetworks() {
    // The choice is stored before Init, so consent already allows ads when the networks start. The
    // three seconds of running give them time to load.
    sdk::ConsentPlatform::Current().RememberChoice(sdk::ConsentChoice::Personalised);
    AdsManager::Init(false);
    Run(3.0f);
  }
  void Run(float seconds) { runtime->RunFor(seconds, 0.05f); }
};

TEST_F(AdsServedTest, BeforeConsentAllowsAdsRequestsEndNotAvailable) {
  ResultLog inter, reward;
  AdsManager::ShowInterstitial(inter.Callback(), "popup", "", true);
  // Lets the first request end before the second is made, so each log holds the outcome of its own
  // request.
  Run(1.0f);
  AdsManager::ShowVideoReward(reward.Callback(), "", "nitro");
  Run(1.0f);
  EXPECT_EQ(inter.calls, std::vector<std::string>{"ShowNotAvailable/Inter"});
  EXPECT_EQ(reward.calls, std::vector<std::string>{"ShowNotAvailable/Reward"});
  // A refused request must also clear the pending state, not just call back.
  EXPECT_FALSE(AdsManager::IsShowPending());
}

TEST_F(AdsServedTest, OnceConsentAllowsAdsBothFormatsAreShownAndCounted) {
  StartNetworks();
  ResultLog inter, reward;
  AdsManager::ShowInterstitial(inter.Callback(), "popup", "city", true);
  // Four seconds cover showing and closing, so the rewarded ad is not requested while the
  // interstitial is still up.
  Run(4.0f);
  AdsManager::ShowVideoReward(reward.Callback(), "shop", "coins");
  Run(4.0f);
  EXPECT_EQ(inter.calls, (std::vector<std::string>{"Show/Inter", "ShowSuccess/Inter"}));
  EXPECT_EQ(reward.calls, (std::vector<std::string>{"Show/Reward", "ShowSuccess/Reward"}));
  EXPECT_EQ(AdsManager::TotalSuccess(), 2);
  EXPECT_EQ(AdsManager::LastMediation(), AdMediation::IRON) << "the first network of the list serves";
  EXPECT_FALSE(AdsManager::IsShowPending());
}

TEST_F(AdsServedTest, AFullScreenAdWhileDrivingPausesTheGameAndResumesIt) {
  StartNetworks();
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  ground->transform()->set_position({0.0f, -0.5f, 0.0f});
  // A slab one unit high centred at -0.5 has its top at y = 0, just below the car's start at 0.05.
  // It is wide enough for the car to stay on it during the whole drive.
  ground->AddComponent<engine::BoxCollider>()->set_size({2000.0f, 1.0f, 2000.0f});
  auto controls = std::make_shared<vehicle::CarInputs>();
  vehicle::CarController* car = vehicle::BuildCar(vehicle::CarLayout{}, {0.0f, 0.05f, 0.0f});
  car->set_inputs(controls);
  // The car shares this inputs object, so the throttle set here reaches it and stays pressed
  // throughout the test. Any halt is therefore the ad's doing and not a released pedal.
  controls->throttleInput = 1.0f;
  Run(2.0f);
  // The car must already be moving, otherwise standing still under the ad would prove nothing.
  ASSERT_GT(car->speed(), 10.0f) << "the player drives through the city";

  ResultLog caller;
  AdsManager::ShowInterstitial(caller.Callback(), "free_roam", "Free", true);
  Run(1.0f);
  ASSERT_FALSE(caller.calls.empty());
  EXPECT_EQ(caller.calls.front(), "Show/Inter");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "paused while the ad is up";
  const engine::Vector3 underTheAd = car->transform()->position();
  // Run still advances the ad while the time scale is zero. The position is compared exactly, so
  // even a small drift of the car fails.
  Run(0.5f);
  EXPECT_EQ(car->transform()->position(), underTheAd) << "nothing moves under the ad";

  // By now 3.5 seconds have passed since the request, enough for the ad to close and the time
  // scale to return to 1.
  Run(2.0f);
  EXPECT_EQ(caller.calls, (std::vector<std::string>{"Show/Inter", "ShowSuccess/Inter"}));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  const engine::Vector3 afterTheAd = car->transform()->position();
  Run(0.5f);
  // Above 10 units per second, half a second covers several units, so a threshold of 1 tells
  // driving from settling and leaves room for a slower restart.
  EXPECT_GT(engine::Vector3::Distance(car->transform()->position(), afterTheAd), 1.0f) << "the drive goes on";
}

}  // namespace
}  // namespace tarmac::test

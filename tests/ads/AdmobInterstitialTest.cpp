// The opening interstitial unit: a load tells its caller once, whether it answers, fails or times out;
// a held ad is shown in place of a load; a show tells ShowSuccess on opening and Close at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/adapters/AdmobInterstitial.hpp"
#include "engine/core/Time.hpp"
#include "sdk/AdmobService.hpp"
#include "tests/ads/AdsFixture.hpp"

namespace tarmac::test {
namespace {

// Drives the unit on an object of its own, beside a facade that carries the bus. Answers to the
// caller gather in caller.calls and the broadcast statuses in bus, so a test can tell what each
// side heard.
class AdmobInterstitialTest : public AdsTest {
 protected:
  AdmobInterstitialTest() {
    RegisterSettings();
    CreateFacade();
    RecordBus();
    unit = engine::GameObject::Create("Splash")->AddComponent<AdmobInterstitial>();
  }

  static sdk::AdmobService& admob() { return sdk::AdmobService::Current(); }
  void Load(float timeOut, std::string id = "open-1") {
    // The unit id is moved into the coroutine, so it does not depend on a string of the test. Time
    // must be stepped afterwards for the answer to arrive.
    unit->StartCoroutine(unit->LoadAd(caller.Callback(), std::move(id), "ftue_open", "ftue_open_high", timeOut, true));
  }
  // Steps `seconds` of 1/60 s frames.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  AdmobInterstitial* unit = nullptr;
  ResultLog caller;
};

TEST_F(AdmobInterstitialTest, AnAnswerBeforeTheTimeOutIsToldOnce) {
  admob().script.loads.Push({true, 2.0f});
  Load(5.0f);
  // Runs past the 5 s limit although the answer came at 2 s, so a time-out told in addition would
  // show up in the list.
  StepSeconds(6.0f);
  EXPECT_EQ(caller.calls, (std::vector<std::string>{"LoadAvaiable/AppOpen"}));
  EXPECT_EQ(bus, (std::vector<std::string>{"AppOpen/LoadRequest", "AppOpen/LoadAvaiable"}));
  EXPECT_TRUE(unit->isCanShowAd());
}

TEST_F(AdmobInterstitialTest, ALateAnswerOnlySetsTheStatusAndIsShownByTheNextLoad) {
  // Answers 2 s after the caller's limit: the time-out is told at 5 s, and at 7 s the status alone
  // changes.
  admob().script.loads.Push({true, 7.0f});
  Load(5.0f);
  StepSeconds(5.5f);
  EXPECT_EQ(caller.calls, (std::vector<std::string>{"LoadTimeOut/AppOpen"}));
  StepSeconds(2.0f);
  EXPECT_EQ(caller.calls.size(), 1u);
  EXPECT_EQ(unit->status(), AdEvent::LoadAvaiable);

  caller.calls.clear();
  // The unit still holds the late ad, so this load shows it instead of asking the network, and the
  // caller hears the show's events in place of LoadAvaiable.
  Load(5.0f);
  StepSeconds(4.0f);
  EXPECT_EQ(caller.calls, (std::vector<std::string>{"ShowSuccess/AppOpen", "Close/AppOpen"}));
  EXPECT_FALSE(unit->isCanShowAd()) << "destroyed on close";
}

TEST_F(AdmobInterstitialTest, ATimeOutOfNothingEndsAtOnce) {
  admob().script.loads.Push({true, 1.0f});
  // A limit of 0 is over in the first frame, long before the answer at 1 s.
  Load(0.0f);
  Step();
  EXPECT_EQ(caller.calls, (std::vector<std::string>{"LoadTimeOut/AppOpen"}));
}

TEST_F(AdmobInterstitialTest, AnEmptyUnitIdFailsWithoutARequest) {
  Load(5.0f, "");
  Step();
  EXPECT_EQ(caller.calls, (std::vector<std::string>{"LoadNotAvaiable/AppOpen"}));
  // The unit stops before LoadRequest, so neither its status nor the bus shows a trace of the
  // attempt.
  EXPECT_EQ(unit->status(), AdEvent::None);
  EXPECT_TRUE(bus.empty());
}

TEST_F(AdmobInterstitialTest, AShowWithoutAnAdReloadsWhenAsked) {
  // No load has given the unit an id in this test, so the reload after the failed show needs it
  // set by hand.
  unit->adUnitId = "open-2";
  admob().script.loads.Push({true, 1.0f});
  // The last argument asks for a load when there is no ad to show. The refusal is told at once,
  // before any frame, and the load's answer follows to the same caller.
  unit->StartCoroutine(unit->ShowAd(caller.Callback(), "ftue_open", "ftue_try_show", 0.0f, true));
  EXPECT_EQ(caller.calls, (std::vector<std::string>{"ShowNotAvailable/AppOpen"}));
  StepSeconds(2.0f);
  EXPECT_EQ(caller.calls, (std::vector<std::string>{"ShowNotAvailable/AppOpen", "LoadAvaiable/AppOpen"}));
}

TEST_F(AdmobInterstitialTest, AFailedShowResumesAndTellsTheCaller) {
  admob().script.loads.Push({true, 0.5f});
  admob().script.shows.Push(sdk::AdShowScript::Failed());
  Load(5.0f);
  StepSeconds(1.0f);
  unit->StartCoroutine(unit->ShowAd(caller.Callback(), "ftue_open", "ftue_try_show", 0.0f, false));
  StepSeconds(1.0f);
  // A show that fails before opening brings neither ShowSuccess nor Close, so ShowFailed is the
  // caller's one sign that it is over.
  EXPECT_EQ(caller.calls, (std::vector<std::string>{"LoadAvaiable/AppOpen", "ShowFailed/AppOpen"}));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace tarmac::test

// Consent gathering: what each consent outcome lets the ad networks request, the steps a run reports,
// the bounded waits, refused runs, and the tracking-authorisation start-up step.
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ads/startup/ATTHelper.hpp"
#include "ads/startup/UMP.hpp"
#include "framework/GameSettings.hpp"
#include "framework/Wiring.hpp"
#include "sdk/AttributionService.hpp"
#include "tests/ads/AdsToastScene.hpp"
#include "sdk/ConsentPlatform.hpp"
#include "services/AppsFlyerHelper.hpp"
#include "services/AttributionSettingsLink.hpp"
#include "tests/ads/AdsFixture.hpp"

namespace tarmac::test {
namespace {

using sdk::ConsentStatus;
using sdk::FormOutcome;

// Puts one UMP component in the scene and judges a run by its analytics events, the log and the
// scripted platform. A test fills in platform().script first, because Run sends the consent
// request before it returns; after that, time moves only when the test steps frames.
class UMPTest : public AdsTest {
 protected:
  UMPTest() {
    ReadyGateway();
    ump = engine::GameObject::Create("UMP")->AddComponent<UMP>();
    AdsManager::SetIsDebug(false);
  }

  static sdk::ConsentPlatform& platform() { return sdk::ConsentPlatform::Current(); }

  // Starts a run on the component; `done` turns true when it ends.
  void Run(bool reset = false) {
    // Cleared before the start because StartCoroutine runs the routine up to its first wait at
    // once: a refused run has already set the flag when this call returns.
    done = false;
    ump->StartCoroutine(Track(UMP::DOGatherConsent(reset), &done));
  }
  // Steps whole seconds of real time at 10 frames a second.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }

  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const auto& e : service().events()) names.push_back(e.name);
    return names;
  }
  // Reads the first event of that name that carries the parameter. The value must be a string,
  // since std::get throws for another type; "(none)" keeps an absent parameter apart from an empty
  // one.
  std::string Param(const std::string& event, const std::string& name) const {
    for (const auto& e : service().events())
      if (e.name == event && e.parameters)
        for (const auto& p : *e.parameters)
          if (p.name == name) return std::get<std::string>(p.value);
    return "(none)";
  }
  bool Logged(const std::string& event) const {
    const auto names = Events();
    return std::find(names.begin(), names.end(), event) != names.end();
  }

  UMP* ump = nullptr;
  bool done = false;

 private:
  // Sets the flag only when the inner routine runs to its end, so a stopped run leaves it false.
  // The routine is taken by value to live in this coroutine's frame for the whole wait; the flag
  // is a bare pointer and must outlive the run.
  static engine::Routine Track(engine::Routine routine, bool* flag) {
    co_await std::move(routine);
    *flag = true;
  }
};

// One row: the platform's script, the tracking status and the player's age, and what the networks
// may then request. The form's answer matters only if the run gets as far as the form:
// EarlierDeclineKept scripts AcceptAll and still expects NonPersonalised.
struct ConsentCase {
  const char* name;
  sdk::ConsentRegion region;
  FormOutcome form;
  bool updateError;
  bool updateNever;
  int keptChoice;  // 0 none, 1 personalised, 2 declined, from an earlier launch
  ATTStatus tracking;
  int birthYear;  // 0: none confirmed (the tests' calendar stands in 2026)
  AdRequestConsent expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
// struct's raw bytes.
void PrintTo(const ConsentCase& c, std::ostream* out) { *out << c.name; }

using R = sdk::ConsentRegion;
// A failed or unanswered update or form ends in NonPersonalised, not None, unless an earlier
// consent was kept. Denied tracking overrides even a kept consent, and a confirmed child gets
// NonPersonalised although the form is scripted to accept everything.
const ConsentCase kConsentCases[] = {
    {"NotRequired", R::NotEEA, FormOutcome::AcceptAll, false, false, 0, ATTStatus::NOT_DETERMINED, 0,
     AdRequestConsent::Personalised},
    {"FormAllAccepted", R::EEA, FormOutcome::AcceptAll, false, false, 0, ATTStatus::NOT_DETERMINED, 0,
     AdRequestConsent::Personalised},
    {"FormPersonalisationDeclined", R::EEA, FormOutcome::DeclinePersonalised, false, false, 0,
     ATTStatus::NOT_DETERMINED, 0, AdRequestConsent::NonPersonalised},
    {"FormError", R::EEA, FormOutcome::Error, false, false, 0, ATTStatus::NOT_DETERMINED, 0,
     AdRequestConsent::NonPersonalised},
    {"FormNeverAnswers", R::EEA, FormOutcome::Never, false, false, 0, ATTStatus::NOT_DETERMINED, 0,
     AdRequestConsent::NonPersonalised},
    {"UpdateErrorOffline", R::EEA, FormOutcome::AcceptAll, true, false, 0, ATTStatus::NOT_DETERMINED, 0,
     AdRequestConsent::NonPersonalised},
    {"UpdateNeverAnswers", R::EEA, FormOutcome::AcceptAll, false, true, 0, ATTStatus::NOT_DETERMINED, 0,
     AdRequestConsent::NonPersonalised},
    {"UpdateErrorEarlierConsentKept", R::EEA, FormOutcome::AcceptAll, true, false, 1, ATTStatus::NOT_DETERMINED, 0,
     AdRequestConsent::Personalised},
    {"EarlierDeclineKept", R::EEA, FormOutcome::AcceptAll, false, false, 2, ATTStatus::NOT_DETERMINED, 0,
     AdRequestConsent::NonPersonalised},
    {"TrackingDenied", R::NotEEA, FormOutcome::AcceptAll, false, false, 0, ATTStatus::DENIED, 0,
     AdRequestConsent::NonPersonalised},
    {"TrackingDeniedEarlierConsentKept", R::EEA, FormOutcome::AcceptAll, false, false, 1, ATTStatus::DENIED, 0,
     AdRequestConsent::NonPersonalised},
    {"TrackingRestricted", R::NotEEA, FormOutcome::AcceptAll, false, false, 0, ATTStatus::RESTRICTED, 0,
     AdRequestConsent::NonPersonalised},
    {"TrackingAuthorised", R::NotEEA, FormOutcome::AcceptAll, false, false, 0, ATTStatus::AUTHORIZED, 0,
     AdRequestConsent::Personalised},
    {"ConfirmedChild", R::EEA, FormOutcome::AcceptAll, false, false, 0, ATTStatus::NOT_DETERMINED, 2015,
     AdRequestConsent::NonPersonalised},
    {"ConfirmedAdult", R::NotEEA, FormOutcome::AcceptAll, false, false, 0, ATTStatus::NOT_DETERMINED, 1990,
     AdRequestConsent::Personalised},
};

class ConsentOutcomeTest : public UMPTest, public ::testing::WithParamInterface<ConsentCase> {};

// What every network may request after each consent outcome: the facade starts IronSource and MAX
// only when ads may be requested, and every adapter asks for personalised ads only when allowed.
TEST_P(ConsentOutcomeTest, DecidesWhatTheNetworksMayRequest) {
  const ConsentCase& c = GetParam();
  if (c.birthYear) GameSettings::Set(SettingsKeys::YEAR_SELECTED, c.birthYear);
  sdk::ConsentScript& script = platform().script;
  script.region = c.region;
  script.form = c.form;
  if (c.updateError) script.updateError = "Network error";
  script.updateNeverAnswers = c.updateNever;
  if (c.keptChoice)
    platform().RememberChoice(c.keptChoice == 1 ? sdk::ConsentChoice::Personalised : sdk::ConsentChoice::NonPersonalised);
  ATTHelper::SetStatus(c.tracking);
  // A kept decline counts as well as a kept consent, since it still allows non-personalised ads.
  EXPECT_EQ(UMP::CanRequestAds(), c.keptChoice != 0) << "before any run only a kept choice counts";

  Run();
  // This is 1300 frames of 0.1 s. The rows whose update or form never answers finish only through
  // a time-out, which has to fall inside this span.
  StepSeconds(130.0f);
  ASSERT_TRUE(done);
  EXPECT_EQ(UMP::AdRequests(), c.expected);
  EXPECT_EQ(UMP::CanRequestAds(), c.expected != AdRequestConsent::None);
  EXPECT_EQ(UMP::PersonalisedAds(), c.expected == AdRequestConsent::Personalised);
  // 2015 > 2010 is true while 1990 and 0 give false, so ConfirmedChild alone must send the tag. A
  // run that sent no request counts as untagged.
  EXPECT_EQ(platform().requests().empty() ? false : platform().requests()[0].tagUnderAgeOfConsent, c.birthYear > 2010);

  RegisterSettings({AdMediation::IRON, AdMediation::MAX});
  const Facade f = CreateFacade();
  AdsManager::Init(false);
  Step(2);
  EXPECT_EQ(f.iron->calls, std::vector<std::string>{"Init:false"});
  EXPECT_EQ(f.max->calls, std::vector<std::string>{"Init:false"});
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ConsentOutcomeTest, ::testing::ValuesIn(kConsentCases),
                         [](const ::testing::TestParamInfo<ConsentCase>& row) { return std::string(row.param.name); });

// Init without consent leaves the facade uninitialised, so a later Init can start the same facade
// once a run has finished.
TEST_F(UMPTest, WithoutAnyConsentNoNetworkIsStartedAndALaterInitTriesAgain) {
  RegisterSettings({AdMediation::IRON, AdMediation::MAX, AdMediation::ADMOB});
  const Facade f = CreateFacade();
  AdsManager::Init(false);
  Step(3);
  EXPECT_TRUE(f.iron->calls.empty());
  EXPECT_TRUE(f.max->calls.empty());
  EXPECT_EQ(f.admob->calls.front(), "DOInit") << "AdMob checks consent in its own initialisation";
  EXPECT_FALSE(AdsManager::IsInit());

  Run();
  StepSeconds(1.0f);
  AdsManager::Init(false);
  Step(3);
  EXPECT_EQ(f.iron->calls, std::vector<std::string>{"Init:false"});
  EXPECT_TRUE(AdsManager::IsInit());
}

TEST_F(UMPTest, NotRequiredEndsRightAfterTheUpdate) {
  Run();
  EXPECT_TRUE(UMP::isChecking());
  EXPECT_EQ(platform().requests().size(), 1u);
  EXPECT_FALSE(platform().requests()[0].tagUnderAgeOfConsent);
  // Nine frames reach 0.18 s, just short of the answer; three more reach 0.24 s, so the run has to
  // end within a frame or two of it.
  Step(9, 0.02f);
  EXPECT_FALSE(done);
  Step(3, 0.02f);  // the 0.2 s answer arrives at a frame start
  EXPECT_TRUE(done);
  EXPECT_EQ(Events(), (std::vector<std::string>{"ump_check", "ump_update_success_notrequired",
                                                "ump_status_notrequired", "ump_can_request_true"}));
  EXPECT_EQ(Param("ump_can_request_true", "status"), "notrequired");
  EXPECT_EQ(Param("ump_can_request_true", "internet"), "none");
  EXPECT_FALSE(UMP::HasError());
}

TEST_F(UMPTest, RequiredShowsTheFormAndWaitsForIt) {
  platform().script.region = sdk::ConsentRegion::EEA;
  ump->debugGeography = sdk::DebugGeography::EEA;
  ump->testDeviceIds = {"A1B2"};
  Run();
  // The 0.2 s update answer and 3 s of form end the run at about 3.2 s, between the checks at 2 s
  // and 4 s.
  StepSeconds(2.0f);
  EXPECT_FALSE(done) << "the form is on screen for 3 s";
  EXPECT_EQ(Events(), (std::vector<std::string>{"ump_check", "ump_loadshow"}));
  StepSeconds(2.0f);
  EXPECT_TRUE(done);
  EXPECT_EQ(Events(), (std::vector<std::string>{"ump_check", "ump_loadshow", "ump_loadshow_success",
                                                "ump_status_obtained", "ump_can_request_true"}));
  EXPECT_EQ(platform().requests()[0].debug.geography, sdk::DebugGeography::EEA);
  EXPECT_EQ(platform().requests()[0].debug.testDeviceHashedIds, std::vector<std::string>{"A1B2"});
}

TEST_F(UMPTest, AnUpdateErrorIsReportedAndLetsOnlyNonPersonalisedAdsThrough) {
  platform().script.updateError = "Network error";
  Run();
  StepSeconds(1.0f);
  EXPECT_TRUE(done);
  EXPECT_EQ(Events(), (std::vector<std::string>{"ump_check", "ump_update_error_unknown", "ump_status_unknown",
                                                "ump_can_request_true"}));
  // Analytics gets the message in lower case with an underscore for the space, while the log keeps
  // it as the platform gave it.
  EXPECT_EQ(Param("ump_update_error_unknown", "errordescription"), "network_error");
  EXPECT_EQ(Param("ump_update_error_unknown", "status"), "unknown");
  EXPECT_TRUE(UMP::HasError());
  EXPECT_EQ(UMP::AdRequests(), AdRequestConsent::NonPersonalised);
  EXPECT_TRUE(log->Contains("UMP UNKNOWN Network error"));
}

// The update error outlives its run, as HasError shows. The next run must not take it for the
// form's result and end early; one form shown and a Personalised outcome prove that it waited for
// a real answer.
TEST_F(UMPTest, AnEarlierFailureDoesNotStandInForTheFormLater) {
  platform().script.region = sdk::ConsentRegion::EEA;
  platform().script.updateError = "Network error";
  Run();
  StepSeconds(1.0f);
  ASSERT_TRUE(UMP::HasError());
  platform().script.updateError.reset();
  Run(true);
  StepSeconds(5.0f);
  EXPECT_TRUE(done);
  EXPECT_EQ(platform().formsShown(), 1);
  EXPECT_EQ(UMP::AdRequests(), AdRequestConsent::Personalised);
}

TEST_F(UMPTest, AFormThatNeverAnswersEndsAtItsTimeOutAndALateAnswerIsIgnored) {
  platform().script.region = sdk::ConsentRegion::EEA;
  platform().script.formSeconds = 150.0f;
  ump->formTimeOut = 60.0f;
  Run();
  StepSeconds(59.0f);
  EXPECT_FALSE(done);
  StepSeconds(2.0f);
  EXPECT_TRUE(done);
  EXPECT_TRUE(Logged("ump_loadshow_error"));
  EXPECT_EQ(Param("ump_loadshow_error", "errordescription"), "time_out");
  EXPECT_TRUE(log->Contains("UMP REQUIRED FORM TIME-OUT"));
  EXPECT_FALSE(UMP::isChecking());

  // 59 + 2 + 90 = 151 s, past the form's 150 s. No success event may follow the time-out already
  // reported, yet AdRequests follows the choice the platform has stored by then.
  StepSeconds(90.0f);  // the form's own answer comes now
  EXPECT_FALSE(Logged("ump_loadshow_success"));
  EXPECT_EQ(UMP::AdRequests(), AdRequestConsent::Personalised) << "the platform kept the late choice";
}

TEST_F(UMPTest, AResetRunNoticesResetsAndAsksAgain) {
  // Has to exist before Run: the notice goes up before the first frame is stepped.
  AdsToastScene overlay;
  platform().RememberChoice(sdk::ConsentChoice::Personalised);
  Run(true);
  EXPECT_TRUE(overlay.up());
  EXPECT_EQ(overlay.text(), "Ooop...! \"We\" want asks for your consent to improve the best experience!");
  EXPECT_EQ(platform().resets(), 1);
  StepSeconds(1.0f);
  EXPECT_EQ(Events(), (std::vector<std::string>{"ump_reset", "ump_check_again", "ump_update_success_notrequired",
                                                "ump_status_notrequired", "ump_can_request_true"}));
}

TEST_F(UMPTest, RefusedRunsEndAtOnce) {
  Run();
  // Read before the next Run, which reuses the flag: the refused run sets it at once while the
  // first is still waiting for its answer.
  const bool first = done;
  Run();
  EXPECT_TRUE(done) << "a second run while one checks";
  EXPECT_FALSE(first);
  EXPECT_TRUE(log->Contains("UMP UNKNOWN CHECKING --> RETURN"));
  EXPECT_EQ(platform().requests().size(), 1u);
  // Lets the first run finish, so that the refusal below comes from the missing component and not
  // from a run in progress.
  StepSeconds(1.0f);

  runtime->Destroy(ump->gameObject());
  Step();
  auto* host = engine::GameObject::Create("Host")->AddComponent<RoutineHost>();
  host->StartCoroutine(UMP::DOGatherConsent(false));
  EXPECT_TRUE(log->Contains("UMP  NULL"));
  EXPECT_EQ(platform().requests().size(), 1u);
}

// The checking mark must be cleared when the routine is dropped, not only when it reaches its end;
// otherwise later runs would be refused. The second request shows that the new run got through.
TEST_F(UMPTest, AStoppedRunFreesTheNextOne) {
  platform().script.updateNeverAnswers = true;
  Run();
  ump->StopAllCoroutines();
  EXPECT_FALSE(UMP::isChecking());
  Run();
  EXPECT_EQ(platform().requests().size(), 2u);
}

TEST_F(UMPTest, PrivacyOptionsFormUpdatesTheButtonAndReportsTheOutcome) {
  auto* button = engine::GameObject::Create("Privacy")->AddComponent<engine::ui::Button>();
  platform().RememberChoice(sdk::ConsentChoice::Personalised);  // inside the EEA: options required
  button->set_interactable(false);
  std::vector<std::string> outcomes;
  // The callback gets an empty text for success; the brackets keep that visible as [] beside a
  // real error.
  UMP::ShowPrivacyOptionsForm(button, [&](const std::string& error) { outcomes.push_back("[" + error + "]"); });
  StepSeconds(4.0f);
  EXPECT_TRUE(button->interactable());
  platform().script.privacyOptionsError = "Form unavailable";
  UMP::ShowPrivacyOptionsForm(nullptr, [&](const std::string& error) { outcomes.push_back("[" + error + "]"); });
  StepSeconds(4.0f);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"[]", "[Form unavailable]"}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"ump_option_show", "ump_option_show_success", "ump_option_show",
                                                "ump_option_show_error"}));
}

class FixedKey final : public AttributionSettingsLink {
 public:
  std::string appsFlyerDevKey() override { return "k3y"; }
  std::string appleAppId() override { return ""; }
};

TEST_F(UMPTest, TheTrackingStepStartsAttributionOnceBetweenTwoPauses) {
  Wiring<AttributionSettingsLink>::Wire(std::make_unique<FixedKey>());
  engine::GameObject* go = engine::GameObject::Create("ATT");
  go->AddComponent<AppsFlyerHelper>();
  go->AddComponent<ATTHelper>();
  ASSERT_NE(ATTHelper::AppsFlyerHelper(), nullptr) << "taken from the same object";
  done = false;
  // Captures nothing and takes the flag as a parameter: the lambda is a temporary that is gone
  // after this statement, and captures would go with it, while parameters are copied into the
  // coroutine's frame.
  ump->StartCoroutine([](bool* flag) -> engine::Routine {
    co_await ATTHelper::DOCheckATT();
    *flag = true;
  }(&done));
  // Counted from the start, 0.10 s is inside the first pause, 0.22 s is after it but inside the
  // second, and 0.34 s is after both. Attribution starts between the pauses and not again when the
  // step ends.
  Step(5, 0.02f);
  EXPECT_EQ(sdk::AttributionService::Current().starts(), 0);
  Step(6, 0.02f);
  EXPECT_EQ(sdk::AttributionService::Current().starts(), 1);
  EXPECT_FALSE(done);
  Step(6, 0.02f);
  EXPECT_TRUE(done);
  EXPECT_EQ(sdk::AttributionService::Current().starts(), 1);
  EXPECT_EQ(ATTHelper::status(), ATTStatus::NOT_DETERMINED);
}

}  // namespace
}  // namespace tarmac::test

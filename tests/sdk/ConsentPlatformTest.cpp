// The consent platform stand-in: what an update makes of where the device is, of an under-age tag
// and of a kept choice; how the form ends; and that a reset forgets.
#include <optional>
#include <string>

#include "sdk/ConsentPlatform.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using sdk::ConsentChoice;
using sdk::ConsentPlatform;
using sdk::ConsentStatus;

// Follows consent from an update, which works out whether a choice is needed, through the form
// that collects it, to a reset. The script sets the region, failures and timing; answers come in
// later frames through callbacks. The helpers fold such a callback into an optional text with
// three readings: no value for no answer, empty for success, and otherwise the error message.
class ConsentPlatformTest : public EngineTest {
 protected:
  static ConsentPlatform& platform() { return ConsentPlatform::Current(); }

  // Updates and waits for the answer; the answer's error message, empty on success.
  std::optional<std::string> Update(sdk::ConsentRequest request = {}) {
    std::optional<std::string> answer;
    platform().Update(request, [&](const sdk::ConsentError& e) { answer = e ? e->message : ""; });
    // Half a second of frames. An update still silent after that is reported as no answer.
    Step(30);
    return answer;
  }
  // Waits a single frame, so it suits only a form that ends at once or is not needed. Tests with a
  // longer or endless form make the call themselves, keeping the variable its callback writes
  // alive while they step.
  std::optional<std::string> ShowForm() {
    std::optional<std::string> answer;
    platform().LoadAndShowConsentFormIfRequired([&](const sdk::ConsentError& e) { answer = e ? e->message : ""; });
    Step(1);
    return answer;
  }
};

TEST_F(ConsentPlatformTest, AnUpdateSaysWhetherConsentIsNeeded) {
  struct Case {
    const char* name;
    sdk::ConsentRegion region;
    sdk::DebugGeography geography;
    bool underAge;
    std::optional<ConsentChoice> kept;
    ConsentStatus status;
    // Held apart from the status because the two can differ: an under-age user in the EEA needs no
    // consent, yet gets no personalised ads.
    bool personalised;
  };
  using G = sdk::DebugGeography;
  using R = sdk::ConsentRegion;
  const Case cases[] = {
      {"outside the EEA", R::NotEEA, G::Disabled, false, {}, ConsentStatus::NotRequired, true},
      {"inside the EEA", R::EEA, G::Disabled, false, {}, ConsentStatus::Required, false},
      {"debug EEA overrides", R::NotEEA, G::EEA, false, {}, ConsentStatus::Required, false},
      {"debug not-EEA overrides", R::EEA, G::NotEEA, false, {}, ConsentStatus::NotRequired, true},
      {"kept personalised choice", R::EEA, G::Disabled, false, ConsentChoice::Personalised, ConsentStatus::Obtained, true},
      {"kept declined choice", R::EEA, G::Disabled, false, ConsentChoice::NonPersonalised, ConsentStatus::Obtained, false},
      {"under age in the EEA", R::EEA, G::Disabled, true, {}, ConsentStatus::NotRequired, false},
  };
  for (const Case& c : cases) {
    // Each row starts from a relaunch, after which its region and kept choice are put in place
    // before the update that reads them.
    Relaunch();
    platform().script.region = c.region;
    if (c.kept) platform().RememberChoice(*c.kept);
    EXPECT_EQ(Update({c.underAge, {c.geography, {"hash"}}}), "") << c.name;
    EXPECT_EQ(platform().consentStatus(), c.status) << c.name;
    // Among these outcomes only an open requirement blocks requests. A declined choice still
    // permits ads, just not personalised ones.
    EXPECT_EQ(platform().CanRequestAds(), c.status != ConsentStatus::Required) << c.name;
    EXPECT_EQ(platform().PersonalisedAdsAllowed(), c.personalised) << c.name;
  }
  EXPECT_EQ(platform().requests().back().debug.testDeviceHashedIds, std::vector<std::string>{"hash"});
}

TEST_F(ConsentPlatformTest, AFailedOrSilentUpdateLeavesTheStatus) {
  platform().script.updateError = "offline";
  EXPECT_EQ(Update(), "offline");
  EXPECT_EQ(platform().consentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(platform().CanRequestAds());

  platform().script.updateError.reset();
  platform().script.updateNeverAnswers = true;
  // No value, as opposed to the empty text of a success: the callback was never called.
  EXPECT_EQ(Update(), std::nullopt);
}

TEST_F(ConsentPlatformTest, TheFormStaysOnScreenForItsTimeAndKeepsTheChoice) {
  platform().script.region = sdk::ConsentRegion::EEA;
  platform().script.formSeconds = 2.0f;
  Update();
  std::optional<std::string> answer;
  platform().LoadAndShowConsentFormIfRequired([&](const sdk::ConsentError& e) { answer = e ? e->message : ""; });
  Step(100);  // 1.67 s
  EXPECT_EQ(answer, std::nullopt);
  // 130 frames in all, about 2.17 s, which passes the form's 2 seconds.
  Step(30);
  EXPECT_EQ(answer, "");
  EXPECT_EQ(platform().consentStatus(), ConsentStatus::Obtained);
  // Nothing is scripted about the choice, so the form's default is consent to personalised ads.
  EXPECT_TRUE(platform().PersonalisedAdsAllowed());
  EXPECT_EQ(platform().formsShown(), 1);

  EXPECT_EQ(ShowForm(), "") << "not required any more: answered at once, no form";
  EXPECT_EQ(platform().formsShown(), 1);

  platform().Reset();
  EXPECT_EQ(platform().consentStatus(), ConsentStatus::Unknown);
  Update();
  // A choice that had survived would give Obtained, as the rows with a kept choice show.
  EXPECT_EQ(platform().consentStatus(), ConsentStatus::Required) << "the reset forgot the choice";
}

TEST_F(ConsentPlatformTest, TheFormCanFailOrNeverAnswer) {
  platform().script.region = sdk::ConsentRegion::EEA;
  // With no time on screen the form can end within the one frame that ShowForm waits.
  platform().script.formSeconds = 0.0f;
  Update();
  platform().script.form = sdk::FormOutcome::Error;
  EXPECT_EQ(ShowForm(), platform().script.formError);
  // A failed form stores no choice, so consent is still required and the next call has a form to
  // show.
  EXPECT_EQ(platform().consentStatus(), ConsentStatus::Required);
  platform().script.form = sdk::FormOutcome::Never;
  std::optional<std::string> answer;
  platform().LoadAndShowConsentFormIfRequired([&](const sdk::ConsentError& e) { answer = e ? e->message : ""; });
  // Ten seconds of frames.
  Step(600);
  EXPECT_EQ(answer, std::nullopt);
}

}  // namespace
}  // namespace tarmac::test

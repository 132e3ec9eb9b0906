// The feedback form: the submit rule, what a submission reports and posts (with and without the
// player's consent) to a local form service, and how a post that cannot be made or fails is told.
#include "ui/review/PopupFeedback.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <nlohmann/json.hpp>

#include "data/UserData.hpp"
#include "engine/device/Application.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/threading/MainThreadDispatcher.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "tests/support/FixedConsent.hpp"
#include "tests/ui/review/ReviewFixture.hpp"

namespace tarmac::test {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

class PopupFeedbackTest : public ReviewTest {
 protected:
  void SetUp() override {
    ReviewTest::SetUp();
    // The hyphen and the underscore are there to show that the id reaches the request path
    // unescaped.
    feedback->googleFormID = "1FAIpQLSf-x_9";
    feedback->entryFeedbackId = "entry.1";
    feedback->entryUserId = "entry.2";
    feedback->entryFacebookeId = "entry.3";
    feedback->entryUserData = "entry.4";
    DataManager::UserData()->id = "player-42";
    // Given a value so that the blank found in the posted profile proves it was removed and not
    // just never set.
    DataManager::UserData()->advertising_id = "ad-device-id";
  }

  // The argument is the star count, which comes back as the "star" parameter of the reported
  // event. The helper returns void because the ASSERT macros need that.
  void Open() {
    PopupFeedback::ShowFeedback(0);
    Settle();
    ASSERT_TRUE(Up(feedback));
  }
  // Goes through a whole edit. Ending it matters, as that is when a text that is too short is told
  // to the player; typing on the field directly skips that step.
  void Type(const std::string& text) {
    feedback->contentFeedback->ActivateInputField();
    feedback->contentFeedback->Type(text);
    feedback->contentFeedback->DeactivateInputField();
  }
  // Types, submits and waits for the player to be told how it went.
  void Submit(const std::string& text) {
    // The text must be longer than twelve characters, or the button is not interactable and Press
    // fails. The post goes to a real local server, so frames are stepped until the notice appears
    // instead of for a fixed time.
    Open();
    Type(text);
    ASSERT_TRUE(feedback->submitFeedbackButton->Press());
    ASSERT_TRUE(StepUntil([&] { return toast.up(); }));
  }
  bool submitUsable() const { return feedback->submitFeedbackButton->interactable(); }
};

TEST_F(PopupFeedbackTest, SubmitIsUsableOnlyPastTwelveCharactersAndAShortTextIsToldWhenEditingEnds) {
  Open();
  EXPECT_TRUE(submitUsable()) << "opening makes it usable before anything is typed";
  Type("ééééééééééé!");  // 12 characters, 23 bytes
  // Twelve is still too short, and a rule counting the 23 bytes would have let it through.
  EXPECT_FALSE(submitUsable());
  Step();
  EXPECT_EQ(toast.text(), PopupFeedback::kTooShort);

  // The thirteenth character is added to the text already there, and the button answers without
  // the edit being ended. Replacing the text from code applies the rule as well.
  feedback->contentFeedback->Type("?");
  EXPECT_TRUE(submitUsable());
  feedback->contentFeedback->set_text("");
  EXPECT_FALSE(submitUsable());
}

// The button can be pressed because opening leaves it usable until something is typed. An empty
// form is treated as a cancel: no event, no post and no notice, not even the one for short texts.
TEST_F(PopupFeedbackTest, SubmittingAnEmptyFormOnlyHidesIt) {
  Open();
  ASSERT_TRUE(feedback->submitFeedbackButton->Press());
  Settle();
  EXPECT_FALSE(Up(feedback));
  EXPECT_TRUE(Events(AnalyticsEvents::AD_INIT_EXCEPTION).empty());
  EXPECT_EQ(server.posts(), 0);
  EXPECT_FALSE(toast.up());
}

TEST_F(PopupFeedbackTest, WithConsentThePostCarriesTheTextTheIdAndTheProfileInOrder) {
  FixedConsent::Wire(true);
  // The accents, line break, ampersand and percent sign all have a meaning or a special form in a
  // form-encoded body, so the text arrives whole only if it is escaped properly.
  const std::string text = "Crashes à la fin\nde la mission & 100% sûr";
  Submit(text);
  EXPECT_EQ(toast.text(), PopupFeedback::kThankYou);
  EXPECT_TRUE(log->Contains("Form upload complete!"));
  EXPECT_EQ(server.path(), "/forms/d/e/1FAIpQLSf-x_9/formResponse");
  EXPECT_EQ(server.contentType(), "application/x-www-form-urlencoded");
  const Fields fields = server.fields();
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"entry.1", text}));
  EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"entry.2", "player-42"}));
  // An empty value is still sent under its field id; it takes an empty field id to leave a field
  // out.
  EXPECT_EQ(fields[2], (std::pair<std::string, std::string>{"entry.3", ""}));
  EXPECT_EQ(fields[3].first, "entry.4");
  const auto profile = nlohmann::json::parse(fields[3].second);
  EXPECT_EQ(profile["id"], "player-42");
  EXPECT_EQ(profile["UserDataBase+<advertising_id>k__BackingField"], "") << "no ad identifiers";

  // The text has 41 characters once the line break has become "_", so the cut at 40 drops the
  // final "r". The accented letters count as one each, though the result takes 42 bytes.
  const auto events = Events(AnalyticsEvents::AD_INIT_EXCEPTION);
  ASSERT_EQ(events.size(), 1u);
  // The gateway lower-cases names and texts, turns blanks into "_" and cuts texts to 40 characters.
  const std::vector<sdk::Parameter> expected{
      {"appbundleid", engine::text::ToLowerInvariant(engine::Application::identifier())},
      {"platform", engine::text::ToLowerInvariant(engine::PlatformName(engine::Application::platform()))},
      {"content", std::string("crashes_à_la_fin_de_la_mission_&_100%_sû")},
      {"star", std::int64_t{0}}};
  ASSERT_EQ(events[0].parameters->size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ((*events[0].parameters)[i].name, expected[i].name);
    EXPECT_EQ((*events[0].parameters)[i].value, expected[i].value) << expected[i].name;
  }
}

// No consent is wired here. The exact comparison shows that the id and profile fields are absent,
// and the loop that the event is still reported but without the player's words.
TEST_F(PopupFeedbackTest, WithoutConsentOnlyTheTextGoesOut) {
  Submit("The steering is too twitchy on gravel");
  EXPECT_EQ(server.fields(), (Fields{{"entry.1", "The steering is too twitchy on gravel"}}));
  const auto events = Events(AnalyticsEvents::AD_INIT_EXCEPTION);
  ASSERT_EQ(events.size(), 1u);
  for (const sdk::Parameter& p : *events[0].parameters) EXPECT_NE(p.name, "content");
}

// These two ids are optional, so the post goes out without their fields. An empty form id or
// feedback id stops it altogether, as the table below shows.
TEST_F(PopupFeedbackTest, EmptyOptionalFieldIdsLeaveTheirFieldsOut) {
  FixedConsent::Wire(true);
  feedback->entryUserId.clear();
  feedback->entryUserData.clear();
  Submit("Please add a night mode!");
  const Fields fields = server.fields();
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].first, "entry.1");
  EXPECT_EQ(fields[1].first, "entry.3");
}

// One way for a post to fail. Each row spoils a single setting and keeps the others usable, so the
// failure has one cause.
struct Unsent {
  const char* name;
  const char* formId;
  const char* feedbackId;
  const char* address;  // nullptr: the local service; "/missing": a path it refuses
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const Unsent& u, std::ostream* os) { *os << u.name; }

class PopupFeedbackUnsent : public PopupFeedbackTest, public ::testing::WithParamInterface<Unsent> {};

TEST_P(PopupFeedbackUnsent, IsReportedAndToldAsNotSent) {
  const Unsent& u = GetParam();
  feedback->googleFormID = u.formId;
  feedback->entryFeedbackId = u.feedbackId;
  // A leading slash marks a path on the local server, which Url completes; other addresses are
  // used as written. The "{0}" is where the form id goes.
  if (u.address) feedback->urlGoogleForm = u.address[0] == '/' ? server.Url(u.address) : u.address;
  bool answered = false;
  // Kept optional so that a missing answer is not mistaken for a refusal: an empty optional does
  // not compare equal to false.
  std::optional<bool> taken;
  engine::MainThreadDispatcher::Enqueue(feedback->PostFeeback("Hello there, form!", "id", "", [&](bool t) {
    answered = true;
    taken = t;
  }));
  ASSERT_TRUE(StepUntil([&] { return answered; }));
  EXPECT_EQ(taken, false);

  Submit("Hello there, form!");
  EXPECT_EQ(toast.text(), PopupFeedback::kNotSent);
  // The direct PostFeeback call above adds no event, so the single one belongs to the submission
  // through the form.
  EXPECT_EQ(Events(AnalyticsEvents::AD_INIT_EXCEPTION).size(), 1u) << "the submission is reported all the same";
  EXPECT_EQ(server.posts(), 0);
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Posts, PopupFeedbackUnsent,
    ::testing::Values(Unsent{"no_form_id", "", "entry.1", nullptr}, Unsent{"no_feedback_field", "f1", "", nullptr},
                      Unsent{"plain_http_elsewhere", "f1", "entry.1", "http://forms.example.com/forms/d/e/{0}/formResponse"},
                      Unsent{"refused_by_the_service", "f1", "entry.1", "/missing/{0}"}),
    [](const ::testing::TestParamInfo<Unsent>& param) { return std::string(param.param.name); });

// Slashes, the question mark, the equals sign and the hash are escaped, so "../../admin?x=1#"
// cannot add segments, a query or a fragment. The dots stay as they are.
TEST_F(PopupFeedbackTest, TheFormIdStaysOnePathSegment) {
  feedback->urlGoogleForm = "https://forms.example.com/forms/d/e/{0}/formResponse";
  feedback->googleFormID = "../../admin?x=1#";
  EXPECT_EQ(feedback->FormAddress(), "https://forms.example.com/forms/d/e/..%2F..%2Fadmin%3Fx%3D1%23/formResponse");
  // The scheme is matched without regard to case and kept as written, and a blank in the id
  // becomes "%20", not "+".
  feedback->urlGoogleForm = "HTTPS://forms.example.com/{0}";
  feedback->googleFormID = "a b";
  EXPECT_EQ(feedback->FormAddress(), "HTTPS://forms.example.com/a%20b");
  // A host that merely begins with "localhost" is a different machine, so plain HTTP is refused
  // with an empty address and a log line.
  feedback->urlGoogleForm = "http://localhost.example.com/{0}";
  EXPECT_EQ(feedback->FormAddress(), "");
  EXPECT_TRUE(log->Contains("PopupFeedback: the form address must be HTTPS: http://localhost.example.com/{0}"));
}

}  // namespace
}  // namespace tarmac::test

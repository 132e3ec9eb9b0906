// The in-app update panel over the store stand-in: the decision the start-up gets (versions, the
// store's answers, failures), the offered and the forced flows, and the waits that must end.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Application.hpp"
#include "engine/ui/Text.hpp"
#include "sdk/AppUpdateService.hpp"
#include "services/InAppUpdate.hpp"
#include "tests/services/ServicesFixture.hpp"

namespace tarmac::test {
namespace {

using sdk::AppUpdateErrorCode;
using sdk::AppUpdateService;
using sdk::UpdateAvailability;

// Frames per second assumed by Seconds(), which both counts the frames and sets their length with
// it.
constexpr int kFps = 60;

// The panel as a scene holds it: the component on the root, the visible panel below it with the
// two buttons and the status line.
struct Panel {
  InAppUpdate* update;
  engine::GameObject* content;
  engine::ui::Button* updateButton;
  engine::ui::Button* laterButton;
  engine::ui::Text* status;
};

Panel CreatePanel() {
  auto* root = engine::GameObject::Create("InAppUpdate");
  root->SetActive(false);  // the fields are set before the component wakes, as a scene does
  auto* content = engine::GameObject::Create("Content", root->transform());
  // The initializers follow the member order of Panel. The two buttons have the same type, so
  // swapping them would still compile and make the tests tap the wrong one.
  Panel p{root->AddComponent<InAppUpdate>(), content,
          engine::GameObject::Create("Update", content->transform())->AddComponent<engine::ui::Button>(),
          engine::GameObject::Create("Later", content->transform())->AddComponent<engine::ui::Button>(),
          engine::GameObject::Create("Status", content->transform())->AddComponent<engine::ui::Text>()};
  p.update->content = content;
  p.update->updateButton = p.updateButton;
  p.update->laterButton = p.laterButton;
  p.update->updateStatus = p.status;
  root->SetActive(true);
  return p;
}

// What the start-up sees of the update step.
struct StartUp {
  // Empty until the check has answered, which keeps "no answer yet" apart from the answer false.
  std::optional<bool> available;
  bool done = false;
  std::vector<std::string> errors;  // what the panel's error callback received ("" for success)
};

// Routines are kept in locals before they are awaited (see AwaitStore in the panel).
engine::Routine UpdateStep(InAppUpdate* panel, bool force, StartUp* out) {
  // The results go out through a pointer, so the StartUp object must outlive the routine; the
  // fixture holds it as a member.
  engine::Routine check = panel->CheckForUpdate([out](bool available) { out->available = available; });
  co_await std::move(check);
  // The panel is shown only after an answer of true; otherwise the step is finished right away.
  if (out->available.value_or(false)) {
    // DOShow reports success as an empty optional, stored here as "". An empty list therefore
    // means that the callback never ran, and a list with "" that it reported success.
    engine::Routine show =
        panel->DOShow([out](const std::optional<std::string>& e) { out->errors.push_back(e.value_or("")); }, force);
    co_await std::move(show);
  }
  out->done = true;
}

class InAppUpdateTest : public ServicesTest {
 protected:
  // Android is set before the gateway and the panel come up, so both start on the platform that
  // supports updates. The extra frame lets the panel finish its own start before a test uses it.
  InAppUpdateTest() {
    engine::Application::set_platform(engine::RuntimePlatform::Android);
    ReadyGateway();
    panel = CreatePanel();
    Step();
  }

  static AppUpdateService& store() { return AppUpdateService::Current(); }

  // The start-up's routine runs on an object of its own, apart from the panel, so it survives when
  // the panel stops its routines or is destroyed.
  void RunUpdateStep(bool force) {
    host = engine::GameObject::Create("AdsSplash")->AddComponent<RoutineHost>();
    host->StartCoroutine(UpdateStep(panel.update, force, &startUp));
  }
  // Cuts the product to whole frames and adds one, so at least the requested time passes: 2
  // seconds become 121 frames, about 2.02 s.
  void Seconds(float seconds) { Step(static_cast<int>(seconds * kFps) + 1, 1.0f / kFps); }

  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const auto& e : service().events()) names.push_back(e.name);
    return names;
  }

  Panel panel;
  RoutineHost* host = nullptr;
  StartUp startUp;
};

// What the player does once the panel is open; None is used by the rows in which no update is
// offered.
enum class Tap { None, Update, Later };

// One row scripts the store and the player and lists everything visible at the end: the check's
// answer, the panel, the error callback, the status line and the events in order.
struct DecisionCase {
  const char* name;
  int installed;
  int store;
  // When empty, the result follows from the version codes: 5 installed against 6 in the store is
  // an available update, while 5 against 5 or 6 against 5 is none.
  std::optional<UpdateAvailability> availability;
  bool force;
  Tap tap;
  // Scripts the store's answers to the check or to the update.
  void (*fault)(sdk::AppUpdateScript&);
  // Expected.
  bool available;
  bool panelOpen;  // at the end; the start-up waits as long as it is open
  std::vector<std::string> errors;
  const char* status;
  std::vector<std::string> events;
};

// Lets the rows without a fault be called like the others, with no null test.
void NoFault(sdk::AppUpdateScript&) {}

class UpdateDecision : public InAppUpdateTest, public ::testing::WithParamInterface<DecisionCase> {};

// Time stands still in every row: the panel's waits count real time, so the start-up never stalls.
TEST_P(UpdateDecision, ReachesTheStartUpAndThePanel) {
  const DecisionCase& c = GetParam();
  store().script.installedVersionCode = c.installed;
  store().script.storeVersionCode = c.store;
  store().script.availability = c.availability;
  c.fault(store().script);
  engine::Time::set_timeScale(0.0f);

  RunUpdateStep(c.force);
  // Runs past the store's time limit, so even the row whose store never answers has its result by
  // now; the 3 seconds on top leave room for the pause before an answer is passed on.
  Seconds(InAppUpdate::kStoreAnswerTimeOutSeconds + 3.0f);
  // Fatal on purpose, because the next line dereferences the optional.
  ASSERT_TRUE(startUp.available.has_value()) << "the check always answers";
  EXPECT_EQ(*startUp.available, c.available);
  if (c.available) {
    EXPECT_TRUE(panel.content->activeSelf());
    // A forced update hides the button for putting it off; an offered one shows it.
    EXPECT_EQ(panel.laterButton->gameObject()->activeSelf(), !c.force);
    EXPECT_TRUE(panel.updateButton->interactable());
    if (c.tap == Tap::Update) panel.updateButton->Press();
    if (c.tap == Tap::Later) panel.laterButton->Press();
    // A tap on Update first repeats the check, which takes about two seconds, and only then starts
    // the update. The wait must cover that and a completion that runs into the full time limit.
    Seconds(InAppUpdate::kStoreAnswerTimeOutSeconds + 6.0f);
  }

  EXPECT_EQ(panel.content->activeSelf(), c.panelOpen);
  // The start-up is held exactly as long as the panel is open.
  EXPECT_EQ(startUp.done, !c.panelOpen);
  EXPECT_EQ(startUp.errors, c.errors);
  EXPECT_EQ(panel.status->text(), c.status);
  EXPECT_EQ(Events(), c.events);
  if (c.panelOpen) {
    EXPECT_TRUE(panel.updateButton->interactable()) << "the player may retry";
    // Every row that ends with an open panel is a forced one, so this button is enabled again but
    // stays hidden.
    EXPECT_TRUE(panel.laterButton->interactable());
  }
}

// The check appears twice, first for the start-up and then for the tap on Update, which asks the
// store again before it begins the update.
const std::vector<std::string> kOffered{"iau_check", "iau_check_updateavailable", "iau_show", "iau_click_update",
                                        "iau_check", "iau_check_updateavailable", "iau_update_start"};

// Copies the common beginning and adds how the update ended, so a row names only its last events.
std::vector<std::string> Offered(std::initializer_list<std::string> then) {
  std::vector<std::string> events = kOffered;
  events.insert(events.end(), then);
  return events;
}

// A failed or unclear check lets the start-up go on, even with force set; only a failure after the
// update was offered keeps a forced panel open. Event names are cut to 32 characters, so
// "iau_check_developertriggeredupdateinprogress" becomes "iau_check_developertriggeredupda".
// Putting the update off travels through the error callback as "later", and the panel closes.
INSTANTIATE_TEST_SUITE_P(
    InAppUpdate, UpdateDecision,
    ::testing::Values(
        DecisionCase{"SameVersion", 5, 5, {}, false, Tap::None, NoFault, false, false, {}, "No updates are available.",
                     {"iau_check", "iau_check_updatenotavailable"}},
        DecisionCase{"StoreOlderThanInstalled", 6, 5, {}, true, Tap::None, NoFault, false, false, {},
                     "No updates are available.", {"iau_check", "iau_check_updatenotavailable"}},
        DecisionCase{"AvailabilityUnknown", 5, 6, UpdateAvailability::Unknown, false, Tap::None, NoFault, false, false,
                     {}, "Update availability is unknown.", {"iau_check", "iau_check_unknown"}},
        DecisionCase{"DeveloperTriggered", 5, 6, UpdateAvailability::DeveloperTriggeredUpdateInProgress, true,
                     Tap::None, NoFault, false, false, {},
                     "An update has been triggered by the developer and is in progress.",
                     {"iau_check", "iau_check_developertriggeredupda"}},
        DecisionCase{"InformationRequestFails", 5, 6, {}, true, Tap::None,
                     [](sdk::AppUpdateScript& s) { s.info.error = AppUpdateErrorCode::ErrorApiNotAvailable; }, false,
                     false, {}, "ERROR CODE: ErrorApiNotAvailable", {"iau_check"}},
        DecisionCase{"AnswerWithoutInformation", 5, 6, {}, true, Tap::None,
                     [](sdk::AppUpdateScript& s) { s.infoWithoutResult = true; }, false, false, {},
                     "ERROR: UpdateInfoResull NULL", {"iau_check"}},
        DecisionCase{"StoreNeverAnswers", 5, 6, {}, true, Tap::None, [](sdk::AppUpdateScript& s) { s.info.never = true; },
                     false, false, {}, "ERROR CODE: TimeOut", {"iau_check"}},
        DecisionCase{"OfferedAndUpdated", 5, 6, {}, false, Tap::Update, NoFault, true, false, {""}, "Update Success!",
                     Offered({"iau_update_success"})},
        DecisionCase{"OfferedAndPutOff", 5, 6, {}, false, Tap::Later, NoFault, true, false, {"later"},
                     "An update available with VersionCode: 6", {"iau_check", "iau_check_updateavailable", "iau_show",
                                                                 "iau_click_later"}},
        DecisionCase{"ForcedAndUpdated", 5, 6, {}, true, Tap::Update, NoFault, true, false, {""}, "Update Success!",
                     Offered({"iau_update_success"})},
        DecisionCase{"ForcedUpdateCanceled", 5, 6, {}, true, Tap::Update,
                     [](sdk::AppUpdateScript& s) { s.requestError = AppUpdateErrorCode::ErrorUserCanceled; }, true,
                     true, {"ErrorUserCanceled"}, "UPDATE REQUEST ERROR CODE: ErrorUserCanceled",
                     Offered({"iau_update_request_errorusercanc"})},
        DecisionCase{"ForcedUpdateNotCompleted", 5, 6, {}, true, Tap::Update,
                     [](sdk::AppUpdateScript& s) { s.complete.error = AppUpdateErrorCode::ErrorInternalError; }, true,
                     true, {"ErrorInternalError"}, "ERROR CODE: ErrorInternalError",
                     Offered({"iau_update_errorinternalerror"})},
        DecisionCase{"ForcedCompletionNeverAnswers", 5, 6, {}, true, Tap::Update,
                     [](sdk::AppUpdateScript& s) { s.complete.never = true; }, true, true, {"TimeOut"},
                     "ERROR CODE: TimeOut", Offered({"iau_update_timeout"})}),
    [](const auto& row) { return std::string(row.param.name); });

// No frame is stepped after the start, so the whole step must finish in its first run, without a
// request to the store and without an event, even though the update is forced.
TEST_F(InAppUpdateTest, OffAndroidTheCheckAnswersFalseAtOnce) {
  engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
  RunUpdateStep(true);
  EXPECT_EQ(startUp.available, false);
  EXPECT_TRUE(startUp.done);
  EXPECT_FALSE(panel.updateButton->interactable());
  EXPECT_TRUE(log->Contains("IN_APP_UPDATE NOT SUPPORT PLATFORM"));
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(store().infoRequests(), 0);
}

TEST_F(InAppUpdateTest, AnswersAboutTwoSecondsAfterTheStore) {
  RunUpdateStep(false);
  Seconds(2.0f);
  // Tests the optional itself: there must be no answer yet. The comparison two lines on tests the
  // value inside. With 121 frames and then 13 more, the answer has to fall between about 2.02 s
  // and 2.23 s.
  EXPECT_FALSE(startUp.available);
  Seconds(0.2f);
  EXPECT_EQ(startUp.available, false);
}

TEST_F(InAppUpdateTest, DownloadShowsItsProgressAndAStalledOneCanBeRetried) {
  // Only the store's version is set; the installed one keeps the script's default, which must stay
  // below 2 for the update to be offered.
  store().script.storeVersionCode = 2;
  store().script.requestNeverEnds = true;
  RunUpdateStep(true);
  // Past the two-second pause before the answer, so the panel is open and the button can be
  // pressed.
  Seconds(3.0f);
  panel.updateButton->Press();
  // Long enough for the repeated check to finish and the download to begin, but well short of the
  // stall limit.
  Seconds(2.5f);
  EXPECT_EQ(panel.status->text(), "Update Downloading Download Process 42.5");
  EXPECT_FALSE(panel.laterButton->interactable());
  EXPECT_EQ(store().updatesStarted().size(), 1u);
  EXPECT_EQ(store().updatesStarted()[0].type, sdk::AppUpdateType::Immediate);
  EXPECT_TRUE(store().updatesStarted()[0].allowAssetPackDeletion);

  // The scripted request stays at 42.5 and never ends, so the panel has to give up by itself. It
  // reports TimeOut, enables the button for another try and, being forced, keeps the start-up
  // waiting.
  Seconds(InAppUpdate::kDownloadStallSeconds + 1.5f);
  EXPECT_EQ(panel.status->text(), "UPDATE REQUEST ERROR CODE: TimeOut");
  EXPECT_TRUE(panel.updateButton->interactable());
  EXPECT_TRUE(panel.content->activeSelf());
  EXPECT_FALSE(startUp.done);
}

// The update button stops the panel's own routines only: the start-up's wait goes on until the
// panel closes, and ends when it does, also when the panel is destroyed.
TEST_F(InAppUpdateTest, TheStartUpWaitsUntilThePanelCloses) {
  store().script.storeVersionCode = 2;
  RunUpdateStep(true);
  Seconds(3.0f);
  panel.updateButton->Press();
  Step();
  // Switches the button on by hand, so the second press does not depend on the state in which the
  // first tap left it.
  panel.updateButton->set_interactable(true);
  panel.updateButton->Press();  // a second tap restarts the check
  // One second is less than a check needs, so the restarted check is still under way when the
  // panel is destroyed below.
  Seconds(1.0f);
  EXPECT_FALSE(startUp.done);
  // Destroys the panel while the start-up is waiting for it. The waiting routine lives on another
  // object and must notice that the panel is gone, or the start-up would hang; the instance must
  // be cleared as well.
  engine::DestroyImmediate(panel.update->gameObject());
  Step(2);
  EXPECT_TRUE(startUp.done);
  EXPECT_EQ(InAppUpdate::instance(), nullptr);
}

TEST_F(InAppUpdateTest, ASecondPanelDestroysItself) {
  Panel second = CreatePanel();
  // The surplus panel is removed by the end of this frame. After that its pointer serves only as
  // an address to compare and must not be dereferenced.
  Step();
  EXPECT_EQ(InAppUpdate::instance(), panel.update);
  EXPECT_EQ(engine::FindObjectsOfType<InAppUpdate>(true).size(), 1u);
  EXPECT_NE(InAppUpdate::instance(), second.update);
}

}  // namespace
}  // namespace tarmac::test

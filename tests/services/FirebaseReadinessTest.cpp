// The gateway's readiness sequence against the stand-in service, one row per outcome: the dependency
// check (answered on the worker thread), collection, and the remote defaults, with the time-outs
// counted in real time.
#include <functional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "tests/services/ServicesFixture.hpp"

namespace tarmac::test {
namespace {

using engine::LogType;
using S = FirebaseStatus;

// Log lines that several rows share. The rows compare complete logs, so a change of wording in the
// gateway has to be repeated here.
const std::string kChecking = "Firebase CheckDependencies: Checking";
const std::string kAvailable = "Firebase CheckDependencies: Available";
const std::vector<std::string> kAnalyticsOn = {"Firebase Analytics Initialing", "Firebase Analytics Initialized"};
const std::string kRemoteStart = "Firebase RemoteConfig Initialing";

// Puts the lists together in the order given, so a row can be written as the stages it passes
// through.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// One outcome of the sequence: how the service is scripted, how long to run, and the statuses and
// log lines expected at the end.
struct ReadinessCase {
  const char* name;
  // Runs on the service's script after the gateway exists and before the sequence starts, so it
  // can delay, fail or withhold a single step.
  std::function<void(sdk::AnalyticsScript&)> script;
  // Rows with 0 freeze game time. Their checks must still be answered or time out, which shows
  // that the waits follow real time.
  float timeScale;
  // Has to cover the scripted delay or the time-out, because each row expects the sequence to have
  // ended by then.
  float runSeconds;
  bool withDefaults;
  S status, analytic, remote;
  std::vector<std::string> logs;  // every entry, in order
  friend void PrintTo(const ReadinessCase& c, std::ostream* os) { *os << c.name; }
};

// A late answer and a missing one differ. A check answered after 2 seconds is in time; one
// answered after 3 still sets the gateway to Available, but the sequence has given up, so
// analytics and defaults stay at Initialing. A failed check ends the wait at once instead of using
// up the time-out. A failure while enabling collection does not stop the sequence: the defaults
// are installed all the same. With no defaults given, the remote step is skipped without a log
// line.
const ReadinessCase kCases[] = {
    {"AvailableAtOnce", [](auto&) {}, 1.0f, 0.2f, true, S::Available, S::Initialized, S::Completed,
     Join({{kChecking, kAvailable}, kAnalyticsOn, {kRemoteStart, "Firebase RemoteConfig SetDefaultsAsync Completed"}})},
    {"SlowCheckWithinTimeOut", [](auto& s) { s.dependencyCheck.delaySeconds = 2.0f; }, 1.0f, 2.3f, true, S::Available,
     S::Initialized, S::Completed,
     Join({{kChecking, kAvailable}, kAnalyticsOn, {kRemoteStart, "Firebase RemoteConfig SetDefaultsAsync Completed"}})},
    {"CheckUnavailableEndsTheWaitAtOnce",
     [](auto& s) { s.dependencyResult = sdk::DependencyStatus::UnavailableMissing; }, 1.0f, 0.2f, true,
     S::UnAvailable, S::Initialing, S::Initialing, {kChecking, "Firebase CheckDependencies: UnavailableMissing"}},
    {"CheckSlowerThanTimeOutLeavesAnalyticsOff", [](auto& s) { s.dependencyCheck.delaySeconds = 3.0f; }, 1.0f, 3.2f,
     true, S::Available, S::Initialing, S::Initialing, {kChecking, kAvailable}},
    {"CheckWithoutTask", [](auto& s) { s.noDependencyTask = true; }, 1.0f, 0.2f, true, S::UnAvailable, S::Initialing,
     S::Initialing, {kChecking, "Firebase CheckDependencies: task NULL"}},
    {"CheckThrows", [](auto& s) { s.throwOn = {sdk::ServiceCall::CheckDependencies}; }, 1.0f, 0.2f, true,
     S::UnAvailable, S::Initialing, S::Initialing,
     {kChecking, "Firebase CheckDependencies: CheckAndFixDependenciesAsync: scripted failure"}},
    {"CheckFaulted", [](auto& s) { s.dependencyCheck.outcome = sdk::TaskOutcome::Faulted; }, 1.0f, 0.2f, true,
     S::UnAvailable, S::Initialing, S::Initialing, {kChecking, "Firebase CheckDependencies: Faulted"}},
    {"CheckNeverAnswersAtTimeScaleZero", [](auto& s) { s.dependencyCheck.outcome = sdk::TaskOutcome::Never; }, 0.0f,
     2.6f, true, S::Checking, S::Initialing, S::Initialing, {kChecking}},
    {"SlowCheckAtTimeScaleZero", [](auto& s) { s.dependencyCheck.delaySeconds = 1.0f; }, 0.0f, 1.2f, true,
     S::Available, S::Initialized, S::Completed,
     Join({{kChecking, kAvailable}, kAnalyticsOn, {kRemoteStart, "Firebase RemoteConfig SetDefaultsAsync Completed"}})},
    {"EnablingCollectionThrows", [](auto& s) { s.throwOn = {sdk::ServiceCall::EnableCollection}; }, 1.0f, 0.2f, true,
     S::Available, S::UnkownError, S::Completed,
     {kChecking, kAvailable, "Firebase Analytics Initialing",
      "Firebase Analytics Initialized SetAnalyticsCollectionEnabled: scripted failure\n", kRemoteStart,
      "Firebase RemoteConfig SetDefaultsAsync Completed"}},
    {"SetDefaultsCanceled", [](auto& s) { s.setDefaults.outcome = sdk::TaskOutcome::Canceled; }, 1.0f, 0.2f, true,
     S::Available, S::Initialized, S::Canceled,
     Join({{kChecking, kAvailable}, kAnalyticsOn, {kRemoteStart, "Firebase RemoteConfig SetDefaultsAsync Canceled"}})},
    {"SetDefaultsFaulted",
     [](auto& s) {
       s.setDefaults.outcome = sdk::TaskOutcome::Faulted;
       // Each error gets a line of its own after the general one. The first, with code 3, is
       // written as "Error.3: bad defaults"; the second, with code 0, as its bare message.
       s.setDefaults.errors = {{3, "bad defaults", true}, {0, "disk full", false}};
     },
     1.0f, 0.2f, true, S::Available, S::Initialized, S::Faulted,
     Join({{kChecking, kAvailable},
           kAnalyticsOn,
           {kRemoteStart, "Firebase RemoteConfig SetDefaultsAsync Encounted an error", "Error.3: bad defaults",
            "disk full"}})},
    {"SetDefaultsSlowerThanTimeOut", [](auto& s) { s.setDefaults.delaySeconds = 4.0f; }, 1.0f, 3.0f, true,
     S::Available, S::Initialized, S::Initialing, Join({{kChecking, kAvailable}, kAnalyticsOn, {kRemoteStart}})},
    {"SetDefaultsThrows", [](auto& s) { s.throwOn = {sdk::ServiceCall::SetDefaults}; }, 1.0f, 0.2f, true,
     S::Available, S::Initialized, S::Faulted,
     Join({{kChecking, kAvailable},
           kAnalyticsOn,
           {kRemoteStart, "Firebase RemoteConfig Initialized SetDefaultsAsync: scripted failure\n"}})},
    {"WithoutDefaults", [](auto&) {}, 1.0f, 0.2f, false, S::Available, S::Initialized, S::Initialing,
     Join({{kChecking, kAvailable}, kAnalyticsOn})},
};

class Readiness : public ServicesTest, public ::testing::WithParamInterface<ReadinessCase> {};

TEST_P(Readiness, EndsWithTheStatusesAndLogLines) {
  const ReadinessCase& c = GetParam();
  CreateGateway();
  c.script(service().script);
  // Set before the start so that the whole sequence runs under the row's time scale.
  engine::Time::set_timeScale(c.timeScale);
  // Two defaults or none; the sizes checked below refer to these two.
  StartReadiness(c.withDefaults ? sdk::RemoteDefaults{{"rewardByAd", std::int32_t{500}}, {"FTUE_Level", std::string("L01")}}
                                : sdk::RemoteDefaults{});
  runtime->RunFor(c.runSeconds);
  EXPECT_TRUE(readinessDone);
  EXPECT_EQ(FirebaseManager::Status(), c.status);
  EXPECT_EQ(FirebaseManager::AnalyticStatus(), c.analytic);
  EXPECT_EQ(FirebaseManager::RemoteStatus(), c.remote);
  // The sequence does not touch the message status, whatever the outcome.
  EXPECT_EQ(FirebaseManager::MessageStatus(), S::Initialing);
  // The complete log is compared, so an additional line of any type or a changed order fails the
  // row.
  EXPECT_EQ(log->messages(), c.logs);
  // Collection is on exactly when analytics is Initialized. If enabling it throws, the status
  // becomes UnkownError and collection stays off.
  EXPECT_EQ(service().collectionEnabled(), c.analytic == S::Initialized);
  const bool installed = c.remote == S::Completed;
  EXPECT_EQ(service().defaults().size(), installed ? 2u : 0u);
  // The gateway keeps its own copy of the defaults once it has got past the analytics step, even
  // if installing them fails: when SetDefaults throws, the service holds 0 and the gateway 2.
  // After a failed or late check both are empty.
  EXPECT_EQ(FirebaseManager::DefaultRemoteConfig().size(), c.withDefaults && c.analytic != S::Initialing ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(FirebaseManager, Readiness, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ServicesTest, ReadinessWaitsTheFullTimeOutForAnUnansweredCheck) {
  CreateGateway();
  service().script.dependencyCheck.outcome = sdk::TaskOutcome::Never;
  StartReadiness();
  // Not finished after 2.4 seconds and finished after 2.6, so the time-out lies between the two.
  // Moving it outside that range means changing these figures.
  runtime->RunFor(2.4f);
  EXPECT_FALSE(readinessDone);
  runtime->RunFor(0.2f);
  EXPECT_TRUE(readinessDone);
  // After the time-out, events are dropped with the warning for a gateway that is not ready.
  FirebaseManager::LogEvent("Level Start");
  EXPECT_EQ(log->messages(LogType::Warning),
            std::vector<std::string>{"Firebase AnalyticStatus: Initialing Level Start"});
}

TEST_F(ServicesTest, LateDefaultsStillArriveAfterTheWait) {
  CreateGateway();
  // Longer than the sequence waits: after 3.0 seconds it has ended with the remote status still
  // open, and after 4.2 the answer has arrived and completes it. Giving up the wait must not
  // detach the handler.
  service().script.setDefaults.delaySeconds = 4.0f;
  StartReadiness();
  runtime->RunFor(3.0f);
  ASSERT_TRUE(readinessDone);
  EXPECT_EQ(FirebaseManager::RemoteStatus(), S::Initialing);
  runtime->RunFor(1.2f);
  EXPECT_EQ(FirebaseManager::RemoteStatus(), S::Completed);
}

// The sequence ends within the starting call, without a Step, and the service is not asked for a
// dependency check.
TEST_F(ServicesTest, ReadinessWithoutGatewayLogsAndEnds) {
  StartReadiness();
  EXPECT_TRUE(readinessDone);
  EXPECT_EQ(log->messages(LogType::Error), std::vector<std::string>{"Firebase NULL"});
  EXPECT_EQ(service().dependencyChecks(), 0);
}

TEST_F(ServicesTest, GatewayGoneDuringTheCheckEndsTheSequenceSafely) {
  FirebaseManager* gateway = CreateGateway();
  service().script.dependencyCheck.delaySeconds = 0.5f;
  StartReadiness();
  // One step lets the check get under way before the gateway is destroyed; its answer is due after
  // half a second, when the gateway is gone.
  Step();
  engine::Destroy(gateway->gameObject());
  runtime->RunFor(1.0f);  // the answer reaches a status word the gateway no longer holds
  EXPECT_TRUE(readinessDone);
  EXPECT_EQ(FirebaseManager::AnalyticStatus(), S::Initialing);
  EXPECT_FALSE(service().collectionEnabled());
  // Faulted is what the status reads without a gateway, so the late answer has not changed it to
  // Available.
  EXPECT_EQ(FirebaseManager::Status(), S::Faulted);
}

TEST_F(ServicesTest, SecondRunRepeatsTheSequence) {
  CreateGateway();
  StartReadiness();
  Step(3);
  ASSERT_EQ(FirebaseManager::RemoteStatus(), S::Completed);
  StartReadiness({{"questTimeOut", 90.0f}});
  // Read without a Step in between: starting again sets the status back from Available to Checking
  // at once.
  EXPECT_EQ(FirebaseManager::Status(), S::Checking);
  Step(3);
  EXPECT_TRUE(readinessDone);
  EXPECT_EQ(service().dependencyChecks(), 2);
  EXPECT_EQ(FirebaseManager::RemoteStatus(), S::Completed);
  // The second set replaces the first instead of being merged with it, so one entry is left.
  EXPECT_EQ(service().defaults(), (sdk::RemoteDefaults{{"questTimeOut", 90.0f}}));
}

}  // namespace
}  // namespace tarmac::test

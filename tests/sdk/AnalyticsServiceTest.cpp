// The analytics service stand-in: tasks and where their continuations run, scripted answers, and the
// journal a person reads.
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Time.hpp"
#include "sdk/AnalyticsService.hpp"
#include "sdk/ServiceWorker.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using sdk::AnalyticsService;

// Checks the analytics service at three points: the tasks it returns, the values it keeps in
// memory and the journal file it writes. A task ends during a later frame, after which its
// continuations go either to the service worker or to the next frame start on the main thread, so
// tests alternate frame steps with a wait for the worker. The script decides each answer and is
// set before the call it governs.
class AnalyticsServiceTest : public EngineTest {
 protected:
  static AnalyticsService& service() { return AnalyticsService::Current(); }

  // Reads the whole file afresh on each call. A line that is not valid JSON makes the parse throw
  // and so fails the test, while a missing file gives an empty list.
  std::vector<nlohmann::json> JournalLines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(service().journalPath());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

TEST_F(AnalyticsServiceTest, ContinuationsRunOnTheWorkerOrTheMainThreadOnceTheTaskEnds) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id workerThread;
  bool onMain = false;
  // Starts at a value other than the scripted one, so the later check proves that the continuation
  // read the task's result.
  sdk::DependencyStatus seen = sdk::DependencyStatus::UnavailableOther;
  service().script.dependencyResult = sdk::DependencyStatus::Available;
  const auto check = service().CheckAndFixDependenciesAsync();
  check.ContinueWith([&](const auto& t) {
    workerThread = std::this_thread::get_id();
    seen = t.Result();
  });
  check.ContinueWithOnMainThread([&](const auto&) { onMain = std::this_thread::get_id() == mainThread; });
  EXPECT_FALSE(check.IsCompleted());  // asynchronous: never answered inside the call

  Step();
  // The worker writes plain variables, so they may be read only once it is idle.
  sdk::ServiceWorker::Current().WaitIdle();
  EXPECT_TRUE(check.IsCompletedSuccessfully());
  EXPECT_EQ(seen, sdk::DependencyStatus::Available);
  // A default id stands for no thread, so this shows the continuation ran at all; the next check
  // shows where.
  EXPECT_NE(workerThread, std::thread::id());
  EXPECT_NE(workerThread, mainThread);
  EXPECT_FALSE(onMain);  // main-thread continuations wait for the next frame start
  Step();
  EXPECT_TRUE(onMain);

  bool late = false;  // attached after the end: scheduled at once
  check.ContinueWithOnMainThread([&](const auto&) { late = true; });
  Step();
  EXPECT_TRUE(late);
}

TEST_F(AnalyticsServiceTest, AnswersFollowTheScriptInRealTime) {
  // With game time stopped the one second delay below still runs out, so script delays count
  // unscaled time.
  engine::Time::set_timeScale(0.0f);
  service().script.setDefaults = {sdk::TaskOutcome::Faulted, 1.0f, {{7, "quota", true}, {0, "io", false}}};
  const auto faulted = service().SetDefaultsAsync({{"k", 1}});
  // Replacing the script leaves the task already under way alone: the first call still faults on
  // its own schedule, at 1.0 s, between the checks at 0.9 s and 1.1 s.
  service().script.setDefaults = {sdk::TaskOutcome::Never, 0.0f, {}};
  const auto never = service().SetDefaultsAsync({{"k", 1}});
  runtime->RunFor(0.9f);
  EXPECT_FALSE(faulted.IsCompleted());
  runtime->RunFor(0.2f);
  ASSERT_TRUE(faulted.IsFaulted());
  EXPECT_FALSE(never.IsCompleted());

  // The fault nests its errors, as a task system reports them; flattening lists them in order.
  const auto fault = faulted.Exception();
  ASSERT_EQ(fault->InnerExceptions().size(), 1u);
  const sdk::AggregateError flat = fault->Flatten();
  ASSERT_EQ(flat.InnerExceptions().size(), 2u);
  try {
    std::rethrow_exception(flat.InnerExceptions()[0]);
  } catch (const sdk::ServiceException& e) {
    EXPECT_EQ(e.ErrorCode(), 7);
    EXPECT_STREQ(e.what(), "quota");
  }
  // Neither the faulted call nor the one that never ends has stored its defaults.
  EXPECT_TRUE(service().defaults().empty());
}

TEST_F(AnalyticsServiceTest, ScriptedCallsThrowTheServiceError) {
  service().script.throwOn = {sdk::ServiceCall::EnableCollection, sdk::ServiceCall::LogEvent};
  EXPECT_THROW(service().SetAnalyticsCollectionEnabled(true), sdk::ServiceException);
  EXPECT_THROW(service().LogEvent("e"), sdk::ServiceException);
  EXPECT_NO_THROW(service().SetUserProperty("p", "v"));
  // A throwing call changes nothing: collection stays off and no event is recorded.
  // SetUserProperty is not in the script's list and goes through.
  EXPECT_FALSE(service().collectionEnabled());
  EXPECT_TRUE(service().events().empty());
  service().script.noDependencyTask = true;
  // The service hands back an empty task here, which tests as false, so callers have to check the
  // task before attaching to it.
  EXPECT_FALSE(service().CheckAndFixDependenciesAsync());
}

TEST_F(AnalyticsServiceTest, JournalHoldsOneJsonObjectPerReport) {
  // Thirty frames of 1/60 s make the time of 0.5 that the first journal line carries.
  Step(30);
  service().LogEvent("level_up", {{"level", std::int64_t{3}}, {"level_name", std::string("city_1")}, {"ratio", 0.5}});
  service().LogEvent("quit");
  service().SetUserProperty("total_play", "12");
  // The byte FF cannot occur in UTF-8, and the JSON library by default refuses to write such text.
  // The journal line holds the replacement character EF BF BD in its place.
  service().RecordException(std::runtime_error("bad \xFF byte"));
  const auto lines = JournalLines();
  ASSERT_EQ(lines.size(), 4u);
  // Parsed objects keep their keys sorted, so this text does not depend on the order in which the
  // file lists them.
  EXPECT_EQ(lines[0].dump(),
            R"({"event":"level_up","params":{"level":3,"level_name":"city_1","ratio":0.5},"time":0.5})");
  EXPECT_EQ(lines[1]["event"], "quit");
  EXPECT_FALSE(lines[1].contains("params"));
  EXPECT_EQ(lines[2]["user_property"], "total_play");
  EXPECT_EQ(lines[2]["value"], "12");
  EXPECT_EQ(lines[3]["non_fatal"], "bad \xEF\xBF\xBD byte");
}

TEST_F(AnalyticsServiceTest, JournalCanBeSwitchedOff) {
  service().script.writeJournal = false;
  service().LogEvent("quit");
  // The event is still recorded in memory; the switch governs the file alone.
  EXPECT_EQ(service().events().size(), 1u);
  EXPECT_FALSE(std::ifstream(service().journalPath()).good());
}

}  // namespace
}  // namespace tarmac::test

// The gateway's remote-configuration fetch against the stand-in service: the outcome of each kind of
// last fetch, the time-out (counted in real time) and the late answers it must ignore, the events it
// reports, and the typed readers of one key.
#include <cstdint>
#include <limits>

#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Application.hpp"
#include "engine/text/TextCase.hpp"
#include "framework/Wiring.hpp"
#include "services/DebugMode.hpp"
#include "services/FirebaseRemote.hpp"
#include "services/RemoteConfigLink.hpp"
#include "tests/services/ServicesFixture.hpp"
#include "tests/support/RemoteConfigFile.hpp"

namespace tarmac::test {
namespace {

using engine::LogType;
using S = FirebaseStatus;

// Searches the captured messages of every log type for a fragment, so a test can pin the telling
// part of a line without fixing its type or the text around it.
bool Logged(const engine::LogCapture& log, std::string_view fragment) {
  for (const std::string& m : log.messages())
    if (m.find(fragment) != std::string::npos) return true;
  return false;
}

// The gateway is made ready before the test body runs, so whatever a test writes into the service
// script or the gateway's status afterwards bears on the fetch and not on the start-up.
class RemoteFetchTest : public ServicesTest {
 protected:
  void SetUp() override { ReadyGateway(); }

  // Starts the fetch on a host of its own; every outcome handed to the caller is kept.
  void StartFetch(float timeOut = 2.5f, int cacheHours = 12) {
    // Each call makes a new host, so one test can run several fetches in turn. The callback writes
    // into the fixture, and the gateway takes the cache hours before the time-out, the reverse of
    // this helper's own order.
    auto* host = engine::GameObject::Create("FetchHost")->AddComponent<RoutineHost>();
    host->StartCoroutine(FirebaseManager::DoFetchRemoteData([this](S s) { outcomes.push_back(s); }, cacheHours, timeOut));
  }

  // Keeps the order in which the events were reported, so comparisons against it check the
  // sequence as well as the names.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : service().events()) names.push_back(e.name);
    return names;
  }

  // A list and not a single value: a callback that fires twice for one fetch shows up as a second
  // element, which the comparisons with a one-element vector reject.
  std::vector<S> outcomes;
};

// One row of the mapping from the service's last fetch to the gateway's status. The reason matters
// in the Failure rows, where it alone separates three different outcomes; the Success and Pending
// rows carry Invalid as a filler.
struct OutcomeCase {
  const char* name;
  sdk::LastFetchStatus status;
  sdk::FetchFailureReason reason;
  S outcome;
  const char* error;  // the error line of the mapping; none for a success
  friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
};

class RemoteFetchOutcomes : public RemoteFetchTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RemoteFetchOutcomes, MapTheLastFetchToOneOutcome) {
  const OutcomeCase& c = GetParam();
  service().script.fetchStatus = c.status;
  service().script.fetchFailureReason = c.reason;
  // Set for every row, but only the Throttled row expects to see it: its error line prints the
  // moment month first, as 01/02/2030 03:04:05.
  service().script.throttledEndTime = engine::Clock::FromDate(2030, 1, 2, 3, 4, 5);
  StartFetch();
  Step(10);
  // The outcome has to arrive twice in agreement, once through the callback and once as the stored
  // status, because callers may use either.
  EXPECT_EQ(outcomes, std::vector<S>{c.outcome});
  EXPECT_EQ(FirebaseManager::RemoteStatus(), c.outcome);
  const auto errors = log->messages(LogType::Error);
  if (c.error) {
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start of the string, so this is a prefix test:
    // the log line may go on after the expected text, but nothing may precede it.
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
  } else {
    EXPECT_TRUE(errors.empty());
  }
  // The last event name is built from the outcome, lowercased, not from the service's own status.
  // A throttled fetch therefore reports the same closing event as a real time-out.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"dofetchremotedata_checking", "dofetchremotedata_fetching",
                                                    "dofetchremotedata_" + engine::text::ToLowerInvariant(ToString(c.outcome))}));
}

using LFS = sdk::LastFetchStatus;
using FFR = sdk::FetchFailureReason;
// Throttling counts as TimeOut and a general error as UnkownError, while a failure with any reason
// besides these two is represented by Invalid and ends as UnAvailable. The error texts are
// compared character by character, including the two blanks before "Error" in the third row.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteFetchOutcomes,
    ::testing::Values(OutcomeCase{"Success", LFS::Success, FFR::Invalid, S::Success, nullptr},
                      OutcomeCase{"Throttled", LFS::Failure, FFR::Throttled, S::TimeOut,
                                  "Firebase DoFetchRemoteData LastFetchStatus.Failure: Throttled -> until 01/02/2030 03:04:05"},
                      OutcomeCase{"Error", LFS::Failure, FFR::Error, S::UnkownError,
                                  "Firebase DoFetchRemoteData LastFetchStatus.Failure:  Error -> Unknown reason"},
                      OutcomeCase{"OtherReason", LFS::Failure, FFR::Invalid, S::UnAvailable,
                                  "Firebase DoFetchRemoteData LastFetchStatus.Failure: Invalid"},
                      OutcomeCase{"Pending", LFS::Pending, FFR::Invalid, S::Pending,
                                  "Firebase DoFetchRemoteData Latest Fetch call still pending."}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RemoteFetchTest, ASuccessActivatesTheFetchedValues) {
  // One value is stored as a number and the other as text, so both forms must pass through
  // activation and come out of the reader of the requested type. 60.5 has an exact float form,
  // which allows the plain equality below.
  WriteRemoteConfig({{"rewardByAd", 900}, {"questTimeOut", "60.5"}});
  StartFetch();
  Step(10);
  EXPECT_EQ(outcomes, std::vector<S>{S::Success});
  EXPECT_EQ(FirebaseManager::RemoteGetValueInt("rewardByAd", 0), 900);
  EXPECT_EQ(FirebaseManager::RemoteGetValueFloat("questTimeOut", 0.0f), 60.5f);
  // The summary lists the keys alphabetically, although the configuration above names rewardByAd
  // first.
  EXPECT_TRUE(log->Contains("Firebase DoFetchRemoteData\nquestTimeOut: 60.5\nrewardByAd: 900"));
  // The 12 is the default of StartFetch, handed on to the service in hours without conversion.
  EXPECT_EQ(service().lastCacheExpirationHours(), 12.0);
}

TEST_F(RemoteFetchTest, AFetchThatNeverAnswersEndsAtItsTimeOutEvenAtTimeScaleZero) {
  service().script.fetch.outcome = sdk::TaskOutcome::Never;
  // With scaled time frozen, a time-out that added up scaled frame times would never be reached;
  // only a count of real time lets this fetch end.
  engine::Time::set_timeScale(0.0f);
  StartFetch();
  Step(140);  // 2.33 s
  EXPECT_TRUE(outcomes.empty());
  // 20 more frames make 160 in all, or about 2.67 s at 60 frames a second, which is past the limit
  // of 2.5 s. The earlier check at 2.33 s proves that the fetch does not give up too soon.
  Step(20);
  EXPECT_EQ(outcomes, std::vector<S>{S::TimeOut});
  EXPECT_TRUE(Logged(*log, "Firebase DoFetchRemoteData TimeOut 2.5"));
  // More than three further seconds give a second callback time to appear, so the size check shows
  // that the outcome is handed over once.
  Step(200);
  EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(RemoteFetchTest, LateAnswersAfterTheTimeOutChangeNothing) {
  struct Late {
    const char* name;
    LFS status;
  };
  for (const Late late : {Late{"success", LFS::Success}, Late{"failure", LFS::Failure}}) {
    SCOPED_TRACE(late.name);
    // The first round leaves the status at TimeOut. Resetting it makes the check at the end of the
    // second round prove that round's own result and not a leftover.
    FirebaseManager::RemoteStatus() = S::Completed;
    outcomes.clear();
    WriteRemoteConfig({{"rewardByAd", 900}});
    // The answer comes after 4 s, later than the 2.5 s time-out but within the 5 s that are
    // stepped below, so it really arrives while the test is still looking.
    service().script.fetch.delaySeconds = 4.0f;
    service().script.fetchStatus = late.status;
    // The service keeps its events across both rounds, so each round counts only what it added.
    const std::size_t eventsBefore = service().events().size();
    StartFetch();
    Step(300);  // 5 s
    EXPECT_EQ(outcomes, std::vector<S>{S::TimeOut});
    EXPECT_EQ(FirebaseManager::RemoteStatus(), S::TimeOut);
    // Three numbers tell the sources apart: 900 would mean that the late values were activated, 0
    // that the key was not found, and 500 that the installed default is still in force.
    EXPECT_EQ(FirebaseManager::RemoteGetValueInt("rewardByAd", 0), 500);  // the default: nothing activated
    // Checking, Fetching and TimeOut, once each.
    EXPECT_EQ(service().events().size() - eventsBefore, 3u);
  }
}

// Reachability is tested before the service is asked: the fetch count stays at zero and the
// "fetching" event is absent between "checking" and "nointernet".
TEST_F(RemoteFetchTest, WithoutInternetNothingIsFetched) {
  engine::Application::set_internetReachability(engine::NetworkReachability::NotReachable);
  StartFetch();
  Step(3);
  EXPECT_EQ(outcomes, std::vector<S>{S::NoInternet});
  EXPECT_EQ(service().fetches(), 0);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"dofetchremotedata_checking", "dofetchremotedata_nointernet"}));
}

// No frame is stepped after the start, so the refusal must come in the routine's first run. It
// leaves the status untouched, since the initialization still owns it, and reports no event, not
// even "checking".
TEST_F(RemoteFetchTest, BeforeTheDefaultsAreInstalledItReportsFaultedAtOnce) {
  FirebaseManager::RemoteStatus() = S::Initialing;
  StartFetch();
  EXPECT_EQ(outcomes, std::vector<S>{S::Faulted});
  EXPECT_EQ(FirebaseManager::RemoteStatus(), S::Initialing);
  EXPECT_TRUE(service().events().empty());
}

TEST_F(RemoteFetchTest, FaultsAndThrowsEndAsUnknownErrors) {
  service().script.fetch.outcome = sdk::TaskOutcome::Faulted;
  StartFetch();
  Step(5);
  EXPECT_EQ(outcomes, std::vector<S>{S::UnkownError});

  FirebaseManager::RemoteStatus() = S::Completed;
  outcomes.clear();
  // Here the call itself throws, whereas the first half got a task that ended in a fault. Both
  // must reach the caller as the same outcome, and the logged exception text shows which path was
  // taken.
  service().script.throwOn = {sdk::ServiceCall::FetchRemote};
  StartFetch();
  Step(2);
  EXPECT_EQ(outcomes, std::vector<S>{S::UnkownError});
  EXPECT_TRUE(Logged(*log, "Firebase DoFetchRemoteData FirebaseException: FetchAsync: scripted failure"));
}

// StartFetch still passes 12 hours; the developer mode has to override that with 0, so that a
// changed configuration is fetched at once.
TEST_F(RemoteFetchTest, TheDeveloperModeIgnoresTheCache) {
  DebugMode::SetIsOn(true);
  StartFetch();
  Step(5);
  EXPECT_EQ(service().lastCacheExpirationHours(), 0.0);
}

TEST_F(RemoteFetchTest, ADamagedFileFailsTheFetchAndSaysWhy) {
  // The text breaks off inside an array, so it cannot be parsed at all.
  WriteRemoteConfigText("{\"values\": [1, 2");
  StartFetch();
  Step(5);
  EXPECT_EQ(outcomes, std::vector<S>{S::UnkownError});
  EXPECT_TRUE(Logged(*log, "remote_config.json is not a remote configuration"));
}

// ---- typed readers ----

class RemoteReadersTest : public RemoteFetchTest {
 protected:
  // Fetches one configuration with a value for every reader rule. "big" exceeds the 32-bit maximum
  // of 2,147,483,647; "wrapping" is 2^32 + 10, which a plain cut to 32 bits would turn into a
  // harmless-looking 10. A fatal failure in here keeps the test body from running, and the log is
  // cleared last so that later checks count only the readers' own lines.
  void SetUp() override {
    RemoteFetchTest::SetUp();
    WriteRemoteConfig({{"text", "city_2"},
                       {"int", 42},
                       {"big", 3'000'000'000LL},
                       {"wrapping", 4'294'967'306LL},
                       {"decimal", "2.5"},
                       {"blanks", " -2.5 "},
                       {"exponent", "1e3"},
                       {"word", "many"},
                       {"yes", "Yes"},
                       {"flag", true}});
    StartFetch();
    Step(10);
    ASSERT_EQ(outcomes, std::vector<S>{S::Success});
    log->Clear();
  }
};

// Numbers held as text are parsed with surrounding blanks and exponents allowed, a whole number
// can be read as a float, "Yes" counts as true whatever its capitals, and the array reader returns
// the bytes of the text. None of these may log a warning or an error.
TEST_F(RemoteReadersTest, ReadEachKindWithTheInvariantRules) {
  EXPECT_EQ(FirebaseManager::RemoteGetValueString("text", "x"), "city_2");
  EXPECT_EQ(FirebaseManager::RemoteGetValueInt("int", 0), 42);
  EXPECT_EQ(FirebaseManager::RemoteGetValueFloat("decimal", 0.0f), 2.5f);
  EXPECT_EQ(FirebaseManager::RemoteGetValueFloat("blanks", 0.0f), -2.5f);
  EXPECT_EQ(FirebaseManager::RemoteGetValueFloat("exponent", 0.0f), 1000.0f);
  EXPECT_EQ(FirebaseManager::RemoteGetValueFloat("int", 0.0f), 42.0f);
  EXPECT_TRUE(FirebaseManager::RemoteGetValueBoolean("yes", false));
  EXPECT_TRUE(FirebaseManager::RemoteGetValueBoolean("flag", false));
  EXPECT_EQ(FirebaseManager::RemoteGetValueArray("text"), (std::vector<std::uint8_t>{'c', 'i', 't', 'y', '_', '2'}));
  EXPECT_TRUE(log->messages(LogType::Warning).empty());
  EXPECT_TRUE(log->messages(LogType::Error).empty());
}

TEST_F(RemoteReadersTest, HoldWholeNumbersBeyondThirtyTwoBitsAtTheLimit) {
  EXPECT_EQ(FirebaseManager::RemoteGetValueInt("big", 0), std::numeric_limits<std::int32_t>::max());
  // The limit itself is expected and not 10, which shows that the value is compared with the range
  // before it is narrowed. Each of the two reads leaves one warning.
  EXPECT_EQ(FirebaseManager::RemoteGetValueInt("wrapping", 0), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(log->messages(LogType::Warning).size(), 2u);
}

TEST_F(RemoteReadersTest, GiveTheDefaultForWhatTheyCannotRead) {
  EXPECT_EQ(FirebaseManager::RemoteGetValueInt("missing", 7), 7);
  // The array reader takes no default, so a missing key is reported as an empty optional instead.
  EXPECT_EQ(FirebaseManager::RemoteGetValueArray("missing"), std::nullopt);
  EXPECT_EQ(log->messages(LogType::Warning),
            (std::vector<std::string>{"-------> Firebase Remote: missing NOT FOUND", "-------> Firebase Remote: missing NOT FOUND"}));

  // A key that exists but cannot be read in the wanted type also gives the default, but it is
  // logged as an error, while an absent key is only a warning.
  EXPECT_EQ(FirebaseManager::RemoteGetValueInt("word", 7), 7);
  EXPECT_EQ(FirebaseManager::RemoteGetValueFloat("word", 1.5f), 1.5f);
  EXPECT_FALSE(FirebaseManager::RemoteGetValueBoolean("word", false));
  const auto errors = log->messages(LogType::Error);
  ASSERT_GE(errors.size(), 3u);
  EXPECT_EQ(errors[0].rfind("word Exception: ", 0), 0u) << errors[0];
  // This prefixed line is a different one from errors[0], which starts directly with the key; an
  // unreadable value is logged in both forms.
  EXPECT_TRUE(Logged(*log, "-------> Firebase Remote: word Exception: "));
}

// ---- copy-back ----

// A configuration that holds every key (with a value of its kind) except `missing`, and records commits.
class RecordingConfig : public RemoteConfigLink {
 public:
  // The value's type follows the key's declared kind, so a copy-back that falls back on the live
  // value gets one of the right type. A key outside Keys() has no value, and the key named in
  // `missing` throws, to interrupt a copy-back on demand.
  std::optional<sdk::RemoteValue> currentValue(std::string_view key) override {
    if (key == missing) throw std::runtime_error("no member " + std::string(key));
    for (const FirebaseRemote::Key& k : FirebaseRemote::Keys()) {
      if (k.name != key) continue;
      switch (k.kind) {
        case FirebaseRemote::Kind::Int: return std::int32_t{1};
        case FirebaseRemote::Kind::Float: return 1.0f;
        case FirebaseRemote::Kind::Bool: return false;
        case FirebaseRemote::Kind::Text: return std::string("a");
      }
    }
    return std::nullopt;
  }
  // Stores a copy of each batch, so a test can tell one commit of everything from several partial
  // ones.
  bool commit(const Values& values) override {
    commits.push_back(values);
    return true;
  }

  std::string missing;
  std::vector<Values> commits;
};

class CopyBackTest : public RemoteFetchTest {
 protected:
  void SetUp() override {
    RemoteFetchTest::SetUp();
    auto owned = std::make_unique<RecordingConfig>();
    // The raw pointer is taken before the move, since `owned` is empty afterwards. Wiring owns the
    // object from then on and the test only looks at it.
    config = owned.get();
    Wiring<RemoteConfigLink>::Wire(std::move(owned));
    WriteRemoteConfig({{"rewardLevel", 70}, {"questTimeOut", "60"}});
    StartFetch();
    Step(10);
    log->Clear();
  }
  RecordingConfig* config = nullptr;
};

TEST_F(CopyBackTest, CommitsEveryKeyReadInItsKindOnce) {
  FirebaseRemote::CopyBack(S::Success);
  ASSERT_EQ(config->commits.size(), 1u);
  const RemoteConfigLink::Values& values = config->commits[0];
  ASSERT_EQ(values.size(), 36u);
  // The batch must follow the order of Keys(), entry by entry, in addition to having its length.
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].first, FirebaseRemote::Keys()[i].name);
  const auto find = [&](const char* key) {
    return std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == key; })->second;
  };
  EXPECT_EQ(find("rewardLevel"), sdk::RemoteValue{std::int32_t{70}});
  // The file holds "60" as text, but the key is a float key, so the committed value is 60.0f; the
  // variant comparison would also fail on the right number in the wrong type.
  EXPECT_EQ(find("questTimeOut"), sdk::RemoteValue{60.0f});
  EXPECT_EQ(find("totalCarTraffic"), sdk::RemoteValue{std::int32_t{1}});  // not fetched: the live value
  EXPECT_EQ(log->messages().back().rfind("------------------\nFirebase Status: ", 0), 0u);
}

// rewardLevel was fetched, yet its live value is still asked for, and that throws. Since keys
// before it may already have been read, the commit has to wait until all values are gathered, or
// the configuration would be left half updated. The closing status line is written even so.
TEST_F(CopyBackTest, AFailureInTheMiddleCommitsNothing) {
  config->missing = "rewardLevel";
  FirebaseRemote::CopyBack(S::Success);
  EXPECT_TRUE(config->commits.empty());
  EXPECT_TRUE(Logged(*log, "no member rewardLevel"));
  EXPECT_EQ(log->messages().back().rfind("------------------\nFirebase Status: ", 0), 0u);
}

TEST_F(CopyBackTest, OtherOutcomesCommitNothing) {
  for (S outcome : {S::TimeOut, S::NoInternet, S::UnkownError, S::Faulted}) FirebaseRemote::CopyBack(outcome);
  EXPECT_TRUE(config->commits.empty());
}

}  // namespace
}  // namespace tarmac::test

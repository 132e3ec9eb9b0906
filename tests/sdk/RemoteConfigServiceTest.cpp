// The analytics stand-in's remote configuration: how a value's text reads in each kind, and where
// fetched values come from (the data folder's file and the HTTP endpoint it names, served here by a
// local server), with activation in between.
#include <chrono>
#include <limits>
#include <stdexcept>
#include <thread>

#include "sdk/AnalyticsService.hpp"
#include "tests/support/EngineFixture.hpp"
#include "tests/support/RemoteConfigFile.hpp"
#include "tests/support/TestHttpServer.hpp"

namespace tarmac::test {
namespace {

using sdk::AnalyticsService;
using sdk::ConfigValue;
using sdk::LastFetchStatus;

// ---- a value's readings ----

TEST(ConfigValueTest, ReadsEachKindOrThrows) {
  // Blanks around the number are ignored.
  EXPECT_EQ(ConfigValue(" -42 ").LongValue(), -42);
  // Beyond the 32-bit limit of 2,147,483,647, so the reading has to be 64 bits wide.
  EXPECT_EQ(ConfigValue("9000000000").LongValue(), 9'000'000'000);
  EXPECT_EQ(ConfigValue("1e3").DoubleValue(), 1000.0);
  EXPECT_EQ(ConfigValue(" 2.5 ").DoubleValue(), 2.5);
  for (const char* yes : {"1", "true", "T", "Yes", "y", "ON"}) EXPECT_TRUE(ConfigValue(yes).BooleanValue()) << yes;
  // Case does not matter, and an empty text reads as false instead of throwing.
  for (const char* no : {"0", "FALSE", "f", "no", "N", "off", ""}) EXPECT_FALSE(ConfigValue(no).BooleanValue()) << no;
  // A fraction is refused, not cut down to 2.
  EXPECT_THROW(ConfigValue("2.5").LongValue(), std::invalid_argument);
  // A comma is neither a decimal point nor a group separator, whatever the locale.
  EXPECT_THROW(ConfigValue("2,5").DoubleValue(), std::invalid_argument);
  EXPECT_THROW(ConfigValue("maybe").BooleanValue(), std::invalid_argument);
  // Twenty digits exceed the 64-bit limit of about 9.2e18; the reading throws and does not clamp.
  EXPECT_THROW(ConfigValue("99999999999999999999").LongValue(), std::invalid_argument);
}

TEST(ConfigValueTest, DefaultsAreHeldAsInvariantText) {
  EXPECT_EQ(ConfigValue::FromDefault(true).StringValue(), "true");
  EXPECT_EQ(ConfigValue::FromDefault(std::int32_t{-7}).StringValue(), "-7");
  // The shortest text that identifies the float. Widened to double first it would read
  // 0.05000000074505806.
  EXPECT_EQ(ConfigValue::FromDefault(0.05f).StringValue(), "0.05");
  EXPECT_EQ(ConfigValue::FromDefault(std::string("a b")).StringValue(), "a b");
}

// ---- fetching ----

class RemoteConfigServiceTest : public EngineTest {
 protected:
  static AnalyticsService& service() { return AnalyticsService::Current(); }

  // Fetches and, when the fetch succeeded, activates; steps frames (and real time, for the
  // transfers) until both ended or `wallSeconds` passed. True when the fetch ended.
  bool FetchAndActivate(double wallSeconds = 5.0) {
    // The callbacks below write these two flags by reference; both run on the main thread, inside
    // Step, so no lock is needed.
    bool fetched = false;
    bool activated = false;
    service().FetchAsync(12).ContinueWithOnMainThread([&](const sdk::Task<>&) {
      fetched = true;
      // A failed fetch has nothing to activate, so the loop is released here. The method still
      // returns true, which is why callers check the fetch status themselves.
      if (service().Info().lastFetchStatus != LastFetchStatus::Success) return void(activated = true);
      service().ActivateAsync().ContinueWithOnMainThread([&](const sdk::Task<bool>&) { activated = true; });
    });
    // A wall clock deadline, because an HTTP transfer takes real time however many frames are
    // stepped.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!activated && std::chrono::steady_clock::now() < until) {
      Step();
      // Gives the transfer time to progress; without the pause the loop would only spin through
      // frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return fetched;
  }

  static std::string Value(const std::string& key) { return service().GetValue(key).StringValue(); }
};

TEST_F(RemoteConfigServiceTest, TheFilesValuesAreServedOnceActivated) {
  service().SetDefaultsAsync({{"questTimeOut", 90.0f}, {"adUseNative", false}});
  // The defaults are set by a task as well, and this frame lets it end before anything is read.
  Step();
  WriteRemoteConfig({{"questTimeOut", 60}, {"FTUE_Level", "city_2"}, {"adUseNative", true}, {"list", {1, 2}}});

  bool fetched = false;
  service().FetchAsync(12).ContinueWithOnMainThread([&](const sdk::Task<>&) { fetched = true; });
  Step(3);
  ASSERT_TRUE(fetched);
  EXPECT_EQ(service().Info().lastFetchStatus, LastFetchStatus::Success);
  // The file's 60 has been fetched but is not yet visible, so the default of 90.0 is still read,
  // as the text 90.
  EXPECT_EQ(Value("questTimeOut"), "90") << "fetched values wait for activation";

  ASSERT_TRUE(FetchAndActivate());
  EXPECT_EQ(Value("questTimeOut"), "60");
  EXPECT_EQ(Value("FTUE_Level"), "city_2");
  EXPECT_EQ(Value("adUseNative"), "true");
  // A value that is not a scalar is served as compact JSON text.
  EXPECT_EQ(Value("list"), "[1,2]");
  // An unknown key gives empty text, and the key list below shows that asking for it did not add
  // it.
  EXPECT_EQ(Value("unknown"), "");
  // Defaults and fetched keys are merged without duplicates and sorted by byte, which puts the
  // capital F before the lower-case a.
  EXPECT_EQ(service().Keys(), (std::vector<std::string>{"FTUE_Level", "adUseNative", "list", "questTimeOut"}));
}

TEST_F(RemoteConfigServiceTest, NoFileIsASuccessfulFetchWithoutRemoteValues) {
  service().SetDefaultsAsync({{"rewardByAd", std::int32_t{500}}});
  ASSERT_TRUE(FetchAndActivate());
  EXPECT_EQ(service().Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(Value("rewardByAd"), "500");
}

TEST_F(RemoteConfigServiceTest, TheEndpointTheFileNamesOverridesTheFile) {
  TestServer server;
  // One number and one string: both end up as plain text.
  server.SetAnswer(200, R"({"questTimeOut": 45, "rewardByAd": "700"})");
  WriteRemoteConfig({{"questTimeOut", 60}, {"totalCarTraffic", 8}}, server.Url("/answer"));
  ASSERT_TRUE(FetchAndActivate());
  EXPECT_EQ(service().Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(Value("questTimeOut"), "45");
  EXPECT_EQ(Value("rewardByAd"), "700");
  // The endpoint's values are laid over the file's key by key. questTimeOut goes from 60 to 45,
  // rewardByAd comes from the endpoint alone, and totalCarTraffic, which the endpoint omits, keeps
  // the file's 8.
  EXPECT_EQ(Value("totalCarTraffic"), "8");
}

TEST_F(RemoteConfigServiceTest, AFailingEndpointFailsTheFetchAndKeepsTheActiveValues) {
  TestServer server;
  // Without an endpoint this succeeds and makes 60 the active value that each failure below must
  // leave in place.
  WriteRemoteConfig({{"questTimeOut", 60}});
  ASSERT_TRUE(FetchAndActivate());

  struct Case {
    const char* name;
    int status;
    const char* body;
  };
  // Three separate causes: a bad status with a well-formed body, valid JSON that is not an object,
  // and JSON that breaks off.
  for (const Case c : {Case{"HttpError", 500, "{}"}, Case{"NotAnObject", 200, "[1]"}, Case{"NotJson", 200, "{"}}) {
    SCOPED_TRACE(c.name);
    server.SetAnswer(c.status, c.body);
    // The file now says 30, so serving its values despite the failed endpoint would show up as 30
    // instead of 60.
    WriteRemoteConfig({{"questTimeOut", 30}}, server.Url("/answer"));
    // Cleared for each case so that the count below means one warning per failed fetch.
    log->Clear();
    ASSERT_TRUE(FetchAndActivate());
    EXPECT_EQ(service().Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(service().Info().lastFetchFailureReason, sdk::FetchFailureReason::Error);
    EXPECT_EQ(Value("questTimeOut"), "60");
    EXPECT_EQ(log->messages(engine::LogType::Warning).size(), 1u);
  }
}

TEST_F(RemoteConfigServiceTest, AnEndpointThatNeverAnswersEndsAtTheRequestTimeOut) {
  TestServer server;
  service().script.requestTimeoutSeconds = 1;
  WriteRemoteConfig({{"questTimeOut", 60}}, server.Url("/slow"));
  // The limit of 10 s is far above the one second request time-out, so a true result means the
  // fetch ended by itself.
  ASSERT_TRUE(FetchAndActivate(10.0));
  EXPECT_EQ(service().Info().lastFetchStatus, LastFetchStatus::Failure);
}

TEST_F(RemoteConfigServiceTest, TheScriptHoldsFetchAndActivation) {
  WriteRemoteConfig({{"questTimeOut", 60}});
  service().script.fetch.delaySeconds = 1.0f;
  bool fetched = false;
  service().FetchAsync(12).ContinueWithOnMainThread([&](const sdk::Task<>&) { fetched = true; });
  // 50 frames are 0.83 s, short of the one second delay; the next 20 bring it to 1.17 s.
  Step(50);
  EXPECT_FALSE(fetched);
  Step(20);
  EXPECT_TRUE(fetched);

  service().script.activate.outcome = sdk::TaskOutcome::Never;
  bool activated = false;
  service().ActivateAsync().ContinueWithOnMainThread([&](const sdk::Task<bool>&) { activated = true; });
  Step(100);
  EXPECT_FALSE(activated);
  // The fetch did bring 60, but it was never activated, and with no default the key reads as
  // empty.
  EXPECT_EQ(Value("questTimeOut"), "");
}

}  // namespace
}  // namespace tarmac::test

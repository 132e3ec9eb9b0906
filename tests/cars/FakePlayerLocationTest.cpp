/*
 * Runs the player-location lookup end to end against a local HTTP server: one request asks for the
 * caller's address, and a second, whose path ends in that address, asks for the country. The
 * fixture points the component at the server, LookUp starts the coroutine and steps the engine
 * until the callback has filled results, and the tests then compare the record, the requests
 * received and the log. Server answers and consent have to be in place before LookUp, because it
 * runs the whole lookup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cars/FakePlayerDataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "tests/support/EngineFixture.hpp"
#include "tests/support/FixedConsent.hpp"
#include "tests/support/TestHttpServer.hpp"

namespace {

using tarmac::test::FixedConsent;

struct Host : engine::MonoBehaviour {};

constexpr const char* kAddress = "203.0.113.7";
// The record expected from this reply holds the country and its code in lower case, "germany" and
// "de"; city, coordinates and the rest do not reach it.
constexpr const char* kGeoReply =
    R"({"status": "success", "country": "Germany", "countryCode": "DE", "region": "BE", "regionName": "Berlin",
        "city": "Berlin", "zip": "10115", "lat": 52.52, "lon": 13.40, "timezone": "Europe/Berlin",
        "isp": "Example Net", "org": "Example", "query": "203.0.113.7"})";

// A lookup against the local server: the echo at /answer/ip, the geolocation below /answer/geo/.
class FakePlayerLocationTest : public tarmac::test::EngineTest {
 protected:
  FakePlayerLocationTest() {
    // Consent is granted for each test by default; a test that needs it refused wires it again
    // before calling LookUp.
    FixedConsent::Wire(true);
    source = engine::GameObject::Create("Source")->AddComponent<FakePlayerDataManager>();
    source->ipEchoUrl = server.Url("/answer/ip");
    source->geoLocationUrl = server.Url("/answer/geo");
    // The local server is reached over plain HTTP, which the component refuses unless this flag is
    // set.
    source->allowPlainHttp = true;
  }
  // The runtime ends first, closing its kept-alive connections, so the server stops at once.
  ~FakePlayerLocationTest() override { runtime.reset(); }

  // Runs the lookup to its end; false when it never reported.
  bool LookUp(int timeOut = 5) {
    // The wait ends at the first record, so a test that cares about a second report must step
    // further. Results is not cleared here, which means a second call in one test would be
    // satisfied by the first call's record.
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    host->StartCoroutine(FakePlayerDataManager::DOGetPlayerLocation(
        [this](const FakePlayerData& record) { results.push_back(record); }, timeOut));
    return StepUntil([this] { return !results.empty(); });
  }

  // No log line tells where the player is.
  void ExpectNothingPersonalLogged() const {
    // The search is case-sensitive, so the country is listed both as the service spells it and as
    // the record stores it.
    for (const std::string& line : log->messages())
      for (const char* personal : {kAddress, "Berlin", "Germany", "germany", "52.52"})
        EXPECT_EQ(line.find(personal), std::string::npos) << line;
  }

  // Members of this class are destroyed before those of the base, so without the reset in the
  // destructor the server would go before the runtime.
  tarmac::test::TestServer server;
  FakePlayerDataManager* source = nullptr;
  std::vector<FakePlayerData> results;
};

// One row: what the two endpoints answer, and the record, requests and log line that must follow.
// When geoPath is null, geoStatus and geoReply go unused.
struct LookupCase {
  const char* name;
  int echoStatus;
  const char* echoReply;
  const char* geoPath;  // nullptr: no second request
  int geoStatus;
  const char* geoReply;
  FakePlayerData record;
  const char* logged;  // a line the lookup logs, if any
};
// GoogleTest finds this overload by the argument's type and prints the row's name instead of its
// raw bytes.
void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

class FakePlayerLookupTest : public FakePlayerLocationTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(FakePlayerLookupTest, ReportsOnceWithWhatWasFound) {
  const LookupCase& c = GetParam();
  server.Answer("/answer/ip", c.echoStatus, c.echoReply);
  if (c.geoPath) server.Answer(c.geoPath, c.geoStatus, c.geoReply);

  ASSERT_TRUE(LookUp());
  // LookUp stops at the first report, so a duplicate could only show up in these extra frames.
  Step(3);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], c.record);
  // The whole list is compared, so a repeated, missing or out-of-order request fails the test as
  // well.
  std::vector<std::string> asked{"/answer/ip"};
  if (c.geoPath) asked.push_back(c.geoPath);
  EXPECT_EQ(server.gets(), asked);
  if (c.logged) {
    EXPECT_TRUE(log->Contains(c.logged)) << ::testing::PrintToString(log->messages());
  }
  EXPECT_TRUE(log->Contains("Start get ip: " + server.Url("/answer/ip")));
  ExpectNothingPersonalLogged();
}

// The rows keep only the pointer from c_str, so this string has to outlive them and cannot be a
// temporary.
const std::string kGeoPath = std::string("/answer/geo/json/") + kAddress;

INSTANTIATE_TEST_SUITE_P(
    Cases, FakePlayerLookupTest,
    ::testing::Values(
        LookupCase{"CountryFound", 200, "203.0.113.7\n", kGeoPath.c_str(), 200, kGeoReply,
                   {"", "germany", "de", kAddress}, "GeoData: the country was found"},
        LookupCase{"Ipv6Address", 200, "2001:db8::1", "/answer/geo/json/2001:db8::1", 200, kGeoReply,
                   {"", "germany", "de", "2001:db8::1"}, "GeoData: the country was found"},
        LookupCase{"EchoFails", 404, "", nullptr, 0, "", {}, "ipToGeoLocation: Error: HTTP/1.1 404 Not Found"},
        LookupCase{"EmptyAddressStillReports", 200, "", nullptr, 0, "", {}, nullptr},
        LookupCase{"ReplyThatIsNoAddress", 200, "1.2.3.4/../admin?x=1", nullptr, 0, "", {},
                   "ipToGeoLocation: the address service did not answer with an IP address"},
        LookupCase{"AddressWithAHost", 200, "1.2.3.4@evil.example", nullptr, 0, "", {},
                   "ipToGeoLocation: the address service did not answer with an IP address"},
        LookupCase{"GeoUnreadable", 200, kAddress, kGeoPath.c_str(), 200, "<html>", {"", "", "", kAddress},
                   "Unsuccessful GeoData request: the reply is not a location record"},
        LookupCase{"GeoWithoutCountry", 200, kAddress, kGeoPath.c_str(), 200, R"({"status": "fail"})",
                   {"", "", "", kAddress}, "Unsuccessful GeoData request: the reply names no country"},
        LookupCase{"GeoFails", 200, kAddress, kGeoPath.c_str(), 500, "", {"", "", "", kAddress},
                   ": Error: HTTP/1.1 500 Internal Server Error"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FakePlayerLocationTest, WithoutConsentNothingIsAsked) {
  FixedConsent::Wire(false);
  // The echo is ready to answer, so the empty request list below shows that nothing was sent; the
  // callback still gets a default record.
  server.Answer("/answer/ip", 200, kAddress);
  ASSERT_TRUE(LookUp());
  EXPECT_EQ(results[0], FakePlayerData{});
  EXPECT_TRUE(server.gets().empty());
}

TEST_F(FakePlayerLocationTest, PlainHttpIsRefusedUnlessAllowed) {
  source->allowPlainHttp = false;
  server.Answer("/answer/ip", 200, kAddress);
  ASSERT_TRUE(LookUp());
  EXPECT_EQ(results[0], FakePlayerData{});
  EXPECT_TRUE(server.gets().empty());
  EXPECT_EQ(log->messages(engine::LogType::Error).size(), 1u);
}

TEST_F(FakePlayerLocationTest, TheAddressRequestGivesUpAfterItsTimeOut) {
  source->ipEchoUrl = server.Url("/slow");
  // The time-out of 1 replaces LookUp's default of 5; giving up still reports, with a default
  // record.
  ASSERT_TRUE(LookUp(1));
  EXPECT_EQ(results[0], FakePlayerData{});
  EXPECT_TRUE(log->Contains("ipToGeoLocation: Error: Request timeout"));
}

}  // namespace

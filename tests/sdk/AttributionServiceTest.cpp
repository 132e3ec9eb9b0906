// The attribution service stand-in: when the conversion answer arrives and to whom, what is sent only
// once started, and the journal a person reads (which never holds the developer key).
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "sdk/AttributionService.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using sdk::AttributionService;

// Takes the attribution service through initialisation, start and frame steps, then looks at what
// reached the listener, the in-memory records and the journal. Nothing is sent or answered before
// the start, and the ad revenue module needs a start of its own on top of that. What is sent too
// early is counted as dropped and not kept for later. This key is searched for in the journal,
// which may say only that a key was set.
constexpr const char* kKey = "Zq8RkT2mVx5LpW9dNc3HbY";

// A listener that is also a component, so its lifetime ends with its game object while the service
// may still have an answer to deliver. Each callback adds a prefix and its payload to one list,
// which shows kind, content and order together.
class Receiver : public engine::MonoBehaviour, public sdk::ConversionDataListener {
 public:
  void onConversionDataSuccess(const std::string& data) override { calls.push_back("success " + data); }
  void onConversionDataFail(const std::string& error) override { calls.push_back("fail " + error); }
  void onAppOpenAttribution(const std::string& data) override { calls.push_back("open " + data); }
  void onAppOpenAttributionFailure(const std::string& error) override { calls.push_back("open fail " + error); }
  std::vector<std::string> calls;
};

class AttributionServiceTest : public EngineTest {
 protected:
  static AttributionService& service() { return AttributionService::Current(); }
  // The game object owns the receiver, so the pointer is good only until that object is destroyed.
  static Receiver* CreateReceiver() { return engine::GameObject::Create("Receiver")->AddComponent<Receiver>(); }

  // Returns the whole file as one string, or an empty one when there is no file.
  std::string Journal() const {
    std::ifstream in(service().journalPath());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(AttributionServiceTest, ConversionAnswerArrivesAfterTheDelayOnceStarted) {
  service().script.conversionDelaySeconds = 0.5f;
  service().script.conversionData = R"({"af_status":"Organic"})";
  Receiver* receiver = CreateReceiver();
  service().initSDK(kKey, "", receiver);
  Step(10);
  EXPECT_TRUE(receiver->calls.empty()) << "nothing before the start";
  service().startSDK();
  // 29 frames are 0.48 s since the start, just short of the 0.5 s delay. Counted from initSDK it
  // would be 39 frames, or 0.65 s, and the answer would already be here. Two more frames reach
  // 0.52 s.
  Step(29);
  EXPECT_TRUE(receiver->calls.empty());
  Step(2);
  EXPECT_EQ(receiver->calls, std::vector<std::string>{R"(success {"af_status":"Organic"})"});
}

TEST_F(AttributionServiceTest, ADestroyedReceiverIsNotCalled) {
  Receiver* receiver = CreateReceiver();
  service().initSDK(kKey, "", receiver);
  service().startSDK();
  // Destroyed between the start and the answer, so the pending answer comes due with no receiver
  // left. The pointer must not be used after this.
  engine::DestroyImmediate(receiver->gameObject());
  Step(60);
  // Forces one more answer, whatever the scripted delay and outcome were.
  service().DeliverConversionFailure("late");
  SUCCEED();  // a call into the destroyed receiver would have been caught by the sanitizers
}

TEST_F(AttributionServiceTest, EventsAndRevenueAreSentOnlyOnceStarted) {
  service().sendEvent("af_revenue_tiktok", {{"af_revenue", "0.001234"}});
  service().adRevenue().logAdRevenue("ironsource", sdk::MediationNetwork::IronSource, 0.5, "USD", {});
  EXPECT_EQ(service().droppedEvents(), 1);
  // The service and its ad revenue module keep separate drop counts.
  EXPECT_EQ(service().adRevenue().dropped(), 1);

  service().initSDK(kKey, "id1", nullptr);
  service().startSDK();
  service().sendEvent("af_revenue_tiktok", {{"af_revenue", "0.001234"}, {"af_currency", "EUR"}});
  service().adRevenue().logAdRevenue("googleadmob", sdk::MediationNetwork::GoogleAdMob, 0.001234, "EUR",
                                     {{"country", "DE"}});
  EXPECT_EQ(service().adRevenue().dropped(), 2) << "the module was never started";
  service().adRevenue().start();
  service().adRevenue().logAdRevenue("googleadmob", sdk::MediationNetwork::GoogleAdMob, 0.001234, "EUR",
                                     {{"country", "DE"}});

  // Only the event sent after the start is here: the early one was not sent on once the service
  // started.
  ASSERT_EQ(service().events().size(), 1u);
  // Values keep the order they were passed in, so the currency is second.
  EXPECT_EQ(service().events()[0].values[1], (std::pair<std::string, std::string>{"af_currency", "EUR"}));
  ASSERT_EQ(service().adRevenue().reports().size(), 1u);
  const std::string journal = Journal();
  // With no listener passed, the start entry says so, and the key appears only as a flag.
  EXPECT_NE(journal.find(R"("start":{"app_id":"id1","dev_key_set":true,"debug":false,"conversion_listener":false})"),
            std::string::npos)
      << journal;
  EXPECT_NE(journal.find(R"("event":"af_revenue_tiktok","values":{"af_revenue":"0.001234","af_currency":"EUR"})"),
            std::string::npos);
  EXPECT_NE(journal.find(R"("ad_revenue":{"network":"googleadmob","mediation":"googleadmob","revenue":0.001234,)"
                         R"("currency":"EUR","params":{"country":"DE"}})"),
            std::string::npos);
  EXPECT_EQ(journal.find(kKey), std::string::npos);
}

}  // namespace
}  // namespace tarmac::test

// The analytics gateway's event paths: the drop rules and their warnings, the normalisation of names,
// keys and values, user properties, the direct events and the developer mode's muting.
#include <cstdint>
#include <stdexcept>

#include "framework/SettingsKeys.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/device/Application.hpp"
#include "engine/storage/PlayerPrefs.hpp"
#include "services/DebugMode.hpp"
#include "tests/services/FakeDataHub.hpp"
#include "tests/services/ServicesFixture.hpp"

namespace tarmac::test {
namespace {

using engine::LogType;
using sdk::Parameter;
using Params = std::vector<Parameter>;

// The four totals differ from each other, so a mix-up between them shows in the sent parameters.
// Each call wires a fresh hub, which lets a test go from no current level to one by calling it
// again.
void InstallProfile(bool withCurrentLevel = true) {
  FakeDataHub& hub = FakeDataHub::Wire();
  hub.profile = DataHubLink::ProfileTotals{12, 5, 3400, 20};
  hub.currentLevel = withCurrentLevel;
}

// ---- drop rules ----

enum class Given { NoGateway, GatewayOnly, FailedCheck, Ready, ReadyInDeveloperMode };

// One reason for dropping a general event: the state to arrange, the name to send and the warning
// expected for it.
struct DropCase {
  const char* name;
  Given setup;
  const char* eventName;
  const char* warning;  // none: dropped silently
  // googletest finds this overload by the argument's type and prints the row's name in failure
  // messages; without it the struct would appear as raw bytes.
  friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

// The not-ready warnings quote the name as the caller wrote it, "Play Start" and not "play_start",
// so that check comes before normalisation. A failed dependency check reads the same as one not
// yet made, because the analytics status stays at Initialing in both cases.
const DropCase kDropCases[] = {
    {"NoGateway", Given::NoGateway, "play_start", "Firebase NULL"},
    {"BeforeReadiness", Given::GatewayOnly, "Play Start", "Firebase AnalyticStatus: Initialing Play Start"},
    {"AfterFailedCheck", Given::FailedCheck, "Play-Start", "Firebase AnalyticStatus: Initialing Play-Start"},
    {"EmptyName", Given::Ready, "", "eventName IsNullOrEmpty"},
    {"DeveloperMode", Given::ReadyInDeveloperMode, "play_start", nullptr},
};

class GatewayDrop : public ServicesTest, public ::testing::WithParamInterface<DropCase> {
 protected:
  // Brings the gateway to the state of the row. A failed ASSERT leaves just this helper, not the
  // calling test.
  void Arrange(Given setup) {
    switch (setup) {
      case Given::NoGateway: break;
      case Given::GatewayOnly: CreateGateway(); break;
      case Given::FailedCheck:
        CreateGateway();
        // The result has to be scripted before the sequence starts, since the check is made early
        // in it.
        service().script.dependencyResult = sdk::DependencyStatus::UnavailableMissing;
        StartReadiness();
        Step(3);
        ASSERT_TRUE(readinessDone);
        break;
      case Given::Ready: ReadyGateway(); break;
      case Given::ReadyInDeveloperMode:
        ReadyGateway();
        // Writes the stored setting directly, without a DebugMode service, and after readiness.
        // The gateway must therefore look at the setting when an event is logged.
        engine::PlayerPrefs::SetInt(std::string(SettingsKeys::DEBUG_MODE.name), 1);
        break;
    }
  }
};

TEST_P(GatewayDrop, SendsNothingAndWarnsOncePerEvent) {
  const DropCase& c = GetParam();
  Arrange(c.setup);
  // Arranging can write log lines of its own, which must not be counted with the warnings under
  // test.
  log->Clear();
  FirebaseManager::LogEvent(c.eventName);
  // The overload with parameters goes through the same drop rules as the one without, so each row
  // expects its warning twice, or an empty list when it has none.
  FirebaseManager::LogEvent(c.eventName, {{"level", 1}});
  EXPECT_TRUE(service().events().empty());
  const std::vector<std::string> expected =
      c.warning ? std::vector<std::string>{c.warning, c.warning} : std::vector<std::string>{};
  EXPECT_EQ(log->messages(LogType::Warning), expected);
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(FirebaseManager, GatewayDrop, ::testing::ValuesIn(kDropCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- normalisation ----

struct NormaliseCase {
  const char* name;
  // Names are lowered, blanks and hyphens become underscores, and the result is cut to 32
  // characters. Characters count, not bytes: 31 times "a" plus "ÉÉ" keeps one "é", which is 33
  // bytes in UTF-8.
  std::string eventName;
  // Keys get the same lowering and underscores but no cut: the key of 39 characters in the table
  // arrives whole.
  AnalyticsParameters parameters;
  std::string sentName;
  // What the service must receive, in the caller's order. Signed integers travel as 64-bit
  // integers and floating-point values as double; the other kinds in the table travel as text.
  Params sent;
  friend void PrintTo(const NormaliseCase& c, std::ostream* os) { *os << c.name; }
};

// 51 characters, to go past the limit of 40 for text values. The 40th is the blank after "Lazy",
// so the expected text ends with an underscore.
const std::string k51 = "The Quick Brown-Fox Jumps Over The Lazy Dog And Run";

const NormaliseCase kNormaliseCases[] = {
    {"CapitalsLowered", "UpgradeClick", {}, "upgradeclick", {}},
    {"BlanksAndHyphens", "Purchase Vehicle-Ok", {}, "purchase_vehicle_ok", {}},
    {"NameCutTo32", "gamestate_ReviceCheckPoint_EscapePolice", {}, "gamestate_revicecheckpoint_escap", {}},
    {"NameCutKeepsCharactersWhole", std::string(31, 'a') + "ÉÉ", {}, std::string(31, 'a') + "é", {}},
    {"KeysLoweredNotCut",
     "e",
     {{"totalPlay", 7}, {"Is VIP-Player With A Very Long Key Name", 1}},
     "e",
     {{"totalplay", std::int64_t{7}}, {"is_vip_player_with_a_very_long_key_name", std::int64_t{1}}}},
    {"TextCutTo40ThenNormalised",
     "e",
     {{"content", k51}},
     "e",
     {{"content", std::string("the_quick_brown_fox_jumps_over_the_lazy_")}}},
    {"Kinds",
     "e",
     {{"i32", 7},
      {"i64", std::int64_t{1} << 40},
      {"f32", 0.5f},
      {"f64", 0.25},
      {"flag", true},
      {"off", false},
      {"u32", 5u},
      {"mode", AnalyticsValue::Display("Free Mode")}},
     "e",
     {{"i32", std::int64_t{7}},
      {"i64", std::int64_t{1} << 40},
      {"f32", 0.5},
      {"f64", 0.25},
      {"flag", std::string("True")},
      {"off", std::string("False")},
      {"u32", std::string("5")},
      {"mode", std::string("Free Mode")}}},
    {"FloatWidenedExactly", "e", {{"v", 0.1f}}, "e", {{"v", static_cast<double>(0.1f)}}},
    {"EmptyTextAndEmptyKeyKeptAbsentSkipped",
     "e",
     {{"empty", ""}, {"none", AnalyticsValue()}, {"", 3}, {"after", "Ok"}},
     "e",
     {{"empty", std::string()}, {"", std::int64_t{3}}, {"after", std::string("ok")}}},
    {"OrderKept",
     "e",
     {{"z", 1}, {"a", 2}, {"m", 3}},
     "e",
     {{"z", std::int64_t{1}}, {"a", std::int64_t{2}}, {"m", std::int64_t{3}}}},
    {"DotlessIInValues", "e", {{"city", "Iğdır Kalesi"}}, "e", {{"city", std::string("iğdir_kalesi")}}},
};

class GatewayNormalise : public ServicesTest, public ::testing::WithParamInterface<NormaliseCase> {};

TEST_P(GatewayNormalise, SendsNormalisedNameAndParameters) {
  const NormaliseCase& c = GetParam();
  ReadyGateway();
  FirebaseManager::LogEvent(c.eventName, c.parameters);
  ASSERT_EQ(service().events().size(), 1u);
  const auto& event = service().events()[0];
  EXPECT_EQ(event.name, c.sentName);
  // Rows without parameters still pass a map, so the service must receive a list, if an empty one.
  // The assertion also protects the dereference below.
  ASSERT_TRUE(event.parameters.has_value());
  EXPECT_EQ(*event.parameters, c.sent);
  EXPECT_TRUE(log->messages(LogType::Warning).empty());
}

INSTANTIATE_TEST_SUITE_P(FirebaseManager, GatewayNormalise, ::testing::ValuesIn(kNormaliseCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The service can be called with a name alone or with a parameter list, and the gateway keeps the
// two apart: no map gives no list, an empty map gives a list without elements.
TEST_F(ServicesTest, EventWithoutMapIsSentByNameAloneAndEmptyMapAsEmptyArray) {
  ReadyGateway();
  FirebaseManager::LogEvent("Quit");
  FirebaseManager::LogEvent("Quit", {});
  ASSERT_EQ(service().events().size(), 2u);
  EXPECT_EQ(service().events()[0].name, "quit");
  EXPECT_FALSE(service().events()[0].parameters.has_value());
  ASSERT_TRUE(service().events()[1].parameters.has_value());
  EXPECT_TRUE(service().events()[1].parameters->empty());
}

TEST_F(ServicesTest, ServiceExceptionsAreLoggedAndSwallowed) {
  ReadyGateway();
  // Without a profile and a current level the purchase call would return before it reaches the
  // service, and its exception would not be tested.
  InstallProfile();
  // The three service calls used below all throw. Reaching the checks at the end shows that none
  // of the exceptions escapes to the game code; they end up as log entries instead.
  service().script.throwOn = {sdk::ServiceCall::LogEvent, sdk::ServiceCall::SetUserProperty,
                              sdk::ServiceCall::RecordException};
  FirebaseManager::LogEvent("a");
  FirebaseManager::LogEvent("a", {{"k", 1}});
  FirebaseManager::LogIAP("pack", IAPStatus::Click, "$1", "USD");
  FirebaseManager::LogLevelUp(1, "l", "", "", 0);
  FirebaseManager::LogException(std::runtime_error("boom"));
  FirebaseManager::SetUser("total_play", 3);
  EXPECT_EQ(log->messages(LogType::Exception).size(), 6u);
  // Setting a user property also writes an error line, made of its own prefix, the service call
  // and the exception's text.
  EXPECT_EQ(log->messages(LogType::Error),
            std::vector<std::string>{"Firebase SetUser: SetUserProperty: scripted failure"});
}

// ---- user properties ----

TEST_F(ServicesTest, UserPropertyTakesTheDisplayTextAndLogsIt) {
  ReadyGateway();
  FirebaseManager::SetUser("total_play", 12);
  FirebaseManager::SetUser("is_vip", false);
  // Unlike event keys, the property name is sent as given: "Level Point" keeps its capitals and
  // its blank. The values go out as display text, so 12 becomes "12" and false becomes "False".
  FirebaseManager::SetUser("Level Point", 0.5f);
  using Property = sdk::AnalyticsService::UserProperty;
  EXPECT_EQ(service().userProperties(),
            (std::vector<Property>{{"total_play", "12"}, {"is_vip", "False"}, {"Level Point", "0.5"}}));
  EXPECT_EQ(log->messages(LogType::Log),
            (std::vector<std::string>{"Firebase SetUser: total_play property: 12",
                                      "Firebase SetUser: is_vip property: False",
                                      "Firebase SetUser: Level Point property: 0.5"}));
}

// Walks through the guards one at a time: no gateway, then a gateway that is not ready, then a
// ready one given an absent value. Each leaves one warning and sends nothing.
TEST_F(ServicesTest, UserPropertyNeedsGatewayReadinessAndValue) {
  FirebaseManager::SetUser("a", 1);
  CreateGateway();
  FirebaseManager::SetUser("a", 1);
  EXPECT_EQ(log->messages(LogType::Warning),
            (std::vector<std::string>{"Firebase NULL", "Firebase AnalyticStatus: Initialing"}));
  // The accessor returns a reference, so the test can declare analytics ready without running the
  // readiness sequence.
  FirebaseManager::AnalyticStatus() = FirebaseStatus::Initialized;
  log->Clear();
  FirebaseManager::SetUser("a", AnalyticsValue());
  EXPECT_EQ(log->messages(LogType::Warning), std::vector<std::string>{"Firebase AnalyticStatus: Initialized"});
  EXPECT_TRUE(service().userProperties().empty());
}

// ---- direct events ----

TEST_F(ServicesTest, PurchaseFunnelSendsTwoEventsWithTheSameSevenParameters) {
  // Each purchase step is sent twice with equal parameters: once under the plain status name and
  // once with the product appended. The product is "Pack_Gold" for "com.tarmac.Pack_Gold" and
  // empty for an id without dots, which leaves the trailing underscore in "iap_show_".
  ReadyGateway();
  InstallProfile();
  FirebaseManager::LogIAP("removeads", IAPStatus::Show, "$0.99", "USD");
  FirebaseManager::LogIAP("com.tarmac.Pack_Gold", IAPStatus::Success, "1,99 €", "EUR");
  const Params show{{"product_id", std::string("removeads")},
                    {"localized_price", std::string("$0.99")},
                    {"iso_currency_code", std::string("USD")},
                    {"total_play", std::int64_t{12}},
                    {"total_complete", std::int64_t{5}},
                    {"soft_currency", std::int64_t{3400}},
                    {"hard_currency", std::int64_t{20}}};
  const auto& events = service().events();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].name, "iap_show");
  EXPECT_EQ(events[1].name, "iap_show_");
  EXPECT_EQ(events[2].name, "iap_success");
  EXPECT_EQ(events[3].name, "iap_success_Pack_Gold");
  EXPECT_EQ(*events[0].parameters, show);
  EXPECT_EQ(*events[1].parameters, show);
  EXPECT_EQ(*events[2].parameters, *events[3].parameters);
  // Index 1 is the localized price. It keeps its comma, blank and currency sign, so purchase texts
  // skip the normalisation that general events get.
  EXPECT_EQ(std::get<std::string>((*events[3].parameters)[1].value), "1,99 €");
}

// Each call lacks exactly one requirement, so each guard is tested alone. These drops are silent,
// unlike those for a missing gateway or missing readiness.
TEST_F(ServicesTest, PurchaseFunnelNeedsAnIdAProfileAndACurrentLevel) {
  ReadyGateway();
  FirebaseManager::LogIAP("pack", IAPStatus::Click, "$1", "USD");  // no profile
  InstallProfile(false);
  FirebaseManager::LogIAP("pack", IAPStatus::Click, "$1", "USD");  // no current level
  // Profile and level are now complete, which leaves the empty product id as the sole reason to
  // drop the last call.
  InstallProfile(true);
  FirebaseManager::LogIAP("", IAPStatus::Click, "$1", "USD");
  EXPECT_TRUE(service().events().empty());
  EXPECT_TRUE(log->messages(LogType::Warning).empty());
}

TEST_F(ServicesTest, CurrencyAndLevelEventsUseFixedKeysAndNormalisedTexts) {
  ReadyGateway();
  FirebaseManager::LogEarnVirtualCurrency(250, "Cash", "Soft", "On Complete-Scale", 4);
  // The amount is passed on with its sign, so a negative spend arrives as -120.
  FirebaseManager::LogSpendVirtualCurrency(-120, "Token", "Hard", "upgrade_Car 01", 4);
  // With empty texts and a user level of 0 the three optional parameters are left out, and two
  // remain. The next call fills them in, and they are sent with the user level first although it
  // is the last argument.
  FirebaseManager::LogLevelUp(9, "Muscle Car", "", "", 0);
  FirebaseManager::LogLevelUp(9, "Muscle Car", "Driver One", "Free Mode", 3);
  const auto& events = service().events();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].name, "virtual_currency_earn");
  EXPECT_EQ(*events[0].parameters, (Params{{"value", std::int64_t{250}},
                                           {"virtual_currency_name", std::string("cash")},
                                           {"currency_type", std::string("soft")},
                                           {"item_name", std::string("on_complete_scale")},
                                           {"level", std::int64_t{4}}}));
  EXPECT_EQ(events[1].name, "virtual_currency_spend");
  // Comparing whole values checks the kind as well as the number: it has to be a 64-bit integer.
  EXPECT_EQ((*events[1].parameters)[0].value, Parameter::Value(std::int64_t{-120}));
  EXPECT_EQ((*events[1].parameters)[3].value, Parameter::Value(std::string("upgrade_car_01")));
  EXPECT_EQ(events[2].name, "level_up");
  EXPECT_EQ(*events[2].parameters,
            (Params{{"level", std::int64_t{9}}, {"level_name", std::string("muscle_car")}}));
  EXPECT_EQ(*events[3].parameters, (Params{{"level", std::int64_t{9}},
                                           {"level_name", std::string("muscle_car")},
                                           {"user_level", std::int64_t{3}},
                                           {"character", std::string("driver_one")},
                                           {"game_mode", std::string("free_mode")}}));
}

TEST_F(ServicesTest, DirectEventsNeedReadinessWithTheGuardWarning) {
  CreateGateway();
  // The profile is in place so that nothing but the missing readiness can stop the purchase event.
  InstallProfile();
  FirebaseManager::LogIAP("pack", IAPStatus::Click, "$1", "USD");
  FirebaseManager::LogEarnVirtualCurrency(1, "Cash", "Soft", "x", 1);
  FirebaseManager::LogLevelStart(1, "l", "", "", 0);
  FirebaseManager::LogException(std::runtime_error("boom"));
  FirebaseManager::LogATTrackingStatus();
  // Five calls give five equal warnings. They end with the status and carry no event name, which
  // the general path does append.
  EXPECT_EQ(log->messages(LogType::Warning),
            std::vector<std::string>(5, "Firebase AnalyticStatus: Initialing"));
  EXPECT_TRUE(service().events().empty());
  EXPECT_TRUE(service().nonFatalReports().empty());
}

// With the mode on, the general event disappears while purchases, currency, level events, user
// properties and exception reports still go out. A spend of 0 is sent as well, so the amount is
// not a reason to drop.
TEST_F(ServicesTest, DeveloperModeMutesOnlyTheGeneralPath) {
  ReadyGateway();
  InstallProfile();
  DebugMode::SetIsOn(true);
  FirebaseManager::LogEvent("gamestate_play", {{"level", 1}});
  FirebaseManager::LogIAP("pack", IAPStatus::Click, "$1", "USD");
  FirebaseManager::LogSpendVirtualCurrency(0, "Cash", "Soft", "x", 1);
  FirebaseManager::LogLevelUp(2, "l", "", "", 0);
  FirebaseManager::SetUser("total_play", 1);
  FirebaseManager::LogException(std::runtime_error("boom"));
  std::vector<std::string> names;
  for (const auto& e : service().events()) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"iap_click", "iap_click_", "virtual_currency_spend", "level_up"}));
  EXPECT_EQ(service().userProperties().size(), 1u);
  EXPECT_EQ(service().nonFatalReports(), std::vector<std::string>{"boom"});
}

// ---- gateway ----

TEST_F(ServicesTest, StatusReadsFaultedWithoutGatewayAndSecondGatewayDestroysItself) {
  EXPECT_EQ(FirebaseManager::Status(), FirebaseStatus::Faulted);
  // Without a gateway there is nowhere to keep a status: the value is ignored, and the gateway
  // created next starts at UnAvailable instead of taking over Available.
  FirebaseManager::SetStatus(FirebaseStatus::Available);
  EXPECT_EQ(FirebaseManager::Status(), FirebaseStatus::Faulted);
  FirebaseManager* first = CreateGateway();
  EXPECT_EQ(FirebaseManager::Status(), FirebaseStatus::UnAvailable);
  FirebaseManager* second = CreateGateway();
  // The tracked reference shows whether the object is gone after the Step; the raw pointer to the
  // second gateway must not be used from then on.
  engine::Ref<engine::GameObject> secondObject = second->gameObject();
  Step();
  EXPECT_EQ(FirebaseManager::instance(), first);
  EXPECT_FALSE(secondObject);
}

// The summary is a single log entry with line breaks inside, so its parts cannot be separated by
// other log lines. The hub's configuration text is added unchanged at the end.
TEST_F(ServicesTest, StatusSummaryIsOneEntryEndingWithTheConfiguration) {
  CreateGateway();
  FakeDataHub::Wire().configJson = R"({"rewardByAd":500})";
  FirebaseManager::LogStatus();
  EXPECT_EQ(log->messages(LogType::Log),
            std::vector<std::string>{"------------------\nFirebase Status: UnAvailable\nAnalytic Status: "
                                     "Initialing\nRemote Status: Initialing\nMessage Status: Initialing\n"
                                     R"({"rewardByAd":500})"});
}

// Carrier and local networks both count as connected. No gateway is created, so the answer depends
// on the device's reachability alone.
TEST_F(ServicesTest, ConnectedByCarrierOrLocalNetwork) {
  using R = engine::NetworkReachability;
  const std::pair<R, bool> cases[] = {
      {R::NotReachable, false}, {R::ReachableViaCarrierDataNetwork, true}, {R::ReachableViaLocalAreaNetwork, true}};
  for (auto [reachability, connected] : cases) {
    engine::Application::set_internetReachability(reachability);
    EXPECT_EQ(FirebaseManager::IsConnected(), connected);
  }
}

}  // namespace
}  // namespace tarmac::test

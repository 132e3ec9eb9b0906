// Remote configuration at start-up against the loaded data hub: the defaults are the live values of
// the remote members, and a fetched file changes the tunables in force and in the save file, which
// the next launch reads, while every value that fails its check keeps the stored one.
#include <cmath>
#include <limits>
#include <set>

#include "data/GameConfig.hpp"
#include "services/FirebaseRemote.hpp"
#include "tests/data/HubFixture.hpp"
#include "tests/support/RemoteConfigFile.hpp"

namespace tarmac::test {
namespace {

using K = FirebaseRemote::Kind;

// Kinds the switch does not name fall through to Enum, so a kind added later is compared as Enum
// until it gets a case here.
GameConfigType TypeOf(K kind) {
  switch (kind) {
    case K::Int: return GameConfigType::Int;
    case K::Float: return GameConfigType::Float;
    case K::Bool: return GameConfigType::Bool;
    case K::Text: return GameConfigType::Text;
  }
  return GameConfigType::Enum;
}

TEST(FirebaseRemoteKeysTest, AreTheRemoteMembersOfTheConfigurationWithTheirTypes) {
  // A set, so that a name listed twice would lower the count and fail the size check below.
  std::set<std::string> keys;
  for (const FirebaseRemote::Key& key : FirebaseRemote::Keys()) {
    const GameConfigMember* member = GameConfig::FindMember(key.name);
    ASSERT_NE(member, nullptr) << key.name;
    EXPECT_TRUE(member->remote) << key.name;
    EXPECT_EQ(member->type, TypeOf(key.kind)) << key.name;
    keys.insert(key.name);
  }
  EXPECT_EQ(keys.size(), 36u);
  // With each key shown above to be a remote member, equal counts leave no remote member without a
  // key.
  EXPECT_EQ(GameConfig::RemoteMembers().size(), keys.size());
}

class RemoteStartupTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    LoadedHub();
    log->Clear();
  }

  // The start-up's two steps, run to their end.
  void RunStartup() {
    // done must be false on entry, or the check at the end passes on the result of an earlier run.
    // The routine is driven by Step, so a start-up still waiting after Step(30) fails here instead
    // of hanging.
    auto* host = engine::GameObject::Create("StartupHost")->AddComponent<RoutineHost>();
    host->StartCoroutine(Startup(&done));
    Step(30);
    ASSERT_TRUE(done);
  }

  static GameConfigValue Live(const char* key) { return GameConfig::FindMember(key)->get(*DataManager::GameConfig()); }
  // Reads the file anew, so it shows what the next launch would load and not what is in memory. A
  // missing save is reported as a failure and gives a default value instead of reading through an
  // empty optional.
  static GameConfigValue Saved(const char* key) {
    std::optional<GameData> saved = ReadSave();
    EXPECT_TRUE(saved.has_value());
    return saved ? GameConfig::FindMember(key)->get(saved->gameConfig) : GameConfigValue{};
  }

  bool done = false;

 private:
  // Sets the flag after both awaits, so a step that does not finish leaves it false. It keeps a
  // pointer to the flag, which must outlive the routine.
  static engine::Routine Startup(bool* finished) {
    co_await FirebaseRemote::Init();
    co_await FirebaseRemote::Get();
    *finished = true;
  }
};

TEST_F(RemoteStartupTest, TheDefaultsAreTheLiveValuesInTheirKinds) {
  // Changed before the start-up, so that finding 45 among the defaults shows they are taken from
  // the configuration in force.
  DataManager::GameConfig()->set_questTimeOut(45.0f);
  RunStartup();
  const sdk::RemoteDefaults& defaults = service().defaults();
  ASSERT_EQ(defaults.size(), 36u);
  EXPECT_EQ(defaults[0], (std::pair<std::string, sdk::RemoteValue>{"bundleVersion", std::int32_t{999999999}}));
  EXPECT_EQ(defaults[4], (std::pair<std::string, sdk::RemoteValue>{"FTUE_Character", std::string("masarati")}));
  const auto questTimeOut = std::find_if(defaults.begin(), defaults.end(), [](const auto& d) { return d.first == "questTimeOut"; });
  ASSERT_NE(questTimeOut, defaults.end());
  EXPECT_EQ(questTimeOut->second, sdk::RemoteValue{45.0f});
}

struct KeyRow {
  const char* label;
  const char* key;
  nlohmann::json remote;
  GameConfigValue result;  // in force and saved
};

// Order matters where rows share a key: totalCarTraffic starts at 12, GoodInt stores 20, and the
// later refusal of 100000 must therefore leave 20. An integer too large for 32 bits is held at the
// limit instead of refused, so 5000000000 becomes 2147483647.
const KeyRow kRows[] = {
    {"GoodInt", "totalCarTraffic", 20, std::int32_t{20}},
    {"GoodFloatText", "timePlayToShowAd", "2.5", 2.5f},
    {"GoodBool", "adUseNative", true, true},
    {"GoodVehicleId", "FTUE_Character", "car_b", std::string("car_b")},
    {"GoodText", "forceVersion", "2.0.1", std::string("2.0.1")},
    {"IntBeyond32BitsHeldAtTheLimit", "bundleVersion", 5'000'000'000LL, std::numeric_limits<std::int32_t>::max()},
    {"WrongKindInt", "adShowInterFTUE", "many", std::int32_t{1}},
    {"WrongKindBool", "inAppUpdate", "maybe", true},
    {"WrongKindFloat", "questMission", "soon", 90.0f},
    {"NaNFloat", "timePlayToShowAdReduce", "NaN", 15.0f},
    {"WaitBeyondItsBound", "timeToWaitOpenAd", 1e6, 8.6f},
    {"NegativeWait", "timeToWaitOpenAd", -1, 8.6f},
    {"TrafficBeyondItsBound", "totalCarTraffic", 100000, std::int32_t{20}},
    {"UnknownLevelId", "FTUE_Level", "../../settings", std::string("")},
    {"SetterRule", "rewardByAd", 0, std::int32_t{500}},
    {"LocalMemberIsNoKey", "healthBot", 5, std::int32_t{100}},
};

TEST_F(RemoteStartupTest, ARemoteFileChangesWhatThisAndTheNextLaunchRead) {
  // Rows run in order, one launch each: a refused value keeps what the rows before it left.
  for (const KeyRow& row : kRows) {
    SCOPED_TRACE(row.label);
    FirebaseManager::RemoteStatus() = FirebaseStatus::Completed;
    // The unknown key rides along in each file to show that it does not stop the known one from
    // being applied.
    WriteRemoteConfig({{row.key, row.remote}, {"noSuchKey", 5}});
    done = false;
    RunStartup();
    EXPECT_EQ(Live(row.key), row.result);
    EXPECT_EQ(Saved(row.key), row.result);
  }
}

TEST_F(RemoteStartupTest, AFailedFetchLeavesTheConfigurationAndTheSaveAlone) {
  service().script.fetch.outcome = sdk::TaskOutcome::Never;
  WriteRemoteConfig({{"totalCarTraffic", 20}});
  // With no save on disk beforehand, the mere existence of the file after the timeout would show
  // that the failed fetch wrote one.
  std::filesystem::remove(SavePath());
  auto* host = engine::GameObject::Create("StartupHost")->AddComponent<RoutineHost>();
  host->StartCoroutine(FirebaseRemote::Get());
  Step(200);
  EXPECT_EQ(FirebaseManager::RemoteStatus(), FirebaseStatus::TimeOut);
  EXPECT_EQ(Live("totalCarTraffic"), GameConfigValue{std::int32_t{12}});
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

}  // namespace
}  // namespace tarmac::test

// Play statistics: the event each change of the game state reports, with the play parameters in
// order, in free roam and during a main quest; the play time the parameters add to the profile; the
// quit event; and the live values of the in-game screen.
#include "data/GameStats.hpp"
#include "data/MainQuestLink.hpp"
#include "engine/core/Clock.hpp"
#include "framework/StringExtend.hpp"
#include "framework/Wiring.hpp"
#include "tests/data/HubFixture.hpp"

namespace tarmac::test {
namespace {

using sdk::Parameter;

// Answers with one fixed mode for its whole life; nullopt means that no main quest is running,
// which is free roam.
class FakeMainQuest : public MainQuestLink {
 public:
  explicit FakeMainQuest(std::optional<GameMode> mode) : mode_(mode) {}
  std::optional<GameMode> currentMainQuestMode() override { return mode_; }

 private:
  std::optional<GameMode> mode_;
};

// A tenth of a second in clock ticks, so 27 * kTick is 2.7 s in integer arithmetic.
constexpr std::int64_t kTick = engine::Clock::TicksPerSecond / 10;

class GameStatsTest : public HubTest {
 protected:
  // The hub must be loaded before the profile and the stage data are touched. The event count is
  // taken last, so events raised during the setup are not counted as new.
  void SetUp() override {
    HubTest::SetUp();
    LoadedHub();
    DataManager::UserData()->set_totalPlay(12);
    DataManager::UserData()->totalWin = 4;
    DataManager::UserData()->totalComplete = 9;
    stats = engine::GameObject::Create("GameStats")->AddComponent<GameStats>();
    level = DataManager::StageDatas()->currentLevel();
    eventsBefore = service().events().size();
  }

  // Needs at least one event, since back() on an empty list is undefined; the state rows assert
  // NewEvents() first.
  const sdk::AnalyticsService::Event& LastEvent() { return service().events().back(); }
  std::size_t NewEvents() const { return service().events().size() - eventsBefore; }

  GameStats* stats = nullptr;
  StageLevel* level = nullptr;
  std::size_t eventsBefore = 0;
};

struct StateRow {
  const char* label;
  // A plain function pointer suffices because the lambdas in the rows capture nothing.
  void (*enter)();
  std::optional<GameMode> quest;
  const char* event;  // as received; {level} stands for the free-roam level's mode
};
void PrintTo(const StateRow& row, std::ostream* os) { *os << row.label; }

class GameStatsStates : public GameStatsTest, public ::testing::WithParamInterface<StateRow> {};

TEST_P(GameStatsStates, ReportEachChangeWithThePlayParameters) {
  const StateRow& row = GetParam();
  // Fixes the free-roam mode, so that rows without a quest end in "_time".
  level->mode = GameMode::Time;
  // Wired before the state changes, because the event is built during the change and asks for the
  // quest mode then.
  Wiring<MainQuestLink>::Wire(std::make_unique<FakeMainQuest>(row.quest));
  row.enter();
  ASSERT_GE(NewEvents(), 1u);
  const auto& event = LastEvent();
  EXPECT_EQ(event.name, row.event);
  ASSERT_TRUE(event.parameters.has_value());
  std::vector<std::string> keys;
  for (const Parameter& p : *event.parameters) keys.push_back(p.name);
  // Compared as a vector, so the order of the parameters is part of the contract.
  EXPECT_EQ(keys, (std::vector<std::string>{"levelid", "game_mode", "totalplay", "totalwin", "totalcomplete",
                                            "totalgameover", "gamestage", "totalvehicle"}));
}

// The Main row has a quest running and still expects no suffix, which shows that the state decides
// whether a mode is appended, not the quest.
INSTANTIATE_TEST_SUITE_P(
    States, GameStatsStates,
    ::testing::Values(
        StateRow{"PlayInFreeRoam", [] { GameStateManager::Play(); }, std::nullopt, "gamestate_play_time"},
        StateRow{"CompleteDuringAMission", [] { GameStateManager::Complete(); }, GameMode::EscapePolice,
                 "gamestate_complete_escapepolice"},
        StateRow{"InitInFreeRoam", [] { GameStateManager::Init(); }, std::nullopt, "gamestate_init_time"},
        StateRow{"MainHasNoMode", [] { GameStateManager::Main(true); }, GameMode::EscapePolice, "gamestate_main"},
        StateRow{"OtherHasNoMode", [] { GameStateManager::Other(); }, std::nullopt, "gamestate_other"}),
    [](const auto& row) { return std::string(row.param.label); });

TEST_F(GameStatsTest, TheParametersCarryTheLevelTheTotalsAndTheState) {
  Wiring<MainQuestLink>::Wire(std::make_unique<FakeMainQuest>(GameMode::EscapePolice));
  GameStateManager::Complete();
  // Completing raises the counters before the event is built: wins go from 4 to 5 and completions
  // from 9 to 10, while plays stay at 12. The numbers are spelled as int64 to match the type the
  // parameters carry.
  const std::vector<Parameter> expected{
      {"levelid", "escapepolice"}, {"game_mode", "escapepolice"}, {"totalplay", std::int64_t{12}},
      {"totalwin", std::int64_t{5}}, {"totalcomplete", std::int64_t{10}}, {"totalgameover", std::int64_t{2}},
      {"gamestage", "complete"}, {"totalvehicle", std::int64_t{1}}};
  EXPECT_EQ(*LastEvent().parameters, expected);

  // Main keeps the level of the last play.
  GameStateManager::Main();
  EXPECT_EQ(LastEvent().name, "gamestate_main");
  EXPECT_EQ((*LastEvent().parameters)[0], (Parameter{"levelid", "escapepolice"}));
}

// No quest is wired here, so the id comes from the current level, in the form that RegexToId gives
// it.
TEST_F(GameStatsTest, FreeRoamReportsTheCurrentLevelsId) {
  GameStateManager::Play();
  EXPECT_EQ((*LastEvent().parameters)[0], (Parameter{"levelid", StringExtend::RegexToId(level->id)}));
}

TEST_F(GameStatsTest, EachBuildAddsTheWholeSecondsPlayedAndCarriesTheFraction) {
  UserData& profile = *DataManager::UserData();
  // The first call settles the time that passed before the test, so that the start value below is
  // a clean mark.
  GameStatsBase::paramBase();
  const std::int64_t start = profile.totalTimePlay();
  engine::Clock::Advance(27 * kTick);
  GameStatsBase::paramBase();
  EXPECT_EQ(profile.totalTimePlay(), start + 2);
  engine::Clock::Advance(16 * kTick);
  GameStatsBase::paramBase();
  // 2.7 s adds 2 and carries 0.7; with 1.6 s more that makes 2.3, which adds 2 again. Dropping the
  // fraction at each build would give 3 instead of 4.
  EXPECT_EQ(profile.totalTimePlay(), start + 4);  // 0.7 + 1.6 s
}

TEST_F(GameStatsTest, QuitIsReported) {
  stats->OnApplicationQuit();
  EXPECT_EQ(LastEvent().name, "quit");
  EXPECT_TRUE(LastEvent().parameters.has_value());
}

// Three assignments give two events, because setting 10 a second time changes nothing.
TEST_F(GameStatsTest, TheLiveValuesRaiseTheirEventsOnChangeOnly) {
  std::vector<float> speeds;
  GameStats::OnSpeedChanged().Add(this, [&](float v) { speeds.push_back(v); });
  GameStats::set_Speed(10.0f);
  GameStats::set_Speed(10.0f);
  GameStats::set_Speed(0.0f);
  EXPECT_EQ(speeds, (std::vector<float>{10.0f, 0.0f}));
  EXPECT_EQ(GameStats::instance(), stats);

  // Two players share order 3 so that the sort's treatment of ties can be seen.
  for (int order : {3, 1, 3, 2}) GameStats::PlayerList().emplace_back().order = order;
  GameStats::PlayerList()[0].name = "first three";
  std::vector<int> orders;
  for (const FakePlayerBase& p : GameStats::PlayerSortByOrder()) orders.push_back(p.order);
  EXPECT_EQ(orders, (std::vector<int>{1, 2, 3, 3}));
  // The sort is stable: the named player was added before the other 3 and stays ahead of it, at
  // index 2.
  EXPECT_EQ(GameStats::PlayerSortByOrder()[2].name, "first three");
}

// Starts from the services alone, so no profile is loaded and the state manager has to be created
// by hand.
class GameStatsWithoutHubTest : public ServicesTest {};

TEST_F(GameStatsWithoutHubTest, WithoutAProfileTheEventGoesWithoutParameters) {
  ReadyGateway();
  engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
  engine::GameObject::Create("GameStats")->AddComponent<GameStats>();
  GameStateManager::Main();
  ASSERT_FALSE(service().events().empty());
  EXPECT_EQ(service().events().back().name, "gamestate_main");
  // The parameters are absent altogether, which differs from an empty list; the event itself must
  // still go out.
  EXPECT_FALSE(service().events().back().parameters.has_value());
}

}  // namespace
}  // namespace tarmac::test

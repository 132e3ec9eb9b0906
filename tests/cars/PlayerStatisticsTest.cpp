/*
 * Checks a car's statistics object on its own. Setters send values to listeners registered under
 * an id, and some ids also go into a keyed store read by GetValue. Many tests record what is
 * posted and compare the whole sequence, so a missing, extra or misplaced post fails. Others cover
 * the store, removed and destroyed listeners, cloning, and where the health maximum comes from.
 */
#include "cars/PlayerStatistics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/data/HubFixture.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

using tarmac::test::EngineTest;

// Every value posted for one id.
struct PostRecorder {
  std::vector<float> posts;
  // The recorder's address is both the token and the captured target, so it must stay in place
  // while s can still post.
  void Listen(PlayerStatistics& s, int id) {
    s.RegisterListener(id, this, [this](float v) { posts.push_back(v); });
  }
};

struct SetterCase {
  std::string name;
  int id;
  std::function<void(PlayerStatistics&, float)> set;
  // True when a repeated value is posted again: setting 5, 5, 7 then gives three posts instead of
  // two.
  bool postsEverySet;
  bool entersStore;
};

class StatisticsSetter : public EngineTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(StatisticsSetter, PostsOnChangeOrOnEverySetAndStoresOnlyItsOwnIds) {
  const SetterCase& c = GetParam();
  PlayerStatistics s;
  // nitroTime is posted as a share of this maximum. With 1 the share equals the value, so that row
  // can use the same expectations as the others.
  s.nitroMaxTime = 1.0f;
  PostRecorder rec;
  rec.Listen(s, c.id);

  c.set(s, 5.0f);
  c.set(s, 5.0f);
  c.set(s, 7.0f);

  const std::vector<float> expected = c.postsEverySet ? std::vector<float>{5, 5, 7} : std::vector<float>{5, 7};
  EXPECT_EQ(rec.posts, expected);
  // -1 is the fallback for an id that isn't stored. No row sets it, so it can't be mistaken for a
  // value.
  EXPECT_EQ(s.GetValue(c.id, -1.0f), c.entersStore ? 7.0f : -1.0f);
}

using S = PlayerStatistics;
// Speed, nitroTime and the control word enter the store; the two police values and the control
// word post on every set. The control word goes through PostValue directly, with its last argument
// true.
INSTANTIATE_TEST_SUITE_P(
    EveryPostedId, StatisticsSetter,
    ::testing::Values(
        SetterCase{"speed", PlayerStatisticsId::SPEED, [](S& s, float v) { s.set_speed(v); }, false, true},
        SetterCase{"raceTime", PlayerStatisticsId::RACETIME, [](S& s, float v) { s.set_raceTime(v); }, false, false},
        SetterCase{"lap", PlayerStatisticsId::LAP, [](S& s, float v) { s.set_lap(static_cast<int>(v)); }, false, false},
        SetterCase{"order", PlayerStatisticsId::ORDER, [](S& s, float v) { s.set_order(static_cast<int>(v)); }, false,
                   false},
        SetterCase{"distance", PlayerStatisticsId::PATHDISTANCE, [](S& s, float v) { s.set_distance(v); }, false, false},
        SetterCase{"airTime", PlayerStatisticsId::AIRTIME, [](S& s, float v) { s.set_airTime(v); }, false, false},
        SetterCase{"airDistance", PlayerStatisticsId::AIRDISTANCE, [](S& s, float v) { s.set_airDistance(v); }, false,
                   false},
        SetterCase{"driffTime", PlayerStatisticsId::DRIFFTIME, [](S& s, float v) { s.set_driffTime(v); }, false, false},
        SetterCase{"driffDistance", PlayerStatisticsId::DRIFFDISTANCE, [](S& s, float v) { s.set_driffDistance(v); },
                   false, false},
        SetterCase{"nitroTime", PlayerStatisticsId::NITROTIME, [](S& s, float v) { s.set_nitroTime(v); }, false, true},
        SetterCase{"teleportCount", PlayerStatisticsId::TELEPORTCOUNT,
                   [](S& s, float v) { s.set_teleportCount(static_cast<int>(v)); }, false, false},
        SetterCase{"NosAmount", PlayerStatisticsId::NITROAMOUNT,
                   [](S& s, float v) { s.set_NosAmount(static_cast<int>(v)); }, false, false},
        SetterCase{"NoState", PlayerStatisticsId::NITROSTATE, [](S& s, float v) { s.set_NoState(static_cast<int>(v)); },
                   false, false},
        SetterCase{"shield", PlayerStatisticsId::SHIELD, [](S& s, float v) { s.set_shield(v); }, false, false},
        SetterCase{"shieldAmount", PlayerStatisticsId::SHIELDAMOUNT, [](S& s, float v) { s.set_shieldAmount(v); }, false,
                   false},
        SetterCase{"currentQuestValue", PlayerStatisticsId::CURRENTQUESTVALUE,
                   [](S& s, float v) { s.set_currentQuestValue(v); }, false, false},
        SetterCase{"targetQuestValue", PlayerStatisticsId::TARGETQUESTVALUE,
                   [](S& s, float v) { s.set_targetQuestValue(v); }, false, false},
        SetterCase{"policeChaseCount", PlayerStatisticsId::POLICECHASECOUNT,
                   [](S& s, float v) { s.set_policeChaseCount(v); }, true, false},
        SetterCase{"policeMinDistance", PlayerStatisticsId::POLICEMINDISTANCE,
                   [](S& s, float v) { s.set_policeMinDistance(v); }, true, false},
        SetterCase{"controlWord", PlayerStatisticsId::CONTROLID,
                   [](S& s, float v) { s.PostValue(PlayerStatisticsId::CONTROLID, v, true); }, true, true}),
    [](const auto& row) { return row.param.name; });

class PlayerStatisticsTest : public EngineTest {};

TEST_F(PlayerStatisticsTest, RaceTimeCountsDownFromItsStartAndStopsAtZero) {
  PlayerStatistics s;
  PostRecorder rec;
  rec.Listen(s, PlayerStatisticsId::RACETIME);
  s.set_raceTime(4.0f);
  // With a start of 10, listeners get 10 - 6 = 4, then 10 - 12 held at 0, while raceTime() keeps
  // the elapsed 12. The second 4 is posted because the change is judged on the elapsed time, 4 to
  // 6, not on the number shown.
  s.startReveseRaceTime = 10.0f;
  s.set_raceTime(6.0f);
  s.set_raceTime(12.0f);
  EXPECT_EQ(rec.posts, (std::vector<float>{4.0f, 4.0f, 0.0f}));
  EXPECT_EQ(s.raceTime(), 12.0f);
}

TEST_F(PlayerStatisticsTest, RatiosWithAZeroDivisorPostZero) {
  PlayerStatistics s;
  PostRecorder rec;
  rec.Listen(s, PlayerStatisticsId::NITROTIME);
  s.set_nitroTime(3.0f);  // a car without nitro: maximum 0
  s.nitroMaxTime = 4.0f;
  s.set_nitroTime(2.0f);
  EXPECT_EQ(rec.posts, (std::vector<float>{0.0f, 0.5f}));

  // While the clock stands at 0 the average is 0 instead of 100 / 0; at 20 s it is 100 / 20 = 5.
  s.set_distance(100.0f);
  s.RefreshAverageSpeed();
  EXPECT_EQ(s.averageSpeed, 0.0f) << "the race clock has not run";
  s.set_raceTime(20.0f);
  s.RefreshAverageSpeed();
  EXPECT_EQ(s.averageSpeed, 5.0f);
}

TEST_F(PlayerStatisticsTest, ResetPostsOnlyChangedValuesButAlwaysThePoliceValues) {
  PlayerStatistics s;
  // Set before the listeners exist, so the recorded posts come from Reset alone. Of the seven ids,
  // speed and order differ from 0 and are posted; the police values are posted though unchanged.
  s.set_speed(50.0f);
  s.set_order(2);
  std::vector<int> posted;
  for (int id : {PlayerStatisticsId::SPEED, PlayerStatisticsId::RACETIME, PlayerStatisticsId::PATHDISTANCE,
                 PlayerStatisticsId::AIRTIME, PlayerStatisticsId::ORDER, PlayerStatisticsId::POLICECHASECOUNT,
                 PlayerStatisticsId::POLICEMINDISTANCE})
    s.RegisterListener(id, &posted, [&posted, id](float v) {
      EXPECT_EQ(v, 0.0f);
      posted.push_back(id);
    });
  s.Reset();
  EXPECT_EQ(posted, (std::vector<int>{PlayerStatisticsId::SPEED, PlayerStatisticsId::ORDER,
                                      PlayerStatisticsId::POLICECHASECOUNT, PlayerStatisticsId::POLICEMINDISTANCE}));
}

TEST_F(PlayerStatisticsTest, TheStoreKeepsAnExistingValueAndAddsOnlyToStoredIds) {
  PlayerStatistics s;
  PostRecorder rec;
  rec.Listen(s, 42);
  EXPECT_EQ(s.RegisterValue(42, 1.0f), 42);
  // The second registration returns the same id and logs a message but keeps 1.0, so adding 2.5
  // gives 3.5. Registering posts nothing, which is why 3.5 is the single post.
  EXPECT_EQ(s.RegisterValue(42, 9.0f), 42);
  ASSERT_EQ(log->entries().size(), 1u);
  EXPECT_EQ(log->entries()[0].message, "42 had exists");
  s.AddValue(42, 2.5f);
  s.AddValue(43, 1.0f);
  EXPECT_EQ(s.GetValue(42, 0.0f), 3.5f);
  EXPECT_EQ(s.GetValue(43, -1.0f), -1.0f);
  EXPECT_EQ(rec.posts, (std::vector<float>{3.5f}));
  EXPECT_EQ(PlayerStatistics::NameToId("drift"), PlayerStatistics::NameToId("drift"));
  EXPECT_NE(PlayerStatistics::NameToId("drift"), PlayerStatistics::NameToId("jump"));
}

TEST_F(PlayerStatisticsTest, ATokenRegisteredTwiceRunsTwiceAndRemovalTakesOneOccurrence) {
  PlayerStatistics s;
  int calls = 0;
  const int token = 0;
  for (int i = 0; i < 2; ++i) s.RegisterListener(PlayerStatisticsId::LAP, &token, [&calls](float) { ++calls; });
  // The calls add up as 2 for lap 1, 1 for lap 2 after one removal, and 0 for lap 3, which makes
  // 3.
  s.set_lap(1);
  s.RemoveListener(PlayerStatisticsId::LAP, &token);
  s.set_lap(2);
  s.RemoveListener(PlayerStatisticsId::LAP, &token);
  s.set_lap(3);
  EXPECT_EQ(calls, 3);
}

TEST_F(PlayerStatisticsTest, AListenerOfADestroyedOwnerIsNeverCalled) {
  PlayerStatistics s;
  engine::GameObject* widget = engine::GameObject::Create("Widget");
  int calls = 0;
  // The last argument names the owner. The listener isn't removed by hand, so the owner's
  // destruction is what silences it.
  s.RegisterListener(PlayerStatisticsId::SPEED, widget, [&calls](float) { ++calls; }, widget);
  s.set_speed(1.0f);
  engine::DestroyImmediate(widget);
  s.set_speed(2.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(PlayerStatisticsTest, CloneCopiesValuesAndStoreButNoListeners) {
  PlayerStatistics s;
  s.id = 1;
  s.name = "Car";
  s.set_speed(80.0f);
  s.set_lap(2);
  int calls = 0;
  s.RegisterListener(PlayerStatisticsId::SPEED, &calls, [&calls](float) { ++calls; });
  auto copy = s.Clone();
  // A copied listener would be called by this set. The copy's 90 beside the source's 80 shows that
  // each has its own store.
  copy->set_speed(90.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(copy->id, 1);
  EXPECT_EQ(copy->name, "Car");
  EXPECT_EQ(copy->lap(), 2);
  EXPECT_EQ(copy->GetValue(PlayerStatisticsId::SPEED, 0.0f), 90.0f);
  EXPECT_EQ(s.GetValue(PlayerStatisticsId::SPEED, 0.0f), 80.0f);
}

TEST_F(PlayerStatisticsTest, HealthFractionIsZeroWithoutAMaximum) {
  PlayerStatistics s;
  s.hp = 50;
  EXPECT_EQ(s.maxHp(), 100);
  EXPECT_EQ(s.hpPercent(), 0.5f);
  // A maximum of zero gives 0 instead of dividing 50 by 0.
  s._maxHp = 0;
  EXPECT_EQ(s.hpPercent(), 0.0f);
}

class PlayerStatisticsHubTest : public tarmac::test::HubTest {};

TEST_F(PlayerStatisticsHubTest, EveryCarTakesThePlayersMaximumHealthOnceTheConfigurationIsLoaded) {
  LoadedHub();
  DataManager::GameConfig()->set_healthPlayer(80);
  // A different number from the player's, so 80 proves that the bot setting plays no part in
  // maxHp(). Without a loaded configuration the maximum is 100, as the health fraction test shows.
  DataManager::GameConfig()->set_healthBot(40);
  PlayerStatistics bot;
  bot.id = 0;
  EXPECT_EQ(bot.maxHp(), 80);
}

}  // namespace
